// The guide line as a shape: its line and selection dashes on pixels (the
// dash phase anchored to the page origin), the passes that show nothing
// (Show Guides off, printers, layers, moves, groups other than the root),
// the band it repaints, orientation values through copies, and its moves
// along one axis by offset, by undoable move and by drag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawDevice.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/support/PixelSet.h"

using namespace drawtest;
using namespace pixeltest;

namespace {

const COLORREF kGuideTeal = RGB(0, 180, 180);
const COLORREF kMarkRed = RGB(200, 0, 0);

// A guide placed as the view places one: made while it is being created,
// added, then finished, which leaves it idle.
CGuide* DropGuide(CDrawPage& page, CGroup* pInto, int nHorizontal, double d)
{
    const CDPoint at = nHorizontal != 0 ? CDPoint(0.0, d) : CDPoint(d, 0.0);
    CGuide* pGuide = page.Add(pInto, std::make_unique<CGuide>(pInto, at, nHorizontal));
    pGuide->EndHandleDrag(0);
    return pGuide;
}

// The drawing page with the whole 200 x 150 canvas as the device rectangle.
class GuideShape : public ::testing::Test {
protected:
    GuideShape() { m_Page.m_Context.SetDeviceRect(CRect(0, 0, 200, 150)); }

    // A guide dropped at page coordinate d (x of a vertical, y of a
    // horizontal one) into the group, the root unless given.
    CGuide* AddGuide(int nHorizontal, double d, CGroup* pGroup = nullptr)
    {
        CGroup* pInto = pGroup != nullptr ? pGroup : m_Page.m_pRoot.get();
        return DropGuide(m_Page, pInto, nHorizontal, d);
    }
    CDrawDevice& Device() { return *m_Page.m_Context.GetDevice(); }

    CDrawPage m_Page;
};

// The pixels of the selection dashes of a guide whose line lies at
// `across`, anchored at s: 7 on in every 10 starting at s, on both sides.
PixelSet DashPixels(bool bHorizontal, int across, int s, int length)
{
    PixelSet pixels;
    for (int a = 0; a < length; ++a) {
        if (((a - s) % 10 + 10) % 10 > 6)
            continue;
        for (int side : {-1, 1})
            pixels.insert(bHorizontal ? std::make_pair(a, across + side) : std::make_pair(across + side, a));
    }
    return pixels;
}

TEST_F(GuideShape, TheLineSpansTheDeviceRectangle)
{
    struct Case {
        const char* id;
        int nHorizontal;
        CRect device;
        PixelSet expected;
    };
    const Case kCases[] = {
        {"vertical", 0, CRect(0, 0, 200, 150), LinePixels(60, 0, 60, 150)},
        {"vertical-part-of-the-canvas", 0, CRect(0, 20, 200, 90), LinePixels(60, 20, 60, 90)},
        {"horizontal", 1, CRect(0, 0, 200, 150), LinePixels(0, 60, 200, 60)},
        {"horizontal-docking-bits", 0x2000, CRect(30, 0, 120, 150), LinePixels(30, 60, 120, 60)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Canvas.Clear(kWhite);
        m_Page.m_Context.SetDeviceRect(c.device);
        CGuide* pGuide = AddGuide(c.nHorizontal, 60.0);
        EXPECT_EQ(pGuide->Draw(), 1);
        EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kGuideTeal), c.expected) << m_Page.m_Canvas.Picture();
        EXPECT_EQ(m_Page.m_Canvas.PixelsNot(kWhite), c.expected);
        m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->IndexOfMember(pGuide));
    }
}

