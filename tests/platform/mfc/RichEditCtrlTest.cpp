// CRichEditCtrl: its members drive the rich-edit control, the control's
// notifications reach the parent's message map (and a nonzero answer to
// EN_PROTECTED refuses the change), and a subclass shaped like the map
// view's in-place editor works on the real control: its one-pixel dotted
// frame, Tab, Enter and Esc, the Insert key with the control's own mode, the
// right-button menu and the input language's character set.
#include "platform/mfc/RichEditCtrl.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Menu.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {
namespace {

// The control is created with this id, the parent's map entries are keyed on it, and Notify sends
// it as both wParam and idFrom; if one of them differed, the notifications would no longer find
// their handlers.
constexpr UINT kEditorId = 1172;
// The editor tells its top-level owner that Insert toggled the mode.
constexpr UINT kInsertToggled = static_cast<UINT>(-60);
constexpr UINT ID_CUT = 57635;
constexpr UINT ID_COPY = 57634;

// A selection from 6 to 10 gives "6-10", a bare caret at 3 gives "3-3"; the log entries are
// compared in this form.
std::string Range(const CHARRANGE& cr)
{
    return std::to_string(cr.cpMin) + "-" + std::to_string(cr.cpMax);
}

// What the in-place editor adds to the class library's control: its keys,
// frame, menu and the input language's character set.
class CTestTextEdit : public CRichEditCtrl {
public:
    BYTE m_nCharSet = 0;
    // The editor's own copy of the typing mode, 1 for insert. The control keeps its mode itself
    // and flips it on the same Insert key, so both must start alike and see the same keys.
    int m_bInsertMode = 1;
    // While nonzero, a plain Enter ends the editing instead of breaking the line; ending it by
    // Enter or Esc sets it back to 0.
    int m_bMapObject = 0;
    // Bit 16 marks that an Insert key made by SetInsertMode is on its way; the next Insert keydown
    // uses it up.
    WORD m_wEditFlags = 0;
    COLORREF m_crFrame = RGB(0, 0, 0);

