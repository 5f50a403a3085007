// The local FTP server of the tests that send and receive through the FTP
// dialog: the python3 process (pyftpdlib, or a socket server that does not
// speak FTP) on 127.0.0.1, its home in a temporary folder, and the helpers
// that type into the dialog, press its buttons and wait for its transfer.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/host/TestDriver.h"

namespace testftp {

// What a test names when there is no python3 with pyftpdlib: it skips, or
// fails under CI (REQUIRE_OR_SKIP).
constexpr const char* kServerNeed = "python3 with pyftpdlib (python3-pyftpdlib)";
constexpr const char* kUser = "kestrav";
constexpr const char* kPassword = "s3cret";

// A server process, ended by its process id (also when the test failed).
class CFtpServerProcess {
public:
    CFtpServerProcess() = default;
    ~CFtpServerProcess() { Stop(); }
    CFtpServerProcess(const CFtpServerProcess&) = delete;
    CFtpServerProcess& operator=(const CFtpServerProcess&) = delete;

    // Runs the test server script with python and these arguments and
    // reads the port it prints; false with the reason when it does not.
    bool Start(const std::string& python, const std::vector<std::string>& args, std::string& error);
    void Stop();
    int Port() const { return m_nPort; }

private:
    pid_t m_pid = -1;
    int m_nPort = 0;
};

// A python3 that can import pyftpdlib, "" when there is none.
std::string FindPythonWithFtpServer();

// Every file and folder below root, "a/b.txt" with '/' after folders,
// sorted.
std::vector<std::string> FileTree(const std::string& root);

// The pyftpdlib server with one user (kUser, kPassword) whose home is a
// temporary folder.
class CLocalFtpServer {
public:
    // Finds python and makes the home below a new temporary folder named
    // after tempName; false when there is no python with pyftpdlib.
    bool Prepare(const char* tempName);
    // Starts the server (the session breaks after dropAfter bytes of a file
    // when given; with bStall it stops moving data instead).
    bool Start(std::string& error, long dropAfter = -1, bool bStall = false);
    void Stop() { m_process.Stop(); }

    // "127.0.0.1:port", as typed into the dialog.
    std::string Name() const { return "127.0.0.1:" + std::to_string(m_process.Port()); }
    const std::string& Python() const { return m_python; }
    // The temporary folder, holding the home "server".
    const std::string& Dir() const { return m_dir; }
    const std::string& Home() const { return m_home; }
    std::string HomePath(const std::string& relative) const { return m_home + "/" + relative; }
    std::vector<std::string> HomeTree() const { return FileTree(m_home); }

private:
    std::string m_python;
    std::string m_dir;
    std::string m_home;
    CFtpServerProcess m_process;
};

// What the user types into the dialog.
struct FtpFields {
    std::string server;
    std::string user = kUser;
    std::string password = kPassword;
    std::string folder;
};

// The four fields of an open FTP dialog, in the order of its connection
// strings.
FtpFields ReadFtpFields(HWND hDlg);
void TypeFtpFields(HWND hDlg, const FtpFields& fields);
// Clicks the button of a dialog and runs what it queued.
void PressButton(platform::CTestDriver& driver, HWND hDlg, int nID);
// Dispatches the dialog's timer ticks until done() answers true; false
// when a watchdog of real time ended the wait first.
bool RunUntil(platform::CTestDriver& driver, const std::function<bool()>& done);

}  // namespace testftp
