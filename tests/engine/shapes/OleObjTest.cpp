// The embedded-object shape with the tests' item on the drawing tests' page
// (one page unit a pixel): sizing from the extent, the translation-only
// frame, hits and handles under locks, drawing with its shadow, a failing
// item, the position rectangle, detaching and re-attaching the item, copies
// and the change notice.
#include "engine/shapes/OleObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "platform/base/Exceptions.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/engine/shapes/PictureArchive.h"
#include "tests/support/render/TestEmbeddedItem.h"

namespace {

using pixeltest::Block;
using pixeltest::Describe;
using pixeltest::Frame;
using pixeltest::kWhite;

// Palette indices as the line and fill cells hold them. COleDrawing::GetPaletteColor turns them
// into the RGB values below, which are what the canvas is searched for.
constexpr int kRed = 1;
constexpr int kGrey = 2;
constexpr int kYellow = 3;
constexpr COLORREF kRedRGB = RGB(255, 0, 0);
// Differs from kGreyRGB, so placeholder pixels are never counted as shadow pixels.
constexpr COLORREF kPlaceholderRGB = RGB(0xE0, 0xE0, 0xE0);
constexpr COLORREF kGreyRGB = RGB(128, 128, 128);
constexpr COLORREF kYellowRGB = RGB(255, 255, 0);
constexpr COLORREF kBlueRGB = RGB(0, 0, 255);

// The drawing tests' drawing with a few colours, a shadow offset, and the
// tests' item host as its document.
class COleDrawing : public drawtest::CLayerDrawing {
public:
    // Read through a pointer so that a test can take the host away and see what a shape does
    // without one.
    CEmbeddedItemHost* GetItemHost() const override { return m_pHost; }
    COLORREF GetPaletteColor(int n) const override
    {
        return n == kRed ? kRedRGB : n == kGrey ? kGreyRGB : n == kYellow ? kYellowRGB : RGB(0, 0, 0);
    }
    double GetShadowOffsetX() const override { return 5.0; }
    double GetShadowOffsetY() const override { return 5.0; }
    // With the starting value of -2 the shapes keep their own line colour; a test has to set
    // m_nColoredLayer and give the shape the same layer to see yellow.
    BOOL IsLayerColored(int n) const override { return n == m_nColoredLayer ? TRUE : FALSE; }
    COLORREF GetLayerColor(int) const override { return kYellowRGB; }

    CEmbeddedItemHost* m_pHost = nullptr;  // not owned
    int m_nColoredLayer = -2;
};

// Each test gets a fresh host, drawing and page. AddObject puts a shape on the page with an item
// from m_Host, and Refresh has to follow later changes that move the frame or its handles.
class OleObjTest : public ::testing::Test {
protected:
    OleObjTest()
    {
        // The drawing has its host and the context its drawing before the scale is updated, since
        // UpdateScale belongs to a context that already has a document. The wide rectangle keeps
        // every shape of these tests inside the area to be drawn.
        m_Drawing.m_pHost = &m_Host;
        m_Page.m_Context.SetDocument(&m_Drawing);
        m_Page.m_Context.UpdateScale();
        m_Page.m_Context.SetInvalidRect(CDRect(-1000, -1000, 1000, 1000));
    }

