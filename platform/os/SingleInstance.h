// One running program per user: the first start listens on a socket in a
// folder of its user's alone, $XDG_RUNTIME_DIR (else a 0700 folder it makes
// in the temporary folder), mode 0600, and refuses peers of other users; a
// later start hands its command to it, waits for the answer and ends with
// the first's result. A stale socket is replaced; of two starts at once one
// ends up serving.
// Commands are one bounded line of text; anything else is refused and the
// server goes on unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CHost;

// A command of a later start: its verb and its arguments (UTF-8): "open"
// and "print" a file; "printto" a file, printer, driver and port (the last
// two may be left out); "ftp" the FTP dialog's mode (decimal), its four
// connection strings and the file list (may be left out). Paths absolute.
struct InstanceCommand {
    std::string verb;
    std::vector<std::string> arguments;
};

// Longest command accepted on the wire, in bytes.
constexpr std::size_t kMaxInstanceCommand = 16 * 1024;

// The wire form: one line; nullopt for a line that is not a command
// (oversized, cut, not text, malformed).
std::string EncodeInstanceCommand(const InstanceCommand& command);
std::optional<InstanceCommand> DecodeInstanceCommand(const std::string& line);

// The socket's path for this user and program name.
std::string InstanceSocketPath(const std::string& strName);

class CSingleInstanceServer {
public:
    // Runs a received command; its result goes back to the sender (true:
    // the later start exits 0).
    using Handler = std::function<bool(const InstanceCommand& command)>;

    CSingleInstanceServer() = default;
    ~CSingleInstanceServer();
    CSingleInstanceServer(const CSingleInstanceServer&) = delete;
    CSingleInstanceServer& operator=(const CSingleInstanceServer&) = delete;

    // Binds the socket (replacing a stale one); false when another start
    // already serves it or it cannot be made. Its folder is made (0700) when
    // missing; one that is a link, another user's or open to others is
    // refused, and the process's umask is never changed.
    bool Listen(const std::string& strPath, Handler handler);
    // Watches the socket in the current host's message loop; that host keeps
    // the watches until Close, whichever host is current then.
    void WatchInHost();
    // Accepts what is waiting; the host's watch calls it. Once watched in
    // the host, each connection's line is read as it arrives (its own
    // watch), and a start that has not sent it within 2 s is refused; an
    // unwatched server reads it at once. While the program is busy (a modal loop runs, unless SetBusyTest
    // says otherwise) the commands read wait, and a timer tries again.
    void ServeReady();
    // Runs the commands held back, when no longer busy.
    void ServePending();
    // Refuses the starts that took more than 2 s to send their line.
    void DropSlowReaders();
    void SetBusyTest(std::function<bool()> busy);
    bool IsBusy() const;
    // Stops serving; senders still waiting are answered with a failure.
    void Close();

    int GetDescriptor() const { return m_fd; }
    // Commands read and not yet carried out (held back while busy).
    size_t GetWaitingCommands() const { return m_pending.size(); }
    const std::string& GetPath() const { return m_strPath; }

private:
    struct Pending {
        int fd = -1;
        InstanceCommand command;
    };
    // A connection whose line is still arriving.
    struct Reading {
        int fd = -1;
        std::string buffer;
        std::uint32_t nStarted = 0;  // GetTickCount at the connection
    };
    void ReadFrom(int fd);
    void StopReading(std::vector<Reading>::iterator it);
    void FinishReading(int fd, const std::optional<std::string>& line);
    void StopRetry();

    int m_fd = -1;
    std::string m_strPath;
    Handler m_handler;
    std::function<bool()> m_busy;
    std::vector<Pending> m_pending;
    std::vector<Reading> m_reading;
    std::uintptr_t m_nRetryTimer = 0;
    bool m_bWatched = false;
    CHost* m_pHost = nullptr;    // the host watching, set with m_bWatched
    unsigned long m_nInode = 0;  // of our socket file, so Close removes only ours
};

// A later start's side.
enum class InstanceHandover {
    NoServer,  // nobody listens: this start becomes the program
    Done,      // the running program carried the command out
    Failed,    // it answered with a failure (or refused the command)
    NoAnswer,  // it took or queued the connection but did not answer in time
};

// How long a later start waits for the running program, in milliseconds:
// one that hangs must not hang every start after it.
constexpr int kHandoverTimeoutMs = 5000;

// Hands the command over and waits for the answer at most nTimeoutMs in
// all (connecting, sending and reading).
InstanceHandover SendToRunningInstance(const std::string& strPath, const InstanceCommand& command,
                                       int nTimeoutMs = kHandoverTimeoutMs);

}  // namespace platform
