// The rich-edit control's messages: text and selection (set, get, replace,
// ranges reversed or past the text, selection types, the limit, undo and the
// modified flag), the character and paragraph formats with their records
// checked (sizes, faces without a terminator, heights, tab stops, indents),
// and the geometry (formatting rectangle, background, character positions).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/user/Paint.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/RichEditNotifyFixture.h"

namespace wmtest {
namespace {

// Sends the rich-edit messages to a real child window and holds the return values and the state
// read back against fixed expectations. A test first creates the control into m_hwndEdit, puts
// text in with WM_SETTEXT, selects a range, then sends the message it is about, so the selection
// left by one step is the input of the next. The helpers wrap the record-passing messages, and
// m_notes shows whether the parent was told of something; a test that expects silence after
// earlier steps clears it first.
class RichEditMessages : public RichEditTest {
protected:
    // The control refuses a record whose cbSize is not exactly sizeof(CHARFORMAT). The size is not
    // written here, so this relies on a fresh CHARFORMAT already carrying it. The message's return
    // value is the mask of attributes that hold for the whole range.
    CHARFORMAT GetFormat(WPARAM nWhich, DWORD* pMask = nullptr) const
    {
        CHARFORMAT cf;
        const LRESULT mask = Send(EM_GETCHARFORMAT, nWhich, reinterpret_cast<LPARAM>(&cf));
        if (pMask != nullptr)
            *pMask = static_cast<DWORD>(mask);
        return cf;
    }
    // Carries only effects and a height, so dwMask should name nothing beyond the effect bits and
    // CFM_SIZE. A bit such as CFM_FACE would apply a field that is not filled in here.
    LRESULT SetFormat(WPARAM nWhich, DWORD dwMask, DWORD dwEffects, LONG yHeight = 0) const
    {
        CHARFORMAT cf;
        cf.dwMask = dwMask;
        cf.dwEffects = dwEffects;
        cf.yHeight = yHeight;
        return Send(EM_SETCHARFORMAT, nWhich, reinterpret_cast<LPARAM>(&cf));
    }
    std::string SelText() const
    {
        char buffer[256];
        // EM_GETSELTEXT is given no buffer size, so a selection must stay under 256 bytes. The '#'
        // fill makes the check of buffer[n] prove that the control wrote the terminator, and did
        // not just meet a zero already there.
        std::memset(buffer, '#', sizeof buffer);
        const LRESULT n = Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(buffer[n], '\0');
        return std::string(buffer, static_cast<size_t>(n));
    }
};

TEST_F(RichEditMessages, TextComesBackWithOneBreakPerLineEnd)
{
    MakeRichEdit();
    // One text with all three line ends: "\r\n", "\r" and "\n" each become a single "\n".
    EXPECT_EQ(Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\r\ntwo\rthree\nfour")), TRUE);
    EXPECT_EQ(Text(), "one\ntwo\nthree\nfour");
    EXPECT_NE(Send(EM_GETMODIFY), 0) << "the text changed";
    // Counted after the line ends are folded: 3 + 1 + 3 + 1 + 5 + 1 + 4 = 18, though 19 characters
    // were passed in.
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 18);
    // A short buffer gets what fits and a terminator.
    char buffer[5];
    // The size given includes the terminator and the answer does not: 5 bytes take "one\n" plus
    // the zero, and 4 comes back.
    EXPECT_EQ(Send(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "one\n");
    // With a size of 0 there is no room even for the terminator, so nothing is copied and the
    // answer is 0.
    EXPECT_EQ(Send(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    // Setting the text forgets the steps before it.
    EXPECT_EQ(Send(EM_CANUNDO), 0);
    // A null text empties the control and still counts as success.
    EXPECT_EQ(Send(WM_SETTEXT, 0, 0), TRUE);
    EXPECT_EQ(Text(), "");
}

TEST_F(RichEditMessages, CreationTextGoesInUnannounced)
{
    // Created by hand because the text has to arrive as the window name of CreateWindowEx. The
    // handle goes into m_hwndEdit so that the fixture's helpers reach this window.
    m_hwndEdit = CreateWindowEx(0, RICHEDIT_CLASSA, "made", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 100,
                                40, m_hwndParent, reinterpret_cast<HMENU>(static_cast<intptr_t>(kRichEditId)),
                                nullptr, nullptr);
    ASSERT_NE(m_hwndEdit, nullptr);
    EXPECT_EQ(Text(), "made");
    EXPECT_EQ(Send(EM_GETMODIFY), 0);
    EXPECT_EQ(Send(EM_CANUNDO), 0);
    EXPECT_EQ(Send(EM_GETEVENTMASK), 0);
    EXPECT_TRUE(m_notes.empty());
}

TEST_F(RichEditMessages, SelectionRangesAreOrderedAndClamped)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abcdefgh"));
    struct Case {
        const char* id;
        CHARRANGE set;
        CHARRANGE expected;
        const char* selText;
        // SEL_MULTICHAR joins SEL_TEXT only from two characters on; an empty range is SEL_EMPTY.
        WORD type;
    };
    // The text is 8 characters long. A negative end stands for the end of the text, whatever its
    // value, so {3, -7} gives {3, 8}; a negative start such as -5 becomes 0. Ends past the text
    // come back to 8, which turns {50, 99} into an empty range at the end, and a reversed pair is
    // swapped.
    const Case cases[] = {
        {"plain", {2, 5}, {2, 5}, "cde", SEL_TEXT | SEL_MULTICHAR},
        {"one character", {2, 3}, {2, 3}, "c", SEL_TEXT},
        {"all", {0, -1}, {0, 8}, "abcdefgh", SEL_TEXT | SEL_MULTICHAR},
        {"reversed", {6, 1}, {1, 6}, "bcdef", SEL_TEXT | SEL_MULTICHAR},
        {"past the text", {5, 99}, {5, 8}, "fgh", SEL_TEXT | SEL_MULTICHAR},
        {"both past", {50, 99}, {8, 8}, "", SEL_EMPTY},
        {"negative end", {3, -7}, {3, 8}, "defgh", SEL_TEXT | SEL_MULTICHAR},
        {"negative start", {-5, 2}, {0, 2}, "ab", SEL_TEXT | SEL_MULTICHAR},
        {"caret", {4, 4}, {4, 4}, "", SEL_EMPTY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHARRANGE cr = c.set;
        // The answer is the end of the range as corrected, not as asked for: {5, 99} answers 8.
        EXPECT_EQ(Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)), c.expected.cpMax);
        const CHARRANGE got = Selection();
        EXPECT_EQ(got.cpMin, c.expected.cpMin);
        EXPECT_EQ(got.cpMax, c.expected.cpMax);
        EXPECT_EQ(SelText(), c.selText);
        EXPECT_EQ(Send(EM_SELECTIONTYPE), c.type);
    }
    // -1 drops the selection and keeps the caret.
    Select(2, 6);
    // A start of -1 is a case of its own, unlike the -5 above: the end given is ignored and the
    // selection collapses to its own end, here 6.
    Select(-1, 0);
    const CHARRANGE got = Selection();
    EXPECT_EQ(got.cpMin, 6);
    EXPECT_EQ(got.cpMax, 6);
    // Null records are ignored.
    EXPECT_EQ(Send(EM_EXSETSEL, 0, 0), 6);
    // There is no result to compare; the call only has to return.
    Send(EM_EXGETSEL, 0, 0);
}

TEST_F(RichEditMessages, ReplaceSelUndoAndTheModifiedFlag)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    // WM_SETTEXT left the flag set, so it is cleared to let the replacement be what sets it again.
    Send(EM_SETMODIFY, FALSE);
    Select(1, 2);
    // The FALSE makes the replacement permanent: the text changes and the flag is set, yet no undo
    // step remains. The caret lands behind the new text, 1 + 1 = 2.
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("X"));
    EXPECT_EQ(Text(), "aXc");
    EXPECT_NE(Send(EM_GETMODIFY), 0);
    EXPECT_EQ(Send(EM_CANUNDO), 0) << "not undoable";
    const CHARRANGE caret = Selection();
    EXPECT_EQ(caret.cpMin, 2);
    EXPECT_EQ(caret.cpMax, 2);

