// The view's Arrange commands: the menu items' check marks follow the
// drawing's style, the toolbar's drop-down button is asked to show the
// style's command and image, and a command stores its style; the Branch
// Levels items are checked by the levels shown.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "engine/render/DrawingBase.h"
#include "platform/mfc/CmdUI.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using CCheckProbe = CCommandProbe;

class ViewArrange : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    int Check(UINT nID)
    {
        CCheckProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nChecked;
    }
};

TEST_F(ViewArrange, CheckMarksAndTheToolbarButtonFollowTheStyle)
{
    // Right from the toolbar: stored, though the page has no map.
    View()->OnCmdMsg(33297, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(View()->GetDocument()->GetDrawing()->GetMapLayout(), MAP_LAYOUT_RIGHT);
    for (UINT nID = 33387; nID <= 33391; nID++)
        EXPECT_EQ(Check(nID), nID == 33389 ? 1 : 0) << nID;

    // The button showing Radial at index 7 is asked to show Right (33297,
    // image 1); the one already showing Right is left alone.
    CCmdUI button;
    button.m_nID = 33295;
    button.m_nIndex = 7;
    View()->OnCmdMsg(33295, CN_UPDATE_COMMAND_UI, &button, nullptr);
    button.m_nID = 33297;
    View()->OnCmdMsg(33297, CN_UPDATE_COMMAND_UI, &button, nullptr);
    ASSERT_EQ(m_pApp->m_ArrangeButtons.size(), 1u);
    EXPECT_EQ(m_pApp->m_ArrangeButtons[0], (std::array<int, 3>{7, 33297, 1}));

    // The menu's Left item.
    View()->OnCmdMsg(33388, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Check(33388), 1);
    EXPECT_EQ(Check(33389), 0);
}

// The Branch Levels items: the levels the page shows carry the check, "All"
// while every level is shown; choosing an item moves it.
TEST_F(ViewArrange, BranchLevelsCheckTheShownLevels)
{
    const struct {
        UINT nChoose;
        UINT nChecked;
    } cases[] = {
        {34930, 34930},
        {34931, 34931},
        {34933, 34933},
        {34930, 34930},
    };
    EXPECT_EQ(Check(34930), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nChoose);
        View()->OnCmdMsg(c.nChoose, CN_COMMAND, nullptr, nullptr);
        for (UINT nID : {34930u, 34931u, 34932u, 34933u, 35130u})
            EXPECT_EQ(Check(nID), nID == c.nChecked ? 1 : 0) << nID;
    }
}

}  // namespace
}  // namespace viewtest
