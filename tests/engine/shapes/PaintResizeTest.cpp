// Resizing a shape to its text with one side held (checked against where
// that side lies on the page, on turned and mirrored shapes, also in a turned
// and mirrored group), the aspect
// lock and its zero sides, what stops a resize, the frame saved for undo,
// the drawing scale of a placed shape (and its size formulas evaluated
// again) and whether two shapes lie in the same
// place.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Drives the resize, scaling and placement-comparison calls of a shape and checks the cells,
// runtime flags and undo records they leave behind. The fixture puts one shape on a page, and its
// arranging helper brings that shape back to a known frame before a case runs. Most tests walk a
// table: arrange, apply the case's change, call the shape once, compare. A recording drawing,
// hooked into the page's context, stands in where undo matters. Positions that pass through a
// rotation are compared within the tolerance below, plain sums exactly.
constexpr double kResizeTol = 1e-7;

// A drawing that records while m_bOpen is set and keeps what it was handed.
class CFrameDrawing : public CTestDrawing {
public:
    BOOL IsUndoTransactionOpen() const override { return m_bOpen; }
    // Takes over the payload, so a saved frame can still be inspected after the resize has
    // returned.
    void AddUndoRecord(int nKind, CCellOwner*, int, std::unique_ptr<CUndoPayload> pPayload) override
    {
        m_Kinds.push_back(nKind);
        m_Payloads.push_back(std::move(pPayload));
    }
    // Read at each query, so a test can close the transaction between two resizes of the same
    // shape.
    BOOL m_bOpen = TRUE;
    std::vector<int> m_Kinds;
    std::vector<std::unique_ptr<CUndoPayload>> m_Payloads;
};

// The local coordinate of the side an anchor holds on an axis of length d.
double Held(int nAnchor, double d)
{
    // -1 holds the far side, 0 the middle, 1 the side at local 0. For -1 on a width growing from
    // 40 to 50 the result goes from 40 to 50: the local coordinate changes although the same side
    // is meant.
    return nAnchor == -1 ? d : nAnchor == 0 ? d / 2.0 : 0.0;
}

// Compiles against the owner, through which names such as Width are resolved, and evaluates at
// once so that the cell has its value before the test goes on. A failed ASSERT leaves only this
// helper; the calling test continues.
void SetFormula(CCell& cell, const char* pszFormula, CPaint* pOwner)
{
    cell.SetFormulaText(pszFormula);
    ASSERT_NE(cell.CompileFormula(pOwner), 0);
    cell.Recalculate();
}

// A formula typed with a leading '=': the value setters leave the cell alone.
void Guard(CCell& cell, const char* pszFormula, CPaint* pOwner)
{
    SetFormula(cell, pszFormula, pOwner);
    ASSERT_TRUE(cell.IsLocked());
}

// Each test gets a new fixture, hence a new page and shape; state carries over only between the
// cases inside one test.
class PaintResize : public ::testing::Test {
protected:
    PaintResize()
    {
        // The page takes ownership; the pointer kept here is only a view of the shape.
        m_pShape = static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::make_unique<CTestShape>()));
        Arrange(40.0, 20.0, 0.0, 0, 0, true);
    }

    // w x h with its pin at (200, 100), turned and mirrored; the local pin
    // at the centre, following the size when bRelativeLocPin is set.
    void Arrange(double w, double h, double dAngle, int bFlipX, int bFlipY, bool bRelativeLocPin)
    {
        CTransformCells& x = *m_pShape->GetTransformCells();
        // Drops a link to the size left by an earlier arrangement. Otherwise a run that wants a
        // plain local pin could still have one that follows the width and height.
        x.LocPinX.Clear();
        x.LocPinY.Clear();
        m_pShape->Place(w, h, 200.0, 100.0);
        x.Angle.SetValue(dAngle);
        x.FlipX.SetValue(static_cast<BYTE>(bFlipX));
        x.FlipY.SetValue(static_cast<BYTE>(bFlipY));
        if (bRelativeLocPin) {
            // Half of the size: 20 and 10 for a 40 x 20 shape, and 25 and 13 once it has grown to
            // 50 x 26.
            x.LocPinX.SetRelative(&x.Width, 0.5);
            x.LocPinY.SetRelative(&x.Height, 0.5);
        }
        // The cells were written directly, so the cache is brought in line by hand. It holds the
        // local pin negated, (-20, -10) for a centred pin in 40 x 20.
        m_pShape->UpdateLocPinCache();
        // Locks and flags set by one case must not reach the next.
        m_pShape->SetProtection(0);
        m_pShape->SetFlags(0);
    }
    CTransformCells& Cells() { return *m_pShape->GetTransformCells(); }
    static void ExpectNear(const CDPoint& a, const CDPoint& b, const char* pszWhat)
    {
        EXPECT_NEAR(a.x, b.x, kResizeTol) << pszWhat;
        EXPECT_NEAR(a.y, b.y, kResizeTol) << pszWhat;
    }

    CShapePage m_Page;
    // Tests point this at other shapes; Arrange and Cells then work on the new one.
    CTestShape* m_pShape = nullptr;
};