    // An undo step remembers the flag it found. Clearing it here is what makes the undo below
    // bring back 0.
    Send(EM_SETMODIFY, FALSE);
    // Nothing is selected, so "YZ" goes in at the caret left at 2, between "X" and "c".
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("YZ"));
    EXPECT_EQ(Text(), "aXYZc");
    EXPECT_NE(Send(EM_CANUNDO), 0);
    EXPECT_NE(Send(EM_UNDO), 0);
    EXPECT_EQ(Text(), "aXc");
    EXPECT_EQ(Send(EM_GETMODIFY), 0) << "undo brings the step's flag back";

    // A null text deletes the selection.
    Select(0, 1);
    Send(EM_REPLACESEL, TRUE, 0);
    EXPECT_EQ(Text(), "Xc");

    // The wide form, one path with the ANSI one.
    static const WCHAR s_wide[] = u"\u00fc\u00e9";
    Select(2, 2);
    Send(platform::richedit::kReplaceSelWide, TRUE, reinterpret_cast<LPARAM>(s_wide));
    EXPECT_EQ(Text(), "Xc\xfc\xe9");
}

TEST_F(RichEditMessages, CharacterFormatsOfDefaultSelectionAndCaret)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abcdef"));
    CHARFORMAT cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET | CFM_OFFSET | CFM_BOLD;
    std::strcpy(cf.szFaceName, "Arial");
    cf.yHeight = 240;
    cf.crTextColor = RGB(200, 0, 0);
    cf.bCharSet = 161;
    cf.yOffset = 40;
    cf.dwEffects = CFE_BOLD;
    // Formats "bc" only, so that "a" and "def" keep the default format for the comparisons below.
    Select(1, 3);
    EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)), TRUE);

    DWORD dwMask = 0;
    CHARFORMAT got = GetFormat(SCF_SELECTION, &dwMask);
    EXPECT_EQ(dwMask & CFM_ALL, CFM_ALL);
    EXPECT_STREQ(got.szFaceName, "Arial");
    EXPECT_EQ(got.yHeight, 240);
    EXPECT_EQ(got.crTextColor, RGB(200, 0, 0));
    EXPECT_EQ(got.bCharSet, 161);
    EXPECT_EQ(got.yOffset, 40);
    EXPECT_EQ(got.dwEffects & CFE_BOLD, CFE_BOLD);

    // A selection over both formats leaves out what differs.
    Select(2, 5);
    got = GetFormat(SCF_SELECTION, &dwMask);
    // The range holds "c" with the new format and "de" with the old one. All six attributes set
    // above differ between them and lose their bits, while the four effects never touched still
    // agree and keep theirs.
    EXPECT_EQ(dwMask & (CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET | CFM_OFFSET | CFM_BOLD), 0u);
    EXPECT_EQ(dwMask & (CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED),
              CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED);

    // The default format is not the selection's.
    got = GetFormat(SCF_DEFAULT, &dwMask);
    EXPECT_EQ(dwMask, CFM_ALL);
    EXPECT_EQ(got.dwEffects & CFE_BOLD, 0u);

    // With nothing selected the format is the next typed character's, and
    // setting it changes no text and announces nothing.
    Select(6, 6);
    // Drops the notices of the steps above, so that an empty list speaks for the format message
    // alone.
    m_notes.clear();
    EXPECT_EQ(SetFormat(SCF_SELECTION, CFM_ITALIC, CFE_ITALIC), TRUE);
    EXPECT_TRUE(m_notes.empty());
    EXPECT_EQ(GetFormat(SCF_SELECTION).dwEffects & CFE_ITALIC, CFE_ITALIC);
    // The typed "g" must take the italic set at the caret. Position 6 to 7 is then "g", and 5 to 6
    // is the "f" before it, which must stay upright.
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("g"));
    Select(6, 7);
    EXPECT_EQ(GetFormat(SCF_SELECTION).dwEffects & CFE_ITALIC, CFE_ITALIC);
    Select(5, 6);
    EXPECT_EQ(GetFormat(SCF_SELECTION).dwEffects & CFE_ITALIC, 0u);

    // SCF_DEFAULT sets the default without touching the text.
    EXPECT_EQ(SetFormat(SCF_DEFAULT, CFM_UNDERLINE, CFE_UNDERLINE), TRUE);
    EXPECT_EQ(GetFormat(SCF_DEFAULT).dwEffects & CFE_UNDERLINE, CFE_UNDERLINE);
    Select(0, 1);
    EXPECT_EQ(GetFormat(SCF_SELECTION).dwEffects & CFE_UNDERLINE, 0u);
}

