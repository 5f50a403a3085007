// The raster picture shape: a new picture, the sizing rule of every intake
// at drawing scales 1 and 10 on a 96 dpi screen, who owns the bitmap and
// the palette, copies through the packed-DIB block form, and the box and
// handle hit tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "platform/mfc/GdiObject.h"
#include "tests/engine/shapes/RasterPage.h"
#include "tests/engine/shapes/TestColors.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using namespace rastertest;

namespace {

using colortest::Noise;

// The caller owns the new bitmap until it hands it to a picture or a CBitmap.
HBITMAP NoiseBitmap(int w, int h)
{
    return pixeltest::PaintedBitmap(w, h, Noise);
}

// A GDI object that has been deleted answers no GetObject.
bool IsLive(HGDIOBJ h)
{
    // The buffer serves palettes as well: for a palette GetObject writes just a 16-bit entry
    // count, which fits in a BITMAP.
    BITMAP bm{};
    return GetObject(h, sizeof bm, &bm) != 0;
}

HPALETTE SmallPalette()
{
    // LOGPALETTE declares room for one entry, so a local structure is enough here; more entries
    // would need a larger block of memory.
    LOGPALETTE lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = 1;
    lp.palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
    return CreatePalette(&lp);
}

// Plain copies of the cell values, so a placement taken before a call can be compared with one
// taken after it.
struct Placement {
    double w, h, pinX, pinY;
};

Placement PlacementOf(const CRasterPicture& picture)
{
    const CTransformCells& x = *picture.GetTransformCells();
    return {x.Width.GetValue(), x.Height.GetValue(), x.PinX.GetValue(), x.PinY.GetValue()};
}

TEST(RasterPicture, NewPictureIsEmptyAndShowsNoBorder)
{
    // The picture stands on no page, so construction and these getters must work without one.
    CRasterPicture picture;
    EXPECT_EQ(picture.GetType(), SHAPE_RASTER);
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.GetPalette(), nullptr);
    EXPECT_EQ(picture.GetLineFormat()->LinePattern, 0);
    EXPECT_EQ(picture.GetDblClickAction(), 1);
    EXPECT_EQ(picture.GetStoredSize().cx, 0);
    EXPECT_EQ(picture.GetStoredSize().cy, 0);
}

