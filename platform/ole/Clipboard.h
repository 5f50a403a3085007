// The clipboard: the standard format ids, registered format names, the
// open/empty/set/get/close protocol with its owner window, delayed rendering
// and the messages the owner gets. One clipboard per process, kept in
// process; a desktop host offers its data to other programs and brings
// theirs in before it is read.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiMetafile.h"

// Standard formats. Each holds a global memory block (HGLOBAL) except
// CF_BITMAP and CF_PALETTE (GDI objects), CF_ENHMETAFILE (an enhanced
// metafile) and the private formats (whatever their owner puts there).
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
// Handles the clipboard never frees nor checks: its owner frees them when it
// gets WM_DESTROYCLIPBOARD.
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
// GDI objects of any kind, deleted with DeleteObject.
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// The messages the clipboard sends to its owner. WM_RENDERFORMAT (wParam:
// the format) asks for a format listed for delayed rendering: the owner calls
// SetClipboardData with the data, without opening the clipboard (another
// window holds it open for the read). WM_RENDERALLFORMATS goes to an owner
// being destroyed while formats wait to be rendered: it sets all of them the
// same way (opening the clipboard first is allowed when nobody holds it).
// WM_DESTROYCLIPBOARD tells the owner that its data is being freed: the
// clipboard was emptied, or another program took it; the owner frees what it
// put in private formats.
#define WM_RENDERFORMAT 0x0305u
#define WM_RENDERALLFORMATS 0x0306u
#define WM_DESTROYCLIPBOARD 0x0307u

// The block of CF_METAFILEPICT: a Windows metafile with its mapping mode and
// extent (HIMETRIC for MM_ANISOTROPIC and MM_ISOTROPIC, where 0 or negative
// values give a suggested size or only an aspect). The clipboard frees the
// metafile with the block.
struct METAFILEPICT {
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
};
using LPMETAFILEPICT = METAFILEPICT*;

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
// it; destroying its owner first sends it WM_RENDERALLFORMATS when formats
// wait to be rendered, then leaves the data without an owner (formats still
// unrendered are dropped).
BOOL OpenClipboard(HWND hWndNewOwner);
// FALSE when the clipboard is not open.
BOOL CloseClipboard();
// Sends WM_DESTROYCLIPBOARD to the owner (whichever window opened it), frees
// all data and makes the window that opened the clipboard its owner (null
// when it was opened without one). FALSE when it is not open.
BOOL EmptyClipboard();
// Puts data in a format, replacing (and freeing) what the format held. From
// then on the clipboard owns the data and frees it when it is emptied or
// replaced: the caller must not free it (private formats excepted: their
// owner frees them). A null handle lists the format for delayed rendering:
// its data is asked of the owner with WM_RENDERFORMAT when it is read.
// Returns the data (null for delayed rendering); null, and the caller keeps
// the data, when the clipboard is not open or has no owner (an opener
// without a window emptied it), and for a handle that is not a live block or
// object of the format's kind (a CF_METAFILEPICT block holds a whole
// METAFILEPICT with a live metafile). While the owner is asked to render,
// it may set data without opening the clipboard.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The data of a format, still owned by the clipboard: valid until it is
// emptied or the format replaced. A format listed for delayed rendering is
// asked of the owner first (WM_RENDERFORMAT); when the owner does not set it
// (it is gone, sets nothing, or its procedure throws) the format is dropped
// and reads as absent. Null when the clipboard is not open or the format
// absent. Unlike Windows, no format is synthesised from another (no CF_TEXT
// from CF_UNICODETEXT, no CF_LOCALE for text).
HANDLE GetClipboardData(UINT uFormat);
// Whether the clipboard holds the format, delayed or not; open or not.
BOOL IsClipboardFormatAvailable(UINT format);
// The format after `format` in the order they were first set (0: the first);
// 0 after the last and when the clipboard is not open.
UINT EnumClipboardFormats(UINT format);
// How many formats the clipboard holds, delayed ones included.
int CountClipboardFormats();
// The window that last emptied the clipboard while holding it open, or null.
HWND GetClipboardOwner();
// The window holding the clipboard open, or null.
HWND GetOpenClipboardWindow();

namespace platform {

// Sends WM_DESTROYCLIPBOARD to the owner, frees all data and forgets the
// owner and any open state (tests). Registered format names keep their ids:
// the program keeps them in statics.
void ResetClipboard();

// Replaces the data with what another program put on the desktop's clipboard
// (a desktop host does this before the clipboard is read): the owner we had
// gets WM_DESTROYCLIPBOARD, no window of ours owns the new data, and the
// clipboard takes the handles. Handles of a private format, not live, or of
// the wrong kind, and blocks that fail IsSoundClipboardBlock are freed and
// left out. A null handle lists a format that the host brings in when it is
// first read (CHost::RenderDesktopFormat), checked the same way; one it
// cannot bring in reads as absent from then on. Empty: the desktop's
// clipboard holds nothing we read.
void SetClipboardFromDesktop(const std::vector<std::pair<UINT, HANDLE>>& data);

// The entry point of a desktop host that hands our data to another program.
// The data of a format whether the clipboard is open or not, still owned by
// it; a format listed for delayed rendering is rendered first, as a read
// through GetClipboardData would (WM_RENDERFORMAT to the owner). Never
// throws; null when absent or left unrendered. It does not ask the host for
// the desktop's data (CHost::ClipboardNeeded).
HANDLE PeekClipboardData(UINT format);
// The formats the clipboard holds, delayed ones included, in the order they
// were first set: what a host offers to other programs.
std::vector<UINT> ClipboardFormatList();
// Whether a format is listed and waits to be rendered.
bool IsClipboardFormatDelayed(UINT format);

// Whether a handle holds sound data of its format, as data from another
// program must before it is read: CF_TEXT and CF_OEMTEXT hold a zero byte,
// CF_UNICODETEXT a zero character (bytes after the zero are allowed);
// CF_LOCALE is exactly 4 bytes; CF_DIB and CF_DIBV5 hold at least the
// header, colour table and pixel rows their header announces (programs pad
// them); CF_METAFILEPICT is exactly one METAFILEPICT with a live metafile.
// Other formats: any live handle of the format's kind; never a private one.
bool IsSoundClipboardBlock(UINT format, HGLOBAL hMem);

// Called by DestroyWindow before the window gets WM_DESTROY: an owner (the
// window or one of its descendants) with formats waiting to be rendered gets
// WM_RENDERALLFORMATS; what it leaves unrendered is dropped.
void ClipboardWindowDestroying(HWND hWnd);

}  // namespace platform
