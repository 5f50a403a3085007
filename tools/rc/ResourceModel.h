// What a resource script defines, kind by kind, after parsing: the input of
// the emitters. Each resource kind has its own struct and its own table in
// ResourceScript; a new kind adds both here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tools/rc/Diagnostics.h"

namespace krc {

// One entry of a STRINGTABLE: the text is UTF-8.
struct StringDefinition {
    uint32_t id = 0;
    std::string text;
    SourceLocation location;
};

// A text or a number where a template allows both (a control's text, a
// dialog's menu and class): none when neither is set.
struct NameOrOrdinal {
    bool isName = false;
    std::string name;      // UTF-8, when isName
    uint32_t ordinal = 0;  // when !isName; 0 means none
};

// One control statement of a dialog, with the statement's default styles
// already applied.
struct ControlDefinition {
    std::string className;
    NameOrOrdinal text;
    uint32_t id = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint32_t helpId = 0;
    SourceLocation location;
};

struct DialogDefinition {
    uint32_t id = 0;
    bool extended = false;  // DIALOGEX
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint32_t helpId = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
    std::string caption;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    bool hasFont = false;
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charset = 1;  // DEFAULT_CHARSET
    std::string face;
    std::vector<ControlDefinition> controls;
    SourceLocation location;
};

// One message of a DLGINIT block (control id, message, its data).
struct DialogInitItem {
    uint16_t controlId = 0;
    uint16_t message = 0;
    std::string data;
};

struct DialogInitDefinition {
    uint32_t id = 0;
    std::vector<DialogInitItem> items;
    SourceLocation location;
};

struct BitmapDefinition {
    uint32_t id = 0;
    std::string bytes;  // the whole .bmp file
    SourceLocation location;
};

// One image of an icon or cursor file: its DIB (colour rows and mask rows).
struct IconImage {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bitCount = 0;
    uint16_t xHotspot = 0;  // cursors only
    uint16_t yHotspot = 0;
    std::string dib;
};

struct IconGroupDefinition {
    uint32_t id = 0;
    std::vector<IconImage> images;  // in the order of the file
    SourceLocation location;
};

struct CursorDefinition {
    uint32_t id = 0;
    IconImage image;  // the file's 32 x 32 image
    SourceLocation location;
};

// Data of a named type (upper case) or a numbered one (RCDATA is 10).
struct CustomDefinition {
    std::string typeName;  // empty for a numbered type
    uint32_t typeId = 0;
    uint32_t id = 0;
    std::string bytes;
    SourceLocation location;
};

// One item of a MENU, in the order written: the items of a POPUP follow it
// one level deeper. flags are the MF_* bits of the statement and options.
struct MenuItemDefinition {
    uint16_t depth = 0;
    uint32_t flags = 0;
    uint32_t id = 0;   // 0 for popups and separators
    std::string text;  // UTF-8
    SourceLocation location;
};

struct MenuDefinition {
    uint32_t id = 0;
    std::vector<MenuItemDefinition> items;
    SourceLocation location;
};

// One entry of an ACCELERATORS table: flags are kAccel* bits
// (AcceleratorKeys.h), key a virtual key (with kAccelVirtKey) or a character.
struct AcceleratorEntry {
    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t command = 0;
    SourceLocation location;
};

struct AcceleratorTableDefinition {
    uint32_t id = 0;
    std::vector<AcceleratorEntry> entries;  // in the order written: the first match wins
    SourceLocation location;
};

struct ResourceScript {
    std::optional<unsigned> codePage;              // noted from #pragma code_page
    std::map<uint32_t, StringDefinition> strings;  // all STRINGTABLE blocks, by id
    std::map<uint32_t, DialogDefinition> dialogs;  // DIALOG and DIALOGEX, by id
    std::map<uint32_t, DialogInitDefinition> dialogInits;
    std::map<uint32_t, BitmapDefinition> bitmaps;
    std::map<uint32_t, IconGroupDefinition> iconGroups;
    std::map<uint32_t, CursorDefinition> cursors;
    // By type (names, then numbers) and id.
    std::map<std::tuple<std::string, uint32_t, uint32_t>, CustomDefinition> customs;
    std::map<uint32_t, MenuDefinition> menus;
    std::map<uint32_t, AcceleratorTableDefinition> accelerators;
    std::vector<std::string> dataFiles;  // the files the resources read, for the depfile
};

}  // namespace krc
