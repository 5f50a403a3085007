// CPropertySheet: the sheet's template built from its pages' sizes, the tab
// strip and buttons, page changes that the active page may refuse, and OK,
// Cancel and Apply passed to the pages; the wizard's Back, Next and Finish.
#include "platform/mfc/PropertySheet.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/base/Verify.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Paint.h"

// Runs a set of caller-owned pages inside one modal dialog whose template is computed at run time.
// DoModal has BuildTemplate lay out the controls, then OnInitDialog fills the tabs and shows the
// start page. Page changes by tab, key, call or wizard button ask LeaveActivePage first and then
// go through ShowPage, which makes a page's window on demand and updates m_nActive. That index is
// -1 outside a run, when m_psh.nStartPage stands in for it. Wizard mode shares this path but has
// its own layout and follows the button flags in m_dwWizButtons.
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
ON_COMMAND(IDHELP, OnHelpButton)
ON_COMMAND(ID_WIZBACK, OnWizardBack)
ON_COMMAND(ID_WIZNEXT, OnWizardNext)
ON_COMMAND(ID_WIZFINISH, OnWizardFinish)
ON_MESSAGE(PSM_SETWIZBUTTONS, OnSetWizButtons)
END_MESSAGE_MAP()

namespace {

// The tab strip's id, and the sheet's layout in dialog units.
constexpr UINT kTabControlId = 0x3020;
constexpr SHORT kMargin = 4;
constexpr SHORT kTabRow = 14;    // the tabs above the pages
constexpr SHORT kPageFrame = 4;  // the tab strip's frame round a page
constexpr SHORT kButtonWidth = 50;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kButtonGap = 4;
constexpr UINT kEtchedLineId = 0x3026;

// Position and size are left for the layout code, which knows them only after it has counted the
// buttons.
platform::DialogControlResource Button(const char* text, UINT nID, DWORD style)
{
    platform::DialogControlResource button;
    button.className = "Button";
    button.text.name = text;
    button.id = nID;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    return button;
}

}  // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption != nullptr ? pszCaption : "")
{
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    VERIFY(pPage != nullptr);
    if (pPage == nullptr)
        return;
    m_pages.push_back(pPage);
    // Before the run the list is enough, since OnInitDialog inserts the tabs. During the run the
    // tab is added here, at the index the page has just received: a third page gets tab 2. The
    // sheet keeps the size computed at the start, so the new page is fitted into the existing
    // area.
    if (m_hWnd != nullptr) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        CString title = pPage->GetTitle();
        item.pszText = title.GetBuffer(0);
        ::SendMessage(GetTabControl(), TCM_INSERTITEM, m_pages.size() - 1, reinterpret_cast<LPARAM>(&item));
        title.ReleaseBuffer();
    }
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

// Until the first page is shown, and again after the run, m_nActive is -1 and the start page
// answers instead.
int CPropertySheet::GetActiveIndex() const
{
    return m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

HWND CPropertySheet::GetTabControl() const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, kTabControlId) : nullptr;
}

// Choosing the page already shown succeeds without calling its OnKillActive. The range check also
// catches the -1 that GetPageIndex gives for a page not in this sheet, so the overload below
// returns FALSE for it.
BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    return LeaveActivePage() && ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

// One page with the flag is enough. PROPSHEETPAGE sets PSP_HASHELP by default, so the button
// disappears only when every page clears it and the sheet's own flag is not set.
bool CPropertySheet::HasHelp() const
{
    if (m_psh.dwFlags & PSH_HASHELP)
        return true;
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [](const CPropertyPage* p) { return (p->m_psp.dwFlags & PSP_HASHELP) != 0; });
}

