// Where the in-place editor lies over a text box: its rectangle under each
// vertical alignment, its growth when it asks for more height, its margins
// and background, and the window system's limits for far-off boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "document/Drawing.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewTextEditPlace : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(400, 300));
        View()->ApplyExactZoom(1.0);
        // 400 x 150 units: 160 x 60 pixels, room for a line of text.
        m_pBox = AddBox(300, 300, 400, 150, "Text");
        ASSERT_NE(m_pBox, nullptr);
        // The text box is the shape's own.
        SetBoxSize(400, 150);
        View()->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        if (View() != nullptr)
            View()->EndTextEdit(TRUE);
        ViewFixture::TearDown();
    }
    void SetBoxSize(double w, double h)
    {
        Text()->TextWidth.SetValue(w);
        Text()->TextHeight.SetValue(h);
    }
    CTextEditCtrl* Editor() const { return View()->GetTextEditor(); }
    CTextBlock* Text() const { return m_pBox->GetTextBlock(0); }
    // The text box in the view's mapping, grown by a pixel as the editor
    // is.
    CRect BoxRect() const
    {
        const double w = Text()->TextWidth.GetValue();
        const double h = Text()->TextHeight.GetValue();
        CRect rc(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (const CDPoint& corner : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)}) {
            const CPoint pt = View()->GetContext()->PageToDevicePoint(Text()->TextToParent(corner));
            rc.left = std::min<int>(rc.left, pt.x);
            rc.top = std::min<int>(rc.top, pt.y);
            rc.right = std::max<int>(rc.right, pt.x);
            rc.bottom = std::max<int>(rc.bottom, pt.y);
        }
        rc.InflateRect(1, 1);
        return rc;
    }
    CRect EditorRect() const
    {
        CRect rc;
        Editor()->GetWindowRect(&rc);
        View()->ScreenToClient(&rc);
        return rc;
    }
    // The editor's own answer to a request for a new height.
    void RequestHeight(int nHeight)
    {
        REQRESIZE req{};
        req.nmhdr.hwndFrom = Editor()->GetSafeHwnd();
        req.nmhdr.idFrom = CVelmoraView::kEditorId;
        req.nmhdr.code = EN_REQUESTRESIZE;
        const CRect rc = EditorRect();
        req.rc = CRect(rc.left, rc.top, rc.right, rc.top + nHeight);
        LRESULT result = 0;
        View()->OnTextEditRequestResize(&req.nmhdr, &result);
    }

    CShape* m_pBox = nullptr;
};

