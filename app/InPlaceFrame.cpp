// The in-place frame: its bars in the container's frame, its popups and the library.
#include "app/InPlaceFrame.h"

#include <iterator>

#include "app/AppHooks.h"
#include "app/OpenFileDialog.h"
#include "app/PopupMessages.h"
#include "app/VelmoraApp.h"
#include "dialogs/ComboEx.h"
#include "dialogs/FontCombo.h"
#include "engine/render/OwnerDrawMenu.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/Static.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Messages.h"
#include "resources/EngineIds.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"

namespace {

// Gives a map edited in place its toolbars inside the container's frame, and takes them away
// again. OnCreateControlBars makes the three toolbars from the tables below, puts labels and
// combos into their empty places, then docks a library bar if a hook supplies one. The places are
// plain indexes into those tables, so a table and InsertControls must change together. Popup
// requests go to m_popups and owner-drawn menu items to COwnerDrawMenu. OnDestroy removes the bars
// from the container's frame before the base class finishes with this one.
const UINT s_nPopupToolbar = PopupToolbarMessage();
// A registered message gets its number at run time, so ON_REGISTERED_MESSAGE is given a variable
// rather than a constant.
const UINT s_nClosePopup = ClosePopupMessage();

// In the container's frame, hidden while another object's tools are there.
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE;

// 0: a separator (or the room of a control).
const UINT s_standardButtons[] = {ID_FILE_NEW,
                                  ID_FILE_OPEN,
                                  ID_FILE_SAVE,
                                  0,
                                  ID_FILE_PRINT,
                                  ID_FILE_PRINT_PREVIEW,
                                  0,
                                  ID_EDIT_CUT,
                                  ID_EDIT_COPY,
                                  ID_EDIT_PASTE,
                                  0,
                                  ID_EDIT_UNDO,
                                  ID_EDIT_REDO,
                                  0,
                                  ID_LIBRARY_OPEN_DIALOG,
                                  0,
                                  ID_TOOL_SELECT,
                                  ID_TOOL_ROTATE,
                                  0,
                                  ID_TOOL_LINE,
                                  ID_TOOL_SECTOR,
                                  ID_TOOL_ARC,
                                  ID_TOOL_SPLINE,
                                  ID_TOOL_RECTANGLE,
                                  ID_TOOL_ELLIPSE,
                                  0,
                                  ID_TOOL_CONNECTOR,
                                  ID_TOOL_EDIT_TEXT,
                                  0,
                                  0,
                                  ID_ZOOM_IN,
                                  ID_ZOOM_OUT,
                                  ID_ZOOM_BOX,
                                  0,
                                  0,
                                  0};
// Entries 0 and 6 are the room for the line and fill labels. The 0 at entry 5 stays a separator,
// which is why two zeros stand together there.
const UINT s_drawingButtons[] = {0,
                                 ID_POPUP_LINE_COLOR,
                                 ID_POPUP_LINE_WIDTH,
                                 ID_POPUP_LINE_STYLE,
                                 ID_POPUP_ARROW_STYLE,
                                 0,
                                 0,
                                 ID_POPUP_FILL_COLOR,
                                 ID_POPUP_FILL_PATTERN,
                                 ID_POPUP_FILL_SHADOW,
                                 0,
                                 ID_ALIGN_FIGURES,
                                 ID_DISTRIBUTE_FIGURES,
                                 ID_MAKE_SAME,
                                 0,
                                 ID_CONNECT_FIGURES,
                                 ID_INSERT_VERTEX,
                                 0,
                                 ID_FLIP_HORIZONTAL,
                                 ID_FLIP_VERTICAL,
                                 ID_ROTATE_RIGHT,
                                 ID_ROTATE_LEFT,
                                 0,
                                 ID_SNAP_TOGGLE,
                                 ID_GLUE_TOGGLE,
                                 0,
                                 ID_INSERT_HYPERLINK,
                                 ID_SEARCH_INTERNET,
                                 0};
// The three leading zeros are entries 0, 1 and 2: the label, the font name combo and the font size
// combo, in that order.
const UINT s_textButtons[] = {0,
                              0,
                              0,
                              ID_TEXT_GROW,
                              ID_TEXT_SHRINK,
                              ID_POPUP_TEXT_COLOR,
                              ID_TEXT_BOLD,
                              ID_TEXT_ITALIC,
                              ID_TEXT_UNDERLINE,
                              0,
                              ID_TEXT_ALIGN_LEFT,
                              ID_TEXT_ALIGN_CENTER,
                              ID_TEXT_ALIGN_RIGHT,
                              0,
                              ID_TEXT_ALIGN_TOP,
                              ID_TEXT_ALIGN_MIDDLE,
                              ID_TEXT_ALIGN_BOTTOM,
                              0};

// The list goes to AddDropDown together with a bitmap. The count follows the table through
// std::size, but the bitmap is a separate resource that does not.
const UINT s_alignCommands[] = {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT,
                                ID_ALIGN_TOP,  ID_ALIGN_MIDDLE, ID_ALIGN_BOTTOM};
// Four horizontal commands come first, then the four vertical ones in the same pattern.
const UINT s_distributeCommands[] = {
    ID_DISTRIBUTE_HORZ_SPACING, ID_DISTRIBUTE_LEFT, ID_DISTRIBUTE_CENTER, ID_DISTRIBUTE_RIGHT,
    ID_DISTRIBUTE_VERT_SPACING, ID_DISTRIBUTE_TOP,  ID_DISTRIBUTE_MIDDLE, ID_DISTRIBUTE_BOTTOM};
const UINT s_sameCommands[] = {ID_SAME_WIDTH, ID_SAME_HEIGHT, ID_SAME_SIZE};
// The first entry is the command of the button that carries the list, unlike the align, distribute
// and same-size lists, whose buttons have a command of their own.
const UINT s_connectorCommands[] = {ID_TOOL_CONNECTOR, ID_TOOL_CONNECTION_POINT};
const UINT s_textToolCommands[] = {ID_TOOL_EDIT_TEXT, ID_TOOL_TEXT_BOX};
// Each of these must also stand in s_drawingButtons, because CreateToolBars marks them on the
// drawing bar alone.
const UINT s_popupButtons[] = {ID_POPUP_LINE_WIDTH,   ID_POPUP_LINE_STYLE, ID_POPUP_ARROW_STYLE,
                               ID_POPUP_FILL_PATTERN, ID_POPUP_LINE_COLOR, ID_POPUP_FILL_COLOR,
                               ID_POPUP_FILL_SHADOW};
const int s_fontSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Finds the button by its command, so moving it within its table needs no change here. A command
// that is not on the bar is passed over silently: no drop-down is added and the caller is not
// told.
void AddDropDown(CToolBarEx& bar, UINT nButton, UINT nBitmap, const UINT* pIDs, int nCount)
{
    const int nIndex = bar.CommandToIndex(nButton);
    if (nIndex < 0)
        return;
    bar.AddDropDown(nIndex, nBitmap, 16);
    bar.SetDropDownCommands(nIndex, pIDs, nCount);
}

}  // namespace

