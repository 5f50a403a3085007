// Drawing a shape: the visibility test of a drawing pass (layers, NonPrinting
// shapes on printers and in exports, the update rectangle and its edges) and
// the group's version; the outlines and the drag feedback on pixels; and the
// feedback drawn twice in an XOR mode leaving the image as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/support/PixelSet.h"

using namespace drawtest;
using namespace pixeltest;

namespace {

// Checks shape drawing in two ways: by the 0 or 1 a draw call returns and by the exact pixels it
// leaves on the page's canvas. Tests build a page, place shapes by width, height and centre, set
// layer, role, interaction state or drag box, and then draw. The pixel tests mostly go through
// Drawn, which clears the canvas to white, selects a black pen, runs the drawing and collects what
// is no longer white. The XOR test draws on noise instead and compares whole images. Device state
// such as pen, background mode and line pattern lasts between calls on one page, so several tests
// also check that a call gives it back.
constexpr double kQuarterTurn = 1.5707963267948966;
const COLORREF kBlack = RGB(0, 0, 0);

// A solid black pen selected for the test's lifetime.
class CBlackPen {
public:
    explicit CBlackPen(CDrawDevice& device)
        : m_Device(device)
        , m_Pen(PS_SOLID, 1, kBlack)
    {
        // The former pen is kept here because the destructor has to select it again; a test that
        // draws afterwards would otherwise use whatever was left on the device.
        m_pOld = m_Device.SelectPen(&m_Pen);
    }
    // The destructor body runs before the members are destroyed, so the device has its old pen
    // back by the time m_Pen goes.
    ~CBlackPen() { m_Device.SelectPen(m_pOld); }

private:
    // Held by reference: the device must outlive this object. Tests declare the page first, so
    // that the pen, declared later, is destroyed first.
    CDrawDevice& m_Device;
    CPen m_Pen;
    CPen* m_pOld = nullptr;
};

// Each row changes one condition from an overlapping, printable, visible shape, so a wrong answer
// points at the rule that the row's name gives.
TEST(PaintDraw, VisibilityOfOneDrawingPass)
{
    struct Case {
        const char* name;
        // Both -1 and 0 leave the shape visible in these rows; of the values used, only
        // kHiddenLayer hides it.
        int nLayer;
        bool bNonPrinting;
        bool bPrinter;
        bool bExport;
        CDRect update;
        CDRect handleBox;
        int expected;
    };
    // This equals the frame that AddBox gives below: 60 plus or minus 20 by 50 plus or minus 10.
    // Stored box and frame agree, so the edge cases have one definite edge each.
    const CDRect box(40, 40, 80, 60);
    // Edges count as inside: an update rectangle ending at x = 40 meets the box, one ending at
    // 39.999 does not. Reversed corners are put in order first, so (50, 50, 0, 0) works as 0..50.
    // A rectangle without width or height draws nothing, even where it would cut through the box.
    const Case cases[] = {
        {"overlaps", -1, false, false, false, CDRect(0, 0, 50, 50), box, 1},
        {"on a visible layer", 0, false, false, false, CDRect(0, 0, 50, 50), box, 1},
        {"on a hidden layer", kHiddenLayer, false, false, false, CDRect(0, 0, 50, 50), box, 0},
        {"apart", -1, false, false, false, CDRect(0, 0, 39.999, 100), box, 0},
        {"touching the left edge", -1, false, false, false, CDRect(0, 0, 40, 100), box, 1},
        {"touching the bottom edge", -1, false, false, false, CDRect(0, 60, 100, 90), box, 1},
        {"touching a corner", -1, false, false, false, CDRect(80, 60, 90, 70), box, 1},
        {"update rectangle corners reversed", -1, false, false, false, CDRect(50, 50, 0, 0), box, 1},
        {"update rectangle without width", -1, false, false, false, CDRect(50, 0, 50, 100), box, 0},
        {"update rectangle without height", -1, false, false, false, CDRect(0, 50, 100, 50), box, 0},
        {"no update rectangle", -1, false, false, false, CDRect(), box, 0},
        {"NonPrinting on the screen", -1, true, false, false, CDRect(0, 0, 50, 50), box, 1},
        {"NonPrinting on a printer", -1, true, true, false, CDRect(0, 0, 50, 50), box, 0},
        {"NonPrinting in an export", -1, true, false, true, CDRect(0, 0, 50, 50), box, 0},
        {"printable on a printer", -1, false, true, false, CDRect(0, 0, 50, 50), box, 1},
        {"printable in an export", -1, false, false, true, CDRect(0, 0, 50, 50), box, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
        pShape->SetLayer(c.nLayer);
        pShape->SetNonPrinting(c.bNonPrinting);
        pShape->SetHandleBox(c.handleBox);
        // The flag on the canvas's device context stands in for a real printer; export is a
        // separate setting on the view context, and either one alone is enough to suppress a
        // NonPrinting shape.
        page.m_Canvas.m_dc.m_bPrinting = c.bPrinter;
        page.m_Context.SetExportMode(c.bExport ? 1 : 0);
        page.m_Context.SetInvalidRect(c.update);
        // The qualified call runs CPaint's own version even if the test shape overrides Draw, so
        // the result is the visibility answer itself.
        EXPECT_EQ(pShape->CPaint::Draw(), c.expected);
    }
}

TEST(PaintDraw, MapObjectsOnAFilteredBranchLevelAreHidden)
{
    CTestPage filter;  // before the shapes, which leave its registry when they go
    // The limit of 1 lets levels 0 and 1 through and hides level 2, so the limit itself still
    // counts as shown.
    filter.GetRootGroup()->SetBranchLevels(1);
    CDrawPage page;
    // The context now takes its filter from this other page, while the shapes stay under the root
    // of the drawing page.
    page.m_Context.SetPage(&filter);
    page.m_Context.SetInvalidRect(CDRect(0, 0, 100, 100));
    for (int nLevel : {0, 1, 2}) {
        SCOPED_TRACE(nLevel);
        CDrawShape* pBranch = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
        pBranch->SetRole(ROLE_SUB_CURVED);
        pBranch->SetLevel(nLevel);
        // The box lies well inside the update rectangle, which leaves the level as the only thing
        // that can change the answer.
        pBranch->SetHandleBox(CDRect(40, 40, 80, 60));
        EXPECT_EQ(pBranch->CPaint::Draw(), nLevel <= 1 ? 1 : 0);
    }
}

TEST(PaintDraw, NoViewContextDrawsNothing)
{
    // This shape is never added to a page and so has no view context. It still gets a handle box
    // with an area, so the 0 does not come from an empty shape.
    CDrawShape shape;
    shape.SetHandleBox(CDRect(0, 0, 10, 10));
    EXPECT_EQ(shape.CPaint::Draw(), 0);
}

TEST(GroupDraw, HiddenOrNonPrintingGroupsAskNoMember)
{
    struct Case {
        const char* name;
        bool bMembersHidden;
        bool bNonPrinting;
        bool bExport;
        int expected;
        // The expected number of Draw calls on each member, which tells a group that refuses at
        // once from one whose members all answer 0.
        int nCallsEach;
    };
    const Case cases[] = {
        {"shown", false, false, false, 1, 1},
        {"members on a hidden layer", true, false, false, 0, 0},
        {"NonPrinting on the screen", false, true, false, 1, 1},
        {"NonPrinting in an export", false, true, true, 0, 0},
    };
    // A group counts as hidden through any member on a hidden layer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawGroup* pGroup = page.AddMapGroup(ROLE_NONE, 100, 100);
        CDrawShape* pIn = page.AddBox(pGroup, 10, 10, 20, 20);
        // Ten by ten around (80, 80) is 75..85, outside the update rectangle 0..50, while the
        // first member at 15..25 is inside it.
        CDrawShape* pOut = page.AddBox(pGroup, 10, 10, 80, 80);
        pIn->SetHandleBox(CDRect(15, 15, 25, 25));
        pOut->SetHandleBox(CDRect(75, 75, 85, 85));
        if (c.bMembersHidden) {
            pIn->SetLayer(kHiddenLayer);
            pOut->SetLayer(kHiddenLayer);
        }
        pGroup->SetNonPrinting(c.bNonPrinting);
        page.m_Context.SetExportMode(c.bExport ? 1 : 0);
        page.m_Context.SetInvalidRect(CDRect(0, 0, 50, 50));
        // Only the member inside the update rectangle answers 1; the group
        // answers whether any did.
        EXPECT_EQ(pGroup->Draw(), c.expected);
        // The member outside the rectangle is called as well: the group leaves that test to its
        // members. Zero calls on both show that a hidden or suppressed group returns before
        // reaching them.
        EXPECT_EQ(pIn->m_nDrawCalls, c.nCallsEach);
        EXPECT_EQ(pOut->m_nDrawCalls, c.nCallsEach);
    }
}

TEST(GroupDraw, ContentForOutputSkipsTheLayerTestButNotNonPrinting)
{
    CDrawPage page;
    CDrawGroup* pGroup = page.AddMapGroup(ROLE_NONE, 100, 100);
    CDrawShape* pHidden = page.AddBox(pGroup, 10, 10, 20, 20);
    CDrawShape* pShown = page.AddBox(pGroup, 10, 10, 30, 30);
    pHidden->SetLayer(kHiddenLayer);
    pHidden->SetHandleBox(CDRect(15, 15, 25, 25));
    pShown->SetHandleBox(CDRect(25, 25, 35, 35));
    page.m_Context.SetInvalidRect(CDRect(0, 0, 50, 50));
    EXPECT_EQ(pGroup->Draw(), 0);  // hidden through a member
    // DrawContent succeeds on the same group that Draw has just refused. The counts of 1 below
    // belong to this call alone, since Draw asked no member, and they include the member on the
    // hidden layer.
    EXPECT_EQ(pGroup->DrawContent(), 1);
    EXPECT_EQ(pShown->m_nDrawCalls, 1);
    EXPECT_EQ(pHidden->m_nDrawCalls, 1);
    pGroup->SetNonPrinting(TRUE);
    page.m_Context.SetExportMode(1);
    EXPECT_EQ(pGroup->DrawContent(), 0);
    // Still 1 from the earlier call: the NonPrinting test in an export stops DrawContent before it
    // asks any member.
    EXPECT_EQ(pShown->m_nDrawCalls, 1);
}

TEST(GroupDraw, PageRootDrawsTheShownMembersBesideAHiddenOne)
{
    CDrawPage page;
    CDrawShape* pHidden = page.AddBox(page.m_pRoot.get(), 10, 10, 20, 20);
    CDrawShape* pShown = page.AddBox(page.m_pRoot.get(), 10, 10, 30, 30);
    pHidden->SetLayer(kHiddenLayer);
    pHidden->SetHandleBox(CDRect(15, 15, 25, 25));
    pShown->SetHandleBox(CDRect(25, 25, 35, 35));
    page.m_Context.SetInvalidRect(CDRect(0, 0, 50, 50));
    // Unlike the group in the test above, the page's root is not hidden by a member on a hidden
    // layer. Otherwise one hidden shape would blank the whole page.
    EXPECT_EQ(page.m_pRoot->Draw(), 1);
    EXPECT_EQ(pShown->m_nDrawCalls, 1);
    EXPECT_EQ(pHidden->m_nDrawCalls, 1);  // asked, and answers 0 itself
    EXPECT_EQ(pHidden->CPaint::Draw(), 0);
}

// What a call drew in black on the white canvas.
PixelSet Drawn(CDrawPage& page, const std::function<void()>& draw)
{
    // Clearing comes first because a page may be drawn on more than once, and pixels left from an
    // earlier call would be counted as part of this one.
    page.m_Canvas.Clear(kWhite);
    CBlackPen pen(*page.m_Context.GetDevice());
    draw();
    // Any colour but white is collected, not just black, which is how the mode 3 test gets its
    // grey dots from here. The set holds positions only, so a test that cares about colour has to
    // ask the canvas separately.
    return page.m_Canvas.PixelsNot(kWhite);
}

TEST(PaintDraw, OutlinesOnPixels)
{
    struct Case {
        const char* name;
        std::function<void(CDrawPage&)> draw;
        PixelSet expected;
    };
    // Frame takes its right and bottom one past the last pixel: the box 40..80 x 40..60 becomes
    // Frame(40, 40, 81, 61). Turned a quarter about (60, 50), it is 20 wide and 40 high, 50..70 x
    // 30..70. Below half a pixel in one direction a single line remains, so that thin shapes do
    // not vanish.
    const Case cases[] = {
        {"box", [](CDrawPage& p) { p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50)->DrawOutline(1); },
         Frame(40, 40, 81, 61)},
        {"box turned a quarter",
         [](CDrawPage& p) { p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50, kQuarterTurn)->DrawOutline(1); },
         Frame(50, 30, 71, 71)},
        {"box in a turned group",
         [](CDrawPage& p) {
             // The box sits at (50, 30), which is 20 above the group's middle (50, 50). The
             // quarter turn carries that offset (0, -20) to (20, 0), so the centre lands at (70,
             // 50) and the sides swap: 60..80 x 30..70.
             CDrawGroup* pGroup = p.AddMapGroup(ROLE_NONE, 100, 100);
             pGroup->GetTransformCells()->Angle.SetValue(kQuarterTurn);
             pGroup->SetParentTransform(p.m_pRoot->GetLocalToPageTransform());
             p.AddBox(pGroup, 40, 20, 50, 30)->DrawOutline(1);
         },
         Frame(60, 30, 81, 71)},
        {"narrower than half a pixel: one vertical line",
         [](CDrawPage& p) { p.AddBox(p.m_pRoot.get(), 0.4, 30, 60.2, 50)->DrawOutline(1); },
         LinePixels(60, 35, 60, 65)},
        {"lower than half a pixel: one horizontal line",
         [](CDrawPage& p) { p.AddBox(p.m_pRoot.get(), 30, 0.4, 60, 50.2)->DrawOutline(1); },
         LinePixels(45, 50, 75, 50)},
        {"idle shape, drawn only when idle",
         [](CDrawPage& p) { p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50)->DrawOutlineIfIdle(1); },
         Frame(40, 40, 81, 61)},
        {"moving shape, not drawn when only idle ones are",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             pShape->SetInteractionState(INTERACT_MOVE);
             pShape->DrawOutlineIfIdle(1);
         },
         PixelSet()},
        {"on a hidden layer",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             pShape->SetLayer(kHiddenLayer);
             pShape->DrawOutline(1);
         },
         PixelSet()},
        {"resizing: the tracked box instead of the frame",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             // The first point is the size and the second the anchor: 30 x 20 from (10, 10) gives
             // 10..40 x 10..30. The shape's own frame at 40..80 must not show.
             pShape->SetDragBox(CDPoint(30, 20), CDPoint(10, 10));
             pShape->SetInteractionState(INTERACT_RESIZE);
             pShape->DrawOutline(1);
         },
         Frame(10, 10, 41, 31)},
        {"tracked box mirrored in x about its anchor",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50, 0.0, true);
             // Mirroring in x makes the width run left from the anchor: from x = 50 back to 20,
             // with y unchanged at 10..30.
             pShape->SetDragBox(CDPoint(30, 20), CDPoint(50, 10));
             pShape->DrawTrackedOutline(1);
         },
         Frame(20, 10, 51, 31)},
        {"tracked box turned a quarter about its anchor",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50, kQuarterTurn);
             // The turn is about the anchor (50, 10), not the box's middle. The width (30, 0)
             // becomes (0, 30) and the height (0, 20) becomes (-20, 0), giving 30..50 x 10..40.
             pShape->SetDragBox(CDPoint(30, 20), CDPoint(50, 10));
             pShape->DrawTrackedOutline(1);
         },
         Frame(30, 10, 51, 41)},
        {"tracked box narrower than half a pixel",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             pShape->SetDragBox(CDPoint(0.3, 20), CDPoint(10, 10));
             pShape->DrawTrackedOutline(1);
         },
         LinePixels(10, 10, 10, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        const PixelSet drawn = Drawn(page, [&] { c.draw(page); });
        EXPECT_EQ(drawn, c.expected) << Describe(drawn) << "\n" << page.m_Canvas.Picture();
    }
}

