// A private X server for the tests and benchmarks that need a display: Xvfb
// on a free display number (-displayfd), no TCP, an xauth cookie of its own,
// ended by its process id when the object goes (and by the kernel if this
// process dies first). Also the child processes tests run against it (xdotool,
// xclip): started without a shell, waited for without blocking the caller.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace testenv {

class CXServer {
public:
    CXServer() = default;
    ~CXServer();
    CXServer(const CXServer&) = delete;
    CXServer& operator=(const CXServer&) = delete;

    // Starts Xvfb with one screen of cx x cy x 24 and points DISPLAY and
    // XAUTHORITY of this process at it. False, with the reason, when a tool
    // is missing or the server does not answer within a few seconds.
    bool Start(int cx, int cy, std::string& error);
    const std::string& Display() const { return m_strDisplay; }

private:
    pid_t m_pid = -1;
    std::string m_strDir;  // the cookie file's folder, removed at the end
    std::string m_strDisplay;
};

// A tool run as a child process, with its output collected.
class CChildProcess {
public:
    CChildProcess() = default;
    ~CChildProcess();  // kills the child if it still runs
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts argv[0] (searched in PATH) with stdin from input (when not
    // null). False, with the reason, when it cannot start (a missing tool).
    bool Start(const std::vector<std::string>& argv, std::string& error, const std::string* input = nullptr);
    // Whether it has ended; reads what it wrote so far. Never blocks.
    bool Poll();
    // Waits for it to end, for at most ms milliseconds (then kills it).
    bool Wait(int ms);
    int ExitCode() const { return m_nExit; }
    const std::string& Output() const { return m_strOutput; }

private:
    void Drain();

    pid_t m_pid = -1;
    int m_fdOut = -1;
    bool m_bEnded = false;
    int m_nExit = -1;
    std::string m_strOutput;
};

}  // namespace testenv