    // An object whose item has the extent (0.01 mm), sized from it, its pin
    // at (x, y) of the root, with a solid red hairline and no fill.
    COleObj* AddObject(SIZE extent, double x = 100, double y = 75)
    {
        auto pObject = std::make_unique<COleObj>();
        m_pItem = m_Host.NewItem(CString("object bytes"), extent);
        pObject->SetClientItem(m_pItem);
        // The page takes over the shape, so the raw pointer stays good for the rest of the test
        // while the page keeps it.
        COleObj* pRaw = m_Page.Add(m_Page.m_pRoot.get(), std::move(pObject));
        // Comes after SetClientItem because the size is taken from the item. An extent of 600 x
        // 400 gives 60 x 40 units, and with the pin at (100, 75) in the middle the frame covers
        // 70..130 by 55..95, the numbers most tests below rely on.
        pRaw->ResetTransformFormulas();
        pRaw->GetTransformCells()->PinX.SetValue(x);
        pRaw->GetTransformCells()->PinY.SetValue(y);
        CLineFormat& line = *pRaw->GetLineFormat();
        line.LinePattern = 1;
        line.LineWeight = 0;
        line.LineColor = kRed;
        pRaw->GetFillRecord()->FillPattern = 0;
        pRaw->GetFillRecord()->ShadowPattern = 0;
        Refresh(pRaw);
        return pRaw;
    }
    // Handles, bounds and handle box after a change of the frame.
    static void Refresh(COleObj* pObject)
    {
        pObject->ResetHandles();
        pObject->UpdateBounds();
        pObject->UpdateHandles();
    }
    CDPoint Page(const COleObj* pObject, double x, double y) const
    {
        return pObject->LocalToPage(CDPoint(x, y));
    }

    // Declared before the page on purpose or not, the order matters: members are destroyed in
    // reverse, so the shapes go before the host that owns their items.
    CTestItemHost m_Host;
    COleDrawing m_Drawing;
    drawtest::CDrawPage m_Page;
    // The item of the latest AddObject call. A test with two shapes has to save the first pointer
    // before adding the second.
    CTestEmbeddedItem* m_pItem = nullptr;
};

TEST_F(OleObjTest, SizesItsFrameFromTheExtentOrTheIcon)
{
    struct Row {
        const char* id;
        SIZE extent;
        SIZE icon;
        int nAspect;
        double dScale;
        double w, h;
    };
    // Ten extent units make one page unit at scale 1, so 5000 x 2500 gives 500 x 250, and a scale
    // of 10 brings that to 5000 x 2500. An empty side becomes 1 by itself: 3000 x 0 gives 300 x 1.
    // The "extent" row has an icon size too, which must be ignored under the content aspect.
    const Row rows[] = {
        {"empty-extent", {0, 0}, {0, 0}, CEmbeddedItem::kAspectContent, 1.0, 1.0, 1.0},
        {"one-side-empty", {3000, 0}, {0, 0}, CEmbeddedItem::kAspectContent, 1.0, 300.0, 1.0},
        {"extent", {5000, 2500}, {100, 100}, CEmbeddedItem::kAspectContent, 1.0, 500.0, 250.0},
        {"icon-aspect", {5000, 2500}, {3200, 1600}, CEmbeddedItem::kAspectIcon, 1.0, 320.0, 160.0},
        {"drawing-scale", {5000, 2500}, {0, 0}, CEmbeddedItem::kAspectContent, 10.0, 5000.0, 2500.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Drawing.m_Scale.SetValue(row.dScale);
        // The context has to take over the new drawing scale before the shape is sized from it.
        m_Page.m_Context.UpdateScale();
        COleObj* pObject = AddObject(row.extent);
        m_pItem->m_IconExtent = row.icon;
        m_pItem->m_nAspect = row.nAspect;
        // AddObject has already sized the frame, but before the icon and the aspect were set, so
        // it is sized a second time.
        pObject->ResetTransformFormulas();
        const CTransformCells& x = *pObject->GetTransformCells();
        EXPECT_DOUBLE_EQ(x.Width.GetValue(), row.w);
        EXPECT_DOUBLE_EQ(x.Height.GetValue(), row.h);
        // The local pin is the frame's middle, and follows its size.
        EXPECT_DOUBLE_EQ(x.LocPinX.GetValue(), row.w / 2);
        EXPECT_DOUBLE_EQ(x.LocPinY.GetValue(), row.h / 2);
        EXPECT_TRUE(x.LocPinX.IsRelative());
        EXPECT_TRUE(x.LocPinY.IsRelative());
        // The cache holds the offset from the pin to the frame's origin, so it is negative: (-250,
        // -125) for a frame of 500 x 250.
        EXPECT_EQ(pObject->GetLocPinCache(), CDPoint(-row.w / 2, -row.h / 2));
    }
}

TEST_F(OleObjTest, IsPlacedByTranslationOnlyAndNeverTurns)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    CTransformCells& x = *pObject->GetTransformCells();
    // Written straight into the cells, past any method that might refuse them, to show that the
    // mapping itself leaves angle and flip out.
    x.Angle.SetValue(0.5);
    x.FlipX.SetValue(1);
    const CDPoint corner = Page(pObject, 0, 0);
    // The pin less half the frame: 100 - 30 and 75 - 20. Turned or mirrored, the corner would land
    // elsewhere.
    EXPECT_EQ(corner, CDPoint(70, 55));
    EXPECT_EQ(pObject->PageToLocal(CDPoint(130, 95)), CDPoint(60, 40));
    pObject->RotateAbout(1.0, CDPoint(0, 0));
    pObject->RotateInSelection(CDPoint(0, 0), 1.0, {pObject});
    EXPECT_EQ(Page(pObject, 0, 0), corner);
    EXPECT_EQ(pObject->Set2D(0), 0);
    EXPECT_TRUE(pObject->Is2D());
    EXPECT_EQ(pObject->GetType(), SHAPE_OLE);
    EXPECT_EQ(pObject->GetDblClickAction(), DBLCLICK_ACTIVATE_OBJECT);

    // Inside a turned, mirrored group the mappings stay each other's inverse.
    CTransform outer(40.0, 30.0, 0.7, -1, 1);
    // The group's own turn and mirroring do apply here, so only the way there and back is
    // compared, within 1e-9 for rounding. The point (13, 27) lies off every axis of symmetry and
    // would show swapped or mirrored coordinates.
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(60, 40), CDPoint(13, 27)}) {
        CDPoint parent;
        CDPoint back;
        pObject->LocalToParent(parent, outer, p);
        pObject->ParentToLocal(back, outer, parent);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
}