    // TRUE swallows the message, so the control never sees the key; FALSE lets it go on to be
    // translated and dispatched. Each key's branch depends on that difference.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->hwnd != m_hWnd)
            return CRichEditCtrl::PreTranslateMessage(pMsg);
        const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
        const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
        // F10 is a system key and normally comes as WM_SYSKEYDOWN, so both messages are accepted
        // for Shift+F10.
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F10
            && bShift) {
            OpenMenuAtCorner();
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN) {
            switch (pMsg->wParam) {
            case VK_TAB:
                // FALSE keeps the tab out of the undo buffer, whereas the line break below is put
                // in with TRUE and can be undone.
                ReplaceSel("\t", FALSE);
                return TRUE;
            case VK_RETURN:
                // With m_bMapObject set and Shift up, Enter drops through to the Esc branch;
                // otherwise it replaces the selection with a line break.
                if (!m_bMapObject || bShift) {
                    ReplaceSel("\n", TRUE);
                    return TRUE;
                }
                [[fallthrough]];
            case VK_ESCAPE:
                // Cleared before the parent is told, so its handler already finds the editor out
                // of this state.
                m_bMapObject = 0;
                Notify(GetParent(), NM_RETURN);
                return TRUE;
            case VK_INSERT:
                // This keydown is the synthesized one: SetInsertMode has already changed
                // m_bInsertMode, so flipping it again would undo the change. The key still goes on
                // to the control, which has yet to switch.
                if (m_wEditFlags & 16) {
                    m_wEditFlags &= ~16;
                    return FALSE;
                }
                // Shift+Insert and Ctrl+Insert are clipboard keys, not mode switches, so they
                // leave the mode alone and pass on.
                if (bShift || bCtrl)
                    return FALSE;
                m_bInsertMode = !m_bInsertMode;
                Notify(TopLevelOwner(), kInsertToggled);
                // The control must get the key too, or its mode would stay behind m_bInsertMode.
                return FALSE;
            default:
                break;
            }
        }
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    }

    void SetInsertMode(BOOL bInsert)
    {
        // Both sides are reduced to true or false, since a BOOL may hold any nonzero value. When
        // they agree no key may be sent, as it would flip the control into the wrong mode.
        if ((bInsert != 0) == (m_bInsertMode != 0))
            return;
        m_bInsertMode = bInsert;
        // Set before the key is queued, because the keydown is handled only later, in the message
        // loop. From overwrite, SetInsertMode(TRUE) sets m_bInsertMode to 1 and this bit; the
        // keydown then clears the bit and switches the control, with no notification. The key goes
        // to the window with the focus, so the editor must have it.
        m_wEditFlags |= 16;
        ::keybd_event(VK_INSERT, 0, KEYEVENTF_EXTENDEDKEY, 0);
        ::keybd_event(VK_INSERT, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }

    // Takes screen coordinates and returns only when the menu is closed. The chosen command goes
    // to the top-level owner as WM_COMMAND, not to the editor.
    void ShowContextMenu(int x, int y)
    {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_CUT, "Cu&t\tCtrl+X");
        menu.AppendMenu(MF_STRING, ID_COPY, "&Copy\tCtrl+C");
        ::TrackPopupMenu(menu.m_hMenu, TPM_RIGHTBUTTON, x, y, 0, TopLevelOwner()->m_hWnd, nullptr);
    }

    afx_msg LRESULT OnNcCalcSizeMsg(WPARAM, LPARAM lParam)
    {
        // lParam points to a RECT or to an NCCALCSIZE_PARAMS, which begins with one, so this cast
        // serves both forms. Taking a pixel off each side turns a 200 by 100 window into a 198 by
        // 98 client area.
        auto* prc = reinterpret_cast<RECT*>(lParam);
        ::InflateRect(prc, -1, -1);
        return 0;
    }
    afx_msg void OnNcPaint()
    {
        CRect rc;
        GetWindowRect(&rc);
        // A window DC has its origin at the window's corner, frame included, so the rectangle is
        // drawn from 0, 0 and only the size of rc is used.
        HDC hdc = ::GetWindowDC(m_hWnd);
        // Width 0 gives a pen of one pixel, which the dotted style needs and which fills just the
        // border left by OnNcCalcSizeMsg.
        HPEN hPen = ::CreatePen(PS_DOT, 0, m_crFrame);
        HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
        // The null brush keeps Rectangle from painting over the client area. Both old objects are
        // selected back before the pen is deleted, since a pen still selected into a DC must not
        // be deleted.
        HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hdc, 0, 0, rc.Width(), rc.Height());
        ::SelectObject(hdc, hOldBrush);
        ::SelectObject(hdc, hOldPen);
        ::DeleteObject(hPen);
        ::ReleaseDC(m_hWnd, hdc);
    }
    afx_msg void OnContextMenu(CWnd*, CPoint pos) { ShowContextMenu(pos.x, pos.y); }
    // The point comes in client coordinates, unlike that of OnContextMenu. The base handler is not
    // called: default handling of the button's release sends WM_CONTEXTMENU, which would open the
    // menu a second time.
    afx_msg void OnRButtonUp(UINT, CPoint point)
    {
        ClientToScreen(&point);
        ShowContextMenu(point.x, point.y);
    }
    afx_msg LRESULT OnInputLangChange(WPARAM wParam, LPARAM lParam)
    {
        // wParam carries the character set of the new input language. The message is then passed
        // on, so that the control can follow the change as well.
        m_nCharSet = static_cast<BYTE>(wParam);
        return Default(WM_INPUTLANGCHANGE, wParam, lParam);
    }

    DECLARE_MESSAGE_MAP()

private:
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    // Climbs until a window without WS_CHILD is met; here that is the popup parent. The result is
    // null if a child window without a parent is reached.
    CWnd* TopLevelOwner()
    {
        CWnd* pWnd = this;
        while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD))
            pWnd = pWnd->GetParent();
        return pWnd;
    }
    void Notify(CWnd* pTo, UINT nCode)
    {
        // The header can live on the stack because SendMessage returns only after the handler has
        // run; a handler must not keep the pointer. pTo must not be null.
        NMHDR nmhdr;
        nmhdr.hwndFrom = m_hWnd;
        nmhdr.idFrom = kEditorId;
        nmhdr.code = nCode;
        pTo->SendMessage(WM_NOTIFY, kEditorId, reinterpret_cast<LPARAM>(&nmhdr));
    }
    void OpenMenuAtCorner()
    {
        CPoint pt(0, 0);
        ClientToScreen(&pt);
        ShowContextMenu(pt.x + 5, pt.y + 5);
    }
};

BEGIN_MESSAGE_MAP(CTestTextEdit, CRichEditCtrl)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMsg)
ON_WM_NCPAINT()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_INPUTLANGCHANGE, OnInputLangChange)
END_MESSAGE_MAP()