// w = px / 0.4 x s and h = py / 0.4 x s, truncated after the scale, at
// least 1 x s; each intake sizes alike.
TEST(RasterPicture, SizingRuleAtScalesOneAndTen)
{
    struct Row {
        const char* id;
        int px, py;
        double dScale;
        double w, h;
    };
    // 101 / 0.4 = 252.5 gives 252 at scale 1 but 2525 at scale 10, because the fraction is cut
    // after the multiplication. Cutting first would give 2520, and 70 instead of 75 for three
    // pixels. At scale 0.1 one pixel comes to 0.25, which truncates to 0 and is raised to the
    // minimum of 1 x 0.1.
    const Row rows[] = {
        {"96 dpi example", 101, 50, 1.0, 252, 125},         {"one pixel", 1, 1, 1.0, 2, 2},
        {"example at scale 10", 101, 50, 10.0, 2525, 1250}, {"one pixel at scale 10", 1, 1, 10.0, 25, 25},
        {"truncated after the scale", 3, 1, 10.0, 75, 25},  {"below one unit", 1, 1, 0.1, 0.1, 0.1},
    };
    // The three ways in are a CBitmap object, a bare handle and a file. Each runs through the
    // whole table, so a rule applied in one and not another shows up.
    enum Intake { kSetBitmap, kSetBitmapHandle, kLoadFile };
    const std::string dir = testenv::MakeTempDir("raster-sizing");
    for (const Row& row : rows) {
        for (Intake intake : {kSetBitmap, kSetBitmapHandle, kLoadFile}) {
            SCOPED_TRACE(std::string(row.id) + " intake " + std::to_string(intake));
            CRasterPage page(row.dScale);
            CRasterPicture* pPicture = page.AddPicture();
            if (intake == kSetBitmap) {
                CBitmap bitmap;
                // Attach makes the CBitmap the owner. SetBitmap must take the handle out again, or
                // the object's destructor would delete the bitmap the picture now holds.
                bitmap.Attach(NoiseBitmap(row.px, row.py));
                pPicture->SetBitmap(bitmap, nullptr, 40.0, 30.0);
                EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);  // taken out of the caller's object
            } else if (intake == kSetBitmapHandle) {
                // TRUE asks for the resize; with FALSE the position and the sizing rule are not
                // applied.
                pPicture->SetBitmapHandle(NoiseBitmap(row.px, row.py), nullptr, 40.0, 30.0, TRUE);
            } else {
                const std::string path = dir + "/picture.bmp";
                // A 24-bit row is padded to a multiple of four bytes: 101 pixels take 303 bytes,
                // stored as 304. The content is filler, since this test looks at sizes and not at
                // colours.
                testenv::WriteFile(
                    path,
                    bytetest::BmpFile({.width = row.px, .height = row.py, .bits = 24}, "",
                                      std::string(size_t(row.py) * ((row.px * 3 + 3) & ~3), 'x')));
                pPicture->LoadBitmapFile(path.c_str(), 40.0, 30.0);
            }
            ASSERT_NE(pPicture->GetBitmap(), nullptr);
            const Placement p = PlacementOf(*pPicture);
            EXPECT_DOUBLE_EQ(p.w, row.w);
            EXPECT_DOUBLE_EQ(p.h, row.h);
            EXPECT_DOUBLE_EQ(p.pinX, 40.0);
            EXPECT_DOUBLE_EQ(p.pinY, 30.0);
            // The local pin follows the box by formula, its cache too.
            CTransformCells& cells = *pPicture->GetTransformCells();
            EXPECT_DOUBLE_EQ(pPicture->GetLocPinX(), row.w / 2);
            EXPECT_DOUBLE_EQ(pPicture->GetLocPinY(), row.h / 2);
            // Doubling the width and recalculating must move the pin to the old full width. A pin
            // stored as a plain number would stay at half of it. The width is put back afterwards
            // because the checks below use the original box.
            cells.Width.SetValue(row.w * 2);
            cells.LocPinX.Recalculate();
            EXPECT_DOUBLE_EQ(pPicture->GetLocPinX(), row.w);
            cells.Width.SetValue(row.w);
            cells.LocPinX.Recalculate();
            // The pin lies at the middle of the box, so the local origin is half a width to its
            // left: for a width of 252 that is 40 - 126 = -86.
            EXPECT_DOUBLE_EQ(pPicture->LocalToPage(CDPoint(0, 0)).x, 40.0 - row.w / 2);
            // Handles and bounds follow the new box.
            ASSERT_EQ(pPicture->GetHandles().size(), 8u);
            // Handle 4 is the corner opposite the local origin, so its position equals the box
            // size, and handles left over from the old box would fail here.
            EXPECT_DOUBLE_EQ(pPicture->GetHandles()[4].m_Pos.x, row.w);
            EXPECT_DOUBLE_EQ(pPicture->GetHandles()[4].m_Pos.y, row.h);
            // The bounds come from page coordinates, where the subtraction can round, hence a
            // tolerance instead of an exact match.
            EXPECT_NEAR(pPicture->GetBoundsMax()->x - pPicture->GetBoundsMin()->x, row.w, 1e-9);
        }
    }
}

