// The start dialog: its buttons' pictures and places, the client area sized
// to the background from the frame's own metrics, and the choice and show
// flag it leaves for the caller.
#include "dialogs/StartDlg.h"

#include <algorithm>
#include <iterator>

#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/PellomarIds.h"

namespace {

// Each start button: its control, the choice it stands for, its pictures
// (normal, pressed, focused) and its place in client pixels.
struct StartButtonLayout {
    UINT nId;
    int nState;
    UINT nNormal;
    UINT nPressed;
    UINT nFocused;
    POINT pt;
};

const StartButtonLayout kButtons[] = {
    {IDC_START_BLANK,
     CStartDlg::stateBlankDocument,
     IDB_START_BLANK,
     IDB_START_BLANK_DOWN,
     IDB_START_BLANK_FOCUS,
     {88, 143}},
    {IDC_START_BRAINSTORM,
     CStartDlg::stateBrainStorm,
     IDB_START_BRAINSTORM,
     IDB_START_BRAINSTORM_DOWN,
     IDB_START_BRAINSTORM_FOCUS,
     {66, 187}},
    {IDC_START_ASSISTANT,
     CStartDlg::stateAssistant,
     IDB_START_ASSISTANT,
     IDB_START_ASSISTANT_DOWN,
     IDB_START_ASSISTANT_FOCUS,
     {46, 228}},
    {IDC_START_TEMPLATES,
     CStartDlg::stateTemplates,
     IDB_START_TEMPLATES,
     IDB_START_TEMPLATES_DOWN,
     IDB_START_TEMPLATES_FOCUS,
     {33, 270}},
    {IDC_START_OPEN_FILE,
     CStartDlg::stateOpenFile,
     IDB_START_OPEN_FILE,
     IDB_START_OPEN_FILE_DOWN,
     IDB_START_OPEN_FILE_FOCUS,
     {25, 312}},
};

// The client area is the background picture's size.
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 400;
// The check box without text; its label is part of the background.
constexpr RECT kShowCheck{462, 362, 462 + 15, 362 + 15};

// Centres the window on pOn's window (the screen without one), kept on the
// screen.
void CenterOn(CWnd& wnd, const CWnd* pOn)
{
    const CRect rcScreen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CRect rcArea = rcScreen;
    if (pOn != nullptr)
        pOn->GetWindowRect(&rcArea);
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    int x = rcArea.left + (rcArea.Width() - rcWindow.Width()) / 2;
    int y = rcArea.top + (rcArea.Height() - rcWindow.Height()) / 2;
    x = std::max(rcScreen.left, std::min(x, rcScreen.right - rcWindow.Width()));
    y = std::max(rcScreen.top, std::min(y, rcScreen.bottom - rcWindow.Height()));
    wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CStartDlg, CParentDlg)
ON_BN_CLICKED(IDC_START_BLANK, OnOpenBlankDoc)
ON_BN_CLICKED(IDC_START_TEMPLATES, OnOpenTemplate)
ON_BN_CLICKED(IDC_START_OPEN_FILE, OnStartOpenFile)
ON_BN_CLICKED(IDC_START_ASSISTANT, OnAssistant)
ON_BN_CLICKED(IDC_START_BRAINSTORM, OnBrainStorm)
ON_WM_DESTROY()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CStartDlg::CStartDlg(CWnd* pParent)
    : CParentDlg(IDD_START, pParent)
{
}

CStartDlg::~CStartDlg() = default;

BOOL CStartDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    if (!MakeControls(
            [this] { m_pShowCheck = std::make_unique<CControl>(this, IDC_START_SHOW_CHECK, ctlButton); }))
        return TRUE;  // the dialog is ending, cancelled

    CHoverBitmapButton* const buttons[] = {&m_btnBlankDocument, &m_btnBrainStorm, &m_btnAssistant,
                                           &m_btnTemplates, &m_btnOpenFile};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const StartButtonLayout& layout = kButtons[i];
        CHoverBitmapButton& button = *buttons[i];
        button.SubclassDlgItem(layout.nId, this);
        button.LoadBitmaps(layout.nNormal, layout.nPressed, layout.nFocused);
    }

    // The window around a 500 x 400 client area, from this frame's metrics.
    CRect rcWindow(0, 0, kClientWidth, kClientHeight);
    AdjustWindowRectEx(&rcWindow, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);

    for (size_t i = 0; i < std::size(kButtons); ++i) {
        CHoverBitmapButton& button = *buttons[i];
        button.SizeToContent();
        button.SetWindowPos(nullptr, kButtons[i].pt.x, kButtons[i].pt.y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CWnd* pCheck = GetDlgItem(IDC_START_SHOW_CHECK))
        pCheck->MoveWindow(&kShowCheck, FALSE);

    CenterOn(*this, GetOwner());
    if (m_bShowThisDialog == 0)
        m_pShowCheck->SetValue(BST_CHECKED);
    return TRUE;
}

void CStartDlg::Choose(int nState)
{
    m_nState = nState;
    OnOK();
}

void CStartDlg::OnOpenBlankDoc()
{
    Choose(stateBlankDocument);
}
void CStartDlg::OnOpenTemplate()
{
    Choose(stateTemplates);
}
void CStartDlg::OnStartOpenFile()
{
    Choose(stateOpenFile);
}
void CStartDlg::OnAssistant()
{
    Choose(stateAssistant);
}
void CStartDlg::OnBrainStorm()
{
    Choose(stateBrainStorm);
}

void CStartDlg::OnOK()
{
    // Enter chooses the button the pointer (or the keyboard) left the focus on.
    const CWnd* pFocus = GetFocus();
    const HWND hwndFocus = pFocus != nullptr ? pFocus->GetSafeHwnd() : nullptr;
    for (const StartButtonLayout& layout : kButtons) {
        const CWnd* pButton = GetDlgItem(static_cast<int>(layout.nId));
        if (pButton != nullptr && pButton->GetSafeHwnd() == hwndFocus)
            m_nState = layout.nState;
    }
    CParentDlg::OnOK();
}

void CStartDlg::OnCancel()
{
    m_nState = stateCancelled;
    CParentDlg::OnCancel();
}

void CStartDlg::OnDestroy()
{
    if (m_pShowCheck)
        m_bShowThisDialog = m_pShowCheck->GetValue() == BST_UNCHECKED ? 1 : 0;
    DeleteControls();
    CParentDlg::OnDestroy();
}

void CStartDlg::OnSetFocus(CWnd* pOldWnd)
{
    // A button the pointer leaves gives the focus away while it still holds
    // the capture.
    const CWnd* const buttons[] = {&m_btnBlankDocument, &m_btnTemplates, &m_btnOpenFile, &m_btnAssistant,
                                   &m_btnBrainStorm};
    if (pOldWnd != nullptr && GetCapture() == pOldWnd
        && std::find(std::begin(buttons), std::end(buttons), pOldWnd) != std::end(buttons))
        return;
    CParentDlg::OnSetFocus(pOldWnd);
}

void CStartDlg::DeleteControls()
{
    m_pShowCheck.reset();
}
