// The main frame's toolbars, status bar, combo boxes and later bars.
#include "app/MainFrame.h"

#include <iterator>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/VelmoraApp.h"
#include "dialogs/ComboEx.h"
#include "dialogs/FontCombo.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DocCommands.h"
#include "platform/user/Toolbar.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"

namespace {

// Creates the toolbars and the status bar, docks them, and fills the combo boxes.
// CreateControlBars walks a table that pairs each toolbar with its ids, bitmap, buttons and
// docking sides, hands each row to CreateToolBar, then makes the status bar and calls
// DockToolBars. InsertCombos and CreateLaterBars are separate steps that OnCreate runs afterwards,
// since they need toolbars and dock areas that already exist. A toolbar or status bar that fails
// stops creation, whereas a failed combo box or hooked bar just leaves its member pointer null.
constexpr DWORD kToolBarCtrlStyle = TBSTYLE_FLAT | TBSTYLE_TRANSPARENT;
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY
    | CBRS_SIZE_DYNAMIC;
// For Zoom, Text and Additional, which can dock only along the top or bottom edge; the other
// toolbars take CBRS_ALIGN_ANY.
constexpr DWORD kTopAndBottom = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;

// The buttons of each toolbar; 0 is a separator (the combos sit in the
// leading separators of Zoom and Text).
const UINT s_mainButtons[] = {
    ID_FILE_NEW,           ID_FILE_OPEN, ID_FILE_SAVE,  0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, 0,
    ID_EDIT_CUT,           ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_UNDO,  ID_EDIT_REDO,          0,
    ID_LIBRARY_OPEN_DIALOG};
const UINT s_drawingButtons[] = {ID_TOOL_SELECT,
                                 ID_TOOL_ROTATE,
                                 ID_TOOL_HAND,
                                 0,
                                 ID_TOOL_LINE,
                                 ID_TOOL_SECTOR,
                                 ID_TOOL_ARC,
                                 ID_TOOL_SPLINE,
                                 ID_TOOL_RECTANGLE,
                                 ID_TOOL_ELLIPSE,
                                 0,
                                 ID_TOOL_CONNECTOR,
                                 ID_TOOL_DIRECT_CONNECTOR,
                                 ID_TOOL_CONNECTION_POINT,
                                 0,
                                 ID_TOOL_EDIT_TEXT};
const UINT s_zoomButtons[] = {0, 0, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_BOX};
const UINT s_lineFillButtons[] = {
    ID_POPUP_LINE_COLOR, ID_POPUP_LINE_WIDTH,   ID_POPUP_LINE_STYLE, ID_POPUP_ARROW_STYLE, 0,
    ID_POPUP_FILL_COLOR, ID_POPUP_FILL_PATTERN, ID_POPUP_FILL_SHADOW};
// Positions 0 and 1 go to the font name and font size combos in InsertCombos; a button placed
// before them would shift those positions.
const UINT s_textButtons[] = {0,
                              0,
                              ID_TEXT_GROW,
                              ID_TEXT_SHRINK,
                              ID_POPUP_TEXT_COLOR,
                              ID_POPUP_TEXT_BACKGROUND,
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
                              ID_TEXT_ALIGN_BOTTOM};
const UINT s_additionalButtons[] = {
    ID_CONNECT_FIGURES, ID_DIRECT_CONNECT, 0, ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL,
    ID_ROTATE_RIGHT,    ID_ROTATE_LEFT,    0, ID_SNAP_TOGGLE,     ID_OPEN_HYPERLINK,
    ID_SEARCH_INTERNET};
const UINT s_orbitaButtons[] = {
    ID_ADD_BRANCH,          ID_BRANCH_WIZARD, ID_VIEW_TEXT_NOTE,   0,
    ID_TOOLS_BRAINSTORMING, ID_FORMAT_MAP,    ID_CHANGE_MAP_STYLE, ID_POPUP_BRANCH_LEVELS,
    ID_SORT_BRANCHES,       ID_ARRANGE_RADIAL};

// Runs in step with s_paneWidths, and CreateStatusBar indexes both with the same i: pane 2 is
// ID_INDICATOR_MOUSE, 180 pixels wide. A new indicator needs a width at the same index.
const UINT s_indicators[] = {ID_SEPARATOR,     ID_SEPARATOR,     ID_INDICATOR_MOUSE,
                             ID_INDICATOR_OVR, ID_INDICATOR_NUM, ID_INDICATOR_CAPS};
// Widths of panes 1 to 5; pane 0 stretches.
const int s_paneWidths[] = {0, 255, 180, 11, 20, 34};

const int s_fontSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// GetWindowRect gives screen coordinates, so the result is current only after RecalcLayout has
// placed the bar. With d = 1 a bar at (0, 0)-(300, 28) gives (1, 1)-(301, 29), whose top left
// corner lies inside the bar.
CRect MovedBy(CControlBar& bar, int d)
{
    CRect rc;
    bar.GetWindowRect(&rc);
    rc.OffsetRect(d, d);
    return rc;
}

}  // namespace

