// The map view can be made and destroyed without a window.
#include <gtest/gtest.h>

#include "view/VelmoraView.h"

TEST(VelmoraViewSmoke, ConstructsWithItsDefaults)
{
    auto* pView = new CVelmoraView;
    EXPECT_EQ(pView->m_nZoomPreset, 9);
    EXPECT_EQ(pView->m_bExtendScroll, 1);
    EXPECT_EQ(pView->GetSelectionCount(), 0);
    delete pView;
}