TEST_F(OleObjTest, HitsInsideOnTheEdgesAndUnderAMarquee)
{
    // The frame is 70..130 x 55..95 on the page.
    COleObj* pObject = AddObject(SIZE{600, 400});
    struct Row {
        const char* id;
        CDPoint point;
        bool bHit;
    };
    // The point 5 units below the bottom edge still hits, while those 25 units below it or 20
    // units away on both axes do not.
    const Row rows[] = {
        {"middle", {100, 75}, true},          {"just-inside-a-corner", {70.5, 55.5}, true},
        {"on-the-left-edge", {70, 75}, true}, {"near-the-bottom-edge", {100, 100}, true},
        {"far-outside", {100, 120}, false},   {"beyond-a-corner", {50, 35}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(pObject->HitTest(row.point, 0), row.bHit ? pObject : nullptr);
    }
    // The pointer leads to the context's own rectangle, so assigning to it changes the next hit
    // test. A marquee that is set decides alone: the point (0, 0) lies far outside the frame, yet
    // the shape is hit because the marquee overlaps its corner at (130, 95).
    CDRect& marquee = *m_Page.m_Context.GetMarqueeRect();
    marquee = CDRect(125, 90, 160, 140);
    EXPECT_EQ(pObject->HitTest(CDPoint(0, 0), 0), pObject);
    // Given with its corners reversed. Put in order it covers 135..160 by 100..140, just past the
    // frame's right and bottom edges.
    marquee = CDRect(160, 140, 135, 100);
    EXPECT_EQ(pObject->HitTest(CDPoint(100, 75), 0), nullptr) << "a marquee apart misses even the middle";
}

TEST_F(OleObjTest, HandlesFreeOnlyWhereTheLocksAllowThem)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    struct Row {
        const char* id;
        bool bLockWidth;
        bool bLockHeight;
        const char* pszTaken;
    };
    // A width lock leaves handles 3 and 7, a height lock 1 and 5. The even ones, such as the
    // corner 4 at (60, 40), need both sides free.
    const Row rows[] = {
        {"free", false, false, "01234567"},
        {"width-locked", true, false, "37"},
        {"height-locked", false, true, "15"},
        {"both-locked", true, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // One shape serves every row, so both locks are set each time, also to clear those of the
        // row before.
        pObject->SetLockWidth(row.bLockWidth);
        pObject->SetLockHeight(row.bLockHeight);
        std::string taken;
        for (int i = 0; i < 8; i++) {
            HandleHit hit;
            // 4 units off the handle, within its square of 5.
            const CDPoint local = CPaint::FramePoint(i, 60, 40);
            if (pObject->HitHandle(Page(pObject, local.x + 4, local.y - 4), hit, nullptr, 1)) {
                EXPECT_EQ(hit.nHandle, i);
                EXPECT_EQ(hit.nHitCode, HANDLE_HIT_RESIZE);
                EXPECT_EQ(pObject->GetHotHandle(), i);
                taken += std::to_string(i);
            } else {
                // A miss has to clear the hot handle too, or the one found by the previous probe
                // would still be marked.
                EXPECT_EQ(pObject->GetHotHandle(), -1);
            }
        }
        EXPECT_EQ(taken, row.pszTaken);
    }
    pObject->SetLockWidth(FALSE);
    pObject->SetLockHeight(FALSE);
    HandleHit hit;
    EXPECT_EQ(pObject->HitHandle(Page(pObject, 60 + 6, 40), hit, nullptr, 1), 0) << "6 units off";
}

TEST_F(OleObjTest, DrawsPictureAndFrameOrAPlaceholderWhenTheItemFails)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    // The right and bottom limits are exclusive: the frame's line runs along columns 70 and 130
    // and rows 55 and 95. It covers the picture's first column and row, so 59 x 39 blue pixels
    // remain of the 60 x 40 drawn.
    const auto frame = Frame(70, 55, 131, 96);
    const auto picture = Block(71, 56, 130, 95);
    EXPECT_EQ(pObject->Draw(), 1);
    EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kRedRGB), frame) << Describe(m_Page.m_Canvas.PixelsOf(kRedRGB));
    EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kBlueRGB), picture);
    // The item was placed where it was drawn.
    EXPECT_EQ(m_pItem->Calls(), "aspect; extent 1; position 70,55,130,95; draw 70,55,130,95 aspect -1");

    struct Row {
        const char* id;
        bool bFail;
        bool bDetached;
        int nState;
        bool bContentOnly;
        int nResult;
        bool bFrame;
        bool bPicture;
    };
    // While the shape is moved or resized nothing is drawn and the result is 0. DrawContent paints
    // the frame but never the picture, with or without an item. A failing or absent item still
    // leaves the frame and a result of 1.
    const Row rows[] = {
        {"item-fails", true, false, INTERACT_IDLE, false, 1, true, false},
        {"no-item", false, true, INTERACT_IDLE, false, 1, true, false},
        {"moving", false, false, INTERACT_MOVE, false, 0, false, false},
        {"second-entry", false, false, INTERACT_IDLE, true, 1, true, false},
        {"second-entry-no-item", false, true, INTERACT_IDLE, true, 1, true, false},
        {"second-entry-moving", false, false, INTERACT_RESIZE, true, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Page.m_Canvas.Clear(kWhite);
        m_pItem->m_bFailDraw = row.bFail;
        // Detaching only clears the shape's pointer; the item stays with the host and can be set
        // again in a later row.
        pObject->SetClientItem(row.bDetached ? nullptr : m_pItem);
        pObject->SetInteractionState(row.nState);
        EXPECT_EQ(row.bContentOnly ? pObject->DrawContent() : pObject->Draw(), row.nResult);
        EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kRedRGB).size(), row.bFrame ? frame.size() : 0u);
        EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kBlueRGB).size(), row.bPicture ? picture.size() : 0u);
        pObject->SetInteractionState(INTERACT_IDLE);
    }

    // Where no picture came, a grey placeholder fills the frame.
    for (const bool bDetached : {false, true}) {
        SCOPED_TRACE(bDetached ? "placeholder without an item" : "placeholder for a failing item");
        m_Page.m_Canvas.Clear(kWhite);
        m_pItem->m_bFailDraw = true;
        pObject->SetClientItem(bDetached ? nullptr : m_pItem);
        EXPECT_EQ(pObject->Draw(), 1);
        // Only a lower bound, half of the 2301 picture pixels, so the test does not fix exactly
        // how the placeholder fills the frame.
        EXPECT_GT(m_Page.m_Canvas.PixelsOf(kPlaceholderRGB).size(), picture.size() / 2);
    }
    // The last pass left the shape without its item, and the picture is expected again below.
    pObject->SetClientItem(m_pItem);

    // A coloured layer gives the frame its colour, not the picture.
    m_Page.m_Canvas.Clear(kWhite);
    m_pItem->m_bFailDraw = false;
    m_Drawing.m_nColoredLayer = 4;
    pObject->SetLayer(4);
    EXPECT_EQ(pObject->Draw(), 1);
    EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kYellowRGB), frame);
    EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kBlueRGB), picture);
}