TEST_F(PaintResize, TheHeldSideStaysWhereItIsOnThePage)
{
    struct Placement {
        const char* id;
        double dAngle;
        int bFlipX;
        int bFlipY;
    };
    const Placement placements[] = {
        {"plain", 0.0, 0, 0},          {"turned", 0.6, 0, 0},           {"flip-x", 0.0, 1, 0},
        {"flip-y-turned", -2.1, 0, 1}, {"flip-both-turned", 1.3, 1, 1},
    };
    // The same shape also inside a group that is turned and mirrored.
    CTestShape* pInRoot = m_pShape;
    CTestShape* pInGroup =
        static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pGroup, std::make_unique<CTestShape>()));
    CTransformCells& group = *m_Page.m_pGroup->GetTransformCells();
    group.Angle.SetValue(0.7);
    group.FlipX.SetValue(1);
    // The group's angle and mirroring were set directly in its cells, so its unchanged parent
    // transform is handed to it again before any member is measured.
    m_Page.m_pGroup->SetParentTransform(m_Page.m_pGroup->GetParentTransform());
    for (const bool bRelative : {true, false}) {
        for (const Placement& p : placements) {
            for (CTestShape* pShape : {pInRoot, pInGroup}) {
                // Redirects Arrange and Cells to the shape under test, on the page or in the
                // group.
                m_pShape = pShape;
                for (const int ax : {-1, 0, 1}) {
                    for (const int ay : {-1, 0, 1}) {
                        SCOPED_TRACE(std::string(p.id) + (pShape == pInGroup ? " in-group" : "")
                                     + (bRelative ? " relative-locpin" : " plain-locpin") + " ax "
                                     + std::to_string(ax) + " ay " + std::to_string(ay));
                        Arrange(40.0, 20.0, p.dAngle, p.bFlipX, p.bFlipY, bRelative);
                        // Taken before the resize, in page coordinates: the same side is looked up
                        // again afterwards through its new local coordinate.
                        const CDPoint before = m_pShape->LocalToPage(CDPoint(Held(ax, 40.0), Held(ay, 20.0)));
                        m_pShape->ResizeBy(10.0, 6.0, ax, ay);
                        EXPECT_EQ(Cells().Width.GetValue(), 50.0);
                        EXPECT_EQ(Cells().Height.GetValue(), 26.0);
                        ExpectNear(m_pShape->LocalToPage(CDPoint(Held(ax, 50.0), Held(ay, 26.0))), before,
                                   "held side");
                        const int32_t nFlags = m_pShape->GetRuntimeFlags();
                        // Comparing the masked value with the whole mask demands both flags; a
                        // plain test for non-zero would pass with one.
                        EXPECT_EQ(nFlags & (kUpdRelativeB | kUpdEndPointsDone),
                                  kUpdRelativeB | kUpdEndPointsDone);
                        if (bRelative) {
                            // The local pin follows the size at once.
                            EXPECT_FALSE(nFlags & kUpdReanchor);
                            EXPECT_EQ(Cells().LocPinX.GetValue(), 25.0);
                            ExpectNear(m_pShape->GetLocPinCache(), CDPoint(-25.0, -13.0), "local pin cache");
                        } else {
                            // The pin is put back under the local pin later; the
                            // frame stays where it is then too.
                            EXPECT_TRUE(nFlags & kUpdReanchor);
                            // The local pin stays at (20, 10) while the size is now 50 x 26, so
                            // here only the pin may move, and the held side must not shift with
                            // it.
                            m_pShape->ReanchorPin();
                            ExpectNear(m_pShape->GetLocPinCache(), CDPoint(-20.0, -10.0), "local pin cache");
                            ExpectNear(m_pShape->LocalToPage(CDPoint(Held(ax, 50.0), Held(ay, 26.0))), before,
                                       "held side after re-anchoring");
                        }
                    }
                }
            }
        }
    }
}

