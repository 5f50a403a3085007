// The picture of what a drag carries (BuildDragPreview): the moved objects
// drawn on white as the view draws them, where the drag shows them, and
// left where the drag had taken them; the limit on the rounded size before
// the extra pixel, at several zooms; extents without area or not finite;
// the text block of a text-block drag, none for an empty text; and the
// delayed picture of a text-block drag built from it and erased again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/Gdi.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// A page of 700 x 450 units at (10, 10): at zoom 1 a unit is 0.4 pixels,
// so 2.5 units are a pixel.
class ViewDragPreview : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(kWidth, kHeight); }
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
    }
    void TearDown() override
    {
        CVelmoraView* pView = View();
        pView->m_tempShapes.clear();
        pView->m_pHitShape = nullptr;
        pView->m_pTextDragBitmap.reset();
        pView->GetContext()->SetInteractionMode(modeIdle);
        ViewDrawFixture::TearDown();
    }

    // The objects as a move holds them.
    void Move(const std::vector<CPaint*>& objects, const CDPoint& offset)
    {
        CVelmoraView* pView = View();
        pView->GetContext()->SetInteractionMode(modeMoveObjects);
        pView->m_tempShapes.clear();
        for (CPaint* pObject : objects) {
            CMoveRecord record;
            record.m_pShape = pObject;
            pView->m_tempShapes.push_back(std::move(record));
            pObject->SetInteractionState(INTERACT_MOVE);
        }
        pView->m_ptMoveOffset = offset;
    }
    static CDPoint Pin(const CPaint* pShape)
    {
        const CTransformCells& t = *pShape->GetTransformCells();
        return CDPoint(t.PinX.GetValue(), t.PinY.GetValue());
    }
    // The preview's pixels.
    void ReadPreview(PixelCanvas& canvas) const
    {
        ASSERT_NE(View()->m_pTextDragBitmap, nullptr);
        const HBITMAP hBitmap = static_cast<HBITMAP>(View()->m_pTextDragBitmap->GetSafeHandle());
        const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hBitmap);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(canvas.m_nWidth) * canvas.m_nHeight);
        for (int y = 0; y < canvas.m_nHeight; ++y)
            for (int x = 0; x < canvas.m_nWidth; ++x)
                PutPixel(canvas, x, y, pixels[static_cast<size_t>(y) * canvas.m_nWidth + x]);
    }
};

