// Forked children for tests, optionally without privileges (see
// Unprivileged.h).
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

namespace {

int RunForked(const std::function<int()>& body, bool dropPrivileges)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int status = kChildDied;
        try {
            if (dropPrivileges && ::geteuid() == 0) {
                const gid_t gid = kUnprivilegedId;
                const uid_t uid = kUnprivilegedId;
                if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0
                    || ::setresuid(uid, uid, uid) != 0 || ::setuid(0) == 0 || ::geteuid() != uid)
                    ::_exit(kChildCannotDrop);
            }
            status = body();
        } catch (...) {
            status = kChildDied;
        }
        ::_exit(status);
    }
    if (child < 0)
        return kChildDied;
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : kChildDied;
}

// Says in the output (once per test) and in the test's XML report that a
// part of the running test ran as a user without privileges, so that a run
// as root shows which permission checks it made for real.
void NoteUnprivileged(unsigned uid)
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    if (pInfo == nullptr)
        return;
    const std::string value = "uid " + std::to_string(uid);
    ::testing::Test::RecordProperty("unprivileged", value);
    static std::string lastTest;
    const std::string name = std::string(pInfo->test_suite_name()) + "." + pInfo->name();
    if (name == lastTest)
        return;
    lastTest = name;
    std::printf("[ UNPRIV   ] %s ran a part as %s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}

}  // namespace

int RunInChild(const std::function<int()>& body)
{
    return RunForked(body, false);
}

int RunUnprivileged(const std::function<int()>& body)
{
    const unsigned uid = ::geteuid() == 0 ? kUnprivilegedId : ::geteuid();
    const int status = RunForked(body, true);
    if (status != kChildCannotDrop)
        NoteUnprivileged(uid);
    return status;
}

void LetOthersSearch(const std::string& folder)
{
    std::string path = folder;
    while (!path.empty() && path != "/") {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
            ::chmod(path.c_str(), (info.st_mode & 07777) | 0011);
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            break;
        path.resize(slash);
    }
}

}  // namespace testenv
