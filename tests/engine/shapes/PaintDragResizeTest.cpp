// Resizing with the selection handles: the box each of the eight handles
// makes with and without kept proportions, the smallest size, the locks, a
// shape that is turned or mirrored (alone or in a turned, mirrored group:
// the same box in its own frame), the local pin after the drag, and the
// thickness handles of a line.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

constexpr double kDragResizeTol = 1e-7;

struct Placement {
    const char* id;
    double dAngle;  // the shape's own turn and mirroring
    int bFlipX;
    int bFlipY;
    double dGroupAngle;  // those of the group holding it
    int bGroupFlipX;
    int bGroupFlipY;
};

const Placement kPlacements[] = {
    {"plain", 0.0, 0, 0, 0.0, 0, 0},
    {"turned", 0.7, 0, 0, 0.0, 0, 0},
    {"flip-x", 0.0, 1, 0, 0.0, 0, 0},
    {"flip-y-turned", -2.0, 0, 1, 0.0, 0, 0},
    {"flip-both-turned", 2.5, 1, 1, 0.0, 0, 0},
    {"in-turned-mirrored-group", 0.4, 1, 0, 1.1, 0, 1},
};

// One mouse position for a handle of a 100 x 50 box (drawing scale 1), the
// result in the box's own frame: its new size and where its new origin lay
// in the old box.
struct ResizeCase {
    const char* id;
    int nHandle;
    CDPoint mouse;  // in the old box's frame
    int nFlags;
    int32_t nLocks;
    double dWidth;
    double dHeight;
    CDPoint origin;
};

// Corners keep the proportions with flags 0, sides with flags not 0.
const ResizeCase kResizeCases[] = {
    {"free-0", 0, CDPoint(10, 5), 1, 0, 90, 45, CDPoint(10, 5)},
    {"free-1", 1, CDPoint(-20, 32), 0, 0, 120, 50, CDPoint(-20, 0)},
    {"free-2", 2, CDPoint(30, 40), 1, 0, 70, 40, CDPoint(30, 0)},
    {"free-3", 3, CDPoint(55, 70), 0, 0, 100, 70, CDPoint(0, 0)},
    {"free-4", 4, CDPoint(60, 60), 1, 0, 60, 60, CDPoint(0, 0)},
    {"free-5", 5, CDPoint(125, 22), 0, 0, 125, 50, CDPoint(0, 0)},
    {"free-6", 6, CDPoint(110, 20), 1, 0, 110, 30, CDPoint(0, 20)},
    {"free-7", 7, CDPoint(53, -15), 0, 0, 100, 65, CDPoint(0, -15)},
    {"aspect-0", 0, CDPoint(10, 10), 0, 0, 90, 45, CDPoint(10, 5)},
    {"aspect-1", 1, CDPoint(-20, 32), 1, 0, 120, 60, CDPoint(-20, -5)},
    {"aspect-2", 2, CDPoint(30, 40), 0, 0, 80, 40, CDPoint(20, 0)},
    {"aspect-3", 3, CDPoint(55, 70), 1, 0, 140, 70, CDPoint(-20, 0)},
    {"aspect-4", 4, CDPoint(60, 60), 0, 0, 120, 60, CDPoint(0, 0)},
    {"aspect-5", 5, CDPoint(125, 22), 1, 0, 125, 62.5, CDPoint(0, -6.25)},
    {"aspect-6", 6, CDPoint(110, 20), 0, 0, 110, 55, CDPoint(0, -5)},
    {"aspect-7", 7, CDPoint(53, -15), 1, 0, 130, 65, CDPoint(-15, -15)},
    // LockAspect keeps the proportions whatever the flags say.
    {"lock-aspect-corner", 4, CDPoint(60, 60), 1, LOCK_ASPECT, 120, 60, CDPoint(0, 0)},
    {"lock-aspect-side", 5, CDPoint(125, 22), 0, LOCK_ASPECT, 125, 62.5, CDPoint(0, -6.25)},
    // A side keeps them only while the other side may change.
    {"other-side-locked", 5, CDPoint(125, 22), 1, LOCK_HEIGHT, 125, 50, CDPoint(0, 0)},
    {"other-side-locked-3", 3, CDPoint(55, 70), 1, LOCK_WIDTH, 100, 70, CDPoint(0, 0)},
    // LockAspect with a locked side ignores the mouse.
    {"aspect-and-width-locked", 4, CDPoint(60, 60), 1, LOCK_ASPECT | LOCK_WIDTH, 100, 50, CDPoint(0, 0)},
    {"aspect-and-height-locked", 0, CDPoint(10, 5), 1, LOCK_ASPECT | LOCK_HEIGHT, 100, 50, CDPoint(0, 0)},
    // Never below the drawing scale, the side not dragged included.
    {"min-4", 4, CDPoint(-30, 0.2), 1, 0, 1, 1, CDPoint(0, 0)},
    {"min-0-past-the-far-corner", 0, CDPoint(150, 80), 1, 0, 1, 1, CDPoint(99, 49)},
    {"min-6", 6, CDPoint(-5, 70), 1, 0, 1, 1, CDPoint(0, 49)},
    {"min-aspect-corner", 2, CDPoint(120, -10), 0, 0, 2, 1, CDPoint(98, 0)},
    {"min-aspect-side-5", 5, CDPoint(0.5, 25), 1, 0, 2, 1, CDPoint(0, 24.5)},
    {"min-aspect-side-3", 3, CDPoint(50, 0.2), 1, 0, 2, 1, CDPoint(49, 0)},
};

