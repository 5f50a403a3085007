// The path shape's bounding box: the visible sections only, half the line
// weight (truncated) times the drawing scale, the curve of an arc, a turned
// shape, the geometry alone, the shown text with or without geometry, the
// shadow, and the frame's corners when there is nothing to bound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "tests/engine/shapes/PathShapeHitFixture.h"

namespace {

using pathhit::PathShapeHitFixture;

struct BoundsCase {
    const char* name;
    int nLineWeight;
    double dScale;
    bool bSecondVisible;  // a second section far right of the first
    bool bFirstVisible;
    int nFlag;
    int nResult;
    CDRect box;  // left, top, right, bottom
};

// The shape is 100 x 50 with its local (0, 0) at page (0, 0); its open
// path runs from (10, 10) over (60, 10) to (60, 40); the second section is
// a line from (200, 20) to (220, 30).
const BoundsCase kBoundsCases[] = {
    {"weight 0 adds nothing", 0, 1.0, false, true, 0, 1, {10, 10, 60, 40}},
    {"weight 1 truncates to 0", 1, 1.0, false, true, 0, 1, {10, 10, 60, 40}},
    {"weight 3 grows by 1", 3, 1.0, false, true, 0, 1, {9, 9, 61, 41}},
    {"weight 4 grows by 2", 4, 1.0, false, true, 0, 1, {8, 8, 62, 42}},
    {"weight 3 at drawing scale 4 grows by 4", 3, 4.0, false, true, 0, 1, {6, 6, 64, 44}},
    {"geometry alone: no weight", 4, 1.0, false, true, 1, 1, {10, 10, 60, 40}},
    {"both sections", 0, 1.0, true, true, 0, 1, {10, 10, 220, 40}},
    {"a hidden first section", 0, 1.0, true, false, 0, 1, {200, 20, 220, 30}},
    {"no visible section: the frame", 4, 1.0, false, false, 0, 0, {0, 0, 100, 50}},
    {"no visible section, geometry alone: the frame", 4, 1.0, false, false, 1, 0, {0, 0, 100, 50}},
};

class ShapeBoundsTable : public PathShapeHitFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ShapeBoundsTable, BoxOfTheVisibleGeometry)
{
    const BoundsCase& c = GetParam();
    SetScale(c.dScale);
    CShape* pShape = AddShape(100, 50, 50, 25);
    Format(pShape, 1, c.nLineWeight, 0);
    CGeometry* pFirst =
        AddSection(pShape, {{ROW_KIND_START, 10, 10}, {ROW_KIND_LINETO, 60, 10}, {ROW_KIND_LINETO, 60, 40}});
    CGeometry* pSecond = AddSection(pShape, {{ROW_KIND_START, 200, 20}, {ROW_KIND_LINETO, 220, 30}});
    pFirst->Visible.SetValue(c.bFirstVisible ? 1 : 0);
    pSecond->Visible.SetValue(c.bSecondVisible ? 1 : 0);

