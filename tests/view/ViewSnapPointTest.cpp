// Snapping one point: the grid (its corners, lines and cell centre), the
// rulers' subdivisions by unit, guides and their crossings, the features of
// objects and of the active members of selected groups, the order in which
// they win, and damaged settings that must snap nothing.
#include <functional>
#include <limits>

#include "tests/view/ViewSnapFixture.h"

namespace snaptest {
namespace {

// Stand in for damaged settings and points. A NaN compares unequal even to itself, so a row that
// expects one back needs its own check, while an infinity compares as any number does.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using SnapFlags = std::array<int, 7>;
// Switch order: ruler, grid, frame, guides, handles, vertices, points.
constexpr SnapFlags kGrid = {0, 1, 0, 0, 0, 0, 0};
// Leaves the grid off on purpose: with both switches on, the point (23, 37) gets code 0 instead of
// the ruler's (20, 40).
constexpr SnapFlags kRuler = {1, 0, 0, 0, 0, 0, 0};
constexpr SnapFlags kGuides = {0, 0, 0, 1, 0, 0, 0};
constexpr SnapFlags kGridGuides = {0, 1, 0, 1, 0, 0, 0};
constexpr SnapFlags kFrame = {0, 0, 1, 0, 0, 0, 0};
constexpr SnapFlags kHandles = {0, 0, 0, 0, 1, 0, 0};
constexpr SnapFlags kVertices = {0, 0, 0, 0, 0, 1, 0};
constexpr SnapFlags kPoints = {0, 0, 0, 0, 0, 0, 1};
constexpr SnapFlags kAll = {1, 1, 1, 1, 1, 1, 1};

// Guides at y = 250 and x = 405; a box of 100 x 50 with its local origin at
// (650, 275), a connection point at (670, 325) and a vertex at (680, 295).
class SnapPointTest : public SnapFixture {
protected:
    // Runs before each test, so guides, layers and states that one test changes do not reach the
    // next. Rows inside one test do share the page and the view.
    void SetUp() override
    {
        AddGuide(true, 250.0);
        AddGuide(false, 405.0);
        m_pBox = AddBox(700.0, 300.0, 100.0, 50.0, {CDPoint(20, 50)}, {CDPoint(30, 20)});
    }
    // Not owned: the root group holds the box, which therefore lives until the fixture takes the
    // page down.
    CTestShape* m_pBox = nullptr;
};

// One call of SnapPoint with the settings it depends on. The unit and the grid origin have
// defaults, so that only rows about them need to name them.
struct PointRow {
    const char* id;
    SnapFlags flags;
    CDPoint in;
    // 0 means that nothing was in reach, 1 a weaker snap (a grid, ruler or guide line, or a cell
    // centre) and 3 a point: a grid corner, a crossing or a feature of an object. Code 1 does not
    // mean one axis: the ruler moves both and still answers 1.
    int nCode;
    CDPoint out;
    int nUnit = UNIT_MILLIMETERS;
    CDPoint origin = CDPoint(0.0, 0.0);
};

TEST_F(SnapPointTest, EachSwitchAloneAndTogether)
{
    // The distance is 10. (106, 208) is exactly 10 from (100, 200) and still snaps, as the cell's
    // first corner includes the limit. (194, 208) is exactly 10 from (200, 200), which does not
    // count, so it falls to the nearer line x = 200, 6 away. With every switch on, (672, 327) goes
    // to the frame at (672, 325), 2 away, and not to the connection point (670, 325), about 2.8
    // away.
    const PointRow rows[] = {
        {"grid point", kGrid, {103, 205}, 3, {100, 200}},
        {"first corner at the very distance", kGrid, {106, 208}, 3, {100, 200}},
        {"other corners strictly inside", kGrid, {194, 208}, 1, {200, 208}},
        {"far corner", kGrid, {197, 297}, 3, {200, 300}},
        {"grid line", kGrid, {150, 205}, 1, {150, 200}},
        {"cell centre within the distance", kGrid, {142, 150}, 1, {150, 150}},
        {"cell centre beyond the distance", kGrid, {135, 150}, 0, {135, 150}},
        {"page origin", kGrid, {0, 0}, 3, {0, 0}},
        {"negative point", kGrid, {-103, -205}, 3, {-100, -200}},
        {"negative, far corner strict", kGrid, {-194, -208}, 1, {-200, -208}},
        {"negative cell centre", kGrid, {-142, -150}, 1, {-150, -150}},
        {"grid origin moved", kGrid, {133, 245}, 3, {130, 240}, UNIT_MILLIMETERS, {30, 40}},
        {"just before the grid origin", kGrid, {25, 35}, 3, {30, 40}, UNIT_MILLIMETERS, {30, 40}},
        {"switch value 2 is on", {0, 2, 0, 0, 0, 0, 0}, {103, 205}, 3, {100, 200}},
        {"ruler in tenths", kRuler, {23, 37}, 1, {20, 40}},
        {"ruler in tenths, negative", kRuler, {-23, -37}, 1, {-20, -40}},
        {"ruler hidden behind the grid", {1, 1, 0, 0, 0, 0, 0}, {23, 37}, 0, {23, 37}},
        {"crossing", kGuides, {410, 244}, 3, {405, 250}},
        {"horizontal guide", kGuides, {300, 255}, 1, {300, 250}},
        {"vertical guide", kGuides, {402, 600}, 1, {405, 600}},
        {"no guide near", kGuides, {300, 300}, 0, {300, 300}},
        {"guide on a grid line", kGridGuides, {408, 395}, 3, {405, 400}},
        {"guide line never replaces a point", kGridGuides, {403, 296}, 3, {405, 300}},
        {"crossing beats the guide on a cell side", kGridGuides, {407, 252}, 3, {405, 250}},
        {"vertex", kVertices, {683, 297}, 3, {680, 295}},
        {"corner handle", kHandles, {652, 277}, 3, {650, 275}},
        {"side handle", kHandles, {748, 302}, 3, {750, 300}},
        {"centre", kHandles, {703, 302}, 3, {700, 300}},
        {"connection point", kPoints, {672, 327}, 3, {670, 325}},
        {"frame from inside", kFrame, {690, 280}, 3, {690, 275}},
        {"frame from outside", kFrame, {690, 268}, 3, {690, 275}},
        {"object beats a nearer grid line", {0, 1, 0, 0, 1, 0, 0}, {651, 292}, 3, {650, 300}},
        {"nothing near the object", {0, 0, 1, 0, 1, 1, 1}, {600, 600}, 0, {600, 600}},
        {"every switch", kAll, {672, 327}, 3, {672, 325}},
    };
    for (const PointRow& row : rows) {
        SCOPED_TRACE(row.id);
        Flags(row.flags);
        // Unit and origin are written for every row, defaults included, or a row with a moved
        // origin would shift the grid of the rows after it.
        m_Drawing.m_nMeasureIndex = row.nUnit;
        View().m_dGridOriginX = row.origin.x;
        View().m_dGridOriginY = row.origin.y;
        CDPoint pt = row.in;
        // SnapPoint changes its argument in place and returns the code, so both are checked. In
        // rows with code 0 the expected point equals the input: a miss must leave the point
        // untouched.
        EXPECT_EQ(View().SnapPoint(pt), row.nCode);
        EXPECT_EQ(pt.x, row.out.x);
        EXPECT_EQ(pt.y, row.out.y);
    }
}

TEST_F(SnapPointTest, RulerSubdivisionsByUnit)
{
    // A ruler step of 100 pixels: eighths of 12.5 units or tenths of 10.
    struct Row {
        int nUnit;
        CDPoint out;
    };
    // Eighths take 23 to 2 x 12.5 = 25 and 37 to 3 x 12.5 = 37.5; tenths take them to 20 and 40.
    // The input thus tells the two subdivisions apart on both axes.
    const Row rows[] = {
        {UNIT_YARDS, {25, 37.5}},
        {UNIT_FEET, {20, 40}},
        {UNIT_FEET_DECIMAL_INCHES, {20, 40}},
        {UNIT_FEET_FRACTIONAL_INCHES, {25, 37.5}},
        {UNIT_INCHES, {20, 40}},
        {UNIT_INCHES_FRACTIONAL, {25, 37.5}},
        {UNIT_METERS, {20, 40}},
        {UNIT_MILLIMETERS, {20, 40}},
        {UNIT_MILES, {25, 37.5}},
        {UNIT_POINTS, {20, 40}},
    };
    Flags(kRuler);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nUnit);
        m_Drawing.m_nMeasureIndex = row.nUnit;
        CDPoint pt(23, 37);
        EXPECT_EQ(View().SnapPoint(pt), 1);
        EXPECT_EQ(pt.x, row.out.x);
        EXPECT_EQ(pt.y, row.out.y);
    }
}

