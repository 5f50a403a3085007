// fsync and rename, timed on their way to the C library's own.
#include "bench/support/CommitTiming.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>

namespace {

// Defines fsync and rename with C linkage, so that calls bound to them pass through a timer that
// adds their elapsed nanoseconds to this one atomic total, which the bench functions clear and
// report in seconds.
std::atomic<long long> g_nCommitNanos{0};

template <typename Fn>
Fn Next(const char* pszName)
{
    // RTLD_NEXT looks past this object for the name; calling it directly would recurse into the
    // wrapper.
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, pszName));
}

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

extern "C" int fsync(int fd)
{
    static const auto real = Next<int (*)(int)>("fsync");
    const long long nStart = Now();
    const int result = real(fd);
    // Overlapping calls add up: two parallel 5 ms calls count 10 ms.
    g_nCommitNanos += Now() - nStart;
    return result;
}

extern "C" int rename(const char* pszFrom, const char* pszTo) noexcept
{
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    const long long nStart = Now();
    const int result = real(pszFrom, pszTo);
    g_nCommitNanos += Now() - nStart;
    return result;
}

namespace bench {

void ResetCommitTime()
{
    g_nCommitNanos = 0;
}

double CommitSeconds()
{
    return static_cast<double>(g_nCommitNanos.load()) * 1e-9;
}

}  // namespace bench