TEST_F(PaintResize, AspectLockKeepsTheRatioUnlessASideIsZero)
{
    // Start size, steps and expected size. A width step of 10 on 20 x 10 gives 30, and the 2:1
    // ratio makes the height 15. With steps of 4 and 10 the height decides: 20, so the width
    // becomes 40.
    struct Case {
        const char* id;
        double w, h, dw, dh;
        double dWidth, dHeight;
    };
    // With a side of 0 there is no ratio to keep, so just the stepped side changes. A width of
    // 0.00005 is treated alike: scaling by 10.00005 / 0.00005 would blow the height up to about
    // two million.
    const Case cases[] = {
        {"width-step", 20.0, 10.0, 10.0, 0.0, 30.0, 15.0},
        {"height-step", 20.0, 10.0, 0.0, 5.0, 30.0, 15.0},
        {"larger-step-decides", 20.0, 10.0, 4.0, 10.0, 40.0, 20.0},
        {"zero-width", 0.0, 10.0, 10.0, 0.0, 10.0, 10.0},
        {"zero-height", 20.0, 0.0, 0.0, 5.0, 20.0, 5.0},
        {"width-below-the-limit", 0.00005, 10.0, 10.0, 0.0, 10.00005, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Arrange(c.w, c.h, 0.0, 0, 0, false);
        m_pShape->SetLockAspect(TRUE);
        m_pShape->ResizeBy(c.dw, c.dh, 1, 1);
        // A division by a zero side would show up here as infinity or NaN.
        EXPECT_TRUE(std::isfinite(Cells().Width.GetValue()) && std::isfinite(Cells().Height.GetValue()));
        EXPECT_NEAR(Cells().Width.GetValue(), c.dWidth, kResizeTol);
        EXPECT_NEAR(Cells().Height.GetValue(), c.dHeight, kResizeTol);
    }
}

TEST_F(PaintResize, WhatStopsAResize)
{
    // The last two numbers are the expected size; 40 x 20 means the resize was stopped altogether.
    // A lock or guard on one axis stops that axis alone, so the other still takes its step.
    struct Case {
        const char* id;
        std::function<void(CTestShape&)> arrange;
        double dw, dh;
        double dWidth, dHeight;
    };
    const Case cases[] = {
        {"one-dimensional", [](CTestShape& s) { s.MakeOneDimensional(); }, 10.0, 6.0, 40.0, 20.0},
        {"guarded-size",
         [](CTestShape& s) {
             Guard(s.GetTransformCells()->Width, "=40", &s);
             Guard(s.GetTransformCells()->Height, "=20", &s);
         },
         10.0, 6.0, 40.0, 20.0},
        {"width-and-height-locked",
         [](CTestShape& s) {
             s.SetLockWidth(TRUE);
             s.SetLockHeight(TRUE);
         },
         10.0, 6.0, 40.0, 20.0},
        {"no-step", [](CTestShape&) {}, 0.0, 0.0, 40.0, 20.0},
        {"width-locked", [](CTestShape& s) { s.SetLockWidth(TRUE); }, 10.0, 6.0, 40.0, 26.0},
        {"height-guarded", [](CTestShape& s) { Guard(s.GetTransformCells()->Height, "=20", &s); }, 10.0, 6.0,
         50.0, 20.0},
        {"width-only", [](CTestShape&) {}, 10.0, 0.0, 50.0, 20.0},
    };
    CFrameDrawing drawing;
    m_Page.m_Context.SetDocument(&drawing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new shape for each case, because a guarded cell keeps its formula through Arrange and
        // would spoil the cases after it.
        m_pShape = static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::make_unique<CTestShape>()));
        Arrange(40.0, 20.0, 0.3, 0, 0, true);
        c.arrange(*m_pShape);
        drawing.m_Kinds.clear();
        m_pShape->ResizeBy(c.dw, c.dh, 0, 0);
        EXPECT_EQ(Cells().Width.GetValue(), c.dWidth);
        EXPECT_EQ(Cells().Height.GetValue(), c.dHeight);
        const bool bChanged = c.dWidth != 40.0 || c.dHeight != 20.0;
        // One frame record covers both axes, even if a single one changed; a resize that changes
        // nothing must record nothing.
        EXPECT_EQ(drawing.m_Kinds, bChanged ? std::vector<int>{UNDO_KIND_FRAME} : std::vector<int>{});
        if (!bChanged) {
            EXPECT_EQ(Cells().PinX.GetValue(), 200.0);
            EXPECT_EQ(Cells().PinY.GetValue(), 100.0);
        }
    }
}