// The tie rules differ by feature: among objects' handles the first found stays, among guide
// crossings a later equal one replaces it. Turning a strict comparison into an inclusive one, or
// back, shows up here.
TEST_F(SnapPointTest, TiesAndTheOrderOfFeatures)
{
    // Two objects' corners at the same distance: the first on the page.
    AddBox(780.0, 300.0, 40.0, 50.0);  // its local origin at (760, 275)
    Flags(kHandles);
    // Midway between the first box's corner (750, 275) and the new box's corner (760, 275), 5 from
    // each.
    CDPoint pt(755.0, 275.0);
    EXPECT_EQ(View().SnapPoint(pt), 3);
    EXPECT_EQ(pt.x, 750.0);
    EXPECT_EQ(pt.y, 275.0);

    // Two crossings at the same distance: the later one.
    AddGuide(true, 270.0);
    Flags(kGuides);
    // Lies on the vertical guide, exactly 10 from both crossings, (405, 250) and (405, 270), so a
    // crossing at the very distance still counts.
    pt = CDPoint(405.0, 260.0);
    EXPECT_EQ(View().SnapPoint(pt), 3);
    EXPECT_EQ(pt.y, 270.0);
    // Between a guide line and a grid line: the grid line came first and
    // keeps the place on a tie.
    Flags(kGridGuides);
    // 5 from the grid line y = 600 and 5 from the guide added next at y = 610. The nearest
    // vertical grid line, x = 500, is 20 away, so no grid point can win with code 3.
    pt = CDPoint(520.0, 605.0);
    AddGuide(true, 610.0);
    EXPECT_EQ(View().SnapPoint(pt), 1);
    EXPECT_EQ(pt.y, 600.0);
}

