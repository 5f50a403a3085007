// One running program per user: the socket, its server and a later start's handover.
#include "platform/os/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/host/Host.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"

namespace platform {

namespace {

// How long a connected start may take to send its line before the server
// gives up on it: the server must never hang on a peer that says nothing.
constexpr int kReadTimeoutMs = 2000;
// How often a command held back by a modal window is tried again, and a
// start slow to send its line looked at.
constexpr UINT kRetryMs = 250;

bool IsFileVerb(const std::string& verb)
{
    return verb == "open" || verb == "print" || verb == "printto";
}

// Whether the bytes are well-formed UTF-8 without control characters
// (the tab separates fields and is allowed).
bool IsText(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        size_t n = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string Escape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::optional<std::string> Unescape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return std::nullopt;
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

bool FillAddress(const std::string& strPath, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (strPath.empty() || strPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, strPath.c_str(), strPath.size() + 1);
    return true;
}

bool PeerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t nLength = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &nLength) != 0)
        return false;
    return credentials.uid == getuid();
}

bool WriteAll(int fd, const std::string& s)
{
    size_t nDone = 0;
    while (nDone < s.size()) {
        ssize_t n = send(fd, s.data() + nDone, s.size() - nDone, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

// Milliseconds left until the deadline, never below 0.
int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto nLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    return nLeft > 0 ? static_cast<int>(nLeft) : 0;
}

// One line from the socket, its newline removed; nullopt when the peer
// sent more than a command may hold, closed before the newline, or did not
// end the line within timeoutMs in all (a peer sending a byte at a time
// cannot stretch it); pbTimedOut tells the last apart.
std::optional<std::string> ReadLine(int fd, size_t nMax, int timeoutMs, bool* pbTimedOut = nullptr)
{
    if (pbTimedOut != nullptr)
        *pbTimedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int nReady = poll(&p, 1, RemainingMs(deadline));
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady == 0 && pbTimedOut != nullptr)
            *pbTimedOut = true;
        if (nReady <= 0)
            return std::nullopt;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return std::nullopt;
        line.append(buffer, static_cast<size_t>(n));
        if (size_t nEnd = line.find('\n'); nEnd != std::string::npos) {
            if (nEnd > nMax)
                return std::nullopt;
            line.resize(nEnd);
            return line;
        }
        if (line.size() > nMax)
            return std::nullopt;
    }
}

// Whether the folder is ours alone: a real folder (a link could be turned
// elsewhere), owned by us, no access for others.
bool IsPrivateFolder(const std::string& strFolder)
{
    struct stat st {};
    return lstat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()
        && (st.st_mode & 077) == 0;
}

// A private folder of ours, made (0700) when missing. One that exists is
// taken only when it is private already, never repaired: a folder of
// another user, or one others could enter, may hold what they put there.
bool EnsurePrivateFolder(const std::string& strFolder)
{
    if (mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(strFolder);
}

std::map<UINT_PTR, CSingleInstanceServer*>& RetryTimers()
{
    static std::map<UINT_PTR, CSingleInstanceServer*> timers;
    return timers;
}

void CALLBACK OnRetryTimer(HWND, UINT, UINT_PTR nID, DWORD)
{
    auto& timers = RetryTimers();
    auto it = timers.find(nID);
    if (it == timers.end()) {
        KillTimer(nullptr, nID);
        return;
    }
    it->second->DropSlowReaders();
    it->second->ServePending();
}

}  // namespace

std::string EncodeInstanceCommand(const InstanceCommand& command)
{
    std::string line = Escape(command.verb);
    for (const std::string& argument : command.arguments)
        line += "\t" + Escape(argument);
    return line;
}

