// Opening files and links with the desktop's default application (see
// Opener.h): checks the target and asks before anything that would run,
// then starts xdg-open through a short-lived launcher process so that the
// application outlives us without a zombie.
#include "platform/os/Opener.h"

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/os/Address.h"
#include "platform/os/DetachedSpawn.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

extern char** environ;

namespace platform {

namespace {

OpenerForTests& TestOpener()
{
    static OpenerForTests opener;
    return opener;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Schemes whose handlers only show things (a browser, a mail editor): a
// link may start them without asking, as any web page may.
bool IsWebScheme(const CString& scheme)
{
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto";
}

// An address as the question shows it: control characters, which could
// lay out a text of their own below the prompt, become '?', and a very
// long address is cut (its scheme, at the start, is what the user judges).
CString ShownAddress(const CString& address)
{
    constexpr int kMaxShown = 1000;
    CString shown = address.Left(kMaxShown);
    for (int i = 0; i < shown.GetLength(); ++i) {
        if (static_cast<unsigned char>(shown[i]) < 0x20 || shown[i] == 0x7F)
            shown.SetAt(i, '?');
    }
    if (address.GetLength() > kMaxShown)
        shown += "...";
    return shown;
}

// Asks whether to go on; the prompt names the path or address. Nobody to
// answer means No.
bool UserConfirms(UINT promptId, const CString& subject)
{
    CString prompt;
    prompt.Format(promptId, static_cast<LPCTSTR>(ShownAddress(subject)));
    if (prompt.IsEmpty())
        prompt = ShownAddress(subject);
    return AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    return text.size() >= tail.size()
        && CompareNoCaseAscii(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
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
    // Everything is prepared before fork: the launcher only spawns and exits.
    const CDetachedSpawn spawn(argv);

    int result = kOpenLaunched;
    const pid_t launcher = fork();
    if (launcher == 0) {
        const int error = spawn.Spawn(nullptr);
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
    return result;
}

}  // namespace

OpenerForTests SetOpenerForTests(OpenerForTests opener)
{
    OpenerForTests previous = std::move(TestOpener());
    TestOpener() = std::move(opener);
    return previous;
}

bool IsProgramFile(const std::string& fsPath)
{
    struct stat info;
    if (::stat(fsPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || EndsWithNoCase(fsPath, ".desktop");
}

int OpenWithDesktop(const CString& address, const CString& /*parameters*/)
{
    CString path = address;
    const CString scheme = UrlScheme(address);
    std::string target;
    if (IsWebScheme(scheme)) {
        target = AnsiToUtf8(address.view());
    } else if (!scheme.IsEmpty() && scheme != "file") {
        if (!UserConfirms(IDS_CONFIRM_OPEN_ADDRESS, address))
            return SE_ERR_ACCESSDENIED;
        target = AnsiToUtf8(address.view());
    } else {
        if (!scheme.IsEmpty() && !FileUrlToPath(address, path))
            return SE_ERR_FNF;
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
        if (IsProgramFile(target) && !UserConfirms(IDS_CONFIRM_OPEN_PROGRAM, path))
            return SE_ERR_ACCESSDENIED;
    }

    const std::vector<std::string> argv{"xdg-open", target};
    if (TestOpener())
        return TestOpener()(argv);
    return Launch(argv);
}

int LaunchProgram(const CString& programPath, const CString& argument)
{
    if (programPath.IsEmpty() || !IsSeparator(programPath[0]))
        return SE_ERR_FNF;
    const std::string program = PathToFileSystem(programPath);
    struct stat info;
    if (program.empty() || program[0] != '/' || ::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return SE_ERR_FNF;
    const std::vector<std::string> argv{program, AnsiToUtf8(argument.view())};
    if (TestOpener())
        return TestOpener()(argv);
    return Launch(argv);
}

}  // namespace platform
