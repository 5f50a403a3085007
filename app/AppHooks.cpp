// The hooks of later facilities and their defaults.
#include "app/AppHooks.h"

#include "app/AppOutlineImport.h"
#include "app/FileMessages.h"
#include "app/VelmoraApp.h"
#include <utility>

#include "app/BranchLevelsMenu.h"
#include "app/SymbolsBar.h"
#include "app/TaskListPath.h"

#include "document/VelmoraDoc.h"
#include "maps/BrainstormDlg.h"
#include "maps/BuiltInLibraries.h"
#include "maps/FormatMapList.h"
#include "maps/MindWizard.h"
#include "maps/QuickSymbols.h"
#include "maps/QuickSymbolsDlg.h"
#include "maps/SolutionFindingSheet.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "platform/user/MessageBox.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

namespace {

// The file cannot be opened: its kind has no reader yet.
void ReportKindNotAvailable(const CString& strPath, UINT nKindID)
{
    CString strMessage = appfiles::LoadText(IDS_KIND_NOT_AVAILABLE);
    // The kind first: a path may itself hold "%2".
    strMessage.Replace("%2", appfiles::LoadText(nKindID));
    strMessage.Replace("%1", strPath);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

// An assistant run over the new document's map view: it builds the map, or
// the document closes. Whether the document is still open.
bool RunAssistantOnView(CVelmoraDoc& doc, const std::function<BOOL(CVelmoraView&)>& run)
{
    auto* pView = dynamic_cast<CVelmoraView*>(doc.GetActiveMapView());
    if (pView != nullptr && run(*pView))
        return true;
    doc.OnCloseDocument();
    return false;
}

// Every hook set, so callers call without testing.
CAppHooks DefaultHooks()
{
    CAppHooks hooks;
    // A failed start does not free what loaded (the start frees only what
    // it was told had loaded), so the loader's leftovers go at once.
    hooks.loadBuiltInLibraries = [](const CString& strFolder) {
        if (LoadBuiltInLibrariesFrom(strFolder))
            return true;
        DeleteBuiltInLibraries();
        return false;
    };
    hooks.freeBuiltInLibraries = [] { DeleteBuiltInLibraries(); };
    hooks.registerOleServer = [] {};
    hooks.probeTaskList = ProbeTaskListFile;
    hooks.loadMindMapSettings = [] {
        LoadQuickSymbols();
        LoadThemeSettings(g_FormatMaps);
    };
    hooks.saveMindMapSettings = [] {
        SaveQuickSymbols();
        SaveThemeSettings(g_FormatMaps);
    };
    hooks.createLibraryBar = [](CFrameWnd&) -> CControlBar* { return nullptr; };
    hooks.createSymbolsBar = CreateSymbolsBar;
    hooks.createTextNoteBar = [](CFrameWnd&) -> CControlBar* { return nullptr; };
    hooks.startTextNoteBar = [](CControlBar&) {};
    hooks.openOutline = [](const CString& strPath) {
        if (auto* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp()))
            ImportAppOutlineFile(*pApp, strPath);
        else
            ReportKindNotAvailable(strPath, IDS_KIND_OUTLINES);
    };
    // A picture opens as a new map holding it; a map whose picture did not
    // come is closed again.
    hooks.openPicture = [](const CString& strPath, int nKind) -> CVelmoraDoc* {
        auto* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
        if (pApp == nullptr || !CVelmoraView::CheckPictureKind(strPath, nKind, nullptr))
            return nullptr;
        CVelmoraDoc* pDoc = pApp->NewDocument();
        if (pDoc == nullptr)
            return nullptr;
        if (!pDoc->InsertPictureFile(strPath, nKind)) {
            pDoc->OnCloseDocument();
            return nullptr;
        }
        return pDoc;
    };
    hooks.openLibrary = [](const CString& strPath) -> BOOL {
        ReportKindNotAvailable(strPath, IDS_KIND_LIBRARIES);
        return FALSE;
    };
    // The exchange library installs the import as it loads.
    hooks.openXml = [](const CString&) {};
    hooks.printDirect = [](CVelmoraDoc& doc) -> BOOL {
        // The document's map view prints it; a document without one says so.
        POSITION pos = doc.GetFirstViewPosition();
        while (pos != nullptr) {
            if (auto* pView = dynamic_cast<CVelmoraView*>(doc.GetNextView(pos)))
                return pView->PrintDirect();
        }
        CString strMessage = appfiles::LoadText(IDS_PRINT_NOT_AVAILABLE);
        strMessage.Replace("%1", doc.GetPathName().IsEmpty() ? doc.GetTitle() : doc.GetPathName());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };
    hooks.closePrintPreview = [](CFrameWnd& frame) {
        if (!frame.IsInPreviewMode())
            return;
        if (auto* pPreview = dynamic_cast<CPreviewView*>(frame.GetActiveView()))
            pPreview->ClosePreview();
    };
    hooks.quickSymbols = [](CWnd* pParent) { RunQuickSymbolsDlg(pParent); };
    hooks.findReplace = [](CView*, CWnd*&) {};
    // Brainstorming builds the new map on its view, or closes the document.
    hooks.brainstorm = [](CVelmoraDoc& doc) {
        auto* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
        const CString strMindData = pApp != nullptr ? pApp->GetProgramFolder() + "/MindData" : CString();
        RunAssistantOnView(doc, [&](CVelmoraView& view) { return RunBrainstorm(doc, view, strMindData); });
    };
    // The assistant builds the new map on its view, or closes the document.
    hooks.mapAssistant = [](CVelmoraDoc& doc) {
        RunAssistantOnView(doc, [&doc](CVelmoraView& view) { return RunMapAssistant(doc, view); });
    };
    // The solution map on a new document, then the Branch Wizard on its
    // central theme.
    hooks.solutionAssistant = [] {
        auto* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
        CVelmoraDoc* pDoc = pApp != nullptr ? pApp->NewDocument() : nullptr;
        if (pDoc == nullptr)
            return;
        const bool bOpen = RunAssistantOnView(*pDoc, [pDoc](CVelmoraView& view) {
            return RunSolutionAssistant(*pDoc, view,
                                        [&view](CShapeTreeItem root, CPaint* pGoal,
                                                const std::vector<CString>& barriers,
                                                const std::vector<CString>& solutions) {
                                            view.BuildSolutionMap(root, pGoal, barriers, solutions);
                                        });
        });
        if (bOpen)
            pDoc->StartBranchWizard();
    };
    hooks.rebuildBranchLevels = [](CView& view, CMenu& viewMenu) {
        if (auto* pView = dynamic_cast<CVelmoraView*>(&view))
            BuildBranchLevelsMenu(*pView, viewMenu);
    };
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

namespace {

std::vector<std::function<void(CAppHooks&)>>& Installers()
{
    static std::vector<std::function<void(CAppHooks&)>> installers;
    return installers;
}

}  // namespace

void AddAppHooksInstaller(std::function<void(CAppHooks& hooks)> install)
{
    Installers().push_back(std::move(install));
}

void RunAppHooksInstallers()
{
    for (const auto& install : Installers())
        install(GetAppHooks());
}