int CMainFrame::CreateControlBars()
{
    struct Bar {
        CToolBarEasy& bar;
        UINT nID;
        UINT nBitmap;
        const UINT* pButtons;
        int nButtons;
        DWORD dwDocking;
        UINT nTitle;
    };
    // The rows set the order of creation only; positions on screen come from DockToolBars. Each
    // button count is taken from its own array, so it follows when a button is added there.
    const Bar bars[] = {
        {m_wndMainBar, ID_TOOLBAR_MAIN, IDB_TOOLBAR_MAIN, s_mainButtons, int(std::size(s_mainButtons)),
         CBRS_ALIGN_ANY, IDS_TOOLBAR_MAIN},
        {m_wndDrawingBar, ID_TOOLBAR_DRAWING, IDB_TOOLBAR_DRAWING, s_drawingButtons,
         int(std::size(s_drawingButtons)), CBRS_ALIGN_ANY, IDS_TOOLBAR_DRAWING},
        {m_wndZoomBar, ID_TOOLBAR_ZOOM, IDB_TOOLBAR_ZOOM, s_zoomButtons, int(std::size(s_zoomButtons)),
         kTopAndBottom, IDS_TOOLBAR_ZOOM},
        {m_wndLineFillBar, ID_TOOLBAR_LINE_FILL, IDB_TOOLBAR_LINE_FILL, s_lineFillButtons,
         int(std::size(s_lineFillButtons)), CBRS_ALIGN_ANY, IDS_TOOLBAR_LINE_FILL},
        {m_wndTextBar, ID_TOOLBAR_TEXT, IDB_TOOLBAR_TEXT, s_textButtons, int(std::size(s_textButtons)),
         kTopAndBottom, IDS_TOOLBAR_TEXT},
        {m_wndAdditionalBar, ID_TOOLBAR_ADDITIONAL, IDB_TOOLBAR_ADDITIONAL, s_additionalButtons,
         int(std::size(s_additionalButtons)), kTopAndBottom, IDS_TOOLBAR_ADDITIONAL},
        {m_wndOrbitaBar, ID_TOOLBAR_ORBITA, IDB_TOOLBAR_ORBITA, s_orbitaButtons,
         int(std::size(s_orbitaButtons)), CBRS_ALIGN_ANY, IDS_TOOLBAR_ORBITA},
    };
    for (const Bar& b : bars) {
        if (!CreateToolBar(b.bar, b.nID, b.nBitmap, b.pButtons, b.nButtons, b.dwDocking, b.nTitle))
            return -1;
    }
    if (!CreateStatusBar())
        return -1;

    // The frame's dock areas are made by this call, so it has to come before the first
    // DockControlBar.
    EnableDocking(CBRS_ALIGN_ANY);
    DockToolBars();

    // Additional Tools is docked first and then hidden, so it has a place to return to when it is
    // switched on. The status bar stays hidden until OnCreate applies the view option, and the
    // last RecalcLayout closes the gaps.
    ShowControlBar(&m_wndAdditionalBar, FALSE, FALSE);
    m_wndStatusBar.ShowWindow(SW_HIDE);
    RecalcLayout();
    return 0;
}