// The view's part: the four notifications, the editor's own two and the
// menu's commands, logged; EN_PROTECTED answered with m_nRefuse.
class CEditorParent : public CWnd {
public:
    CTestTextEdit m_edit;
    // Copied into the result of EN_PROTECTED: 0 lets the change happen, anything else refuses it.
    LRESULT m_nRefuse = 0;

    afx_msg void OnChange() { Log().push_back("change"); }
    afx_msg void OnProtected(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The control sends a larger structure that begins with the NMHDR, so the cast reaches its
        // other fields; msg is the message that asked for the change.
        const auto* p = reinterpret_cast<ENPROTECTED*>(pNMHDR);
        Log().push_back("protected " + std::to_string(p->msg) + " " + Range(p->chrg));
        *pResult = m_nRefuse;
    }
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log().push_back("selchange " + Range(reinterpret_cast<SELCHANGE*>(pNMHDR)->chrg));
        *pResult = 0;
    }
    afx_msg void OnRequestResize(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const RECT& rc = reinterpret_cast<REQRESIZE*>(pNMHDR)->rc;
        Log().push_back("resize " + std::to_string(rc.bottom - rc.top));
        *pResult = 0;
    }
    afx_msg void OnEditorReturn(NMHDR*, LRESULT* pResult)
    {
        Log().push_back("return");
        *pResult = 0;
    }
    afx_msg void OnInsertToggled(NMHDR*, LRESULT* pResult)
    {
        Log().push_back("insert toggled");
        *pResult = 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Menu commands have lParam 0, while a control's notification such as EN_CHANGE carries
        // the control's handle there. Those are not logged here but reach OnChange through the
        // base call.
        if (lParam == 0)
            Log().push_back("cmd " + std::to_string(LOWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

// EN_CHANGE arrives as WM_COMMAND, the others as WM_NOTIFY. NM_RETURN is sent to the editor's
// parent and kInsertToggled to its top-level owner, which are the same window here.
BEGIN_MESSAGE_MAP(CEditorParent, CWnd)
ON_EN_CHANGE(kEditorId, OnChange)
ON_NOTIFY(EN_PROTECTED, kEditorId, OnProtected)
ON_NOTIFY(EN_SELCHANGE, kEditorId, OnSelChange)
ON_NOTIFY(EN_REQUESTRESIZE, kEditorId, OnRequestResize)
ON_NOTIFY(NM_RETURN, kEditorId, OnEditorReturn)
ON_NOTIFY(kInsertToggled, kEditorId, OnInsertToggled)
END_MESSAGE_MAP()

class RichEditWrapper : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        platform::ResetClipboard();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                                      nullptr));
        ASSERT_TRUE(m_parent.m_edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL,
                                           CRect(10, 10, 210, 110), &m_parent, kEditorId));
        EXPECT_TRUE(m_parent.m_edit.IsKindOf(RUNTIME_CLASS(CRichEditCtrl)));
        // Keys go to the focused window, so the editor takes the focus first; what creation and
        // focus have queued or logged is then dropped, and each test starts with an empty log.
        m_parent.m_edit.SetFocus();
        Pump();
        Log().clear();
    }
    void TearDown() override
    {
        if (m_parent.m_hWnd != nullptr)
            m_parent.DestroyWindow();
        WndTest::TearDown();
    }
    // The application's loop: each message is offered to PreTranslateMessage
    // along the window tree first.
    void Pump()
    {
        // Empties the queue and returns without waiting. A message taken by PreTranslateMessage is
        // neither translated nor dispatched, so a swallowed Tab or Enter yields no character as
        // well.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(m_parent.m_hWnd, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    std::string Text() const
    {
        CString str;
        m_parent.m_edit.GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
    // Every character protected, as the view loads a text.
    void LoadProtected(const char* text)
    {
        CTestTextEdit& edit = m_parent.m_edit;
        // With mask 0 the control sends none of these notifications, so loading neither fills the
        // log nor asks the parent for leave to change protected text. The old mask is put back at
        // the end.
        const DWORD dwMask = edit.SetEventMask(0);
        CHARFORMAT cf;
        edit.GetDefaultCharFormat(cf);
        cf.dwMask = CFM_PROTECTED;
        cf.dwEffects = CFE_PROTECTED;
        edit.SetDefaultCharFormat(cf);
        edit.SetWindowText(text);
        // The range 0 to -1 selects the whole text, so that the protection covers what was just
        // set as well as what is typed by default.
        edit.SetSel(0, -1);
        edit.SetSelectionCharFormat(cf);
        edit.SetSel(0, 0);
        // Without this, Undo could go back beyond the loaded text.
        edit.EmptyUndoBuffer();
        edit.SetModify(FALSE);
        edit.SetEventMask(dwMask);
        Log().clear();
    }

    CEditorParent m_parent;
};

TEST_F(RichEditWrapper, MembersDriveTheControl)
{
    CTestTextEdit& edit = m_parent.m_edit;
    edit.SetWindowText("alpha\r\nbeta");
    EXPECT_EQ(edit.GetTextLength(), 10);
    EXPECT_EQ(Text(), "alpha\nbeta");
    EXPECT_EQ(edit.LineFromChar(7), 1);

    edit.SetSel(6, 10);
    long nStart = 0;
    long nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 6);
    EXPECT_EQ(nEnd, 10);
    EXPECT_EQ(std::string(edit.GetSelText()), "beta");
    EXPECT_EQ(edit.GetSelectionType(), SEL_TEXT | SEL_MULTICHAR);
    CHARRANGE cr;
    cr.cpMin = 0;
    cr.cpMax = -1;
    edit.SetSel(cr);
    edit.GetSel(cr);
    EXPECT_EQ(Range(cr), "0-10");

    edit.SetModify(FALSE);
    edit.SetSel(0, 5);
    edit.ReplaceSel("ALPHA", TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(), "alpha\nbeta");
    edit.ReplaceSel("x", TRUE);
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());

    CHARFORMAT cf;
    // Only the attributes named in dwMask are applied; the mask returned by GetSelectionCharFormat
    // names those that are uniform over the selection.
    cf.dwMask = CFM_BOLD | CFM_SIZE;
    cf.dwEffects = CFE_BOLD;
    cf.yHeight = 300;
    edit.SetSel(0, 3);
    EXPECT_TRUE(edit.SetSelectionCharFormat(cf));
    CHARFORMAT got;
    EXPECT_EQ(edit.GetSelectionCharFormat(got) & (CFM_BOLD | CFM_SIZE), CFM_BOLD | CFM_SIZE);
    EXPECT_EQ(got.yHeight, 300);
    EXPECT_EQ(got.cbSize, sizeof(CHARFORMAT));
    cf.dwMask = CFM_ITALIC;
    cf.dwEffects = CFE_ITALIC;
    EXPECT_TRUE(edit.SetDefaultCharFormat(cf));
    edit.GetDefaultCharFormat(got);
    EXPECT_EQ(got.dwEffects & CFE_ITALIC, CFE_ITALIC);

    PARAFORMAT pf;
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = PFA_CENTER;
    EXPECT_TRUE(edit.SetParaFormat(pf));
    PARAFORMAT pgot;
    edit.GetParaFormat(pgot);
    EXPECT_EQ(pgot.wAlignment, PFA_CENTER);

    // Setting a mask returns the previous one, so the 0 shows that a new control sends no
    // notifications until asked.
    EXPECT_EQ(edit.SetEventMask(ENM_CHANGE), 0u);
    EXPECT_EQ(edit.GetEventMask(), ENM_CHANGE);
    // FALSE sets the given colour, TRUE goes back to the system's and ignores the second argument;
    // each call returns the colour before it.
    EXPECT_EQ(edit.SetBackgroundColor(FALSE, RGB(1, 2, 3)), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(edit.SetBackgroundColor(TRUE, 0), RGB(1, 2, 3));

    // Back to the left before positions are checked, as a centred line would not begin at the left
    // edge of the rectangle.
    pf.wAlignment = PFA_LEFT;
    edit.SetParaFormat(pf);
    CRect rc;
    edit.GetRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 198, 98)) << "the frame takes a pixel each side";
    CRect inset(4, 4, 190, 90);
    edit.SetRect(&inset);
    edit.GetRect(&rc);
    EXPECT_EQ(rc, inset);
    edit.SetSel(0, 0);
    EXPECT_EQ(edit.GetCharPos(0), CPoint(4, 4));

    EXPECT_EQ(edit.GetLimitText(), 1048576);
    edit.LimitText(20);
    EXPECT_EQ(edit.GetLimitText(), 20);
    edit.LimitText();
    EXPECT_EQ(edit.GetLimitText(), 1048576);

    // Cutting 0 to 4 takes "cut " and leaves "me"; pasting at 2 gives "mecut "; clearing 0 to 2
    // leaves "cut ".
    edit.SetWindowText("cut me");
    edit.SetSel(0, 4);
    edit.Copy();
    edit.Cut();
    EXPECT_EQ(Text(), "me");
    edit.SetSel(2, 2);
    edit.Paste();
    EXPECT_EQ(Text(), "mecut ");
    edit.SetSel(0, 2);
    edit.Clear();
    EXPECT_EQ(Text(), "cut ");
    edit.HideSelection(TRUE, FALSE);
    edit.HideSelection(FALSE, FALSE);
    EXPECT_EQ(std::string(edit.GetSelText()), "");
}