// Sizes the sheet for its largest page, in dialog units. For a 200 by 100 page and three buttons,
// the buttons take 3 * 50 + 2 * 4 = 158, the strip is 208 by 14 + 100 + 8 = 122, and the buttons
// start at x = 4 + 208 - 158 = 54, y = 130. The sheet comes to 216 by 148. With few or narrow
// pages the button row sets the width instead.
bool CPropertySheet::BuildTemplate()
{
    if (m_pages.empty())
        return false;
    const platform::DialogResource* pFirst = nullptr;
    SHORT cxPage = 0;
    SHORT cyPage = 0;
    for (const CPropertyPage* pPage : m_pages) {
        const platform::DialogResource* pTemplate =
            pPage->m_nIDTemplate != 0 ? platform::FindDialogResource(nullptr, pPage->m_nIDTemplate) : nullptr;
        // One page without a template fails the whole sheet, and DoModal then returns -1 before
        // any window is made.
        if (pTemplate == nullptr)
            return false;
        if (pFirst == nullptr)
            pFirst = pTemplate;
        cxPage = std::max(cxPage, pTemplate->cx);
        cyPage = std::max(cyPage, pTemplate->cy);
    }
    std::vector<platform::DialogControlResource> buttons = {
        Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP),
        Button("Cancel", IDCANCEL, BS_PUSHBUTTON),
    };
    // Apply starts disabled; PageModified enables it once a page with a window is marked changed.
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        buttons.push_back(Button("&Apply", ID_APPLY_NOW, BS_PUSHBUTTON | WS_DISABLED));
    if (HasHelp())
        buttons.push_back(Button("Help", IDHELP, BS_PUSHBUTTON));
    // The wizard makes its own buttons, so the list built above serves only the tabbed layout.
    if (IsWizard()) {
        BuildWizardTemplate(*pFirst, cxPage, cyPage);
        return true;
    }
    const int nButtons = static_cast<int>(buttons.size());
    const int cxButtons = nButtons * kButtonWidth + (nButtons - 1) * kButtonGap;
    const int cxTabs = std::max<int>(cxPage + 2 * kPageFrame, cxButtons);
    const int cyTabs = kTabRow + cyPage + 2 * kPageFrame;

    platform::DialogControlResource tabs;
    tabs.className = WC_TABCONTROL;
    tabs.id = kTabControlId;
    tabs.x = kMargin;
    tabs.y = kMargin;
    tabs.cx = static_cast<SHORT>(cxTabs);
    tabs.cy = static_cast<SHORT>(cyTabs);
    // The pages lie above the strip, which must not paint over them.
    tabs.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS;
    // Assigning, rather than appending, drops the controls left from an earlier run.
    m_controls.assign(1, tabs);
    // The buttons sit right-aligned under the tab strip.
    int x = kMargin + cxTabs - cxButtons;
    const int y = kMargin + cyTabs + kButtonGap;
    for (platform::DialogControlResource& button : buttons) {
        button.x = static_cast<SHORT>(x);
        button.y = static_cast<SHORT>(y);
        button.cx = kButtonWidth;
        button.cy = kButtonHeight;
        m_controls.push_back(button);
        x += kButtonWidth + kButtonGap;
    }

    m_template = platform::DialogResource();
    // Every page covers the same rectangle: the sheet leaves it to them.
    m_template.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME
        | (pFirst->style & DS_SETFONT);
    m_template.font = pFirst->font;
    m_template.cx = static_cast<SHORT>(cxTabs + 2 * kMargin);
    m_template.cy = static_cast<SHORT>(y + kButtonHeight + kMargin);
    // The template points into m_controls, so this is set after the last push_back, which could
    // have moved the array. The vector must not change while the template is in use.
    m_template.controls = m_controls.data();
    m_template.controlCount = m_controls.size();
    return true;
}

