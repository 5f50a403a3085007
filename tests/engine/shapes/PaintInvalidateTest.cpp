// The area a shape repaints: its handle box and connection points, the note
// and hyperlink marks of the central theme and of map objects, the group's
// members; the marks a tool shows (InvalidateRect); the hyperlink the marks
// stand for; and the operations that report their area through it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/DrawPage.h"

using namespace drawtest;

namespace {

constexpr double kInvalidateQuarterTurn = 1.5707963267948966;

void ExpectRect(const CDRect& actual, const CDRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

// A laid-out box (bounds set) with a handle box.
CDrawShape* AddLaidOutBox(CDrawPage& page, CGroup* pGroup, const CDRect& handleBox)
{
    const double w = handleBox.right - handleBox.left;
    const double h = handleBox.bottom - handleBox.top;
    CDrawShape* pShape = page.AddBox(pGroup, w, h, handleBox.left + w / 2, handleBox.top + h / 2);
    pShape->SetBounds(CDPoint(handleBox.left, handleBox.top), CDPoint(handleBox.right, handleBox.bottom));
    pShape->SetHandleBox(handleBox);
    return pShape;
}

std::unique_ptr<CHyperlink> Link(int nType)
{
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = nType;
    pLink->m_strAddress = "www.example.com";
    return pLink;
}

TEST(PaintInvalidate, HandleBoxAndConnectionPoints)
{
    CDrawPage page;
    CDrawShape* pShape = AddLaidOutBox(page, page.m_pRoot.get(), CDRect(40, 40, 80, 60));
    // Connection points in local units: one inside, one beyond the box.
    for (const CDPoint& p : {CDPoint(10, 5), CDPoint(60, 30)}) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(p.x);
        pPoint->Y.SetValue(p.y);
        pShape->GetConnections().push_back(std::move(pPoint));
    }
    page.m_Context.SetInvalidRect(CDRect(0, 0, 1, 1));
    pShape->Invalidate();
    // (60, 30) local is (100, 70) on the page; the square around it adds 1.
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(0, 0, 101, 71));
}

// Invalidate makes the handle box again first: a shape resized since its
// last update reports its new frame, grown by the handles' margin of 2.
TEST(PaintInvalidate, HandleBoxIsMadeAgainFirst)
{
    CDrawPage page;
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
    pShape->SetBounds(CDPoint(40, 40), CDPoint(80, 60));
    pShape->UpdateHandles();
    pShape->GetTransformCells()->Width.SetValue(60);
    pShape->GetTransformCells()->LocPinX.SetValue(30);
    pShape->UpdateLocPinCache();
    page.m_Context.SetInvalidRect(CDRect());
    pShape->Invalidate();
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(28, 38, 92, 62));
}

TEST(PaintInvalidate, NothingWithoutContextOrLayout)
{
    CDrawPage page;
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
    pShape->SetHandleBox(CDRect(40, 40, 80, 60));
    page.m_Context.SetInvalidRect(CDRect(0, 0, 1, 1));
    pShape->Invalidate();  // bounds all 0: never laid out
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(0, 0, 1, 1));

    CDrawShape loose;
    loose.SetBounds(CDPoint(1, 1), CDPoint(2, 2));
    loose.SetHandleBox(CDRect(1, 1, 2, 2));
    loose.Invalidate();  // no context: nothing to reach, nothing happens
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(0, 0, 1, 1));
}

