// The clipboard: the standard format ids, registered format names, and the
// open/empty/set/get/close protocol with its owner window. One clipboard per
// process, kept in process; a desktop host offers its data to other programs
// and brings theirs in before it is read.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

// Standard formats. Each holds a global memory block (HGLOBAL) except
// CF_BITMAP and CF_PALETTE (GDI objects) and CF_ENHMETAFILE (a metafile).
#define CF_TEXT 1  // 8-bit text in the ANSI code page, zero-terminated
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16  // the LCID of the text formats, in a block of 4 bytes
#define CF_DIBV5 17
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// The id of a named format: the same id for names that differ only in the
// case of A-Z, 0xC000 upwards in order of first registration, for the life of
// the process. 0 for a null or empty name, or when the 0x4000 ids are spent.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
// Copies a registered format's name (at most cchMaxCount - 1 bytes and a
// zero) and returns its length; 0 for standard formats and unknown ids.
int GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount);

// Opens the clipboard for a window (null: for the program without a window).
// FALSE for a handle that is not a live window and while another window holds
// it open; TRUE again for the window that holds it (opening does not nest:
// one CloseClipboard closes). Destroying the window that holds it open closes
// it; destroying its owner leaves the data without an owner. FIXME(issue 48):
// the owner gets no WM_DESTROYCLIPBOARD when the clipboard is emptied.
BOOL OpenClipboard(HWND hWndNewOwner);
// FALSE when the clipboard is not open.
BOOL CloseClipboard();
// Frees all data and makes the window that opened the clipboard its owner
// (null when it was opened without one). FALSE when it is not open.
BOOL EmptyClipboard();
// Puts data in a format, replacing (and freeing) what the format held. From
// then on the clipboard owns the data and frees it when it is emptied or
// replaced: the caller must not free it. Returns the data; null, and the
// caller keeps the data, when the clipboard is not open or has no owner (an
// opener without a window emptied it), for a null handle (delayed rendering
// is not there yet), a handle that is not a live block or object of the
// format's kind, and for the metafile and private formats (not there yet).
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The data of a format, still owned by the clipboard: valid until it is
// emptied or the format replaced. Null when the clipboard is not open or the
// format absent. Unlike Windows, no format is synthesised from another (no
// CF_TEXT from CF_UNICODETEXT, no CF_LOCALE for text).
HANDLE GetClipboardData(UINT uFormat);
// Whether the clipboard holds the format; open or not.
BOOL IsClipboardFormatAvailable(UINT format);
// The window that last emptied the clipboard while holding it open, or null.
HWND GetClipboardOwner();
// The window holding the clipboard open, or null.
HWND GetOpenClipboardWindow();

namespace platform {

// Frees all data and forgets the owner and any open state (tests). Registered
// format names keep their ids: the program keeps them in statics.
void ResetClipboard();

// Replaces the data with what another program put on the desktop's clipboard
// (a desktop host does this before the clipboard is read): no window of ours
// owns it, and the clipboard takes the handles (global blocks). Empty: the
// desktop's clipboard holds nothing we read.
void SetClipboardFromDesktop(const std::vector<std::pair<UINT, HANDLE>>& data);
// The data of a format whether the clipboard is open or not, still owned by
// it, for a host that renders it for another program; null when absent.
HANDLE PeekClipboardData(UINT format);

}  // namespace platform