TEST_F(RichEditWrapper, NotificationsReachTheParentsMap)
{
    CTestTextEdit& edit = m_parent.m_edit;
    edit.SetEventMask(ENM_CHANGE | ENM_REQUESTRESIZE | ENM_SELCHANGE | ENM_PROTECTED);
    LoadProtected("abc");
    edit.SetSel(3, 3);
    Log().clear();
    // Two characters put in at 3 move the caret to 5. The question to the parent must come first,
    // since its answer decides whether the rest happens.
    edit.ReplaceSel("\nd", TRUE);
    ASSERT_EQ(Log().size(), 4u);
    EXPECT_EQ(Log()[0], "protected " + std::to_string(EM_REPLACESEL) + " 3-3");
    EXPECT_EQ(Log()[1].rfind("resize ", 0), 0u);
    EXPECT_EQ(Log()[2], "selchange 5-5");
    EXPECT_EQ(Log()[3], "change");

    // A nonzero answer refuses: nothing else comes, nothing changes.
    m_parent.m_nRefuse = 1;
    Log().clear();
    edit.SetSel(0, 1);
    // SetSel has just logged a selection change of its own, which would spoil the comparison
    // below.
    Log().clear();
    edit.Clear();
    EXPECT_EQ(Log(), std::vector<std::string>{"protected " + std::to_string(WM_CLEAR) + " 0-1"});
    EXPECT_EQ(Text(), "abc\nd");
}