BOOL CMainFrame::CreateToolBar(CToolBarEasy& bar, UINT nID, UINT nBitmapID, const UINT* pButtons,
                               int nButtons, DWORD dwDocking, UINT nTitleID)
{
    if (!bar.CreateEx(this, kToolBarCtrlStyle, kToolBarStyle, CRect(1, 1, 1, 1), nID))
        return FALSE;
    if (!bar.LoadBitmap(nBitmapID) || !bar.SetButtons(pButtons, nButtons))
        return FALSE;
    // A bar must allow docking before DockToolBars can dock it. The title is the bar's caption
    // when it floats; a string that fails to load leaves it empty and the bar is still accepted.
    bar.EnableDocking(dwDocking);
    CString strTitle;
    strTitle.LoadString(nTitleID);
    bar.SetWindowText(strTitle);
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_HIDE_INPLACE,
                               AFX_IDW_STATUS_BAR))
        return FALSE;
    if (!m_wndStatusBar.SetIndicators(s_indicators, int(std::size(s_indicators))))
        return FALSE;
    for (int i = 0; i < int(std::size(s_indicators)); ++i) {
        // Every pane is owner drawn. Pane 0 alone gets SBPS_STRETCH and takes the spare width, so
        // its listed width of 0 is just a minimum.
        const UINT nStyle = SBPS_OWNERDRAW | (i == 0 ? SBPS_STRETCH : 0);
        m_wndStatusBar.SetPaneInfo(i, s_indicators[size_t(i)], nStyle, s_paneWidths[size_t(i)]);
    }
    return TRUE;
}