// Lets the framework create the frame from its runtime class, which is why the constructor takes
// no arguments.
IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
ON_REGISTERED_MESSAGE(s_nPopupToolbar, OnPopupToolbar)
ON_REGISTERED_MESSAGE(s_nClosePopup, OnClosePopup)
ON_COMMAND(ID_LIBRARY_OPEN_DIALOG, OnOpenLibrary)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_OPEN_DIALOG, OnUpdateOpenLibrary)
END_MESSAGE_MAP()

CInPlaceFrame::CInPlaceFrame()
    : m_popups(this)
{
}

// Nothing is deleted here: the combos belong to their toolbars, and the library bar is a window
// that OnDestroy has dealt with.
CInPlaceFrame::~CInPlaceFrame() = default;

// Returning -1 makes the window's creation fail. The drop target is registered only after the base
// call, since it needs a window that exists.
int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (COleIPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The resize bar is the base's (made with the frame); dropped data
    // reaches the map through the frame.
    m_dropTarget.Register(this);
    return 0;
}

// Runs in a fixed order: the bars must exist with their buttons before controls can take their
// places. FALSE means a toolbar or a control could not be made; a missing library bar is no
// failure.
BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    (void)pWndDoc;
    if (pWndFrame == nullptr)
        return FALSE;
    if (!CreateToolBars(pWndFrame) || !InsertControls())
        return FALSE;
    // Adds to the style each bar already has, so the alignment and border bits given at creation
    // remain.
    for (CToolBarEx* pBar : {&m_wndStandardBar, &m_wndDrawingBar, &m_wndTextBar})
        pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);

    // The library bar comes with its own part; until then activation goes
    // on without it (and Open Library is disabled).
    CAppHooks& hooks = GetAppHooks();
    // The hook may be unset, or may itself return null; both leave the pointer null, and the later
    // uses test for that.
    m_pLibraryBar = hooks.createLibraryBar ? hooks.createLibraryBar(*pWndFrame) : nullptr;
    if (m_pLibraryBar != nullptr) {
        m_pLibraryBar->SetBarStyle(m_pLibraryBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY
                                   | CBRS_SIZE_DYNAMIC | CBRS_BORDER_LEFT);
        // Docking has to be enabled on the bar and on the frame before DockControlBar can attach
        // one to the other.
        m_pLibraryBar->EnableDocking(CBRS_ALIGN_ANY);
        pWndFrame->EnableDocking(CBRS_ALIGN_ANY);
        pWndFrame->DockControlBar(m_pLibraryBar, AFX_IDW_DOCKBAR_LEFT);
        // The library bar starts hidden; OnOpenLibrary shows it once a library has been opened.
        pWndFrame->ShowControlBar(m_pLibraryBar, FALSE, TRUE);
    }
    // The text bar starts hidden too, while the standard and drawing bars stay visible through
    // WS_VISIBLE in kBarStyle.
    pWndFrame->ShowControlBar(&m_wndTextBar, FALSE, TRUE);
    return TRUE;
}

