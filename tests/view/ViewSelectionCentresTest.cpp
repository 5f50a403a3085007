// The centres and extents the view computes over lists of objects: the mean
// pin (flips, moves), the rotation centre, the centre of the extents (zoom)
// with its fallback to the middle of the client area, and the selection's
// bounding box that drags track.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

class ViewSelectionCentres : public ViewSelectionFixture {
protected:
    ViewSelectionCentres()
    {
        m_Doc.GetDrawing()->GetLayer(2)->Visible = 0;
        m_pLeft = AddBox(100.0, 100.0);   // 40 x 20
        m_pRight = AddBox(300.0, 200.0);  // 40 x 20
        m_pHidden = AddBox(1000.0, 1000.0);
        m_pGroup = AddGroup(600.0, 100.0, 100.0, 100.0);
        m_pMember = AddBox(80.0, 70.0, m_pGroup);
        m_pGuide = AddGuide(500.0);
        m_pLocked = AddBox(900.0, 100.0);
        // Glued at both ends to the two boxes.
        m_pLine = AddLine(CDPoint(120.0, 100.0), CDPoint(280.0, 200.0));
        m_pLine->Glue(0, m_pLeft, 2);
        m_pLine->Glue(1, m_pRight, 0);
        m_pHidden->SetLayer(2);
        m_pLocked->SetLockRotate(TRUE);
    }
    CGuide* AddGuide(double x)
    {
        auto pGuide = std::make_unique<CGuide>(m_pRoot, CDPoint(x, 0.0), 0);
        CGuide* pRaw = pGuide.get();
        pRaw->SetViewContext(&Context());
        m_pRoot->AddChild(std::move(pGuide));
        pRaw->EndHandleDrag(0);
        return pRaw;
    }

    CShape* m_pLeft = nullptr;
    CShape* m_pRight = nullptr;
    CShape* m_pHidden = nullptr;
    CGroup* m_pGroup = nullptr;
    CShape* m_pMember = nullptr;
    CGuide* m_pGuide = nullptr;
    CShape* m_pLocked = nullptr;
    CTestLine* m_pLine = nullptr;
};