TEST_F(PaintResize, GuardedPinsKeepTheirFormulas)
{
    // One guarded pin: the plain one takes the local pin's new place.
    Guard(Cells().PinX, "=200", m_pShape);
    // Holding the low sides moves the local pin to (25, 13), which would put the pin at (205,
    // 103). The guarded X stays at 200, Y takes its 103.
    m_pShape->ResizeBy(10.0, 6.0, 1, 1);
    EXPECT_EQ(Cells().PinX.GetFormulaText(), "=200");
    EXPECT_EQ(Cells().PinX.GetValue(), 200.0);
    EXPECT_EQ(Cells().PinY.GetValue(), 103.0);
    EXPECT_FALSE(m_pShape->GetRuntimeFlags() & kUpdReanchor);

    // Both guarded: the pin is left to the next re-anchoring.
    Arrange(40.0, 20.0, 0.0, 0, 0, true);
    // PinX is still guarded from above, since Arrange cannot overwrite it; this adds the second
    // guard.
    Guard(Cells().PinY, "=100", m_pShape);
    m_pShape->ResizeBy(10.0, 6.0, 1, 1);
    EXPECT_EQ(Cells().PinX.GetFormulaText(), "=200");
    EXPECT_EQ(Cells().PinY.GetFormulaText(), "=100");
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdReanchor);
}

TEST_F(PaintResize, TheFrameBeforeTheResizeIsSavedWhileTheDrawingRecords)
{
    CFrameDrawing drawing;
    m_Page.m_Context.SetDocument(&drawing);
    Arrange(40.0, 20.0, 0.4, 1, 0, true);
    // Leads to 48 x 16, so the expected 40 x 20 below can only come from a frame taken before the
    // change.
    m_pShape->ResizeBy(8.0, -4.0, -1, 0);
    ASSERT_EQ(drawing.m_Kinds, std::vector<int>{UNDO_KIND_FRAME});
    const auto* pFrame = dynamic_cast<const CDPointTriple*>(drawing.m_Payloads[0].get());
    ASSERT_NE(pFrame, nullptr);
    ExpectNear(pFrame->m_Pin, CDPoint(200.0, 100.0), "pin");
    ExpectNear(pFrame->m_Size, CDPoint(40.0, 20.0), "size");
    // The offset is the negated local pin, as in the cache.
    ExpectNear(pFrame->m_Offset, CDPoint(-20.0, -10.0), "offset");

    drawing.m_bOpen = FALSE;
    drawing.m_Kinds.clear();
    m_pShape->ResizeBy(8.0, -4.0, -1, 0);
    EXPECT_TRUE(drawing.m_Kinds.empty());
    // The resize itself still happens without a record: 40 + 8 + 8.
    EXPECT_EQ(Cells().Width.GetValue(), 56.0);
}

// Refitting to the scale evaluates the size formulas again (a size that
// follows another reads its new value) and leaves plain sizes as they are.
TEST_F(PaintResize, AutoSizeEvaluatesTheSizeFormulasAgain)
{
    m_Page.m_Drawing.m_Scale.SetValue(2.0);
    SetFormula(Cells().Height, "Width/2", m_pShape);
    // The height was computed as 40 / 2 = 20 before this; only a new evaluation gives 45. The
    // width must stay 90 and not be doubled by the scale of 2.
    Cells().Width.SetValue(90.0);
    m_pShape->ApplyAutoSize();
    EXPECT_EQ(Cells().Width.GetValue(), 90.0);
    EXPECT_EQ(Cells().Height.GetValue(), 45.0);
    EXPECT_EQ(Cells().Height.GetFormulaText(), "Width/2");
}