TEST_F(RichEditMessages, BadCharacterFormatRecordsAreRefusedOrClamped)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    Select(0, 3);
    const CHARFORMAT before = GetFormat(SCF_SELECTION);

    // Zero, one byte short, one byte over and the largest value: only the exact size is accepted,
    // and a larger record is not read as a longer version.
    for (UINT cbSize : {0u, static_cast<UINT>(sizeof(CHARFORMAT)) - 1,
                        static_cast<UINT>(sizeof(CHARFORMAT)) + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(cbSize);
        CHARFORMAT cf;
        cf.cbSize = cbSize;
        cf.dwMask = CFM_BOLD;
        cf.dwEffects = CFE_BOLD;
        EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)), FALSE);
        EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)), FALSE);
        // Reading into it leaves it alone.
        cf.dwMask = 0x1234;
        EXPECT_EQ(Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)), 0);
        EXPECT_EQ(cf.dwMask, 0x1234u);
    }
    EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, 0), FALSE);
    EXPECT_EQ(Send(EM_GETCHARFORMAT, SCF_SELECTION, 0), 0);
    EXPECT_EQ(GetFormat(SCF_SELECTION).dwEffects & CFE_BOLD, before.dwEffects & CFE_BOLD);

    // A face filling the record without a terminator is cut before its end.
    CHARFORMAT cf;
    cf.dwMask = CFM_FACE;
    // Fills all LF_FACESIZE bytes, leaving no zero inside the field. The control keeps LF_FACESIZE
    // - 1 of them and ends the name itself, so it must not read on into the fields behind.
    std::memset(cf.szFaceName, 'F', sizeof cf.szFaceName);
    EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)), TRUE);
    EXPECT_EQ(std::string(GetFormat(SCF_SELECTION).szFaceName), std::string(LF_FACESIZE - 1, 'F'));

    struct Height {
        LONG set;
        LONG expected;
    };
    // Heights of 0 and below are ignored although the message answers TRUE, 1 and 32760 pass as
    // they are, and anything larger becomes 32760.
    const LONG nBefore = GetFormat(SCF_SELECTION).yHeight;
    for (const Height h : {Height{0, nBefore}, Height{-200, nBefore}, Height{1, 1}, Height{32760, 32760},
                           Height{2000000000, 32760}}) {
        SCOPED_TRACE(h.set);
        Select(0, 3);
        // Puts the starting height back before each case, so an ignored value shows as nBefore and
        // not as what the last case left.
        SetFormat(SCF_SELECTION, CFM_SIZE, 0, nBefore);
        EXPECT_EQ(SetFormat(SCF_SELECTION, CFM_SIZE, 0, h.set), TRUE);
        EXPECT_EQ(GetFormat(SCF_SELECTION).yHeight, h.expected);
    }
    // Effects outside the known ones are dropped.
    EXPECT_EQ(SetFormat(SCF_SELECTION, CFM_BOLD, 0xFFFFFFFFu), TRUE);
    EXPECT_EQ(GetFormat(SCF_SELECTION).dwEffects
                  & ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED),
              0u);
}

