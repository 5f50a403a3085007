// Opening files and links with the desktop's default application (see
// Opener.h): checks the target, then starts xdg-open through a short-lived
// launcher process so that the application outlives us without a zombie.
#include "platform/os/Opener.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/CodePage.h"

extern char** environ;

namespace platform {

namespace {

OpenerForTests& TestOpener()
{
    static OpenerForTests opener;
    return opener;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// "scheme:" with a scheme of two characters or more; one letter and a colon
// is a drive.
bool IsUrl(const CString& text)
{
    const int length = text.GetLength();
    if (length < 3 || !IsAsciiLetter(text[0]))
        return false;
    for (int i = 1; i < length; ++i) {
        const char c = text[i];
        if (c == ':')
            return i >= 2;
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

int ErrnoToOpenResult(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN:
        return SE_ERR_OOM;
    default:
        // ENOENT: no xdg-open on this desktop, i.e. nothing to open files with.
        return SE_ERR_NOASSOC;
    }
}

// Starts argv[0] (looked up in PATH) detached from us. A launcher child
// spawns the program and exits at once; we reap the launcher, and the program
// is adopted by init, so neither becomes a zombie and we never wait for the
// application itself. The launcher reports the spawn's error in its exit code.
int Launch(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // Everything is prepared before fork: the launcher only spawns and exits.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    // Ignored signals survive exec; give the application the defaults.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : { SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2 })
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    int result = kOpenLaunched;
    const pid_t launcher = fork();
    if (launcher == 0) {
        pid_t program = 0;
        const int error = posix_spawnp(&program, args[0], &actions, &attributes, args.data(), environ);
        _exit(error == 0 ? 0 : (error > 0 && error < 256 ? error : EINVAL));
    }
    if (launcher < 0) {
        result = ErrnoToOpenResult(errno);
    } else {
        int status = 0;
        pid_t waited = -1;
        do {
            waited = waitpid(launcher, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // A process-wide child reaper may have collected the launcher first;
        // the spawn's outcome is then unknown and taken as started.
        if (waited == launcher) {
            if (!WIFEXITED(status))
                result = SE_ERR_OOM;
            else if (WEXITSTATUS(status) != 0)
                result = ErrnoToOpenResult(WEXITSTATUS(status));
        }
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

} // namespace

OpenerForTests SetOpenerForTests(OpenerForTests opener)
{
    OpenerForTests previous = std::move(TestOpener());
    TestOpener() = std::move(opener);
    return previous;
}

int OpenWithDesktop(const CString& path, const CString& /*parameters*/)
{
    std::string target;
    if (IsUrl(path)) {
        target = AnsiToUtf8(path.view());
    } else {
        // Unlike Windows, a drive letter or a network share names nothing
        // here, and a relative path would depend on the current directory.
        if (path.IsEmpty() || !IsSeparator(path[0]) || IsSeparator(path[1]))
            return SE_ERR_FNF;
        target = PathToFileSystem(path);
        struct stat info;
        if (target.empty() || target[0] != '/')
            return SE_ERR_FNF;
        if (::stat(target.c_str(), &info) != 0)
            return errno == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_FNF;
    }

    const std::vector<std::string> argv { "xdg-open", target };
    if (TestOpener())
        return TestOpener()(argv);
    return Launch(argv);
}

} // namespace platform
