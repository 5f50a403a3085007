// The connector object: construction at a point, the formulas of both
// states, the switch between them keeping the route on the page, the packed
// route handle states, straightening, copies and the refusal to become
// two-dimensional.
#include <gtest/gtest.h>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/ConnectorFixture.h"

namespace {

using SmartConnectorBuild = ConnectorFixture;

TEST_F(SmartConnectorBuild, ConstructedAtAPoint)
{
    const CDPoint at(600, 500);
    auto pOwned = std::make_unique<CSmartConnector>(m_Page.m_pRoot, at);
    auto& connector = *static_cast<CSmartConnector*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    EXPECT_EQ(connector.GetType(), SHAPE_CONNECTOR);
    EXPECT_EQ(connector.GetAutoRoute(), 1);
    EXPECT_TRUE(connector.IsConnector());
    EXPECT_FALSE(connector.Is2D());
    EXPECT_DOUBLE_EQ(connector.BeginX.GetValue(), at.x);
    EXPECT_DOUBLE_EQ(connector.BeginY.GetValue(), at.y);
    EXPECT_DOUBLE_EQ(connector.EndX.GetValue(), at.x);
    EXPECT_DOUBLE_EQ(connector.EndY.GetValue(), at.y);
    Recalculate(&connector);
    EvaluatePlacement(&connector);
    const CTransformCells& cells = *connector.GetTransformCells();
    // _FABS answers 1 for 0: a connector without extent keeps a box of one
    // unit around its point.
    EXPECT_DOUBLE_EQ(cells.Width.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(cells.Height.GetValue(), 1.0);

    ASSERT_EQ(connector.GetGeometryCount(), 1);
    ASSERT_EQ(connector.GetRowCount(0), 6);
    for (const CDPoint& vertex : RoutePage(connector)) {
        EXPECT_NEAR(vertex.x, at.x, 1e-9);
        EXPECT_NEAR(vertex.y, at.y, 1e-9);
    }
    ASSERT_EQ(connector.GetControls().size(), 3u);
    for (const auto& pControl : connector.GetControls()) {
        EXPECT_TRUE(pControl->X.IsRelative());
        EXPECT_TRUE(pControl->Y.IsRelative());
        EXPECT_DOUBLE_EQ(pControl->X.GetValue(), cells.Width.GetValue() / 2);
        EXPECT_DOUBLE_EQ(pControl->Y.GetValue(), cells.Height.GetValue() / 2);
        EXPECT_EQ(pControl->m_nFlag, 0);
        EXPECT_EQ(pControl->m_bActive, 1);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(connector.GetRouteHandle(i).m_nSection, 0);
    EXPECT_EQ(connector.GetRouteHandleStates(), 0);
    CTextBlock* pText = connector.GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetTextBkgndCell()->GetValue(), 16);
}

}  // namespace
