// Reading a folder for the file dialog, its patterns and its path arithmetic.
#include "platform/user/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/CaseFold.h"
#include "platform/base/CodePage.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Window.h"

namespace platform {

namespace {

// Only a to z change; bytes outside ASCII pass through untouched, so matching does not depend on
// the C locale.
char FoldAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The type readdir reports settles most entries without a system call; only links and entries of
// unknown type cost a stat.
bool IsFolder(const std::string& fsFolder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    // A link counts as what it points to; a broken one as a file.
    struct stat st {};
    // The root is joined separately, as "/" + "/" + name would begin with two slashes.
    const std::string path = fsFolder == "/" ? "/" + std::string(entry.d_name)
                                             : fsFolder + "/" + entry.d_name;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Both strings must be non-null. Apart from the two catch-all patterns the dot is an ordinary
// character, so "a.*" does not match "a".
bool MatchFilePattern(LPCTSTR pattern, LPCTSTR name)
{
    if (std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0)
        return true;
    // Greedy match with one backtrack point: the last '*' seen.
    const char* p = pattern;
    const char* n = name;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            // The star first takes nothing; resume marks where the name goes on after what the
            // star has taken.
            star = p++;
            resume = n;
        } else if (*p != '\0' && (*p == '?' || FoldAscii(*p) == FoldAscii(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            // On a mismatch the last star takes one more character and the rest of the pattern
            // starts again. "*ab" on "aab" matches the first a, fails b against the second a, then
            // resumes at index 1 and succeeds.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain: "abc*" matches
    // "abc".
    while (*p == '*')
        ++p;
    return *p == '\0';
}

// Null, empty or all-blank input gives an empty vector, which ReadFolder takes as no filter.
std::vector<CString> SplitFilePatterns(LPCTSTR patterns)
{
    std::vector<CString> result;
    CString all(patterns != nullptr ? patterns : "");
    int nStart = 0;
    while (nStart <= all.GetLength()) {
        int nEnd = all.Find(';', nStart);
        if (nEnd < 0)
            nEnd = all.GetLength();
        CString one = all.Mid(nStart, nEnd - nStart);
        one.TrimLeft();
        one.TrimRight();
        if (!one.IsEmpty())
            result.push_back(one);
        nStart = nEnd + 1;
    }
    return result;
}

// On either failure entries is left empty, never partly filled.
bool ReadFolder(const std::string& fsFolder, const std::vector<CString>& patterns, bool bFiles,
                std::vector<FolderEntry>& entries, int& nError)
{
    entries.clear();
    nError = 0;
    DIR* dir = ::opendir(fsFolder.c_str());
    if (dir == nullptr) {
        nError = errno;
        return false;
    }
    // readdir tells an error from the end only through errno, which the
    // work on each entry may set: clear it before every call.
    int nReadError = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            nReadError = errno;
            break;
        }
        // This also drops "." and "..", before IsFolder might stat them.
        if (entry->d_name[0] == '.')
            continue;
        FolderEntry item;
        item.bFolder = IsFolder(fsFolder, *entry);
        if (!item.bFolder && !bFiles)
            continue;
        item.fsName = entry->d_name;
        std::string ansi;
        item.bNameHeld = Utf8ToAnsi(item.fsName, ansi);
        item.name = CString(ansi.c_str());
        // Patterns apply to files alone, so folders stay listed whatever the filter; they are
        // tested against the converted name, not the UTF-8 one.
        if (!item.bFolder && !patterns.empty()
            && std::none_of(patterns.begin(), patterns.end(),
                            [&](const CString& pattern) { return MatchFilePattern(pattern, item.name); }))
            continue;
        entries.push_back(std::move(item));
    }
    ::closedir(dir);
    // Tested through the saved copy, since closedir may itself change errno.
    if (nReadError != 0) {
        nError = nReadError;
        entries.clear();
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.bFolder != b.bFolder)
            return a.bFolder;
        const int nOrder = CompareUpperAscii(a.name, b.name);
        // Names that differ only in case, or that became equal in conversion, fall back to the
        // file system's name, so the order does not depend on readdir's.
        return nOrder != 0 ? nOrder < 0 : a.fsName < b.fsName;
    });
    return true;
}

void FillFolderList(HWND hList, const std::vector<FolderEntry>& entries)
{
    // Redrawing stays off while the items are replaced; turning it on again does not repaint by
    // itself, hence the InvalidateRect at the end.
    SendMessage(hList, WM_SETREDRAW, FALSE, 0);
    SendMessage(hList, LB_RESETCONTENT, 0, 0);
    CString text;
    for (const FolderEntry& entry : entries) {
        text = entry.name;
        if (entry.bFolder)
            text += '/';
        SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
    }
    SendMessage(hList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hList, nullptr, TRUE);
}

// Works on the text alone and does not look at links. "/home/u" with "../x//y/." gives parts home,
// u; ".." removes u, then x and y follow: "/home/x/y".
std::string ResolvePath(const std::string& fsFolder, const std::string& fsPath)
{
    const std::string whole = !fsPath.empty() && fsPath[0] == '/' ? fsPath : fsFolder + "/" + fsPath;
    std::vector<std::string> parts;
    size_t nStart = 0;
    while (nStart <= whole.size()) {
        size_t nEnd = whole.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = whole.size();
        const std::string part = whole.substr(nStart, nEnd - nStart);
        if (part == "..") {
            // A ".." at the root is ignored, so the result cannot climb above "/".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        nStart = nEnd + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

// Expects no trailing slash, as ResolvePath returns: "/a/b" gives "/a", but "/a/b/" would give
// "/a/b". A bare name gives ".".
std::string ParentPath(const std::string& fsPath)
{
    const size_t nSlash = fsPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : fsPath.substr(0, nSlash);
}

// The root, or a path ending in a slash, gives an empty string.
std::string LastPathPart(const std::string& fsPath)
{
    const size_t nSlash = fsPath.rfind('/');
    return nSlash == std::string::npos ? fsPath : fsPath.substr(nSlash + 1);
}

std::string CurrentFolder()
{
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only a buffer that is too small is worth another try; doubling from 4096 stops at 1 MiB.
        if (errno != ERANGE || buffer.size() >= (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    // Going through c_str cuts the result at the terminator, leaving out the buffer's zero
    // padding.
    return buffer.c_str();
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME is passed over; ResolvePath tidies an absolute one, such as
    // "/home/u/" to "/home/u".
    return home != nullptr && home[0] == '/' ? ResolvePath("/", home) : CurrentFolder();
}

}  // namespace platform
