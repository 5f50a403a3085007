// One running program per user: the wire form of a command and what it
// refuses, where the socket lies, the server's socket (its private folder,
// the process's umask left alone, hostile folders refused, mode, stale ones,
// two starts at once) and a later start's handover through the host's watch,
// including refused lines and commands held back while the program is busy.
#include "platform/os/SingleInstance.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/TestDriver.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

// How often umask was called in this process. The test program's own
// definition comes before the C library's for every shared library linked
// to it that calls umask, so a server that changes the umask (which would
// change the mode of every file other threads create meanwhile) is seen.
std::atomic<int> g_nUmaskCalls{0};

extern "C" mode_t umask(mode_t nMask) noexcept
{
    ++g_nUmaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, nMask));
}

namespace {

using platform::CSingleInstanceServer;
using platform::InstanceCommand;
using platform::InstanceHandover;

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_hadOld = true;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_hadOld)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld = false;
};

// The process's umask as the kernel reports it, read without setting it.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 07777;  // no umask is this
}

// Whether a start could connect to the socket (errno tells why not).
bool CanConnect(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bConnected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int nError = errno;
    close(fd);
    errno = nError;
    return bConnected;
}

// Sends raw bytes as a start would and reads the answer line ("" for none).
std::string SendRaw(const std::string& path, const std::string& bytes)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return "no server";
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    std::string answer;
    char c;
    while (recv(fd, &c, 1, 0) == 1 && c != '\n')
        answer += c;
    close(fd);
    return answer;
}

TEST(InstanceCommandTest, RoundTripsEveryVerbAndAwkwardPaths)
{
    const InstanceCommand commands[] = {
        {"open", {"/home/ann/Maps/plan.tvd"}},
        {"open", {"/tmp/with\ttab\nand newline\\backslash.tvd"}},
        {"open", {"/home/ann/Kart\xC3\xA4r/\xE2\x82\xAC.tvd"}},
        {"print", {"/a.tvd"}},
        {"printto", {"/a.tvd", "Office", "", ""}},
        {"printto", {"/a.tvd", "Office"}},
        {"ftp", {"0", "host", "user", "", "/dir", "/home/ann/a.tvd\r/home/ann/b.tvd"}},
        {"ftp", {"1", "host", "user", "", "/dir"}},
    };
    for (const InstanceCommand& command : commands) {
        std::string line = platform::EncodeInstanceCommand(command);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        auto decoded = platform::DecodeInstanceCommand(line);
        ASSERT_TRUE(decoded.has_value()) << line;
        EXPECT_EQ(decoded->verb, command.verb);
        EXPECT_EQ(decoded->arguments, command.arguments);
    }
}

TEST(InstanceCommandTest, RefusesWhatIsNotACommand)
{
    const std::string refused[] = {
        "",
        "open",                              // no file
        "open\trelative/plan.tvd",           // paths are absolute
        "open\t/",                           // no file name at all
        "open\t/a.tvd\t/b.tvd",              // one file per open
        "print",                             //
        "printto\t/a.tvd",                   // no printer
        "printto\t/a.tvd\tp\td\tport\tx",    // too many
        "delete\t/home/ann",                 // unknown verb
        "OPEN\t/a.tvd",                      // verbs are lower case
        "open\t/a\\q.tvd",                   // unknown escape
        "open\t/a.tvd\\",                    // cut escape
        std::string("open\t/a\0b.tvd", 12),  // not text
        "open\t/a\x01.tvd",                  //
        "open\t/a\r.tvd",                    //
        "open\t/a\xC3.tvd",                  // cut UTF-8
        "open\t/a\xC0\xAF.tvd",              // overlong UTF-8
        "open\t/a\xED\xA0\x80.tvd",          // surrogate
        "open\t/" + std::string(platform::kMaxInstanceCommand, 'a'),
    };
    for (const std::string& line : refused)
        EXPECT_FALSE(platform::DecodeInstanceCommand(line).has_value()) << line;
}