TEST_F(RichEditMessages, ParagraphFormatsAndTheirRecords)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\ntwo\nthree"));
    // "two" covers positions 4 to 6, so the caret stands inside the second paragraph. An empty
    // selection is enough to format that whole paragraph.
    Select(5, 5);
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
    pf.dxStartIndent = 720;
    pf.dxRightIndent = 360;
    pf.dxOffset = -180;
    pf.wAlignment = PFA_RIGHT;
    pf.cTabCount = 32;
    // Fills every slot of the record with rising stops, 720 up to 720 * 32 = 23040, so the last
    // one proves that none was cut.
    for (int i = 0; i < 32; ++i)
        pf.rgxTabs[i] = 720 * (i + 1);
    EXPECT_EQ(Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)), TRUE);

    PARAFORMAT got;
    EXPECT_EQ(
        Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&got)),
        static_cast<LRESULT>(PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS));
    EXPECT_EQ(got.dxStartIndent, 720);
    EXPECT_EQ(got.dxRightIndent, 360);
    EXPECT_EQ(got.dxOffset, -180);
    EXPECT_EQ(got.wAlignment, PFA_RIGHT);
    EXPECT_EQ(got.cTabCount, 32);
    EXPECT_EQ(got.rgxTabs[31], 720 * 32);
    // The other paragraphs keep theirs; a range over both mixes.
    Select(0, 0);
    Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.wAlignment, PFA_LEFT);
    // Positions 2 to 6 are "e\ntw", touching the left-aligned first paragraph and the
    // right-aligned second, so the alignment bit is missing from the mask.
    Select(2, 6);
    const LRESULT mixed = Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(mixed & PFM_ALIGNMENT, 0);

    // Each case spoils a copy of the good record. A wrong size or an unknown alignment refuses the
    // whole record and has nothing to check afterwards; bad counts, stops and indents are
    // corrected and the message still succeeds.
    struct Case {
        const char* id;
        std::function<void(PARAFORMAT&)> spoil;
        LRESULT result;
        std::function<void(const PARAFORMAT&)> check;
    };
    const Case cases[] = {
        {"size too small", [](PARAFORMAT& p) { p.cbSize = sizeof(PARAFORMAT) - 4; }, FALSE, nullptr},
        {"size too large", [](PARAFORMAT& p) { p.cbSize = sizeof(PARAFORMAT) + 4; }, FALSE, nullptr},
        {"unknown alignment", [](PARAFORMAT& p) { p.wAlignment = 9; }, FALSE, nullptr},
        {"more than 32 stops", [](PARAFORMAT& p) { p.cTabCount = 500; }, TRUE,
         [](const PARAFORMAT& p) { EXPECT_EQ(p.cTabCount, 32); }},
        {"negative stop count", [](PARAFORMAT& p) { p.cTabCount = -3; }, TRUE,
         [](const PARAFORMAT& p) { EXPECT_EQ(p.cTabCount, 0); }},
        {"stops out of order",
         [](PARAFORMAT& p) {
             // A stop is kept only if it lies beyond the last one kept: 500 stays, 300 and -20
             // drop out, 900 stays, which leaves two. This differs from the model's own
             // SetParaFormat, which sorts the stops it is given.
             p.cTabCount = 4;
             p.rgxTabs[0] = 500;
             p.rgxTabs[1] = 300;
             p.rgxTabs[2] = -20;
             p.rgxTabs[3] = 900;
         },
         TRUE,
         [](const PARAFORMAT& p) {
             ASSERT_EQ(p.cTabCount, 2);
             EXPECT_EQ(p.rgxTabs[0], 500);
             EXPECT_EQ(p.rgxTabs[1], 900);
         }},
        {"indents far past the rectangle",
         [](PARAFORMAT& p) {
             // Indents are held to 0x00FFFFFF in either direction.
             p.dxStartIndent = 0x7FFFFFFF;
             p.dxRightIndent = -0x7FFFFFFF;
         },
         TRUE,
         [](const PARAFORMAT& p) {
             EXPECT_EQ(p.dxStartIndent, 0x00FFFFFF);
             EXPECT_EQ(p.dxRightIndent, -0x00FFFFFF);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(9, 9);
        PARAFORMAT p = pf;
        // The right size goes in before the spoiling, so that the two size cases can overwrite it.
        p.cbSize = sizeof(PARAFORMAT);
        c.spoil(p);
        EXPECT_EQ(Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p)), c.result);
        // An empty std::function tests false, which marks the cases where the record was refused.
        if (c.check) {
            PARAFORMAT read;
            Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&read));
            c.check(read);
        }
        // The layout still answers for every position.
        POINTL pt;
        // 13 is the end of "one\ntwo\nthree". The point is not compared: the call makes the
        // control answer a position with the extreme indents and stops in force.
        Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), 13);
    }
    EXPECT_EQ(Send(EM_SETPARAFORMAT, 0, 0), FALSE);
    EXPECT_EQ(Send(EM_GETPARAFORMAT, 0, 0), 0);
}

