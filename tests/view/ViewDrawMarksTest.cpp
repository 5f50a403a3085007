// The marks the view draws over its picture, on pixels: handles of up to 25
// selected objects and dotted magenta outlines above that, the active
// object's red frame, the note icon of a map node, and partial repaints
// that take old marks away.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(250, 0, 0);
constexpr int kNoteBitmap = 1;

using Pixels = std::set<std::pair<int, int>>;

// The pixels where two canvases differ.
Pixels Difference(const PixelCanvas& a, const PixelCanvas& b)
{
    Pixels diff;
    for (int y = 0; y < a.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                diff.insert({x, y});
    return diff;
}

bool Near(const std::pair<int, int>& p, const CRect& rc, int nMargin)
{
    return p.first >= rc.left - nMargin && p.first <= rc.right + nMargin && p.second >= rc.top - nMargin
        && p.second <= rc.bottom + nMargin;
}

// A page of 700 x 450 units (280 x 180 pixels at (10, 10)) with 26 boxes
// of 30 x 20 units, 90 units apart in rows of seven.
class ViewDrawMarks : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(300, 200); }
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
        for (int i = 0; i < 26; ++i) {
            const double x = 50.0 + 90.0 * (i % 7);
            const double y = 50.0 + 100.0 * (i / 7);
            CShape* pBox = AddLaidOutBox(x, y, 30.0, 20.0);
            ASSERT_NE(pBox, nullptr);
            m_boxes.push_back(pBox);
            m_rects.push_back(DeviceRect(CDRect(x - 15.0, y - 10.0, x + 15.0, y + 10.0)));
        }
    }

    void Select(int nCount)
    {
        View()->m_selection.clear();
        for (int i = 0; i < nCount; ++i)
            View()->m_selection.push_back(std::make_unique<CSelItem>(m_boxes[size_t(i)], m_boxes[size_t(i)]));
    }

    // The window after a full paint.
    void Snapshot(PixelCanvas& canvas)
    {
        Repaint();
        ReadWindow(canvas);
    }

    std::vector<CShape*> m_boxes;
    std::vector<CRect> m_rects;  // device pixels
};

TEST_F(ViewDrawMarks, HandlesUpTo25AndOutlinesAbove)
{
    struct Case {
        const char* id;
        int nSelected;
        BYTE bPointSelection;
        bool bOutlines;  // dotted magenta outlines instead of handles
    };
    const Case cases[] = {
        {"one selected", 1, 0, false},
        {"25 selected", 25, 0, false},
        {"26 selected", 26, 0, true},
        {"26 selected with points picked", 26, 1, false},
    };
    PixelCanvas plain(Client().cx, Client().cy);
    Select(0);
    Snapshot(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.nSelected);
        View()->m_bPointSelection = c.bPointSelection;
        PixelCanvas marked(Client().cx, Client().cy);
        Snapshot(marked);
        const Pixels diff = Difference(plain, marked);
        // Every box selected shows marks near it; those not selected none.
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            int nNear = 0;
            for (const auto& p : diff)
                nNear += Near(p, m_rects[i], 0) ? 1 : 0;
            if (int(i) < c.nSelected)
                EXPECT_GT(nNear, 0) << "box " << i;
            else
                EXPECT_EQ(nNear, 0) << "box " << i;
        }
        int nMagenta = 0;
        int nOffOutline = 0;
        for (const auto& p : diff) {
            nMagenta += marked.Pixel(p.first, p.second) == kMagenta ? 1 : 0;
            bool bOnOutline = false;
            for (const CRect& rc : m_rects)
                bOnOutline = bOnOutline || Near(p, rc, 1);
            nOffOutline += bOnOutline ? 0 : 1;
        }
        if (c.bOutlines) {
            EXPECT_EQ(nMagenta, int(diff.size()));
            EXPECT_EQ(nOffOutline, 0);
        } else {
            EXPECT_EQ(nMagenta, 0);
            // Handle glyphs reach beyond the outlines.
            EXPECT_GT(nOffOutline, 0);
        }
    }
    View()->m_bPointSelection = 0;
    Select(0);
}

TEST_F(ViewDrawMarks, ActiveObjectHasARedFrame)
{
    PixelCanvas plain(Client().cx, Client().cy);
    Snapshot(plain);
    for (int nBox : {0, 12, 25}) {
        SCOPED_TRACE(nBox);
        View()->m_pActiveShape = m_boxes[size_t(nBox)];
        PixelCanvas active(Client().cx, Client().cy);
        Snapshot(active);
        View()->m_pActiveShape = nullptr;
        const Pixels diff = Difference(plain, active);
        const CRect& rc = m_rects[size_t(nBox)];
        EXPECT_GE(int(diff.size()), 2 * (rc.Width() + rc.Height()) - 4);
        for (const auto& p : diff) {
            EXPECT_EQ(active.Pixel(p.first, p.second), kRed) << p.first << ", " << p.second;
            EXPECT_TRUE(Near(p, rc, 1)) << p.first << ", " << p.second;
        }
    }
}