TEST(RasterPicture, HandleWithoutResizeChangesNothingElse)
{
    CRasterPage page;
    CRasterPicture* pPicture = page.AddPicture();
    pPicture->SetBitmapHandle(NoiseBitmap(10, 10), nullptr, 40.0, 30.0, TRUE);
    const Placement before = PlacementOf(*pPicture);
    // The 10 x 10 picture has a 25 x 25 box. With a resize this 100 x 20 bitmap would make it 250
    // x 50, so an unwanted resize cannot go unnoticed.
    HBITMAP hNew = NoiseBitmap(100, 20);
    pPicture->SetBitmapHandle(hNew, nullptr, 500.0, 500.0, FALSE);
    const Placement after = PlacementOf(*pPicture);
    EXPECT_EQ(pPicture->GetBitmap(), hNew);
    // Exact equality is right here: the cells are to be left alone, not computed again to nearly
    // the same value.
    EXPECT_EQ(after.w, before.w);
    EXPECT_EQ(after.h, before.h);
    EXPECT_EQ(after.pinX, before.pinX);
    EXPECT_EQ(after.pinY, before.pinY);
    // The XML reader empties a picture this way.
    pPicture->SetBitmapHandle(nullptr, nullptr, 0.0, 0.0, FALSE);
    EXPECT_EQ(pPicture->GetBitmap(), nullptr);
    // Setting a null handle also releases the bitmap the picture owned, so the caller must not use
    // or delete it afterwards.
    EXPECT_FALSE(IsLive(hNew));
}

TEST(RasterPicture, ShapeOwnsBitmapAndPalette)
{
    HBITMAP hFirst = NoiseBitmap(4, 4);
    HPALETTE hFirstPalette = SmallPalette();
    HBITMAP hSecond = NoiseBitmap(4, 4);
    HPALETTE hSecondPalette = SmallPalette();
    {
        // The inner block ends the picture's life, so the checks after it see what the destructor
        // released.
        CRasterPicture picture;
        picture.SetBitmapHandle(hFirst, hFirstPalette, 0, 0, FALSE);
        // Handed the same handles again: nothing is released.
        picture.SetBitmapHandle(hFirst, hFirstPalette, 0, 0, FALSE);
        // A setter that deleted its old handle without comparing it with the new one would destroy
        // the very bitmap it was about to keep.
        EXPECT_TRUE(IsLive(hFirst));
        EXPECT_TRUE(IsLive(hFirstPalette));
        // Replaced: the old ones are released.
        picture.SetBitmapHandle(hSecond, hSecondPalette, 0, 0, FALSE);
        EXPECT_FALSE(IsLive(hFirst));
        EXPECT_FALSE(IsLive(hFirstPalette));
        EXPECT_TRUE(IsLive(hSecond));
    }
    // Destroyed without a Clear first.
    EXPECT_FALSE(IsLive(hSecond));
    EXPECT_FALSE(IsLive(hSecondPalette));

    CRasterPicture cleared;
    HBITMAP hThird = NoiseBitmap(4, 4);
    // The palette's handle is not kept by the test; the picture is its owner from this call on.
    cleared.SetBitmapHandle(hThird, SmallPalette(), 0, 0, FALSE);
    cleared.Clear();
    EXPECT_EQ(cleared.GetBitmap(), nullptr);
    EXPECT_EQ(cleared.GetPalette(), nullptr);
    EXPECT_FALSE(IsLive(hThird));
}

