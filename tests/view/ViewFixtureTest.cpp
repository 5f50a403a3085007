// The view tests' fixture itself: a new document's view sits in its frame
// with the two scroll-bar bars, the client size is set exactly, the zoom
// combo lists its entries, and boxes and glued connectors reach the page.
#include <gtest/gtest.h>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using ViewFixtureTest = ViewFixture;

TEST_F(ViewFixtureTest, ANewDocumentHasItsViewInAFrameWithTwoScrollBarBars)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Frame(), nullptr);
    // The template's new document already has a page, so tests can add boxes without making one.
    EXPECT_EQ(Doc()->GetDrawing()->GetPageCount(), 1);
    EXPECT_NE(Frame()->GetScrollBarCtrl(SB_HORZ), nullptr);
    EXPECT_NE(Frame()->GetScrollBarCtrl(SB_VERT), nullptr);
    // m_bRulers is false unless a test sets it.
    EXPECT_EQ(Frame()->GetHorzRuler(), nullptr);
    EXPECT_EQ(Frame()->GetVertRuler(), nullptr);
}

TEST_F(ViewFixtureTest, RulersAreMadeWhenAskedFor)
{
    // Has to come before NewDoc, which passes the flag on to the frame it makes.
    m_bRulers = true;
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_NE(Frame()->GetHorzRuler(), nullptr);
    ASSERT_NE(Frame()->GetVertRuler(), nullptr);
    // Rulers take their share of the frame, and the client area must still come out exact.
    EXPECT_TRUE(SetClientSize(300, 200));
}

TEST_F(ViewFixtureTest, TheClientSizeIsSetExactly)
{
    ASSERT_NE(NewDoc(), nullptr);
    // Runs from larger than the 1200 x 900 main frame down to an empty area, each size starting
    // from the frame the one before left.
    const CSize sizes[] = {{640, 480}, {1600, 1000}, {11, 11}, {0, 0}, {300, 1}};
    for (const CSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        EXPECT_TRUE(SetClientSize(size.cx, size.cy));
        EXPECT_EQ(ClientSize(), size);
    }
}

TEST_F(ViewFixtureTest, TheZoomComboListsTheToolbarsEntries)
{
    // SetUp has already made the combo, so no document is needed.
    const std::vector<std::string> expected = {"400%", "200%", "150%", "125%",  "100%", "75%",
                                               "50%",  "Last", "Page", "Width", "Map"};
    EXPECT_EQ(m_services.ZoomComboItems(), expected);
    EXPECT_EQ(m_services.ZoomComboText(), "100%");
    // TearDown calls this again, so a second call with no combo left must do no harm.
    m_services.DestroyZoomCombo();
    EXPECT_EQ(m_services.GetZoomCombo(), nullptr);
}

TEST_F(ViewFixtureTest, BoxesAndAGluedConnectorReachThePage)
{
    ASSERT_NE(NewDoc(), nullptr);
    CShape* pLeft = AddBox(200, 300, 120, 60, "Left");
    CShape* pRight = AddBox(600, 300);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    CSmartConnector* pConnector = AddConnector(pLeft, pRight);
    ASSERT_NE(pConnector, nullptr);
    // The two boxes and the connector, all direct members of the root.
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), 3);
    // AddConnector sets only positions and never names the shapes to the connector, so this shows
    // that its ends were really bound to the boxes.
    EXPECT_EQ(pConnector->GetConnectBegin(), pLeft);
    EXPECT_EQ(pConnector->GetConnectEnd(), pRight);
}

}  // namespace
}  // namespace viewtest
