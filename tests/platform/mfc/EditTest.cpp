// CEdit: its members drive the edit control (selection, undo, clipboard,
// lines, limit, margins, positions, scrolling), and the control's
// notifications reach the parent's message map while a person types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/mfc/Edit.h"
#include "platform/ole/Clipboard.h"
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {
namespace {

// The control is created with this id and the message map entries name it, which is how its
// notifications find their handlers.
constexpr UINT kEditId = 300;

class CEditParent : public CWnd {
public:
    CEdit m_edit;
    // The text is read while the notification is handled, so each log entry shows the content
    // after that change.
    afx_msg void OnChange()
    {
        CString text;
        m_edit.GetWindowText(text);
        Log().push_back("change " + std::string(static_cast<LPCTSTR>(text)));
    }
    afx_msg void OnMaxText() { Log().push_back("maxtext"); }
    afx_msg void OnSetFocusEdit() { Log().push_back("setfocus"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEditParent, CWnd)
ON_EN_CHANGE(kEditId, OnChange)
ON_EN_MAXTEXT(kEditId, OnMaxText)
ON_EN_SETFOCUS(kEditId, OnSetFocusEdit)
END_MESSAGE_MAP()

class EditWrapper : public WndTest {
protected:
    // Builds the parent, then the edit as its child, and gives it the focus so that typed keys go
    // there. Tests call it first, with the styles and size they need.
    void Make(DWORD dwStyle, RECT rc = {10, 10, 310, 110})
    {
        // The clipboard outlives a single test, so it is emptied to keep one test's text from
        // reaching another's Paste.
        platform::ResetClipboard();
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_parent.m_edit.Create(WS_VISIBLE | dwStyle, rc, &m_parent, kEditId));
        EXPECT_TRUE(m_parent.m_edit.IsKindOf(RUNTIME_CLASS(CEdit)));
        m_parent.m_edit.SetFocus();
        m_driver.RunUntilIdle();
        // Taking the focus notifies the parent as well; clearing last keeps "setfocus" out of what
        // a test compares.
        Log().clear();
    }
    CEditParent m_parent;
};

TEST_F(EditWrapper, MembersDriveTheControl)
{
    Make(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);
    CEdit& edit = m_parent.m_edit;
    edit.SetWindowText("alpha\r\nbeta\r\ngamma");
    EXPECT_EQ(edit.GetLineCount(), 3);
    // A line break counts as two characters: "alpha" and its break take 0 to 6, "beta" and its
    // break 7 to 12, so "gamma" starts at 13.
    EXPECT_EQ(edit.LineIndex(2), 13);
    // LineLength takes a character index, not a line number, hence the detour through LineIndex.
    EXPECT_EQ(edit.LineLength(edit.LineIndex(1)), 4);
    EXPECT_EQ(edit.LineFromChar(14), 2);

    char buffer[16] = {};
    // The control copies a line without a terminator; the zero-filled buffer supplies it for the
    // string comparison.
    EXPECT_EQ(edit.GetLine(1, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "beta");
    // With four bytes offered, all four hold text and none ends the string, so the result is
    // compared by length.
    EXPECT_EQ(edit.GetLine(0, buffer, 4), 4) << "cut to the buffer";
    EXPECT_EQ(std::string(buffer, 4), "alph");

    edit.SetSel(7, 11);
    int nStart = 0;
    int nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 7);
    EXPECT_EQ(nEnd, 11);
    // This form packs the start into the low word and the end into the high word.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(7, 11)));
    // TRUE makes the replacement undoable; without it CanUndo and Undo below would have nothing to
    // work on.
    edit.ReplaceSel("BETA", TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "alpha\r\nbeta\r\ngamma");
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());

    // The clipboard round trip: "beta" copied over "alpha", then cut and
    // pasted at the end.
    edit.SetSel(7, 11);
    edit.Copy();
    edit.SetSel(0, 5);
    edit.Paste();
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "beta\r\nbeta\r\ngamma");
    edit.SetSel(0, 4);
    edit.Cut();
    // An end of -1 means the end of the text, so starting at the text's length gives an empty
    // selection there and Paste appends.
    edit.SetSel(edit.GetWindowTextLength(), -1);
    edit.Paste();
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "\r\nbeta\r\ngammabeta");
    // The first two characters are the break left over from the line that was cut, so clearing
    // them removes the empty line.
    edit.SetSel(0, 2);
    edit.Clear();
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "beta\r\ngammabeta");

    edit.LimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    edit.SetLimitText(0x1000);
    EXPECT_EQ(edit.GetLimitText(), 0x1000u);
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    EXPECT_TRUE(edit.SetReadOnly(FALSE));

    edit.SetMargins(3, 4);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(3, 4)));
    CRect rcFormat;
    edit.GetRect(&rcFormat);
    EXPECT_EQ(rcFormat.left, 3);
    // "beta" and its break take 0 to 5, so "gammabeta" starts at 6 and index 8 is its third
    // letter. CharFromPos answers with the index in the low word and the line, here 1, in the high
    // word.
    const CPoint pt = edit.PosFromChar(8);  // the first "m" of "gammabeta"
    EXPECT_EQ(LOWORD(edit.CharFromPos(pt)), 8);
    EXPECT_EQ(HIWORD(edit.CharFromPos(pt)), 1);
    EXPECT_EQ(edit.PosFromChar(1000), CPoint(-1, -1));
}

TEST_F(EditWrapper, SetSelScrollsTheCaretIntoViewUnlessAskedNot)
{
    // The height of 2 * 16 leaves two lines visible out of the seven set below.
    Make(ES_MULTILINE | ES_AUTOVSCROLL, {10, 10, 310, 10 + 2 * 16});
    CEdit& edit = m_parent.m_edit;
    edit.SetWindowText("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6");
    edit.SetSel(12, 12, TRUE);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.SetSel(12, 12);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 3);
    edit.LineScroll(-2);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 1);
}

TEST_F(EditWrapper, NotificationsReachTheParentsMap)
{
    Make(ES_AUTOHSCROLL, {10, 10, 310, 34});
    m_parent.m_edit.LimitText(2);
    // The limit of 2 lets "a" and "b" in, each with a change; "c" is refused, which gives the
    // limit notification and no third change.
    m_driver.TypeText("abc");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(), (std::vector<std::string>{"change a", "change ab", "maxtext"}));

    m_parent.m_edit.SetPasswordChar('#');
    EXPECT_EQ(m_parent.m_edit.GetPasswordChar(), '#');
    EXPECT_TRUE(m_parent.m_edit.GetStyle() & ES_PASSWORD);
}

}  // namespace
}  // namespace mfctest
