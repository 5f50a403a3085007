// The application of the map view tests: the class library's CWinApp and
// the services a document reaches (CAppServices), and the services the view
// reaches (CMapViewServices) with the main frame's zoom combo, a fake
// text-note bar and a fake library bar, each with switches the tests set
// and a log of the calls they receive.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/AppFileState.h"
#include "document/AppServices.h"
#include "engine/cells/ShellServices.h"
#include "maps/SortOptions.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "view/MapViewServices.h"

class CComboEx;

namespace viewtest {

// The calls the fakes receive, in order, as short texts.
using CallLog = std::vector<std::string>;

// The application: CWinApp and the document's services, with no printer,
// the progress dialog a test gives (none by default) and nothing to open.
class CViewTestApp : public CWinApp, public CAppServices {
public:
    CViewTestApp();
    ~CViewTestApp() override;

    int GetMeasureIndex() const override { return m_nMeasureIndex; }
    // No printer until a test sets one.
    BOOL GetPrinterMetrics(CPrinterMetrics& metrics) const override
    {
        if (!m_bPrinter)
            return FALSE;
        metrics = m_printer;
        return TRUE;
    }
    BOOL m_bPrinter = FALSE;
    CPrinterMetrics m_printer;
    BOOL IsLoadingDocument() const override { return m_bLoading; }
    void AddOpenDocument(CVelmoraDoc* pDoc) override;
    void RemoveOpenDocument(CVelmoraDoc* pDoc) override;
    CFontCombo* GetFontNameCombo() const override { return m_pFontCombo; }
    CComboEx* GetFontSizeCombo() const override { return m_pSizeCombo; }
    BOOL GetPrintOutsidePage() const override { return FALSE; }
    CProgressSink* CreateProgress(CWnd*) override { return m_pProgress; }
    void DestroyProgress(CProgressSink*) override {}
    CVelmoraDoc* OpenFileByType(const CString&, int, int) override { return nullptr; }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}
    CAppFileState* GetFileState() override { return &m_FileState; }
    void ShowArrangeButton(int nIndex, UINT nCommand, int nImage) override
    {
        m_ArrangeButtons.push_back({nIndex, static_cast<int>(nCommand), nImage});
    }

    CSortOptions* GetSortOptions() override { return &m_SortOptions; }

    int m_nMeasureIndex = 0;
    BOOL m_bLoading = FALSE;
    // Sort Branches' options for the run.
    CSortOptions m_SortOptions;
    std::vector<CVelmoraDoc*> m_OpenDocs;
    CAppFileState m_FileState;
    // What the mind-map toolbar's Arrange button was asked to show: index,
    // command and image.
    std::vector<std::array<int, 3>> m_ArrangeButtons;
    // The font-name combo (a child of the main frame the test makes); null:
    // none.
    CFontCombo* m_pFontCombo = nullptr;
    // The font-size combo, the same way.
    CComboEx* m_pSizeCombo = nullptr;
    // What CreateProgress gives (the tests' own sink, not owned), or null.
    CProgressSink* m_pProgress = nullptr;
};

// The main frame's text-note bar: shown and bound as the test sets it; its
// window is visible while it is shown. Binding keeps the object, the text
// and the focus asked for.
class CFakeTextNoteBar : public CTextNoteLink {
public:
    explicit CFakeTextNoteBar(CallLog* pLog)
        : m_pLog(pLog)
    {
    }
    BOOL IsShown() const override { return m_bShown; }
    void CommitNote() override { m_pLog->push_back("note commit"); }
    void Unbind() override;
    BOOL IsBoundTo(const CVelmoraView* pView) const override { return pView != nullptr && pView == m_pBound; }
    void ShowBar() override;
    void HideBar() override;
    void BindShape(CVelmoraView* pView, CPaint* pShape, const CString* pText, BOOL bFocus) override;
    void CommitAndHide() override;
    BOOL IsBarWindowVisible() const override { return m_bShown; }
    void SaveState() override { m_pLog->push_back("note save"); }

    BOOL m_bShown = TRUE;
    const CVelmoraView* m_pBound = nullptr;
    CPaint* m_pShape = nullptr;
    std::string m_strText;
    BOOL m_bFocus = FALSE;

private:
    CallLog* m_pLog;
};

