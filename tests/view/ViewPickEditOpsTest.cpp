// The small operations the editing code shares: the scroll position that
// brings a client point (and a rectangle) into view, also for rectangles
// wider than the client, a client of no size and points at the ends of the
// int range; the centre of a list of objects; the flag that says points are
// picked, with the restyle of a selection above 25 objects when the last
// pick goes; and the shapes' interaction state and hot handle.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/render/ViewContext.h"
#include "tests/view/ViewFixture.h"
#include "tests/view/ViewPickFixture.h"

namespace {

// One call of ScrollPointIntoView: point goes in as a client point and comes back as a scroll
// position. The rectangle is passed only when bRect is set; otherwise the view gets a null pointer
// and rect is ignored.
struct ScrollCase {
    const char* id;
    CSize point;
    bool bRect;
    CRect rect;
    CSize expected;  // before the origin is taken off
    BOOL bScroll;
};

// Runs each case on a copy of its point, since the call overwrites its argument. The position is
// checked for the FALSE cases too: with nothing to scroll it is still rewritten, to the negated
// origin.
void CheckScrolls(const CVelmoraView& view, const std::vector<ScrollCase>& cases, const CDPoint& origin)
{
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.id);
        CSize position = c.point;
        EXPECT_EQ(view.ScrollPointIntoView(position, c.bRect ? &c.rect : nullptr), c.bScroll);
        // Truncated toward zero, held within the view's pixel range.
        const auto expect = [](double v) {
            const double limit = CVelmoraView::kMaxScrollPixels;
            // Truncation and rounding down differ below zero: -210 with an origin of 12.7 gives
            // -222.7 and so -222, not -223. The limit is applied before the cast, so the value
            // fits an int.
            return static_cast<int>(std::trunc(std::fmax(-limit, std::fmin(limit, v))));
        };
        EXPECT_EQ(position.cx, expect(c.expected.cx - origin.x));
        EXPECT_EQ(position.cy, expect(c.expected.cy - origin.y));
    }
}

// An empty subclass gives these tests a suite name of their own; googletest wants one fixture
// class per suite. This one has a window with a client size, which the suite further down does
// without.
class ViewPickScrollWindow : public viewtest::ViewFixture {};

TEST_F(ViewPickScrollWindow, APointAndItsRectangleComeIntoAClientOf400By300)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(400, 300));
    const CRect none(0, 0, 0, 0);
    // The axes are worked out apart. A point out of view goes to the middle of the client: -10 -
    // 400 / 2 = -210, and 320 - 300 / 2 = 170. A rectangle smaller than the client on that axis is
    // brought 4 pixels inside instead: left -10 - 4 = -14, right 480 - 400 + 4 = 84. One as large
    // as the client or larger falls back to the middle. The point alone decides whether to scroll,
    // and the edges 0 and 300 count as in view.
    const std::vector<ScrollCase> kCases = {
        {"left, no rectangle: to the middle", {-10, 100}, false, none, {-210, 0}, TRUE},
        {"left, a narrow rectangle: 4 pixels inside",
         {-10, 100},
         true,
         CRect(-10, 90, 40, 110),
         {-14, 0},
         TRUE},
        {"left, a rectangle wider than the client",
         {-10, 100},
         true,
         CRect(-10, 90, 500, 110),
         {-210, 0},
         TRUE},
        {"left, a rectangle as wide as the client",
         {-10, 100},
         true,
         CRect(-10, 90, 390, 110),
         {-210, 0},
         TRUE},
        {"right, a narrow rectangle", {450, 100}, true, CRect(430, 90, 480, 110), {84, 0}, TRUE},
        {"right, no rectangle", {450, 100}, false, none, {250, 0}, TRUE},
        {"above, a narrow rectangle", {100, -5}, true, CRect(90, -20, 110, 10), {0, -24}, TRUE},
        {"below, no rectangle", {100, 320}, false, none, {0, 170}, TRUE},
        {"below and right, a rectangle taller than the client",
         {450, 320},
         true,
         CRect(430, 0, 480, 400),
         {84, 170},
         TRUE},
        {"inside", {200, 150}, false, none, {0, 0}, FALSE},
        {"on the edges", {0, 300}, true, CRect(-50, -50, 500, 500), {0, 0}, FALSE},
    };
    // A reference into the view's context, so the assignment in the loop moves the origin the view
    // itself uses.
    CDPoint& origin = *View()->GetContext()->GetOrigin();
    for (const CDPoint& o : {CDPoint(0, 0), CDPoint(12.7, -30.2)}) {
        SCOPED_TRACE(testing::Message() << "origin " << o.x << ", " << o.y);
        origin = o;
        CheckScrolls(*View(), kCases, o);
        // The ends of the int range: computed in 64 bits, held in range.
        CSize far(INT_MIN, INT_MAX);
        // The width of this rectangle does not fit an int, nor does INT_MIN less half the client,
        // so 32-bit arithmetic would overflow here.
        const CRect everything(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        EXPECT_TRUE(View()->ScrollPointIntoView(far, &everything));
        EXPECT_EQ(far.cx, -CVelmoraView::kMaxScrollPixels);
        EXPECT_EQ(far.cy, CVelmoraView::kMaxScrollPixels);
    }
}