TEST_F(SnapPointTest, WhichObjectsAndFeaturesTakePart)
{
    Flags({0, 0, 0, 0, 1, 0, 1});
    // Takes the point by value and returns the snapped copy, so a check can pass a literal; the
    // code comes back through the reference.
    auto snap = [this](CDPoint pt, int& nCode) {
        nCode = View().SnapPoint(pt);
        return pt;
    };
    int nCode = 0;
    // A box being moved or on a hidden layer offers nothing.
    m_pBox->SetInteractionState(INTERACT_MOVE);
    snap(CDPoint(652, 277), nCode);
    EXPECT_EQ(nCode, 0) << "moved";
    // Each condition is undone before the next is set, so that a miss has a single cause. The same
    // point is within reach of the box's corner (650, 275) throughout.
    m_pBox->SetInteractionState(INTERACT_IDLE);
    m_pBox->SetLayer(CSnapDrawing::kHiddenLayer);
    snap(CDPoint(652, 277), nCode);
    EXPECT_EQ(nCode, 0) << "hidden layer";
    m_pBox->SetLayer(0);

    // Hidden connection points snap only while a connector is drawn or its
    // end dragged, which also offers the side middles.
    m_Drawing.m_nShowPoints = 0;
    // Handles must be off from here: the box has a side handle at (700, 325), the very place where
    // the side middle is expected below, and it would answer in every gesture.
    Flags(kPoints);
    snap(CDPoint(672, 327), nCode);
    EXPECT_EQ(nCode, 0) << "hidden points";
    // With modePressNew the tool decides: the two connector tools snap to hidden points, the line
    // tool does not. The other modes are tried with the select tool only.
    struct Gesture {
        int nMode;
        int nTool;
        bool bSnaps;
    };
    const Gesture gestures[] = {
        {modeDrawConnector, TOOL_SELECT, true}, {modeDragEndPoint, TOOL_SELECT, true},
        {modePressNew, TOOL_CONNECTOR, true},   {modePressNew, TOOL_DIRECT_CONNECTOR, true},
        {modePressNew, TOOL_LINE, false},       {modeMoveObjects, TOOL_SELECT, false},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.nMode * 100 + g.nTool);
        Context()->SetInteractionMode(g.nMode);
        Context()->SetTool(g.nTool);
        CDPoint pt = snap(CDPoint(672, 327), nCode);
        EXPECT_EQ(nCode, g.bSnaps ? 3 : 0);
        pt = snap(CDPoint(702, 327), nCode);
        EXPECT_EQ(nCode, g.bSnaps ? 3 : 0) << "side middle";
        if (g.bSnaps) {
            EXPECT_EQ(pt.x, 700.0);
        }
    }
    // Back to an idle view with its points shown, so that the checks on the group member below
    // depend only on the switch each of them changes.
    Context()->SetInteractionMode(modeIdle);
    Context()->SetTool(TOOL_SELECT);
    m_Drawing.m_nShowPoints = 1;

    // The active member of a selected group: its vertex always, its handles
    // only while it shows them, its connection points only with the wide
    // search.
    auto pGroupOwned = std::make_unique<CGroup>();
    CGroup* pGroup = Add(std::move(pGroupOwned));
    // The member's local origin falls at (970, 980), which puts its vertex at (975, 985), its
    // connection point at (980, 980) and its far corner at (1030, 1020).
    CTestShape* pMember = AddBox(1000.0, 1000.0, 60.0, 40.0, {CDPoint(10, 0)}, {CDPoint(5, 5)}, pGroup);
    // The list holds a plain pointer to a shape the group owns; the fixture clears it before the
    // page is released.
    Context()->GetExtraGlueCandidates().push_back(pMember);
    Flags(kVertices);
    CDPoint pt = snap(CDPoint(976, 986), nCode);
    EXPECT_EQ(nCode, 3);
    EXPECT_EQ(pt.x, 975.0);
    EXPECT_EQ(pt.y, 985.0);
    Flags(kHandles);
    // The same point is tried with the handles hidden and then shown, so this setting alone
    // explains the change from 0 to 3.
    pMember->SetShowShapeHandles(FALSE);
    snap(CDPoint(1029, 1019), nCode);
    EXPECT_EQ(nCode, 0) << "handles not shown";
    pMember->SetShowShapeHandles(TRUE);
    pt = snap(CDPoint(1029, 1019), nCode);
    EXPECT_EQ(nCode, 3);
    EXPECT_EQ(pt.x, 1030.0);
    Flags(kPoints);
    snap(CDPoint(981, 981), nCode);
    EXPECT_EQ(nCode, 0) << "no wide search";
    m_Drawing.m_nPointMode = 1;
    pt = snap(CDPoint(981, 981), nCode);
    EXPECT_EQ(nCode, 3);
    EXPECT_EQ(pt.x, 980.0);
    EXPECT_EQ(pt.y, 980.0);
}