TEST_F(RichEditWrapper, TheEditorsFrameIsOneDottedPixel)
{
    CTestTextEdit& edit = m_parent.m_edit;
    CRect rcWindow;
    CRect rcClient;
    edit.GetWindowRect(&rcWindow);
    edit.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Width(), rcWindow.Width() - 2);
    EXPECT_EQ(rcClient.Height(), rcWindow.Height() - 2);
    CPoint origin(0, 0);
    edit.ClientToScreen(&origin);
    EXPECT_EQ(origin, CPoint(rcWindow.left + 1, rcWindow.top + 1));

    // A wParam of 1 asks for the whole frame; sending the message paints it at once, before the
    // pixels are read.
    edit.SendMessage(WM_NCPAINT, 1);
    HDC hdc = ::GetWindowDC(edit.m_hWnd);
    int nBlack = 0;
    for (int x = 0; x < rcWindow.Width(); ++x)
        nBlack += ::GetPixel(hdc, x, 0) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(::GetPixel(hdc, 0, 0), RGB(0, 0, 0));
    EXPECT_GT(nBlack, 0);
    EXPECT_LT(nBlack, rcWindow.Width()) << "dotted, not solid";
    ::ReleaseDC(edit.m_hWnd, hdc);
}

TEST_F(RichEditWrapper, TabEnterAndEscOfTheEditor)
{
    CTestTextEdit& edit = m_parent.m_edit;
    edit.SetWindowText("ab");
    edit.SetSel(1, 1);
    struct Case {
        const char* id;
        bool bMapObject;
        UINT nKey;
        std::vector<UINT> modifiers;
        const char* text;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"Tab", false, VK_TAB, {}, "a\tb", {}},
        {"Enter in a plain shape", false, VK_RETURN, {}, "a\nb", {}},
        {"Shift+Enter in a branch", true, VK_RETURN, {VK_SHIFT}, "a\nb", {}},
        {"Enter in a branch", true, VK_RETURN, {}, "ab", {"return"}},
        {"Esc", false, VK_ESCAPE, {}, "ab", {"return"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        edit.SetWindowText("ab");
        edit.SetSel(1, 1);
        // Set anew for each case, because ending the editing clears it.
        edit.m_bMapObject = c.bMapObject;
        Log().clear();
        for (UINT nModifier : c.modifiers)
            m_driver.KeyDown(nModifier);
        m_driver.PressKey(c.nKey);
        // Shift is let go before Pump handles the keys, yet the editor still sees it held:
        // GetKeyState follows the messages taken from the queue, not the keyboard's present state.
        for (UINT nModifier : c.modifiers)
            m_driver.KeyUp(nModifier);
        Pump();
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(::GetFocus(), edit.m_hWnd) << "the focus stays";
    }
}

TEST_F(RichEditWrapper, InsertSwitchesTheControlsOwnMode)
{
    CTestTextEdit& edit = m_parent.m_edit;
    edit.SetWindowText("abc");
    edit.SetSel(0, 0);
    m_driver.PressKey(VK_INSERT);
    Pump();
    EXPECT_EQ(Log(), std::vector<std::string>{"insert toggled"});
    EXPECT_EQ(edit.m_bInsertMode, 0);
    // In overwrite mode X takes the place of "a" and leaves the caret at 1, where the Y typed
    // later is inserted before "b".
    m_driver.TypeText("X");
    Pump();
    EXPECT_EQ(Text(), "Xbc") << "overwrite";

    // Back to insert by the synthesized key: the control follows, the owner
    // is not told again.
    Log().clear();
    edit.SetInsertMode(TRUE);
    Pump();
    EXPECT_TRUE(Log().empty());
    // The bit has been used up, so the next Insert pressed by the user switches the mode and is
    // reported again.
    EXPECT_EQ(edit.m_wEditFlags & 16, 0);
    m_driver.TypeText("Y");
    Pump();
    EXPECT_EQ(Text(), "XYbc") << "insert";
    // Shift+Insert passes on untouched.
    m_driver.PressKeyWith(VK_INSERT, {VK_SHIFT});
    Pump();
    EXPECT_EQ(edit.m_bInsertMode, 1);
}

TEST_F(RichEditWrapper, TheMenuOpensForTheTopLevelOwner)
{
    CTestTextEdit& edit = m_parent.m_edit;
    edit.SetWindowText("abc");
    CRect rcPopup;
    // The answer is set up before the key, because the menu runs its own loop and control does not
    // come back here until it closes.
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        ::GetWindowRect(m_driver.Get({.className = CString("#32768")}), &rcPopup);
        // Items count from 0, so 1 is Copy, and the 0 of the right click below is Cut.
        m_driver.ClickMenuItems({1});
    });
    m_driver.PressKeyWith(VK_F10, {VK_SHIFT});
    Pump();
    EXPECT_EQ(Log(), std::vector<std::string>{"cmd " + std::to_string(ID_COPY)});
    CPoint corner(0, 0);
    edit.ClientToScreen(&corner);
    EXPECT_EQ(rcPopup.TopLeft(), corner + CPoint(5, 5));

    // A right click opens it where it was made.
    Log().clear();
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        ::GetWindowRect(m_driver.Get({.className = CString("#32768")}), &rcPopup);
        m_driver.ClickMenuItems({0});
    });
    m_driver.Click(edit.m_hWnd, {30, 20}, platform::MouseButton::Right);
    Pump();
    EXPECT_EQ(Log(), std::vector<std::string>{"cmd " + std::to_string(ID_CUT)});
    CPoint click(30, 20);
    edit.ClientToScreen(&click);
    EXPECT_EQ(rcPopup.TopLeft(), click);
}