    CDPoint min(-999, -999);
    CDPoint max(-999, -999);
    EXPECT_EQ(pShape->ComputeBounds(pShape->GetParentTransform(), min, max, c.nFlag), c.nResult);
    EXPECT_NEAR(min.x, c.box.left, 1e-9);
    EXPECT_NEAR(min.y, c.box.top, 1e-9);
    EXPECT_NEAR(max.x, c.box.right, 1e-9);
    EXPECT_NEAR(max.y, c.box.bottom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeBoundsTable, ::testing::ValuesIn(kBoundsCases), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

using ShapeBounds = PathShapeHitFixture;

TEST_F(ShapeBounds, AnArcBoundsItsCurveNotJustItsEnds)
{
    CShape* pShape = AddShape(100, 100, 50, 50);
    Format(pShape, 1, 0, 0);
    // A half circle of radius 20 from (30, 50) to (70, 50) through (50, 30).
    CGeometry* pSection = AddSection(pShape, {{ROW_KIND_START, 30, 50}, {ROW_KIND_ARCTO, 70, 50}});
    auto* pArc = static_cast<CSegmentRow*>(pSection->GetRow(1));
    pArc->A.SetValue(50.0);
    pArc->B.SetValue(30.0);
    Refresh(pShape);
    CDPoint min;
    CDPoint max;
    pShape->ComputeBounds(pShape->GetParentTransform(), min, max, 0);
    // The curve is flattened: its top comes within a hundredth.
    EXPECT_NEAR(min.x, 30, 1e-6);
    EXPECT_NEAR(max.x, 70, 1e-6);
    EXPECT_NEAR(min.y, 30, 0.01);
    EXPECT_NEAR(max.y, 50, 1e-6);
}

TEST_F(ShapeBounds, ATurnedShapeBoundsItsTurnedOutline)
{
    // A 40 x 40 square turned by 45 degrees about its centre (100, 100).
    CShape* pShape = AddShape(40, 40, 100, 100, std::atan(1.0));
    Format(pShape, 1, 0, 0);
    AddRect(pShape, 0, 0, 40, 40);
    const double r = 20 * std::sqrt(2.0);
    EXPECT_NEAR(pShape->GetBoundsMin()->x, 100 - r, 1e-9);
    EXPECT_NEAR(pShape->GetBoundsMin()->y, 100 - r, 1e-9);
    EXPECT_NEAR(pShape->GetBoundsMax()->x, 100 + r, 1e-9);
    EXPECT_NEAR(pShape->GetBoundsMax()->y, 100 + r, 1e-9);
}

struct TextCase {
    const char* name;
    bool bGeometry;
    int bShowText;
    const char* pszText;
    int nResult;
    CDRect box;
};

// The shape is 100 x 50 at page (0, 0); its text box is the shape's box and
// the text's extent (20, 5)-(130, 15) reaches past the shape on the right.
// The geometry is a line from (40, 30) to (60, 30).
const TextCase kTextCases[] = {
    {"text only", false, 1, "Topic", 1, {20, 5, 130, 15}},
    {"text and geometry", true, 1, "Topic", 1, {20, 5, 130, 30}},
    {"hidden text", true, 0, "Topic", 1, {40, 30, 60, 30}},
    {"hidden text only: the frame", false, 0, "Topic", 0, {0, 0, 100, 50}},
    {"empty text only: the frame", false, 1, "", 0, {0, 0, 100, 50}},
};

class ShapeTextBoundsTable : public PathShapeHitFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ShapeTextBoundsTable, TheShownTextWidensTheBox)
{
    const TextCase& c = GetParam();
    CShape* pShape = AddShape(100, 50, 50, 25);
    Format(pShape, 1, 0, 0);
    if (c.bGeometry)
        AddSection(pShape, {{ROW_KIND_START, 40, 30}, {ROW_KIND_LINETO, 60, 30}});
    SetText(pShape, c.pszText, CDPoint(20, 5), CDPoint(130, 15));
    pShape->SetShowText(c.bShowText);

