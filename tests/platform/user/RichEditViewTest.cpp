// The rich-edit control's view in a real window: what an edit or a range
// repaints, the caret at its position with its line's height, and scrolling
// the caret into view.
#include <string>
#include <vector>

#include "platform/user/Caret.h"
#include "platform/user/Paint.h"
#include "platform/user/RichEditInternal.h"
#include "tests/platform/user/WindowFixture.h"

using namespace platform::richedit;

namespace wmtest {
namespace {

constexpr RECT kControl{10, 10, 210, 70};  // 200 x 60

class RichEditViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_hwndParent = MakeTop("parent", WS_POPUP | WS_VISIBLE, {50, 50, 350, 250});
        m_hwnd = CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, kControl.left,
                                kControl.top, kControl.right - kControl.left, kControl.bottom - kControl.top,
                                m_hwndParent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        m_pControl = reinterpret_cast<CRichEditControl*>(GetWindowLong(m_hwnd, 0));
        ASSERT_NE(m_pControl, nullptr);
        m_driver.RunUntilIdle();
    }
    // Paragraphs "line N" laid out in the whole client area, nothing left
    // to repaint.
    void Fill(int nParas)
    {
        std::u16string text;
        for (int i = 0; i < nParas; ++i)
            text += (i > 0 ? u"\nline " : u"line ") + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        CharFormat format;
        format.strFace = "Arial";
        m_pControl->m_model.Replace(0, m_pControl->m_model.Length(), text, format, UndoMode::None);
        m_pControl->m_model.SetSelection(0, 0);
        GetClientRect(m_hwnd, &m_pControl->m_rcFormat);
        m_pControl->LayoutAll();
        m_driver.RunUntilIdle();
        ValidateRect(m_hwnd, nullptr);
    }
    RECT Update()
    {
        RECT rc{};
        GetUpdateRect(m_hwnd, &rc, FALSE);
        return rc;
    }
    const CRichEditLayout& Layout() const { return m_pControl->m_layout; }

    HWND m_hwndParent = nullptr;
    HWND m_hwnd = nullptr;
    CRichEditControl* m_pControl = nullptr;
};

std::string Text(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom);
}

TEST_F(RichEditViewTest, ALetterRepaintsItsLineAndABreakTheLinesItMakes)
{
    Fill(3);
    const Line& second = Layout().LineAt(1);
    const int y = second.y;
    const int cy = second.cy;
    CharFormat format = m_pControl->m_model.FormatAt(0);
    m_pControl->Relayout(
        m_pControl->m_model.Replace(second.nStart + 2, second.nStart + 2, u"x", format, UndoMode::None));
    EXPECT_EQ(Text(Update()), Text({0, y, 200, y + cy}));

    // A break: the lines below move down with their pixels; the line split
    // in two is painted again.
    ValidateRect(m_hwnd, nullptr);
    m_pControl->Relayout(
        m_pControl->m_model.Replace(second.nStart + 1, second.nStart + 1, u"\n", format, UndoMode::None));
    EXPECT_EQ(Text(Update()), Text({0, y, 200, y + 2 * cy}));

    // A selection's lines.
    ValidateRect(m_hwnd, nullptr);
    m_pControl->InvalidateRange(Layout().LineAt(2).nStart + 1, 0);
    EXPECT_EQ(Text(Update()), Text({0, 0, 200, 3 * cy}));
}

// The pixels the control shows after edits that move the lines below, up
// or down, equal those of painting it all again.
TEST_F(RichEditViewTest, LinesMovedWithTheirPixelsLookAsIfPaintedAgain)
{
    Fill(8);  // "line N" and a break: paragraph N starts at 7 N
    const int cy = Layout().LineAt(0).cy;
    auto pixels = [this] {
        std::vector<COLORREF> out;
        HDC hdc = GetDC(m_hwnd);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                out.push_back(GetPixel(hdc, x, y));
        ReleaseDC(m_hwnd, hdc);
        return out;
    };
    auto repaint = [this, &pixels] {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateWindow(m_hwnd);
        return pixels();
    };
    const CharFormat format = m_pControl->m_model.FormatAt(0);
    struct Step {
        const char* what;
        int nScrolled;  // lines
        int nPos;
        int nRemove;
        std::u16string text;
    };
    for (const Step& step : {
             Step{"break", 0, 2, 0, u"\n"},
             Step{"join", 0, 2, 1, u""},
             Step{"two breaks", 0, 7, 0, u"\n\n"},
             Step{"join two: the lines below come into sight", 0, 6, 3, u""},
             Step{"scrolled, a break", 1, 16, 0, u"\n"},
             Step{"scrolled, a join", 1, 16, 1, u""},
             Step{"scrolled, two joins", 1, 20, 8, u""},
         }) {
        m_pControl->m_layout.SetScrollY(step.nScrolled * cy);
        repaint();
        m_pControl->Relayout(m_pControl->m_model.Replace(step.nPos, step.nPos + step.nRemove, step.text,
                                                         format, UndoMode::None));
        EXPECT_EQ(Layout().ScrollY(), step.nScrolled * cy) << step.what;
        UpdateWindow(m_hwnd);
        const std::vector<COLORREF> moved = pixels();
        EXPECT_TRUE(moved == repaint()) << step.what;
    }
}

TEST_F(RichEditViewTest, TheCaretStandsAtItsPositionAsHighAsItsLineAndScrollsIntoView)
{
    Fill(12);  // taller than the control
    m_pControl->m_bFocus = true;
    const int nEnd = m_pControl->m_model.Length();
    m_pControl->m_model.SetSelection(nEnd, nEnd);
    EXPECT_TRUE(m_pControl->ScrollToCaret());
    EXPECT_FALSE(m_pControl->ScrollToCaret());
    m_pControl->UpdateCaret();
    const Line& last = Layout().LineAt(Layout().LineCount() - 1);
    EXPECT_EQ(Layout().ScrollY(), last.y + last.cy - 60);
    platform::CaretInfo caret = platform::GetCaretInfo();
    EXPECT_EQ(caret.hwnd, m_hwnd);
    const POINT pt = Layout().PosFromChar(nEnd);
    EXPECT_EQ(caret.rc.left, pt.x);
    EXPECT_EQ(caret.rc.top, pt.y);
    EXPECT_EQ(caret.rc.bottom, 60);
    EXPECT_EQ(caret.rc.bottom - caret.rc.top, last.cy);

    // Back to the top.
    m_pControl->m_model.SetSelection(0, 0);
    EXPECT_TRUE(m_pControl->ScrollToCaret());
    EXPECT_EQ(Layout().ScrollY(), 0);
    m_pControl->UpdateCaret();
    caret = platform::GetCaretInfo();
    EXPECT_EQ(caret.rc.top, 0);
    EXPECT_EQ(caret.rc.left, 0);
}

TEST_F(RichEditViewTest, AnEmptyRectangleNeverScrolls)
{
    Fill(12);
    m_pControl->m_rcFormat = {0, 0, 0, 0};
    m_pControl->LayoutAll();
    const int nEnd = m_pControl->m_model.Length();
    m_pControl->m_model.SetSelection(nEnd, nEnd);
    EXPECT_FALSE(m_pControl->ScrollToCaret());
    EXPECT_EQ(Layout().ScrollY(), 0);
    EXPECT_GT(Layout().ContentHeight(), 0);  // each character on a line of its own, still laid out
}

}  // namespace
}  // namespace wmtest