// Stops at the first bar that fails. Bars made before it keep their windows, and OnDestroy later
// destroys whichever of them exist.
BOOL CInPlaceFrame::CreateToolBars(CFrameWnd* pWndFrame)
{
    // Holds a reference, so the loop works on the frame's own member bars and not on copies.
    struct Bar {
        CToolBarEx& bar;
        UINT nID;
        UINT nBitmap;
        const UINT* pButtons;
        int nButtons;
    };
    const Bar bars[] = {
        {m_wndStandardBar, ID_INPLACE_TOOLBAR_STANDARD, IDB_INPLACE_STANDARD, s_standardButtons,
         int(std::size(s_standardButtons))},
        {m_wndDrawingBar, ID_INPLACE_TOOLBAR_DRAWING, IDB_INPLACE_DRAWING, s_drawingButtons,
         int(std::size(s_drawingButtons))},
        {m_wndTextBar, ID_INPLACE_TOOLBAR_TEXT, IDB_INPLACE_TEXT, s_textButtons,
         int(std::size(s_textButtons))},
    };
    for (const Bar& b : bars) {
        // Commands and popup requests come to this frame.
        b.bar.SetOwner(this);
        // The tests run left to right: the window first, then its images, then the buttons. A
        // failure skips the steps after it.
        if (!b.bar.Create(pWndFrame, kBarStyle, b.nID) || !b.bar.LoadImages(b.nBitmap)
            || !b.bar.SetButtons(b.pButtons, b.nButtons))
            return FALSE;
    }
    // Drop-downs come after the loop because AddDropDown looks a button up by command, which works
    // only once SetButtons has run.
    AddDropDown(m_wndDrawingBar, ID_ALIGN_FIGURES, IDB_INPLACE_ALIGN, s_alignCommands,
                int(std::size(s_alignCommands)));
    AddDropDown(m_wndDrawingBar, ID_DISTRIBUTE_FIGURES, IDB_INPLACE_DISTRIBUTE, s_distributeCommands,
                int(std::size(s_distributeCommands)));
    AddDropDown(m_wndDrawingBar, ID_MAKE_SAME, IDB_INPLACE_MAKE_SAME, s_sameCommands,
                int(std::size(s_sameCommands)));
    AddDropDown(m_wndStandardBar, ID_TOOL_CONNECTOR, IDB_INPLACE_CONNECTOR, s_connectorCommands,
                int(std::size(s_connectorCommands)));
    AddDropDown(m_wndStandardBar, ID_TOOL_EDIT_TEXT, IDB_INPLACE_EDIT_TEXT, s_textToolCommands,
                int(std::size(s_textToolCommands)));
    for (UINT nID : s_popupButtons)
        m_wndDrawingBar.SetPopupButton(nID);
    return TRUE;
}

