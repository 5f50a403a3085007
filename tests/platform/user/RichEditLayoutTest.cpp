// The rich-edit control's lines: wrapping, indents, tabs, alignment, line
// heights, position conversions, and relaying out after an edit.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/GdiText.h"
#include "platform/user/RichEditLayout.h"
#include "tests/support/PixelCanvas.h"

using namespace platform::richedit;

namespace {

CharFormat Mono(LONG yHeight = 200, DWORD dwEffects = 0)
{
    CharFormat format;
    format.strFace = "Courier New";
    format.yHeight = yHeight;
    format.dwEffects = dwEffects;
    return format;
}

class RichEditLayoutTest : public ::testing::Test {
protected:
    void Set(const std::u16string& text, const CharFormat& format = Mono())
    {
        m_model.Replace(0, m_model.Length(), text, format, UndoMode::None);
    }
    void Lay(int nWidth)
    {
        m_layout.SetRect({10, 5, 10 + nWidth, 205});
        m_layout.LayoutAll(m_model, m_canvas.m_hdc);
    }
    // One advance of the mono face at 10 points.
    int Cell() { return m_layout.FontOf(m_model, m_model.FormatIndexAt(0), m_canvas.m_hdc).advance['a']; }
    std::u16string LineText(int nLine)
    {
        const Line& line = m_layout.LineAt(nLine);
        return std::u16string(m_model.TextOf(line.nStart, line.nStart + line.nLength));
    }
    int Dpi() { return GetDeviceCaps(m_canvas.m_hdc, LOGPIXELSX); }