TEST_F(RichEditMessages, FormattingRectangle)
{
    MakeRichEdit();
    RECT rc{};
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 100);

    RECT set{5, 6, 200, 90};
    Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&set));
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.right, 200);
    // The first character's cell starts at the rectangle's corner.
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    POINTL pt;
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), 0);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);

    // Inverted: refused. Empty: taken.
    RECT inverted{100, 10, 50, 5};
    Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&inverted));
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.right, 200);
    RECT empty{20, 20, 20, 20};
    Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&empty));
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.right, 20);
    // In a rectangle of no width no character fits, yet the layout must still move forward and
    // come to an end. Position 12 is the last character and must have wrapped at least once.
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("several words"));
    EXPECT_GE(Send(EM_EXLINEFROMCHAR, 0, 12), 1) << "a line for each piece that fits nothing";

    // Null: back to the client area, which follows the window from then on.
    Send(EM_SETRECT, 0, 0);
    // No rectangle is sent after the resize; the new 250 by 80 must come from the window itself.
    SetWindowPos(m_hwndEdit, nullptr, 0, 0, 250, 80, SWP_NOMOVE | SWP_NOZORDER);
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.right, 250);
    EXPECT_EQ(rc.bottom, 80);
    Send(EM_GETRECT, 0, 0);
}

TEST_F(RichEditMessages, BackgroundColourAnswersTheOneBefore)
{
    MakeRichEdit();
    // Each call answers the colour in force before it, so it takes the next call to prove what
    // this one set. A nonzero wParam brings back the system's window colour and ignores the colour
    // passed, as the third call shows.
    EXPECT_EQ(static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, FALSE, RGB(1, 2, 3))), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, TRUE, 0)), RGB(1, 2, 3));
    EXPECT_EQ(static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, FALSE, RGB(9, 9, 9))), GetSysColor(COLOR_WINDOW));
}