TEST(PaintDraw, ModeThreeDrawsWithItsOwnGreyDottedPenAndGivesTheCallersBack)
{
    CDrawPage page;
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
    const PixelSet grey = Drawn(page, [&] { pShape->DrawOutline(3); });
    const PixelSet frame = Frame(40, 40, 81, 61);
    // Every pixel that is not white is exactly this grey, so nothing was drawn with the black pen
    // that Drawn had selected.
    EXPECT_EQ(page.m_Canvas.PixelsOf(RGB(150, 150, 150)), grey);
    EXPECT_FALSE(grey.empty());
    EXPECT_LT(grey.size(), frame.size());  // dotted
    for (const auto& pixel : grey)
        EXPECT_EQ(frame.count(pixel), 1u) << pixel.first << "," << pixel.second;
    // The caller's pen and the line pattern are back.
    CDrawDevice* pDevice = page.m_Context.GetDevice();
    // Set before the mode 3 call, so that a pattern changed during the call and not put back would
    // show in the check after it.
    pDevice->SetLinePattern(5);
    page.m_Canvas.Clear(kWhite);
    CBlackPen pen(*pDevice);
    pShape->DrawOutline(3);
    EXPECT_EQ(pDevice->GetLinePattern(), 5);
    page.m_Canvas.Clear(kWhite);
    // Mode 1 uses the pen that is selected on the device. A complete black frame therefore proves
    // that the caller's pen is back; a grey dotted pen left behind would give other pixels.
    pShape->DrawOutline(1);
    EXPECT_EQ(page.m_Canvas.PixelsOf(kBlack), frame);
}