// Four buttons are counted and one width is taken off because Finish and Next share a place: 4 *
// 50 + 6 - 50 = 156, or 210 with Help. From x, Back is at 0, Next and Finish at 50, Cancel at 106
// and Help at 160. For a page 100 high the line is at y = 108, the buttons at 114 and the sheet is
// 132 high.
void CPropertySheet::BuildWizardTemplate(const platform::DialogResource& first, SHORT cxPage, SHORT cyPage)
{
    // Back and Next side by side, Finish in Next's place, then Cancel and
    // Help; all right-aligned under an etched line below the pages.
    constexpr SHORT kGroupGap = 6;
    const bool bHelp = HasHelp();
    const int cxButtons =
        4 * kButtonWidth + kGroupGap + (bHelp ? kButtonGap + kButtonWidth : 0) - kButtonWidth;
    const int cxArea = std::max<int>(cxPage, cxButtons);
    const int yLine = kMargin + cyPage + kMargin;
    const int yButtons = yLine + 2 + kMargin;

    platform::DialogControlResource line;
    line.className = "Static";
    line.id = kEtchedLineId;
    line.x = kMargin;
    line.y = static_cast<SHORT>(yLine);
    line.cx = static_cast<SHORT>(cxArea);
    line.cy = 2;
    line.style = WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ;
    m_controls.assign(1, line);

    int x = kMargin + cxArea - cxButtons;
    auto place = [&](platform::DialogControlResource button, int xAt) {
        button.x = static_cast<SHORT>(xAt);
        button.y = static_cast<SHORT>(yButtons);
        button.cx = kButtonWidth;
        button.cy = kButtonHeight;
        m_controls.push_back(button);
    };
    place(Button("< &Back", ID_WIZBACK, BS_PUSHBUTTON | WS_GROUP), x);
    x += kButtonWidth;
    place(Button("&Next >", ID_WIZNEXT, BS_DEFPUSHBUTTON), x);
    // Hidden until a page asks for it.
    platform::DialogControlResource finish = Button("Finish", ID_WIZFINISH, BS_PUSHBUTTON);
    finish.style &= ~WS_VISIBLE;
    place(finish, x);
    x += kButtonWidth + kGroupGap;
    place(Button("Cancel", IDCANCEL, BS_PUSHBUTTON), x);
    if (bHelp)
        place(Button("Help", IDHELP, BS_PUSHBUTTON), x + kButtonWidth + kButtonGap);

    m_template = platform::DialogResource();
    m_template.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME
        | (first.style & DS_SETFONT);
    m_template.font = first.font;
    m_template.cx = static_cast<SHORT>(cxArea + 2 * kMargin);
    m_template.cy = static_cast<SHORT>(yButtons + kButtonHeight + kMargin);
    m_template.controls = m_controls.data();
    m_template.controlCount = m_controls.size();
}

