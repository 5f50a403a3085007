// The edit control over several lines: words wrapped at the formatting
// rectangle's width, CR LF line ends, the line messages (count, index,
// length, line from character, copying a line, positions and hit tests),
// and the view that scrolls to keep the caret in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiText.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBar.h"
#include "tests/platform/user/EditFixture.h"

namespace wmtest {
namespace {

// Checks how an edit control breaks, reports, aligns and scrolls its text, over several lines and
// on one. The helpers measure text and line height through a device context, so many expected
// values come from measured pixels rather than fixed numbers. Tests make a control, send it
// messages or keys and compare the answers. Lines() also checks the line messages against each
// other. EditScrollBars adds readings of the scroll bars on top of these helpers.
class EditLines : public EditTest {
protected:
    // The width of text in the control's font (the system font by default).
    int TextWidth(const char* text) const
    {
        HDC hdc = GetDC(m_hwndEdit);
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(m_hwndEdit, WM_GETFONT, 0, 0));
        // WM_GETFONT answers null for the system font. Measuring must use the font the control
        // draws with, or the widths would not match its wrapping.
        HGDIOBJ hOld =
            SelectObject(hdc, hFont != nullptr ? static_cast<HGDIOBJ>(hFont) : GetStockObject(SYSTEM_FONT));
        SIZE size{};
        GetTextExtentPoint32(hdc, text, static_cast<int>(std::strlen(text)), &size);
        SelectObject(hdc, hOld);
        ReleaseDC(m_hwndEdit, hdc);
        return size.cx;
    }
    // Measures the system font whatever the control's own font is. It is also called as an
    // argument of a test's first MakeEdit, while m_hwndEdit is still null; GetDC(nullptr) then
    // gives the screen's device context.
    int LineHeight() const
    {
        HDC hdc = GetDC(m_hwndEdit);
        HGDIOBJ hOld = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        SelectObject(hdc, hOld);
        ReleaseDC(m_hwndEdit, hdc);
        return tm.tmHeight;
    }
    // The lines as the control reports them, with EM_LINEINDEX and EM_GETLINE.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const int nCount = static_cast<int>(SendMessage(m_hwndEdit, EM_GETLINECOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            char buffer[256] = {};
            const WORD nMax = sizeof buffer - 1;
            // EM_GETLINE reads the buffer's size from its first word. With 255, a longer line
            // would be cut and then fail the length check below.
            std::memcpy(buffer, &nMax, sizeof nMax);
            const int n =
                static_cast<int>(SendMessage(m_hwndEdit, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer)));
            // Built from the returned count, since EM_GETLINE writes no terminator.
            lines.emplace_back(buffer, static_cast<size_t>(n));
            const int nIndex = static_cast<int>(SendMessage(m_hwndEdit, EM_LINEINDEX, i, 0));
            EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINELENGTH, nIndex, 0), n) << "line " << i;
            EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEFROMCHAR, nIndex, 0), i) << "line " << i;
        }
        return lines;
    }
    void SetWidth(int nWidth)
    {
        RECT rc{0, 0, nWidth, 200};
        SendMessage(m_hwndEdit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    }
};

using LineList = std::vector<std::string>;