// The note and hyperlink marks stand right of the text; each is 5 drawing
// scale units plus 10 pixels wide.
TEST(PaintInvalidate, MarkAreaOfNotesAndLinks)
{
    struct Case {
        const char* name;
        double dScale;
        bool bNote;
        int nLinkType;  // 0: no hyperlink
        int nMarks;
    };
    const Case cases[] = {
        {"no note, no link", 1.0, false, 0, 0},
        {"note", 1.0, true, 0, 1},
        {"internet link", 1.0, false, LINK_INTERNET, 1},
        {"note and link", 1.0, true, LINK_DOCUMENT, 2},
        {"page link: no mark", 1.0, false, LINK_PAGE, 0},
        {"switched-off link: no mark", 1.0, true, LINK_NONE, 1},
        {"note and link at scale 2", 2.0, true, LINK_FILE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page(c.dScale);
        CDrawShape* pTheme = AddLaidOutBox(page, page.m_pRoot.get(), CDRect(20, 30, 80, 50));
        pTheme->SetRole(ROLE_CENTRAL_THEME);
        pTheme->AddTextBlock();
        if (c.bNote)
            pTheme->SetDesc("a note");
        if (c.nLinkType != 0)
            pTheme->ReplaceHyperlink(Link(c.nLinkType));
        page.m_Context.SetInvalidRect(CDRect());
        pTheme->Invalidate();
        // The anchor is the theme's top right corner (80, 30); a pixel is
        // scale units long.
        const double px = c.dScale;
        const double w = c.nMarks * (5 * c.dScale + 10 * px);
        const CDRect expected = c.nMarks == 0 ? CDRect(20, 30, 80, 50)
                                              : CDRect(20, 30 - 5 * px, 80 + w + px, 50);
        ExpectRect(page.m_Context.GetInvalidRect(), expected);
    }
}

// A map object's marks stand right of the text box of the member that holds
// its text, and its hyperlink is that member's.
TEST(PaintInvalidate, MarkAreaOfAMapObjectFollowsItsTextHolder)
{
    CDrawPage page;
    CDrawGroup* pBranch = page.AddMapGroup(ROLE_SUB_CURVED, 150, 100);
    pBranch->SetBounds(CDPoint(10, 10), CDPoint(20, 20));
    pBranch->SetHandleBox(CDRect());  // the marks alone
    CDrawShape* pHolder = page.AddBox(pBranch, 60, 20, 60, 40, kInvalidateQuarterTurn);
    CTextBlock* pText = pHolder->AddTextBlock();
    // A text box of 30 x 10 whose pin (its centre) sits at the holder's
    // centre: turned with the holder, its top right corner (30, 0) lies at
    // (65, 55) on the page.
    pText->TextWidth.SetValue(30);
    pText->TextHeight.SetValue(10);
    pText->TextPinX.SetValue(15);
    pText->TextPinY.SetValue(5);
    pText->TextOriginX.SetValue(30);
    pText->TextOriginY.SetValue(10);
    pHolder->ReplaceHyperlink(Link(LINK_INTERNET));
    EXPECT_EQ(pBranch->GetEffectiveHyperlink(), pHolder->GetHyperlink());

    page.m_Context.SetInvalidRect(CDRect());
    pBranch->CPaint::Invalidate();
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(65 - 1, 55 - 5, 65 + 15 + 1, 55 + 8));

    // Without a text holder nothing is added.
    CDrawGroup* pEmpty = page.AddMapGroup(ROLE_SUB_CURVED, 150, 100);
    pEmpty->SetBounds(CDPoint(10, 10), CDPoint(20, 20));
    pEmpty->SetHandleBox(CDRect());
    pEmpty->SetDesc("a note");
    page.m_Context.SetInvalidRect(CDRect());
    pEmpty->Invalidate();
    EXPECT_TRUE(page.m_Context.GetInvalidRect().IsEmpty());
}

TEST(PaintInvalidate, EffectiveHyperlink)
{
    CDrawPage page;
    CDrawGroup* pBranch = page.AddMapGroup(ROLE_SUB_CURVED, 150, 100);
    CDrawShape* pHolder = page.AddBox(pBranch, 60, 20, 60, 40);
    pHolder->AddTextBlock();
    CDrawGroup* pPlain = page.AddMapGroup(ROLE_NONE, 150, 100);
    CDrawShape* pPlainHolder = page.AddBox(pPlain, 60, 20, 60, 40);
    pPlainHolder->AddTextBlock();

    EXPECT_EQ(pBranch->GetEffectiveHyperlink(), nullptr);
    pHolder->ReplaceHyperlink(Link(LINK_INTERNET));
    EXPECT_EQ(pBranch->GetEffectiveHyperlink(), pHolder->GetHyperlink());
    // Its own link comes first.
    pBranch->ReplaceHyperlink(Link(LINK_FILE));
    EXPECT_EQ(pBranch->GetEffectiveHyperlink(), pBranch->GetHyperlink());
    // A group that is no map object does not lend its member's link.
    pPlainHolder->ReplaceHyperlink(Link(LINK_INTERNET));
    EXPECT_EQ(pPlain->GetEffectiveHyperlink(), nullptr);
}