TEST(InstanceSocketPathTest, LiesInTheRuntimeFolderOrAPrivateTemporaryOne)
{
    std::string runtime = testenv::MakeTempDir("runtime");
    chmod(runtime.c_str(), 0700);
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_EQ(platform::InstanceSocketPath("kestrav"), runtime + "/kestrav.socket");
        // No name climbs out of the folder.
        EXPECT_EQ(platform::InstanceSocketPath("../x/y"), runtime + "/___x_y.socket");
    }
    std::string temp = testenv::MakeTempDir("tmp");
    ScopedEnv tmpdir("TMPDIR", temp.c_str());
    const std::string expected = temp + "/kestrav-" + std::to_string(getuid()) + "/kestrav.socket";
    for (const char* value : {static_cast<const char*>(nullptr), "relative/run"}) {
        ScopedEnv env("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(platform::InstanceSocketPath("kestrav"), expected);
    }
    // A runtime folder others may read is not used.
    chmod(runtime.c_str(), 0755);
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_EQ(platform::InstanceSocketPath("kestrav"), expected);
    }
    struct stat st {};
    ASSERT_EQ(stat((temp + "/kestrav-" + std::to_string(getuid())).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A folder of that name others can enter is refused, not reused.
    chmod((temp + "/kestrav-" + std::to_string(getuid())).c_str(), 0755);
    ScopedEnv env("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(platform::InstanceSocketPath("kestrav"), "");
}

class SingleInstanceTest : public ::testing::Test {
protected:
    // The socket's folder is made by the server.
    void SetUp() override
    {
        m_folder = testenv::MakeTempDir("si") + "/run";
        m_path = m_folder + "/k.socket";
    }

    // Listens and watches in the driver's host; the handler records.
    void Serve(bool bResult = true)
    {
        ASSERT_TRUE(m_server.Listen(m_path, [this, bResult](const InstanceCommand& command) {
            m_received.push_back(command);
            return bResult;
        }));
        m_server.WatchInHost();
    }

    // A later start's handover on its own thread, served by the driver.
    InstanceHandover HandOver(const InstanceCommand& command)
    {
        auto sent =
            std::async(std::launch::async, [&] { return platform::SendToRunningInstance(m_path, command); });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            m_driver.ServeDescriptors(50);
        return sent.get();
    }

    platform::CTestDriver m_driver;
    CSingleInstanceServer m_server;
    std::string m_folder;
    std::string m_path;
    std::vector<InstanceCommand> m_received;
};

// The socket is reachable only through a folder of this user's that nobody
// else may enter, made when missing; binding leaves the process's umask
// alone (changing it, even for a moment, would change the mode of the files
// other threads create meanwhile). Another user is stopped at the folder.
TEST_F(SingleInstanceTest, TheSocketLiesInAPrivateFolderAndTheUmaskIsLeftAlone)
{
    const mode_t nUmask = CurrentUmask();
    const int nCalls = g_nUmaskCalls.load();
    ASSERT_NO_FATAL_FAILURE(Serve());
    EXPECT_EQ(g_nUmaskCalls.load(), nCalls);
    EXPECT_EQ(CurrentUmask(), nUmask);
    struct stat st {};
    ASSERT_EQ(lstat(m_folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // Another user (root becomes one) reaches the folder, and no further.
    if (geteuid() == 0) {
        testenv::LetOthersSearch(m_folder.substr(0, m_folder.rfind('/')));
        const int nResult = testenv::RunUnprivileged([&] {
            struct stat seen {};
            if (lstat(m_folder.c_str(), &seen) != 0)
                return 1;
            if (CanConnect(m_path) || errno != EACCES)
                return 2;
            return 0;
        });
        EXPECT_EQ(nResult, 0);
    }
    EXPECT_EQ(HandOver({"open", {"/a.tvd"}}), InstanceHandover::Done);
}

// A folder for the socket that is not this user's alone is refused, neither
// used nor repaired: one others may enter, a link (it could be turned
// elsewhere), a file. Nothing is made in it, and nobody serves.
TEST_F(SingleInstanceTest, AFolderOthersMayReachIsRefused)
{
    const std::string mine = testenv::MakeTempDir("si-mine");
    ASSERT_EQ(chmod(mine.c_str(), 0700), 0);
    struct Row {
        const char* id;
        mode_t nMode;  // of a folder made for the row; 0: made by make
        std::function<void(const std::string&)> make;
    };
    const Row rows[] = {
        {"open to the group", 0770, {}},
        {"searchable by others", 0701, {}},
        {"open to everyone", 0777, {}},
        {"shared as the temporary folder is", 01777, {}},
        {"a link to a private folder", 0,
         [&](const std::string& folder) { ASSERT_EQ(symlink(mine.c_str(), folder.c_str()), 0); }},
        {"a file", 0, [](const std::string& folder) { testenv::WriteFile(folder, "mine"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string folder = testenv::MakeTempDir("si-hostile") + "/run";
        if (row.nMode != 0) {
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
            ASSERT_EQ(chmod(folder.c_str(), row.nMode), 0);
        } else {
            row.make(folder);
        }
        struct stat before {};
        ASSERT_EQ(lstat(folder.c_str(), &before), 0);
        CSingleInstanceServer server;
        EXPECT_FALSE(server.Listen(folder + "/k.socket", {}));
        struct stat after {};
        ASSERT_EQ(lstat(folder.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (row.nMode != 0) {
            EXPECT_TRUE(std::filesystem::is_empty(folder));
        }
        EXPECT_TRUE(std::filesystem::is_empty(mine));
        EXPECT_FALSE(CanConnect(folder + "/k.socket"));
    }
}

// A private folder of another user is refused too, though root could write
// in it: only root can make one here.
TEST_F(SingleInstanceTest, AnotherUsersFolderIsRefused)
{
    REQUIRE_OR_SKIP(geteuid() == 0, "root, to give a folder to another user");
    ASSERT_EQ(mkdir(m_folder.c_str(), 0700), 0);
    ASSERT_EQ(chown(m_folder.c_str(), testenv::kUnprivilegedId, testenv::kUnprivilegedId), 0);
    CSingleInstanceServer server;
    EXPECT_FALSE(server.Listen(m_path, {}));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    struct stat st {};
    ASSERT_EQ(lstat(m_folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, testenv::kUnprivilegedId);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(SingleInstanceTest, WithoutAServerTheStartBecomesTheProgram)
{
    EXPECT_EQ(platform::SendToRunningInstance(m_path, {"open", {"/a.tvd"}}), InstanceHandover::NoServer);
    // A socket file nobody listens on is no server either.
    {
        CSingleInstanceServer first;
        ASSERT_TRUE(first.Listen(m_path, {}));
    }
    EXPECT_EQ(platform::SendToRunningInstance(m_path, {"open", {"/a.tvd"}}), InstanceHandover::NoServer);
}

TEST_F(SingleInstanceTest, TheSocketIsTheUsersAloneAndOneServerAtATime)
{
    Serve();
    struct stat st {};
    ASSERT_EQ(lstat(m_path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    CSingleInstanceServer second;
    EXPECT_FALSE(second.Listen(m_path, {}));
    // The refused server left the first's socket alone.
    EXPECT_EQ(HandOver({"open", {"/a.tvd"}}), InstanceHandover::Done);
    m_server.Close();
    EXPECT_NE(lstat(m_path.c_str(), &st), 0);
}

TEST_F(SingleInstanceTest, AStaleSocketIsReplaced)
{
    // A program that died left its socket file behind.
    ASSERT_EQ(mkdir(m_folder.c_str(), 0700), 0);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    Serve();
    EXPECT_EQ(HandOver({"open", {"/a.tvd"}}), InstanceHandover::Done);
}

TEST_F(SingleInstanceTest, TwoStartsAtOnceEndWithOneServer)
{
    for (int round = 0; round < 20; ++round) {
        CSingleInstanceServer a;
        CSingleInstanceServer b;
        std::atomic<int> nListening{0};
        std::thread ta([&] { nListening += a.Listen(m_path, {}) ? 1 : 0; });
        std::thread tb([&] { nListening += b.Listen(m_path, {}) ? 1 : 0; });
        ta.join();
        tb.join();
        EXPECT_EQ(nListening.load(), 1) << "round " << round;
    }
}

TEST_F(SingleInstanceTest, TheRunningProgramCarriesOutTheCommandAndAnswersItsResult)
{
    Serve();
    EXPECT_EQ(HandOver({"open", {"/home/ann/a b.tvd"}}), InstanceHandover::Done);
    EXPECT_EQ(HandOver({"printto", {"/a.tvd", "Office", "drv", "port"}}), InstanceHandover::Done);
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received[0].verb, "open");
    EXPECT_EQ(m_received[0].arguments, std::vector<std::string>{"/home/ann/a b.tvd"});
    EXPECT_EQ(m_received[1].arguments.size(), 4u);
}

TEST_F(SingleInstanceTest, AFailedCommandIsAnsweredAsFailed)
{
    Serve(false);
    EXPECT_EQ(HandOver({"open", {"/missing.tvd"}}), InstanceHandover::Failed);
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(SingleInstanceTest, BadLinesAreRefusedAndTheServerGoesOn)
{
    Serve();
    const std::string lines[] = {
        "open\trelative.tvd\n",
        "rm\t/home\n",
        std::string("open\t/a\0.tvd\n", 13),
        "open\t/" + std::string(platform::kMaxInstanceCommand + 10, 'x') + "\n",
        "open\t/cut-without-newline.tvd",
        "",
    };
    for (const std::string& line : lines) {
        auto answer = std::async(std::launch::async, [&] { return SendRaw(m_path, line); });
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            m_driver.ServeDescriptors(50);
        EXPECT_EQ(answer.get(), "refused") << line.substr(0, 40);
    }
    EXPECT_TRUE(m_received.empty());
    EXPECT_EQ(HandOver({"open", {"/a.tvd"}}), InstanceHandover::Done);
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(SingleInstanceTest, AStartSlowToSendNeitherHoldsTheProgramNorTheOthersUp)
{
    Serve();
    // Connected, and silent.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    m_driver.ServeDescriptors(500);
    // Another start is served meanwhile.
    EXPECT_EQ(HandOver({"open", {"/a.tvd"}}), InstanceHandover::Done);
    // Half a line, then silence: refused once 2 s passed.
    ASSERT_EQ(send(fd, "open\t/b", 7, 0), 7);
    m_driver.ServeDescriptors(500);
    m_driver.Advance(3000);
    std::string answer;
    char c;
    while (recv(fd, &c, 1, 0) == 1 && c != '\n')
        answer += c;
    close(fd);
    EXPECT_EQ(answer, "refused");
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(SingleInstanceTest, CommandsWaitWhileTheProgramIsBusy)
{
    bool bBusy = true;
    m_server.SetBusyTest([&] { return bBusy; });
    Serve();
    auto sent = std::async(std::launch::async, [&] {
        return platform::SendToRunningInstance(m_path, {"open", {"/a.tvd"}});
    });
    while (m_server.GetWaitingCommands() == 0)
        m_driver.ServeDescriptors(50);
    m_driver.Advance(1000);
    EXPECT_TRUE(m_received.empty());
    EXPECT_EQ(sent.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    bBusy = false;
    m_driver.Advance(1000);
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(sent.get(), InstanceHandover::Done);
}

TEST_F(SingleInstanceTest, ClosingAnswersTheStartsStillWaiting)
{
    m_server.SetBusyTest([] { return true; });
    Serve();
    auto sent = std::async(std::launch::async, [&] {
        return platform::SendToRunningInstance(m_path, {"open", {"/a.tvd"}});
    });
    while (m_server.GetWaitingCommands() == 0)
        m_driver.ServeDescriptors(50);
    m_server.Close();
    EXPECT_EQ(sent.get(), InstanceHandover::Failed);
    EXPECT_TRUE(m_received.empty());
}

// A first start that hangs: it listens, and what it takes in it never
// answers. Raw sockets, so that nothing of the server's own answers.
class HangingProgram {
public:
    HangingProgram(const std::string& strFolder, const std::string& strPath, int nBacklog)
    {
        mkdir(strFolder.c_str(), 0700);
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, strPath.c_str(), sizeof address.sun_path - 1);
        m_bListening = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && listen(m_fd, nBacklog) == 0;
    }
    ~HangingProgram()
    {
        CloseAll();
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Listening() const { return m_bListening; }
    // Takes in the connection waiting, if any, and keeps it open unanswered.
    bool AcceptOne(int nWaitMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, nWaitMs) <= 0)
            return false;
        int fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return false;
        m_accepted.push_back(fd);
        return true;
    }
    // Closing what it took in ends a handover still waiting on it.
    void CloseAll()
    {
        for (int fd : m_accepted)
            close(fd);
        m_accepted.clear();
    }

private:
    int m_fd = -1;
    bool m_bListening = false;
    std::vector<int> m_accepted;
};

// Runs the call on its own thread; false when it has not returned within
// the bound (then unblock() is called so that the thread can be joined).
template <typename Result>
bool ReturnsWithin(std::function<Result()> call, Result& result, std::chrono::milliseconds bound,
                   const std::function<void()>& unblock)
{
    std::promise<Result> promise;
    std::future<Result> future = promise.get_future();
    std::thread thread([&] { promise.set_value(call()); });
    const bool bReturned = future.wait_for(bound) == std::future_status::ready;
    if (!bReturned)
        unblock();
    thread.join();
    result = future.get();
    return bReturned;
}

// A running program that takes the connection and never answers holds a
// later start only for the limit given; then it runs on its own.
TEST_F(SingleInstanceTest, AStartGivesUpOnAProgramThatNeverAnswers)
{
    HangingProgram hanging(m_folder, m_path, 16);
    ASSERT_TRUE(hanging.Listening());
    std::atomic<bool> bAccepted{false};
    std::thread first([&] { bAccepted = hanging.AcceptOne(20000); });
    InstanceHandover result = InstanceHandover::Done;
    const bool bReturned = ReturnsWithin<InstanceHandover>(
        [&] {
            return platform::SendToRunningInstance(m_path, {"open", {"/a.tvd"}}, 200);
        },
        result, std::chrono::seconds(30), [&] { hanging.CloseAll(); });
    first.join();
    EXPECT_TRUE(bAccepted.load());
    EXPECT_TRUE(bReturned) << "the handover waited past its limit";
    EXPECT_EQ(result, InstanceHandover::NoAnswer);
    // A program that stopped taking anyone in (its queue full) holds
    // neither the handover nor a start probing for a server.
    HangingProgram stuck(m_folder, m_folder + "/stuck.socket", 0);
    ASSERT_TRUE(stuck.Listening());
    std::vector<int> queued;
    for (int i = 0; i < 64; ++i) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (m_folder + "/stuck.socket").c_str(), sizeof address.sun_path - 1);
        const bool bQueued = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        queued.push_back(fd);
        if (!bQueued)
            break;
    }
    auto release = [&] {
        for (int fd : queued)
            close(fd);
        queued.clear();
    };
    result = InstanceHandover::Done;
    EXPECT_TRUE(ReturnsWithin<InstanceHandover>(
        [&] {
            return platform::SendToRunningInstance(m_folder + "/stuck.socket", {"open", {"/a.tvd"}}, 200);
        },
        result, std::chrono::seconds(30), release));
    EXPECT_EQ(result, InstanceHandover::NoAnswer);
    CSingleInstanceServer second;
    bool bListened = true;
    EXPECT_TRUE(ReturnsWithin<bool>([&] { return second.Listen(m_folder + "/stuck.socket", {}); }, bListened,
                                    std::chrono::seconds(30), release));
    EXPECT_FALSE(bListened);
    release();
}

// The limit leaves a program that answers in time as it was.
TEST_F(SingleInstanceTest, AnAnswerWithinTheLimitIsTaken)
{
    Serve(false);
    auto sent = std::async(std::launch::async, [&] {
        return platform::SendToRunningInstance(m_path, {"open", {"/a.tvd"}}, 20000);
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        m_driver.ServeDescriptors(50);
    EXPECT_EQ(sent.get(), InstanceHandover::Failed);
    EXPECT_EQ(HandOver({"open", {"/a.tvd"}}), InstanceHandover::Failed);
    ASSERT_EQ(m_received.size(), 2u);
}

// A host that only records the descriptors it is asked to watch.
class CRecordingHost : public platform::CHost {
public:
    DWORD GetTime() override { return 0; }
    void Wait(const platform::WaitContext&) override {}
    void Present(HWND, const RECT&) override {}
    void WatchDescriptor(int fd, std::function<void()>) override { m_watched.push_back(fd); }
    void UnwatchDescriptor(int fd) override { m_unwatched.push_back(fd); }
    std::vector<int> m_watched;
    std::vector<int> m_unwatched;
};

// The watches stay with the host the server started watching in: closed
// while another host is current, the server takes them from the first (a
// watch left there would call a server long gone).
TEST_F(SingleInstanceTest, ClosingUnwatchesInTheHostThatWatched)
{
    Serve();
    ASSERT_FALSE(m_driver.Host().GetWatchedDescriptors().empty());
    CRecordingHost other;
    platform::CHost* pPrevious = platform::SetHost(&other);
    m_server.Close();
    platform::SetHost(pPrevious);
    EXPECT_TRUE(m_driver.Host().GetWatchedDescriptors().empty());
    EXPECT_TRUE(other.m_unwatched.empty());
}

}  // namespace
