// The click's completion on the windowless view: the selection a click
// leaves (Shift adds and takes away, a click on nothing clears), a click on
// a selected object's frame swapping the tools, clicks inside a selected
// group walking to the member under the pointer and back, and a connector
// tool's press on a glue point taking that object as the one clicked.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/view/ViewPickFixture.h"

namespace {

class ViewCompleteClick : public ViewPickFixture {
protected:
    ViewCompleteClick()
    {
        m_pA = AddBox(100, 100);
        m_pB = AddBox(200, 100);
        m_pGroup = AddGroup(400, 400, 100, 50);
        // Members' centres on the page: (375, 400) and (425, 400).
        m_pM1 = AddBox(25, 25, m_pGroup);
        m_pM2 = AddBox(75, 25, m_pGroup);
        for (CShape* p : {m_pA, m_pB, m_pM1, m_pM2})
            p->GetSection(0)->Filled.SetValue(1);
        Layout();
    }

    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> objects;
        for (int i = 0; i < View().GetSelectionCount(); ++i)
            objects.push_back(View().GetSelectedObject(i));
        return objects;
    }
    void Click(CPaint* pClicked, const CDPoint& pt, bool bShift, int nMode = modePressObject)
    {
        View().m_nMouseFlags = bShift ? MK_SHIFT : 0;
        View().m_pClickedShape = pClicked;
        View().m_ptCur = View().m_ptCurRaw = pt;
        Context().SetInteractionMode(nMode);
        View().CompleteClickSelection();
        View().EndGesture();
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CGroup* m_pGroup = nullptr;
    CShape* m_pM1 = nullptr;
    CShape* m_pM2 = nullptr;
};

TEST_F(ViewCompleteClick, TheSelectionAClickLeaves)
{
    struct Case {
        const char* id;
        std::vector<CPaint*> before;
        CPaint* pClicked;
        bool bShift;
        std::vector<CPaint*> after;
    };
    const Case kCases[] = {
        {"an unselected object alone", {m_pA}, m_pB, false, {m_pB}},
        {"with Shift added", {m_pA}, m_pB, true, {m_pA, m_pB}},
        {"with Shift a selected one let go", {m_pA, m_pB}, m_pB, true, {m_pA}},
        {"a selected one stays with the others", {m_pA, m_pB}, m_pB, false, {m_pA, m_pB}},
        {"nothing pressed clears", {m_pA, m_pB}, nullptr, false, {}},
        {"nothing pressed with Shift keeps", {m_pA}, nullptr, true, {m_pA}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().DeselectAll(-1);
        for (CPaint* p : c.before)
            View().SelectShape(p, TRUE);
        Click(c.pClicked, CDPoint(150, 150), c.bShift);
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(Context().GetMode(), TOOL_SELECT);
    }
}

TEST_F(ViewCompleteClick, ClicksWalkIntoASelectedGroupAndBack)
{
    View().SelectShape(m_pGroup, TRUE);
    const CDPoint onM1(375, 400);
    const CDPoint onM2(425, 400);
    struct Step {
        const char* id;
        CDPoint pt;
        CPaint* pActive;
    };
    const Step kSteps[] = {
        {"into the member under the pointer", onM1, m_pM1},
        {"to the other member", onM2, m_pM2},
        {"the active member again: the whole group", onM2, m_pGroup},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.id);
        Click(m_pGroup, s.pt, false);
        EXPECT_EQ(View().GetSelectedSubShape(m_pGroup), s.pActive);
        EXPECT_EQ(Selected(), std::vector<CPaint*>{m_pGroup});
    }
}

TEST_F(ViewCompleteClick, AClickOnASelectedObjectsFrameSwapsTheTools)
{
    View().SelectShape(m_pA, TRUE);
    m_pA->SetShowAlignBox(TRUE);
    // The box is 40 x 20 about (100, 100): its left edge at x = 80.
    Click(m_pA, CDPoint(80, 100), false);
    EXPECT_EQ(Context().GetMode(), TOOL_ROTATE);
    // Pressed unselected, the same point selects it only.
    View().DeselectAll(-1);
    Click(m_pA, CDPoint(80, 100), false);
    EXPECT_EQ(Context().GetMode(), TOOL_ROTATE);
    EXPECT_EQ(Selected(), std::vector<CPaint*>{m_pA});
}

TEST_F(ViewCompleteClick, AConnectorToolsGluePointPressSelectsItsObject)
{
    Context().SetTool(TOOL_CONNECTOR);
    View().m_rcGlueFeedback = CRect(10, 10, 20, 20);
    View().m_pHitShape = m_pB;
    Click(nullptr, CDPoint(200, 100), false, modePressNew);
    EXPECT_EQ(Selected(), std::vector<CPaint*>{m_pB});
    EXPECT_TRUE(View().m_rcGlueFeedback.IsRectEmpty());
    Context().SetTool(TOOL_SELECT);
}

}  // namespace
