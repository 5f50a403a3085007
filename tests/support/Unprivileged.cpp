// Forked children for tests, optionally without privileges (see
// Unprivileged.h).
#include "tests/support/Unprivileged.h"

#include <cerrno>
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

}  // namespace

int RunInChild(const std::function<int()>& body)
{
    return RunForked(body, false);
}

int RunUnprivileged(const std::function<int()>& body)
{
    return RunForked(body, true);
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
