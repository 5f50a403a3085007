// CAppHooks: the facilities the application calls whose parts come later
// (the built-in libraries, the OLE server, the library, symbols
// and text-note bars, the mail program's probe, the outline, picture,
// library and XML openers, printing, the rulers, Quick Symbols,
// Find/Replace, brainstorming, the assistants, branch levels, action
// prompts and the map styles). Those parts install their hook when they
// land; until then the defaults (every hook set) do nothing, or tell the user,
// naming the file, that the kind cannot be opened yet.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/Geometry.h"

class CCmdUI;
class CControlBar;
class CLibraryBarState;
class CFrameWnd;
class CMenu;
class CView;
class CVelmoraDoc;
class CWnd;

struct CAppHooks {
    // Start-up and exit. A start-up hook answering false ends the start
    // (it has said why, when there is anything to say).
    // The mind-map tools' three built-in libraries, from the MindData folder.
    std::function<bool(const CString& strMindDataFolder)> loadBuiltInLibraries;
    std::function<void()> freeBuiltInLibraries;
    std::function<void()> registerOleServer;
    // The task-list (mail program) probe: whether it can be reached.
    std::function<bool()> probeTaskList;
    // The mind-map settings: quick-symbol names and format-map themes.
    std::function<void()> loadMindMapSettings;
    std::function<void()> saveMindMapSettings;

    // The main frame's bars of later parts: the bar, created on the frame,
    // or null (the frame skips it and goes on).
    using BarFactory = std::function<CControlBar*(CFrameWnd& frame)>;
    BarFactory createLibraryBar;
    BarFactory createSymbolsBar;
    BarFactory createTextNoteBar;
    // The text-note bar once the frame has made it docking: it shows or
    // hides itself as it was when the program last ended.
    std::function<void(CControlBar& bar)> startTextNoteBar;

    // Openers by kind; the default says the kind cannot be opened yet.
    std::function<void(const CString& strPath)> openOutline;
    std::function<CVelmoraDoc*(const CString& strPath, int nKind)> openPicture;
    // Opens a library in the library bar; TRUE when the bar holds one.
    std::function<BOOL(const CString& strPath)> openLibrary;
    // Imports an exchange file as a new map (the exchange library's import;
    // the default does nothing).
    std::function<void(const CString& strPath)> openXml;
    // The library bar's libraries in bar order, and its place for a
    // workspace (false: nothing to store) and back. Null until the bar
    // lands: no libraries, no place.
    std::function<std::vector<CString>()> libraryBarPaths;
    std::function<bool(CLibraryBarState& state)> getLibraryBarState;
    std::function<void(const CLibraryBarState& state)> applyLibraryBarState;
    // The library bar's side of the main frame: its commands (open, close,
    // close all, the two views, copy item) and their update rules (FALSE:
    // not the bar's), closing every library before the frame closes (FALSE
    // keeps the frame), and the wheel over the bar (TRUE: it scrolled).
    std::function<BOOL(UINT nID)> libraryCommand;
    std::function<BOOL(CCmdUI* pCmdUI)> updateLibraryCommand;
    std::function<BOOL()> closeAllLibraries;
    std::function<BOOL(CPoint ptScreen, short zDelta)> libraryBarWheel;

    // Printing: a document printed at once (shell print requests); FALSE
    // when it could not (the default says printing is not there yet).
    std::function<BOOL(CVelmoraDoc& doc)> printDirect;
    // Closes print preview before the frame saves its bars.
    std::function<void(CFrameWnd& frame)> closePrintPreview;

    // Commands of later parts.
    std::function<void(CWnd* pParent)> quickSymbols;
    // Runs Find/Replace on the view (or none); pDialog holds the dialog
    // while it runs.
    std::function<void(CView* pView, CWnd*& pDialog)> findReplace;
    std::function<void(CVelmoraDoc& doc)> brainstorm;
    std::function<void(CVelmoraDoc& doc)> mapAssistant;
    std::function<void()> solutionAssistant;
    // Rebuilds the view's "Branch Levels" submenu inside the View menu.
    std::function<void(CView& view, CMenu& viewMenu)> rebuildBranchLevels;
    // An action prompt of the command (a hint shown for it), if any.
    std::function<void(UINT nID)> actionPrompt;
    // The named map styles (format-map themes) and applying one to the
    // active view.
    std::function<std::vector<CString>()> mapStyleNames;
    std::function<void(int nIndex)> applyMapStyle;
};

// The process's hooks.
CAppHooks& GetAppHooks();
// Back to the defaults (tests, and the application before it installs).
void ResetAppHooks();
// The parts above the application shell (the library bar) register what
// they install as they load; the program runs the installers before it
// starts. Tests install what they test themselves.
void AddAppHooksInstaller(std::function<void(CAppHooks& hooks)> install);
void RunAppHooksInstallers();
