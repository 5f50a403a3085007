// CFtpTransfer: one exchange with an FTP server (a folder's list, an upload,
// a download or the removal of a file) over a libcurl multi handle, moved on
// by Step from the UI thread so that the caller's window keeps answering.
// Also the names the server may be given and the timeouts tests shorten.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Where to connect: the server as the user typed it ("host" or "host:port"),
// and the login. The password stays in memory: it never reaches a log, a
// profile or the URL.
struct FtpServer {
    std::string host;
    std::string user;
    std::string password;
};

// Why an exchange failed; None while it runs and after success.
enum class FtpFailure {
    None,
    Cancelled,       // Abort was called
    NotFound,        // no server by that name
    Refused,         // nothing listens at that port (connection refused)
    NoAnswer,        // the server stopped answering (connect or low-speed timeout)
    NotFtp,          // the server's replies are not FTP
    Login,           // user name or password refused
    Folder,          // the folder is missing or may not be entered (or made)
    RemoteFile,      // the server has no such file, or refused to store or rename it
    ConnectionLost,  // the connection broke before everything arrived
    LocalWrite,      // the local file refused the data
    LocalRead,       // the local file could not be read
    Other,           // anything else: Detail() tells
};

// The longest a Step waits for the server, so that the window stepping the
// transfer keeps answering.
constexpr int kFtpStepWaitMs = 50;

// Limits of every exchange: the connection must be made within nConnectMs,
// and a transfer slower than nLowSpeedBytes a second for nLowSpeedSeconds,
// or a server reply later than that, counts as a server that stopped
// answering.
struct FtpTimeouts {
    long nConnectMs = 20000;
    long nLowSpeedSeconds = 60;
    long nLowSpeedBytes = 1;
};
// Installs the limits of the exchanges started from now on; returns the
// previous ones (tests shorten them).
FtpTimeouts SetFtpTimeouts(const FtpTimeouts& timeouts);

// A file name the server may be given: not empty, not "." or "..", without
// '/' or '\' and without control characters (a CR or LF would end the FTP
// command that carries it and start another).
bool IsPlainFtpName(const std::string& name);
// A folder path the server may be given: names as above separated by '/'
// (leading, trailing or doubled '/' allowed), or empty for the login folder.
bool IsPlainFtpFolder(const std::string& folder);

class CFtpTransfer {
public:
    CFtpTransfer();
    // A running exchange is aborted (its connection closed).
    ~CFtpTransfer();
    CFtpTransfer(const CFtpTransfer&) = delete;
    CFtpTransfer& operator=(const CFtpTransfer&) = delete;

    // Each starts an exchange (ending any running one); the names are the
    // server's bytes (UTF-8), already checked by the caller. False when
    // libcurl could not be set up (Failure() is Other).
    // The names of the folder's entries (NLST).
    bool StartList(const FtpServer& server, const std::string& folder);
    // Sends the open file pLocal (not owned, read from its start, nSize
    // bytes) as strTempName in the folder and, when all of it arrived,
    // renames it strName in the same exchange. bCreateFolders makes the
    // folders that are missing.
    bool StartUpload(const FtpServer& server, const std::string& folder, const std::string& strName,
                     const std::string& strTempName, FILE* pLocal, int64_t nSize, bool bCreateFolders);
    // Receives the file into pSink (not owned); a failed write ends it.
    bool StartDownload(const FtpServer& server, const std::string& folder, const std::string& strName,
                       FILE* pSink);
    // Deletes a file of the folder; a missing file counts as success.
    bool StartDelete(const FtpServer& server, const std::string& folder, const std::string& strName);

    // Waits at most nMaxWaitMs for the server, then moves the exchange on.
    // True while it runs; false once it is over (Failure() tells how).
    bool Step(int nMaxWaitMs);
    // Ends the running exchange at once: its connection is closed and
    // Failure() becomes Cancelled.
    void Abort();
    bool IsRunning() const { return m_bRunning; }

    FtpFailure Failure() const { return m_failure; }
    // libcurl's words for the failure (never the password).
    const std::string& Detail() const { return m_strDetail; }
    // Bytes moved so far and the total expected (0 while unknown).
    int64_t Done() const;
    int64_t Total() const;
    // After a list: the entry names, without "." and "..", in the server's
    // order.
    const std::vector<std::string>& Names() const { return m_names; }

    // At most this much of a listing is read, and names longer than
    // kMaxNameBytes are skipped: a server cannot make the program hold
    // more.
    static constexpr size_t kMaxListingBytes = 4u << 20;
    static constexpr size_t kMaxNameBytes = 1024;

private:
    struct Handles;

    // Makes the easy handle with the login and limits; false when the host
    // is not a plain name or libcurl fails.
    bool Begin(const FtpServer& server);
    // Sets the URL (a path below the server) and adds the handle.
    bool Launch(const std::string& path);
    void Finish(int nCode);
    void TakeListing();

    // Watches the server's replies (never what is sent, which holds the
    // password): the first line must be an FTP reply.
    static int OnDebug(void* pEasy, int nType, char* data, size_t size, void* self);
    static size_t OnListData(char* data, size_t size, size_t count, void* self);
    static size_t OnDownloadData(char* data, size_t size, size_t count, void* self);
    static size_t OnUploadData(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<Handles> m_handles;
    std::string m_strBaseUrl;  // "ftp://host/"
    bool m_bRunning = false;
    bool m_bListing = false;
    bool m_bDownload = false;
    bool m_bDeleting = false;
    bool m_bWriteFailed = false;
    bool m_bReadFailed = false;
    bool m_bListTooLong = false;
    bool m_bSawReply = false;    // the server's first line was an FTP reply...
    bool m_bSawGarbage = false;  // ...or it was not
    FILE* m_pFile = nullptr;     // not owned: the upload's source or the download's sink
    int64_t m_nUploadSize = 0;
    int64_t m_nReceived = 0;
    std::string m_listing;
    std::vector<std::string> m_names;
    FtpFailure m_failure = FtpFailure::None;
    std::string m_strDetail;
};

}  // namespace platform
