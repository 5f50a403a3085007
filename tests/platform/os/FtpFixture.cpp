// The FTP fixture: the server process, the temporary folders and the
// helpers that work the dialog as a person does.
#include "tests/platform/os/FtpFixture.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

extern char** environ;

namespace ostest {
namespace {

// Far beyond what any exchange with the local server takes: a watchdog, so
// a lost reply fails the test instead of hanging it.
constexpr auto kWatchdog = std::chrono::seconds(30);

// Runs argv and answers its exit status (-1 when it cannot start).
int RunQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int nError = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0)
        return -1;
    int nStatus = 0;
    if (::waitpid(pid, &nStatus, 0) != pid)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

std::vector<std::string> Tree(const std::string& root)
{
    std::vector<std::string> entries;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string relative = std::filesystem::relative(it->path(), root).generic_string();
        if (it->is_directory())
            relative += "/";
        entries.push_back(relative);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

std::string FindPythonWithFtpServer()
{
    // The Debian package installs for the system's python3, which another
    // python3 earlier in PATH may not see.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        if (RunQuietly({python, "-c", "import pyftpdlib"}) == 0)
            return python;
    }
    return "";
}

bool CFtpServerProcess::Start(const std::string& python, const std::vector<std::string>& args,
                              std::string& error)
{
    Stop();
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        error = "no pipe";
        return false;
    }
    std::vector<std::string> argv = {python, "-u", testenv::DataPath("ftp/ftp_server.py")};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (const std::string& arg : argv)
        cargs.push_back(const_cast<char*>(arg.c_str()));
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int nError = posix_spawnp(&m_pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (nError != 0) {
        ::close(fds[0]);
        m_pid = -1;
        error = "cannot start " + python;
        return false;
    }
    // The first line is the port.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{fds[0], POLLIN, 0};
        if (::poll(&pfd, 1, 100) <= 0)
            continue;
        char buffer[64];
        const ssize_t nRead = ::read(fds[0], buffer, sizeof buffer);
        if (nRead <= 0)
            break;
        line.append(buffer, static_cast<size_t>(nRead));
    }
    ::close(fds[0]);
    m_nPort = std::atoi(line.c_str());
    if (m_nPort <= 0) {
        error = "the server printed no port: \"" + line + "\"";
        Stop();
        return false;
    }
    return true;
}

void CFtpServerProcess::Stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    m_nPort = 0;
}

void FtpTest::SetUp()
{
    m_python = FindPythonWithFtpServer();
    REQUIRE_OR_SKIP(!m_python.empty(), "python3 with pyftpdlib (python3-pyftpdlib)");
    m_dir = testenv::MakeTempDir("ftp");
    m_home = m_dir + "/server";
    m_local = m_dir + "/local";
    std::filesystem::create_directories(m_home);
    std::filesystem::create_directories(m_local);
    // Short limits keep the failing cases to seconds.
    m_previousTimeouts = platform::SetFtpTimeouts({2000, 2, 1});
}

void FtpTest::TearDown()
{
    m_server.Stop();
    platform::SetFtpTimeouts(m_previousTimeouts);
}

void FtpTest::StartServer(long dropAfter, bool bStall)
{
    std::vector<std::string> args = {"ftp", m_home, kUser, kPassword};
    if (dropAfter >= 0) {
        args.push_back(std::to_string(dropAfter));
        args.push_back(bStall ? "stall" : "drop");
    }
    std::string error;
    ASSERT_TRUE(m_server.Start(m_python, args, error)) << error;
}

FtpFields FtpTest::Fields(const std::string& folder) const
{
    FtpFields fields;
    fields.server = ServerName();
    fields.folder = folder;
    return fields;
}

void FtpTest::AnswerDialog(const FtpFields& fields, std::function<void(HWND)> then)
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, fields, then](HWND hDlg) {
        ::SetDlgItemText(hDlg, IDC_FTP_SERVER, fields.server.c_str());
        ::SetDlgItemText(hDlg, IDC_FTP_USER, fields.user.c_str());
        ::SetDlgItemText(hDlg, IDC_FTP_PASSWORD, fields.password.c_str());
        ::SetDlgItemText(hDlg, IDC_FTP_FOLDER, fields.folder.c_str());
        Press(hDlg, IDOK);
        if (then)
            then(hDlg);
    });
}

void FtpTest::RecordBoxes()
{
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT type) {
        // The save dialog's own question (replace the file?) is answered
        // Yes and not counted.
        if (caption == "Save As")
            return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        m_boxes.push_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
}

bool FtpTest::RunUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_driver.Advance(10);
    }
    return true;
}

void FtpTest::Press(HWND hDlg, int nID)
{
    HWND hButton = ::GetDlgItem(hDlg, nID);
    ASSERT_NE(hButton, nullptr);
    RECT rc{};
    ::GetClientRect(hButton, &rc);
    m_driver.Click(hButton, {rc.right / 2, rc.bottom / 2});
    m_driver.RunUntilIdle();
}

std::string FtpTest::Status(HWND hDlg)
{
    char text[512] = "";
    ::GetDlgItemText(hDlg, IDC_FTP_STATUS, text, sizeof text);
    return text;
}

std::vector<std::string> FtpTest::ListItems(HWND hDlg)
{
    std::vector<std::string> items;
    const auto nCount = static_cast<int>(::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char text[1100] = "";
        ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_GETTEXT, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::vector<std::string> FtpTest::HomeTree() const
{
    return Tree(m_home);
}

std::vector<std::string> FtpTest::LocalTree() const
{
    return Tree(m_local);
}

}  // namespace ostest
