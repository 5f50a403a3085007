// The map view's pointer constraints: the square and 45-degree rules in
// every octant and at the band limits, ConstrainDragPoint and
// ConstrainReleasePoint in every mode they know (snapping switched off, so
// every answer follows from the constraints alone), and the anchors read
// from paths, controls and lines.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Messages.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

// Checks how Shift and the current mode bend the pointer position during a drag and at its
// release. The square and diagonal rules are tested first as static functions on plain points.
// After that, table rows load a complete gesture into the view with Set(), run ConstrainDragPoint
// or ConstrainReleasePoint, and compare the returned offset with the points left in the view.
// These calls rewrite the gesture's points, so each run needs a fresh Set(). The last tests take
// the anchor from a real box, control or line instead of the press point.
constexpr UINT kShift = MK_SHIFT;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

::testing::AssertionResult Same(const CDPoint& actual, const CDPoint& expected, double dTol = 0.0)
{
    // With the default tolerance of 0 the coordinates must be equal. A NaN on either side makes
    // the comparison false, so it is reported as a difference and never passes by accident.
    if (std::fabs(actual.x - expected.x) <= dTol && std::fabs(actual.y - expected.y) <= dTol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x << ", " << expected.y << ")";
}

bool IsFinite(const CDPoint& pt)
{
    return std::isfinite(pt.x) && std::isfinite(pt.y);
}

// ---- The two rules on their own ----

struct RuleCase {
    const char* id;
    CDPoint pt;        // relative to the origin or anchor
    CDPoint expected;  // relative to the origin or anchor
};

// The longer side wins and the shorter one takes its length but keeps its own sign: (30, -10)
// becomes (30, -30). A side of 0 has no sign and counts as positive, so (30, 0) becomes (30, 30).
TEST(ConstrainRules, SquareGrowsTheSmallerSide)
{
    const RuleCase cases[] = {
        {"wide", {30, 10}, {30, 30}},
        {"wide, left", {-30, 10}, {-30, 30}},
        {"wide, down", {30, -10}, {30, -30}},
        {"wide, left and down", {-30, -10}, {-30, -30}},
        {"tall", {10, 30}, {30, 30}},
        {"tall, down", {10, -30}, {30, -30}},
        {"tall, left and down", {-10, -30}, {-30, -30}},
        {"flat counts up", {30, 0}, {30, 30}},
        {"upright counts right", {0, 30}, {30, 30}},
        {"already square", {20, -20}, {20, -20}},
        {"on the origin", {0, 0}, {0, 0}},
    };
    // The second origin proves that the rule works on the distance from the origin: there the wide
    // case goes from (130, -40) to (130, -20). All values are whole numbers, so the comparison can
    // be exact.
    for (const CDPoint origin : {CDPoint(0, 0), CDPoint(100, -50)}) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.id);
            CDPoint pt = origin + c.pt;
            CVelmoraView::ApplySquareRule(pt, origin);
            EXPECT_TRUE(Same(pt, origin + c.expected));
        }
    }
}

// The nearest multiple of 45 degrees decides, with limits at 22.5 degrees to either side. (50, 20)
// lies at 21.8 degrees and drops to (50, 0). (50, 25) lies at 26.6 degrees and becomes (50, 50),
// where the shorter side grows and the longer one is kept.
TEST(ConstrainRules, DiagonalInEveryOctant)
{
    // Angles from the anchor counter-clockwise in the page's axes; each pair
    // lies either side of the middle of an octant's half, where n rounds.
    const RuleCase cases[] = {
        {"0: flat", {50, 0}, {50, 0}},
        {"21.8 deg: horizontal", {50, 20}, {50, 0}},
        {"26.6 deg: diagonal, y grows", {50, 25}, {50, 50}},
        {"45 deg exactly: stays", {50, 50}, {50, 50}},
        {"63.4 deg: diagonal, x grows", {25, 50}, {50, 50}},
        {"68.2 deg: vertical", {20, 50}, {0, 50}},
        {"90 deg: upright", {0, 50}, {0, 50}},
        {"111.8 deg: vertical", {-20, 50}, {0, 50}},
        {"116.6 deg: diagonal", {-25, 50}, {-50, 50}},
        {"135 deg exactly", {-50, 50}, {-50, 50}},
        {"153.4 deg: diagonal", {-50, 25}, {-50, 50}},
        {"158.2 deg: horizontal", {-50, 20}, {-50, 0}},
        {"180 deg", {-50, 0}, {-50, 0}},
        {"201.8 deg: horizontal", {-50, -20}, {-50, 0}},
        {"206.6 deg: diagonal", {-50, -25}, {-50, -50}},
        {"225 deg exactly", {-50, -50}, {-50, -50}},
        {"243.4 deg: diagonal", {-25, -50}, {-50, -50}},
        {"248.2 deg: vertical", {-20, -50}, {0, -50}},
        {"270 deg: upright down", {0, -50}, {0, -50}},
        {"291.8 deg: vertical", {20, -50}, {0, -50}},
        {"296.6 deg: diagonal", {25, -50}, {50, -50}},
        {"315 deg exactly", {50, -50}, {50, -50}},
        {"333.4 deg: diagonal", {50, -25}, {50, -50}},
        {"338.2 deg: back to horizontal", {50, -20}, {50, 0}},
        {"20 deg: horizontal", {100 * std::cos(0.349), 100 * std::sin(0.349)}, {100 * std::cos(0.349), 0}},
        {"on the anchor", {0, 0}, {0, 0}},
    };
    for (const CDPoint anchor : {CDPoint(0, 0), CDPoint(100, 200), CDPoint(-300.5, -7.25)}) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.id);
            CDPoint pt = anchor + c.pt;
            CVelmoraView::ApplyDiagonalRule(pt, anchor);
            // The small tolerance covers the rounding of the sine and cosine row and of adding and
            // subtracting a fractional anchor.
            EXPECT_TRUE(Same(pt, anchor + c.expected, 1e-9));
        }
    }
}