TEST_F(PaintResize, DrawingScaleStretchesPlainSizesAndEnds)
{
    m_Page.m_Drawing.m_Scale.SetValue(2.0);
    // A box: plain sizes double, a formula is left to itself.
    SetFormula(Cells().Height, "Width/2", m_pShape);
    m_pShape->ApplyDrawingScale();
    EXPECT_EQ(Cells().Width.GetValue(), 80.0);
    // Still the value computed from the old width of 40: unlike ApplyAutoSize, this call does not
    // evaluate the formula again.
    EXPECT_EQ(Cells().Height.GetValue(), 20.0);
    EXPECT_EQ(Cells().Height.GetFormulaText(), "Width/2");
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdGlueGuard);

    // A plain end is one without a formula. The length of 20 doubles to 40: about the middle at 20
    // when both ends are plain (0 to 40), otherwise away from the end that has a formula, so 10 to
    // 50 or -10 to 30.
    struct Case {
        const char* id;
        bool bBeginPlain;
        bool bEndPlain;
        double b[2];  // begin x, y after
        double e[2];  // end x, y after
    };
    // The line runs from (10, 40) to (30, 40).
    const Case cases[] = {
        {"both-plain", true, true, {0.0, 40.0}, {40.0, 40.0}},
        {"end-plain", false, true, {10.0, 40.0}, {50.0, 40.0}},
        {"begin-plain", true, false, {-10.0, 40.0}, {30.0, 40.0}},
        {"neither", false, false, {10.0, 40.0}, {30.0, 40.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape* pLine = m_pShape;
        pLine->MakeOneDimensional();
        // Removes the formulas of the previous case, so that each end starts plain.
        for (CCell* pCell : {&pLine->BeginX, &pLine->BeginY, &pLine->EndX, &pLine->EndY})
            pCell->Clear();
        pLine->BeginX.SetValue(10.0);
        pLine->BeginY.SetValue(40.0);
        pLine->EndX.SetValue(30.0);
        pLine->EndY.SetValue(40.0);
        if (!c.bBeginPlain)
            SetFormula(pLine->BeginX, "10", pLine);
        if (!c.bEndPlain)
            SetFormula(pLine->EndX, "30", pLine);
        // Cleared so that the flags checked below come from the scaling alone.
        pLine->SetFlags(0);
        pLine->ApplyDrawingScale();
        EXPECT_EQ(pLine->BeginX.GetValue(), c.b[0]);
        EXPECT_EQ(pLine->BeginY.GetValue(), c.b[1]);
        EXPECT_EQ(pLine->EndX.GetValue(), c.e[0]);
        EXPECT_EQ(pLine->EndY.GetValue(), c.e[1]);
        // Ends moved by the scale look for no glue.
        EXPECT_EQ(pLine->GetRuntimeFlags() & (kUpdConnector | kUpdBeginGlue | kUpdEndGlue), 0);
    }
}

TEST_F(PaintResize, SamePlacementWithinATolerance)
{
    auto pOther = std::make_unique<CTestShape>();
    CTestShape* pB = static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOther)));
    struct Case {
        const char* id;
        std::function<void(CTestShape&, const CTestShape&)> change;
        int nSame;
    };
    // The cases bracket the tolerance: a pin off by 0.0009 still counts as the same, one off by
    // 0.002 does not.
    const Case cases[] = {
        {"same", [](CTestShape&, const CTestShape&) {}, 1},
        {"pin-within-tolerance",
         [](CTestShape& b, const CTestShape&) { b.GetTransformCells()->PinX.SetValue(200.0009); }, 1},
        {"pin-beyond-tolerance",
         [](CTestShape& b, const CTestShape&) { b.GetTransformCells()->PinY.SetValue(100.002); }, 0},
        {"wider", [](CTestShape& b, const CTestShape&) { b.GetTransformCells()->Width.SetValue(40.002); }, 0},
        {"turned-a-little",
         [](CTestShape& b, const CTestShape&) { b.GetTransformCells()->Angle.SetValue(0.301); }, 0},
        {"mirrored", [](CTestShape& b, const CTestShape&) { b.GetTransformCells()->FlipX.SetValue(1); }, 0},
        {"other-local-pin-same-frame",
         [](CTestShape& b, const CTestShape& a) {
             // Moves the local pin to the corner and the pin to where that corner lies on the
             // page. The cells differ from the other shape's, yet the frame covers the same place,
             // so raw pins must not decide.
             const CDPoint corner = a.LocalToPage(CDPoint(0.0, 0.0));
             CTransformCells& x = *b.GetTransformCells();
             x.LocPinX.SetValue(0.0);
             x.LocPinY.SetValue(0.0);
             x.PinX.SetValue(corner.x);
             x.PinY.SetValue(corner.y);
             b.UpdateLocPinCache();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Arrange(40.0, 20.0, 0.3, 0, 0, false);
        pB->Place(40.0, 20.0, 200.0, 100.0);
        // The second shape is reused, so the turn and mirroring changed by earlier cases are put
        // back.
        pB->GetTransformCells()->Angle.SetValue(0.3);
        pB->GetTransformCells()->FlipX.SetValue(0);
        c.change(*pB, *m_pShape);
        EXPECT_EQ(m_pShape->IsSamePlacement(*pB), c.nSame);
        // Asked both ways round, because the answer must not depend on which shape is asked.
        EXPECT_EQ(pB->IsSamePlacement(*m_pShape), c.nSame);
    }
}

}  // namespace