TEST_F(EditLines, WordsWrapAtTheWidthAndLineEndsBreak)
{
    struct Case {
        const char* id;
        const char* text;
        const char* widthOf;  // the formatting rectangle is exactly this wide
        LineList lines;
    };
    // Blanks at a wrap stay on the line before it, even past the width: "aaa bbb ccc" at the width
    // of "aaa bbb" gives "aaa bbb " and "ccc". CR LF is left out of the reported lines, and one at
    // the end of the text opens an empty last line.
    const std::vector<Case> cases = {
        {"fits", "aaa bbb", "aaa bbb", {"aaa bbb"}},
        {"wraps after the last blank that fits", "aaa bbb ccc", "aaa bbb", {"aaa bbb ", "ccc"}},
        {"blanks hang past the width", "aaa    bbb", "bbb", {"aaa    ", "bbb"}},
        {"a long word breaks inside", "wwwwww", "www", {"www", "www"}},
        {"line ends break", "a\r\nb\r\n", "aaaaaaa", {"a", "b", ""}},
        {"empty lines", "\r\n\r\n", "aaaaaaa", {"", "", ""}},
        {"wrapping within a line", "aaa bbb\r\nccc", "bbb", {"aaa ", "bbb", "ccc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, {10, 10, 410, 210}, c.text);
        // The control must exist by now, as TextWidth takes its font and device context from it.
        SetWidth(TextWidth(c.widthOf));
        EXPECT_EQ(Lines(), c.lines);
        DestroyWindow(m_hwndEdit);
    }
}

TEST_F(EditLines, AutomaticSidewaysScrollingDoesNotWrap)
{
    MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL, {10, 10, 110, 210}, "aaa bbb ccc ddd eee fff ggg\r\nx");
    EXPECT_EQ(Lines(), (LineList{"aaa bbb ccc ddd eee fff ggg", "x"}));
    // m_hwndEdit now means this second control, and the first is no longer read.
    MakeEdit(ES_MULTILINE | WS_HSCROLL, {10, 10, 110, 210}, "aaa bbb ccc ddd eee fff ggg");
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETLINECOUNT, 0, 0), 1) << "a horizontal scroll bar scrolls too";
}

TEST_F(EditLines, LineMessagesAnswerForTheCaretAndTheSelection)
{
    // The lines start at 0, 7 and 15, each CR LF taking two places, and the text ends at 20.
    MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, {10, 10, 410, 210}, "first\r\nsecond\r\nthird");
    SendMessage(m_hwndEdit, EM_SETSEL, 9, 9);  // "se|cond"
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 7);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEINDEX, 3, 0), -1);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINELENGTH, 100, 0), 5) << "past the end: the last line";
    // Positions 2 to 10 leave "fi" of the first line and "ond" of the second.
    SendMessage(m_hwndEdit, EM_SETSEL, 2, 10);  // "fi[rst\r\nsec]ond"
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 2 + 3)
        << "what the selection leaves of its lines";
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0)
        << "the selection's start";

    const int nLineHeight = LineHeight();
    const LRESULT pos = SendMessage(m_hwndEdit, EM_POSFROMCHAR, 15, 0);  // "t" of "third"
    EXPECT_EQ(static_cast<SHORT>(HIWORD(pos)), 2 * nLineHeight);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(pos)), 0);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 20, 0), -1) << "past the last character";
    // A point one pixel past "th" falls on the "i", character 15 + 2 = 17. The low word holds the
    // character and the high word the line.
    const LRESULT hit =
        SendMessage(m_hwndEdit, EM_CHARFROMPOS, 0, MAKELONG(TextWidth("th") + 1, 2 * nLineHeight + 2));
    EXPECT_EQ(LOWORD(hit), 17);
    EXPECT_EQ(HIWORD(hit), 2);
    const LRESULT below = SendMessage(m_hwndEdit, EM_CHARFROMPOS, 0, MAKELONG(300, 150));
    EXPECT_EQ(LOWORD(below), 20) << "below and right of the text: its end";

    // A line copied with EM_GETLINE stops at the buffer's size, unterminated.
    char buffer[8] = "xxxxxxx";
    // The size word takes the first two bytes and is overwritten by the text. Three characters are
    // copied, and the 'x' after them shows that no terminator is written.
    const WORD nMax = 3;
    std::memcpy(buffer, &nMax, sizeof nMax);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 4), "secx");
}

