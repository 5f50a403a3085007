// Finding and creating files and folders that documents name (see
// FileSearch.h). Everything works on joined absolute paths: the process's
// current directory is never changed, so a search never leaves the last
// folder it looked in current for the rest of the program.
#include "engine/cells/FileSearch.h"

#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "engine/cells/PathUtil.h"
#include "platform/base/CodePage.h"

namespace {

// How far FindFileInSubfolders descends: deep enough for any real folder
// tree, and a bound on a tree that a bind mount makes endless.
constexpr int kMaxSearchDepth = 32;

// LocateMovedFile tries at most this many trailing parts of a stored path.
constexpr int kMaxTrailingParts = 10;

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

char FoldLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldLower(const std::string& text)
{
    std::string folded(text);
    for (char& c : folded)
        c = FoldLower(c);
    return folded;
}

bool EntryExists(const std::string& fsPath)
{
    struct stat info;
    return ::lstat(fsPath.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& fsPath)
{
    struct stat info;
    return ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

std::string JoinFs(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The names in a folder except "." and "..", in the order the file system
// lists them. Empty when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& fsFolder)
{
    std::vector<std::string> names;
    DirHandle dir(::opendir(fsFolder.empty() ? "/" : fsFolder.c_str()));
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsDotOrDotDot(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    return names;
}

// The entry of the folder whose name equals the given one ignoring the case
// of A-Z; the smallest such name when several do, so the choice does not
// depend on the listing order.
bool FindNameIgnoringCase(const std::string& fsFolder, const std::string& name, std::string& found)
{
    const std::string wanted = FoldLower(name);
    bool any = false;
    for (const std::string& entry : ListFolder(fsFolder)) {
        if (FoldLower(entry) == wanted && (!any || entry < found)) {
            found = entry;
            any = true;
        }
    }
    return any;
}

bool ResolveOnDisk(const std::string& fsPath, std::string& resolved)
{
    if (fsPath.empty() || fsPath[0] != '/')
        return false;
    if (EntryExists(fsPath)) {
        resolved = fsPath;
        return true;
    }
    std::string current;  // "" stands for the root
    size_t pos = 0;
    while (pos < fsPath.size()) {
        size_t end = fsPath.find('/', pos);
        if (end == std::string::npos)
            end = fsPath.size();
        const std::string name = fsPath.substr(pos, end - pos);
        pos = end + 1;
        if (name.empty() || name == ".")
            continue;
        std::string next = current + "/" + name;
        if (name != ".." && !EntryExists(next)) {
            std::string found;
            if (!FindNameIgnoringCase(current, name, found))
                return false;
            next = current + "/" + found;
        }
        current = std::move(next);
    }
    resolved = current.empty() ? std::string("/") : current;
    return EntryExists(resolved);
}

// Windows wildcards: '*' and '?' only; '[' is an ordinary character there,
// and "*.*" matches every name, with or without a dot.
std::string WildcardToFnmatch(const std::string& pattern)
{
    if (pattern == "*.*")
        return "*";
    std::string out;
    for (char c : pattern) {
        if (c == '[')
            out += "[[]";
        else
            out += c;
    }
    return out;
}

bool HasWildcards(const CString& name)
{
    return name.FindOneOf("*?") >= 0;
}

// FileExistsInFolder on a resolved folder of the file system.
bool ExistsInFsFolder(const CString& name, const std::string& fsFolder)
{
    if (name.IsEmpty())
        return false;
    const std::string fsName = platform::PathToFileSystem(name);
    if (!HasWildcards(name)) {
        std::string resolved;
        return ResolveOnDisk(JoinFs(fsFolder, fsName), resolved);
    }
    // A wildcard name may still carry folders before its last part.
    std::string folder = fsFolder;
    std::string pattern = fsName;
    const size_t slash = fsName.rfind('/');
    if (slash != std::string::npos) {
        if (!ResolveOnDisk(JoinFs(fsFolder, fsName.substr(0, slash)), folder) || !IsDirectory(folder))
            return false;
        pattern = fsName.substr(slash + 1);
    }
    const std::string exact = WildcardToFnmatch(pattern);
    const std::string folded = FoldLower(exact);
    for (const std::string& entry : ListFolder(folder)) {
        if (::fnmatch(exact.c_str(), entry.c_str(), FNM_NOESCAPE) == 0
            || ::fnmatch(folded.c_str(), FoldLower(entry).c_str(), FNM_NOESCAPE) == 0)
            return true;
    }
    return false;
}

bool ResolveFolder(const CString& folder, std::string& fsFolder)
{
    std::string fsPath;
    return StoredPathToFileSystem(folder, fsPath) && ResolveOnDisk(fsPath, fsFolder) && IsDirectory(fsFolder);
}

// Sub-folders of a folder, symbolic links excluded, in listing order.
std::vector<std::string> ListSubfolders(const std::string& fsFolder)
{
    std::vector<std::string> folders;
    for (const std::string& name : ListFolder(fsFolder)) {
        struct stat info;
        if (::lstat(JoinFs(fsFolder, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            folders.push_back(name);
    }
    return folders;
}

bool SearchSubfolders(CString& name, const CString& folder, const std::string& fsFolder, int depth)
{
    if (ExistsInFsFolder(name, fsFolder)) {
        name = JoinPath(folder, name);
        return true;
    }
    if (depth >= kMaxSearchDepth)
        return false;
    for (const std::string& sub : ListSubfolders(fsFolder)) {
        CString subName;
        // A name that the code page cannot hold cannot be part of a program
        // path; such a folder is passed over rather than mangled.
        if (!platform::PathFromFileSystem(sub, subName))
            continue;
        if (SearchSubfolders(name, JoinPath(folder, subName), JoinFs(fsFolder, sub), depth + 1))
            return true;
    }
    return false;
}

// The trailing parts of a stored path, shortest first. One walk backwards
// normalises ':' separators (a ':' not followed by a backslash becomes one;
// at the second place, as in C:dir, a ':' is put back before it) and starts
// a part at every backslash it has passed. The backslash that the drive case
// adds lies behind the walk and starts no part.
std::vector<CString> TrailingParts(const CString& storedPath)
{
    std::vector<CString> parts;
    CString path(storedPath);
    for (int i = path.GetLength() - 1; i >= 0 && static_cast<int>(parts.size()) < kMaxTrailingParts; --i) {
        if (path[i] == ':' && !IsPathSeparator(path[i + 1])) {
            path.SetAt(i, '\\');
            if (i == 1)
                path.Insert(1, ':');
        }
        if (IsPathSeparator(path[i])) {
            // A candidate is a path of this system: its separators are '/'.
            CString part = path.Mid(i);
            part.Replace('\\', '/');
            parts.push_back(part);
        }
    }
    return parts;
}

}  // namespace

bool StoredPathToFileSystem(const CString& path, std::string& fsPath)
{
    // Unlike Windows there are no drives or shares, and a relative path would
    // depend on the current directory: such a text names nothing here.
    if (path.IsEmpty() || !IsPathSeparator(path[0]) || IsPathSeparator(path[1]) || path[1] == ':')
        return false;
    std::string converted = platform::PathToFileSystem(path);
    if (converted.empty() || converted[0] != '/')
        return false;
    fsPath = std::move(converted);
    return true;
}

bool FindStoredPathOnDisk(const CString& path, std::string& fsPath)
{
    std::string converted;
    return StoredPathToFileSystem(path, converted) && ResolveOnDisk(converted, fsPath);
}

CString ResolveStoredPath(const CString& path)
{
    std::string converted;
    std::string resolved;
    if (!StoredPathToFileSystem(path, converted) || !ResolveOnDisk(converted, resolved))
        return CString();
    CString onDisk;
    if (resolved == converted || !platform::PathFromFileSystem(resolved, onDisk))
        return path;
    return onDisk;
}

int FileExistsInFolder(const CString& name, const CString& folder)
{
    std::string fsFolder;
    if (name.IsEmpty() || !ResolveFolder(folder, fsFolder))
        return 0;
    return ExistsInFsFolder(name, fsFolder) ? 1 : 0;
}

int FindFileInSubfolders(CString& name, const CString& folder)
{
    std::string fsFolder;
    if (name.IsEmpty() || !ResolveFolder(folder, fsFolder))
        return 0;
    return SearchSubfolders(name, folder, fsFolder, 0) ? 1 : 0;
}

CString LocateMovedFile(const CString& baseFolder, const CString& storedPath)
{
    const std::vector<CString> parts = TrailingParts(storedPath);
    for (CString folder = baseFolder; !folder.IsEmpty(); folder = GetFolderPart(folder)) {
        for (const CString& part : parts) {
            const CString candidate = folder + part;
            if (FileExistsInFolder(GetFileName(candidate), GetFolderPart(candidate)))
                return candidate;
        }
    }
    return CString();
}

int CreateDirectoryPath(const CString& path)
{
    std::string target;
    if (!StoredPathToFileSystem(path, target))
        return 0;
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();

    // The missing levels, deepest first, found once; each is made once, and
    // the first that cannot be made ends the work (no retry of a level that
    // failed for lack of access).
    std::vector<std::string> missing;
    for (std::string level = target; level.size() > 1 && !EntryExists(level);) {
        missing.push_back(level);
        const size_t slash = level.find_last_of('/');
        level = slash == 0 ? std::string("/") : level.substr(0, slash);
        while (level.size() > 1 && level.back() == '/')
            level.pop_back();
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (::mkdir(level->c_str(), 0777) != 0 && errno != EEXIST)
            return 0;
    }
    return IsDirectory(target) ? 1 : 0;
}