TEST_F(RichEditMessages, PositionsAtBreaksAndAtTheEnd)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ab\ncd"));
    // The point starts at -99, a value no expected answer has, so a call that left it unfilled
    // would fail the comparisons.
    auto pos = [this](LPARAM n) {
        POINTL pt;
        pt.x = -99;
        pt.y = -99;
        Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), n);
        return pt;
    };
    // In "ab\ncd" the break is position 2, "c" is 3 and 5 is the end behind "d". A break counts as
    // part of the line it ends, while the position after it opens the next line.
    const POINTL a = pos(0);
    const POINTL b = pos(1);
    const POINTL brk = pos(2);
    const POINTL c = pos(3);
    const POINTL end = pos(5);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_GT(b.x, a.x);
    EXPECT_EQ(brk.y, a.y) << "the break stands at its line's end";
    EXPECT_GT(brk.x, b.x);
    EXPECT_EQ(c.x, 0) << "after a break, the next line's start";
    EXPECT_GT(c.y, a.y);
    EXPECT_EQ(end.y, c.y);
    EXPECT_GT(end.x, c.x);
    // Positions outside the text are clamped: 99 answers as 5 does, and -4 as 0.
    const POINTL past = pos(99);
    EXPECT_EQ(past.x, end.x);
    EXPECT_EQ(past.y, end.y);
    const POINTL before = pos(-4);
    EXPECT_EQ(before.x, a.x);
    EXPECT_EQ(Send(EM_POSFROMCHAR, 0, 1), 0) << "no point to fill";

    EXPECT_EQ(Send(EM_EXLINEFROMCHAR, 0, 0), 0);
    EXPECT_EQ(Send(EM_EXLINEFROMCHAR, 0, 2), 0);
    EXPECT_EQ(Send(EM_EXLINEFROMCHAR, 0, 3), 1);
    EXPECT_EQ(Send(EM_EXLINEFROMCHAR, 0, 5), 1);
    // 500 is clamped to the end of the text and so names the last line.
    EXPECT_EQ(Send(EM_EXLINEFROMCHAR, 0, 500), 1);
}

TEST_F(RichEditMessages, HidingTheSelectionKeepsIt)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    Select(0, 2);
    m_notes.clear();
    // The first parameter hides or shows the selection. Only its display may change: the range
    // stays and the parent hears nothing.
    Send(EM_HIDESELECTION, TRUE, FALSE);
    Send(EM_HIDESELECTION, FALSE, FALSE);
    EXPECT_TRUE(m_notes.empty());
    EXPECT_EQ(SelText(), "ab");
}

TEST_F(RichEditMessages, FontBecomesTheDefaultFormat)
{
    MakeRichEdit();
    LOGFONT lf{};
    // A negative lfHeight is the character height in pixels, not that of the whole cell, which is
    // why 16 goes straight into the conversion below.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfCharSet = 204;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT hFont = CreateFontIndirect(&lf);
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(WM_GETFONT)), hFont);
    const CHARFORMAT cf = GetFormat(SCF_DEFAULT);
    EXPECT_STREQ(cf.szFaceName, "Arial");
    EXPECT_EQ(cf.bCharSet, 204);
    EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD | CFE_ITALIC);
    HDC hdc = GetDC(m_hwndEdit);
    // Pixels to twips, 1440 to the inch: at 96 dots per inch, 16 * 1440 / 96 = 240, or 12 points.
    // The device is asked because its resolution may differ.
    EXPECT_EQ(cf.yHeight, 16 * 1440 / GetDeviceCaps(hdc, LOGPIXELSY));
    ReleaseDC(m_hwndEdit, hdc);
    // The window goes first: WM_SETFONT leaves the font with the caller, and the control still
    // refers to it until it is destroyed.
    DestroyWindow(m_hwndEdit);
    DeleteObject(hFont);
}

}  // namespace
}  // namespace wmtest