class PaintDragResize : public ::testing::Test {
protected:
    PaintDragResize()
    {
        auto pShape = std::make_unique<CEditShape>();
        m_pShape = pShape.get();
        m_Page.AddShape(m_Page.m_pGroup, std::move(pShape));
    }

    void Place(const Placement& p)
    {
        CTransformCells* g = m_Page.m_pGroup->GetTransformCells();
        g->Angle.SetValue(p.dGroupAngle);
        g->FlipX.SetValue(static_cast<BYTE>(p.bGroupFlipX));
        g->FlipY.SetValue(static_cast<BYTE>(p.bGroupFlipY));
        m_Page.m_pGroup->SetParentTransform(m_Page.m_pGroup->GetParentTransform());
        // Cells a case made relative or formulas hold plain values again.
        CTransformCells* x = m_pShape->GetTransformCells();
        for (CCell* pCell : {&x->Width, &x->Height, &x->PinX, &x->PinY, &x->LocPinX, &x->LocPinY}) {
            pCell->SetLocked(FALSE);
            pCell->Clear();
        }
        m_pShape->Place(100.0, 50.0, 150.0, 120.0);
        x->Angle.SetValue(p.dAngle);
        x->FlipX.SetValue(static_cast<BYTE>(p.bFlipX));
        x->FlipY.SetValue(static_cast<BYTE>(p.bFlipY));
        m_pShape->SetParentTransform(m_Page.m_pGroup->GetLocalToPageTransform());
        m_pShape->SetProtection(0);
        m_pShape->SetFlags(0);
        m_pShape->m_Told.clear();
    }

    // A whole resize: the mouse given in the shape's frame as it was.
    void Resize(int nHandle, const std::vector<CDPoint>& mouse, int nFlags)
    {
        std::vector<CDPoint> page;
        for (const CDPoint& p : mouse)
            page.push_back(m_pShape->LocalToPage(p));
        m_pShape->SetInteractionState(INTERACT_RESIZE);
        m_pShape->SetHotHandle(nHandle);
        m_pShape->BeginHandleDrag(nullptr);
        for (CDPoint& p : page)
            m_pShape->TrackHandleDrag(p, nFlags);
        m_pShape->EndHandleDrag(0);
    }

