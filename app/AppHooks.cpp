// The hooks of later facilities and their defaults.
#include "app/AppHooks.h"

namespace {

// Every hook set, so callers call without testing.
CAppHooks DefaultHooks()
{
    CAppHooks hooks;
    hooks.initRichEdit = [] { return true; };
    hooks.exitRichEdit = [] {};
    hooks.loadBuiltInLibraries = [](const CString&) { return true; };
    hooks.freeBuiltInLibraries = [] {};
    hooks.registerOleServer = [] {};
    hooks.probeTaskList = [] { return false; };
    hooks.loadMindMapSettings = [] {};
    hooks.saveMindMapSettings = [] {};
    hooks.createLibraryBar = [](CFrameWnd&) -> CControlBar* { return nullptr; };
    hooks.createSymbolsBar = [](CFrameWnd&) -> CControlBar* { return nullptr; };
    hooks.createTextNoteBar = [](CFrameWnd&) -> CControlBar* { return nullptr; };
    hooks.createRuler = [](CFrameWnd&, bool) -> CControlBar* { return nullptr; };
    // FIXME: the openers and printing tell the user, naming the file, that
    // the kind cannot be opened (printed) yet.
    hooks.openOutline = [](const CString&) {};
    hooks.openPicture = [](const CString&, int) -> CVelmoraDoc* { return nullptr; };
    hooks.openLibrary = [](const CString&) -> BOOL { return FALSE; };
    hooks.openXml = [](const CString&) {};
    hooks.printDirect = [](CVelmoraDoc&) -> BOOL { return FALSE; };
    hooks.closePrintPreview = [](CFrameWnd&) {};
    hooks.quickSymbols = [](CWnd*) {};
    hooks.findReplace = [](CView*, CWnd*&) {};
    hooks.brainstorm = [](CVelmoraDoc&) {};
    hooks.mapAssistant = [](CVelmoraDoc&) {};
    hooks.solutionAssistant = [] {};
    hooks.rebuildBranchLevels = [](CView&, CMenu&) {};
    hooks.actionPrompt = [](UINT) {};
    hooks.mapStyleNames = [] { return std::vector<CString>(); };
    hooks.applyMapStyle = [](int) {};
    return hooks;
}

}  // namespace

CAppHooks& GetAppHooks()
{
    static CAppHooks hooks = DefaultHooks();
    return hooks;
}

void ResetAppHooks()
{
    GetAppHooks() = DefaultHooks();
}