// The moved objects are drawn on white exactly as the view draws them at
// rest; when the drag has taken their cells on (their bounds not yet), the
// picture is the same and the cells are left where the drag took them.
TEST_F(ViewDragPreview, ObjectsAreDrawnAsTheViewDrawsThemAndPutBack)
{
    // 100 x 50 units at (200, 150) and 25 x 50 at (325, 150), a gap of 10
    // pixels between them.
    CShape* pBox = AddLaidOutBox(250.0, 175.0, 100.0, 50.0);
    CShape* pOther = AddLaidOutBox(337.5, 175.0, 25.0, 50.0);
    ASSERT_NE(pOther, nullptr);
    Repaint();
    PixelCanvas picture(kWidth, kHeight);
    ReadPicture(picture);
    CDPoint lower = *pBox->GetBoundsMin();
    CDPoint upper = *pBox->GetBoundsMax();
    lower =
        CDPoint(std::fmin(lower.x, pOther->GetBoundsMin()->x), std::fmin(lower.y, pOther->GetBoundsMin()->y));
    upper =
        CDPoint(std::fmax(upper.x, pOther->GetBoundsMax()->x), std::fmax(upper.y, pOther->GetBoundsMax()->y));
    const CPoint corner = View()->GetContext()->PageToDevicePoint(lower);
    const CSize size(static_cast<int>(std::lround((upper.x - lower.x) * 0.4)) + 1,
                     static_cast<int>(std::lround((upper.y - lower.y) * 0.4)) + 1);

    struct Case {
        const char* id;
        CDPoint offset;
    };
    const Case kCases[] = {
        {"at the press", CDPoint(0.0, 0.0)},
        {"dragged 10 pixels left and 5 down", CDPoint(25.0, -12.5)},
        {"dragged a fraction of a pixel", CDPoint(-1.0, 0.3)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // The drag has moved the cells by minus the offset; the bounds stay
        // until the page is laid out again.
        pBox->MoveBy(CDPoint(0.0, 0.0) - c.offset);
        pOther->MoveBy(CDPoint(0.0, 0.0) - c.offset);
        const CDPoint boxPin = Pin(pBox);
        const CDPoint otherPin = Pin(pOther);
        Move({pBox, pOther}, c.offset);
        ASSERT_EQ(View()->BuildDragPreview(), 1);
        EXPECT_EQ(View()->m_ptTextDragOrigin, lower);
        ASSERT_EQ(View()->m_sizeTextDrag, size);
        PixelCanvas preview(size.cx, size.cy);
        ReadPreview(preview);
        PixelCanvas expected(size.cx, size.cy);
        ::BitBlt(expected.m_hdc, 0, 0, size.cx, size.cy, picture.m_hdc, corner.x, corner.y, SRCCOPY);
        ExpectSameImage(preview, expected);
        EXPECT_FALSE(preview.PixelsNot(pixeltest::kWhite).empty()) << "the outlines";
        const CPoint gap = View()->GetContext()->PageToDevicePoint(CDPoint(312.5, 175.0));
        EXPECT_EQ(preview.Pixel(gap.x - corner.x, gap.y - corner.y), pixeltest::kWhite)
            << "between the boxes";
        EXPECT_EQ(Pin(pBox), boxPin);
        EXPECT_EQ(Pin(pOther), otherPin);
        EXPECT_EQ(pBox->GetInteraction(), INTERACT_MOVE);
        pBox->MoveBy(c.offset);
        pOther->MoveBy(c.offset);
    }
}

// The limit holds for the rounded size before the extra pixel, counted in
// 64 bits, at any zoom; no area, guides or objects the move does not carry
// build none.
TEST_F(ViewDragPreview, TheLimitAndTheExtentsThatBuildNone)
{
    struct Case {
        const char* id;
        double dZoom;
        double w;  // units
        double h;
        bool bBuilt;
        CSize size;
    };
    const Case kCases[] = {
        {"2000 x 1000 pixels", 1.0, 5000.0, 2500.0, false, CSize()},
        {"1999 x 1000 pixels", 1.0, 4997.5, 2500.0, true, CSize(2000, 1001)},
        {"1999.4 rounds to 1999", 1.0, 4998.5, 2500.0, true, CSize(2000, 1001)},
        {"1999.6 rounds to 2000", 1.0, 4999.0, 2500.0, false, CSize()},
        {"2000 x 1000 at zoom 2", 2.0, 2500.0, 1250.0, false, CSize()},
        {"1999 x 1000 at zoom 0.5", 0.5, 9995.0, 5000.0, true, CSize(2000, 1001)},
        {"far beyond the int range at the largest zoom", 40.0, 1.0e9, 1.0e9, false, CSize()},
        {"less than a pixel", 1.0, 1.0, 1.0, true, CSize(1, 1)},
        {"without width", 1.0, 0.0, 50.0, false, CSize()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->GetContext()->SetZoom(c.dZoom);
        View()->GetContext()->UpdateScale();
        CShape* pBox = AddLaidOutBox(100.0, 100.0, c.w, c.h);
        ASSERT_NE(pBox, nullptr);
        // Bounds of exactly the box, whatever its outline adds.
        pBox->SetBounds(CDPoint(100.0 - c.w / 2, 100.0 - c.h / 2), CDPoint(100.0 + c.w / 2, 100.0 + c.h / 2));
        Move({pBox}, CDPoint(0.0, 0.0));
        EXPECT_EQ(View()->BuildDragPreview(), c.bBuilt ? 1 : 0);
        EXPECT_EQ(View()->m_pTextDragBitmap != nullptr, c.bBuilt);
        if (c.bBuilt) {
            EXPECT_EQ(View()->m_sizeTextDrag, c.size);
        }
        pBox->SetInteractionState(INTERACT_IDLE);
        View()->m_tempShapes.clear();
    }

    // Nothing the move carries: objects not in the move's state, guides.
    CShape* pBox = AddLaidOutBox(100.0, 100.0, 50.0, 50.0);
    Move({pBox}, CDPoint(0.0, 0.0));
    pBox->SetInteractionState(INTERACT_IDLE);
    EXPECT_EQ(View()->BuildDragPreview(), 0);
    pBox->SetBounds(CDPoint(std::nan(""), 0.0), CDPoint(10.0, 10.0));
    pBox->SetInteractionState(INTERACT_MOVE);
    EXPECT_EQ(View()->BuildDragPreview(), 0) << "bounds not finite";
}

// A text-block drag: the laid-out text, moved by the offset; none for an
// empty text or an offset that is not finite. The delayed picture shows it
// and takes it off again.
TEST_F(ViewDragPreview, TheTextBlockOfATextDrag)
{
    CShape* pBox = AddLaidOutBox(250.0, 175.0, 200.0, 100.0, "Topic");
    ASSERT_NE(pBox, nullptr);
    CVelmoraView* pView = View();
    pView->GetContext()->SetInteractionMode(modeMoveTextBlock);
    pView->m_pHitShape = pBox;
    pBox->SetInteractionState(CTextBlock::kDragMove);
    CTextBlock* pText = pBox->GetTextBlock(0);
    pText->LayoutText(nullptr);
    CDPoint lower;
    CDPoint upper;
    pText->UnionTextExtent(lower, upper, TRUE);
    const CDPoint pin = Pin(pBox);

    pView->m_ptMoveOffset = CDPoint(10.0, -5.0);
    ASSERT_EQ(pView->BuildDragPreview(), 1);
    EXPECT_EQ(pView->m_ptTextDragOrigin, lower + CDPoint(10.0, -5.0));
    const CSize size = pView->m_sizeTextDrag;
    EXPECT_GT(size.cx, 1);
    EXPECT_GT(size.cy, 1);
    PixelCanvas preview(size.cx, size.cy);
    ReadPreview(preview);
    EXPECT_FALSE(preview.PixelsNot(pixeltest::kWhite).empty()) << "the text is drawn";
    EXPECT_EQ(Pin(pBox), pin);
    CDPoint lowerAfter;
    CDPoint upperAfter;
    pText->UnionTextExtent(lowerAfter, upperAfter, TRUE);
    EXPECT_EQ(lowerAfter, lower) << "the text block is put back";

    // The delayed picture, drawn and erased, leaves the window as it was.
    Repaint();
    PixelCanvas before(kWidth, kHeight);
    ReadWindow(before);
    pView->m_pTextDragBitmap.reset();
    pView->m_bDragFeedback = 1;
    pView->DrawDragFeedback(TRUE);
    EXPECT_EQ(pView->m_bDragFeedback, 1);
    EXPECT_NE(pView->m_pTextDragBitmap, nullptr);
    PixelCanvas shown(kWidth, kHeight);
    ReadWindow(shown);
    EXPECT_NE(shown.Pixels(), before.Pixels()) << "the picture shows";
    pView->DrawDragFeedback(FALSE);
    PixelCanvas after(kWidth, kHeight);
    ReadWindow(after);
    ExpectSameImage(after, before);

    pView->m_ptMoveOffset = CDPoint(std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_EQ(pView->BuildDragPreview(), 0) << "an offset not finite";
    pView->m_ptMoveOffset = CDPoint(0.0, 0.0);
    pText->SetText("", nullptr);
    EXPECT_EQ(pView->BuildDragPreview(), 0) << "an empty text";
    EXPECT_EQ(pView->m_pTextDragBitmap, nullptr);
    pBox->SetInteractionState(INTERACT_IDLE);
}

}  // namespace
}  // namespace viewtest
