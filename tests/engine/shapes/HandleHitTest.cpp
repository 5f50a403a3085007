// Which handle a press grabs: the order of the tests, the tolerance of 10 x
// scale over zoom (edges included), the locks, the tools, the corners of a
// flipped shape reported as drawn, and the hot handle that keeps the record's
// own index.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/HandleFixture.h"

namespace {

using HandleHitTable = HandleFixture;

// Asks single shapes which handle lies under a page point, mainly through one table of presses.
// There each press starts from a known hot handle and a known hit record, so that a value
// HitHandle failed to write shows up. The index in the hit record follows the picture, while the
// hot handle follows the shape's own numbering. Further tests cover control points, the size of
// the hit square under zoom and scale, a locked layer and a path shape.
enum ShapeKind {
    kBox,   // 100 x 60, handles as in HandleFixture::AddBox
    kLine,  // (50, 100) to (150, 100), 40 thick
    kThin,  // (100, 100) to (104, 100), 2 thick
};

// With FlipX the shape's corner 0 lies at (150, 70), where corner 6 is seen, so the row expects
// nIndex 6 and nHot 0. FlipX swaps 0 with 6 and 2 with 4, FlipY 0 with 2 and 4 with 6; both
// together swap 0 with 4. Edges and rotation corners keep their own index. The parent's flip
// counts too: a shape flipped like its parent is not mirrored.
struct Case {
    const char* name;
    ShapeKind shape;
    int nTool;
    int32_t nProtection;
    int bFlipX;
    int bFlipY;
    int nParentFlipX;
    CDPoint point;
    int nHit;  // 0: no handle
    int nIndex;
    int nKind;
    // -1 after a miss, and also after a hit on the rotation pin, which has no index.
    int nHot;
};

// clang-format off
const Case kCases[] = {
    // Box, selection tools: edges, then corners; the hit square reaches 10
    // units on each side.
    {"corner 0", kBox, 0, 0, 0, 0, 1, {50, 70}, 1, 0, HANDLE_HIT_RESIZE, 0},
    {"corner 0 at the edge of its square", kBox, 0, 0, 0, 0, 1, {60, 60}, 1, 0, HANDLE_HIT_RESIZE, 0},
    {"just outside the square", kBox, 0, 0, 0, 0, 1, {60.01, 70}, 0, 0, 0, -1},
    {"edge 1", kBox, 0, 0, 0, 0, 1, {45, 95}, 1, 1, HANDLE_HIT_RESIZE, 1},
    {"edge 3", kBox, 8, 0, 0, 0, 1, {100, 130}, 1, 3, HANDLE_HIT_RESIZE, 3},
    {"corner 4", kBox, 10, 0, 0, 0, 1, {150, 130}, 1, 4, HANDLE_HIT_RESIZE, 4},
    {"edge 5", kBox, 0, 0, 0, 0, 1, {150, 100}, 1, 5, HANDLE_HIT_RESIZE, 5},
    {"edge 7", kBox, 0, 0, 0, 0, 1, {100, 70}, 1, 7, HANDLE_HIT_RESIZE, 7},
    {"inside, no handle", kBox, 0, 0, 0, 0, 1, {80, 100}, 0, 0, 0, -1},
    {"connector: no edges", kBox, 12, 0, 0, 0, 1, {50, 100}, 0, 0, 0, -1},
    {"connector: corners", kBox, 18, 0, 0, 0, 1, {150, 70}, 1, 6, HANDLE_HIT_RESIZE, 6},
    {"width locked: edge 1 held", kBox, 0, LOCK_WIDTH, 0, 0, 1, {50, 100}, 0, 0, 0, -1},
    {"width locked: corners held", kBox, 0, LOCK_WIDTH, 0, 0, 1, {50, 70}, 0, 0, 0, -1},
    {"width locked: edge 3 free", kBox, 0, LOCK_WIDTH, 0, 0, 1, {100, 130}, 1, 3, HANDLE_HIT_RESIZE, 3},
    {"height locked: edge 5 free", kBox, 0, LOCK_HEIGHT, 0, 0, 1, {150, 100}, 1, 5, HANDLE_HIT_RESIZE, 5},
    {"aspect and height locked", kBox, 0, LOCK_ASPECT | LOCK_HEIGHT, 0, 0, 1, {50, 100}, 0, 0, 0, -1},
    {"aspect alone", kBox, 0, LOCK_ASPECT, 0, 0, 1, {150, 130}, 1, 4, HANDLE_HIT_RESIZE, 4},
    {"other tools: none", kBox, 2, 0, 0, 0, 1, {50, 70}, 0, 0, 0, -1},
    {"vertex tools: none", kBox, 6, 0, 0, 0, 1, {50, 70}, 0, 0, 0, -1},
    // Flipped boxes report the corner drawn at the place; the hot handle
    // keeps the record.
    {"flip x: record 0 drawn top right", kBox, 0, 0, 1, 0, 1, {150, 70}, 1, 6, HANDLE_HIT_RESIZE, 0},
    {"flip x: record 4 drawn bottom left", kBox, 0, 0, 1, 0, 1, {50, 130}, 1, 2, HANDLE_HIT_RESIZE, 4},
    {"flip x: edges as they are", kBox, 0, 0, 1, 0, 1, {150, 100}, 1, 1, HANDLE_HIT_RESIZE, 1},
    {"flip y: record 0 drawn bottom left", kBox, 0, 0, 0, 1, 1, {50, 130}, 1, 2, HANDLE_HIT_RESIZE, 0},
    {"flip y: record 6 drawn bottom right", kBox, 0, 0, 0, 1, 1, {150, 130}, 1, 4, HANDLE_HIT_RESIZE, 6},
    {"both flips: record 0 drawn bottom right", kBox, 0, 0, 1, 1, 1, {150, 130}, 1, 4, HANDLE_HIT_RESIZE, 0},
    {"flipped like its parent: not mirrored", kBox, 0, 0, 1, 0, -1, {-150, 70}, 1, 0, HANDLE_HIT_RESIZE, 0},
    {"parent flipped alone: mirrored", kBox, 0, 0, 0, 0, -1, {-50, 70}, 1, 6, HANDLE_HIT_RESIZE, 0},
    // Box, Rotate tool: the pin first, then every handle in index order.
    {"rotation pin", kBox, 1, 0, 0, 0, 1, {100, 100}, 1, -1, HANDLE_HIT_PIN, -1},
    {"rotation corner", kBox, 1, 0, 0, 0, 1, {50, 70}, 1, 0, HANDLE_HIT_ROTATE, 0},
    {"rotation corner not mirrored", kBox, 1, 0, 1, 0, 1, {150, 70}, 1, 0, HANDLE_HIT_ROTATE, 0},
    {"rotate tool, edge", kBox, 1, 0, 0, 0, 1, {50, 100}, 1, 1, HANDLE_HIT_RESIZE, 1},
    {"rotation locked: no pin", kBox, 1, LOCK_ROTATE, 0, 0, 1, {100, 100}, 0, 0, 0, -1},
    {"rotation locked: no corner", kBox, 1, LOCK_ROTATE, 0, 0, 1, {50, 70}, 0, 0, 0, -1},
    {"rotation locked: edges", kBox, 1, LOCK_ROTATE, 0, 0, 1, {100, 130}, 1, 3, HANDLE_HIT_RESIZE, 3},
    {"width locked: corners turn", kBox, 1, LOCK_WIDTH, 0, 0, 1, {150, 130}, 1, 4, HANDLE_HIT_ROTATE, 4},
    {"width locked: edge 1 held", kBox, 1, LOCK_WIDTH, 0, 0, 1, {50, 100}, 0, 0, 0, -1},
    {"aspect and width locked: edges held", kBox, 1, LOCK_ASPECT | LOCK_WIDTH, 0, 0, 1, {100, 70},
     0, 0, 0, -1},
    // Lines: end points in page units, then the thickness handles (or the
    // other way round for thin lines).
    {"begin", kLine, 0, 0, 0, 0, 1, {55, 105}, 1, 0, HANDLE_HIT_END_POINT, 0},
    {"end", kLine, 19, 0, 0, 0, 1, {140, 90}, 1, 1, HANDLE_HIT_END_POINT, 1},
    {"top thickness handle", kLine, 0, 0, 0, 0, 1, {100, 80}, 1, 7, HANDLE_HIT_RESIZE, 7},
    {"bottom thickness handle", kLine, 0, 0, 0, 0, 1, {108, 125}, 1, 3, HANDLE_HIT_RESIZE, 3},
    {"begin locked", kLine, 0, LOCK_BEGIN, 0, 0, 1, {50, 100}, 0, 0, 0, -1},
    {"end locked", kLine, 0, LOCK_END, 0, 0, 1, {150, 100}, 0, 0, 0, -1},
    {"height locked: no thickness", kLine, 0, LOCK_HEIGHT, 0, 0, 1, {100, 80}, 0, 0, 0, -1},
    {"rotate: begin turns", kLine, 1, 0, 0, 0, 1, {50, 100}, 1, 0, HANDLE_HIT_ROTATE, 0},
    {"rotate: thickness", kLine, 1, 0, 0, 0, 1, {100, 120}, 1, 3, HANDLE_HIT_RESIZE, 3},
    {"rotate, locked: no end", kLine, 1, LOCK_ROTATE, 0, 0, 1, {150, 100}, 0, 0, 0, -1},
    {"thin: thickness handle 3 before the ends", kThin, 0, 0, 0, 0, 1, {100, 100},
     1, 3, HANDLE_HIT_RESIZE, 3},
    {"thin, height locked: the begin", kThin, 0, LOCK_HEIGHT, 0, 0, 1, {100, 100},
     1, 0, HANDLE_HIT_END_POINT, 0},
    {"thin, begin locked: the end", kThin, 0, LOCK_HEIGHT | LOCK_BEGIN, 0, 0, 1, {100, 100},
     1, 1, HANDLE_HIT_END_POINT, 1},
};
// clang-format on

TEST_F(HandleHitTable, PointsHitTheHandleTheyShould)
{
    CHandleShape* pBox = AddBox();
    CHandleShape* pLine = AddLine(40.0);
    CHandleShape* pThin = AddLine(2.0, CDPoint(100, 100), CDPoint(104, 100));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CHandleShape* pShape = c.shape == kBox ? pBox : c.shape == kLine ? pLine : pThin;
        m_Context.SetTool(c.nTool);
        pShape->SetProtection(c.nProtection);
        pShape->GetTransformCells()->FlipX.SetValue(BYTE(c.bFlipX));
        pShape->GetTransformCells()->FlipY.SetValue(BYTE(c.bFlipY));
        // Replaces the whole parent transform. -1 turns x 150 into -150, hence the negative press
        // points in the table; 1 puts an unflipped parent back for the next row.
        pShape->SetParentFlips(c.nParentFlipX, 1);
        // A miss has to turn this 5 into -1. The -7 below serves the same end: it matches no
        // index, so a hit that leaves nHandle unwritten fails.
        pShape->SetHotHandle(5);
        HandleHit hit;
        hit.nHandle = -7;
        const int nHit = pShape->HitHandle(c.point, hit, nullptr, 1);
        EXPECT_EQ(nHit, c.nHit);
        if (c.nHit) {
            EXPECT_EQ(hit.nHandle, c.nIndex);
            EXPECT_EQ(hit.nHitCode, c.nKind);
        }
        EXPECT_EQ(pShape->GetHotHandle(), c.nHot);
        // An end point hit carries the exact end and not the press: a press at (55, 105) must give
        // (50, 100).
        if (c.nHit && c.nKind == HANDLE_HIT_END_POINT) {
            EXPECT_EQ(hit.point,
                      c.shape == kLine ? CDPoint(c.nIndex == 0 ? 50 : 150, 100)
                                       : CDPoint(c.nIndex == 0 ? 100 : 104, 100));
        }
    }
}

