// The main frame's message map and its creation.
#include "app/MainFrame.h"

#include <iterator>
#include <vector>

#include "app/AppOptions.h"
#include "app/PopupMessages.h"
#include "app/SplashWnd.h"
#include "app/VelmoraApp.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Messages.h"
#include "platform/user/Toolbar.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"

// Builds the main window and routes its messages. The message map sends window messages, toolbar
// notifications and commands to handler members, while OnCreate assembles the window in a fixed
// order: base frame, control bars, special toolbar buttons, combo boxes, popups, then the bars
// made through hooks and the splash window. Later steps work on bars made by earlier ones, so a
// failure of the base frame or the control bars ends creation with -1.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {

// Both numbers are fetched at run time, so they cannot be constexpr. The ON_REGISTERED_MESSAGE
// entries read them through these variables, which therefore have to live as long as the message
// map.
const UINT s_nPopupToolbar = PopupToolbarMessage();
const UINT s_nClosePopup = ClosePopupMessage();

// The in-place text editor's report that Insert toggled overwrite mode.
constexpr UINT kInsertModeNotify = static_cast<UINT>(-60);
// The map's insert-mode entry calls OnInsertModeToggled only when both the code -60 and this
// sender id match.
constexpr UINT kInPlaceEditorID = 1172;
constexpr UINT kUnnamedCombo = 34740;

}  // namespace

