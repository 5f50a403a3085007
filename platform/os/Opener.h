// Opening files and links with the desktop's default application: the
// counterpart of the shell's "open" verb, and the one gate through which a
// document's links start anything. Targets go to xdg-open as one argument of
// an argument vector, never through a shell, and results are the shell's
// codes (above 32 on success) so that callers read them as before.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/String.h"

// Window states a caller may pass along with an open request.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOW 5

// Failure codes of an open request (a result of 32 or less is a failure).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32

namespace platform {

// The result of a request that was handed to the desktop.
constexpr int kOpenLaunched = 33;
// The result of a request the user declined at the opener's question (No,
// or a question ended without an answer): a failure (32 or less) that no
// refusal of the system gives, so that a caller tells it apart from
// SE_ERR_ACCESSDENIED and says nothing more.
constexpr int kOpenDeclined = 1;

// Opens a program path (ANSI code page, '\' or '/' separators) or a URL
// with the desktop's default application. http, https, ftp and mailto URLs
// (any letter case) open at once, but for a mailto address whose fields
// include "attach" or "attachment" (some mail programs attach the file it
// names), which is asked about like an unknown scheme. A "file:" URL is turned into its path
// (FileUrlToPath) and checked as a path: a malformed one gives SE_ERR_FNF.
// A file that would run as a program (IsProgramFile), and a URL of any other
// scheme (a document may carry "javascript:", "smb:" or a scheme some
// installed program registered), open only after the user says Yes in a
// message box that shows the path or address; No gives kOpenDeclined and
// starts nothing, and so does a run without anyone to answer.
// Returns kOpenLaunched once xdg-open has been started; it does not wait for
// the application, and the launcher process is reaped, so no zombie stays.
// Failures: SE_ERR_FNF for an empty path, a path with a drive or network-share
// prefix (these name nothing here) or a missing file; SE_ERR_NOASSOC when
// xdg-open is not installed; SE_ERR_ACCESSDENIED and SE_ERR_OOM as the
// system reports them. xdg-open takes a single target, so the parameters that
// a link may carry for a program have no counterpart here and are not passed.
int OpenWithDesktop(const CString& path, const CString& parameters);

// Starts a program the user chose (an absolute path to an executable
// regular file, such as the browser set in the preferences) with one
// argument, through the same detached launcher. SE_ERR_FNF when the path is
// not absolute or names no executable regular file; otherwise as above.
int LaunchProgram(const CString& programPath, const CString& argument);

// Starts the program the user chose (as LaunchProgram) on an address that
// follows OpenWithDesktop's rules first: web addresses at once, other
// schemes and program files after a Yes, paths checked as paths. The
// address is the program's one argument, whatever blanks it holds.
int OpenWithProgram(const CString& programPath, const CString& address);

// Starts a program file that a link names (an absolute path or a "file:"
// URL to a file IsProgramFile accepts) with a list of arguments, each one
// argument of the program's vector, never a shell's line. One Yes/No
// question shows the program and the arguments (control characters as
// '?'); No, or nobody to answer, gives kOpenDeclined. SE_ERR_FNF as for
// OpenWithDesktop's paths, SE_ERR_NOASSOC for a file that is no program
// (open it with OpenWithDesktop). A desktop entry goes to xdg-open, which
// takes no arguments.
int StartProgram(const CString& programPath, const std::vector<CString>& arguments);

// Would the desktop run this file (a file system name) rather than show it?
// True for a regular file with an execute bit and for a desktop entry
// (".desktop" in any letter case), following symbolic links.
bool IsProgramFile(const std::string& fsPath);

// Tests: while set, OpenWithDesktop hands the argument vector it would launch
// to this function and returns its result instead of starting anything.
// An empty function restores the real launcher. Returns the previous one.
using OpenerForTests = std::function<int(const std::vector<std::string>& argv)>;
OpenerForTests SetOpenerForTests(OpenerForTests opener);

}  // namespace platform