// A map object: control 1 at (10, 40), control 2 at (60, 40), and a last
// member whose end point the test places.
CDrawGroup* AddBranch(CDrawPage& page, int nRole, const CDPoint& end)
{
    CDrawGroup* pGroup = page.AddMapGroup(nRole, 150, 100);
    for (const CDPoint& p : {CDPoint(10, 40), CDPoint(60, 40)}) {
        auto pControl = CPaint::NewControlRecord();
        pControl->X.SetValue(p.x);
        pControl->Y.SetValue(p.y);
        pGroup->GetControls().push_back(std::move(pControl));
    }
    // A plain member ahead of the line, so that the line is the last member but not the first:
    // code that took the wrong one would end the branch elsewhere.
    page.AddBox(pGroup, 10, 10, 5, 5);
    CDrawShape* pLine = page.AddBox(pGroup, 10, 10, 5, 5);
    pLine->SetOneDimensional(CDPoint(60, 40), end);
    return pGroup;
}

TEST(PaintDraw, BranchLineOfMapObjects)
{
    struct Case {
        const char* name;
        int nRole;
        CDPoint end;
        PixelSet expected;
    };
    // The second piece runs from control 2 to the last member's end. If that end lies back towards
    // control 1, its x is mirrored about control 2: the branch runs right from 10 to 60, the end x
    // = 30 is 30 behind, so it becomes 60 + 30 = 90 while y stays 10. The boxed main role has no
    // second piece.
    const Case cases[] = {
        {"goes on beyond the second control", ROLE_SUB_CURVED, CDPoint(90, 10),
         Union({LinePixels(10, 40, 60, 40), LinePixels(60, 40, 90, 10)})},
        {"turned back: continues outwards", ROLE_SUB_CURVED, CDPoint(30, 10),
         Union({LinePixels(10, 40, 60, 40), LinePixels(60, 40, 90, 10)})},
        {"main arrow branch, downwards", ROLE_MAIN_ARROW, CDPoint(90, 70),
         Union({LinePixels(10, 40, 60, 40), LinePixels(60, 40, 90, 70)})},
        {"arrow sub-branch", ROLE_SUB_ARROW, CDPoint(100, 40),
         Union({LinePixels(10, 40, 60, 40), LinePixels(60, 40, 100, 40)})},
        {"boxed main branch: the first piece only", ROLE_MAIN_RECTANGULAR, CDPoint(90, 10),
         LinePixels(10, 40, 60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawGroup* pBranch = AddBranch(page, c.nRole, c.end);
        const PixelSet drawn = Drawn(page, [&] { pBranch->DrawOutline(1); });
        EXPECT_EQ(drawn, c.expected) << Describe(drawn) << "\n" << page.m_Canvas.Picture();
    }
}

TEST(PaintDraw, LeftwardBranchTurnedBack)
{
    // Control 2 left of control 1, the end to the right of control 2.
    CDrawPage page;
    CDrawGroup* pGroup = AddBranch(page, ROLE_SUB_CURVED, CDPoint(80, 40));
    // With control 1 moved to x = 100 the branch runs left, so an end at 80 is now the one that
    // turns back. Mirrored about control 2 it becomes 60 - 20 = 40.
    pGroup->GetControls()[0]->X.SetValue(100);
    const PixelSet drawn = Drawn(page, [&] { pGroup->DrawFrame(); });
    EXPECT_EQ(drawn, Union({LinePixels(100, 40, 60, 40), LinePixels(60, 40, 40, 40)}))
        << Describe(drawn) << "\n"
        << page.m_Canvas.Picture();
}

TEST(PaintDraw, TrackingByInteractionState)
{
    struct Case {
        const char* name;
        std::function<void(CDrawPage&)> draw;
        PixelSet expected;
    };
    // What is tracked depends on the state: moving and rotating show the frame, resizing shows the
    // drag box, and idle shows nothing. A moving line goes from begin to end instead of showing
    // its frame. Where neither extent nor length is left, a cross reaching 7 pixels each way from
    // the pin keeps the shape visible.
    const Case cases[] = {
        {"idle: nothing",
         [](CDrawPage& p) { p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50)->DrawTracking(nullptr); }, PixelSet()},
        {"moving a box: its frame",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             pShape->SetInteractionState(INTERACT_MOVE);
             pShape->DrawTracking(nullptr);
         },
         Frame(40, 40, 81, 61)},
        {"moving a line: begin to end",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 1, 60, 50);
             pShape->SetOneDimensional(CDPoint(10, 10), CDPoint(50, 50));
             pShape->SetInteractionState(INTERACT_MOVE);
             pShape->DrawTracking(nullptr);
         },
         LinePixels(10, 10, 50, 50)},
        {"moving a box without extent: a cross at the pin",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 0, 0, 30, 40);
             pShape->SetInteractionState(INTERACT_MOVE);
             pShape->DrawTracking(nullptr);
         },
         Union({LinePixels(30, 47, 30, 33), LinePixels(37, 40, 23, 40)})},
        {"moving a line of zero length and extent: a cross",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 0, 0, 30, 40);
             // Begin and end coincide on the pin, so a line from one to the other would have no
             // length to show.
             pShape->SetOneDimensional(CDPoint(30, 40), CDPoint(30, 40));
             pShape->SetInteractionState(INTERACT_MOVE);
             pShape->DrawTracking(nullptr);
         },
         Union({LinePixels(30, 47, 30, 33), LinePixels(37, 40, 23, 40)})},
        {"resizing: the tracked box",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             pShape->SetDragBox(CDPoint(30, 20), CDPoint(10, 10));
             pShape->SetInteractionState(INTERACT_RESIZE);
             pShape->DrawTracking(nullptr);
         },
         Frame(10, 10, 41, 31)},
        {"rotating: the frame",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50);
             pShape->SetInteractionState(INTERACT_ROTATE);
             pShape->DrawTracking(nullptr);
         },
         Frame(40, 40, 81, 61)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        const PixelSet drawn = Drawn(page, [&] { c.draw(page); });
        EXPECT_EQ(drawn, c.expected) << Describe(drawn) << "\n" << page.m_Canvas.Picture();
    }
}

