// The FTP dialog tests' fixture: a local server run by python3 (pyftpdlib,
// or a plain socket server that does not speak FTP) on 127.0.0.1, its home
// and the local files in the test's temporary folder, short timeouts, and
// helpers that fill the dialog, press its buttons and record its boxes.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/os/FtpTransfer.h"

namespace ostest {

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

// What the user types into the dialog.
struct FtpFields {
    std::string server;
    std::string user = "kestrav";
    std::string password = "s3cret";
    std::string folder;
};

class FtpTest : public testing::Test {
protected:
    static constexpr const char* kUser = "kestrav";
    static constexpr const char* kPassword = "s3cret";

    void SetUp() override;
    void TearDown() override;

    // Starts the pyftpdlib server (the session breaks after dropAfter bytes
    // of a file when given; with bStall it stops moving data instead). The
    // server that does not speak FTP is started with the argument
    // "garbage".
    void StartServer(long dropAfter = -1, bool bStall = false);
    std::string ServerName() const { return "127.0.0.1:" + std::to_string(m_server.Port()); }
    FtpFields Fields(const std::string& folder = "") const;

    // Registers the answer of the next FTP dialog: the fields typed, OK
    // pressed, then whatever more runs inside the dialog's loop.
    void AnswerDialog(const FtpFields& fields, std::function<void(HWND)> then = {});
    // Records every message box and answers OK (the save dialog's question
    // whether to replace a file: Yes, not recorded).
    void RecordBoxes();
    // Dispatches the dialog's timer ticks until done() answers true; false
    // when a watchdog of real time ended the wait first.
    bool RunUntil(const std::function<bool()>& done);
    void Press(HWND hDlg, int nID);
    static std::string Status(HWND hDlg);
    static std::vector<std::string> ListItems(HWND hDlg);

    // Files of the server's home and of the local folder.
    std::string HomePath(const std::string& relative) const { return m_home + "/" + relative; }
    std::string LocalPath(const std::string& relative) const { return m_local + "/" + relative; }
    // Every file and folder below the server's home, "a/b.txt" with '/'
    // after folders, sorted.
    std::vector<std::string> HomeTree() const;
    std::vector<std::string> LocalTree() const;

    platform::CTestDriver m_driver;
    CWinApp m_app{"FTP tests"};
    std::string m_python;
    std::string m_dir;
    std::string m_home;
    std::string m_local;
    CFtpServerProcess m_server;
    std::vector<std::string> m_boxes;
    platform::FtpTimeouts m_previousTimeouts;
};

}  // namespace ostest