// A central theme with a note shows the note icon right of its top right
// corner, copied from the note bitmap; without a note it shows none.
TEST_F(ViewDrawMarks, NoteIconOfAMapNode)
{
    // 60 x 20 units at (560, 350): its top right corner is (590, 340).
    CShape* pTheme = AddLaidOutBox(560.0, 350.0, 60.0, 20.0, "Theme");
    ASSERT_NE(pTheme, nullptr);
    ASSERT_NE(pTheme->GetTextBlock(0), nullptr);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    PixelCanvas plain(Client().cx, Client().cy);
    Snapshot(plain);

    struct Case {
        const char* id;
        const char* pszNote;
    };
    const Case cases[] = {{"note", "Call the printer"}, {"no note", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pTheme->SetDesc(c.pszNote);
        PixelCanvas window(Client().cx, Client().cy);
        Snapshot(window);
        const Pixels diff = Difference(plain, window);
        if (*c.pszNote == '\0') {
            EXPECT_TRUE(diff.empty());
            continue;
        }
        // 5 units right of the corner, its top 3 pixels above it.
        const CRect rc = DeviceRect(CDRect(530.0, 340.0, 590.0, 360.0));
        const CPoint corner = View()->GetContext()->PageToDevicePoint(CDPoint(590.0 + 5.0, 340.0));
        const CPoint topLeft(corner.x, corner.y - 3);
        EXPECT_EQ(topLeft.y, rc.top - 3);
        EXPECT_EQ(topLeft.x, rc.right + 2);
        const std::vector<COLORREF> note =
            pixeltest::BitmapPixels(static_cast<HBITMAP>(Doc()->GetMarkBitmap(kNoteBitmap)->GetSafeHandle()));
        ASSERT_EQ(note.size(), 100u);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(window.Pixel(topLeft.x + x, topLeft.y + y), note[size_t(y * 10 + x)])
                    << x << ", " << y;
        for (const auto& p : diff)
            EXPECT_TRUE(p.first >= topLeft.x && p.first < topLeft.x + 10 && p.second >= topLeft.y
                        && p.second < topLeft.y + 10)
                << p.first << ", " << p.second;
    }
    pTheme->SetDesc("");
}

// A partial repaint takes away the marks of what is no longer selected
// when the changed area, the remembered marks area or the redraw-all flag
// covers them.
TEST_F(ViewDrawMarks, PartialRepaintClearsOldMarks)
{
    PixelCanvas plain(Client().cx, Client().cy);
    Select(0);
    Snapshot(plain);
    struct Case {
        const char* id;
        bool bInvalidateObject;  // the deselected box adds its area
        bool bRememberMarks;     // its area is the marks area drawn last
        bool bRedrawAll;
        bool bCleared;
    };
    const Case cases[] = {
        {"object's area", true, false, false, true},
        {"remembered marks", false, true, false, true},
        {"redraw all", false, false, true, true},
        {"elsewhere only", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(1);
        PixelCanvas marked(Client().cx, Client().cy);
        Snapshot(marked);
        ASSERT_FALSE(Difference(plain, marked).empty());
        CViewContext* pContext = View()->GetContext();
        Select(0);
        // Either the box marks its own area for repaint, or something far
        // from it changed.
        if (c.bInvalidateObject)
            m_boxes[0]->Invalidate();
        else
            pContext->SetInvalidRect(CDRect(600.0, 400.0, 610.0, 410.0));
        if (c.bRememberMarks)
            View()->m_rcMarks = CDRect(35.0, 40.0, 65.0, 60.0);
        View()->m_bRedrawAll = c.bRedrawAll ? 1 : 0;
        View()->RedrawPage();
        Pump();
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        const Pixels left = Difference(plain, window);
        EXPECT_EQ(left.empty(), c.bCleared) << left.size() << " pixels differ from the unselected picture";
        EXPECT_EQ(View()->m_bRedrawAll, 0);
        EXPECT_TRUE(View()->m_rcMarks.IsNull());
        EXPECT_TRUE(pContext->GetInvalidRect().IsNull());
    }
}

}  // namespace
}  // namespace viewtest
