// The records of a resource module, kind by kind, as krc generates them:
// dialog templates with their controls, the combo boxes' initial lists,
// bitmaps, icon groups, cursors, custom data, menus and accelerator tables.
// Every table is sorted by id with no id twice; texts are UTF-8 and reach the program in its ANSI
// code page when they are loaded.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace platform {

// Bytes compiled into a module; they live as long as the module.
struct ResourceBytes {
    const char* data = nullptr;
    size_t size = 0;
};

// A name written as a string, or a number (a dialog's menu and class, a
// control's text): name when not null, else ordinal when not 0, else none.
struct NameOrOrdinal {
    const char* name = nullptr;
    UINT ordinal = 0;
};

// One control of a dialog template. Positions are in dialog units.
struct DialogControlResource {
    const char* className =
        "";              // "Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar" or any other
    NameOrOrdinal text;  // an ordinal names a picture (SS_ICON, SS_BITMAP)
    DWORD id = 0;
    SHORT x = 0;
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE and the statement's defaults included
    DWORD exStyle = 0;
    DWORD helpId = 0;
};

// The font of a dialog; face is null when the template names none.
struct DialogFontResource {
    WORD pointSize = 0;
    WORD weight = 0;  // FW_*; 0 for DIALOG templates
    BYTE italic = 0;
    BYTE charset = 1;  // DEFAULT_CHARSET
    const char* face = nullptr;
};

struct DialogResource {
    UINT id = 0;
    bool extended = false;  // written as DIALOGEX
    DWORD style = 0;        // DS_SETFONT is set when a font is given
    DWORD exStyle = 0;
    DWORD helpId = 0;
    SHORT x = 0;
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
    const char* caption = "";
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    DialogFontResource font;
    const DialogControlResource* controls = nullptr;  // in tab order, as written
    size_t controlCount = 0;
};

// One message the class library sends a dialog's control before
// OnInitDialog: for combo boxes, CB_ADDSTRING with a NUL-terminated text.
struct DialogInitItem {
    WORD controlId = 0;
    WORD message = 0;
    ResourceBytes data;
};

struct DialogInitResource {
    UINT id = 0;                            // the dialog's id
    const DialogInitItem* items = nullptr;  // in the order written
    size_t itemCount = 0;
};

// A bitmap file as compiled: the whole file, and the packed DIB after its
// 14-byte file header (what FindResource gives for RT_BITMAP).
struct BitmapResource {
    UINT id = 0;
    ResourceBytes file;
    ResourceBytes dib;
};

// One image of an icon file: a DIB whose height counts the colour rows and
// the AND mask's rows.
struct IconImageResource {
    WORD width = 0;
    WORD height = 0;
    WORD bitCount = 0;
    ResourceBytes dib;
};

struct IconGroupResource {
    UINT id = 0;
    const IconImageResource* images = nullptr;  // in the order of the file
    size_t imageCount = 0;
};

// A cursor: its 32 x 32 image with the hot spot.
struct CursorResource {
    UINT id = 0;
    WORD xHotspot = 0;
    WORD yHotspot = 0;
    IconImageResource image;
};

// Data of a type named by the script (upper case) or numbered (RCDATA is 10).
struct CustomResource {
    const char* typeName = nullptr;  // null for a numbered type
    UINT typeId = 0;
    UINT id = 0;
    ResourceBytes bytes;
};

// One item of a menu template, in the order written with its depth: the
// items of a popup follow it, one level deeper. flags are the MF_* bits the
// statement gives (MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED,
// MF_DISABLED, MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP); id is 0 for popups
// and separators.
struct MenuItemResource {
    WORD depth = 0;  // 0 for the items of the menu itself
    DWORD flags = 0;
    UINT id = 0;
    const char* text = "";
};

struct MenuResource {
    UINT id = 0;
    const MenuItemResource* items = nullptr;  // in the order written, depth first
    size_t itemCount = 0;
};

// One entry of an accelerator table: fVirt holds the FVIRTKEY, FNOINVERT,
// FSHIFT, FCONTROL and FALT bits (platform/user/Accelerator.h); key is a
// virtual key with FVIRTKEY, else a character.
struct AcceleratorResourceEntry {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

struct AcceleratorTableResource {
    UINT id = 0;
    const AcceleratorResourceEntry* entries = nullptr;  // in the order written: the first match wins
    size_t entryCount = 0;
};

}  // namespace platform