TEST(RasterPicture, CopiesCarryPixelsButNoPalette)
{
    CRasterPage page;
    CRasterPicture* pSource = page.AddPicture();
    // The source is given a palette so that a null palette in the copy means it was left out, not
    // that there was none to copy. The 7 pixels give a width of 17.5, truncated to 17.
    pSource->SetBitmapHandle(NoiseBitmap(7, 5), SmallPalette(), 40.0, 30.0, TRUE);
    // The negative height shows that the stored size travels as it is, sign included.
    pSource->SetStoredSize(SIZE{12, -3});

    struct Way {
        const char* id;
        bool bClone;
    };
    for (const Way way : {Way{"CopyFrom", false}, Way{"Clone", true}}) {
        SCOPED_TRACE(way.id);
        // This owns the clone until the end of the pass; pCopy merely points at it, or at the
        // local picture in the CopyFrom pass.
        std::unique_ptr<CPaint> pCloned;
        CRasterPicture copied;
        // A copy target that held a picture of its own lets it go.
        HBITMAP hOld = NoiseBitmap(2, 2);
        copied.SetBitmapHandle(hOld, SmallPalette(), 0, 0, FALSE);
        CRasterPicture* pCopy = &copied;
        if (way.bClone) {
            pCloned = pSource->Clone();
            ASSERT_NE(pCloned, nullptr);
            ASSERT_EQ(pCloned->GetType(), SHAPE_RASTER);
            // The cast is unchecked, so the type test before it has to stop the run if the clone
            // is another kind of shape.
            pCopy = static_cast<CRasterPicture*>(pCloned.get());
        } else {
            copied.CopyFrom(*pSource);
            EXPECT_FALSE(IsLive(hOld));
        }
        ASSERT_NE(pCopy->GetBitmap(), nullptr);
        // Each shape deletes its own bitmap, so a copy that shared the handle would lead to two
        // deletions of one object. The pixels must match all the same.
        EXPECT_NE(pCopy->GetBitmap(), pSource->GetBitmap());
        EXPECT_EQ(pCopy->GetPalette(), nullptr);
        EXPECT_EQ(pixeltest::BitmapPixels(pCopy->GetBitmap()), pixeltest::BitmapPixels(pSource->GetBitmap()));
        EXPECT_EQ(pCopy->GetStoredSize().cx, 12);
        EXPECT_EQ(pCopy->GetStoredSize().cy, -3);
        EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->Width.GetValue(), 17.0);
        EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->PinX.GetValue(), 40.0);
    }

    // A copy onto itself keeps the picture.
    HBITMAP hSource = pSource->GetBitmap();
    // Releasing the target's bitmap first would lose the source as well, since both are the same
    // shape here.
    pSource->CopyFrom(*pSource);
    EXPECT_EQ(pSource->GetBitmap(), hSource);
    EXPECT_TRUE(IsLive(hSource));

    // Without a bitmap there is no block to copy through; the clone must still be made, stay empty
    // and carry the stored size.
    CRasterPicture empty;
    empty.SetStoredSize(SIZE{5, 6});
    std::unique_ptr<CPaint> pEmptyClone = empty.Clone();
    ASSERT_NE(pEmptyClone, nullptr);
    EXPECT_EQ(static_cast<CRasterPicture*>(pEmptyClone.get())->GetBitmap(), nullptr);
    EXPECT_EQ(static_cast<CRasterPicture*>(pEmptyClone.get())->GetStoredSize().cy, 6);
}

// A picture whose box is (50, 50)-(150, 100) on the page.
class RasterPictureHit : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so tools, locks and marquees set in one test
    // do not reach the next.
    RasterPictureHit()
    {
        m_pPicture = m_Raster.AddPicture();
        // One black 8-bit pixel is enough: the hit tests depend on the box, and SetPixMap takes
        // that from the rectangle. It puts the pin at (100, 75) and makes the box 100 x 50.
        CPixMapPrimitive map = MakePixMap(8, 1, 4, {{0}}, {RGB(0, 0, 0)}, CDRect(50, 50, 150, 100));
        m_pPicture->SetPixMap(map);
    }
    CViewContext& Context() { return m_Raster.m_Page.m_Context; }

    CRasterPage m_Raster;
    CRasterPicture* m_pPicture = nullptr;
};

