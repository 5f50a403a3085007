// The common file dialog: open and save-as, a dialog of the platform's own
// (no desktop chooser), so that it runs headless like every other window.
// The caller fills an OPENFILENAME; GetOpenFileName and GetSaveFileName run
// the dialog modally and write the chosen path (or, with multiple
// selection, the folder and the names) into the caller's buffer. A hook
// procedure and a child template of the caller get the CDN_ notifications
// and may drive the dialog with the CDM_ messages.
#pragma once

#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"

// The hook procedure: the dialog procedure of the caller's child dialog
// (its answers as a dialog procedure's).
using LPOFNHOOKPROC = DLGPROC;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    // The module that holds the child template; null searches the chain.
    HINSTANCE hInstance = nullptr;
    // Pairs of texts, each ending in '\0', the list ending in an empty one:
    // the name shown, then patterns separated by ';' ("*.tvt;*.tvx").
    LPCTSTR lpstrFilter = nullptr;
    LPTSTR lpstrCustomFilter = nullptr;  // kept, not used
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;  // 1-based; 0 takes the first pair
    // In: the initial name (or path); out: the chosen path, or with
    // OFN_ALLOWMULTISELECT the folder, '\0', each name and '\0', and a
    // final '\0'. nMaxFile counts every byte, terminators included.
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPTSTR lpstrFileTitle = nullptr;  // out: the name without its folder
    DWORD nMaxFileTitle = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;  // null: "Open" or "Save As"
    DWORD Flags = 0;
    WORD nFileOffset = 0;     // out: where the name starts in lpstrFile
    WORD nFileExtension = 0;  // out: where the extension starts (0: none)
    // Added to a typed name that has no extension ("tvt", no dot).
    LPCTSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;  // with OFN_ENABLEHOOK
    LPCTSTR lpTemplateName = nullptr;  // with OFN_ENABLETEMPLATE
    void* pvReserved = nullptr;
    DWORD dwReserved = 0;
    DWORD FlagsEx = 0;
};
using LPOPENFILENAME = OPENFILENAME*;

// Flags.
#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u  // always so: the current directory never changes
#define OFN_ENABLEHOOK 0x00000020u
#define OFN_ENABLETEMPLATE 0x00000040u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_EXPLORER 0x00080000u      // always so
#define OFN_ENABLESIZING 0x00800000u  // always so: the dialog is resizable
// FlagsEx: the dialog picks a folder. Files are not listed, and OK gives the
// folder shown (no trailing '/', unless it is the root).
#define OFN_EX_PICKFOLDER 0x00010000u

// The standard controls, by id.
#define chx1 1040      // "Open as read-only"
#define stc2 1089      // the file-type label
#define stc3 1090      // the file-name label
#define stc4 1091      // the look-in label
#define stc32 1119     // the child template's placeholder for the standard part
#define lst1 1120      // the folder's folders and files
#define cmb1 1136      // the file types
#define cmb2 1137      // the look-in list: the folder's ancestors and home
#define edt1 1152      // the file name
#define psh_up 0xA001  // Up: the parent folder

// Notifications sent to the child dialog as WM_NOTIFY with an OFNOTIFY.
#define CDN_FIRST (0u - 601u)
#define CDN_INITDONE (CDN_FIRST - 0u)
#define CDN_SELCHANGE (CDN_FIRST - 1u)
#define CDN_FOLDERCHANGE (CDN_FIRST - 2u)
#define CDN_SHAREVIOLATION (CDN_FIRST - 3u)
#define CDN_HELP (CDN_FIRST - 4u)
#define CDN_FILEOK (CDN_FIRST - 5u)  // a non-zero answer keeps the dialog open
#define CDN_TYPECHANGE (CDN_FIRST - 6u)

struct OFNOTIFY {
    NMHDR hdr;  // hwndFrom: the file dialog; idFrom 0
    LPOPENFILENAME lpOFN = nullptr;
    LPTSTR pszFile = nullptr;
};
using LPOFNOTIFY = OFNOTIFY*;

// Messages a child dialog sends its parent, the file dialog. The GET
// messages take the buffer's size in wParam and the buffer in lParam, and
// answer the size the text needs with its terminator (the text is copied
// only when it fits), or a negative value.
#define CDM_FIRST (WM_USER + 100u)
#define CDM_GETSPEC (CDM_FIRST + 0u)         // the file-name field
#define CDM_GETFILEPATH (CDM_FIRST + 1u)     // the selected or typed file, else the folder
#define CDM_GETFOLDERPATH (CDM_FIRST + 2u)   // the folder shown
#define CDM_SETCONTROLTEXT (CDM_FIRST + 4u)  // wParam: id, lParam: text
#define CDM_HIDECONTROL (CDM_FIRST + 5u)     // wParam: id

// Why the last run failed (CommDlgExtendedError): 0 after a cancel.
#define CDERR_DIALOGFAILURE 0xFFFFu
#define CDERR_FINDRESFAILURE 0x0006u
#define CDERR_STRUCTSIZE 0x0001u
#define FNERR_BUFFERTOOSMALL 0x3003u

// Run the dialog; TRUE when the user chose, FALSE for a cancel or a failure
// (CommDlgExtendedError tells which). The dialog never changes the current
// directory.
BOOL GetOpenFileName(LPOPENFILENAME lpofn);
BOOL GetSaveFileName(LPOPENFILENAME lpofn);
DWORD CommDlgExtendedError();