// What keeps a guide from being drawn and from showing selection marks (a
// locked layer keeps only the marks away; the view shows no selection while
// printing, so a printer does not test for marks).
TEST_F(GuideShape, PassesThatShowNothing)
{
    enum What { kShowOff, kPrinter, kPrintMode, kHidden, kLocked, kMoving, kInGroup };
    struct Case {
        const char* id;
        What what;
        int expectedDraw;
        bool bMarks;
    };
    const Case kCases[] = {
        {"show-guides-off", kShowOff, 0, false}, {"printer", kPrinter, 0, true},
        {"print-mode", kPrintMode, 0, true},     {"hidden-layer", kHidden, 0, false},
        {"locked-layer", kLocked, 1, false},     {"moving", kMoving, 0, false},
        {"group-with-id", kInGroup, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDrawPage page;
        page.m_Context.SetDeviceRect(CRect(0, 0, 200, 150));
        CGroup* pInto = page.m_pRoot.get();
        if (c.what == kInGroup) {
            pInto = page.AddMapGroup(0, 200.0, 150.0);
            pInto->SetID(7);
        }
        CGuide* pGuide = DropGuide(page, pInto, 0, 60.0);
        page.m_Drawing.m_nShowGuides = c.what == kShowOff ? 0 : 1;
        page.m_Canvas.m_dc.m_bPrinting = c.what == kPrinter;
        if (c.what == kPrintMode)
            page.m_Context.GetDevice()->SetDrawMode(2);
        if (c.what == kHidden || c.what == kLocked)
            pGuide->SetLayer(c.what == kHidden ? kHiddenLayer : kLockedLayer);
        if (c.what == kMoving)
            pGuide->SetInteractionState(INTERACT_MOVE);

        EXPECT_EQ(pGuide->Draw(), c.expectedDraw);
        const PixelSet drawn = page.m_Canvas.PixelsNot(kWhite);
        EXPECT_EQ(drawn.empty(), c.expectedDraw == 0) << page.m_Canvas.Picture();
        page.m_Canvas.Clear(kWhite);
        CPen viewPen(PS_SOLID, 0, kMarkRed);
        CPen* pOld = page.m_Context.GetDevice()->SelectPen(&viewPen);
        pGuide->DrawHandles(nullptr, 1, -1);
        page.m_Context.GetDevice()->SelectPen(pOld);
        EXPECT_EQ(page.m_Canvas.PixelsNot(kWhite).empty(), !c.bMarks) << page.m_Canvas.Picture();
    }
}

// The dashes keep one period on both sides of s (the page origin's device
// position across the view), however far s lies outside the view, and take
// the colour of the view's pen, which is selected again afterwards.
TEST_F(GuideShape, SelectionDashesKeepTheirPhase)
{
    struct Case {
        const char* id;
        int nHorizontal;
        CDPoint origin;
        CDPoint scroll;
        int s;
    };
    const Case kCases[] = {
        {"vertical", 0, {0.0, 20.0}, {0.0, 3.7}, 23},
        {"vertical-negative-fraction", 0, {0.0, 0.0}, {0.0, -3.5}, -3},
        {"vertical-far-above", 0, {0.0, -1.0e7}, {0.0, -7.0}, -10000007},
        {"vertical-far-below", 0, {0.0, 5000.0}, {0.0, 1.0}, 5001},
        {"horizontal", 0x800, {41.0, 0.0}, {0.0, 0.0}, 41},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Canvas.Clear(kWhite);
        *m_Page.m_Context.GetOrigin() = c.origin;
        *m_Page.m_Context.GetScrollOffset() = c.scroll;
        CGuide* pGuide = AddGuide(c.nHorizontal, 60.0);
        CPen viewPen(PS_SOLID, 0, kMarkRed);
        CPen* pOld = Device().SelectPen(&viewPen);
        pGuide->DrawOutlineIfIdle(1);
        CPen other(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* pAfter = Device().SelectPen(&other);
        ASSERT_NE(pAfter, nullptr);
        EXPECT_EQ(pAfter->m_hObject, viewPen.m_hObject);
        Device().SelectPen(pOld);

        const bool bHorizontal = c.nHorizontal != 0;
        const PixelSet expected = DashPixels(bHorizontal, 60, c.s, bHorizontal ? 200 : 150);
        EXPECT_EQ(m_Page.m_Canvas.PixelsOf(kMarkRed), expected) << m_Page.m_Canvas.Picture();
        EXPECT_EQ(m_Page.m_Canvas.PixelsNot(kWhite), expected);
        m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->IndexOfMember(pGuide));
    }
    *m_Page.m_Context.GetOrigin() = CDPoint();
    *m_Page.m_Context.GetScrollOffset() = CDPoint();
}

// The dash drawn forward from s covers s .. s + 6; the one drawn back from
// s - 4 covers s - 10 .. s - 4.
TEST_F(GuideShape, DashesEitherSideOfTheAnchor)
{
    *m_Page.m_Context.GetOrigin() = CDPoint(0.0, 50.0);
    CGuide* pGuide = AddGuide(0, 60.0);
    CPen viewPen(PS_SOLID, 0, kMarkRed);
    CPen* pOld = Device().SelectPen(&viewPen);
    pGuide->DrawHandles(nullptr, 1, -1);
    Device().SelectPen(pOld);
    for (int y = 38; y <= 59; ++y) {
        SCOPED_TRACE(y);
        const bool bOn = (y >= 40 && y <= 46) || (y >= 50 && y <= 56);
        EXPECT_EQ(m_Page.m_Canvas.Pixel(59, y) == kMarkRed, bOn);
        EXPECT_EQ(m_Page.m_Canvas.Pixel(61, y) == kMarkRed, bOn);
    }
    *m_Page.m_Context.GetOrigin() = CDPoint();
}

void ExpectRect(const CDRect& actual, const CDRect& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(GuideShape, InvalidateJoinsTheBandAcrossTheLine)
{
    CViewContext& context = m_Page.m_Context;
    const double dTop = context.DeviceToPageY(-32000.0) - 5.0;
    const double dBottom = context.DeviceToPageY(32000.0) + 5.0;
    const double dLeft = context.DeviceToPageX(-32000.0) - 5.0;
    const double dRight = context.DeviceToPageX(32000.0) + 5.0;

    context.SetInvalidRect(CDRect());
    AddGuide(0, 60.0)->Invalidate();
    ExpectRect(context.GetInvalidRect(), CDRect(55.0, dTop, 65.0, dBottom));

    context.SetInvalidRect(CDRect());
    AddGuide(0x2000, 40.0)->Invalidate();
    ExpectRect(context.GetInvalidRect(), CDRect(dLeft, 35.0, dRight, 45.0));

    // Inert guides and guides without a context repaint nothing.
    context.SetInvalidRect(CDRect());
    CGroup* pGroup = m_Page.AddMapGroup(0, 200.0, 150.0);
    pGroup->SetID(7);
    AddGuide(0, 60.0, pGroup)->Invalidate();
    CGuide loose;
    loose.Invalidate();
    EXPECT_TRUE(context.GetInvalidRect().IsEmpty());
}

TEST_F(GuideShape, OrientationValuesSurviveCopies)
{
    for (int nValue : {0, 1, 0x800, 0x2000, -1}) {
        SCOPED_TRACE(nValue);
        CGuide* pGuide = AddGuide(nValue, 60.0);
        auto pClone = pGuide->Clone();
        auto* pCopy = dynamic_cast<CGuide*>(pClone.get());
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->GetHorizontal(), nValue);
        CGuide target;
        target.CopyFrom(*pGuide);
        EXPECT_EQ(target.GetHorizontal(), nValue);
        EXPECT_EQ(target.GetTransformCells()->PinX.GetValue(), nValue != 0 ? 0.0 : 60.0);
        EXPECT_EQ(target.GetTransformCells()->PinY.GetValue(), nValue != 0 ? 60.0 : 0.0);
    }
}

// Strict hits at 10 x scale over zoom across the line, however far along.
TEST_F(GuideShape, HitsAreStrictAcrossAnEndlessLine)
{
    CGuide* pGuide = AddGuide(0x800, 60.0);
    const double t = 10.0 * m_Page.m_Context.GetScaleOverZoom();
    struct Case {
        const char* id;
        CDPoint point;
        bool bHit;
    };
    const Case kCases[] = {
        {"on", {10.0, 60.0}, true},
        {"far-along", {-90000.0, 60.0}, true},
        {"just-inside-above", {0.0, 60.0 - t + 0.001}, true},
        {"at-tolerance-above", {0.0, 60.0 - t}, false},
        {"at-tolerance-below", {0.0, 60.0 + t}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pGuide->HitTest(c.point, CViewContext::kLayerHiddenOrLocked) == pGuide, c.bHit);
    }
    m_Page.m_Drawing.m_nShowGuides = 0;
    EXPECT_EQ(pGuide->HitTest(CDPoint(10.0, 60.0), CViewContext::kLayerHiddenOrLocked), nullptr);
}

// MoveWithGlue (parent units) and the drag move the pin along the free axis
// only, never along a locked one.
TEST_F(GuideShape, MovesWithUndoAndDragsKeepToOneAxis)
{
    struct Case {
        const char* id;
        int nHorizontal;
        int32_t nLocks;
        CDPoint expected;  // the pin after each move by (30, -20)
    };
    const Case kCases[] = {
        {"vertical", 0, 0, {90.0, 0.0}},
        {"horizontal", 0x2000, 0, {0.0, 40.0}},
        {"vertical-locked", 0, LOCK_MOVE_X, {60.0, 0.0}},
        {"horizontal-locked", 1, LOCK_MOVE_Y, {0.0, 60.0}},
        {"horizontal-other-lock", 1, LOCK_MOVE_X, {0.0, 40.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        for (bool bDrag : {false, true}) {
            SCOPED_TRACE(bDrag ? "drag" : "move with undo");
            CGuide* pGuide = AddGuide(c.nHorizontal, 60.0);
            pGuide->SetProtection(c.nLocks);
            CDPoint offset(30.0, -20.0);
            if (bDrag) {
                pGuide->SetInteractionState(INTERACT_MOVE);
                pGuide->BeginHandleDrag(nullptr);
                pGuide->TrackHandleDrag(offset, 0);
                EXPECT_EQ(pGuide->EndHandleDrag(0), 1);
                EXPECT_EQ(pGuide->GetInteraction(), INTERACT_IDLE);
            } else {
                EXPECT_EQ(pGuide->MoveWithGlue(offset, {}), 1);
            }
            EXPECT_EQ(pGuide->GetTransformCells()->PinX.GetValue(), c.expected.x);
            EXPECT_EQ(pGuide->GetTransformCells()->PinY.GetValue(), c.expected.y);
            m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->IndexOfMember(pGuide));
        }
    }
}

// Steps of a drag in any other state leave the guide where it is.
TEST_F(GuideShape, OnlyAMoveDragMovesTheGuide)
{
    CGuide* pGuide = AddGuide(0, 60.0);
    pGuide->SetInteractionState(INTERACT_ROTATE);
    pGuide->BeginHandleDrag(nullptr);
    CDPoint offset(30.0, 0.0);
    pGuide->TrackHandleDrag(offset, 0);
    EXPECT_EQ(pGuide->EndHandleDrag(0), 1);
    EXPECT_EQ(pGuide->GetInteraction(), INTERACT_IDLE);
    EXPECT_EQ(pGuide->GetTransformCells()->PinX.GetValue(), 60.0);
}

}  // namespace
