// Starting and ending the private X server, and tools as child processes.
#include "tests/support/XServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Two kinds of child process are run here: a long-lived Xvfb and short-lived tools. The server's
// start itself uses the tool runner, for xauth: the cookie file is written first, the server is
// forked with it and reports its display number through a pipe, and the cookie is then filed under
// that number before the environment points clients at it. Tools send their output into a
// non-blocking pipe, which Poll empties each time it looks whether the child has ended; Wait is a
// loop around Poll with a deadline.
extern char** environ;

namespace testenv {
namespace {

// Bounds each xauth run and the wait for the display number separately, so a start can take about
// 3 * 10 s at worst.
constexpr int kStartMs = 10000;

// The pointers borrow the strings of args, which must outlive the result and stay unchanged; exec
// needs the null at the end.
std::vector<char*> Argv(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs a tool to its end; its exit status, or -1 when it could not start.
int RunToEnd(const std::vector<std::string>& args)
{
    CChildProcess child;
    std::string error;
    // A tool that runs past the limit is killed and also gives -1, as does one ended by a signal.
    if (!child.Start(args, error) || !child.Wait(kStartMs))
        return -1;
    return child.ExitCode();
}

std::string Cookie()
{
    unsigned char bytes[16] = {};
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = read(fd, bytes, sizeof bytes);
        close(fd);
    }
    static const char hex[] = "0123456789abcdef";
    std::string text;
    // Two digits a byte, high half first: 0xa7 becomes "a7", and 16 bytes make 32 digits.
    for (unsigned char b : bytes) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

}  // namespace

CXServer::~CXServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // SIGTERM lets the server remove its lock file and socket; it gets up to 200 * 10 ms = 2 s
        // for that.
        for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the loop already reaped the server, this call returns -1, not 0, so no signal goes to
        // a process id that is no longer ours.
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    if (!m_strDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strDir, ec);
    }
}

// A failure part way leaves m_pid and m_strDir as they are, and the destructor ends the server and
// removes the folder.
bool CXServer::Start(int cx, int cy, std::string& error)
{
    // mkdtemp writes the final name into this array.
    char dir[] = "/tmp/kestrav-x-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        error = "cannot make a folder for the X cookie";
        return false;
    }
    m_strDir = dir;
    const std::string auth = m_strDir + "/Xauthority";
    const std::string cookie = Cookie();
    // The server reads every cookie of its file whatever the display number.
    if (RunToEnd({"xauth", "-q", "-f", auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie}) != 0) {
        error = "xauth is missing or failed (package xauth)";
        return false;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "no pipe";
        return false;
    }
    const std::string displayFd = std::to_string(fds[1]);
    const std::string screen = std::to_string(cx) + "x" + std::to_string(cy) + "x24";
    // No reset when the last client leaves: a reset closes and reopens the
    // server's connections, and a program connecting in that moment is refused.
    const std::vector<std::string> args = {"Xvfb",  "-displayfd", displayFd, "-nolisten", "tcp", "-noreset",
                                           "-auth", auth,         "-screen", "0",         screen};
    // Built before the fork, so the child need not allocate memory.
    std::vector<char*> argv = Argv(args);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // Dies with the test program, even when it crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come; the changed
        // parent id shows it.
        if (getppid() != parent)
            _exit(127);
        // The server must inherit this end under the same number, so close-on-exec is cleared, in
        // the child only.
        fcntl(fds[1], F_SETFD, 0);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // With the parent's copy closed, a server that exits early ends the pipe, and the read below
    // returns 0 instead of waiting for the deadline.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        error = "cannot fork";
        return false;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    for (;;) {
        // Recomputed in each round, so a number arriving in pieces does not extend the total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos)
            break;
    }
    close(fds[0]);
    // "99\n" becomes "99", and the display ":99".
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    if (number.empty()) {
        error = "Xvfb did not start within " + std::to_string(kStartMs / 1000) + " s (package xvfb)";
        return false;
    }
    m_strDisplay = ":" + number;
    // Clients look their cookie up by display number, so the entry for ":0" is not enough for
    // them.
    if (RunToEnd({"xauth", "-q", "-f", auth, "add", m_strDisplay, "MIT-MAGIC-COOKIE-1", cookie}) != 0) {
        error = "xauth failed for display " + m_strDisplay;
        return false;
    }
    setenv("DISPLAY", m_strDisplay.c_str(), 1);
    setenv("XAUTHORITY", auth.c_str(), 1);
    return true;
}

CChildProcess::~CChildProcess()
{
    // Once the child is reaped its id may belong to another process, so m_bEnded guards the kill;
    // the wait leaves no zombie.
    if (m_pid > 0 && !m_bEnded) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_fdOut >= 0)
        close(m_fdOut);
}

bool CChildProcess::Start(const std::vector<std::string>& args, std::string& error, const std::string* input)
{
    int out[2];
    int in[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0 || (input != nullptr && pipe2(in, O_CLOEXEC) != 0)) {
        error = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors share one pipe and keep their order. The duplicates lose close-on-exec,
    // while the original pipe ends close in the child.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    if (input != nullptr)
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv = Argv(args);
    const int rc = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (input != nullptr)
        close(in[0]);
    if (rc != 0) {
        close(out[0]);
        if (input != nullptr)
            close(in[1]);
        // Poll then reports an end at once, and the destructor signals nothing.
        m_pid = -1;
        error = args[0] + " cannot start: " + std::strerror(rc) + " (is it installed?)";
        return false;
    }
    m_fdOut = out[0];
    // Lets Drain stop when the pipe is empty while the child still runs.
    fcntl(m_fdOut, F_SETFL, O_NONBLOCK);
    if (input != nullptr) {
        // Small inputs fit the pipe's buffer; closing ends the child's input.
        [[maybe_unused]] const ssize_t n = write(in[1], input->data(), input->size());
        close(in[1]);
    }
    return true;
}

// Ends on an empty pipe (-1) as well as on its end (0). Without regular draining, a child that
// fills the pipe would block and never exit.
void CChildProcess::Drain()
{
    char buffer[4096];
    ssize_t n = 0;
    while (m_fdOut >= 0 && (n = read(m_fdOut, buffer, sizeof buffer)) > 0)
        m_strOutput.append(buffer, static_cast<size_t>(n));
}

bool CChildProcess::Poll()
{
    if (m_bEnded || m_pid <= 0)
        return true;
    Drain();
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    // Picks up what the child wrote between the first drain and its exit.
    Drain();
    m_bEnded = true;
    m_nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

bool CChildProcess::Wait(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!Poll()) {
        // Checked after a poll, so even ms = 0 notices a child that has already ended. After the
        // kill the exit code stays -1.
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_bEnded = true;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testenv