TEST_F(OleObjTest, CastsAShadowOnlyWithAFillPatternToo)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    CFillRecord& fill = *pObject->GetFillRecord();
    fill.ShadowColor = kGrey;
    fill.ShadowPatColor = kYellow;
    struct Row {
        const char* id;
        int nFill;
        int nShadow;
        size_t nGrey;
    };
    // The shadow, 5 units down and right, shows below and right of the
    // frame: 5 columns of 40 and 5 rows of 60, less the corner they share.
    const size_t kShown = Block(75, 60, 135, 100).size() - Block(75, 60, 131, 96).size();
    // The frame's own line hides one of the five columns and one of the five rows, so kShown comes
    // to 60 x 40 - 56 x 36 = 384 pixels. Both patterns have to be set for the shadow to appear;
    // either one alone gives none.
    const Row rows[] = {
        {"fill-and-shadow", 1, 1, kShown},
        {"shadow-without-fill", 0, 1, 0},
        {"fill-without-shadow", 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Page.m_Canvas.Clear(kWhite);
        fill.FillPattern = row.nFill;
        fill.ShadowPattern = row.nShadow;
        Refresh(pObject);
        EXPECT_EQ(pObject->Draw(), 1);
        EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kGreyRGB).size(), row.nGrey);
        // Shadow pattern 1 is solid and uses ShadowColor alone, so the yellow pattern colour must
        // not show.
        EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kYellowRGB).size(), 0u);
    }
    // A pattern shadow paints its set bits in the shadow pattern colour.
    m_Page.m_Canvas.Clear(kWhite);
    fill.FillPattern = 1;
    fill.ShadowPattern = 11;
    EXPECT_EQ(pObject->Draw(), 1);
    EXPECT_GT(m_Page.m_Canvas.PixelsOf(kYellowRGB).size(), 0u);
    EXPECT_GT(m_Page.m_Canvas.PixelsOf(kGreyRGB).size(), 0u);
}

