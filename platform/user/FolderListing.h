// What the file dialog lists of a folder, and the path arithmetic it needs:
// a folder read into its folders, then its files that match the type's
// patterns, each group by bytes with a-z folded, names beginning with a dot
// left out; names in the ANSI code page, with '?' where it cannot hold a
// character (such entries are marked, so the dialog can refuse them).
#pragma once

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

namespace platform {

struct FolderEntry {
    CString name;           // in the ANSI code page ('?' where it has no form)
    std::string fsName;     // the file system's name (UTF-8)
    bool bFolder = false;   // a folder, or a link to one
    bool bNameHeld = true;  // the code page holds the name
};

// Reads a folder (a file system path); files only when bFiles, and only
// those matching one of the patterns (none: every file). False, with errno's
// value in nError, when the folder cannot be read.
bool ReadFolder(const std::string& fsFolder, const std::vector<CString>& patterns, bool bFiles,
                std::vector<FolderEntry>& entries, int& nError);

// Puts the entries into a list box in their order, replacing its items;
// folders carry a trailing '/', so they read apart from files.
void FillFolderList(HWND hList, const std::vector<FolderEntry>& entries);

// '*' any run of characters, '?' one character, a-z folded; "*.*" matches
// every name, dotted or not.
bool MatchFilePattern(LPCTSTR pattern, LPCTSTR name);
// "*.tvt;*.tvx" split at ';', blanks around each pattern dropped.
std::vector<CString> SplitFilePatterns(LPCTSTR patterns);

// File system paths with '/' separators. A path made absolute against a
// folder, '.' and '..' resolved and repeated separators merged, with no
// trailing separator (except the root "/").
std::string ResolvePath(const std::string& fsFolder, const std::string& fsPath);
// The folder that holds a path ("/" for the root and for "/name").
std::string ParentPath(const std::string& fsPath);
// The last part of a path.
std::string LastPathPart(const std::string& fsPath);
// The process's current directory, read (never changed); "/" when it
// cannot be read.
std::string CurrentFolder();
// $HOME, else the current directory.
std::string HomeFolder();

}  // namespace platform
