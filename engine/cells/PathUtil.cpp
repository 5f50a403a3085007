// Path texts with backslash or slash separators and drive letters (see PathUtil.h).
#include "engine/cells/PathUtil.h"

#include <algorithm>
#include <cstring>

namespace {

// The ':' is here but not in the folder set, so C:f.tvd has the file name f.tvd and no folder
// part.
constexpr char kFileNameSeparators[] = "\\/:";
constexpr char kFolderSeparators[] = "\\/";

bool SamePathChar(char a, char b)
{
    return a == b || (IsPathSeparator(a) && IsPathSeparator(b));
}

// The separator a folder text uses, for the one appended to it: a backslash
// only when the folder is written with backslashes alone.
char SeparatorOf(const CString& folder)
{
    return folder.Find('/') < 0 && folder.Find('\\') >= 0 ? '\\' : '/';
}

int FindSeparator(const CString& path, int start)
{
    for (int i = start; i < path.GetLength(); ++i) {
        if (IsPathSeparator(path[i]))
            return i;
    }
    return -1;
}

}  // namespace

// A separator at index 0 also gives an empty text, so /f looks like a bare f here; C:\f gives C:
// without the backslash.
CString GetFolderPart(const CString& path)
{
    const int separator = FindLastOfChars(kFolderSeparators, path);
    return separator < 0 ? CString() : path.Left(separator);
}

CString JoinPath(const CString& folder, const CString& name)
{
    if (!folder.IsEmpty() && IsPathSeparator(folder[folder.GetLength() - 1]))
        return folder + name;
    return folder + '/' + name;
}

CString ResolveInFolder(const CString& name, const CString& folder)
{
    // A ':' as the second character counts as absolute through GetPathRoot, so even C:f, which has
    // no separator, is returned unjoined.
    const bool bAbsolute = (!name.IsEmpty() && IsPathSeparator(name[0])) || !GetPathRoot(name).IsEmpty();
    return bAbsolute || folder.IsEmpty() ? name : JoinPath(folder, name);
}

CString GetFileName(const CString& path)
{
    const int separator = FindLastOfChars(kFileNameSeparators, path);
    return separator < 0 ? CString() : path.Mid(separator + 1);
}

CString GetFileBaseName(const CString& path)
{
    const CString name = GetFileName(path);
    // The dot is sought in the name alone, so a dot in a folder does not cut it; a name whose only
    // dot comes first, such as .cfg, gives an empty text.
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

int GetFileNamePart(LPCTSTR path, LPTSTR buffer, int bufferLength)
{
    if (!path)
        path = "";
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (std::strchr(kFileNameSeparators, *p))
            name = p + 1;
    }
    const size_t length = std::strlen(name);
    if (!buffer)
        return static_cast<int>(std::min<size_t>(length, 0x7FFFFFFE)) + 1;
    // Must come before the subtraction below: for 0, the cast of -1 to size_t would be huge and
    // the copy would overrun the buffer.
    if (bufferLength <= 0)
        return 0;
    const size_t copied = std::min(length, static_cast<size_t>(bufferLength - 1));
    std::memcpy(buffer, name, copied);
    buffer[copied] = '\0';
    return 0;
}

int RebasePath(CString& out, const CString& path, const CString& oldFolder, const CString& newFolder)
{
    if (path.IsEmpty() || oldFolder.IsEmpty() || newFolder.IsEmpty())
        return 0;
    const CString oldDir = oldFolder + SeparatorOf(oldFolder);
    const CString newDir = newFolder + SeparatorOf(newFolder);
    if (oldDir == newDir)
        return 0;

    // Where the path's own remainder starts: the last separator of the common
    // beginning of the old folder and the path.
    int common = 0;
    while (common < oldDir.GetLength() && common < path.GetLength()
           && SamePathChar(oldDir[common], path[common]))
        ++common;
    const int remainder = FindLastOfChars(kFolderSeparators, path.Left(common));
    if (remainder < 0)
        return 0;

    // The common ending of the two folders starts at the last separator met
    // walking backwards while they agree (each folder ends in one).
    int oldEnd = oldDir.GetLength();
    int newEnd = newDir.GetLength();
    int oldTail = oldEnd;
    int newTail = newEnd;
    while (oldEnd > 0 && newEnd > 0 && SamePathChar(oldDir[oldEnd - 1], newDir[newEnd - 1])) {
        --oldEnd;
        --newEnd;
        if (IsPathSeparator(oldDir[oldEnd])) {
            oldTail = oldEnd;
            newTail = newEnd;
        }
    }

    // For C:\A\X\Data\Sub\f.tvd moved from C:\A\X\Data to D:\B\Data, remainder is 11, oldTail 6
    // and newTail 4, which joins D:\B, \Data and \Sub\f.tvd. A path that leaves the old folder
    // before the shared ending has remainder below oldTail, and the max then makes the middle
    // piece empty.
    out = newDir.Left(newTail) + oldDir.Mid(oldTail, std::max(remainder - oldTail, 0)) + path.Mid(remainder);
    return 1;
}

int ConvertColonPath(CString& path, BOOL toBackslash)
{
    if (path.IsEmpty())
        return 0;
    if (toBackslash) {
        const int colon = path.Find(':');
        if (colon < 0)
            return 0;
        CString rest = path.Mid(colon + 1);
        rest.Replace(':', '\\');
        path = path.Left(colon + 1) + '\\' + rest;
        return 1;
    }
    const int colon = path.Find(":\\");
    if (colon < 0)
        return 0;
    // Skips the ':' and its backslash while the line that joins keeps the ':', so C:\dir\file
    // gives C:dir:file. C:/dir is not matched above and stays as it is.
    CString rest = path.Mid(colon + 2);
    rest.Replace('\\', ':');
    path = path.Left(colon + 1) + rest;
    return 1;
}

int FindLastOfChars(LPCTSTR chars, const CString& text)
{
    if (!chars || !*chars)
        return -1;
    for (int i = text.GetLength() - 1; i >= 0; --i) {
        // strchr also finds the terminator, so without the zero test a zero character in the text
        // would count as a match.
        if (text[i] != 0 && std::strchr(chars, text[i]))
            return i;
    }
    return -1;
}

CString GetParentPath(const CString& path)
{
    const int separator = FindLastOfChars("\\/:", path);
    return separator < 0 ? CString() : path.Left(separator);
}

CString GetPathRoot(const CString& path)
{
    if (path.GetLength() >= 2 && path[1] == ':')
        return path.Left(2);
    if (path.GetLength() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
        const int serverEnd = FindSeparator(path, 2);
        if (serverEnd < 0)
            return path;
        // In \\server\share\dir the search from 2 passes the leading pair and finds 8, this one
        // finds 14, and the first 14 characters are the root.
        const int shareEnd = FindSeparator(path, serverEnd + 1);
        return shareEnd < 0 ? path : path.Left(shareEnd);
    }
    return CString();
}