TEST_F(OleObjTest, ItemPositionFollowsTheFrameAfterADrag)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    HandleHit hit;
    // The hit is needed for more than its result: it makes handle 4 the hot one, and the drag that
    // follows works on that handle. The state is set before the drag begins, and the drag's end
    // puts it back to idle.
    ASSERT_EQ(pObject->HitHandle(Page(pObject, 60, 40), hit, nullptr, 1), 1);
    ASSERT_EQ(hit.nHandle, 4);
    pObject->SetInteractionState(INTERACT_RESIZE);
    pObject->BeginHandleDrag(nullptr);
    // Measured from the opposite corner at (70, 55) the mouse asks for 80 x 50. At 60:40 a width
    // of 80 needs a height of 53.3, while a height of 50 would need only 75, and the larger frame
    // is the one taken.
    CDPoint mouse(150, 105);
    pObject->TrackHandleDrag(mouse, 0);
    pObject->EndHandleDrag(0);
    EXPECT_EQ(pObject->GetInteraction(), INTERACT_IDLE);
    // The corner keeps the frame's proportions: 80 by 53.3.
    EXPECT_DOUBLE_EQ(pObject->GetTransformCells()->Width.GetValue(), 80.0);
    EXPECT_NEAR(pObject->GetTransformCells()->Height.GetValue(), 160.0 / 3, 1e-9);
    // The item is told its new place when the drag ends, in whole pixels: 70 + 80 = 150, and 55 +
    // 53.3 is rounded to 108.
    const RECT& rc = m_pItem->m_Position;
    EXPECT_EQ(std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
                  + std::to_string(rc.bottom),
              "70,55,150,108");

    // Without an item the drag ends as any other.
    pObject->SetClientItem(nullptr);
    pObject->SetInteractionState(INTERACT_MOVE);
    pObject->BeginHandleDrag(nullptr);
    EXPECT_EQ(pObject->EndHandleDrag(0), 1);
}

