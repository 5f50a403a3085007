// The selection of a map view that is a real window in its frame: objects
// of the page it shows are selected as top objects, and the centre of a
// list with nothing to measure is the page point under the middle of the
// window's client area.
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/Shape.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewSelectionWindow : public ViewFixture {};

TEST_F(ViewSelectionWindow, ExtentsCentreOfNothingIsUnderTheMiddleOfTheClientArea)
{
    ASSERT_NE(NewDoc(), nullptr);
    struct Case {
        const char* id;
        int cx;
        int cy;
        CDPoint margin;
        CDPoint origin;
        CDPoint centre;
    };
    const Case kCases[] = {
        // (200 - 10 + 5.5) = 195.5 -> 195; / 0.4 = 487.5 -> 487.
        // (150 - 20 - 0.9) = 129.1 -> 129; / 0.4 = 322.5 -> 322.
        {"window-401x301", 401, 301, {10.0, 20.0}, {-5.5, 0.9}, {487.0, 322.0}},
        {"window-200x100", 200, 100, {0.0, 0.0}, {0.0, 0.0}, {250.0, 125.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(SetClientSize(c.cx, c.cy));
        CViewContext* pContext = View()->GetContext();
        *pContext->GetScrollOffset() = c.margin;
        *pContext->GetOrigin() = c.origin;
        pContext->SetResolutionX(0.4);
        pContext->SetResolutionY(0.4);
        View()->m_dZoomBase = 1.0;
        CDPoint centre;
        View()->GetExtentsCenter(&centre, {});
        EXPECT_EQ(centre.x, c.centre.x);
        EXPECT_EQ(centre.y, c.centre.y);
    }
}

TEST_F(ViewSelectionWindow, BoxesOfTheShownPageAreSelectedAndCentred)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(400, 300));
    CShape* pLeft = AddBox(100.0, 100.0);
    CShape* pRight = AddBox(300.0, 200.0);
    View()->SelectWithRemembered(pLeft);
    View()->SelectShape(pRight, FALSE);
    ASSERT_EQ(View()->GetSelectionCount(), 2);
    EXPECT_EQ(View()->FindInSelection(pRight), 1);
    EXPECT_EQ(View()->GetSelectedTopShapes(), (std::vector<CPaint*>{pLeft, pRight}));
    CDPoint centre;
    View()->GetShapesPinCenter(&centre, View()->GetSelectedTopShapes());
    EXPECT_EQ(centre.x, 200.0);
    EXPECT_EQ(centre.y, 150.0);
    View()->MakePrimarySelection(pRight);
    EXPECT_EQ(View()->GetSelectedTopShapes(), (std::vector<CPaint*>{pRight, pLeft}));
    View()->DeselectAll(-1);
    EXPECT_EQ(View()->GetSelectionCount(), 0);
}

}  // namespace
}  // namespace viewtest