TEST_F(ViewTextEditPlace, TheEditorLiesOverTheBoxAlignedAsItsTextAndGrowsTheSameWay)
{
    struct Case {
        const char* id;
        BYTE nAlign;
        int nTopMove;     // how far the top moves when the editor grows by 20
        int nBottomMove;  // and the bottom
    };
    const Case cases[] = {
        {"top", 0, 0, 20},
        {"middle", 1, -10, 10},
        {"bottom", 2, -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Text()->GetFormat()->VerticalAlign.SetValue(c.nAlign);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        const CRect rcBox = BoxRect();
        const CRect rc = EditorRect();
        EXPECT_EQ(rc.left, rcBox.left);
        EXPECT_EQ(rc.right, rcBox.right + 1) << "a pixel more on the right";
        EXPECT_LT(rc.Height(), rcBox.Height()) << "one line of text";
        // Placed, the editor is grown by a pixel on each side; the height
        // it then asks for puts it on the text box's own edge.
        switch (c.nAlign) {
        case 0:
            EXPECT_NEAR(rc.top, rcBox.top, 1);
            break;
        case 1:
            EXPECT_LE(std::abs((rc.top - rcBox.top) - (rcBox.bottom - rc.bottom)), 2);
            break;
        default:
            EXPECT_NEAR(rc.bottom, rcBox.bottom, 1);
            break;
        }
        RequestHeight(rc.Height() + 20);
        const CRect rcGrown = EditorRect();
        EXPECT_EQ(rcGrown.Height(), rc.Height() + 20);
        // The first placement is grown by a pixel for the frame; the height
        // asked for already counts the frame: a pixel either way.
        EXPECT_NEAR(rcGrown.top - rc.top, c.nTopMove, 1);
        EXPECT_NEAR(rcGrown.bottom - rc.bottom, c.nBottomMove, 1);
        EXPECT_EQ(rcGrown.left, rc.left);
        EXPECT_EQ(rcGrown.right, rc.right);
        EXPECT_EQ(View()->m_bTextResized, 1);
        ASSERT_TRUE(View()->EndTextEdit(TRUE));
        EXPECT_EQ(View()->m_bTextResized, 0);
    }
}

TEST_F(ViewTextEditPlace, ARequestForTheSameHeightOrWithoutAnEditChangesNothing)
{
    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
    View()->m_bTextResized = 0;
    const CRect rc = EditorRect();
    RequestHeight(rc.Height());
    EXPECT_EQ(EditorRect(), rc);
    EXPECT_EQ(View()->m_bTextResized, 0);
    // A text taller than the window system allows asks for more with every
    // letter; the editor held at the limit has not changed its height.
    RequestHeight(50000);
    EXPECT_EQ(View()->m_bTextResized, 1);
    const CRect rcHeld = EditorRect();
    EXPECT_LE(rcHeld.Height(), 30000);
    View()->m_bTextResized = 0;
    RequestHeight(50020);
    EXPECT_EQ(EditorRect(), rcHeld);
    EXPECT_EQ(View()->m_bTextResized, 0);
    ASSERT_TRUE(View()->EndTextEdit(TRUE));
    RequestHeight(rc.Height() + 40);
    EXPECT_EQ(View()->m_bTextResized, 0);
}

TEST_F(ViewTextEditPlace, AnEmptyTextIsPlacedOverTheWholeBox)
{
    Text()->SetText("", nullptr);
    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
    // Placed before the editor asks for the height of its one empty line.
    View()->PlaceTextEditor(Text(), nullptr, 0);
    const CRect rcBox = BoxRect();
    const CRect rc = EditorRect();
    EXPECT_EQ(rc.top, rcBox.top);
    EXPECT_EQ(rc.Height(), rcBox.Height());
}

TEST_F(ViewTextEditPlace, TheMarginsOfTheBlockNarrowTheFormattingRectangle)
{
    struct Case {
        const char* id;
        double dLeft, dTop, dRight, dBottom;
        CRect inset;  // pixels at 100 %: 0.4 a unit
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 0, CRect(0, 0, 0, 0)},
        {"all sides", 25, 10, 50, 5, CRect(10, 4, 20, 2)},
        {"negative margins count as none", -25, -10, 50, 0, CRect(0, 0, 20, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTextBlockFormat* pFormat = Text()->GetFormat();
        pFormat->LeftMargin.SetValue(c.dLeft);
        pFormat->TopMargin.SetValue(c.dTop);
        pFormat->RightMargin.SetValue(c.dRight);
        pFormat->BottomMargin.SetValue(c.dBottom);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        CRect rcClient;
        Editor()->GetClientRect(&rcClient);
        CRect rcFormat;
        Editor()->GetRect(&rcFormat);
        EXPECT_EQ(rcFormat.left - rcClient.left, c.inset.left);
        EXPECT_EQ(rcFormat.top - rcClient.top, c.inset.top);
        EXPECT_EQ(rcClient.right - rcFormat.right, c.inset.right);
        EXPECT_EQ(rcClient.bottom - rcFormat.bottom, c.inset.bottom);
        ASSERT_TRUE(View()->EndTextEdit(TRUE));
    }
}

TEST_F(ViewTextEditPlace, TheBackgroundIsTheBoxsOrTheTextInvertedWhenTheyMeet)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    struct Case {
        const char* id;
        BYTE nTextBkgnd;
        BYTE nTextColor;
        COLORREF wanted;
    };
    const Case cases[] = {
        {"transparent shows colour 15", 0, 3, pDrawing->GetPaletteColor(15)},
        {"transparent under text of colour 15", 0, 15, pDrawing->GetPaletteColor(15) ^ 0xFFFFFFu},
        {"a background colour", 5, 0, pDrawing->GetPaletteColor(4)},
        {"text in the background colour", 5, 4, pDrawing->GetPaletteColor(4) ^ 0xFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Text()->GetFormat()->TextBkgnd.SetValue(c.nTextBkgnd);
        Text()->GetCharacterRun(0)->Color.SetValue(c.nTextColor);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        // Setting a colour answers the one it replaces.
        EXPECT_EQ(Editor()->SetBackgroundColor(FALSE, RGB(1, 2, 3)), c.wanted);
        ASSERT_TRUE(View()->EndTextEdit(TRUE));
    }
}

TEST_F(ViewTextEditPlace, AFarOffBoxKeepsTheEditorInsideTheWindowSystemsLimits)
{
    struct Case {
        const char* id;
        double x, y, w, h;
    };
    const Case cases[] = {
        {"far right and down", 200000.0, 200000.0, 400.0, 150.0},
        {"far left and up", -200000.0, -200000.0, 400.0, 150.0},
        {"wider than the limit", 300.0, 300.0, 200000.0, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBox = AddBox(c.x, c.y, c.w, c.h, "Far");
        SetBoxSize(c.w, c.h);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        const CRect rc = EditorRect();
        for (const int v : {rc.left, rc.top, rc.right, rc.bottom})
            EXPECT_LE(std::abs(v), 30000);
        EXPECT_LE(rc.Width(), 30000);
        EXPECT_GT(rc.Width(), 0);
        EXPECT_GT(rc.Height(), 0);
        ASSERT_TRUE(View()->EndTextEdit(TRUE));
    }
}

}  // namespace
}  // namespace viewtest
