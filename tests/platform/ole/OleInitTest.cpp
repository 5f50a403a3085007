// COM's initialisation count, the application lock and user control.
#include <gtest/gtest.h>

#include "platform/ole/OleInit.h"
#include "platform/user/Messages.h"

namespace {

class OleInitTest : public ::testing::Test {
protected:
    // The counts and the user control flag belong to the process, so they are reset on both sides
    // of a test to keep one test's locks out of the next.
    void SetUp() override { platform::ResetOleState(); }
    void TearDown() override { platform::ResetOleState(); }
};

// Empties the message queue and tells whether a WM_QUIT was in it. The message is consumed, so a
// second call at once returns false.
bool QuitPosted()
{
    MSG msg;
    bool quit = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            quit = true;
    }
    return quit;
}

}  // namespace

TEST_F(OleInitTest, InitialisationCounts)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    CoUninitialize();
    // S_OK again, not S_FALSE, shows that the two calls to CoUninitialize brought the count back
    // to zero.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
    EXPECT_TRUE(AfxOleInit());
    EXPECT_TRUE(AfxOleInit());
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);  // AfxOleInit holds one
    CoUninitialize();
}

TEST_F(OleInitTest, TheLastLockEndsTheApplicationOnlyWithoutTheUser)
{
    const struct {
        const char* id;
        BOOL userCtrl;
        bool quits;
    } cases[] = {{"user", TRUE, false}, {"container", FALSE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetOleState();
        (void)QuitPosted();
        EXPECT_TRUE(AfxOleGetUserCtrl());
        AfxOleSetUserCtrl(c.userCtrl);
        EXPECT_EQ(AfxOleGetUserCtrl(), c.userCtrl);
        EXPECT_TRUE(AfxOleCanExitApp());
        AfxOleLockApp();
        AfxOleLockApp();
        EXPECT_FALSE(AfxOleCanExitApp());
        AfxOleUnlockApp();
        // One of the two locks is still held, so neither case may quit yet.
        EXPECT_FALSE(QuitPosted());
        AfxOleUnlockApp();
        EXPECT_TRUE(AfxOleCanExitApp());
        EXPECT_EQ(QuitPosted(), c.quits);
        // Once: the user is in control afterwards, and a stray unlock does
        // nothing.
        EXPECT_TRUE(AfxOleGetUserCtrl());
        AfxOleUnlockApp();
        EXPECT_TRUE(AfxOleCanExitApp());
        EXPECT_FALSE(QuitPosted());
    }
}