// Probes the rule just beside its limits, where a wrong comparison or rounding would pick the
// neighbouring direction.
TEST(ConstrainRules, DiagonalAtTheBandLimits)
{
    // Either side of 45 and 135 degrees the steep and the flat band both end
    // on the diagonal; a hair either side of 22.5 degrees decides between
    // the horizontal and the diagonal.
    const double e = 1e-7;
    // 22.5 degrees is pi/8, about 0.3926990817 radians, and the two constants lie just below and
    // just above it. At x = 100 the limit is y = 41.42, and the extra 1e-6 pushes the point
    // clearly to one side. The 67.5 degree rows are the mirror image with x and y swapped.
    const RuleCase cases[] = {
        {"below 45", {50, 50 - e}, {50, 50}},
        {"above 45", {50 - e, 50}, {50, 50}},
        {"below 135", {-50, 50 - e}, {-50, 50}},
        {"above 135", {-50 + e, 50}, {-50, 50}},
        {"below 315", {50 - e, -50}, {50, -50}},
        {"above 315", {50, -50 + e}, {50, -50}},
        {"just under 22.5", {100, 100 * std::tan(0.3926990816) - 1e-6}, {100, 0}},
        {"just over 22.5", {100, 100 * std::tan(0.3926990817) + 1e-6}, {100, 100}},
        {"just under 67.5", {100 * std::tan(0.3926990816) - 1e-6, 100}, {0, 100}},
        {"just over 67.5", {100 * std::tan(0.3926990817) + 1e-6, 100}, {100, 100}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint pt = c.pt;
        CVelmoraView::ApplyDiagonalRule(pt, CDPoint(0, 0));
        // The tolerance is wider than e, so near a diagonal it does not matter which of the two
        // nearly equal sides the rule keeps.
        EXPECT_TRUE(Same(pt, c.expected, 1e-6));
    }
}

// Feeds the rules with input that could turn into NaN along the way, such as infinity minus
// infinity or infinity times zero.
TEST(ConstrainRules, NothingBecomesNaN)
{
    struct Case {
        const char* id;
        CDPoint pt;
        CDPoint anchor;
    };
    // A double ends near 1.8e308, so 1e308 - (-1e308) overflows to infinity. In the last row only
    // x overflows, because the y difference is 1.5e308 and still fits.
    const Case cases[] = {
        {"NaN anchor", {10, 20}, {kNaN, 0}},
        {"infinite anchor", {10, 20}, {0, kInf}},
        {"NaN point", {kNaN, 20}, {0, 0}},
        {"differences beyond a double", {1e308, 1e308}, {-1e308, -1e308}},
        {"one difference beyond a double", {1e308, 5e307}, {-1e308, -1e308}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint diagonal = c.pt;
        CVelmoraView::ApplyDiagonalRule(diagonal, c.anchor);
        CDPoint square = c.pt;
        CVelmoraView::ApplySquareRule(square, c.anchor);
        // A finite point must stay finite whatever the anchor is. For a point that is NaN from the
        // start, nothing is asked of the result.
        if (IsFinite(c.pt)) {
            EXPECT_TRUE(IsFinite(diagonal));
            EXPECT_TRUE(IsFinite(square));
        }
        // An anchor that is not finite gives no direction, so the diagonal rule must hand back the
        // point unchanged.
        if (!IsFinite(c.anchor)) {
            EXPECT_TRUE(Same(diagonal, c.pt));
        }
    }
}

// ---- The two operations, mode by mode ----

// The gesture's points with every snapped point beside its raw one, so a
// case shows which of them a mode takes.
struct Gesture {
    // The numbers are chosen so that the returned offset shows its source. The snapped points give
    // (30, 10) - (20, 5) = (10, 5), while the raw ones give (31, 9) - (19, 6) = (12, 3).
    CDPoint downRaw{1, 1};
    CDPoint down{0, 0};
    CDPoint prevRaw{19, 6};
    CDPoint prev{20, 5};
    CDPoint curRaw{31, 9};
    CDPoint cur{30, 10};
    // Holds the distance already moved with its sign reversed: (-4, -2) means that the objects
    // have moved by (4, 2).
    CDPoint moveOffset{-4, -2};
};

// The values are bits, so kBoth is kDrag | kRelease and a row can be tested against one step with
// &.
enum Step { kDrag = 1, kRelease = 2, kBoth = 3 };

struct ModeCase {
    const char* id;
    int steps;  // Step bits: at a tracked move, at the release or both
    int nMode;
    int nTool;
    UINT nFlags;
    // The value the call returns; the three points after it are what the view's members must hold
    // once the call is done.
    CDPoint expectedOffset;
    CDPoint expectedCur;
    CDPoint expectedDown;
    CDPoint expectedPrev;
};

// Fixture for the mode tests. Set() loads a gesture, Run() picks the operation for a step, and
// RunCases() does both for each row and step and compares all four results.
class ViewConstrain : public ViewSelectionFixture {
protected:
    // The base fixture already has its view when this constructor runs, so snapping is off before
    // any test begins.
    ViewConstrain()
    {
        // The answers follow from the constraints alone.
        m_pView->m_bSnap = 0;
    }

    // Writes all the points, including those a case does not use, because the previous run may
    // have changed them. The track count and the left Shift flag are not touched here; tests that
    // need them set them after this call.
    void Set(int nMode, int nTool, UINT nFlags, const Gesture& g = Gesture())
    {
        Context().SetInteractionMode(nMode);
        Context().SetTool(nTool);
        CVelmoraView& v = *m_pView;
        v.m_nMouseFlags = nFlags;
        v.m_ptDownRaw = g.downRaw;
        v.m_ptDown = g.down;
        v.m_ptPrevRaw = g.prevRaw;
        v.m_ptPrev = g.prev;
        v.m_ptCurRaw = g.curRaw;
        v.m_ptCur = g.cur;
        v.m_ptMoveOffset = g.moveOffset;
    }

    CDPoint Run(Step step)
    {
        return step == kDrag ? m_pView->ConstrainDragPoint() : m_pView->ConstrainReleasePoint();
    }

    // A row marked kBoth runs twice, each time from a fresh gesture, so the release never sees
    // what the move left behind.
    void RunCases(const std::vector<ModeCase>& cases, const Gesture& g = Gesture(), int nTrackCount = 0)
    {
        for (const ModeCase& c : cases) {
            for (Step step : {kDrag, kRelease}) {
                if ((c.steps & step) == 0)
                    continue;
                SCOPED_TRACE(std::string(c.id) + (step == kDrag ? " (move)" : " (release)"));
                Set(c.nMode, c.nTool, c.nFlags, g);
                m_pView->m_nTrackCount = nTrackCount;
                // This check makes the call itself. The ones below read the members it changed, so
                // they have to come after it.
                EXPECT_TRUE(Same(Run(step), c.expectedOffset));
                EXPECT_TRUE(Same(m_pView->m_ptCur, c.expectedCur));
                EXPECT_TRUE(Same(m_pView->m_ptDown, c.expectedDown));
                EXPECT_TRUE(Same(m_pView->m_ptPrev, c.expectedPrev));
            }
        }
    }
};

// Points of the default gesture as the cases name them.
const CDPoint kCur{30, 10}, kDown{0, 0}, kPrev{20, 5};
const CDPoint kCurRaw{31, 9}, kDownRaw{1, 1}, kPrevRaw{19, 6};

// An offset of {10, 5} means that the snapped points were kept, {12, 3} that all three were put
// back to their raw values. The pressed rotation handle and text corner do both: raw at the first
// move, but snapped when released without moving. Shift is held in several rows to show that it
// has no effect in those modes.
TEST_F(ViewConstrain, ModesThatKeepOrRestoreThePoints)
{
    // clang-format off
    const std::vector<ModeCase> cases = {
        {"size handle: nothing", kBoth, modePressSizeHandle, TOOL_SELECT, kShift, {10, 5}, kCur, kDown, kPrev},
        {"idle", kBoth, modeIdle, TOOL_SELECT, kShift, {10, 5}, kCur, kDown, kPrev},
        {"resize", kBoth, modeResizeObjects, TOOL_SELECT, kShift, {10, 5}, kCur, kDown, kPrev},
        {"selection turn keeps snapping", kBoth, modePressRotateSelection, TOOL_ROTATE, 0, {10, 5}, kCur, kDown, kPrev},
        {"selection turning keeps snapping", kBoth, modeRotateSelection, TOOL_ROTATE, 0, {10, 5}, kCur, kDown, kPrev},
        {"rotation handle pressed", kDrag, modePressRotateHandle, TOOL_ROTATE, 0, {12, 3}, kCurRaw, kDownRaw, kPrevRaw},
        {"text corner pressed", kDrag, modePressTextBlockCorner, TOOL_TEXT_BOX, 0, {12, 3}, kCurRaw, kDownRaw, kPrevRaw},
        {"rotating", kBoth, modeRotateObjects, TOOL_ROTATE, 0, {12, 3}, kCurRaw, kDownRaw, kPrevRaw},
        {"rotating a text block", kBoth, modeRotateTextBlock, TOOL_TEXT_BOX, 0, {12, 3}, kCurRaw, kDownRaw, kPrevRaw},
        {"rubber band", kBoth, modeRubberBand, TOOL_SELECT, kShift, {12, 3}, kCurRaw, kDownRaw, kPrevRaw},
        {"rotation handle released unmoved", kRelease, modePressRotateHandle, TOOL_ROTATE, 0, {10, 5}, kCur, kDown, kPrev},
        {"text corner released unmoved", kRelease, modePressTextBlockCorner, TOOL_TEXT_BOX, 0, {10, 5}, kCur, kDown, kPrev},
        {"object released unmoved", kRelease, modePressObject, TOOL_SELECT, kShift, {10, 5}, kCur, kDown, kPrev},
        {"vertex released unmoved", kRelease, modePressVertex, TOOL_LINE, kShift, {10, 5}, kCur, kDown, kPrev},
        {"text block released unmoved", kRelease, modePressTextBlock, TOOL_TEXT_BOX, 0, {10, 5}, kCur, kDown, kPrev},
        {"selection turn released", kRelease, modeRotateSelection, TOOL_ROTATE, 0, {10, 5}, kCur, kDown, kPrev},
    };
    // clang-format on
    RunCases(cases);
}

// The rule uses the snapped point: (30, 10) about (0, 0) becomes (30, 30), and less the previous
// (20, 5) this gives the offset (10, 25). With modePressNew the tool decides as well, and there
// the text box tool is left out although edit text is not.
TEST_F(ViewConstrain, SquareRuleOfTheBoxTools)
{
    const CDPoint square{30, 30};
    // clang-format off
    const std::vector<ModeCase> cases = {
        {"rectangle", kBoth, modeDrawRectangle, TOOL_RECTANGLE, kShift, {10, 25}, square, kDown, kPrev},
        {"text box", kBoth, modeDrawTextBox, TOOL_TEXT_BOX, kShift, {10, 25}, square, kDown, kPrev},
        {"ellipse", kBoth, modeDrawEllipse, TOOL_ELLIPSE, kShift, {10, 25}, square, kDown, kPrev},
        {"rectangle without Shift", kBoth, modeDrawRectangle, TOOL_RECTANGLE, 0, {10, 5}, kCur, kDown, kPrev},
        {"new, rectangle", kBoth, modePressNew, TOOL_RECTANGLE, kShift, {10, 25}, square, kDown, kPrev},
        {"new, ellipse", kBoth, modePressNew, TOOL_ELLIPSE, kShift, {10, 25}, square, kDown, kPrev},
        {"new, edit text", kBoth, modePressNew, TOOL_EDIT_TEXT, kShift, {10, 25}, square, kDown, kPrev},
        {"new, text box: never square", kBoth, modePressNew, TOOL_TEXT_BOX, kShift, {10, 5}, kCur, kDown, kPrev},
        {"new, rectangle without Shift", kBoth, modePressNew, TOOL_RECTANGLE, 0, {10, 5}, kCur, kDown, kPrev},
        {"new, line: no square", kBoth, modePressNew, TOOL_LINE, kShift, {10, 5}, kCur, kDown, kPrev},
    };
    // clang-format on
    RunCases(cases);
}

// A small move can snap back onto the press point. For the line, connector and select tools the
// raw point (31, 9) then replaces it, giving (31, 9) - (20, 5) = (11, 4). Where it is not
// replaced, the point stays at (0, 0) and the offset is (-20, -5). The rectangle has nothing to
// square there, even with Shift.
TEST_F(ViewConstrain, PressedToolStartsWhenOnlyTheRawPointMoved)
{
    // The snapped point is still the press point.
    Gesture g;
    g.cur = g.down;
    const CDPoint raw{31, 9};
    // clang-format off
    const std::vector<ModeCase> cases = {
        {"line", kDrag, modePressNew, TOOL_LINE, 0, {11, 4}, raw, kDown, kPrev},
        {"connector", kDrag, modePressNew, TOOL_CONNECTOR, 0, {11, 4}, raw, kDown, kPrev},
        {"select", kDrag, modePressNew, TOOL_SELECT, kShift, {11, 4}, raw, kDown, kPrev},
        {"text box waits", kDrag, modePressNew, TOOL_TEXT_BOX, 0, {-20, -5}, kDown, kDown, kPrev},
        {"rectangle squares nothing", kDrag, modePressNew, TOOL_RECTANGLE, kShift, {-20, -5}, kDown, kDown, kPrev},
        {"release keeps the press point", kRelease, modePressNew, TOOL_LINE, 0, {-20, -5}, kDown, kDown, kPrev},
    };
    // clang-format on
    RunCases(cases, g);
}

// Under Shift the rule takes the raw point but measures from the snapped press point: (31, 9)
// about (0, 0) becomes (31, 0). Measured from the raw press (1, 1) it would end at (31, 1). The
// offset is (31, 0) - (20, 5) = (11, -5). Without Shift the snapped point stands.
TEST_F(ViewConstrain, DiagonalRuleAboutThePressPoint)
{
    // The raw point (31, 9) lies at 16 degrees from the press point.
    const CDPoint level{31, 0};
    // clang-format off
    const std::vector<ModeCase> cases = {
        {"connector", kBoth, modeDrawConnector, TOOL_CONNECTOR, kShift, {11, -5}, level, kDown, kPrev},
        {"direct connector", kBoth, modeDrawConnector, TOOL_DIRECT_CONNECTOR, kShift, {11, -5}, level, kDown, kPrev},
        {"connector without Shift", kBoth, modeDrawConnector, TOOL_CONNECTOR, 0, {10, 5}, kCur, kDown, kPrev},
        {"line path", kBoth, modeDrawPath, TOOL_LINE, kShift, {11, -5}, level, kDown, kPrev},
        {"arc path", kBoth, modeDrawPath, TOOL_ARC, kShift, {11, -5}, level, kDown, kPrev},
        {"line section", kBoth, modeDragVertex, TOOL_LINE, kShift, {11, -5}, level, kDown, kPrev},
        {"spline: no rule", kBoth, modeDrawPath, TOOL_SPLINE, kShift, {10, 5}, kCur, kDown, kPrev},
        {"sector: no rule", kBoth, modeDrawPath, TOOL_SECTOR, kShift, {10, 5}, kCur, kDown, kPrev},
        {"line without Shift", kBoth, modeDrawPath, TOOL_LINE, 0, {10, 5}, kCur, kDown, kPrev},
    };
    // clang-format on
    RunCases(cases);
}

// While a path is drawn, a point that snaps onto the press point would give a segment without
// length, so the raw point replaces it. A spline that already has a knot is the exception and
// keeps the snapped point.
TEST_F(ViewConstrain, PathPointSnappedOntoThePress)
{
    Gesture g;
    g.cur = g.down;
    const CDPoint raw{31, 9};
    // clang-format off
    const std::vector<ModeCase> cases = {
        {"line", kBoth, modeDrawPath, TOOL_LINE, 0, {11, 4}, raw, kDown, kPrev},
        {"vertex", kBoth, modeDragVertex, TOOL_SECTOR, 0, {11, 4}, raw, kDown, kPrev},
        {"spline without a knot", kBoth, modeDrawPath, TOOL_SPLINE, 0, {11, 4}, raw, kDown, kPrev},
    };
    // clang-format on
    RunCases(cases, g);
    // clang-format off
    const std::vector<ModeCase> knotted = {
        {"spline with a knot stays", kBoth, modeDrawPath, TOOL_SPLINE, 0, {-20, -5}, kDown, kDown, kPrev},
        {"line ignores the knot count", kBoth, modeDrawPath, TOOL_LINE, 0, {11, 4}, raw, kDown, kPrev},
    };
    // clang-format on
    RunCases(knotted, g, 1);
}

// These modes measure from the press, not from the previous point. The first move of an object
// gives (31, 9) - (1, 1) = (30, 8) from the raw press. Later moves take the snapped press and add
// the negated distance: (31, 9) - (0, 0) + (-4, -2) = (27, 7). The release returns (4, 2), the
// stored offset with its sign reversed.
TEST_F(ViewConstrain, MovesOfObjectsAndTextBlocks)
{
    // The snapped point is the raw one, as a move with snapping off has it.
    Gesture g;
    g.cur = g.curRaw;
    m_pView->m_pHitShape = AddBox(100, 100);
    // clang-format off
    const std::vector<ModeCase> cases = {
        // The first move of a move: the whole way from the raw press.
        {"object pressed", kDrag, modePressObject, TOOL_SELECT, 0, {30, 8}, kCurRaw, kDown, kPrev},
        // The move since the press, less what earlier steps moved.
        {"moving", kDrag, modeMoveObjects, TOOL_SELECT, 0, {27, 7}, kCurRaw, kDown, kPrev},
        {"moving a text block", kDrag, modeMoveTextBlock, TOOL_TEXT_BOX, 0, {27, 7}, kCurRaw, kDown, kPrev},
        // The first move of a text block starts with nothing moved.
        {"text block pressed", kDrag, modePressTextBlock, TOOL_TEXT_BOX, 0, {31, 9}, kCurRaw, kDown, kPrev},
        // The release: the negated accumulated offset, for the undo.
        {"move released", kRelease, modeMoveObjects, TOOL_SELECT, kShift, {4, 2}, kCurRaw, kDown, kPrev},
        {"text move released", kRelease, modeMoveTextBlock, TOOL_TEXT_BOX, 0, {4, 2}, kCurRaw, kDown, kPrev},
    };
    // clang-format on
    RunCases(cases, g);

    Set(modePressObject, TOOL_SELECT, 0, g);
    m_pView->ConstrainDragPoint();
    // The first move starts a new count: the stored offset is replaced by the negated result.
    // Added to the old (-4, -2) it would have been (-34, -10).
    EXPECT_TRUE(Same(m_pView->m_ptMoveOffset, CDPoint(-30, -8)));
}

// ---- Anchors read from the gesture's object ----

TEST_F(ViewConstrain, PressOnAVertexStartsAtTheVertex)
{
    // A 40 x 20 box about (100, 100): its row 2 is the corner (120, 110).
    CShape* pBox = AddBox(100, 100);
    // The chosen section and row tell the view which vertex was pressed.
    pBox->m_CurSection = 0;
    pBox->m_pCurRow = pBox->GetSection(0)->GetRow(2);
    m_pView->m_pHitShape = pBox;
    Gesture g;
    // The press is one unit off the corner in both directions, so the results show whether the
    // vertex or the pointer became the origin.
    g.down = g.downRaw = {119, 111};
    g.cur = {130, 100};
    g.curRaw = {131, 99};
    Set(modePressVertex, TOOL_LINE, kShift, g);
    // Press and previous point both move to the vertex, so the offset is (131, 99) - (120, 110) =
    // (11, -11). That is already an exact diagonal, and Shift leaves the raw point as it is.
    EXPECT_TRUE(Same(m_pView->ConstrainDragPoint(), CDPoint(11, -11)));
    EXPECT_TRUE(Same(m_pView->m_ptDown, CDPoint(120, 110)));
    EXPECT_TRUE(Same(m_pView->m_ptPrev, CDPoint(120, 110)));
    EXPECT_TRUE(Same(m_pView->m_ptCur, CDPoint(131, 99)));

    // Without a row chosen the press point stays the origin.
    pBox->m_pCurRow = nullptr;
    // The call above moved the press and previous points to the vertex, so they are loaded again.
    // Now the offset counts from the press: (131, 99) - (119, 111) = (12, -12).
    Set(modePressVertex, TOOL_LINE, 0, g);
    EXPECT_TRUE(Same(m_pView->ConstrainDragPoint(), CDPoint(12, -12)));
    EXPECT_TRUE(Same(m_pView->m_ptDown, CDPoint(119, 111)));
}

TEST_F(ViewConstrain, PickedPointFollowsItsNeighbourVertex)
{
    // A 40 x 20 box about (100, 100): row 2 is the corner (120, 110), its
    // neighbours (120, 90) on the right and (80, 110) on the left.
    CShape* pBox = AddBox(100, 100);
    CShape* pOther = AddBox(300, 100);
    m_pView->SelectShape(pBox, TRUE);
    m_pView->SelectShape(pOther, TRUE);
    // The entries stand in the order of selection, so index 0 is pBox and index 1 further down is
    // pOther.
    CSelItem& item = *(*m_pView->GetSelection())[0];
    Gesture g;
    // The rule works on the raw point (130, 95), while a case without a constraint keeps the
    // snapped (131, 96). The two differ so that a result shows which path was taken.
    g.cur = {131, 96};
    g.curRaw = {130, 95};

    struct Case {
        const char* id;
        std::vector<CSelPoint> points;
        std::vector<CSelPoint> otherPoints;
        UINT nFlags;
        BYTE bLeftShift;
        CDPoint expected;
    };
    // There is an anchor only if exactly one point is picked in the whole selection and its
    // section and row exist. In the other cases the snapped point stays. Left Shift merely chooses
    // the neighbour; without the Shift flag it does nothing.
    const Case cases[] = {
        // About (120, 90): 26.6 degrees, the diagonal.
        {"right neighbour", {{0, 2, 0}}, {}, kShift, 0, {130, 100}},
        // About (80, 110): -16.7 degrees, the horizontal.
        {"left Shift: left neighbour", {{0, 2, 0}}, {}, kShift, 1, {130, 110}},
        {"without Shift", {{0, 2, 0}}, {}, 0, 1, {131, 96}},
        {"two points picked", {{0, 2, 0}, {0, 3, 0}}, {}, kShift, 0, {131, 96}},
        {"points in two entries", {{0, 2, 0}}, {{0, 1, 0}}, kShift, 0, {131, 96}},
        {"nothing picked", {}, {}, kShift, 0, {131, 96}},
        {"a row that is not there", {{0, 99, 0}}, {}, kShift, 0, {131, 96}},
        {"a section that is not there", {{7, 2, 0}}, {}, kShift, 0, {131, 96}},
    };
    CSelItem& other = *(*m_pView->GetSelection())[1];
    for (const Case& c : cases) {
        for (Step step : {kDrag, kRelease}) {
            SCOPED_TRACE(std::string(c.id) + (step == kDrag ? " (move)" : " (release)"));
            // Both entries are overwritten on every pass, because points left from an earlier case
            // would change the count of picked points.
            item.m_points = c.points;
            other.m_points = c.otherPoints;
            Set(modeDragGeometryHandle, TOOL_SELECT, c.nFlags, g);
            // Set after Set(), which does not write this flag.
            m_pView->m_bLeftShiftDown = c.bLeftShift;
            // The expected offset is derived from the previous point (20, 5): for the right
            // neighbour, (130, 100) - (20, 5) = (110, 95).
            EXPECT_TRUE(Same(Run(step), c.expected - g.prev));
            EXPECT_TRUE(Same(m_pView->m_ptCur, c.expected));
        }
    }
}

TEST_F(ViewConstrain, ControlFollowsItsReferencePoint)
{
    // A control of a 40 x 20 box about (100, 100) whose reference point is
    // local (0, 0), page (80, 90).
    CShape* pBox = AddBox(100, 100);
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetValue(30);
    pControl->Y.SetValue(10);
    // XDyn and YDyn hold the reference point in the box's own coordinates. Local (0, 0) is the box
    // corner, 20 left of and 10 below its centre in page values: (100 - 20, 100 - 10).
    pControl->XDyn.SetValue(0);
    pControl->YDyn.SetValue(0);
    // Taken before the move below gives the control to the box; it is valid for as long as the box
    // keeps the control.
    CShapeControl* pRaw = pControl.get();
    pBox->GetControls().push_back(std::move(pControl));
    m_pView->m_pHitShape = pBox;
    Gesture g;
    g.cur = {121, 101};
    g.curRaw = {120, 100};  // 14 degrees from (80, 90): the horizontal

    struct Case {
        const char* id;
        // Index of the active control. Both -1 and an index past the end must leave the snapped
        // point alone rather than read a control.
        int nHot;
        BYTE xBehaviour;
        BYTE yBehaviour;
        UINT nFlags;
        CDPoint expected;
    };
    // A behaviour of 1 on either axis switches the constraint off for both axes, while 0, 3 and 4
    // allow it. The raw (120, 100) lies (40, 10) from the reference point and becomes (120, 90).
    const Case cases[] = {
        {"free control", 0, 0, 0, kShift, {120, 90}},
        {"x follows only", 0, 1, 0, kShift, {121, 101}},
        {"y follows only", 0, 0, 1, kShift, {121, 101}},
        {"other behaviours", 0, 3, 4, kShift, {120, 90}},
        {"without Shift", 0, 0, 0, 0, {121, 101}},
        {"no active control", -1, 0, 0, kShift, {121, 101}},
        {"a control that is not there", 5, 0, 0, kShift, {121, 101}},
    };
    for (const Case& c : cases) {
        // Pressing and dragging must give the same answer, so that the control does not jump when
        // the first move changes the mode.
        for (int nMode : {modeDragControlHandle, modePressControlHandle}) {
            for (Step step : {kDrag, kRelease}) {
                SCOPED_TRACE(std::string(c.id) + " mode " + std::to_string(nMode)
                             + (step == kDrag ? " (move)" : " (release)"));
                pBox->SetHotHandle(c.nHot);
                pRaw->XBehaviour.SetValue(c.xBehaviour);
                pRaw->YBehaviour.SetValue(c.yBehaviour);
                Set(nMode, TOOL_SELECT, c.nFlags, g);
                EXPECT_TRUE(Same(Run(step), c.expected - g.prev));
                EXPECT_TRUE(Same(m_pView->m_ptCur, c.expected));
            }
        }
    }

    // A damaged reference point gives no anchor.
    pBox->SetHotHandle(0);
    // The loop leaves its last hot handle behind. Handle 0 and free behaviours make sure that the
    // NaN alone is what stops the constraint.
    pRaw->XBehaviour.SetValue(0);
    pRaw->YBehaviour.SetValue(0);
    pRaw->XDyn.SetValue(kNaN);
    Set(modeDragControlHandle, TOOL_SELECT, kShift, g);
    m_pView->ConstrainDragPoint();
    EXPECT_TRUE(Same(m_pView->m_ptCur, CDPoint(121, 101)));
}

// The anchor is the end that is not being dragged: with hot handle 1 it is the begin, with 0 the
// end.
TEST_F(ViewConstrain, EndPointFollowsTheOtherEnd)
{
    CTestLine* pLine = AddLine(CDPoint(0, 0), CDPoint(100, 40));
    m_pView->m_pHitShape = pLine;
    Gesture g;
    g.cur = {61, 19};
    g.curRaw = {60, 20};

    struct Case {
        const char* id;
        int nHot;
        UINT nFlags;
        CDPoint expected;
    };
    // The raw point (60, 20) is what the rule works on. From the end (100, 40) it lies at (-40,
    // -20), which becomes (-40, -40) and so (60, 0) on the page.
    const Case cases[] = {
        // About the begin (0, 0): 18 degrees, the horizontal.
        {"end dragged", 1, kShift, {60, 0}},
        // About the end (100, 40): 206.6 degrees, the diagonal.
        {"begin dragged", 0, kShift, {60, 0}},
        {"without Shift", 1, 0, {61, 19}},
    };
    for (const Case& c : cases) {
        for (Step step : {kDrag, kRelease}) {
            SCOPED_TRACE(std::string(c.id) + (step == kDrag ? " (move)" : " (release)"));
            pLine->SetHotHandle(c.nHot);
            Set(modeDragEndPoint, TOOL_SELECT, c.nFlags, g);
            EXPECT_TRUE(Same(Run(step), c.expected - g.prev));
            EXPECT_TRUE(Same(m_pView->m_ptCur, c.expected));
        }
    }

    // The begin dragged towards 30 degrees from the end: the diagonal.
    pLine->SetHotHandle(0);
    // Measured from the begin, this point would lie at 11 degrees and end at (50, 0). The expected
    // (50, -10) can only come from the end as anchor: (100, 40) + (-50, -50).
    g.curRaw = {50, 10};  // (-50, -30) from the end: 211 degrees
    Set(modeDragEndPoint, TOOL_SELECT, kShift, g);
    m_pView->ConstrainDragPoint();
    EXPECT_TRUE(Same(m_pView->m_ptCur, CDPoint(50, -10)));
}

}  // namespace
