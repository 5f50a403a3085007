// Files dropped from the desktop: the HDROP block (a DROPFILES header, then
// the names, each zero-terminated, and a final zero) with the calls that read
// it, windows that take file lists (DragAcceptFiles, WM_DROPFILES), a data
// object that offers a list as CF_HDROP, and the drop a desktop host (or the
// test driver) makes at a point of the screen.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/ole/Com.h"
#include "platform/ole/DataObject.h"

KESTRAV_DECLARE_HANDLE(HDROP);

// The header of an HDROP block; the names start pFiles bytes from its start.
struct DROPFILES {
    DWORD pFiles;  // offset of the first name
    POINT pt;      // the drop point (client coordinates of the window dropped on)
    BOOL fNC;      // the point is in the window's non-client area
    BOOL fWide;    // names in UTF-16; ours are always 8-bit (0)
};
static_assert(sizeof(DROPFILES) == 20, "DROPFILES is a fixed 20-byte header");

// Bounds on a list we make or take: more names or bytes refuse it whole.
constexpr size_t kMaxDroppedFiles = 1000;
constexpr size_t kMaxDroppedFileBytes = 1024 * 1024;

// Gives the window WS_EX_ACCEPTFILES (or takes it away): file lists dropped
// on it, or on a child without a drop target of its own, come as
// WM_DROPFILES with the HDROP in wParam, which the window frees with DragFinish.
void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of names. Otherwise the length of name iFile
// (without its zero) when lpszFile is null, else the name copied into
// lpszFile (at most cch - 1 bytes and a zero) and the bytes copied. 0 for an
// invalid block, a name past the end, or a list of UTF-16 names. A block is
// read only within its size: a name without its zero there ends the list.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch);
// The drop point; TRUE when it is in the client area.
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
// Frees the block.
void DragFinish(HDROP hDrop);

namespace platform {

// A new HDROP block (a moveable global block) for the names, or null for an
// empty list, an empty name, or one beyond the bounds above.
HGLOBAL MakeDropFiles(const std::vector<CString>& names, POINT pt, BOOL fNC);
// The names of a block, read as DragQueryFile reads them.
std::vector<CString> ReadDropFiles(HGLOBAL hDrop);
// The block names more files than DragQueryFile reads (kMaxDroppedFiles):
// a reader that takes a list whole refuses it.
bool IsDropListOverLimit(HGLOBAL hDrop);

// A data object that offers the names as CF_HDROP (TYMED_HGLOBAL, each
// GetData a new block), with one reference for the caller; null when the
// list is refused (MakeDropFiles).
IDataObject* CreateFileListDataObject(const std::vector<CString>& names);

// The window a file list dropped at a screen point reaches: walking up from
// the window under the point, the first with a drop target (*pbTarget true)
// or with WS_EX_ACCEPTFILES (*pbTarget false); null when none takes it.
HWND FileDropWindowAt(POINT ptScreen, bool* pbTarget);
// Posts WM_DROPFILES to hwnd for a drop at ptScreen: the block's point in
// the window's client coordinates, fNC set outside its client area. False
// when the list is refused or the window is gone.
bool PostDropFiles(HWND hwnd, POINT ptScreen, const std::vector<CString>& names);
// Drops a list from the desktop at ptScreen with these keys (MK_*): a drop
// target found first is entered and dropped on at once with the list as
// CF_HDROP (copy, move and link allowed) and its effect answered; a window
// that accepts files gets WM_DROPFILES (posted) and DROPEFFECT_COPY is
// answered; DROPEFFECT_NONE when nothing takes it.
DWORD DropFilesFromDesktop(POINT ptScreen, const std::vector<CString>& names, DWORD keyState);

}  // namespace platform