TEST(PaintDraw, EndPointFeedbackIsAWhiteDottedLineOverTheBackground)
{
    for (int nState : {INTERACT_DRAW_1D, INTERACT_END_POINT}) {
        SCOPED_TRACE(nState);
        CDrawPage page;
        CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 1, 60, 50);
        pShape->SetOneDimensional(CDPoint(10, 20), CDPoint(90, 20));
        pShape->SetInteractionState(nState);
        // Black, because the feedback line is white and could not be seen on the usual white
        // canvas.
        page.m_Canvas.Clear(kBlack);
        CDrawDevice* pDevice = page.m_Context.GetDevice();
        const int nOldBk = pDevice->SetBkMode(OPAQUE);
        // In OPAQUE mode GDI fills the gaps of a dotted pen with the background colour. Red makes
        // that visible: unless the drawing switches the mode for its own line, the gaps turn red
        // and the comparison with the white pixels fails.
        pDevice->SetBkColor(RGB(255, 0, 0));
        CBlackPen pen(*pDevice);
        pShape->DrawTracking(nullptr);
        const PixelSet white = page.m_Canvas.PixelsOf(kWhite);
        const PixelSet line = LinePixels(10, 20, 90, 20);
        // Dots on the line and the gaps left alone (no red background).
        EXPECT_FALSE(white.empty());
        EXPECT_LT(white.size(), line.size());
        EXPECT_EQ(page.m_Canvas.PixelsNot(kBlack), white);
        for (const auto& pixel : white)
            EXPECT_EQ(line.count(pixel), 1u) << pixel.first << "," << pixel.second;
        // The background mode and the caller's pen are back.
        EXPECT_EQ(pDevice->GetBkMode(), OPAQUE);
        pDevice->SetBkMode(nOldBk);
        page.m_Canvas.Clear(kWhite);
        // A plain line with whatever pen is selected now. If the white feedback pen had stayed on
        // the device, nothing would appear on the white canvas.
        pDevice->MoveTo(0, 100);
        pDevice->LineTo(10, 100);
        EXPECT_EQ(page.m_Canvas.PixelsNot(kWhite), LinePixels(0, 100, 10, 100));
    }
}