TEST_F(OleObjTest, ExtentChangesResizeFreeSidesOnly)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    CTransformCells& x = *pObject->GetTransformCells();
    // The item changes its extent without telling the shape; UpdateObjectView is what fetches it
    // and turns 800 x 200 into 80 x 20.
    m_pItem->m_Extent = SIZE{800, 200};
    pObject->UpdateObjectView();
    EXPECT_DOUBLE_EQ(x.Width.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(x.Height.GetValue(), 20.0);
    // The drawing has no transaction open: the host was asked for a step.
    EXPECT_EQ(m_Host.m_nUndoStepsBegun, 1);
    // The handles catch up at the next recalculation.
    EXPECT_EQ(pObject->GetHandles()[4].m_Pos, CDPoint(60, 40));
    // The flag marks the handles as out of date and RecalcGlue then rebuilds them, which moves
    // handle 4 to the new corner.
    pObject->AddFlags(kUpdHandles);
    pObject->RecalcGlue();
    EXPECT_EQ(pObject->GetHandles()[4].m_Pos, CDPoint(80, 20));

    // A locked side and a side of 0 stay; without an item nothing happens.
    x.Width.SetLocked();
    m_pItem->m_Extent = SIZE{900, 300};
    pObject->UpdateObjectView();
    EXPECT_DOUBLE_EQ(x.Width.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(x.Height.GetValue(), 30.0);
    // The height's own value of 500 would give 50, yet 30 stays: an extent with an empty width
    // does not change the height either.
    m_pItem->m_Extent = SIZE{0, 500};
    pObject->UpdateObjectView();
    EXPECT_DOUBLE_EQ(x.Height.GetValue(), 30.0);
    pObject->SetClientItem(nullptr);
    m_pItem->m_Extent = SIZE{100, 100};
    pObject->UpdateObjectView();
    // Sizing from scratch leaves the frame alone as well once there is no item, though the extent
    // of the former one would give a height of 10.
    pObject->ResetTransformFormulas();
    EXPECT_DOUBLE_EQ(x.Height.GetValue(), 30.0);
}

TEST_F(OleObjTest, TheChangeNoticeFindsTheShapeOfTheItem)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    // Saved now because the next AddObject replaces m_pItem.
    CTestEmbeddedItem* pFirst = m_pItem;
    COleObj* pOther = AddObject(SIZE{200, 200}, 30, 30);
    CGroup* pRoot = m_Page.m_pRoot.get();
    // The item's address is the key, so each item leads to its own shape, and a null key finds
    // none.
    EXPECT_EQ(pRoot->FindByObjectKey(pFirst), pObject);
    EXPECT_EQ(pRoot->FindByObjectKey(m_pItem), pOther);
    EXPECT_EQ(pRoot->FindByObjectKey(nullptr), nullptr);

    pFirst->m_Extent = SIZE{700, 400};
    // The notice both finds the shape and resizes it, from 60 to 70 here, and must leave the other
    // shape at 20.
    EXPECT_EQ(NotifyItemChanged(pRoot, pFirst), pObject);
    EXPECT_DOUBLE_EQ(pObject->GetTransformCells()->Width.GetValue(), 70.0);
    EXPECT_DOUBLE_EQ(pOther->GetTransformCells()->Width.GetValue(), 20.0);

    // Clear forgets the item, which stays with its host.
    pObject->Clear();
    EXPECT_EQ(pObject->GetClientItem(), nullptr);
    EXPECT_FALSE(pFirst->m_bDeleted);
    // A notice from an item that no shape holds any more is answered with null, not with an error.
    EXPECT_EQ(NotifyItemChanged(pRoot, pFirst), nullptr);
}