// The library bar's selected item, as the test sets it.
class CFakeLibraryBar : public CLibraryBarSelection {
public:
    BOOL HasSelection(BOOL wantItem) const override { return m_bSelection && (!wantItem || m_bItem); }
    BOOL HasSelectedItem() const override { return m_bItem; }
    BOOL HasSelectedMaster() const override { return m_bMaster; }
    BOOL IsSelectedMaster2D() const override { return m_bMaster2D; }
    BOOL GetSelectedMasterLockAspect() const override { return FALSE; }

    BOOL m_bSelection = FALSE;
    BOOL m_bItem = FALSE;
    BOOL m_bMaster = FALSE;
    BOOL m_bMaster2D = TRUE;
};

// The services the view reaches. The zoom combo is made on the main frame
// by MakeZoomCombo; the text-note bar exists while m_bTextNoteBar is set.
class CViewTestServices : public CMapViewServices {
public:
    CViewTestServices();
    ~CViewTestServices() override;

    CComboEx* GetZoomCombo() override { return m_pZoomCombo; }
    CWnd* GetActiveTextEditor() override { return m_pActiveEditor; }
    void SetActiveTextEditor(CWnd* pEditor) override;
    BOOL GetInsertMode() const override { return m_bInsertMode; }
    // The settings of the zoom-in for small text.
    BOOL ZoomsSmallText() const override { return m_bZoomSmallText; }
    int GetMinTextSize() const override { return m_nMinTextSize; }
    BOOL m_bZoomSmallText = TRUE;
    int m_nMinTextSize = 7;
    BOOL ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta) override;
    // A real bar the test made comes first, else the fake one while
    // m_bTextNoteBar is set.
    CTextNoteLink* GetTextNoteBar() override
    {
        if (m_pNoteLink != nullptr)
            return m_pNoteLink;
        return m_bTextNoteBar ? &m_NoteBar : nullptr;
    }
    CString GetNickName() override { return m_strNickName; }
    // The drag timers' callbacks, as the application gives them (none until
    // a test sets them).
    LPTIMECALLBACK GetDragScrollTimerProc() override { return m_pDragScrollProc; }
    LPTIMECALLBACK GetDragHoverTimerProc() override { return m_pDragHoverProc; }
    LPTIMECALLBACK m_pDragScrollProc = nullptr;
    LPTIMECALLBACK m_pDragHoverProc = nullptr;
    CTextNoteLink* m_pNoteLink = nullptr;
    CString m_strNickName;
    void SetMeasurementTexts(const CString& strSize, const CString& strMouse) override;
    void SetPrintOutsidePage(BOOL bAdd) override { m_nPrintOutsidePage = bAdd ? 1 : 0; }
    int m_nPrintOutsidePage = -1;  // -1: never set
    void SetPrintPreview(BOOL bOn) override { m_bPrintPreview = bOn; }
    void ShowSymbolsBarForPreview(BOOL bShow) override { m_nSymbolsBarShown = bShow ? 1 : 0; }
    BOOL m_bPrintPreview = FALSE;
    int m_nSymbolsBarShown = -1;  // -1: never told
    // The settings' two tip switches.
    BOOL ShowsSymbolTips() override { return m_bSymbolTips; }
    BOOL ShowsNoteTips() override { return m_bNoteTips; }
    BOOL m_bSymbolTips = TRUE;
    BOOL m_bNoteTips = TRUE;
    // The drawing toolbar's drop-down button: the commands it was asked to
    // show, in order.
    void ShowDrawingToolCommand(UINT nID) override { m_DrawingToolCommands.push_back(nID); }
    std::vector<UINT> m_DrawingToolCommands;

    // The zoom toolbar's combo as the main frame makes it (control 1171, a
    // drop-down with "400%" to "50%", "Last", "Page", "Width", "Map", item 4
    // selected), a child of pParent; replaces any earlier one.
    CComboEx* MakeZoomCombo(CWnd* pParent);
    // The combo goes (its window and object); GetZoomCombo answers null.
    void DestroyZoomCombo();
    // The combo's items, in order.
    std::vector<std::string> ZoomComboItems() const;
    // The combo's field text.
    std::string ZoomComboText() const;

    CallLog m_Log;
    CComboEx* m_pZoomCombo = nullptr;
    CWnd* m_pActiveEditor = nullptr;
    // The application's insert mode of typed text.
    BOOL m_bInsertMode = TRUE;
    BOOL m_bLibraryTakesWheel = FALSE;
    BOOL m_bTextNoteBar = FALSE;
    CFakeTextNoteBar m_NoteBar;
    int m_nStatusRefreshes = 0;
    // The measurement panes' last texts.
    std::string m_strMeasureSize;
    std::string m_strMeasureMouse;
};

}  // namespace viewtest
