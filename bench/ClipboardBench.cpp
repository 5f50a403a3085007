// A private format's block copied between two processes through the GTK
// host's clipboard on a private Xvfb: this process copies the block (listed
// for delayed rendering, rendered when the other asks), a peer process (this
// program started again with --clipboard-peer) pastes it, checks every byte
// and copies it back, and this process pastes it and compares. Timed from
// the copy to the end of the last paste, 10 runs per size; counters give the
// medians (ms_10MiB, ms_1MiB) and their ratio.
//
// Goals: the 10 MiB round trip under 100 ms; 10 times the size within 12
// times the time (ratio_10_to_1 at most 12). Release, pinned to one core with
// the peer and the server, on a machine loaded with 14 to 15 runnable jobs on
// 8 cores, the platform library of before and of now alternated, three runs
// each: 10 MiB 1296 to 1400 ms before, 80 to 89 ms now; 1 MiB 112 to 118 ms
// before, 16 to 23 ms now; ratio 11.1 to 12.3 before, 3.5 to 5.7 now. Five
// more runs now, same load: 10 MiB 86 to 109 ms (median 97), 1 MiB 21 to
// 30 ms, ratio 3.1 to 4.8; with 5 to 11 jobs, 10 MiB 51 to 91 ms. The time
// went into pages touched for the first time (tens of microseconds each on
// this virtual machine), not into the round trips of the 256 KiB pieces: GTK
// copied the block into new buffers at both ends, and blocks of MiB were
// fresh mappings. The clipboard now answers and reads data formats through an
// X connection of its own, in pieces that keep every buffer warm, into large
// pages, and global blocks from 1 MiB on use huge pages.
#include <benchmark/benchmark.h>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/BenchStats.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Window.h"
#include "tests/support/XServer.h"

namespace {

constexpr const char* kFormatName = "Kestrav Bench Block";
constexpr size_t kMiB = 1024 * 1024;

// The block's bytes: a pattern that a shifted or lost chunk breaks. Made
// once per size and seed in each process, before any timing.
const std::string& Pattern(size_t size, unsigned seed)
{
    static std::map<std::pair<size_t, unsigned>, std::string> s_made;
    std::string& bytes = s_made[{size, seed}];
    if (bytes.size() == size)
        return bytes;
    bytes.assign(size, '\0');
    uint32_t x = 2463534242u ^ seed;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<char>(x);
    }
    return bytes;
}

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (h != nullptr) {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    return h;
}

bool SameBytes(HANDLE h, const std::string& bytes)
{
    if (h == nullptr || GlobalSize(h) != bytes.size())
        return false;
    const bool bSame = std::memcmp(GlobalLock(h), bytes.data(), bytes.size()) == 0;
    GlobalUnlock(h);
    return bSame;
}

// What the owner window renders when asked (WM_RENDERFORMAT).
const std::string* s_rendered = nullptr;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RENDERFORMAT && s_rendered != nullptr)
        SetClipboardData(static_cast<UINT>(wParam), Block(*s_rendered));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeOwner()
{
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ClipboardBenchOwner";
    RegisterClass(&wc);
    return CreateWindowEx(0, "ClipboardBenchOwner", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                          nullptr);
}

// Copies in the format, delayed: the bytes are rendered when asked for.
void CopyDelayed(HWND owner, UINT format, const std::string& bytes)
{
    s_rendered = &bytes;
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(format, nullptr);
    CloseClipboard();
}

// Reads a line from fd while the context turns (so that this process serves
// the selection meanwhile); empty at its end.
std::string ReadLine(int fd)
{
    std::string line;
    for (;;) {
        bool bReady = false;
        const guint watch = g_unix_fd_add(
            fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP),
            [](gint, GIOCondition, gpointer data) {
                *static_cast<bool*>(data) = true;
                return G_SOURCE_REMOVE;
            },
            &bReady);
        while (!bReady)
            g_main_context_iteration(nullptr, TRUE);
        (void)watch;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            return line;
        if (c == '\n')
            return line;
        line += c;
    }
}