    CDPoint min;
    CDPoint max;
    EXPECT_EQ(pShape->ComputeBounds(pShape->GetParentTransform(), min, max, 0), c.nResult);
    EXPECT_NEAR(min.x, c.box.left, 1e-9);
    EXPECT_NEAR(min.y, c.box.top, 1e-9);
    EXPECT_NEAR(max.x, c.box.right, 1e-9);
    EXPECT_NEAR(max.y, c.box.bottom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeTextBoundsTable, ::testing::ValuesIn(kTextCases), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

TEST_F(ShapeBounds, TextOfAFlippedShapeLiesMirroredInItsBox)
{
    CShape* pShape = AddShape(100, 50, 50, 25);
    pShape->GetTransformCells()->FlipX.SetValue(1);
    SetText(pShape, "Topic", CDPoint(20, 5), CDPoint(30, 15));
    // Mirrored in the box: 70..80; the flip maps box x to 100 - x.
    EXPECT_NEAR(pShape->GetBoundsMin()->x, 20, 1e-9);
    EXPECT_NEAR(pShape->GetBoundsMax()->x, 30, 1e-9);
    EXPECT_NEAR(pShape->GetBoundsMin()->y, 5, 1e-9);
}

// A drawing whose shadow falls 6 units left and 4 units down.
class CShadowDrawing : public CTestDrawing {
public:
    double GetShadowOffsetX() const override { return -6.0; }
    double GetShadowOffsetY() const override { return 4.0; }
};

TEST_F(ShapeBounds, AShadowWidensTheSidesItFallsTo)
{
    CShadowDrawing drawing;
    m_Context.SetDocument(&drawing);
    CShape* pShape = AddShape(100, 50, 50, 25);
    Format(pShape, 1, 0, 1);
    AddRect(pShape, 10, 10, 60, 40);
    CDPoint min;
    CDPoint max;
    pShape->ComputeBounds(pShape->GetParentTransform(), min, max, 0);
    EXPECT_NEAR(min.x, 10, 1e-9);
    EXPECT_NEAR(max.y, 40, 1e-9);
    pShape->GetFillRecord()->ShadowPattern = 1;
    pShape->ComputeBounds(pShape->GetParentTransform(), min, max, 0);
    EXPECT_NEAR(min.x, 4, 1e-9);
    EXPECT_NEAR(min.y, 10, 1e-9);
    EXPECT_NEAR(max.x, 60, 1e-9);
    EXPECT_NEAR(max.y, 44, 1e-9);
    m_Context.SetDocument(&m_Page.m_Drawing);
}

struct SnapCase {
    const char* name;
    CDPoint point;
    int nResult;
    CDPoint snapped;
};

// An open path from (10, 10) to (60, 10) to (60, 40) and, as a second
// section, a line from (10, 20) to (40, 20); hidden sections snap too.
const SnapCase kSnapCases[] = {
    {"onto the first segment", {30, 12}, 1, {30, 10}},
    {"onto the second segment's end", {70, 50}, 1, {60, 40}},
    {"onto the hidden second section", {20, 19}, 1, {20, 20}},
    {"a tie keeps the first section", {25, 15}, 1, {25, 10}},
    {"a tie between rows keeps the first row", {55, 15}, 1, {55, 10}},
    {"outside the snap band", {300, 300}, 0, {-1, -1}},
};

class ShapeSnapTable : public PathShapeHitFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ShapeSnapTable, NearestPointOfTheOutline)
{
    const SnapCase& c = GetParam();
    CShape* pShape = AddShape(100, 50, 50, 25);
    AddSection(pShape, {{ROW_KIND_START, 10, 10}, {ROW_KIND_LINETO, 60, 10}, {ROW_KIND_LINETO, 60, 40}});
    AddSection(pShape, {{ROW_KIND_START, 10, 20}, {ROW_KIND_LINETO, 40, 20}})->Visible.SetValue(0);
    CDPoint out(-1, -1);
    EXPECT_EQ(pShape->SnapToFrame(c.point, out), c.nResult);
    EXPECT_NEAR(out.x, c.snapped.x, 1e-9);
    EXPECT_NEAR(out.y, c.snapped.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeSnapTable, ::testing::ValuesIn(kSnapCases), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

}  // namespace

namespace {

using pathhit::PathShapeHitFixture;

struct LineEndCase {
    const char* name;
    bool bClosed;
    bool bFilled;
    bool bSingleRow;
    bool bMarks;  // the section shows line ends
};

// An open line from (20, 50) to (80, 50) with a begin and an end mark of
// size class 4.
const LineEndCase kLineEndCases[] = {
    {"open section", false, false, false, true},
    {"filled section", false, true, false, false},
    {"single row", false, false, true, false},
};

class ShapeLineEndBoundsTable : public PathShapeHitFixture,
                                public ::testing::WithParamInterface<LineEndCase> {};

// The box is the rows' box widened by every mark the bounds placed, then by
// half the line weight; sections that show no line end get none.
TEST_P(ShapeLineEndBoundsTable, MarksWidenTheBoxOfSectionsThatShowThem)
{
    const LineEndCase& c = GetParam();
    CShape* pShape = AddShape(100, 100, 50, 50);
    Format(pShape, 1, 2, 0);
    pShape->GetLineFormat()->LineBegin = 13;
    pShape->GetLineFormat()->LineEnd = 4;
    pShape->GetLineFormat()->LineEndSize = 4;
    CGeometry* pSection = nullptr;
    if (c.bSingleRow)
        pSection = AddSection(pShape, {{ROW_KIND_START, 20, 50}}, c.bFilled);
    else if (c.bClosed)
        pSection = AddSection(
            pShape, {{ROW_KIND_START, 20, 50}, {ROW_KIND_LINETO, 80, 50}, {ROW_KIND_LINETO, 20, 50}},
            c.bFilled, true);
    else
        pSection = AddSection(pShape, {{ROW_KIND_START, 20, 50}, {ROW_KIND_LINETO, 80, 50}}, c.bFilled);

    CDPoint min;
    CDPoint max;
    ASSERT_EQ(pShape->ComputeBounds(pShape->GetParentTransform(), min, max, 0), 1);
    CDPoint wantMin(20, 50);
    CDPoint wantMax(c.bSingleRow ? 20 : 80, 50);
    for (const CLineEnd* pMark : {pSection->GetBeginLineEnd(), pSection->GetEndLineEnd()}) {
        // A mark the bounds placed carries the line's style.
        if (pMark != nullptr && pMark->GetStyle() != 0) {
            EXPECT_TRUE(c.bMarks);
            pMark->UnionBounds(wantMin, wantMax);
        }
    }
    EXPECT_NEAR(min.x, wantMin.x - 1, 1e-6);
    EXPECT_NEAR(min.y, wantMin.y - 1, 1e-6);
    EXPECT_NEAR(max.x, wantMax.x + 1, 1e-6);
    EXPECT_NEAR(max.y, wantMax.y + 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeLineEndBoundsTable, ::testing::ValuesIn(kLineEndCases),
                         [](const auto& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

}  // namespace
