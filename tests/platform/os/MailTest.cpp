// Sending a file by mail: the argument vector handed to xdg-email (the whole
// absolute path as one argument, whatever it holds), each exit code and what
// the user is told, a missing xdg-email, and a real launch through a
// stand-in that the loop reaps once it ends.
#include "platform/os/Mail.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"
#include "tests/platform/os/ScopedPath.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using ostest::ScopedPath;

// The current directory for the lifetime of the object.
class ScopedFolder {
public:
    explicit ScopedFolder(const std::string& folder)
        : m_old(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~ScopedFolder() { fs::current_path(m_old); }

private:
    fs::path m_old;
};

std::string Text(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text.str();
}

class Mail : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_Boxes.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        platform::SetMailerForTests({});
        m_driver.AnswerEveryMessageBox({});
    }

    // Records each argument vector and answers the exit code.
    void Record(int nExit)
    {
        platform::SetMailerForTests([this, nExit](const std::vector<std::string>& argv) {
            m_Calls.push_back(argv);
            return nExit;
        });
    }

    platform::CTestDriver m_driver;
    std::vector<std::string> m_Boxes;
    std::vector<std::vector<std::string>> m_Calls;
};

}  // namespace

// One argument for the whole path, made absolute: spaces, quotes, shell
// characters, a leading dash and a path beyond 259 characters go as they
// are; '\' separators become '/'.
TEST_F(Mail, PathIsOneAbsoluteArgument)
{
    const std::string dir = testenv::MakeTempDir("mail-argv");
    ScopedFolder here(dir);
    const std::string cwd = fs::current_path().string();
    const std::string longName(300, 'n');
    struct Row {
        const char* id;
        CString path;
        std::string argument;
    };
    const Row rows[] = {
        {"absolute", "/maps/plan.tvd", "/maps/plan.tvd"},
        {"spaces and quotes", "/maps/my \"best\" 'plan'.tvd", "/maps/my \"best\" 'plan'.tvd"},
        {"shell characters", "/maps/a;$(touch x)`y`&|*.tvd", "/maps/a;$(touch x)`y`&|*.tvd"},
        {"leading dash", "-plan.tvd", cwd + "/-plan.tvd"},
        {"relative", "sub/plan.tvd", cwd + "/sub/plan.tvd"},
        {"backslashes", "\\maps\\plan.tvd", "/maps/plan.tvd"},
        {"long", CString(("/maps/" + longName + ".tvd").c_str()), "/maps/" + longName + ".tvd"},
    };
    Record(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Calls.clear();
        EXPECT_TRUE(platform::SendFileByMail(row.path));
        ASSERT_EQ(m_Calls.size(), 1u);
        EXPECT_EQ(m_Calls[0], (std::vector<std::string>{"xdg-email", "--attach", row.argument}));
    }
    EXPECT_TRUE(m_Boxes.empty());
}

// Exit 0 says nothing; 3 (a tool missing) and a missing xdg-email say no
// mail program is available; any other failure that the mail was not sent.
TEST_F(Mail, ExitCodesTellTheUser)
{
    struct Row {
        int nExit;
        BOOL bStarted;
        UINT nMessage;  // 0: none
    };
    const Row rows[] = {
        {0, TRUE, 0},
        {1, TRUE, AFX_IDP_MAIL_NOT_SENT},
        {2, TRUE, AFX_IDP_MAIL_NOT_SENT},
        {3, TRUE, AFX_IDP_MAIL_NOT_AVAILABLE},
        {4, TRUE, AFX_IDP_MAIL_NOT_SENT},
        {127, FALSE, AFX_IDP_MAIL_NOT_AVAILABLE},
    };
    ASSERT_FALSE(Text(AFX_IDP_MAIL_NOT_SENT).empty());
    ASSERT_NE(Text(AFX_IDP_MAIL_NOT_SENT), Text(AFX_IDP_MAIL_NOT_AVAILABLE));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nExit);
        m_Boxes.clear();
        Record(row.nExit);
        EXPECT_EQ(platform::SendFileByMail("/maps/plan.tvd"), row.bStarted);
        if (row.nMessage == 0)
            EXPECT_TRUE(m_Boxes.empty());
        else
            EXPECT_EQ(m_Boxes, std::vector<std::string>{Text(row.nMessage)});
    }
}

TEST_F(Mail, MissingXdgEmailIsNotAvailable)
{
    const std::string dir = testenv::MakeTempDir("mail-none");
    {
        ScopedPath path(dir + "/empty-bin");
        EXPECT_FALSE(platform::SendFileByMail("/maps/plan.tvd"));
    }
    EXPECT_EQ(m_Boxes, std::vector<std::string>{Text(AFX_IDP_MAIL_NOT_AVAILABLE)});
    EXPECT_EQ(platform::PendingMailLaunchers(), 0);
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// The real launcher: a stand-in xdg-email records its arguments and exits
// with a code; nothing waits for it, the loop reaps it when it ends and
// reports its code, and no child is left behind.
TEST_F(Mail, StandInIsReapedByTheLoop)
{
    const std::string dir = testenv::MakeTempDir("mail-launch");
    const std::string bin = dir + "/bin";
    fs::create_directories(bin);
    const std::string target = dir + "/a b;$(touch pwned)'\"c.tvd";
    testenv::WriteFile(target, "x");
    struct Row {
        int nExit;
        std::vector<std::string> boxes;
    };
    const Row rows[] = {
        {0, {}},
        {3, {Text(AFX_IDP_MAIL_NOT_AVAILABLE)}},
        {5, {Text(AFX_IDP_MAIL_NOT_SENT)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nExit);
        m_Boxes.clear();
        const std::string out = dir + "/argv" + std::to_string(row.nExit) + ".txt";
        // The stand-in waits for a go file, so that the test sees it
        // running first, then writes its arguments and exits.
        const std::string go = dir + "/go" + std::to_string(row.nExit);
        testenv::WriteFile(bin + "/xdg-email",
                           "#!/bin/sh\nwhile [ ! -e '" + go
                               + "' ]; do sleep 0.01; done\nprintf '%s\\n' \"$#\" \"$@\" > '" + out
                               + "'\nexit " + std::to_string(row.nExit) + "\n");
        ::chmod((bin + "/xdg-email").c_str(), 0755);
        {
            ScopedPath path(bin + ":/usr/bin:/bin");
            EXPECT_TRUE(platform::SendFileByMail(target.c_str()));
        }
        // Started, not waited on.
        EXPECT_EQ(platform::PendingMailLaunchers(), 1);
        EXPECT_TRUE(m_Boxes.empty());
        testenv::WriteFile(go, "");
        for (int i = 0; i < 500 && platform::PendingMailLaunchers() > 0; ++i)
            m_driver.ServeDescriptors(20);
        EXPECT_EQ(platform::PendingMailLaunchers(), 0);
        EXPECT_EQ(testenv::ReadFile(out), "2\n--attach\n" + target + "\n");
        EXPECT_EQ(m_Boxes, row.boxes);
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
}