// The number after each rectangle is the index of a 0 entry in that bar's table. For example,
// entry 29 of s_standardButtons is the second of the two zeros before ID_ZOOM_IN, and entry 34 is
// the middle one of the last three. A button added ahead of such an entry shifts it, and the index
// here must follow.
BOOL CInPlaceFrame::InsertControls()
{
    CString strLabel;
    strLabel.LoadString(IDS_LABEL_LINE);
    if (m_wndDrawingBar.InsertControl(RUNTIME_CLASS(CStatic), strLabel, CRect(-30, -50, 0, 0), 0,
                                      IDC_TOOLBAR_LABEL, SS_SIMPLE)
        == nullptr)
        return FALSE;
    strLabel.LoadString(IDS_LABEL_FILL);
    if (m_wndDrawingBar.InsertControl(RUNTIME_CLASS(CStatic), strLabel, CRect(-30, -50, 0, 0), 6,
                                      IDC_TOOLBAR_LABEL, SS_SIMPLE)
        == nullptr)
        return FALSE;

    // The cast is sound because the runtime class passed in names the same type. Null is tested
    // before the combo is used.
    m_pZoomCombo = static_cast<CComboEx*>(m_wndStandardBar.InsertControl(
        RUNTIME_CLASS(CComboEx), "", CRect(-55, -150, 0, 0), 29, IDC_ZOOM_COMBO, 0x00210242));
    if (m_pZoomCombo == nullptr)
        return FALSE;
    // Five characters leave room for one more than the longest percentage listed, "400%".
    m_pZoomCombo->LimitText(5);
    for (const char* pszZoom : {"400%", "200%", "150%", "125%", "100%", "75%", "50%"})
        m_pZoomCombo->AddString(pszZoom);
    // These four follow the seven percentages, so they take indexes 7 to 10; their wording comes
    // from the resources.
    for (UINT nID : {IDS_ZOOM_LAST, IDS_ZOOM_PAGE, IDS_ZOOM_WIDTH, IDS_ZOOM_MAP}) {
        CString strItem;
        strItem.LoadString(nID);
        m_pZoomCombo->AddString(strItem);
    }
    // Counting from 0, the entries are 400, 200, 150, 125 and 100, so index 4 selects "100%".
    // Adding a percentage ahead of it moves that index.
    m_pZoomCombo->SetCurSel(4);

    m_pLayerCombo = static_cast<CComboEx*>(m_wndStandardBar.InsertControl(
        RUNTIME_CLASS(CComboEx), "", CRect(-65, -150, 0, 0), 34, IDC_LAYER_COMBO, 0x00210213));
    if (m_pLayerCombo == nullptr)
        return FALSE;
    m_pLayerCombo->LimitText(10);
    CString strLayer;
    strLayer.LoadString(IDS_LAYER_DEFAULT_NAME);
    // Numbers start at 1: with a resource text of "Layer", the entries would run from "Layer 1" to
    // "Layer 9".
    for (int i = 1; i <= 9; ++i) {
        CString strItem;
        strItem.Format("%s %d", static_cast<LPCTSTR>(strLayer), i);
        // The index AddString returns is used for the item data, so the data lands on the right
        // entry wherever the combo puts it.
        const int nItem = m_pLayerCombo->AddString(strItem);
        m_pLayerCombo->SetItemData(nItem, 1);
    }
    m_pLayerCombo->SetCurSel(0);

    strLabel.LoadString(IDS_LABEL_TEXT);
    if (m_wndTextBar.InsertControl(RUNTIME_CLASS(CStatic), strLabel, CRect(-30, -50, 0, 0), 0,
                                   IDC_TOOLBAR_LABEL, SS_SIMPLE)
        == nullptr)
        return FALSE;
    m_pFontNameCombo = static_cast<CFontCombo*>(m_wndTextBar.InsertControl(
        RUNTIME_CLASS(CFontCombo), "", CRect(-200, -150, 0, 0), 1, IDC_FONT_NAME_COMBO, 0x40210353));
    if (m_pFontNameCombo == nullptr)
        return FALSE;
    // Stays without a device context when there is no application object.
    CDC dcPrinter;
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->CreatePrinterDC(dcPrinter);
    // Without a printer the screen's fonts are listed.
    m_pFontNameCombo->EnumFontFamiliesExA(dcPrinter, 1);

    m_pFontSizeCombo = static_cast<CComboEx*>(m_wndTextBar.InsertControl(
        RUNTIME_CLASS(CComboEx), "", CRect(-55, -150, 0, 0), 2, IDC_FONT_SIZE_COMBO, 0x40200242));
    if (m_pFontSizeCombo == nullptr)
        return FALSE;
    m_pFontSizeCombo->LimitText(4);
    // The sizes are added as text, in the table's order, and none is selected here.
    for (int nSize : s_fontSizes) {
        CString strSize;
        strSize.Format("%d", nSize);
        m_pFontSizeCombo->AddString(strSize);
    }
    return TRUE;
}

