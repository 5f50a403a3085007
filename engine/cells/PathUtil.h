// Path texts as documents store them: folders are separated by a backslash
// (documents made on Windows) or a slash (paths of this system), and ':'
// follows a drive letter. The two separators are equivalent everywhere here;
// a separator these functions add is '/'. They only look at the text and never
// touch the file system (see FileSearch.h for that).
#pragma once

#include "platform/base/String.h"

// A folder separator: '\' or '/'.
inline bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The part before the last separator (without it); empty when there is none.
CString GetFolderPart(const CString& path);

// The name after the folder, with a '/' between them unless the folder ends
// with a separator.
CString JoinPath(const CString& folder, const CString& name);

// A name as seen from a folder: the folder joined to it when the name is
// relative (no leading separator, no drive); the name itself when it is not,
// or when the folder is empty.
CString ResolveInFolder(const CString& name, const CString& folder);

// The part after the last backslash, '/' or ':'; empty when none of them
// occurs (a bare name gives an empty text, unlike GetFileNamePart).
CString GetFileName(const CString& path);

// GetFileName without the part from its last '.' on.
CString GetFileBaseName(const CString& path);

// The part after the last backslash, '/' or ':', or the whole path when none
// occurs. Without a buffer returns that part's length plus 1; otherwise copies
// at most bufferLength - 1 characters and a terminator and returns 0. The
// program's code pages are single-byte, so every byte is one character.
int GetFileNamePart(LPCTSTR path, LPTSTR buffer, int bufferLength);

// Moves a path that lies under the old folder to the corresponding place under
// the new folder; the two folders may share trailing parts
// (C:\A\X\Data\Sub\f.tvd from C:\A\X\Data to D:\B\Data gives
// D:\B\Data\Sub\f.tvd). 1 and the result in out, or 0 (out unchanged) when
// the path or a folder is empty, the folders are equal or the path shares no
// folder with the old one.
int RebasePath(CString& out, const CString& path, const CString& oldFolder, const CString& newFolder);

// Converts between the colon form of a path and the backslash form. With
// toBackslash the first ':' stays and gets a backslash after it and every
// later ':' becomes a backslash (C:dir:file -> C:\dir\file); otherwise the
// first ":\" becomes ':' and every later backslash becomes ':'. 1 when
// converted; 0 (path unchanged) when it is empty or lacks the separator.
int ConvertColonPath(CString& path, BOOL toBackslash);

// The largest index at which any of the characters occurs in the text, -1
// when none does.
int FindLastOfChars(LPCTSTR chars, const CString& text);

// The part before the last separator or ':'; empty when none occurs.
CString GetParentPath(const CString& path);

// The drive ("C:") when the second character is ':'; for "\\server\share\..."
// (or "//server/share/...") the part up to the separator that ends the share
// name; otherwise empty.
CString GetPathRoot(const CString& path);