// Both thickness handles and both ends lie within 10 units of (101, 99), so the order of the tests
// decides. In the table, with the local pin halfway through the thickness, handle 3 answers first;
// with the pin at y 2, the full thickness, it is handle 7.
TEST_F(HandleHitTable, TheLocalPinOnTheTopEdgeTriesHandle7First)
{
    CHandleShape* pThin = AddLine(2.0, CDPoint(100, 100), CDPoint(104, 100));
    CTransformCells* pCells = pThin->GetTransformCells();
    pCells->LocPinY.SetValue(2.0);
    // The cell was written directly, so the cached local pin has to be brought up to date before
    // the press.
    pThin->UpdateLocPinCache();
    HandleHit hit;
    ASSERT_EQ(pThin->HitHandle(CDPoint(101, 99), hit, nullptr, 0), 1);
    EXPECT_EQ(hit.nHandle, 7);
    EXPECT_EQ(hit.nHitCode, HANDLE_HIT_RESIZE);
}

// The press at (52, 68) falls into the squares of both the control and corner 0, and both have
// index 0, so only the hit code tells them apart. With behaviour 5, or with controls switched off,
// the press falls through to the corner. An inactive control still answers although it is not
// drawn.
TEST_F(HandleHitTable, ControlPointsComeFirstUnlessTheirBehaviourHidesThem)
{
    struct ControlCase {
        const char* name;
        int nTool;
        int nXBehaviour;
        int bActive;
        int bShowControls;
        int nIndex;
        // -1 stands for a press that hits nothing.
        int nKind;
    };
    // A control on corner 0 at local (0, 0).
    const ControlCase cases[] = {
        {"control over the corner", 0, 0, 1, 1, 0, HANDLE_HIT_CONTROL},
        {"inactive control still answers", 10, 0, 0, 1, 0, HANDLE_HIT_CONTROL},
        {"rotate tool", 1, 4, 1, 1, 0, HANDLE_HIT_CONTROL},
        {"behaviour 5: the corner", 0, 5, 1, 1, 0, HANDLE_HIT_RESIZE},
        {"controls not shown: the corner", 0, 0, 1, 0, 0, HANDLE_HIT_RESIZE},
        {"line tool: nothing", 6, 0, 1, 1, -1, -1},
    };
    CHandleShape* pBox = AddBox();
    pBox->GetControls().push_back(CPaint::NewControlRecord());
    CShapeControl& control = *pBox->GetControls().back();
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Context.SetTool(c.nTool);
        control.XBehaviour.SetValue(BYTE(c.nXBehaviour));
        control.m_bActive = BYTE(c.bActive);
        pBox->SetShowControlHandles(c.bShowControls);
        HandleHit hit;
        const int nHit = pBox->HitHandle(CDPoint(52, 68), hit, nullptr, 1);
        EXPECT_EQ(nHit, c.nKind >= 0 ? 1 : 0);
        if (c.nKind >= 0) {
            EXPECT_EQ(hit.nHandle, c.nIndex);
            EXPECT_EQ(hit.nHitCode, c.nKind);
        }
    }
}