TEST_F(EditLines, TheViewFollowsTheCaretDown)
{
    const int nLineHeight = 16;
    MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, {10, 10, 410, 10 + 3 * LineHeight()});
    ASSERT_EQ(LineHeight(), nLineHeight) << "the system font's cell";
    for (int i = 0; i < 9; ++i)
        Run({"line", "<Enter>"});
    Run({"last"});
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETLINECOUNT, 0, 0), 10);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 7)
        << "the caret's line is the last shown";
    platform::CaretInfo caret = m_driver.Caret();
    EXPECT_EQ(caret.rc.top, 2 * nLineHeight);
    Run({"<C-Home>"});
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    Run({"<PgDn>"});
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 3);
    Run({"<PgUp>"});
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    // Scrolling by message leaves the caret where it is until asked.
    ClearLog();
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_LINESCROLL, 0, 5));
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    // 5 + 50 stops at 10 - 3 = 7, the top at which the last line reaches the bottom.
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_LINESCROLL, 0, 50));
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 7) << "no further than the last page";
    SendMessage(m_hwndEdit, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // The answer's low word is the number of lines moved and its high word is TRUE. One line and
    // then a page of three leave the top at 4.
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_SCROLL, SB_LINEDOWN, 0), MAKELONG(1, TRUE));
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_SCROLL, SB_PAGEDOWN, 0), MAKELONG(3, TRUE));
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"VSCROLL", "VSCROLL"}));

    ClearLog();
    // A negative turn scrolls down: one notch goes from 4 to 7, which is also the last possible
    // top, and notifies once.
    m_driver.Wheel(m_hwndEdit, {5, 5}, -WHEEL_DELTA);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
    EXPECT_EQ(Notifications(), std::vector<std::string>{"VSCROLL"});
}

TEST_F(EditLines, WithoutAutomaticScrollingTheTextStopsAtTheHeight)
{
    // Two lines high and without ES_AUTOVSCROLL: the second Enter would need a third line, so it
    // is refused and "three" goes on after "two".
    MakeEdit(ES_MULTILINE, {10, 10, 410, 10 + 2 * LineHeight()});
    Run({"one", "<Enter>", "two", "<Enter>", "three"});
    EXPECT_EQ(Text(), "one\r\ntwothree");
    const std::vector<std::string> names = Notifications();
    EXPECT_EQ(std::count(names.begin(), names.end(), "MAXTEXT"), 1) << "for the refused line end";
}

TEST_F(EditLines, OneLineScrollsSidewaysWithTheCaret)
{
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 110, 34});
    Run({"the quick brown fox jumps over the lazy dog"});
    // For a single line this message answers with the first visible character's index, not a line
    // number.
    EXPECT_GT(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the first character shown";
    platform::CaretInfo caret = m_driver.Caret();
    EXPECT_GE(caret.rc.left, 0);
    EXPECT_LT(caret.rc.left, 100);
    Run({"<Home>"});
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_EQ(m_driver.Caret().rc.left, 0);
    Run({"<End>"});
    EXPECT_GT(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditLines, MarginsAndTheFormattingRectangle)
{
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 210, 34}, "abc");
    RECT rc{};
    SendMessage(m_hwndEdit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 200);
    // The flags say which margins to set; the low word is the left one and the high word the
    // right. The 200 pixel width then leaves 5 to 200 - 7 = 193.
    SendMessage(m_hwndEdit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(5, 7));
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETMARGINS, 0, 0), MAKELONG(5, 7));
    SendMessage(m_hwndEdit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.right, 193);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 0, 0))), 5);
    SendMessage(m_hwndEdit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, 2));
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETMARGINS, 0, 0), MAKELONG(5, 2))
        << "only the margin named changes";

    struct Align {
        const char* id;
        DWORD style;
        int xExpected;
    };
    // Measured with the first control, whose default font the three below share. A width of 24
    // would put centred text at 88 and right-aligned text at 176.
    const int nWidth = TextWidth("abc");
    for (const Align& a : {Align{"left", ES_LEFT, 0}, Align{"centre", ES_CENTER, (200 - nWidth) / 2},
                           Align{"right", ES_RIGHT, 200 - nWidth}}) {
        SCOPED_TRACE(a.id);
        MakeEdit(a.style, {10, 10, 210, 34}, "abc");
        EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 0, 0))), a.xExpected);
        DestroyWindow(m_hwndEdit);
    }
}

}  // namespace
}  // namespace wmtest

