// The program's start, as a user meets it: kestrav started as a fresh
// process on a private Xvfb (settings in a folder of this run, the start
// dialog off), timed from the spawn until the desktop host reports the first
// present of the main frame with its view painted (KESTRAV_REPORT_START: it
// writes "started" and ends). Two starts: a plain one (a new map from the
// blank template) and one with a 10,000-shape map of the native-file
// benchmark's generator. Each is run once to warm the caches and discarded,
// then ten times; the median, minimum and maximum wall times are printed
// against the goals (0.4 s and 0.8 s).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "tests/support/XServer.h"

namespace {

constexpr int kRuns = 10;
// A start that has not ended by then never reported.
constexpr int kTimeoutMs = 30000;

// Writes the generated map of nShapes shapes to a file; false when it could
// not be saved.
bool WriteMap(const std::string& path, int nShapes)
{
    CViewContext context;
    bool bSaved = false;
    {
        CVelmoraDoc doc;
        CDrawing& drawing = *doc.GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        CPage* pRaw = pPage.get();
        drawing.AddPage(std::move(pPage));
        drawing.SetCurrentPage(pRaw);
        context.SetDocument(&drawing);
        context.SetPage(pRaw);
        context.MakeCurrent();
        CGroup* pRoot = pRaw->GetRootGroup();
        pRoot->SetViewContext(&context);
        {
            CBoxMap map(pRoot, &context, nShapes, 200);
            bSaved = doc.OnSaveDocument(path.c_str()) != FALSE;
        }
    }
    ResetCurrentViewContext();
    return bSaved;
}

// Runs the program with these arguments; the seconds from the spawn until it
// wrote its report ("started"), or a negative number when it failed, did not
// report in time or did not end well afterwards.
double TimedStart(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
        return -1.0;

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1.0;
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(program.c_str(), pointers.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::atomic<bool> bEnded{false};
    std::thread watchdog([&] {
        const auto deadline = start + std::chrono::milliseconds(kTimeoutMs);
        while (!bEnded && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!bEnded)
            ::kill(pid, SIGKILL);
    });
    // The report is the first line the program writes.
    double seconds = -1.0;
    std::string output;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR)) {
        if (n <= 0)
            continue;
        output.append(buffer, static_cast<size_t>(n));
        if (seconds < 0.0 && output.find("started\n") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    bEnded = true;
    watchdog.join();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return seconds;
}

// Prints one start's figures; false when a run failed.
bool Measure(const char* name, const std::string& program, const std::vector<std::string>& arguments,
             double goal)
{
    std::vector<double> times;
    for (int i = 0; i <= kRuns; ++i) {
        const double seconds = TimedStart(program, arguments);
        if (seconds < 0.0) {
            std::printf(
                "%-24s run %d failed: the program did not report its first present and end within %d s\n",
                name, i, kTimeoutMs / 1000);
            return false;
        }
        if (i > 0)  // the first warms the caches
            times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2.0;
    std::printf("%-24s median %.3f s  min %.3f s  max %.3f s  (goal under %.1f s: %s)\n", name, median,
                times.front(), times.back(), goal, median < goal ? "met" : "missed");
    return true;
}

}  // namespace

int main()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = (self.parent_path().parent_path() / "app" / "kestrav").string();
    if (error || !std::filesystem::exists(program)) {
        std::fprintf(stderr, "StartBench: the program is not built beside the benchmark (%s)\n",
                     program.c_str());
        return 1;
    }

    char folderTemplate[] = "/tmp/start-bench-XXXXXX";
    if (::mkdtemp(folderTemplate) == nullptr) {
        std::fprintf(stderr, "StartBench: no temporary folder\n");
        return 1;
    }
    const std::string folder = folderTemplate;
    for (const char* sub : {"home", "config/kestrav", "data", "run"})
        std::filesystem::create_directories(folder + "/" + sub);
    std::filesystem::permissions(folder + "/run", std::filesystem::perms::owner_all);
    if (FILE* pFile = std::fopen((folder + "/config/kestrav/kestrav.ini").c_str(), "w")) {
        std::fputs("[Default values]\nShowStartDlg=0\n", pFile);
        std::fclose(pFile);
    }
    const std::string map = folder + "/map-10000.tvd";
    if (!WriteMap(map, 10000)) {
        std::fprintf(stderr, "StartBench: the map could not be written\n");
        return 1;
    }

    testenv::CXServer server;
    std::string reason;
    ::setenv("NO_AT_BRIDGE", "1", 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    if (!server.Start(1280, 800, reason)) {
        std::fprintf(stderr, "StartBench: %s\n", reason.c_str());
        return 1;
    }
    ::setenv("HOME", (folder + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);
    ::setenv("KESTRAV_REPORT_START", "1", 1);

    std::printf(
        "kestrav start, wall time from spawn to the first present (%d fresh processes after one discarded)\n",
        kRuns);
    const bool bPlain = Measure("plain start", program, {}, 0.4);
    const bool bMap = Measure("10,000-shape map", program, {map}, 0.8);
    std::filesystem::remove_all(folder, error);
    return bPlain && bMap ? 0 : 1;
}
