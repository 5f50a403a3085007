// The mail launcher: xdg-email is started as our own child so that its exit
// code tells whether the mail program came up. It is not waited on; a
// process descriptor of it is watched by the message loop, which reaps it
// and reports a failure once it ends.
#include "platform/os/Mail.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <utility>

#include "platform/base/CodePage.h"
#include "platform/host/Host.h"
#include "platform/os/DetachedSpawn.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

extern char** environ;

namespace platform {

namespace {

// xdg-email's code for "a required tool could not be found".
constexpr int kExitToolMissing = 3;

MailerForTests& TestMailer()
{
    static MailerForTests mailer;
    return mailer;
}

// The process descriptors the loop watches.
std::set<int>& Watched()
{
    static std::set<int> fds;
    return fds;
}

// Reports a launcher's exit code: 0 is success.
void ReportExit(int nCode)
{
    if (nCode == 0)
        return;
    AfxMessageBox(nCode == kExitToolMissing ? AFX_IDP_MAIL_NOT_AVAILABLE : AFX_IDP_MAIL_NOT_SENT, MB_OK);
}

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return -1;  // killed: the mail did not go
}

// Reaps the launcher once its descriptor turns readable (it has ended).
void OnLauncherEnded(int fdProcess, pid_t pid)
{
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(pid, &status, WNOHANG);
    } while (waited < 0 && errno == EINTR);
    if (waited == 0)
        return;  // not yet: a spurious wake-up
    GetHost().UnwatchDescriptor(fdProcess);
    Watched().erase(fdProcess);
    ::close(fdProcess);
    // Someone else reaped it: its outcome is unknown and taken as started.
    if (waited == pid)
        ReportExit(ExitCodeOf(status));
}

int OpenProcessDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// Starts argv detached from our terminal and signals; the child's pid, or
// -1 with errno set.
pid_t Spawn(const std::vector<std::string>& argv)
{
    pid_t pid = -1;
    if (const int error = CDetachedSpawn(argv).Spawn(&pid); error != 0) {
        errno = error;
        return -1;
    }
    return pid;
}

}  // namespace

std::vector<std::string> MailArguments(const CString& path)
{
    std::string fsPath = PathToFileSystem(path);
    // The whole path, absolute: an attachment never starts with '-', and the
    // mail program may run in another folder.
    if (fsPath.empty() || fsPath[0] != '/') {
        std::string folder(4096, '\0');
        if (::getcwd(folder.data(), folder.size()) != nullptr) {
            folder.resize(folder.find('\0'));
            fsPath = folder + (folder == "/" ? "" : "/") + fsPath;
        }
    }
    return {"xdg-email", "--attach", fsPath};
}

BOOL SendFileByMail(const CString& path)
{
    const std::vector<std::string> argv = MailArguments(path);
    if (TestMailer()) {
        const int nCode = TestMailer()(argv);
        // 127: the shell's "not found", as a missing launcher.
        if (nCode == 127) {
            AfxMessageBox(AFX_IDP_MAIL_NOT_AVAILABLE, MB_OK);
            return FALSE;
        }
        ReportExit(nCode);
        return TRUE;
    }
    const pid_t pid = Spawn(argv);
    if (pid < 0) {
        AfxMessageBox(AFX_IDP_MAIL_NOT_AVAILABLE, MB_OK);
        return FALSE;
    }
    const int fdProcess = OpenProcessDescriptor(pid);
    if (fdProcess < 0) {
        // No process descriptors (an old kernel): a thread reaps it, and its
        // failures go unreported.
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
        return TRUE;
    }
    ::fcntl(fdProcess, F_SETFD, FD_CLOEXEC);
    Watched().insert(fdProcess);
    GetHost().WatchDescriptor(fdProcess, [fdProcess, pid] { OnLauncherEnded(fdProcess, pid); });
    return TRUE;
}

int PendingMailLaunchers()
{
    return static_cast<int>(Watched().size());
}

MailerForTests SetMailerForTests(MailerForTests mailer)
{
    return std::exchange(TestMailer(), std::move(mailer));
}

}  // namespace platform