class ViewPickEditOps : public ViewPickFixture {};

// Without a window the client has no size: every point off its one pixel
// is scrolled to, rectangle or not.
TEST_F(ViewPickEditOps, AClientOfNoSizeScrollsToThePoint)
{
    CVelmoraView& view = View();
    ASSERT_EQ(view.GetSafeHwnd(), nullptr);
    *view.GetContext()->GetOrigin() = CDPoint(3, 4);
    const CRect none(0, 0, 0, 0);
    // Half of a client of no size is 0, so the middle rule yields the point itself. No rectangle
    // is narrower than 0, not even the empty one, so the 4 pixel margin is never used. With the
    // origin 3, 4 the point -7, 9 ends at -10, 5.
    CheckScrolls(view,
                 {
                     {"at the origin", {0, 0}, false, none, {0, 0}, FALSE},
                     {"off it", {5, -5}, false, none, {5, -5}, TRUE},
                     {"with a rectangle", {-7, 9}, true, CRect(-8, 8, -6, 10), {-7, 9}, TRUE},
                     {"with an empty rectangle", {-7, 0}, true, CRect(-7, 0, -7, 0), {-7, 0}, TRUE},
                 },
                 CDPoint(3, 4));
}

TEST_F(ViewPickEditOps, TheCentreOfAListSkipsGuidesHiddenLockedAndDamagedObjects)
{
    CDrawing* pDrawing = m_Doc.GetDrawing();
    // Layers 2 and 3 are set up here and hold one object each; the plain boxes stay on the layer
    // AddBox gave them.
    pDrawing->GetLayer(2)->Visible = 0;
    pDrawing->GetLayer(3)->Locked = 1;
    CShape* pA = AddBox(100, 100);
    CShape* pB = AddBox(300, 200, nullptr, 60, 40);
    CShape* pHidden = AddBox(900, 900);
    pHidden->SetLayer(2);
    CShape* pLocked = AddBox(-900, 900);
    pLocked->SetLayer(3);
    CPaint* pGuide = AddGuide(CDPoint(0, 700));
    CGroup* pDamaged = AddGroup(500, 500, 10, 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Any sum with a NaN is NaN, so counting this object even once would spoil the whole centre.
    pDamaged->SetBounds(CDPoint(nan, nan), CDPoint(nan, nan));
    struct Case {
        const char* id;
        std::vector<CPaint*> list;
        BOOL bResult;
        CDPoint expected;
    };
    // A marker the call must leave alone when it returns FALSE, so a caller's point survives a
    // list with nothing to count.
    const CDPoint untouched(-1, -1);
    // Two boxes at 100, 100 and 300, 200 give 200, 150. The third case mixes in the four skipped
    // objects and must give the same point.
    const Case kCases[] = {
        {"two boxes", {pA, pB}, TRUE, {200, 150}},
        {"one box", {pB}, TRUE, {300, 200}},
        {"the others skipped", {pGuide, pA, pHidden, pLocked, pDamaged, pB}, TRUE, {200, 150}},
        {"only guides", {pGuide}, FALSE, untouched},
        {"only skipped objects", {pHidden, pLocked, pDamaged}, FALSE, untouched},
        {"an empty list", {}, FALSE, untouched},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDPoint result = untouched;
        EXPECT_EQ(View().GetShapesCenter(c.list, result), c.bResult);
        EXPECT_NEAR(result.x, c.expected.x, 1e-9);
        EXPECT_NEAR(result.y, c.expected.y, 1e-9);
    }
}

// The last pick going clears the flag, and with more than 25 objects
// selected their marks are marked for repaint in the large-selection style;
// with 25 or while another entry keeps picks nothing is restyled.
TEST_F(ViewPickEditOps, TheLastPickGoingRestylesALargeSelection)
{
    using Removal = std::function<void(CVelmoraView&, CPaint*)>;
    struct Case {
        const char* id;
        Removal remove;
    };
    // Five ways to lose a pick, each through another function of the view, and all must end in the
    // same state.
    const Case kRemovals[] = {
        {"unpicked", [](CVelmoraView& v, CPaint* p) { v.UnpickPoint(-1, -1, 1, p, 8); }},
        {"cleared", [](CVelmoraView& v, CPaint* p) { v.ClearPickedPoints(p); }},
        {"its point deleted", [](CVelmoraView& v, CPaint* p) { v.RemovePickedPoint(1, p, 8); }},
        {"shift-clicked",
         [](CVelmoraView& v, CPaint* p) {
             // The point is already picked, so a click on it with Shift takes the pick away. The
             // flags go back to 0 so that the next round starts without Shift.
             v.m_nMouseFlags = MK_SHIFT;
             v.PickHandlePoint(-1, -1, 1, p, 8);
             v.m_nMouseFlags = 0;
         }},
        {"validated away",
         [](CVelmoraView& v, CPaint* p) {
             // Only index 0 is left, so the pick of point 1 names nothing and validation drops it.
             // This removal changes the box for good and therefore comes last; the next size has
             // another box at the back of its list.
             p->GetConnections().resize(1);
             v.ValidatePickedPoints(p);
         }},
    };
    std::vector<CShape*> all;
    for (int i = 0; i < 30; ++i)
        all.push_back(AddBox(100.0 + 60.0 * (i % 10), 100.0 + 40.0 * (i / 10)));
    // At the limit, just above it, and well above it.
    for (const int nSelected : {25, 26, 30}) {
        for (const Case& c : kRemovals) {
            SCOPED_TRACE(testing::Message() << c.id << ", " << nSelected << " selected");
            View().DeselectAll(-1);
            const std::vector<CShape*> boxes(all.begin(), all.begin() + nSelected);
            for (CShape* pBox : boxes)
                Select(pBox);
            // Two entries get a pick and one is cleared again, which shows that the flag follows
            // the whole selection and not the entry last changed.
            View().PickPoint(-1, -1, 1, boxes.back(), 8);
            View().PickPoint(-1, -1, 2, boxes.front(), 8);
            View().ClearPickedPoints(boxes.front());
            EXPECT_EQ(View().m_bPointSelection, 1) << "one entry still has a pick";
            // Emptied only after the picks are set up, so whatever the rectangle holds later comes
            // from the removal alone.
            Context().SetInvalidRect(CDRect());
            c.remove(View(), boxes.back());
            EXPECT_EQ(View().m_bPointSelection, 0);
            const CDRect& rc = Context().GetInvalidRect();
            // The repaint must take in every selected box, not just the one that lost its pick.
            for (CShape* pBox : boxes) {
                const CDPoint& a = *pBox->GetBoundsMin();
                const bool bCovered = rc.left <= a.x && rc.top <= a.y && rc.right >= pBox->GetBoundsMax()->x
                    && rc.bottom >= pBox->GetBoundsMax()->y;
                if (nSelected > CVelmoraView::kMaxHandleSelection) {
                    EXPECT_TRUE(bCovered) << "box at " << a.x << ", " << a.y;
                }
            }
            if (nSelected <= CVelmoraView::kMaxHandleSelection) {
                // All four sides at 0 is the empty rectangle set above, so nothing was added to
                // it.
                EXPECT_TRUE(rc.left == 0 && rc.right == 0 && rc.top == 0 && rc.bottom == 0)
                    << "no restyle at 25";
            }
            View().DeselectAll(-1);
        }
    }
}

TEST_F(ViewPickEditOps, AShapeIsInInteractionWhileItsStateIsSet)
{
    CShape* pBox = AddBox(100, 100);
    // INTERACT_IDLE comes last, so the loop also checks the way back and leaves the box idle for
    // the handle checks.
    for (const int nState :
         {INTERACT_ROTATE, INTERACT_MOVE, INTERACT_CREATE, INTERACT_END_POINT, INTERACT_IDLE}) {
        SCOPED_TRACE(nState);
        pBox->SetInteractionState(nState);
        EXPECT_EQ(pBox->IsInInteraction(), nState != INTERACT_IDLE ? TRUE : FALSE);
    }
    // The active handle, which deselecting resets whether or not the shape
    // was selected.
    for (const bool bSelected : {true, false}) {
        SCOPED_TRACE(bSelected ? "selected" : "not selected");
        if (bSelected)
            Select(pBox);
        // Set anew in each round, because the deselection of the round before put it back to -1.
        pBox->SetHotHandle(5);
        EXPECT_EQ(pBox->GetHotHandle(), 5);
        View().DeselectShape(pBox);
        EXPECT_EQ(pBox->GetHotHandle(), -1);
    }
}

}  // namespace
