// Accelerator tables: keys that send a command to a window. An entry names a
// virtual key with the Shift, Ctrl and Alt state it needs (FVIRTKEY), or a
// character (the WM_CHAR that TranslateMessage makes of a key, with Alt or
// not). TranslateAccelerator looks a key message up in a table and sends
// the first matching entry's command as WM_COMMAND with notification 1.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/user/Messages.h"

KESTRAV_DECLARE_HANDLE(HACCEL);

// Bits of ACCEL::fVirt.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02  // no menu item is highlighted: kept, without effect here
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;

// The table of that resource id (MAKEINTRESOURCE(n) or "#n") from the
// resource chain (hInstance as in FindAcceleratorTableResource). A loaded
// table is shared: loading it again gives the same handle, and it is never
// destroyed. Null when no module has it.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);

// A table of the caller's entries (1 to 32767), freed with
// DestroyAcceleratorTable. Null for no entries or too many.
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel);
// FALSE for a shared (loaded) table, a destroyed one or any other value.
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Copies up to cAccelEntries entries; with a null buffer, the count. 0 for
// an invalid handle.
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);

// When the message is WM_KEYDOWN or WM_SYSKEYDOWN and a virtual-key entry
// has its key with exactly the Shift, Ctrl and Alt keys down, or WM_CHAR or
// WM_SYSCHAR and a character entry has its character with Alt as it is, sends
// hWnd WM_COMMAND (MAKEWPARAM(cmd, 1), 0) for the first such entry and
// returns nonzero: the caller then neither translates nor dispatches the
// message. Unlike Windows, no entry becomes WM_SYSCOMMAND and no menu is
// consulted: the class library keeps a command its update disables from
// running.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);