// TTN_NEEDTEXTA and TTN_NEEDTEXTW share OnToolTipText although their structures differ in
// character type, so that handler has to go by the notification code.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
ON_MESSAGE(WM_DEVMODECHANGE, OnDevModeChange)
ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
ON_WM_MOUSEWHEEL()
ON_WM_HELPINFO()
ON_WM_CONTEXTMENU()
ON_WM_MENUSELECT()
ON_MESSAGE(WM_DROPFILES, OnDropFiles)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY(kInsertModeNotify, kInPlaceEditorID, OnInsertModeToggled)
ON_NOTIFY(TBN_DROPDOWN, ID_TOOLBAR_ORBITA, OnMapStyleDropDown)
ON_COMMAND_RANGE(ID_MAP_STYLE_FIRST, ID_MAP_STYLE_LAST, OnMapStyle)
ON_REGISTERED_MESSAGE(s_nPopupToolbar, OnPopupToolbar)
ON_REGISTERED_MESSAGE(s_nClosePopup, OnClosePopup)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR_FIRST, ID_VIEW_TOOLBAR_LAST, OnToggleToolBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR_FIRST, ID_VIEW_TOOLBAR_LAST, OnUpdateToggleToolBar)
ON_COMMAND(ID_VIEW_CUSTOMIZE, OnCustomize)
ON_COMMAND(ID_VIEW_LIBRARIES, OnViewLibraries)
ON_UPDATE_COMMAND_UI(ID_VIEW_LIBRARIES, OnUpdateViewLibraries)
ON_COMMAND(ID_VIEW_TEXT_NOTE, OnViewTextNote)
ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_NOTE, OnUpdateViewTextNote)
ON_COMMAND(ID_VIEW_SYMBOLS_BAR, OnViewSymbolsBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_SYMBOLS_BAR, OnUpdateViewSymbolsBar)
ON_COMMAND(ID_VIEW_STATUS_BAR_TOGGLE, OnViewStatusBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR_TOGGLE, OnUpdateViewStatusBar)
ON_COMMAND(ID_LIBRARY_OPEN_DIALOG, OnOpenLibrary)
ON_COMMAND(ID_LIBRARY_OPEN, OnLibraryOpen)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_OPEN, OnUpdateLibraryAlways)
ON_COMMAND(ID_LIBRARY_CLOSE, OnLibraryClose)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_CLOSE, OnUpdateLibrarySelection)
ON_COMMAND(ID_LIBRARY_CLOSE_ALL, OnLibraryCloseAll)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_CLOSE_ALL, OnUpdateLibrarySelection)
ON_COMMAND(ID_LIBRARY_SHOW_TEXT, OnLibraryShowText)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_SHOW_TEXT, OnUpdateLibrarySelection)
ON_COMMAND(ID_LIBRARY_SHOW_ICONS, OnLibraryShowIcons)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_SHOW_ICONS, OnUpdateLibrarySelection)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_PROPERTIES, OnUpdateLibrarySelection)
ON_COMMAND(ID_LIBRARY_COPY_ITEM, OnLibraryCopyItem)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_COPY_ITEM, OnUpdateLibraryCopyItem)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_ITEM_PROPERTIES, OnUpdateLibraryItem)
ON_COMMAND(ID_FILE_CLOSE_ALL, OnCloseAll)
ON_COMMAND(ID_WINDOW_CLOSE, OnCloseWindow)
ON_UPDATE_COMMAND_UI(IDC_ZOOM_COMBO, OnUpdateChildActive)
ON_UPDATE_COMMAND_UI(IDC_FONT_NAME_COMBO, OnUpdateChildActive)
ON_UPDATE_COMMAND_UI(IDC_FONT_SIZE_COMBO, OnUpdateChildActive)
ON_UPDATE_COMMAND_UI(kUnnamedCombo, OnUpdateChildActive)
ON_UPDATE_COMMAND_UI(ID_HELP_UPDATE, OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_popups(this)
{
}

CMainFrame::~CMainFrame() = default;

// The style is assigned, not added to, so bits the caller set are dropped. WS_VISIBLE is not among
// the new ones, so the window is created hidden; WS_MAXIMIZE is the bit OnCreate tests before it
// sizes the frame.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame starts maximised whatever style it was asked for.
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // An open popup sees every message before the frame's accelerators.
    if (m_popups.PreTranslateMessage(pMsg))
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Made hidden and maximised: the frame takes its maximised size now, so
    // that the bars are docked in rows as wide as it will be.
    if ((lpCreateStruct->style & WS_MAXIMIZE) != 0) {
        CRect rcDesktop;
        ::GetClientRect(::GetDesktopWindow(), &rcDesktop);
        // Only the size matters for the docking that follows: z-order and activation stay as they
        // are, and SWP_NOREDRAW spares painting a frame that still has no bars.
        SetWindowPos(nullptr, 0, 0, rcDesktop.Width(), rcDesktop.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (CreateControlBars() == -1)
        return -1;

    // Change Map Style's arrow belongs to the toolbar control; Branch
    // Levels opens a menu; Arrange offers its four alternatives.
    const int nStyleButton = m_wndOrbitaBar.CommandToIndex(ID_CHANGE_MAP_STYLE);
    if (nStyleButton >= 0) {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = 0;
        // Reading the button first keeps its id, style bits and image; only TBSTYLE_DROPDOWN is
        // added. The arrow's TBN_DROPDOWN then reaches OnMapStyleDropDown through the message map.
        m_wndOrbitaBar.GetButtonInfo(nStyleButton, nID, nStyle, iImage);
        m_wndOrbitaBar.SetButtonInfo(nStyleButton, nID, nStyle | TBSTYLE_DROPDOWN, iImage);
        m_wndOrbitaBar.AddNativeButton(ID_CHANGE_MAP_STYLE);
    }
    m_wndOrbitaBar.SetPopupButton(ID_POPUP_BRANCH_LEVELS);
    const int nArrange = m_wndOrbitaBar.CommandToIndex(ID_ARRANGE_RADIAL);
    if (nArrange >= 0) {
        static const UINT s_arrange[] = {ID_ARRANGE_RADIAL, ID_ARRANGE_RIGHT, ID_ARRANGE_LEFT, ID_ARRANGE_TOP,
                                         ID_ARRANGE_BOTTOM};
        m_wndOrbitaBar.AddDropDown(nArrange, IDB_ARRANGE_STYLES, 16);
        // Five commands are passed: the button's own ID_ARRANGE_RADIAL first, then the four
        // directions. The array is static, so its address stays valid after OnCreate returns.
        m_wndOrbitaBar.SetDropDownCommands(nArrange, s_arrange, static_cast<int>(std::size(s_arrange)));
    }

    for (UINT nID : {ID_POPUP_LINE_WIDTH, ID_POPUP_LINE_STYLE, ID_POPUP_ARROW_STYLE, ID_POPUP_FILL_PATTERN,
                     ID_POPUP_LINE_COLOR, ID_POPUP_FILL_COLOR, ID_POPUP_FILL_SHADOW})
        m_wndLineFillBar.SetPopupButton(nID);

    // A combo that cannot be made leaves its separator empty; the frame and
    // whoever asks for the combo go on without it.
    InsertCombos();

    for (UINT nID : {ID_POPUP_TEXT_COLOR, ID_POPUP_TEXT_BACKGROUND})
        m_wndTextBar.SetPopupButton(nID);
    m_popups.AddToolBar(&m_wndLineFillBar);
    m_popups.AddToolBar(&m_wndTextBar);
    m_popups.AddToolBar(&m_wndOrbitaBar);

    // CreateControlBars leaves the status bar hidden, so the option decides here whether it
    // appears. The last argument, TRUE, puts the new layout off instead of doing it at once.
    ShowControlBar(&m_wndStatusBar, GetAppOptions().m_bViewStatusBar != 0, TRUE);
    if (GetVelmoraApp() != nullptr)
        m_wndStatusBar.SetInsertModeSource(GetVelmoraApp());

    // Files dropped from the desktop go to the open dispatcher.
    ::DragAcceptFiles(m_hWnd, TRUE);

    // The bars of later parts; one that is missing is skipped.
    CreateLaterBars();
    CSplashWindow::ShowSplash(this);
    return 0;
}

// Horizontal dots per inch over 96: 120 gives 1.25 and 144 gives 1.5. A missing device context or
// a reading of 0 or less counts as 1.0, so callers can multiply by the result without a check.
float CMainFrame::GetScreenScale()
{
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return 1.0f;
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    ReleaseDC(pDC);
    if (nDpi == 96 || nDpi <= 0)
        return 1.0f;
    return static_cast<float>(nDpi) / 96.0f;
}

// Fits EnumChildWindows: returning TRUE keeps the enumeration going, even with a null lParam, when
// nothing is stored. The vector belongs to the caller and must outlive the enumeration.
BOOL CALLBACK CollectChildWindowProc(HWND hWnd, LPARAM lParam)
{
    auto* pWindows = reinterpret_cast<std::vector<HWND>*>(lParam);
    if (pWindows != nullptr)
        pWindows->push_back(hWnd);
    return TRUE;
}