// The reach is 10 x scale / zoom on each side. At zoom 2 it is 5: (55, 75) is the very corner of
// the square around (50, 70) and hits, (56, 70) misses. With the drawing scale at 4 it is 10 x 4 /
// 2 = 20, so (70, 70) hits and (71, 70) does not; the next handle, at (100, 70), is 29 away.
TEST_F(HandleHitTable, TheHitSquareFollowsScaleOverZoom)
{
    CHandleShape* pBox = AddBox();
    m_Context.SetZoom(2.0);
    // Carries the new zoom into the view's scale, so it has to come between the change and the
    // presses.
    m_Context.UpdateScale();
    HandleHit hit;
    EXPECT_EQ(pBox->HitHandle(CDPoint(55, 75), hit, nullptr, 0), 1);
    EXPECT_EQ(pBox->HitHandle(CDPoint(56, 70), hit, nullptr, 0), 0);
    m_Page.m_Drawing.m_Scale.SetValue(4.0);
    m_Context.UpdateScale();
    EXPECT_EQ(pBox->HitHandle(CDPoint(70, 70), hit, nullptr, 0), 1);
    EXPECT_EQ(pBox->HitHandle(CDPoint(71, 70), hit, nullptr, 0), 0);
}

}  // namespace

namespace {

// The view skips shapes on locked layers before it asks; the shape itself
// answers as usual.
TEST_F(HandleHitTable, ALockedLayerShowsPadlocksButStillAnswers)
{
    CHandleShape* pBox = AddBox();
    pBox->m_bLayerLocked = 1;
    HandleHit hit;
    // The flag that puts padlocks on all eight handles in the drawing tests does not keep corner 4
    // from being grabbed.
    ASSERT_EQ(pBox->HitHandle(CDPoint(150, 130), hit, nullptr, 0), 1);
    EXPECT_EQ(hit.nHandle, 4);
    EXPECT_EQ(hit.nHitCode, HANDLE_HIT_RESIZE);
}

// A path shape without handles of its own for the selection tools answers
// with the shape base's.
TEST_F(HandleHitTable, APathShapeAnswersWithTheSelectionHandles)
{
    // The cells repeat the geometry of AddBox: 100 x 60 with the local pin (50, 30) at page (100,
    // 100). Handle 3, at local (50, 60), therefore lies at (100, 130).
    auto pOwned = std::make_unique<CShape>();
    CTransformCells* pCells = pOwned->GetTransformCells();
    pCells->Width.SetValue(100.0);
    pCells->Height.SetValue(60.0);
    pCells->PinX.SetValue(100.0);
    pCells->PinY.SetValue(100.0);
    pCells->LocPinX.SetValue(50.0);
    pCells->LocPinY.SetValue(30.0);
    pOwned->UpdateLocPinCache();
    CPaint* pShape = m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned));
    pShape->SetViewContext(&m_Context);
    pShape->SetShowAlignBox(FALSE);
    pShape->ResetHandles();
    HandleHit hit;
    ASSERT_EQ(pShape->HitHandle(CDPoint(100, 130), hit, nullptr, 1), 1);
    EXPECT_EQ(hit.nHandle, 3);
    EXPECT_EQ(pShape->GetHotHandle(), 3);
    // Drawing has to agree with the hit test: a square at handle 3, which was just hit, and one at
    // corner 6.
    pShape->DrawHandles(nullptr, 1, -1);
    ExpectGlyph(100, 130, GLYPH_ROW_SQUARE, 1);
    ExpectGlyph(150, 70, GLYPH_ROW_SQUARE, 1);
}

}  // namespace
