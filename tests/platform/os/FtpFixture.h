// The FTP dialog tests' fixture: a local server run by python3 (pyftpdlib,
// or a plain socket server that does not speak FTP) on 127.0.0.1, its home
// and the local files in the test's temporary folder, short timeouts, and
// helpers that fill the dialog, press its buttons and record its boxes
// (the server and the dialog helpers are tests/support/FtpServer.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/os/FtpTransfer.h"
#include "tests/support/FtpServer.h"

namespace ostest {

using testftp::CFtpServerProcess;
using testftp::FtpFields;

class FtpTest : public testing::Test {
protected:
    static constexpr const char* kUser = testftp::kUser;
    static constexpr const char* kPassword = testftp::kPassword;

    void SetUp() override;
    void TearDown() override;

    // Starts the pyftpdlib server (the session breaks after dropAfter bytes
    // of a file when given; with bStall it stops moving data instead). The
    // server that does not speak FTP is started with the argument
    // "garbage".
    void StartServer(long dropAfter = -1, bool bStall = false);
    std::string ServerName() const { return m_server.Name(); }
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
    testftp::CLocalFtpServer m_server;
    std::vector<std::string> m_boxes;
    platform::FtpTimeouts m_previousTimeouts;
};

}  // namespace ostest