// Each RecalcLayout moves the bar just docked, and MovedBy reads that position for the next one.
// Without it the rectangle would hold the place from before docking, and the bars would not line
// up side by side.
void CMainFrame::DockToolBars()
{
    // Main, Orbita Tools and Zoom share the top row; Drawing Tools stands on
    // the left; Additional Tools has a top row of its own; Line and Fill and
    // Text share a bottom row. A rectangle just inside a docked bar puts the
    // next one beside it.
    DockControlBar(&m_wndMainBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    const CRect rcMain = MovedBy(m_wndMainBar, 1);
    DockControlBar(&m_wndOrbitaBar, AFX_IDW_DOCKBAR_TOP, &rcMain);
    RecalcLayout();
    DockControlBar(&m_wndDrawingBar, AFX_IDW_DOCKBAR_LEFT, &rcMain);
    RecalcLayout();
    const CRect rcOrbita = MovedBy(m_wndOrbitaBar, 1);
    DockControlBar(&m_wndZoomBar, AFX_IDW_DOCKBAR_TOP, &rcOrbita);
    RecalcLayout();
    DockControlBar(&m_wndAdditionalBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    DockControlBar(&m_wndLineFillBar, AFX_IDW_DOCKBAR_BOTTOM);
    RecalcLayout();
    const CRect rcLineFill = MovedBy(m_wndLineFillBar, 1);
    DockControlBar(&m_wndTextBar, AFX_IDW_DOCKBAR_BOTTOM, &rcLineFill);
    RecalcLayout();
}

BOOL CMainFrame::InsertCombos()
{
    const float scale = GetScreenScale();

    // Left is negative and right is 0, so the width is 90 pixels at 96 dpi and 112 at 120 dpi (90
    // x 1.25 = 112.5, cut to a whole number). The height of 185 is not scaled.
    CRect rcZoom(-static_cast<int>(90 * scale), -185, 0, 0);
    m_pZoomCombo = static_cast<CComboEx*>(m_wndZoomBar.InsertControl(
        RUNTIME_CLASS(CComboEx), "", rcZoom, 0, IDC_ZOOM_COMBO,
        WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS));
    if (m_pZoomCombo != nullptr) {
        // The limit binds typed text only, so longer words among those loaded below can still be
        // picked from the list.
        m_pZoomCombo->LimitText(5);
        for (const char* pszZoom : {"400%", "200%", "150%", "125%", "100%", "75%", "50%"})
            m_pZoomCombo->AddString(pszZoom);
        for (UINT nID : {IDS_ZOOM_LAST, IDS_ZOOM_PAGE, IDS_ZOOM_WIDTH, IDS_ZOOM_MAP}) {
            CString strItem;
            strItem.LoadString(nID);
            m_pZoomCombo->AddString(strItem);
        }
        // Index 4 is 100%: without CBS_SORT the items stay in the order added, 400% being 0.
        m_pZoomCombo->SetCurSel(4);
    }

    CRect rcFont(-static_cast<int>(200 * scale), -200, 0, 0);
    m_pFontNameCombo = static_cast<CFontCombo*>(
        m_wndTextBar.InsertControl(RUNTIME_CLASS(CFontCombo), "", rcFont, 0, IDC_FONT_NAME_COMBO,
                                   WS_VSCROLL | WS_TABSTOP | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_DROPDOWNLIST
                                       | CBS_AUTOHSCROLL | CBS_HASSTRINGS));
    if (m_pFontNameCombo != nullptr) {
        // Stays without a device context when there is no application or no printer. It is
        // destroyed at the end of this block, so the fonts have to be listed before then.
        CDC dcPrinter;
        CVelmoraApp* pApp = GetVelmoraApp();
        if (pApp != nullptr)
            pApp->CreatePrinterDC(dcPrinter);
        // Without a printer the screen's fonts are listed.
        m_pFontNameCombo->EnumFontFamiliesExA(dcPrinter, 1);
    }

    CRect rcSize(-static_cast<int>(45 * scale), -150, 0, 0);
    m_pFontSizeCombo = static_cast<CComboEx*>(
        m_wndTextBar.InsertControl(RUNTIME_CLASS(CComboEx), "", rcSize, 1, IDC_FONT_SIZE_COMBO,
                                   WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS));
    if (m_pFontSizeCombo != nullptr) {
        m_pFontSizeCombo->LimitText(8);
        for (int nSize : s_fontSizes) {
            CString strSize;
            strSize.Format("%d", nSize);
            m_pFontSizeCombo->AddString(strSize);
        }
    }
    return m_pZoomCombo != nullptr && m_pFontNameCombo != nullptr && m_pFontSizeCombo != nullptr;
}

// A hook that is not set, or that returns null, leaves its pointer null, and the later steps test
// for that. The styles are added to the ones the bar already has.
void CMainFrame::CreateLaterBars()
{
    CAppHooks& hooks = GetAppHooks();
    m_pLibraryBar = hooks.createLibraryBar ? hooks.createLibraryBar(*this) : nullptr;
    if (m_pLibraryBar != nullptr)
        m_pLibraryBar->SetBarStyle(m_pLibraryBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY
                                   | CBRS_SIZE_DYNAMIC | CBRS_BORDER_LEFT);
    m_pSymbolsBar = hooks.createSymbolsBar ? hooks.createSymbolsBar(*this) : nullptr;
    if (m_pSymbolsBar != nullptr) {
        m_pSymbolsBar->SetBarStyle(m_pSymbolsBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY
                                   | CBRS_SIZE_DYNAMIC | CBRS_BORDER_RIGHT);
        m_pSymbolsBar->EnableDocking(CBRS_ALIGN_ANY);
    }
    m_pTextNoteBar = hooks.createTextNoteBar ? hooks.createTextNoteBar(*this) : nullptr;
    if (m_pTextNoteBar != nullptr) {
        m_pTextNoteBar->SetBarStyle(m_pTextNoteBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY
                                    | CBRS_SIZE_DYNAMIC);
        m_pTextNoteBar->EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(m_pTextNoteBar, AFX_IDW_DOCKBAR_BOTTOM);
        if (hooks.startTextNoteBar)
            hooks.startTextNoteBar(*m_pTextNoteBar);
    }

    // The library bar starts docked on the left, hidden.
    if (m_pLibraryBar != nullptr) {
        m_pLibraryBar->EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(m_pLibraryBar, AFX_IDW_DOCKBAR_LEFT);
        // Docking comes first so that the bar has a place on the left to appear in when it is
        // shown; TRUE puts the layout off.
        ShowControlBar(m_pLibraryBar, FALSE, TRUE);
    }
    // The symbols bar is not docked here, only shown or hidden by the option; FALSE lays the frame
    // out at once.
    if (m_pSymbolsBar != nullptr)
        ShowControlBar(m_pSymbolsBar, GetAppOptions().m_bViewSymbolsBar != 0, FALSE);
}