    // The page places of the corners of a box of the size at origin, in the
    // shape's frame as it is now.
    std::vector<CDPoint> Corners(const CDPoint& origin, double w, double h) const
    {
        std::vector<CDPoint> out;
        for (const CDPoint& c : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)})
            out.push_back(m_pShape->LocalToPage(origin + c));
        return out;
    }

    static void ExpectNear(const std::vector<CDPoint>& got, const std::vector<CDPoint>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_NEAR(got[i].x, want[i].x, kDragResizeTol) << "corner " << i;
            EXPECT_NEAR(got[i].y, want[i].y, kDragResizeTol) << "corner " << i;
        }
    }

    CShapePage m_Page;
    CEditShape* m_pShape = nullptr;
};

TEST_F(PaintDragResize, EachHandleMakesItsBoxInTheShapesOwnFrame)
{
    for (const Placement& placement : kPlacements) {
        for (const ResizeCase& c : kResizeCases) {
            SCOPED_TRACE(std::string(placement.id) + " " + c.id);
            Place(placement);
            m_pShape->SetProtection(c.nLocks);
            const std::vector<CDPoint> want = Corners(c.origin, c.dWidth, c.dHeight);
            Resize(c.nHandle, {c.mouse}, c.nFlags);
            const CTransformCells* x = m_pShape->GetTransformCells();
            EXPECT_NEAR(x->Width.GetValue(), c.dWidth, kDragResizeTol);
            EXPECT_NEAR(x->Height.GetValue(), c.dHeight, kDragResizeTol);
            // The turn and the mirroring stay; the box lands where the drag
            // put it.
            EXPECT_EQ(x->Angle.GetValue(), placement.dAngle);
            ExpectNear(Corners(CDPoint(0, 0), c.dWidth, c.dHeight), want);
            EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
        }
    }
}

TEST_F(PaintDragResize, EveryMoveStartsFromTheBoxThePreviousOneMade)
{
    const Placement& placement = kPlacements[4];
    Place(placement);
    // Corner 0 dragged in, then out past where it began: the frame of the
    // second move is the box the first one left.
    const std::vector<CDPoint> want = Corners(CDPoint(-10, -10), 110, 60);
    Resize(0, {CDPoint(10, 5), CDPoint(-10, -10)}, 1);
    ExpectNear(Corners(CDPoint(0, 0), 110, 60), want);
}