TEST_F(SnapPointTest, RotatedAndFlippedBoxSnapsToItsOwnFrame)
{
    CTestShape* pBox = AddBox(1500.0, 1500.0, 80.0, 40.0);
    pBox->GetTransformCells()->Angle.SetValue(0.5);
    pBox->GetTransformCells()->FlipX.SetValue(1.0);
    Flags(kFrame);
    // Read after the angle and the flip are set, since the page position of a handle depends on
    // both.
    const CDPoint corner = pBox->GetHandlePagePoint(4);
    CDPoint pt(corner.x + 3.0, corner.y - 2.0);
    ASSERT_EQ(View().SnapPoint(pt), 3);
    // The edges are slanted on the page, so the result is taken back to local units, where an edge
    // is simply x = 0 or 80, or y = 0 or 40. The tolerance absorbs the rounding of the rotation.
    const CDPoint local = pBox->PageToLocal(pt);
    const bool bOnEdge = std::fabs(local.x) < 1e-9 || std::fabs(local.x - 80.0) < 1e-9
        || std::fabs(local.y) < 1e-9 || std::fabs(local.y - 40.0) < 1e-9;
    EXPECT_TRUE(bOnEdge) << local.x << ", " << local.y;
    Flags(kHandles);
    pt = CDPoint(corner.x + 1.0, corner.y + 1.0);
    ASSERT_EQ(View().SnapPoint(pt), 3);
    // Compared exactly, unlike the frame: a handle snap must return the handle's own page point.
    EXPECT_EQ(pt.x, corner.x);
    EXPECT_EQ(pt.y, corner.y);
}