// Every feedback figure of the view: drawn once it shows, drawn again the
// image is as before, with pens solid and dotted and both XOR modes.
TEST(PaintDraw, FeedbackDrawnTwiceInXorModesLeavesTheImage)
{
    struct Figure {
        const char* name;
        // The outer function builds the shape on the page and returns the drawing alone, so both
        // calls draw the same figure without repeating the setup. The returned function holds a
        // bare pointer to a shape on that page and must not be used after the page is gone.
        std::function<std::function<void()>(CDrawPage&)> make;
        bool bWhitePen = false;  // draws with its own white pen: unseen in NOTXOR
    };
    const Figure figures[] = {
        {"moved box, turned and flipped",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 50, 30, 90, 70, 0.4, true, false);
             pShape->SetInteractionState(INTERACT_MOVE);
             return std::function<void()>([pShape] { pShape->DrawTracking(nullptr); });
         }},
        {"moved line",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 1, 60, 50);
             pShape->SetOneDimensional(CDPoint(13, 17), CDPoint(170, 121));
             pShape->SetInteractionState(INTERACT_MOVE);
             return std::function<void()>([pShape] { pShape->DrawTracking(nullptr); });
         }},
        {"moved point: the cross",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 0, 0, 30, 40);
             pShape->SetInteractionState(INTERACT_MOVE);
             return std::function<void()>([pShape] { pShape->DrawTracking(nullptr); });
         }},
        {"resized box, turned and mirrored",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 20, 60, 50, -0.7, true, true);
             pShape->SetDragBox(CDPoint(70, 33), CDPoint(120, 60));
             pShape->SetInteractionState(INTERACT_RESIZE);
             return std::function<void()>([pShape] { pShape->DrawTracking(nullptr); });
         }},
        {"line being drawn",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 1, 60, 50);
             pShape->SetOneDimensional(CDPoint(190, 5), CDPoint(7, 140));
             pShape->SetInteractionState(INTERACT_DRAW_1D);
             return std::function<void()>([pShape] { pShape->DrawTracking(nullptr); });
         },
         true},
        {"end point dragged",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 40, 1, 60, 50);
             pShape->SetOneDimensional(CDPoint(20, 130), CDPoint(150, 30));
             pShape->SetInteractionState(INTERACT_END_POINT);
             return std::function<void()>([pShape] { pShape->DrawTracking(nullptr); });
         },
         true},
        {"branch line",
         [](CDrawPage& p) {
             CDrawGroup* pBranch = AddBranch(p, ROLE_SUB_CURVED, CDPoint(30, 10));
             return std::function<void()>([pBranch] { pBranch->DrawOutline(5); });
         }},
        {"selection outline in the grey pen",
         [](CDrawPage& p) {
             CDrawShape* pShape = p.AddBox(p.m_pRoot.get(), 70, 45, 100, 75, 0.25);
             return std::function<void()>([pShape] { pShape->DrawOutlineIfIdle(3); });
         }},
    };
    struct PenCase {
        int nStyle;
        COLORREF color;
    };
    // Neither black (unseen in XOR) nor white (unseen in NOTXOR).
    const PenCase pens[] = {{PS_SOLID, RGB(200, 40, 90)}, {PS_DOT, RGB(40, 200, 90)}};
    for (const Figure& figure : figures) {
        // Both modes undo themselves when the same pen hits the same pixel again. For XOR, a
        // channel of 50 under a pen value of 200 becomes 250, and 250 with 200 gives 50 again.
        // This holds only if both drawings touch exactly the same pixels the same number of times,
        // which slanted edges and dotted pens put to the test.
        for (int nRop : {R2_XORPEN, R2_NOTXORPEN}) {
            for (const PenCase& penCase : pens) {
                SCOPED_TRACE(std::string(figure.name) + (nRop == R2_XORPEN ? " XOR" : " NOTXOR")
                             + " pen style " + std::to_string(penCase.nStyle));
                CDrawPage page;
                std::function<void()> draw = figure.make(page);
                // Noise gives the pixels differing values, so a figure that painted over them
                // instead of combining with them could not restore the image by chance, as it
                // might on a plain background.
                page.m_Canvas.FillNoise(7);
                CDrawDevice* pDevice = page.m_Context.GetDevice();
                CPen pen(penCase.nStyle, 1, penCase.color);
                CPen* pOld = pDevice->SelectPen(&pen);
                const int nOldRop = pDevice->SetROP2(nRop);
                pDevice->SetLinePattern(7);  // the feedback draws solid lines whatever the shape's pattern
                // The snapshot is taken after the shape is made and the device is set up, so only
                // the two draw calls lie between it and the comparisons.
                const std::vector<COLORREF> before = page.m_Canvas.Pixels();
                draw();
                // NOTXOR with a white pen leaves a pixel unchanged: inverting all bits by XOR and
                // then inverting the result gives the old value back. For those figures the first
                // drawing cannot be seen, and only the restored image is checked.
                if (!(figure.bWhitePen && nRop == R2_NOTXORPEN)) {
                    EXPECT_NE(page.m_Canvas.Pixels(), before) << "the figure shows";
                }
                draw();
                EXPECT_EQ(page.m_Canvas.Pixels(), before);
                pDevice->SetROP2(nOldRop);
                // The local pen has to leave the device before it is destroyed at the end of this
                // pass of the loop.
                pDevice->SelectPen(pOld);
            }
        }
    }
}

TEST(PaintResources, SelectionPenAndGlyphSize)
{
    LOGPEN lp{};
    // GetLogPen returns 0 on failure. The assertion ends the test there, since the fields compared
    // below would hold only the zeros they were initialised with.
    ASSERT_NE(CPaint::GetSelectionPen()->GetLogPen(&lp), 0);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(lp.lopnColor, RGB(14, 173, 201));
    EXPECT_EQ(lp.lopnWidth.x, 1);
    // The glyphs are 16 x 16 until the view sets another size.
    CViewContext context;
    EXPECT_EQ(context.GetGlyphSize().cx, 16);
    EXPECT_EQ(context.GetGlyphSize().cy, 16);
}

}  // namespace