TEST_F(RichEditWrapper, TheEditorLearnsTheInputCharacterSet)
{
    CTestTextEdit& edit = m_parent.m_edit;
    edit.SetWindowText("");
    m_driver.TypeUnicode("\xce\xb1");  // Greek alpha
    Pump();
    EXPECT_EQ(edit.m_nCharSet, 161);
    m_driver.TypeUnicode("\xd0\x96");  // Cyrillic Zhe
    Pump();
    EXPECT_EQ(edit.m_nCharSet, 204);
    // The first character keeps the Greek set it was typed with, although the input language has
    // since moved on to Cyrillic.
    edit.SetSel(0, 1);
    CHARFORMAT cf;
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.bCharSet, 161);
}

TEST_F(RichEditWrapper, BothClassNamesMakeTheControl)
{
    for (LPCTSTR name : {RICHEDIT_CLASS10A, RICHEDIT_CLASSA}) {
        SCOPED_TRACE(name);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, name, "text", WS_CHILD, CRect(0, 0, 50, 20), &m_parent, 5));
        // The same default limit as the editor's shows that a rich-edit control answers under
        // either name.
        EXPECT_EQ(wnd.SendMessage(EM_GETLIMITTEXT), 1048576);
        wnd.DestroyWindow();
    }
}

}  // namespace
}  // namespace mfctest