// Each row spoils one setting or the point itself. A bad spacing, sensitivity, zoom, resolution or
// point stops every kind of snapping, while a bad ruler step or grid origin costs only its own
// axis: with a NaN ruler step along x, (23, 37) still becomes (23, 40).
TEST_F(SnapPointTest, DamagedSettingsSnapNothingOrOneAxis)
{
    struct Row {
        const char* id;
        std::function<void(SnapPointTest&)> damage;
        SnapFlags flags;
        CDPoint in;
        int nCode;
        CDPoint out;
    };
    // The return type is spelled out because a deduced one would drop the reference and ask for a
    // copy of the view.
    auto view = [](SnapPointTest& t) -> CVelmoraView& { return t.View(); };
    const Row rows[] = {
        {"spacing 0 stops objects too",
         [&](SnapPointTest& t) { view(t).m_dGridSpacingY = 0.0; },
         kHandles,
         {652, 277},
         0,
         {652, 277}},
        {"spacing not a number",
         [&](SnapPointTest& t) { view(t).m_dGridSpacingX = kNaN; },
         kAll,
         {652, 277},
         0,
         {652, 277}},
        {"spacing infinite",
         [&](SnapPointTest& t) { view(t).m_dGridSpacingY = -kInf; },
         kAll,
         {652, 277},
         0,
         {652, 277}},
        {"negative spacing counts by size",
         [&](SnapPointTest& t) { view(t).m_dGridSpacingX = -100.0; },
         kGrid,
         {103, 205},
         3,
         {100, 200}},
        {"sensitivity 0",
         [](SnapPointTest& t) { t.m_Drawing.m_dSensitive = 0.0; },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"sensitivity negative",
         [](SnapPointTest& t) { t.m_Drawing.m_dSensitive = -10.0; },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"sensitivity not a number",
         [](SnapPointTest& t) { t.m_Drawing.m_dSensitive = kNaN; },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"sensitivity infinite",
         [](SnapPointTest& t) { t.m_Drawing.m_dSensitive = kInf; },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"sensitivity absurd",
         [](SnapPointTest& t) { t.m_Drawing.m_dSensitive = 1e300; },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"zoom not a number",
         [](SnapPointTest& t) {
             t.Context()->SetZoom(kNaN);
             t.Context()->UpdateScale();
         },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"zoom 0",
         [](SnapPointTest& t) {
             t.Context()->SetZoom(0.0);
             t.Context()->UpdateScale();
         },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"resolution infinite",
         [](SnapPointTest& t) { t.Context()->SetResolutionX(kInf); },
         kAll,
         {103, 205},
         0,
         {103, 205}},
        {"point not a number", [](SnapPointTest&) {}, kAll, {kNaN, 205}, 0, {kNaN, 205}},
        {"point infinite", [](SnapPointTest&) {}, kAll, {103, kInf}, 0, {103, kInf}},
        {"ruler step 0 on both axes",
         [&](SnapPointTest& t) { view(t).m_dRulerStepX = view(t).m_dRulerStepY = 0; },
         kRuler,
         {23, 37},
         0,
         {23, 37}},
        {"ruler step not a number along x",
         [&](SnapPointTest& t) { view(t).m_dRulerStepX = kNaN; },
         kRuler,
         {23, 37},
         1,
         {23, 40}},
        {"ruler step negative along y",
         [&](SnapPointTest& t) { view(t).m_dRulerStepY = -100.0; },
         kRuler,
         {23, 37},
         1,
         {20, 37}},
        {"grid origin not a number along x",
         [&](SnapPointTest& t) { view(t).m_dGridOriginX = kNaN; },
         kGrid,
         {150, 205},
         1,
         {150, 200}},
        {"grid origin infinite along y",
         [&](SnapPointTest& t) { view(t).m_dGridOriginY = kInf; },
         kGrid,
         {194, 150},
         1,
         {200, 150}},
        {"grid origin huge",
         [&](SnapPointTest& t) { view(t).m_dGridOriginX = 1e308; },
         kGrid,
         {194, 150},
         0,
         {194, 150}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SnapPointTest& t = *this;
        // Everything a row may spoil is restored first and the damage applied afterwards;
        // otherwise a NaN from one row would carry over and make later rows miss for the wrong
        // reason.
        View().m_dGridSpacingX = View().m_dGridSpacingY = 100.0;
        View().m_dRulerStepX = View().m_dRulerStepY = 100.0;
        View().m_dGridOriginX = View().m_dGridOriginY = 0.0;
        m_Drawing.m_dSensitive = 10.0;
        Context()->SetZoom(1.0);
        Context()->SetResolutionX(1.0);
        Context()->UpdateScale();
        row.damage(t);
        Flags(row.flags);
        CDPoint pt = row.in;
        EXPECT_EQ(View().SnapPoint(pt), row.nCode);
        // Only x is NaN in the table. The infinite y passes through the ordinary comparison below.
        if (std::isnan(row.out.x)) {
            EXPECT_TRUE(std::isnan(pt.x));
        } else {
            EXPECT_EQ(pt.x, row.out.x);
        }
        EXPECT_EQ(pt.y, row.out.y);
        // A reported snap must be a usable position; only a miss may hand back the NaN or infinity
        // it was given.
        EXPECT_TRUE(row.nCode == 0 || (std::isfinite(pt.x) && std::isfinite(pt.y)));
    }
}

}  // namespace
}  // namespace snaptest
