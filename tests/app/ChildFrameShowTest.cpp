// When a map window shows: only once its document is read. A file that
// cannot be read leaves no window behind, and while its message shows the
// program's caption and windows are those from before; a map that opens
// shows maximised as before.
#include <gtest/gtest.h>

#include <string>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

class ChildFrameShowTest : public AppTest {
protected:
    std::string Caption()
    {
        char sz[256] = {};
        ::GetWindowText(MainFrame()->GetSafeHwnd(), sz, sizeof sz);
        return sz;
    }
    // The map windows the user can see.
    int VisibleFrames()
    {
        int n = 0;
        for (CChildFrame* pFrame : App().m_childFrames)
            n += pFrame->IsWindowVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(ChildFrameShowTest, AFileThatFailsShowsNoWindowWhileItsMessageShows)
{
    ASSERT_TRUE(Start());
    const std::string path = WriteFile("damaged.tvd", std::string(400, 'x'));
    for (bool bMapOpen : {true, false}) {
        SCOPED_TRACE(bMapOpen);
        if (bMapOpen && App().m_openDocuments.empty()) {
            App().OnFileNew();
            m_driver.RunUntilIdle();
        }
        if (!bMapOpen) {
            while (!App().m_openDocuments.empty())
                App().m_openDocuments.front()->OnCloseDocument();
            m_driver.RunUntilIdle();
        }
        const std::string strCaption = Caption();
        const int nVisible = VisibleFrames();
        const size_t nFrames = App().m_childFrames.size();
        ASSERT_EQ(nVisible, bMapOpen ? 1 : 0);
        int nBoxes = 0;
        m_driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
            ++nBoxes;
            EXPECT_EQ(Caption(), strCaption);
            EXPECT_EQ(VisibleFrames(), nVisible);
            return IDOK;
        });
        EXPECT_EQ(App().OpenFileByType(path.c_str(), nullptr, TRUE), nullptr);
        m_driver.RunUntilIdle();
        EXPECT_EQ(nBoxes, 1);
        EXPECT_EQ(Caption(), strCaption);
        EXPECT_EQ(VisibleFrames(), nVisible);
        EXPECT_EQ(App().m_childFrames.size(), nFrames);
    }
}

TEST_F(ChildFrameShowTest, ANewMapShowsMaximisedAndActive)
{
    ASSERT_TRUE(Start());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CloseBranchWizardWhenItOpens();
        App().OnFileNew();
        m_driver.RunUntilIdle();
        ASSERT_FALSE(App().m_childFrames.empty());
        CChildFrame* pFrame = App().m_childFrames.back();
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_TRUE(::IsZoomed(pFrame->GetSafeHwnd()));
        EXPECT_EQ(MainFrame()->MDIGetActive(), pFrame);
    }
}

}  // namespace
}  // namespace apptest