void CPropertySheet::SetWizardMode()
{
    m_psh.dwFlags |= PSH_WIZARD;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Being posted, the flags take effect only after the current handler returns, so a page may
    // call this from OnSetActive. Without a window the request is dropped, and DoModal starts with
    // Back and Next anyway.
    if (m_hWnd != nullptr)
        ::PostMessage(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam)
{
    ApplyWizardButtons(static_cast<DWORD>(lParam));
    return 0;
}

void CPropertySheet::ApplyWizardButtons(DWORD dwFlags)
{
    if (m_hWnd == nullptr || !IsWizard())
        return;
    // Kept because the command handlers and OnOK decide by these flags, not by the state of the
    // button windows.
    m_dwWizButtons = dwFlags;
    const HWND hBack = ::GetDlgItem(m_hWnd, ID_WIZBACK);
    const HWND hNext = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
    const HWND hFinish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
    // PSWIZB_DISABLEDFINISH shows Finish but leaves it disabled. Back with Finish, 1 | 4 = 5,
    // enables both and hides Next.
    const bool bFinish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    // Read before the buttons change, since disabling or hiding the focused one may move the
    // focus.
    const HWND hFocus = ::GetFocus();
    ::EnableWindow(hBack, (dwFlags & PSWIZB_BACK) != 0);
    ::EnableWindow(hNext, (dwFlags & PSWIZB_NEXT) != 0);
    ::EnableWindow(hFinish, (dwFlags & PSWIZB_FINISH) != 0);
    ::ShowWindow(hNext, bFinish ? SW_HIDE : SW_SHOW);
    ::ShowWindow(hFinish, bFinish ? SW_SHOW : SW_HIDE);
    // Enter presses the button shown in Next's place.
    const UINT nDefault = bFinish ? ID_WIZFINISH : ID_WIZNEXT;
    ::SendMessage(::GetDlgItem(m_hWnd, nDefault == ID_WIZNEXT ? ID_WIZFINISH : ID_WIZNEXT), BM_SETSTYLE,
                  BS_PUSHBUTTON, TRUE);
    ::SendMessage(::GetDlgItem(m_hWnd, nDefault), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // BM_SETSTYLE changes only how the buttons look; this tells the dialog manager which one Enter
    // presses.
    SetDefID(nDefault);
    // The focus never stays on a button that went away.
    if (hFocus != nullptr && (!::IsWindowVisible(hFocus) || !::IsWindowEnabled(hFocus))
        && (hFocus == hBack || hFocus == hNext || hFocus == hFinish)) {
        const HWND hTo = ::GetDlgItem(m_hWnd, nDefault);
        ::SetFocus(::IsWindowEnabled(hTo) ? hTo : ::GetDlgItem(m_hWnd, IDCANCEL));
    }
}

// The page must agree to be left before it is asked where to go. If no move follows, it stays
// active without another OnSetActive, although its OnKillActive has already run.
void CPropertySheet::MoveWizard(bool bNext)
{
    CPropertyPage* pPage = GetPage(m_nActive);
    if (pPage == nullptr || !LeaveActivePage())
        return;
    const LRESULT nTo = bNext ? pPage->OnWizardNext() : pPage->OnWizardBack();
    // The page's handler may have closed the sheet, so the window is checked again before going
    // on.
    if (m_hWnd == nullptr || nTo == -1)
        return;
    int nPage = -1;
    if (nTo == 0) {
        nPage = m_nActive + (bNext ? 1 : -1);
    } else {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (m_pages[static_cast<size_t>(i)]->m_nIDTemplate == static_cast<UINT>(nTo))
                nPage = i;
        }
    }
    // Stepping back from page 0 gives -1, stepping on from the last page gives the page count, and
    // an unknown template id leaves -1; each of them stays on the current page.
    if (nPage < 0 || nPage >= GetPageCount() || nPage == m_nActive)
        return;
    if (ShowPage(nPage))
        FocusPage(nPage);
}

void CPropertySheet::OnWizardBack()
{
    if (IsWizard() && (m_dwWizButtons & PSWIZB_BACK))
        MoveWizard(false);
}

void CPropertySheet::OnWizardNext()
{
    // The flag is tested here as well because OnOK calls this for Enter whatever state the button
    // is in.
    if (IsWizard() && (m_dwWizButtons & PSWIZB_NEXT))
        MoveWizard(true);
}

void CPropertySheet::OnWizardFinish()
{
    CPropertyPage* pPage = GetPage(m_nActive);
    if (!IsWizard() || !(m_dwWizButtons & PSWIZB_FINISH) || pPage == nullptr)
        return;
    // The active page is checked first, then asked to finish. Either refusal keeps the wizard
    // open. OnApply is not called on this path, so a wizard's pages do their final work in
    // OnWizardFinish.
    if (!LeaveActivePage() || !pPage->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}

void CPropertySheet::OnHelpButton()
{
    SendMessage(WM_COMMAND, ID_HELP);
}

INT_PTR CPropertySheet::DoModal()
{
    if (!BuildTemplate())
        return -1;
    // With no active page, the first ShowPage has no old page to hide and nothing to ask.
    m_nActive = -1;
    m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    INT_PTR nResult = -1;
    try {
        nResult = RunModal(&m_template);
    } catch (...) {
        // The pages outlive the run, so their links to the sheet are cut even when an exception
        // passes through; otherwise a page could call a sheet that no longer exists.
        for (CPropertyPage* pPage : m_pages)
            pPage->m_pSheet = nullptr;
        throw;
    }
    for (CPropertyPage* pPage : m_pages)
        pPage->m_pSheet = nullptr;
    // The page last shown opens first next time, and answers GetActiveIndex.
    if (m_nActive >= 0)
        m_psh.nStartPage = static_cast<UINT>(m_nActive);
    m_nActive = -1;
    return nResult;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The caption is the program's text in the ANSI code page, not the
    // template's UTF-8.
    SetWindowText(m_strCaption);
    const HWND hTabs = GetTabControl();
    // In wizard mode there is no tab control, so the loop does not run.
    for (size_t i = 0; hTabs != nullptr && i < m_pages.size(); ++i) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        CString title = m_pages[i]->GetTitle();
        item.pszText = title.GetBuffer(0);
        ::SendMessage(hTabs, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
        title.ReleaseBuffer();
    }
    // A start page beyond the list falls back to the first page.
    const int nStart = m_psh.nStartPage < m_pages.size() ? static_cast<int>(m_psh.nStartPage) : 0;
    // The initial buttons are set before the page is shown. Flags a page posts while it is being
    // shown arrive later and replace them.
    if (IsWizard())
        ApplyWizardButtons(m_dwWizButtons);
    if (ShowPage(nStart) && m_hWnd != nullptr)
        FocusPage(nStart);
    // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

void CPropertySheet::FocusPage(int nPage)
{
    const HWND hPage = GetPage(nPage) != nullptr ? GetPage(nPage)->GetSafeHwnd() : nullptr;
    const HWND hFirst = hPage != nullptr ? ::GetNextDlgTabItem(hPage, nullptr, FALSE) : nullptr;
    // A page without a tab stop may yield no window or one that is not inside it; the IsChild test
    // sends both cases to the fallbacks.
    if (hFirst != nullptr && ::IsChild(hPage, hFirst))
        ::SetFocus(hFirst);
    else if (const HWND hTabs = GetTabControl())
        ::SetFocus(hTabs);
    else if (m_hWnd != nullptr)
        ::SetFocus(::GetDlgItem(m_hWnd, IsWizard() ? ID_WIZNEXT : IDOK));
}

RECT CPropertySheet::PageRect() const
{
    RECT rc{};
    if (const HWND hTabs = GetTabControl()) {
        // The page goes where the tab strip shows its contents.
        ::GetWindowRect(hTabs, &rc);
        ::SendMessage(hTabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
        ScreenToClient(&rc);
        return rc;
    }
    // The wizard's pages fill the area above the etched line.
    RECT rcLine{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kEtchedLineId), &rcLine);
    ScreenToClient(&rcLine);
    // The margin is in dialog units and has to be converted before it is combined with pixel
    // positions. In dialog units, with the line at 108, the page runs from 4 to 108 - 4 = 104.
    RECT rcMargin{kMargin, kMargin, 0, 0};
    MapDialogRect(&rcMargin);
    rc = {rcLine.left, rcMargin.top, rcLine.right, rcLine.top - rcMargin.top};
    return rc;
}

// Does not ask the page being left; callers that need its consent call LeaveActivePage first. A
// page whose window cannot be made leaves m_nActive, and so the current page, as it was.
bool CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    const HWND hTabs = GetTabControl();
    if (pPage == nullptr || m_hWnd == nullptr || (hTabs == nullptr && !IsWizard()))
        return false;
    if (pPage->GetSafeHwnd() == nullptr) {
        if (!pPage->CreatePage(this, PageRect()))
            return false;
        if (m_hWnd == nullptr)
            return false;  // the page's initialisation destroyed the sheet
    }
    // The old page is looked up before m_nActive changes, so that it can be hidden below.
    CPropertyPage* pOld = GetPage(m_nActive);
    m_nActive = nPage;
    // Selecting a tab by message sends no TCN_SELCHANGE, so this does not come back through
    // OnNotify.
    if (hTabs != nullptr)
        ::SendMessage(hTabs, TCM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
    // The wizard's title bar names the page it shows.
    if (IsWizard()) {
        // The window manager's WM_SETTEXT leaves the caption unpainted.
        SetWindowText(pPage->GetTitle());
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    // The page loads its data while still hidden. It may also close its window or the sheet here,
    // which is why the handles are tested again below.
    pPage->OnSetActive();
    if (pOld != nullptr && pOld != pPage && pOld->GetSafeHwnd() != nullptr)
        pOld->ShowWindow(SW_HIDE);
    if (pPage->GetSafeHwnd() != nullptr)
        pPage->ShowWindow(SW_SHOW);
    return true;
}

// Also runs before OK, Apply and Finish, so a page's OnKillActive can be called several times
// without the page ever being left.
bool CPropertySheet::LeaveActivePage()
{
    CPropertyPage* pPage = GetPage(m_nActive);
    return pPage == nullptr || pPage->GetSafeHwnd() == nullptr || pPage->OnKillActive();
}

// Works the state out afresh from the pages: if two are changed and one is cleared, Apply stays
// enabled. Pages without a window are ignored, as their flag can only come from outside this
// showing. A sheet without an Apply button has nothing to update.
void CPropertySheet::PageModified()
{
    if (m_hWnd == nullptr)
        return;
    const bool bAny = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) {
        return p->m_bModified && p->GetSafeHwnd() != nullptr;
    });
    if (const HWND hApply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
        ::EnableWindow(hApply, bAny);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->hwndFrom == GetTabControl()) {
        // The selection has not moved yet, and TRUE makes the control keep the old tab.
        if (pHeader->code == TCN_SELCHANGING) {
            *pResult = LeaveActivePage() ? FALSE : TRUE;
            return TRUE;
        }
        if (pHeader->code == TCN_SELCHANGE) {
            // By now the control has switched tabs, so its selection names the page to show.
            ShowPage(static_cast<int>(::SendMessage(pHeader->hwndFrom, TCM_GETCURSEL, 0, 0)));
            *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Control+Tab and Control+Page Down show the next page, with Shift (or
    // Page Up) the one before, wherever the focus is in the sheet.
    // Not in a wizard, whose pages follow in the order its pages choose.
    if (pMsg->message == WM_KEYDOWN && m_hWnd != nullptr && !IsWizard()
        && (::GetKeyState(VK_CONTROL) & 0x8000) && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        int nStep = 0;
        if (pMsg->wParam == VK_TAB)
            nStep = (::GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1;
        else if (pMsg->wParam == VK_NEXT)
            nStep = 1;
        else if (pMsg->wParam == VK_PRIOR)
            nStep = -1;
        // Adding the page count keeps the sum from going negative. With three pages, back from 0
        // gives (0 - 1 + 3) % 3 = 2, and on from 2 gives (2 + 1 + 3) % 3 = 0. The key is consumed
        // even if the active page refuses to be left.
        if (nStep != 0 && GetPageCount() > 0) {
            SetActivePage((m_nActive + nStep + GetPageCount()) % GetPageCount());
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CPropertySheet::OnOK()
{
    if (IsWizard()) {
        // A wizard has no OK: the button in Next's place answers.
        if (m_dwWizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH))
            OnWizardFinish();
        else
            OnWizardNext();
        return;
    }
    if (!LeaveActivePage())
        return;
    // Pages are applied in order and the first refusal stops the loop, so those before it have
    // already been applied. The refusing page is brought up through ShowPage directly, because the
    // active page has already agreed. Pages never shown have no window and are skipped.
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* pPage = m_pages[i];
        if (pPage->GetSafeHwnd() != nullptr && !pPage->OnApply()) {
            if (static_cast<int>(i) != m_nActive)
                ShowPage(static_cast<int>(i));
            return;
        }
    }
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // The pages are reset while their windows still exist, before EndDialog closes the sheet.
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->OnReset();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    if (!LeaveActivePage())
        return;
    // A refusal ends the loop without switching to the refusing page, unlike OnOK, and leaves the
    // Apply button as it was.
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->GetSafeHwnd() != nullptr && !pPage->OnApply())
            return;
    }
    // The base OnApply has cleared each page's changed flag, so this disables Apply unless an
    // override left its flag set.
    PageModified();
}