TEST_F(OleObjTest, DetachesIntoMemoryAndAttachesAgain)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    CTestEmbeddedItem* pOld = m_pItem;
    pOld->m_Picture = RGB(0, 128, 0);
    // Data that cannot be written leave the item attached.
    pOld->m_bFailWrite = true;
    // The write fails before anything is given up: the shape keeps its item and no saved block
    // appears.
    EXPECT_THROW(pObject->SaveObjectData(&m_Host), CArchiveException);
    EXPECT_EQ(pObject->GetClientItem(), pOld);
    EXPECT_EQ(pObject->GetSavedRecord(), nullptr);
    EXPECT_FALSE(pOld->m_bDeleted);
    pOld->m_bFailWrite = false;
    // Drops the calls made so far, so that the log compared below holds only those of the save.
    pOld->m_Calls.clear();
    pObject->SaveObjectData(&m_Host);
    // The data were written before the item went.
    EXPECT_EQ(pOld->Calls(), "write; delete");
    EXPECT_EQ(pObject->GetClientItem(), nullptr);
    const HGLOBAL hSaved = pObject->GetSavedRecord();
    ASSERT_NE(hSaved, nullptr);
    EXPECT_EQ(m_Host.m_Items.size(), 0u);
    // Detached twice: the block still holds the object.
    pObject->SaveObjectData(&m_Host);
    // The same handle as before shows that a second save without an item neither frees nor
    // replaces the block.
    EXPECT_EQ(pObject->GetSavedRecord(), hSaved);

    // A failing re-attach keeps the data and tells the caller.
    m_Host.m_bFailCreate = true;
    // The two exception types tell a failed read from a missing host. Either way the saved block
    // must survive, because it is now the only copy of the object.
    EXPECT_THROW(pObject->LoadObjectData(&m_Host), CArchiveException);
    EXPECT_THROW(pObject->LoadObjectData(nullptr), CNotSupportedException);
    EXPECT_EQ(pObject->GetSavedRecord(), hSaved);
    EXPECT_EQ(pObject->GetClientItem(), nullptr);
    // Its place is still shown.
    EXPECT_EQ(pObject->Draw(), 1);

    m_Host.m_bFailCreate = false;
    pObject->LoadObjectData(&m_Host);
    // The block is given up only once the new item exists; from then on the item holds the data.
    EXPECT_EQ(pObject->GetSavedRecord(), nullptr);
    ASSERT_EQ(m_Host.m_Items.size(), 1u);
    CTestEmbeddedItem* pNew = m_Host.m_Items[0].get();
    EXPECT_EQ(pObject->GetClientItem(), pNew);
    EXPECT_EQ(pNew->m_strBytes, "object bytes");
    EXPECT_EQ(pNew->m_Picture, RGB(0, 128, 0));
    EXPECT_EQ(pNew->m_Extent.cx, 600);
    EXPECT_EQ(pNew->m_Extent.cy, 400);
    // Nothing more to attach.
    pObject->LoadObjectData(&m_Host);
    EXPECT_EQ(m_Host.m_Items.size(), 1u);
    EXPECT_EQ(pObject->Draw(), 1);
}