// The peer: pastes what it is told to, checks it, copies it back (delayed
// too) and says so; "quit" or the end of its input ends it.
int RunPeer()
{
    std::string error;
    if (platform::CGtkHost::Start(error) == nullptr) {
        std::fprintf(stderr, "ClipboardBench peer: %s\n", error.c_str());
        return 1;
    }
    const UINT format = RegisterClipboardFormat(kFormatName);
    HWND owner = MakeOwner();
    for (;;) {
        const std::string command = ReadLine(0);
        if (command.empty() || command == "quit")
            return 0;
        // "<size> <seed>"
        size_t size = 0;
        unsigned seed = 0;
        std::sscanf(command.c_str(), "%zu %u", &size, &seed);
        if (size == 0) {
            // Made ready: the patterns of a size, before it is timed.
            Pattern(static_cast<size_t>(seed), 1);
            Pattern(static_cast<size_t>(seed), 2);
            std::printf("ready\n");
            std::fflush(stdout);
            continue;
        }
        OpenClipboard(owner);
        const bool bSame = SameBytes(GetClipboardData(format), Pattern(size, seed));
        CloseClipboard();
        CopyDelayed(owner, format, Pattern(size, seed + 1));
        std::printf("%s\n", bSame ? "ok" : "wrong");
        std::fflush(stdout);
    }
}

struct Setup {
    testenv::CXServer server;
    HWND owner = nullptr;
    UINT format = 0;
    pid_t peer = -1;
    int toPeer = -1;
    int fromPeer = -1;

    explicit Setup(const char* self)
    {
        std::string error;
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (!server.Start(640, 480, error) || platform::CGtkHost::Start(error) == nullptr) {
            std::fprintf(stderr, "ClipboardBench: %s\n", error.c_str());
            std::exit(1);
        }
        format = RegisterClipboardFormat(kFormatName);
        owner = MakeOwner();
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            std::exit(1);
        peer = fork();
        if (peer == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            execl(self, self, "--clipboard-peer", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toPeer = in[1];
        fromPeer = out[0];
    }

    ~Setup()
    {
        [[maybe_unused]] const ssize_t n = write(toPeer, "quit\n", 5);
        close(toPeer);
        close(fromPeer);
    }

    // Makes the patterns of a size in both processes.
    void Prepare(size_t size)
    {
        Pattern(size, 1);
        Pattern(size, 2);
        const std::string command = "0 " + std::to_string(size) + "\n";
        if (write(toPeer, command.data(), command.size()) != static_cast<ssize_t>(command.size())
            || ReadLine(fromPeer) != "ready")
            std::exit(1);
    }

    // One round trip; its seconds, or a negative number when a byte differed.
    double RoundTrip(size_t size)
    {
        constexpr unsigned seed = 1;
        const std::string& block = Pattern(size, seed);
        const std::string& back = Pattern(size, seed + 1);
        const auto start = std::chrono::steady_clock::now();
        CopyDelayed(owner, format, block);
        const std::string command = std::to_string(size) + " " + std::to_string(seed) + "\n";
        if (write(toPeer, command.data(), command.size()) != static_cast<ssize_t>(command.size()))
            return -1;
        if (ReadLine(fromPeer) != "ok")
            return -1;
        OpenClipboard(owner);
        const bool bSame = SameBytes(GetClipboardData(format), back);
        CloseClipboard();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return bSame ? seconds : -1;
    }
};

const char* s_self = nullptr;

using bench::Median;

void BM_ClipboardRoundTrip(benchmark::State& state)
{
    static Setup setup(s_self);
    constexpr int kRuns = 10;
    setup.Prepare(10 * kMiB);
    setup.Prepare(1 * kMiB);
    for (auto _ : state) {
        std::vector<double> large, small;
        for (int i = 0; i < kRuns; ++i) {
            // Alternated, so that the machine's load weighs on both alike.
            const double tLarge = setup.RoundTrip(10 * kMiB);
            const double tSmall = setup.RoundTrip(1 * kMiB);
            if (tLarge < 0 || tSmall < 0) {
                state.SkipWithError("the block came back changed");
                return;
            }
            large.push_back(tLarge);
            small.push_back(tSmall);
        }
        const double msLarge = Median(large) * 1000;
        const double msSmall = Median(small) * 1000;
        state.counters["ms_10MiB"] = msLarge;
        state.counters["ms_1MiB"] = msSmall;
        state.counters["ratio_10_to_1"] = msSmall > 0 ? msLarge / msSmall : 0;
        state.SetIterationTime(Median(large));
    }
}

BENCHMARK(BM_ClipboardRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--clipboard-peer") == 0)
        return RunPeer();
    s_self = "/proc/self/exe";
    // The peer is started from our own file; resolved now, as it stays so.
    static char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0)
        s_self = path;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