std::optional<InstanceCommand> DecodeInstanceCommand(const std::string& line)
{
    if (line.empty() || line.size() > kMaxInstanceCommand || !IsText(line))
        return std::nullopt;
    std::vector<std::string> fields;
    size_t nStart = 0;
    for (;;) {
        size_t nTab = line.find('\t', nStart);
        auto field =
            Unescape(line.substr(nStart, nTab == std::string::npos ? std::string::npos : nTab - nStart));
        if (!field)
            return std::nullopt;
        fields.push_back(std::move(*field));
        if (nTab == std::string::npos)
            break;
        nStart = nTab + 1;
    }
    InstanceCommand command;
    command.verb = fields.front();
    command.arguments.assign(fields.begin() + 1, fields.end());
    size_t nArguments = command.arguments.size();
    if (command.verb == "open" || command.verb == "print") {
        if (nArguments != 1)
            return std::nullopt;
    } else if (command.verb == "printto") {
        if (nArguments < 2 || nArguments > 4)
            return std::nullopt;
    } else if (command.verb == "ftp") {
        // The dialog's mode, the four connection strings, the file list.
        if (nArguments < 5 || nArguments > 6 || command.arguments[0].empty()
            || command.arguments[0].find_first_not_of("0123456789") != std::string::npos
            || command.arguments[0].size() > 3)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (IsFileVerb(command.verb) && (command.arguments[0].size() < 2 || command.arguments[0][0] != '/'))
        return std::nullopt;
    return command;
}

std::string InstanceSocketPath(const std::string& strName)
{
    // Only plain letters reach the file name, so no name can climb out.
    std::string strSafe;
    for (char c : strName)
        strSafe += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') ? c : '_';
    if (strSafe.empty())
        strSafe = "program";
    // The runtime folder only when Listen will take it.
    if (const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
        pszRuntime != nullptr && pszRuntime[0] == '/' && IsPrivateFolder(pszRuntime))
        return std::string(pszRuntime) + "/" + strSafe + ".socket";
    std::string strTemp = "/tmp";
    if (const char* pszTemp = std::getenv("TMPDIR"); pszTemp != nullptr && pszTemp[0] == '/')
        strTemp = pszTemp;
    while (strTemp.size() > 1 && strTemp.back() == '/')
        strTemp.pop_back();
    std::string strFolder = strTemp + "/" + strSafe + "-" + std::to_string(getuid());
    if (!EnsurePrivateFolder(strFolder))
        return {};
    return strFolder + "/" + strSafe + ".socket";
}

CSingleInstanceServer::~CSingleInstanceServer()
{
    Close();
}

bool CSingleInstanceServer::Listen(const std::string& strPath, Handler handler)
{
    Close();
    sockaddr_un address{};
    if (!FillAddress(strPath, address))
        return false;
    // Only a folder of ours that nobody else may enter guards the socket
    // from its bind on: the file is made with the process's umask, which
    // stays as it is (set for a moment, it would give its mode to the files
    // other threads make meanwhile), and narrowed to 0600 after.
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos || !EnsurePrivateFolder(strPath.substr(0, nSlash)))
        return false;
    // The lock makes the test for a server and the bind one step, so that
    // of two starts at once exactly one serves and the other hands over.
    std::string strLock = strPath + ".lock";
    int fdLock = open(strLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fdLock < 0)
        return false;
    while (flock(fdLock, LOCK_EX) != 0 && errno == EINTR) {}
    bool bListening = false;
    // The probe never waits: a server whose queue is full (it stopped
    // accepting) would otherwise hold this start, and the lock, for good.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0) {
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN) {
            close(fd);  // another start serves
            fd = -1;
        } else {
            close(fd);
            // Nobody answers: whatever lies there is stale.
            struct stat st {};
            if (lstat(strPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
                unlink(strPath.c_str());
            fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd >= 0) {
                int nBound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                struct stat st {};
                if (nBound == 0 && chmod(strPath.c_str(), 0600) == 0 && listen(fd, 16) == 0
                    && lstat(strPath.c_str(), &st) == 0) {
                    bListening = true;
                    m_nInode = st.st_ino;
                } else {
                    if (nBound == 0)
                        unlink(strPath.c_str());
                    close(fd);
                    fd = -1;
                }
            }
        }
    }
    flock(fdLock, LOCK_UN);
    close(fdLock);
    if (!bListening)
        return false;
    m_fd = fd;
    m_strPath = strPath;
    m_handler = std::move(handler);
    return true;
}