TEST_F(OleObjTest, ClonesWithAnItemOfItsOwn)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    // A formula instead of a plain value, to show that the copy takes over the formula text and
    // not just the number it yields.
    pObject->GetTransformCells()->Width.SetFormulaText("Height*2");
    std::unique_ptr<CPaint> pCopy = pObject->Clone();
    ASSERT_NE(pCopy, nullptr);
    auto* pOle = dynamic_cast<COleObj*>(pCopy.get());
    ASSERT_NE(pOle, nullptr);
    ASSERT_EQ(m_Host.m_Items.size(), 2u);
    // The copy's item is a second one made by the same host. Sharing the pointer would let one
    // shape's save delete the item under the other.
    EXPECT_EQ(pOle->GetClientItem(), m_Host.m_Items[1].get());
    EXPECT_EQ(m_Host.m_Items[1]->m_strBytes, "object bytes");
    EXPECT_EQ(pOle->GetTransformCells()->Width.GetFormulaText(), "Height*2");
    EXPECT_EQ(pOle->GetViewContext(), pObject->GetViewContext());
    EXPECT_EQ(pOle->GetParent(), pObject->GetParent());

    // A failing read, or no host to read with, gives no copy.
    m_Host.m_bFailCreate = true;
    EXPECT_EQ(pObject->Clone(), nullptr);
    m_Host.m_bFailCreate = false;
    // The clone gets its host through the drawing's GetItemHost, so clearing the pointer there is
    // enough to leave it without one.
    m_Drawing.m_pHost = nullptr;
    EXPECT_EQ(pObject->Clone(), nullptr);
    m_Drawing.m_pHost = &m_Host;
    // A detached object copies without an item.
    pObject->SaveObjectData(&m_Host);
    pCopy = pObject->Clone();
    ASSERT_NE(pCopy, nullptr);
    // The data saved in the original do not give the copy an item, and the copy is still made,
    // unlike after a failed read.
    EXPECT_EQ(static_cast<COleObj*>(pCopy.get())->GetClientItem(), nullptr);
}

TEST_F(OleObjTest, ClonesCarryTheBytesOfAnUnreadableItem)
{
    COleObj* pObject = AddObject(SIZE{600, 400});
    // Read without a document, the item's data stay bytes in the shape.
    const std::string bytes = picturetest::Store(*pObject, 37, picturetest::Form::kEngine);
    auto pKept = std::make_unique<COleObj>();
    picturetest::Load(*pKept, bytes, 37, picturetest::Form::kEngine);
    ASSERT_FALSE(pKept->GetUnreadableData().empty());
    // Put on the page first, so that the shape is cloned from the same surroundings as in the
    // other clone test. There the host could make items, but here the shape has only bytes.
    COleObj* pRaw = m_Page.Add(m_Page.m_pRoot.get(), std::move(pKept));
    std::unique_ptr<CPaint> pCopy = pRaw->Clone();
    ASSERT_NE(pCopy, nullptr);
    auto* pOle = static_cast<COleObj*>(pCopy.get());
    EXPECT_EQ(pOle->GetClientItem(), nullptr);
    // The bytes are carried over as they are, without another attempt to make an item of them, so
    // the copy has no item either.
    EXPECT_EQ(pOle->GetUnreadableData(), pRaw->GetUnreadableData());
}

}  // namespace