TEST(GroupInvalidate, OwnAreaThenEveryMember)
{
    CDrawPage page;
    CDrawGroup* pGroup = page.AddMapGroup(ROLE_NONE, 100, 100);
    pGroup->SetBounds(CDPoint(10, 10), CDPoint(30, 30));
    pGroup->SetHandleBox(CDRect(10, 10, 30, 30));
    AddLaidOutBox(page, pGroup, CDRect(50, 20, 60, 25));
    AddLaidOutBox(page, pGroup, CDRect(15, 70, 25, 90));
    page.AddBox(pGroup, 40, 40, 100, 100);  // never laid out: adds nothing
    page.m_Context.SetInvalidRect(CDRect());
    pGroup->Invalidate();
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(10, 10, 60, 90));
}

// The group takes its own area without making its members' handles, then
// invalidates each member, which makes its own: every member, however deep,
// ends with handles that fit its present frame, and the group's own area
// is its own frame's.
TEST(GroupInvalidate, MembersAtEveryDepthMakeTheirHandles)
{
    CDrawPage page;
    CDrawGroup* pOuter = page.AddMapGroup(ROLE_NONE, 100, 100);
    pOuter->SetBounds(CDPoint(10, 10), CDPoint(30, 30));
    CDrawGroup* pInner = page.AddMapGroup(ROLE_NONE, 100, 100);
    pInner->SetBounds(CDPoint(10, 10), CDPoint(30, 30));
    // Into the outer group, at the same place on the page.
    std::unique_ptr<CPaint> pMoved = page.m_pRoot->RemoveMember(1);
    ASSERT_EQ(pMoved.get(), pInner);
    pInner->SetParent(pOuter);
    pOuter->AddChild(std::move(pMoved));
    CDrawShape* pDeep = page.AddBox(pInner, 40, 20, 60, 50);
    pDeep->SetBounds(CDPoint(40, 40), CDPoint(80, 60));
    pDeep->UpdateHandles();
    // Wider about its pin since its handles were made: 30 to 90.
    pDeep->GetTransformCells()->Width.SetValue(60);
    pDeep->GetTransformCells()->LocPinX.SetValue(30);
    pDeep->UpdateLocPinCache();
    page.m_Context.SetInvalidRect(CDRect());
    pOuter->Invalidate();
    ExpectRect(pDeep->GetHandleBox(), CDRect(28, 38, 92, 62));
}

TEST(PaintInvalidate, MarksOfTheTools)
{
    struct Case {
        const char* name;
        int nTool;
        bool bControls;
        bool bOneDimensional;
        CDRect expected;
    };
    // The shape: 60 x 20 with its pin (the centre) at (100, 50); a text box
    // of 40 x 10 around the centre; controls at local (0, 0) and (60, 20);
    // a line from (10, 15) to (150, 90) when one-dimensional. The caller's
    // rectangle starts as (95, 45)-(105, 55).
    const CDRect start(95, 45, 105, 55);
    const Case cases[] = {
        {"select: nothing", TOOL_SELECT, false, false, start},
        {"rotate: the rotation centre", TOOL_ROTATE, false, false, start},
        {"edit text: the text box in whole pixels", TOOL_EDIT_TEXT, false, false, CDRect(79, 44, 121, 56)},
        {"text box tool: the box and its pin", TOOL_TEXT_BOX, false, false, CDRect(79, 44, 121, 56)},
        {"a vertex tool: the rows' marks only", TOOL_LINE, false, false, start},
        {"controls shown", TOOL_SELECT, true, false, CDRect(69, 39, 131, 61)},
        {"line ends", TOOL_SELECT, false, true, CDRect(9, 14, 151, 91)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 60, 20, 100, 50);
        CTextBlock* pText = pShape->AddTextBlock();
        pText->TextWidth.SetValue(40);
        pText->TextHeight.SetValue(10);
        pText->TextPinX.SetValue(20);
        pText->TextPinY.SetValue(5);
        pText->TextOriginX.SetValue(30);
        pText->TextOriginY.SetValue(10);
        for (const CDPoint& p : {CDPoint(0, 0), CDPoint(60, 20)}) {
            auto pControl = CPaint::NewControlRecord();
            pControl->X.SetValue(p.x);
            pControl->Y.SetValue(p.y);
            pShape->GetControls().push_back(std::move(pControl));
        }
        pShape->SetShowControlHandles(c.bControls);
        if (c.bOneDimensional)
            pShape->SetOneDimensional(CDPoint(10, 15), CDPoint(150, 90));
        CDRect rc = start;
        pShape->InvalidateRect(rc, c.nTool);
        ExpectRect(rc, c.expected);
    }
}