    pixeltest::PixelCanvas m_canvas{64, 64};
    CRichEditModel m_model;
    CRichEditLayout m_layout;
};

TEST_F(RichEditLayoutTest, WrapsAfterTheLastSpaceThatFitsElseInsideTheWord)
{
    Set(u"aaa bbb ccc\ndddddddddd");
    Lay(0);  // measured below
    const int cx = Cell();
    ASSERT_GT(cx, 0);
    Lay(cx * 8);
    ASSERT_EQ(m_layout.LineCount(), 4);
    EXPECT_EQ(LineText(0), u"aaa bbb ");  // the wrapping space stays on the line
    EXPECT_EQ(LineText(1), u"ccc\n");     // the break ends its paragraph's last line
    EXPECT_EQ(LineText(2), u"dddddddd");  // no space: wrapped before what does not fit
    EXPECT_EQ(LineText(3), u"dd");
    EXPECT_EQ(m_layout.LineAt(3).nPara, 1);
    EXPECT_EQ(m_layout.LineAt(1).y, m_layout.LineAt(0).cy);
    EXPECT_EQ(m_layout.ContentHeight(), 4 * m_layout.LineAt(0).cy);
    EXPECT_EQ(m_layout.FormatWidth(), cx * 8);
}

TEST_F(RichEditLayoutTest, AnEmptyTextHasOneLineAsHighAsTheDefaultFont)
{
    Lay(100);
    ASSERT_EQ(m_layout.LineCount(), 1);
    EXPECT_EQ(m_layout.LineAt(0).nLength, 0);
    EXPECT_GT(m_layout.LineAt(0).cy, 0);
    EXPECT_EQ(m_layout.PosFromChar(0).x, 10);
    EXPECT_EQ(m_layout.PosFromChar(0).y, 5);
}

TEST_F(RichEditLayoutTest, IndentsTabsAndAlignmentAreConvertedWithTheDeviceResolution)
{
    Set(u"aa bb cc dd");
    Lay(0);
    const int cx = Cell();
    const int nDpi = Dpi();
    ParaFormat para;
    para.dxStartIndent = 1440;  // an inch
    para.dxOffset = -720;
    para.dxRightIndent = 720;
    m_model.SetParaFormat(0, 0, para, PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT, UndoMode::None);
    Lay(nDpi + nDpi / 2 + cx * 6);  // six cells between the indents of the first line
    ASSERT_GE(m_layout.LineCount(), 2);
    EXPECT_EQ(m_layout.LineAt(0).xs[0], nDpi);
    EXPECT_EQ(m_layout.LineAt(1).xs[0], nDpi / 2);
    EXPECT_EQ(LineText(0), u"aa bb ");

    struct Case {
        WORD wAlignment;
        int xExpected;  // of the first character, with a width of 20 cells
    };
    for (const Case& c : {Case{PFA_LEFT, 0}, Case{PFA_RIGHT, 18}, Case{PFA_CENTER, 9}}) {
        Set(u"xy");
        ParaFormat align;
        align.wAlignment = c.wAlignment;
        m_model.SetParaFormat(0, 2, align, PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT,
                              UndoMode::None);
        Lay(cx * 20);
        EXPECT_EQ(m_layout.LineAt(0).xs[0], c.xExpected * cx) << c.wAlignment;
    }

    Set(u"a\tb\tc\td");
    ParaFormat tabs;
    tabs.tabs = {720, 2160};
    m_model.SetParaFormat(0, 0, tabs, PFM_TABSTOPS | PFM_ALIGNMENT, UndoMode::None);
    Lay(nDpi * 4);
    const Line& line = m_layout.LineAt(0);
    ASSERT_EQ(line.nLength, 7);
    EXPECT_EQ(line.xs[2], nDpi / 2);      // the first stop
    EXPECT_EQ(line.xs[4], nDpi * 3 / 2);  // the second
    EXPECT_EQ(line.xs[6], nDpi * 2);      // half an inch past the last
}

TEST_F(RichEditLayoutTest, ALineIsAsHighAsItsLargestFontAndSharesOneBaseline)
{
    Set(u"small");
    m_model.Replace(5, 5, u"BIG", Mono(480), UndoMode::None);
    m_model.Replace(8, 8, u"\nsmall", Mono(), UndoMode::None);
    Lay(1000);
    ASSERT_EQ(m_layout.LineCount(), 2);
    const RunFont& small = m_layout.FontOf(m_model, m_model.FormatIndexAt(0), m_canvas.m_hdc);
    const RunFont& big = m_layout.FontOf(m_model, m_model.FormatIndexAt(5), m_canvas.m_hdc);
    EXPECT_EQ(m_layout.LineAt(0).cy, big.nAscent + big.nDescent);
    EXPECT_EQ(m_layout.LineAt(0).nAscent, big.nAscent);
    EXPECT_EQ(m_layout.LineAt(1).cy, small.nAscent + small.nDescent);
    EXPECT_EQ(m_layout.LineAt(0).runs.size(), 2u);
    // Raised text reaches higher by its offset, and the line with it.
    const int nSmallAscent = small.nAscent;
    CharFormat raised = Mono();
    raised.yOffset = 1440;  // an inch
    m_model.SetCharFormat(0, 5, raised, CFM_OFFSET, UndoMode::None);
    Lay(1000);
    const RunFont& up = m_layout.FontOf(m_model, m_model.FormatIndexAt(0), m_canvas.m_hdc);
    EXPECT_EQ(up.nAscent, nSmallAscent + Dpi());
    EXPECT_EQ(m_layout.LineAt(0).nAscent, up.nAscent);
}

TEST_F(RichEditLayoutTest, PositionsAtBreaksAtTheEndAndFromPoints)
{
    Set(u"ab\ncd\n");
    Lay(0);
    const int cx = Cell();
    Lay(500);
    ASSERT_EQ(m_layout.LineCount(), 3);
    const int cy = m_layout.LineAt(0).cy;
    struct Case {
        int nPos;
        int x;
        int y;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{2, 2, 0}, Case{3, 0, 1}, Case{5, 2, 1}, Case{6, 0, 2}, Case{99, 0, 2}}) {
        const POINT pt = m_layout.PosFromChar(c.nPos);
        EXPECT_EQ(pt.x, 10 + c.x * cx) << c.nPos;
        EXPECT_EQ(pt.y, 5 + c.y * cy) << c.nPos;
    }
    // Points: the nearest boundary; never after a break; below the text, the last line.
    EXPECT_EQ(m_layout.CharFromPoint({10 + cx / 4, 5 + 1}), 0);
    EXPECT_EQ(m_layout.CharFromPoint({10 + cx * 3 / 4, 5 + 1}), 1);
    EXPECT_EQ(m_layout.CharFromPoint({400, 5 + cy + 1}), 5);
    EXPECT_EQ(m_layout.CharFromPoint({400, 400}), 6);
    EXPECT_EQ(m_layout.CharFromPoint({-5, -5}), 0);
    EXPECT_EQ(m_layout.LineFromChar(3), 1);
    EXPECT_EQ(m_layout.LineHome(4), 3);
    EXPECT_EQ(m_layout.LineEnd(3), 5);
    EXPECT_EQ(m_layout.LineDown(1, cx), 4);
    EXPECT_EQ(m_layout.LineUp(4, cx), 1);
    EXPECT_EQ(m_layout.LineUp(1, cx), 1);
    // Scrolled, everything moves up.
    m_layout.SetScrollY(cy);
    EXPECT_EQ(m_layout.PosFromChar(3).y, 5);
}