void CSingleInstanceServer::WatchInHost()
{
    if (m_fd < 0)
        return;
    m_bWatched = true;
    // Every later watch and unwatch goes to this host, whichever is current
    // then: a watch left in another host would call a server long gone.
    m_pHost = &GetHost();
    m_pHost->WatchDescriptor(m_fd, [this] { ServeReady(); });
}

void CSingleInstanceServer::SetBusyTest(std::function<bool()> busy)
{
    m_busy = std::move(busy);
}

bool CSingleInstanceServer::IsBusy() const
{
    if (m_busy)
        return m_busy();
    return !GetModalLoops().empty();
}

void CSingleInstanceServer::ServeReady()
{
    if (m_fd < 0)
        return;
    for (;;) {
        int fdPeer = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fdPeer < 0) {
            if (errno == EINTR)
                continue;
            break;  // nothing more waiting
        }
        if (!PeerIsThisUser(fdPeer)) {
            close(fdPeer);
            continue;
        }
        if (!m_bWatched) {
            // Nobody calls back when more arrives: read the line here.
            auto line = ReadLine(fdPeer, kMaxInstanceCommand, kReadTimeoutMs);
            FinishReading(fdPeer, line);
            continue;
        }
        // The line is read as it arrives, from the loop: a start that is
        // slow to send never holds the program up.
        m_reading.push_back({fdPeer, std::string(), GetTickCount()});
        m_pHost->WatchDescriptor(fdPeer, [this, fdPeer] { ReadFrom(fdPeer); });
        ReadFrom(fdPeer);
    }
    ServePending();
}

void CSingleInstanceServer::ReadFrom(int fd)
{
    auto it = std::find_if(m_reading.begin(), m_reading.end(), [fd](const Reading& r) { return r.fd == fd; });
    if (it == m_reading.end())
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;  // the rest comes later
        if (n <= 0)
            break;  // closed before its line ended
        it->buffer.append(buffer, static_cast<size_t>(n));
        if (size_t nEnd = it->buffer.find('\n'); nEnd != std::string::npos) {
            std::optional<std::string> line;
            if (nEnd <= kMaxInstanceCommand)
                line = it->buffer.substr(0, nEnd);
            StopReading(it);
            FinishReading(fd, line);
            ServePending();
            return;
        }
        if (it->buffer.size() > kMaxInstanceCommand)
            break;
    }
    StopReading(it);
    FinishReading(fd, std::nullopt);
    ServePending();
}

void CSingleInstanceServer::StopReading(std::vector<Reading>::iterator it)
{
    m_pHost->UnwatchDescriptor(it->fd);
    m_reading.erase(it);
}

void CSingleInstanceServer::FinishReading(int fd, const std::optional<std::string>& line)
{
    auto command = line ? DecodeInstanceCommand(*line) : std::nullopt;
    if (!command) {
        WriteAll(fd, "refused\n");
        close(fd);
        return;
    }
    m_pending.push_back({fd, std::move(*command)});
}

void CSingleInstanceServer::DropSlowReaders()
{
    const DWORD nNow = GetTickCount();
    for (size_t i = 0; i < m_reading.size();) {
        if (static_cast<DWORD>(nNow - m_reading[i].nStarted) >= static_cast<DWORD>(kReadTimeoutMs)) {
            int fd = m_reading[i].fd;
            StopReading(m_reading.begin() + static_cast<std::ptrdiff_t>(i));
            FinishReading(fd, std::nullopt);
        } else {
            ++i;
        }
    }
}