TEST_F(ViewSelectionCentres, MeanPinsAndRotationCentres)
{
    // The group's member is active: its pin counts, on the page.
    m_pView->SelectShape(m_pGroup, FALSE);
    ASSERT_TRUE(m_pView->SetSelectedSubShape(m_pGroup, m_pMember));
    const CDPoint memberPin = m_pMember->GetPagePin();
    ASSERT_EQ(memberPin, CDPoint(630.0, 120.0));
    const CDPoint line = Pin(m_pLine);
    struct Case {
        const char* id;
        std::vector<CPaint*> list;
        CDPoint pinCentre;
        CDPoint rotationCentre;
    };
    const Case kCases[] = {
        {"two-boxes", {m_pLeft, m_pRight}, {200.0, 150.0}, {200.0, 150.0}},
        // The pin centre leaves out the line that follows its ends; the
        // rotation centre counts it.
        {"glued-line",
         {m_pLeft, m_pRight, m_pLine},
         {200.0, 150.0},
         {(400.0 + line.x) / 3, (300.0 + line.y) / 3}},
        {"glued-line-alone", {m_pLine}, line, line},
        {"hidden-layer", {m_pLeft, m_pHidden}, {100.0, 100.0}, {100.0, 100.0}},
        {"guides-only", {m_pGuide}, {0.0, 0.0}, {0.0, 0.0}},
        {"rotation-locked", {m_pLeft, m_pLocked}, {500.0, 100.0}, {100.0, 100.0}},
        {"active-member", {m_pGroup, m_pLeft}, {365.0, 110.0}, {365.0, 110.0}},
        {"empty", {}, {0.0, 0.0}, {0.0, 0.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDPoint pin(-1.0, -1.0);
        CDPoint turn(-1.0, -1.0);
        EXPECT_EQ(m_pView->GetShapesPinCenter(&pin, c.list), &pin);
        EXPECT_EQ(m_pView->GetRotationCenter(&turn, c.list), &turn);
        EXPECT_EQ(pin, c.pinCentre);
        EXPECT_EQ(turn, c.rotationCentre);
    }
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelectionCentres, PinCentreSkipsOnlyLinesGluedIntoTheList)
{
    // Alone the glued line counts by its own pin; with one of its ends in
    // the list it follows that end and is skipped.
    CDPoint alone;
    m_pView->GetShapesPinCenter(&alone, {m_pLine, m_pMember});
    const CDPoint linePin = Pin(m_pLine);
    const CDPoint memberPin = Pin(m_pMember);
    EXPECT_EQ(alone, CDPoint((linePin.x + memberPin.x) / 2, (linePin.y + memberPin.y) / 2));
    CDPoint withEnd;
    m_pView->GetShapesPinCenter(&withEnd, {m_pLine, m_pRight});
    EXPECT_EQ(withEnd, Pin(m_pRight));
}

TEST_F(ViewSelectionCentres, ExtentsCentreAndItsFallback)
{
    // Bounds: left 80..120 x 90..110, right 280..320 x 190..210.
    struct Case {
        const char* id;
        std::vector<CPaint*> list;
        CDPoint centre;
    };
    const Case kCases[] = {
        {"two-boxes", {m_pLeft, m_pRight}, {200.0, 150.0}},
        {"hidden-left-out", {m_pRight, m_pHidden}, {300.0, 200.0}},
        {"guide-left-out", {m_pLeft, m_pGuide}, {100.0, 100.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDPoint centre;
        m_pView->GetExtentsCenter(&centre, c.list);
        EXPECT_EQ(centre, c.centre);
    }
}

TEST_F(ViewSelectionCentres, ExtentsCentreFallsBackToTheMiddleOfTheClientArea)
{
    // The client centre in page units, truncated after every step: minus
    // margin and origin, over pixels per unit times the zoom base, times
    // the drawing scale.
    struct Case {
        const char* id;
        CRect client;
        CDPoint margin;
        CDPoint origin;
        double dZoomBase;
        double dScale;
        CDPoint centre;
    };
    const Case kCases[] = {
        // (200 - 10 + 5.5) = 195.5 -> 195; / 0.4 = 487.5 -> 487.
        // (150 - 20 - 0.9) = 129.1 -> 129; / 0.4 = 322.5 -> 322.
        {"truncated-each-step", {0, 0, 400, 300}, {10.0, 20.0}, {-5.5, 0.9}, 1.0, 1.0, {487.0, 322.0}},
        // 195 / 0.8 = 243.75 -> 243; * 2.5 = 607.5 -> 607.
        {"zoom-base-and-scale", {0, 0, 400, 300}, {10.0, 20.0}, {-5.5, 0.9}, 2.0, 2.5, {607.0, 402.0}},
        {"scrolled-far", {0, 0, 101, 51}, {0.0, 0.0}, {-1000.0, -2000.0}, 1.0, 1.0, {2625.0, 5062.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Context().SetDeviceRect(c.client);
        *Context().GetScrollOffset() = c.margin;
        *Context().GetOrigin() = c.origin;
        Context().SetResolutionX(0.4);
        Context().SetResolutionY(0.4);
        m_Doc.GetDrawing()->SetScaleValue(c.dScale);
        m_pView->m_dZoomBase = c.dZoomBase;
        for (const std::vector<CPaint*>& list : {std::vector<CPaint*>{m_pGuide}, std::vector<CPaint*>{}}) {
            CDPoint centre;
            EXPECT_EQ(m_pView->GetExtentsCenter(&centre, list), &centre);
            EXPECT_EQ(centre, c.centre);
        }
    }
    m_Doc.GetDrawing()->SetScaleValue(1.0);
}

TEST_F(ViewSelectionCentres, SelectionExtentsJoinTheBoxesThatMoveByThemselves)
{
    struct Case {
        const char* id;
        std::vector<CPaint*> selected;
        CDPoint lo;
        CDPoint hi;
    };
    const CDPoint untouched(-7.0, -7.0);
    const Case kCases[] = {
        {"two-boxes", {m_pLeft, m_pRight}, {80.0, 90.0}, {320.0, 210.0}},
        // The line glued into the selection is not measured.
        {"with-glued-line", {m_pRight, m_pLine}, {280.0, 190.0}, {320.0, 210.0}},
        {"guide-only", {m_pGuide}, untouched, untouched},
        {"nothing-selected", {}, untouched, untouched},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pView->DeselectAll(-1);
        for (CPaint* pObject : c.selected)
            m_pView->SelectShape(pObject, FALSE);
        CDPoint lo = untouched;
        CDPoint hi = untouched;
        m_pView->GetSelectionExtents(lo, hi);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
    m_pView->DeselectAll(-1);
}

}  // namespace