// Relaying out after edits gives the same lines as laying out everything
// again, and the band covers exactly the lines that changed.
TEST_F(RichEditLayoutTest, RelayoutMatchesAFullLayoutAndReportsTheChangedBand)
{
    std::u16string text;
    for (int i = 0; i < 6; ++i)
        text += u"one two three four five six\n";
    Set(text);
    Lay(0);
    const int cx = Cell();
    Lay(cx * 12);
    const int cy = m_layout.LineAt(0).cy;

    auto check = [&](const ChangedRange& change, const char* what) {
        const RECT band = m_layout.Relayout(m_model, change, m_canvas.m_hdc);
        CRichEditLayout fresh;
        fresh.SetRect(m_layout.Rect());
        fresh.LayoutAll(m_model, m_canvas.m_hdc);
        EXPECT_EQ(fresh.LineCount(), m_layout.LineCount()) << what;
        EXPECT_EQ(fresh.ContentHeight(), m_layout.ContentHeight()) << what;
        for (int i = 0; i < std::min(fresh.LineCount(), m_layout.LineCount()); ++i) {
            EXPECT_EQ(fresh.LineAt(i).nStart, m_layout.LineAt(i).nStart) << what << " line " << i;
            EXPECT_EQ(fresh.LineAt(i).y, m_layout.LineAt(i).y) << what << " line " << i;
            EXPECT_EQ(fresh.LineAt(i).xs, m_layout.LineAt(i).xs) << what << " line " << i;
        }
        return band;
    };

    // A letter typed in the second paragraph's first line: that line only.
    const int nPara1 = m_model.ParagraphStart(1);
    RECT band = check(m_model.Replace(nPara1 + 1, nPara1 + 1, u"x", Mono(), UndoMode::None), "letter");
    const int yPara1 = m_layout.LineAt(m_layout.LineFromChar(nPara1)).y;
    EXPECT_EQ(band.top, 5 + yPara1);
    EXPECT_EQ(band.bottom, 5 + yPara1 + cy);
    EXPECT_EQ(band.left, 10);

    // A break: the paragraph's three lines become four, and the lines below
    // move down by one from where the paragraph ended.
    band = check(m_model.Replace(nPara1 + 3, nPara1 + 3, u"\n", Mono(), UndoMode::None), "break");
    EXPECT_EQ(band.top, 5 + yPara1);
    EXPECT_EQ(band.bottom, 5 + yPara1 + 4 * cy);
    EXPECT_EQ(m_layout.MovedFrom(), 5 + yPara1 + 3 * cy);
    EXPECT_EQ(m_layout.MovedBy(), cy);

    // Joining two paragraphs, deleting across lines, a format change, the end.
    const int nPara3 = m_model.ParagraphStart(3);
    check(m_model.Replace(nPara3 - 1, nPara3, u"", Mono(), UndoMode::None), "join");
    check(m_model.Replace(5, 40, u"", Mono(), UndoMode::None), "delete");
    check(m_model.SetCharFormat(0, 9, Mono(400, CFE_BOLD), CFM_SIZE | CFM_BOLD, UndoMode::None), "format");
    check(m_model.Replace(m_model.Length(), m_model.Length(), u"end", Mono(), UndoMode::None), "end");
    check(m_model.Replace(0, m_model.Length(), u"", Mono(), UndoMode::None), "all");
}

}  // namespace