void CSingleInstanceServer::ServePending()
{
    // A modal window holds the commands back until it ends; their senders
    // wait for the answer meanwhile.
    while (!m_pending.empty() && !IsBusy()) {
        Pending pending = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        bool bDone = false;
        try {
            bDone = m_handler && m_handler(pending.command);
        } catch (...) {
            WriteAll(pending.fd, "failed\n");
            close(pending.fd);
            throw;
        }
        WriteAll(pending.fd, bDone ? "done\n" : "failed\n");
        close(pending.fd);
    }
    bool bWaiting = !m_pending.empty() || !m_reading.empty();
    if (bWaiting && m_nRetryTimer == 0) {
        m_nRetryTimer = SetTimer(nullptr, 0, kRetryMs, OnRetryTimer);
        if (m_nRetryTimer != 0)
            RetryTimers()[m_nRetryTimer] = this;
    } else if (!bWaiting && m_nRetryTimer != 0) {
        StopRetry();
    }
}

void CSingleInstanceServer::StopRetry()
{
    if (m_nRetryTimer == 0)
        return;
    KillTimer(nullptr, m_nRetryTimer);
    RetryTimers().erase(m_nRetryTimer);
    m_nRetryTimer = 0;
}

void CSingleInstanceServer::Close()
{
    StopRetry();
    for (Reading& reading : m_reading) {
        m_pHost->UnwatchDescriptor(reading.fd);
        close(reading.fd);
    }
    m_reading.clear();
    for (Pending& pending : m_pending) {
        WriteAll(pending.fd, "failed\n");
        close(pending.fd);
    }
    m_pending.clear();
    if (m_fd < 0)
        return;
    if (m_bWatched)
        m_pHost->UnwatchDescriptor(m_fd);
    m_bWatched = false;
    m_pHost = nullptr;
    close(m_fd);
    m_fd = -1;
    // Only our own socket goes: a later server may have replaced it.
    struct stat st {};
    if (!m_strPath.empty() && lstat(m_strPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)
        && st.st_ino == m_nInode)
        unlink(m_strPath.c_str());
}

InstanceHandover SendToRunningInstance(const std::string& strPath, const InstanceCommand& command,
                                       int nTimeoutMs)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(nTimeoutMs, 0));
    sockaddr_un address{};
    if (!FillAddress(strPath, address))
        return InstanceHandover::NoServer;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return InstanceHandover::NoServer;
    // Bounds the connect (a server that stopped accepting has a full queue)
    // and the send; the answer is bounded by the read below.
    timeval limit{};
    limit.tv_sec = std::max(nTimeoutMs, 1) / 1000;
    limit.tv_usec = (std::max(nTimeoutMs, 1) % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int nConnected;
    do {
        nConnected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } while (nConnected != 0 && errno == EINTR);
    if (nConnected != 0) {
        // A full queue: somebody listens but takes no one in.
        const bool bStuck = errno == EAGAIN || errno == EINPROGRESS;
        close(fd);
        return bStuck ? InstanceHandover::NoAnswer : InstanceHandover::NoServer;
    }
    if (!PeerIsThisUser(fd)) {
        close(fd);
        return InstanceHandover::Failed;
    }
    std::string line = EncodeInstanceCommand(command);
    if (line.size() > kMaxInstanceCommand) {
        close(fd);
        return InstanceHandover::Failed;
    }
    if (!WriteAll(fd, line + "\n")) {
        const bool bStuck = errno == EAGAIN || errno == EWOULDBLOCK;
        close(fd);
        return bStuck ? InstanceHandover::NoAnswer : InstanceHandover::Failed;
    }
    shutdown(fd, SHUT_WR);
    // The running program answers once the command ran, which may wait for
    // a modal window there to end; past the limit this start runs on its own.
    bool bTimedOut = false;
    auto answer = ReadLine(fd, 64, RemainingMs(deadline), &bTimedOut);
    close(fd);
    if (bTimedOut)
        return InstanceHandover::NoAnswer;
    return answer && *answer == "done" ? InstanceHandover::Done : InstanceHandover::Failed;
}

}  // namespace platform
