// The local FTP server of the tests: its process, its home, and the helpers
// that work the FTP dialog as a person does.
#include "tests/support/FtpServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/user/Dialog.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/support/TestEnv.h"

// Runs a scripted server as a child process, learns its port through a pipe on its standard
// output, and works the client dialog against it. CLocalFtpServer::Prepare has to succeed before
// its Start, because it finds the interpreter and makes the home folder that Start puts on the
// command line. CFtpServerProcess then holds the process id and port until Stop. The dialog
// helpers reach the controls by id, and RunUntil turns the test driver until the caller's
// condition holds or the watchdog expires.
extern char** environ;

namespace testftp {
namespace {

// Far beyond what any exchange with the local server takes: a watchdog, so
// a lost reply fails the test instead of hanging it.
constexpr auto kWatchdog = std::chrono::seconds(30);

// The argument vector of posix_spawn, pointing into argv.
std::vector<char*> SpawnArgs(const std::vector<std::string>& argv)
{
    // The pointers borrow the strings' storage, so argv has to stay alive and unchanged until the
    // spawn call returns.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    return args;
}

// Runs argv and answers its exit status (-1 when it cannot start).
int RunQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args = SpawnArgs(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors both go to /dev/null, so a failed import leaves no traceback in the test
    // log.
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
    // A child ended by a signal has no exit status and counts as -1, so a caller testing for 0
    // accepts a normal, successful exit only.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

std::vector<std::string> FileTreeOf(const std::string& root)
{
    std::vector<std::string> entries;
    std::error_code error;
    // With the error_code overloads a missing root or a failed step ends the walk instead of
    // throwing; a root that does not exist gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Below root /t/server the file /t/server/a/b.txt becomes "a/b.txt" and its folder "a/".
        std::string relative = std::filesystem::relative(it->path(), root).generic_string();
        if (it->is_directory())
            relative += "/";
        entries.push_back(relative);
    }
    // Directory iteration has no fixed order, so the list is sorted to be comparable with an
    // expected one.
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
    // A second Start ends the running server first; otherwise its id would be overwritten and
    // nothing could stop it.
    Stop();
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        error = "no pipe";
        return false;
    }
    // -u turns off Python's output buffering, without which the port line could sit in the child's
    // buffer while the wait below runs to its deadline.
    std::vector<std::string> argv = {python, "-u", testenv::DataPath("ftp/ftp_server.py")};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs = SpawnArgs(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int nError = posix_spawnp(&m_pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now, so a child that dies early leaves the pipe without
    // a writer and the read below meets end of file.
    if (nError != 0) {
        ::close(fds[0]);
        // A failed spawn leaves the id unspecified, and Stop would kill whatever positive number
        // stood there.
        m_pid = -1;
        error = "cannot start " + python;
        return false;
    }
    // The first line is the port.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    // The line may arrive in pieces, so reading goes on until a newline, end of file or the
    // watchdog; the 100 ms poll lets the deadline be checked while the server is silent.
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
    // "2121" and a newline give 2121; empty or non-numeric output gives 0, which is treated as a
    // failed start.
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
    // The guard matters because kill with -1 would signal every process it may reach. It also
    // makes Stop repeatable, as Start and the destructor both call it.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    m_nPort = 0;
}

std::vector<std::string> FileTree(const std::string& root)
{
    return FileTreeOf(root);
}

bool CLocalFtpServer::Prepare(const char* tempName)
{
    m_python = FindPythonWithFtpServer();
    if (m_python.empty())
        return false;
    m_dir = testenv::MakeTempDir(tempName);
    m_home = m_dir + "/server";
    std::filesystem::create_directories(m_home);
    return true;
}

bool CLocalFtpServer::Start(std::string& error, long dropAfter, bool bStall)
{
    std::vector<std::string> args = {"ftp", m_home, kUser, kPassword};
    // 0 is a real limit and a negative value leaves both arguments off, so bStall alone has no
    // effect. A dropAfter of 1000 with bStall appends "1000" and "stall".
    if (dropAfter >= 0) {
        args.push_back(std::to_string(dropAfter));
        args.push_back(bStall ? "stall" : "drop");
    }
    return m_process.Start(m_python, args, error);
}

FtpFields ReadFtpFields(HWND hDlg)
{
    const auto text = [hDlg](int nID) {
        char buffer[1100] = "";
        ::GetDlgItemText(hDlg, nID, buffer, sizeof buffer);
        return std::string(buffer);
    };
    FtpFields fields;
    fields.server = text(IDC_FTP_SERVER);
    fields.user = text(IDC_FTP_USER);
    fields.password = text(IDC_FTP_PASSWORD);
    fields.folder = text(IDC_FTP_FOLDER);
    return fields;
}

void TypeFtpFields(HWND hDlg, const FtpFields& fields)
{
    ::SetDlgItemText(hDlg, IDC_FTP_SERVER, fields.server.c_str());
    ::SetDlgItemText(hDlg, IDC_FTP_USER, fields.user.c_str());
    ::SetDlgItemText(hDlg, IDC_FTP_PASSWORD, fields.password.c_str());
    ::SetDlgItemText(hDlg, IDC_FTP_FOLDER, fields.folder.c_str());
}

void PressButton(platform::CTestDriver& driver, HWND hDlg, int nID)
{
    HWND hButton = ::GetDlgItem(hDlg, nID);
    if (hButton == nullptr) {
        ADD_FAILURE() << "no button " << nID;
        return;
    }
    RECT rc{};
    ::GetClientRect(hButton, &rc);
    // Client coordinates start at 0, so half of right and bottom is the middle: an 80 x 24 button
    // is clicked at (40, 12).
    driver.Click(hButton, {rc.right / 2, rc.bottom / 2});
    driver.RunUntilIdle();
}

bool RunUntil(platform::CTestDriver& driver, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    // The condition is asked before the first advance, so one that already holds returns at once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        driver.Advance(10);
    }
    return true;
}

}  // namespace testftp
