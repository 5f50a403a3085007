// What the application's file commands share: the messages they show under
// their own captions, the extension a file name is dispatched by, and the
// path and file tests of its templates, workspaces and help pages.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

namespace appfiles {

// A resource string (empty when the module lacks it).
CString LoadText(UINT nID);
// A box over the main window with the caption string; the button chosen.
int ShowMessage(const CString& strText, UINT nCaptionID, UINT nType);
// "Cannot open the file <name>." under the caption.
void ReportCannotOpen(const CString& strPath, UINT nCaptionID);
// The upper-cased extension of the file name (the part after the last '/'
// or '\'), without its dot; empty when the name has no dot.
CString FileExtension(const CString& strPath);
// Whether the path names something that can be opened for reading.
bool CanOpenForReading(const CString& strPath);
// Whether the path names a regular file (links followed).
bool IsRegularFile(const CString& strPath);
// Whether the path names an existing file this process may not write.
bool IsReadOnlyFile(const CString& strPath);
// The folder and the name with one '/' between them. Unlike ::JoinPath, an
// empty folder gives the name alone (a relative name stays relative).
CString JoinPath(const CString& strFolder, const CString& strName);

// The buffer size of the archives templates and workspaces go through.
inline constexpr UINT kArchiveBuffer = 4096;

}  // namespace appfiles
