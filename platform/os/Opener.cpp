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
bool UserConfirmsShown(UINT promptId, const CString& shown)
{
    CString prompt;
    prompt.Format(promptId, static_cast<LPCTSTR>(shown));
    if (prompt.IsEmpty())
        prompt = shown;
    return AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool UserConfirms(UINT promptId, const CString& subject)
{
    return UserConfirmsShown(promptId, ShownAddress(subject));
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

namespace {

// A "mailto:" address whose header fields name a file to attach: some mail
// programs honour "attach=" or "attachment=", which would send a file of
// the user's with a message the link wrote. Field names may be escaped and
// in any letter case.
bool MailtoAttaches(const CString& address)
{
    const int nQuery = address.Find('?');
    if (nQuery < 0)
        return false;
    const std::string_view query = address.view().substr(static_cast<size_t>(nQuery) + 1);
    size_t nStart = 0;
    while (nStart <= query.size()) {
        size_t nEnd = query.find_first_of("&;", nStart);
        if (nEnd == std::string_view::npos)
            nEnd = query.size();
        std::string_view field = query.substr(nStart, nEnd - nStart);
        field = field.substr(0, field.find('='));
        std::string name;
        for (size_t i = 0; i < field.size(); ++i) {
            const auto hex = [](char c) {
                return c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f'  ? c - 'a' + 10
                    : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                            : -1;
            };
            if (field[i] == '%' && i + 2 < field.size() && hex(field[i + 1]) >= 0 && hex(field[i + 2]) >= 0) {
                name += static_cast<char>(hex(field[i + 1]) * 16 + hex(field[i + 2]));
                i += 2;
            } else {
                name += field[i];
            }
        }
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
            name.erase(0, 1);
        if (CompareNoCaseAscii(name.c_str(), "attach") == 0
            || CompareNoCaseAscii(name.c_str(), "attachment") == 0)
            return true;
        nStart = nEnd + 1;
    }
    return false;
}

// The opener's rules for one address: the file system name or URL to hand
// on in target, after any question; 0 when it may be opened, else the
// failure code.
int PrepareTarget(const CString& address, std::string& target)
{
    CString path = address;
    const CString scheme = UrlScheme(address);
    if (IsWebScheme(scheme) && !(scheme == "mailto" && MailtoAttaches(address))) {
        target = AnsiToUtf8(address.view());
        return 0;
    }
    if (!scheme.IsEmpty() && scheme != "file") {
        if (!UserConfirms(IDS_CONFIRM_OPEN_ADDRESS, address))
            return kOpenDeclined;
        target = AnsiToUtf8(address.view());
        return 0;
    }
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
        return kOpenDeclined;
    return 0;
}

int LaunchOrRecord(const std::vector<std::string>& argv)
{
    if (TestOpener())
        return TestOpener()(argv);
    return Launch(argv);
}

// The file system name of a program the user chose or a link names: an
// absolute path to an executable regular file; empty otherwise.
std::string ExecutablePath(const CString& programPath)
{
    if (programPath.IsEmpty() || !IsSeparator(programPath[0]) || IsSeparator(programPath[1]))
        return {};
    const std::string program = PathToFileSystem(programPath);
    struct stat info;
    if (program.empty() || program[0] != '/' || ::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return {};
    return program;
}

}  // namespace

int OpenWithDesktop(const CString& address, const CString& /*parameters*/)
{
    std::string target;
    if (const int nRefused = PrepareTarget(address, target); nRefused != 0)
        return nRefused;
    return LaunchOrRecord({"xdg-open", target});
}

int LaunchProgram(const CString& programPath, const CString& argument)
{
    const std::string program = ExecutablePath(programPath);
    if (program.empty())
        return SE_ERR_FNF;
    return LaunchOrRecord({program, AnsiToUtf8(argument.view())});
}

int OpenWithProgram(const CString& programPath, const CString& address)
{
    const std::string program = ExecutablePath(programPath);
    if (program.empty())
        return SE_ERR_FNF;
    std::string target;
    if (const int nRefused = PrepareTarget(address, target); nRefused != 0)
        return nRefused;
    return LaunchOrRecord({program, target});
}

int StartProgram(const CString& programPath, const std::vector<CString>& arguments)
{
    CString path = programPath;
    if (UrlScheme(programPath) == "file" && !FileUrlToPath(programPath, path))
        return SE_ERR_FNF;
    if (path.IsEmpty() || !IsSeparator(path[0]) || IsSeparator(path[1]))
        return SE_ERR_FNF;
    const std::string fsPath = PathToFileSystem(path);
    struct stat info;
    if (fsPath.empty() || fsPath[0] != '/')
        return SE_ERR_FNF;
    if (::stat(fsPath.c_str(), &info) != 0)
        return errno == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_FNF;
    if (!IsProgramFile(fsPath))
        return SE_ERR_NOASSOC;
    // One question names the program and every argument, each on a line of
    // its own so that a blank inside one argument is seen as such.
    constexpr size_t kMaxShownArguments = 20;
    CString shown = ShownAddress(path);
    for (size_t i = 0; i < arguments.size() && i < kMaxShownArguments; ++i) {
        shown += "\n    ";
        shown += ShownAddress(arguments[i]);
    }
    if (arguments.size() > kMaxShownArguments)
        shown += "\n    ...";
    if (!UserConfirmsShown(IDS_CONFIRM_START_PROGRAM, shown))
        return kOpenDeclined;
    // A desktop entry runs through the desktop, which takes no arguments.
    if (EndsWithNoCase(fsPath, ".desktop"))
        return LaunchOrRecord({"xdg-open", fsPath});
    std::vector<std::string> argv{fsPath};
    for (const CString& argument : arguments)
        argv.push_back(AnsiToUtf8(argument.view()));
    return LaunchOrRecord(argv);
}

}  // namespace platform