namespace wmtest {
namespace {

class EditScrollBars : public EditLines {
protected:
    SCROLLINFO Bar(int nBar) const
    {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        EXPECT_TRUE(GetScrollInfo(m_hwndEdit, nBar, &si));
        return si;
    }
    bool Disabled(LONG idObject) const
    {
        SCROLLBARINFO sbi{};
        sbi.cbSize = sizeof sbi;
        EXPECT_TRUE(GetScrollBarInfo(m_hwndEdit, idObject, &sbi));
        // Element 0 is the state of the whole bar; the others describe its arrows, shafts and
        // thumb.
        return (sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
    }
};

TEST_F(EditScrollBars, TheVerticalBarShowsAndMovesTheLines)
{
    MakeEdit(ES_MULTILINE | WS_VSCROLL, {10, 10, 410, 10 + 3 * 16}, "one");
    EXPECT_TRUE(GetWindowLong(m_hwndEdit, GWL_STYLE) & WS_VSCROLL) << "shown while all fits";
    EXPECT_TRUE(Disabled(OBJID_VSCROLL));
    for (int i = 0; i < 9; ++i)
        Run({"<Enter>", "line"});
    // nMax is the last line's number, 9, not the count of 10, and nPage is the three lines shown.
    SCROLLINFO si = Bar(SB_VERT);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 3u);
    EXPECT_EQ(si.nPos, 7) << "the caret's line at the bottom";
    EXPECT_FALSE(Disabled(OBJID_VSCROLL));

    struct Case {
        const char* id;
        WORD request;
        WORD thumb;
        int top;
    };
    // The order matters, as each request starts from the top the one before left: 7, then 6, 3, 5,
    // 0, 1, 7 and 2. The thumb value counts for the two thumb requests and is 0 elsewhere.
    for (const Case& c : {Case{"line up", SB_LINEUP, 0, 6}, Case{"page up", SB_PAGEUP, 0, 3},
                          Case{"thumb", SB_THUMBPOSITION, 5, 5}, Case{"top", SB_TOP, 0, 0},
                          Case{"line down", SB_LINEDOWN, 0, 1}, Case{"bottom", SB_BOTTOM, 0, 7},
                          Case{"tracking", SB_THUMBTRACK, 2, 2}}) {
        SCOPED_TRACE(c.id);
        ClearLog();
        SendMessage(m_hwndEdit, WM_VSCROLL, MAKELONG(c.request, c.thumb), 0);
        EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), c.top);
        EXPECT_EQ(Bar(SB_VERT).nPos, c.top);
        EXPECT_EQ(Notifications(), std::vector<std::string>{"VSCROLL"});
    }
    ClearLog();
    SendMessage(m_hwndEdit, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(Notifications(), std::vector<std::string>{}) << "nothing moved";
}

TEST_F(EditScrollBars, TheHorizontalBarFollowsTheWidestLine)
{
    MakeEdit(ES_MULTILINE | WS_HSCROLL, {10, 10, 110, 110},
             "short\r\nthe quick brown fox jumps over the lazy dog");
    const int nWidest = TextWidth("the quick brown fox jumps over the lazy dog");
    RECT rc{};
    GetClientRect(m_hwndEdit, &rc);
    SCROLLINFO si = Bar(SB_HORZ);
    EXPECT_EQ(si.nMax, nWidest);
    EXPECT_EQ(si.nPage, static_cast<UINT>(rc.right));
    EXPECT_EQ(si.nPos, 0);
    ClearLog();
    SendMessage(m_hwndEdit, WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, 40), 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, 40);
    // Scrolling 40 pixels moves the first character to x = -40; without the SHORT cast the
    // unsigned word would read 65496.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 0, 0))), -40);
    EXPECT_EQ(Notifications(), std::vector<std::string>{"HSCROLL"});
    SendMessage(m_hwndEdit, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, 40 + rc.right);
    // The range 0 to nWidest holds nWidest + 1 places, so the last position is that less one page:
    // with a width of 300 and a page of 100, 201.
    SendMessage(m_hwndEdit, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, nWidest + 1 - rc.right) << "no further than the widest line's end";
    // Text narrower than the view leaves nothing to scroll, so the position must return to 0 from
    // the far end.
    SetWindowText(m_hwndEdit, "x");
    EXPECT_TRUE(Disabled(OBJID_HSCROLL));
    EXPECT_EQ(Bar(SB_HORZ).nPos, 0);
}

}  // namespace
}  // namespace wmtest