TEST_F(RasterPictureHit, BoxInsideAndEdges)
{
    struct Row {
        const char* id;
        CDPoint point;
        bool bHit;
    };
    // The point at y = 103 lies 3 below the edge at 100, the same 3 that is passed to HitTest, and
    // still counts. At 115 it is well past that.
    const Row rows[] = {
        {"inside", CDPoint(100, 75), true},
        {"on the left edge", CDPoint(50, 75), true},
        {"just outside the bottom edge", CDPoint(100, 103), true},
        {"outside the pre-test", CDPoint(100, 115), false},
        {"far away", CDPoint(10, 10), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(m_pPicture->HitTest(row.point, 3) != nullptr, row.bHit);
    }
}

TEST_F(RasterPictureHit, MarqueeMeetsTheBox)
{
    struct Row {
        const char* id;
        CDRect marquee;
        bool bHit;
    };
    // Partial overlap is enough, and so is a shared corner point. The third marquee is the second
    // with its corners swapped, so the rectangle has to be put in order before it is compared. The
    // last one starts one unit past the corner and misses.
    const Row rows[] = {
        {"over the box", CDRect(0, 0, 60, 60), true},
        {"touching the corner", CDRect(150, 100, 200, 140), true},
        {"drawn the other way", CDRect(200, 140, 150, 100), true},
        {"beside the box", CDRect(151, 101, 200, 140), false},
    };
    for (const Row& row : rows) {
        // The point passed below is the middle of the box and would hit by itself, so the row
        // beside the box shows that the marquee alone decides.
        SCOPED_TRACE(row.id);
        *Context().GetMarqueeRect() = row.marquee;
        // The point plays no part while a marquee is dragged.
        EXPECT_EQ(m_pPicture->HitTest(CDPoint(100, 75), 3) != nullptr, row.bHit);
    }
}

// Handles are tested at their page positions on the (50, 50)-(150, 100) box, first for the extent
// of the handle box, then for the effect of tool and locks.
TEST_F(RasterPictureHit, HandlesAndLocks)
{
    // Page points of handles 1 (left middle), 3 (bottom middle) and 4.
    const CDPoint h1(50, 75), h3(100, 100), h4(150, 100);
    struct Row {
        const char* id;
        int nTool;
        int32_t nLocks;
        CDPoint point;
        int nHandle;  // -1: no hit
    };
    // The box around handle 4 runs from (145, 95) to (155, 105); its left and top edges belong to
    // it and its right edge does not, so 154.9 hits and 155 misses. A corner changes both sides,
    // so a lock on the width takes it away. The bottom handle changes the height and the left one
    // the width, so each falls to its own lock. With the aspect locked the sides move together, so
    // a locked width blocks the bottom handle too.
    const Row rows[] = {
        {"corner", TOOL_SELECT, 0, h4, 4},
        {"box's left top edge", TOOL_SELECT, 0, CDPoint(145, 95), 4},
        {"inside the box's right edge", TOOL_SELECT, 0, CDPoint(154.9, 100), 4},
        {"box's right edge", TOOL_SELECT, 0, CDPoint(155, 100), -1},
        {"place-shape tool", TOOL_PLACE_SHAPE, 0, h4, 4},
        {"rotate tool", TOOL_ROTATE, 0, h4, -1},
        {"width locked: corner", TOOL_SELECT, LOCK_WIDTH, h4, -1},
        {"width locked: bottom", TOOL_SELECT, LOCK_WIDTH, h3, 3},
        {"width locked: left", TOOL_SELECT, LOCK_WIDTH, h1, -1},
        {"height locked: left", TOOL_SELECT, LOCK_HEIGHT, h1, 1},
        {"height locked: bottom", TOOL_SELECT, LOCK_HEIGHT, h3, -1},
        {"aspect and width locked", TOOL_SELECT, LOCK_ASPECT | LOCK_WIDTH, h3, -1},
        {"both sides locked", TOOL_SELECT, LOCK_WIDTH | LOCK_HEIGHT, h1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Tool and locks are both set for every row, so no row inherits them from the one before.
        Context().SetTool(row.nTool);
        m_pPicture->SetProtection(row.nLocks);
        HandleHit hit;
        const int nResult = m_pPicture->HitHandle(row.point, hit, TRUE);
        EXPECT_EQ(nResult, row.nHandle >= 0 ? 1 : 0);
        // A miss has to clear the remembered handle as well: the row for the right edge follows
        // one that remembered 4 and expects -1.
        EXPECT_EQ(m_pPicture->GetHotHandle(), row.nHandle);
        if (row.nHandle >= 0) {
            EXPECT_EQ(hit.nHandle, row.nHandle);
            EXPECT_EQ(hit.nHitCode, HANDLE_HIT_RESIZE);
        }
    }
    // Without the remember flag the dragged handle is none.
    Context().SetTool(TOOL_SELECT);
    m_pPicture->SetProtection(0);
    HandleHit hit;
    // The hit itself is still reported with FALSE; what changes is that the shape does not keep
    // the handle number.
    EXPECT_EQ(m_pPicture->HitHandle(h4, hit, FALSE), 1);
    EXPECT_EQ(m_pPicture->GetHotHandle(), -1);
}

}  // namespace