TEST(PaintInvalidate, RotationCentreAndTextPinAwayFromTheCentre)
{
    CDrawPage page;
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 60, 20, 100, 50);
    pShape->GetTransformCells()->LocPinX.SetValue(0);
    pShape->GetTransformCells()->LocPinY.SetValue(0);
    pShape->UpdateLocPinCache();  // the pin (100, 50) is now the local origin
    CTextBlock* pText = pShape->AddTextBlock();
    pText->TextWidth.SetValue(10);
    pText->TextHeight.SetValue(4);
    pText->TextPinX.SetValue(0);
    pText->TextPinY.SetValue(0);
    pText->TextOriginX.SetValue(50);
    pText->TextOriginY.SetValue(16);
    pText->TextAngle.SetValue(kInvalidateQuarterTurn);

    CDRect rc;
    pShape->InvalidateRect(rc, TOOL_ROTATE);
    ExpectRect(rc, CDRect(99, 49, 101, 51));

    // The text box turned about its pin at local (50, 16), page (150, 66):
    // it covers (146..150, 66..76); in whole pixels grown by one.
    rc = CDRect();
    pShape->InvalidateRect(rc, TOOL_TEXT_BOX);
    ExpectRect(rc, CDRect(145, 65, 151, 77));
    const CRect device = pText->GetDeviceRect();
    EXPECT_EQ(device, CRect(145, 65, 151, 77));
    EXPECT_NEAR(pText->GetPinInShape().x, 150, 1e-9);
    EXPECT_NEAR(pText->GetPinInShape().y, 66, 1e-9);
}

// Operations that change a shape report its area to the view.
TEST(PaintInvalidate, ChangesReportTheirArea)
{
    struct Case {
        const char* name;
        std::function<void(CDrawShape&)> change;
    };
    const Case cases[] = {
        {"line colour", [](CDrawShape& s) { s.SetLineColorUndoable(4); }},
        {"fill pattern", [](CDrawShape& s) { s.SetFillPatternUndoable(3); }},
        {"pending redraw after a recalculation",
         [](CDrawShape& s) {
             s.AddFlags(kUpdInvalidate);
             s.RecalcGlue();
         }},
        {"connection point removed", [](CDrawShape& s) { s.RemoveConnectionPointAt(0, TRUE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawShape* pShape = AddLaidOutBox(page, page.m_pRoot.get(), CDRect(40, 40, 80, 60));
        pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
        page.m_Context.SetInvalidRect(CDRect());
        c.change(*pShape);
        const CDRect& rc = page.m_Context.GetInvalidRect();
        EXPECT_LE(rc.left, 39);
        EXPECT_LE(rc.top, 39);
        EXPECT_GE(rc.right, 80);
        EXPECT_GE(rc.bottom, 60);
    }
}

TEST(PaintInvalidate, RefreshAllLaysOutAndReports)
{
    CDrawPage page;
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
    auto pPoint = std::make_unique<CCellPoint>();
    pPoint->X.SetValue(40);
    pPoint->Y.SetValue(20);
    pShape->GetConnections().push_back(std::move(pPoint));
    page.m_Context.SetInvalidRect(CDRect());
    pShape->RefreshAll();
    EXPECT_NEAR(pShape->GetBoundsMin()->x, 40, 1e-9);
    EXPECT_NEAR(pShape->GetBoundsMax()->y, 60, 1e-9);
    // The handle box made from the new bounds (the frame grown by 2) holds
    // the square of the connection point at the bottom right corner.
    ExpectRect(page.m_Context.GetInvalidRect(), CDRect(38, 38, 82, 62));
}

}  // namespace