TEST_F(PaintDragResize, AMissingSideStartsAtTheDrawingScale)
{
    m_Page.m_Drawing.m_Scale.SetValue(2.0);
    struct Case {
        const char* id;
        int nHandle;
        CDPoint mouse;
        int nFlags;
        double dWidth;
        double dHeight;
    };
    // From a width of 2: corner 4 at x 4 doubles the box; side 5 at x 1
    // stops at the smallest width, the drawing scale.
    const Case cases[] = {
        {"aspect-corner", 4, CDPoint(4, 50), 0, 4, 100},
        {"side-to-the-minimum", 5, CDPoint(1, 25), 0, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Place(kPlacements[0]);
        m_pShape->GetTransformCells()->Width.SetValue(0.0);
        m_pShape->GetTransformCells()->LocPinX.SetValue(0.0);
        m_pShape->UpdateLocPinCache();
        Resize(c.nHandle, {c.mouse}, c.nFlags);
        EXPECT_NEAR(m_pShape->GetTransformCells()->Width.GetValue(), c.dWidth, kDragResizeTol);
        EXPECT_NEAR(m_pShape->GetTransformCells()->Height.GetValue(), c.dHeight, kDragResizeTol);
    }
}

TEST_F(PaintDragResize, TheEndWritesTheBoxAndLeavesThePinToItsRule)
{
    struct Case {
        const char* id;
        bool bRelativeLocPin;
        bool bLockedPin;  // PinX and PinY hold locked formulas
        bool bReanchorLater;
    };
    const Case cases[] = {
        {"relative-local-pin-moves-the-pin-now", true, false, false},
        {"plain-local-pin-waits", false, false, true},
        {"locked-pins-wait", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Place(kPlacements[1]);
        CTransformCells* x = m_pShape->GetTransformCells();
        if (c.bRelativeLocPin) {
            m_pShape->SetCellFromCell(&x->LocPinX, &x->Width);
            m_pShape->SetCellFromCell(&x->LocPinY, &x->Height);
        }
        if (c.bLockedPin) {
            for (CCell* pCell : {&x->PinX, &x->PinY}) {
                pCell->SetFormulaText(pCell == &x->PinX ? "=150" : "=120");
                ASSERT_EQ(pCell->CompileFormula(m_pShape), 1);
                pCell->Recalculate();
            }
        }
        const std::vector<CDPoint> want = Corners(CDPoint(-20, -5), 120, 60);
        const CDPoint newCentre = m_pShape->LocalToPage(CDPoint(40, 25));
        Resize(1, {CDPoint(-20, 32)}, 1);
        EXPECT_EQ((m_pShape->GetRuntimeFlags() & kUpdReanchor) != 0, c.bReanchorLater);
        EXPECT_EQ(m_pShape->GetRuntimeFlags() & (kUpdRelativeB | kUpdEndPointsDone),
                  kUpdRelativeB | kUpdEndPointsDone);
        EXPECT_EQ(m_pShape->GetRuntimeFlags() & (kUpdBeginGlue | kUpdEndGlue), 0);
        for (const CCell* pCell : {&x->Width, &x->Height})
            EXPECT_TRUE(m_pShape->WasTold(*pCell));
        if (c.bLockedPin) {
            // The pins keep their formulas; the box waits for the pending
            // re-anchoring.
            EXPECT_EQ(x->PinX.GetValue(), 150.0);
            continue;
        }
        ExpectNear(Corners(CDPoint(0, 0), 120, 60), want);
        EXPECT_TRUE(m_pShape->WasTold(x->PinX));
        EXPECT_TRUE(m_pShape->WasTold(x->PinY));
        if (c.bRelativeLocPin) {
            // The pin sits on the new centre and the cache follows it.
            EXPECT_NEAR(x->LocPinX.GetValue(), 60.0, kDragResizeTol);
            EXPECT_NEAR(m_pShape->GetLocPinCache().x, -60.0, kDragResizeTol);
            EXPECT_NEAR(m_pShape->GetPagePin().x, newCentre.x, kDragResizeTol);
            EXPECT_NEAR(m_pShape->GetPagePin().y, newCentre.y, kDragResizeTol);
        }
    }
}

TEST_F(PaintDragResize, TheUpdateAreaTakesTheNewBox)
{
    Place(kPlacements[0]);
    m_Page.m_Context.SetInvalidRect(CDRect());
    const CDPoint lo = m_pShape->LocalToPage(CDPoint(0, 0));
    const CDPoint hi = m_pShape->LocalToPage(CDPoint(125, 50));
    Resize(5, {CDPoint(125, 22)}, 0);
    const CDRect& rc = m_Page.m_Context.GetInvalidRect();
    EXPECT_NEAR(rc.left, std::min(lo.x, hi.x), kDragResizeTol);
    EXPECT_NEAR(rc.right, std::max(lo.x, hi.x), kDragResizeTol);
    EXPECT_NEAR(rc.top, std::min(lo.y, hi.y), kDragResizeTol);
    EXPECT_NEAR(rc.bottom, std::max(lo.y, hi.y), kDragResizeTol);
}

// The thickness handles of a line: 3 drags the far edge, 7 the origin edge,
// and the local pin keeps its share of the thickness.
TEST_F(PaintDragResize, ALinesThicknessKeepsThePinsShare)
{
    struct Case {
        const char* id;
        double dLocPinY;  // of a thickness of 10
        int nHandle;
        double dMouseY;  // in the old box's frame
        double dHeight;
        double dOriginY;  // where the new box's origin edge lay
    };
    const Case cases[] = {
        {"middle-far-edge-out", 5, 3, 15, 20, -5},
        {"middle-origin-edge-out", 5, 7, -5, 20, -5},
        {"middle-far-edge-past-the-pin", 5, 3, 2, 1, 4.5},
        {"quarter-far-edge", 2.5, 3, 17.5, 20, -2.5},
        {"quarter-origin-edge", 2.5, 7, -2.5, 20, -2.5},
        {"pin-on-origin-edge-far-edge", 0, 3, 30, 30, 0},
        {"pin-on-origin-edge-origin-edge-stays", 0, 7, -20, 10, 0},
        {"pin-on-far-edge-origin-edge", 10, 7, -6, 16, -6},
        {"pin-on-far-edge-far-edge-stays", 10, 3, 40, 10, 0},
        {"pin-on-far-edge-origin-edge-to-the-minimum", 10, 7, 30, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Place(kPlacements[1]);
        m_pShape->MakeOneDimensional();
        CTransformCells* x = m_pShape->GetTransformCells();
        x->Width.SetValue(80.0);
        x->Height.SetValue(10.0);
        x->LocPinX.SetValue(40.0);
        x->LocPinY.SetValue(c.dLocPinY);
        m_pShape->UpdateLocPinCache();
        CDPoint mouse = m_pShape->LocalToPage(CDPoint(40, c.dMouseY));
        const CDPoint wantOrigin = m_pShape->LocalToPage(CDPoint(0, c.dOriginY));
        m_pShape->SetInteractionState(INTERACT_RESIZE);
        m_pShape->SetHotHandle(c.nHandle);
        m_pShape->BeginHandleDrag(nullptr);
        m_pShape->TrackHandleDrag(mouse, 1);
        EXPECT_NEAR(m_pShape->GetDragSize().y, c.dHeight, kDragResizeTol);
        EXPECT_EQ(m_pShape->GetDragSize().x, 80.0);
        const CDPoint origin = m_Page.m_pGroup->LocalToPage(m_pShape->GetDragAnchor());
        EXPECT_NEAR(origin.x, wantOrigin.x, kDragResizeTol);
        EXPECT_NEAR(origin.y, wantOrigin.y, kDragResizeTol);
        m_pShape->EndHandleDrag(0);
        EXPECT_NEAR(x->Height.GetValue(), c.dHeight, kDragResizeTol);
        EXPECT_EQ(x->Width.GetValue(), 80.0);
        EXPECT_TRUE(m_pShape->WasTold(x->Height));
        EXPECT_FALSE(m_pShape->WasTold(x->PinX));
    }
}

TEST_F(PaintDragResize, ALineWithALockedThicknessKeepsItAndItsPin)
{
    Place(kPlacements[1]);
    m_pShape->MakeOneDimensional();
    CTransformCells* x = m_pShape->GetTransformCells();
    x->Height.SetFormulaText("=10");
    ASSERT_EQ(x->Height.CompileFormula(m_pShape), 1);
    x->Height.Recalculate();
    const CDPoint pin = m_pShape->GetPagePin();
    Resize(3, {CDPoint(50, 40)}, 1);
    EXPECT_EQ(x->Height.GetValue(), 10.0);
    EXPECT_EQ(x->Height.GetFormulaText(), "=10");
    EXPECT_NEAR(m_pShape->GetLocPinCache().x, -50.0, kDragResizeTol);
    EXPECT_NEAR(m_pShape->GetLocPinCache().y, -25.0, kDragResizeTol);
    EXPECT_NEAR(m_pShape->GetPagePin().x, pin.x, kDragResizeTol);
    EXPECT_EQ(m_pShape->GetRuntimeFlags() & (kUpdReanchor | kUpdRelativeB), 0);
}

}  // namespace
