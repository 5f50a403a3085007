// Finding files that documents name: whether a file exists in a folder, a
// search through sub-folders, finding a linked file again after it was moved,
// and creating a folder with its missing parents. Paths are program texts
// (ANSI code page, '\' or '/' separators); none of these functions changes the
// process's current directory.
#pragma once

#include <string>

#include "platform/base/String.h"

// The file system name of a program path; false when the text names nothing
// here: empty, not absolute, or with a drive ("C:") or network-share
// ("\\server") prefix, which Linux has no counterpart for.
bool StoredPathToFileSystem(const CString& path, std::string& fsPath);

// The entry a stored path names, as the file system spells it: the exact name
// first, otherwise each name matched ignoring the case of A-Z inside its
// folder (documents come from case-insensitive file systems). False when
// nothing matches.
bool FindStoredPathOnDisk(const CString& path, std::string& fsPath);

// The program path of the entry a stored path names: the path itself when it
// is spelt as on disk, else the on-disk spelling. Empty when nothing matches.
CString ResolveStoredPath(const CString& path);

// 1 when an entry of the name exists in the folder. The name may hold the
// wildcards '*' and '?' (matched against the folder's entries). 0 for an
// empty name or a folder that names nothing here.
int FileExistsInFolder(const CString& name, const CString& folder);

// Looks for the name in the folder, then in each of its sub-folders
// recursively, in the order the file system lists them; symbolic links to
// folders are not followed and the descent stops 32 levels down. 1 at the
// first hit, with the name replaced by the folder's path joined to it; else 0.
int FindFileInSubfolders(CString& name, const CString& folder);

// Finds a linked file whose stored path no longer leads to it: the stored
// path's trailing parts (up to ten, shortest first; ':' separators read as
// backslashes) are tried under the base folder and then under each of its
// parent folders. The first candidate that exists, or an empty text.
CString LocateMovedFile(const CString& baseFolder, const CString& storedPath);

// Creates the directory and its missing parents. 1 when the directory exists
// afterwards; 0 when the path names nothing here or a level cannot be made
// (the levels made before stay).
int CreateDirectoryPath(const CString& path);