// Works on whatever was really created, so it also suits a frame whose bars were made only in part
// or not at all.
void CInPlaceFrame::OnDestroy()
{
    // The bars live in the container's frame but are this frame's members.
    for (CToolBarEx* pBar : {&m_wndStandardBar, &m_wndDrawingBar, &m_wndTextBar}) {
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        // The dock site keeps a list of its bars; taking this one out first keeps the container's
        // frame from laying out a bar that is gone.
        if (CFrameWnd* pSite = pBar->m_pDockSite)
            pSite->RemoveControlBar(pBar);
        pBar->DestroyWindow();
    }
    if (m_pLibraryBar != nullptr && m_pLibraryBar->GetSafeHwnd() != nullptr)
        m_pLibraryBar->DestroyWindow();
    // The window frees its own object, so the pointer must not outlive it. Null also makes
    // OnUpdateOpenLibrary disable the command.
    m_pLibraryBar = nullptr;
    // Comes last, so that the bars are gone before the base class tears down the frame.
    COleIPFrameWnd::OnDestroy();
}

// The popups see each message first; one they take goes no further, and the base class does not
// translate it.
BOOL CInPlaceFrame::PreTranslateMessage(MSG* pMsg)
{
    if (m_popups.PreTranslateMessage(pMsg))
        return TRUE;
    return COleIPFrameWnd::PreTranslateMessage(pMsg);
}

// Items that COwnerDrawMenu does not recognise as its own go to the base class. OnMeasureItem
// makes the same choice, so an item is measured and drawn by the same side.
void CInPlaceFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!COwnerDrawMenu::DrawOwnerItem(lpDrawItemStruct))
        COleIPFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CInPlaceFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!COwnerDrawMenu::MeasureOwnerItem(lpMeasureItemStruct))
        COleIPFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

LRESULT CInPlaceFrame::OnExitMenuLoop(WPARAM, LPARAM)
{
    m_wndDrawingBar.ReleasePopupButton();
    return 0;
}

// The popup code handles the message first, then both bars release their button, as the message is
// not examined for which bar opened the popup.
LRESULT CInPlaceFrame::OnClosePopup(WPARAM wParam, LPARAM lParam)
{
    m_popups.OnClosePopup(wParam, lParam);
    m_wndDrawingBar.ReleasePopupButton();
    m_wndTextBar.ReleasePopupButton();
    return 0;
}

// The result of m_popups goes back to the sender unchanged.
LRESULT CInPlaceFrame::OnPopupToolbar(WPARAM wParam, LPARAM lParam)
{
    return m_popups.OnPopupToolbar(wParam, lParam);
}

// Tests the same conditions as OnUpdateOpenLibrary and also the application object, whose library
// folder it needs.
void CInPlaceFrame::OnOpenLibrary()
{
    CVelmoraApp* pApp = GetVelmoraApp();
    CAppHooks& hooks = GetAppHooks();
    if (pApp == nullptr || m_pLibraryBar == nullptr || !hooks.openLibrary)
        return;
    CString strFilter;
    // The filter is a description and a pattern parted by "|". A resource text of "Libraries"
    // would give "Libraries|*.tvl|".
    strFilter.LoadString(IDS_LIBRARY_FILTER);
    strFilter += "|*.tvl|";
    COpenFileDialog dlg(TRUE, ".tvl", "*.tvl", OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, strFilter,
                        AfxGetMainWnd());
    // The dialog starts in the remembered library folder; neither it nor
    // the process's folder changes.
    dlg.m_ofn.lpstrInitialDir = pApp->m_strLibraryFolder;
    // Cancelling leaves the libraries and the bar's visibility as they were.
    if (dlg.DoModal() != IDOK)
        return;
    // GetNextPathName moves pos on, so it must run exactly once in each pass; as part of the first
    // operand of the condition it does.
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) {
        // A file that fails to open does not end the loop. With three files chosen and the second
        // failing, the first and third are still opened, and the bar is shown after each of those.
        if (hooks.openLibrary(dlg.GetNextPathName(pos)) && m_pLibraryBar->GetSafeHwnd() != nullptr
            && m_pLibraryBar->m_pDockSite != nullptr)
            m_pLibraryBar->m_pDockSite->ShowControlBar(m_pLibraryBar, TRUE, TRUE);
    }
}

// The hook is looked up at every update, so the command becomes available as soon as both the hook
// and the bar are there.
void CInPlaceFrame::OnUpdateOpenLibrary(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pLibraryBar != nullptr && static_cast<bool>(GetAppHooks().openLibrary));
}
