// The chain of resource modules and the lookups by id. krc compiles each
// deliverable's resource script into one ResourceModule, which registers
// itself while its library or program is loaded; lookups search the modules
// by order (the program, then the dialog library, then the shared engine).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/ResourceRecords.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// A resource id or type number passed where a name is expected.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPTSTR>(static_cast<UINT_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<UINT_PTR>(p) >> 16) == 0)

// The numbered resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_DLGINIT MAKEINTRESOURCE(240)

namespace platform {

// One string of a module's table. The text is UTF-8 and may hold NULs:
// length is what counts.
struct StringResource {
    UINT id = 0;
    UINT length = 0;
    const char* text = nullptr;
};

// A module's resources as krc generates them: tables sorted by id, without
// duplicate ids (custom data: sorted by type, then id). A new resource kind
// adds its table at the end.
struct ResourceModule {
    const char* name = "";
    int order = 3;  // lower orders are searched first
    const StringResource* strings = nullptr;
    size_t stringCount = 0;
    const DialogResource* dialogs = nullptr;
    size_t dialogCount = 0;
    const DialogInitResource* dialogInits = nullptr;
    size_t dialogInitCount = 0;
    const BitmapResource* bitmaps = nullptr;
    size_t bitmapCount = 0;
    const IconGroupResource* iconGroups = nullptr;
    size_t iconGroupCount = 0;
    const CursorResource* cursors = nullptr;
    size_t cursorCount = 0;
    const CustomResource* customs = nullptr;
    size_t customCount = 0;
    const MenuResource* menus = nullptr;
    size_t menuCount = 0;
    const AcceleratorTableResource* accelerators = nullptr;
    size_t acceleratorCount = 0;
};

// Adds a module to the chain (a module already there stays once); modules of
// equal order are searched in the order they were registered. The module
// must outlive its registration.
void RegisterResourceModule(const ResourceModule& module);
void UnregisterResourceModule(const ResourceModule& module);

// The string of that id from the first module, by order, that has it; null
// when no module has it.
const StringResource* FindStringResource(UINT nID);

// The registered modules in search order.
std::vector<const ResourceModule*> RegisteredResourceModules();

// The number a resource name or type stands for: MAKEINTRESOURCE(n) or
// "#n"; false for any other name.
bool ResourceNumber(LPCTSTR name, UINT& number);

// The handle that names one registered module: lookups given it search that
// module alone. Unlike Windows, any other instance handle (null, the
// program's) searches the whole chain, since the modules' ids never collide.
HINSTANCE ResourceModuleHandle(const ResourceModule& module);
// The registered module of that name; null when none is.
const ResourceModule* FindResourceModule(const char* name);

// The record of that id from the first module, by order, that has it (or
// from hModule alone when it names a module); null when none has it.
const DialogResource* FindDialogResource(HINSTANCE hModule, UINT nID);
const DialogInitResource* FindDialogInitResource(HINSTANCE hModule, UINT nID);
const BitmapResource* FindBitmapResource(HINSTANCE hModule, UINT nID);
const IconGroupResource* FindIconGroupResource(HINSTANCE hModule, UINT nID);
const CursorResource* FindCursorResource(HINSTANCE hModule, UINT nID);
const AcceleratorTableResource* FindAcceleratorTableResource(HINSTANCE hModule, UINT nID);
// type is a number (MAKEINTRESOURCE, RT_RCDATA) or a name, compared with
// A-Z folded; "#n" is the number n.
const CustomResource* FindCustomResource(HINSTANCE hModule, LPCTSTR type, UINT nID);
const MenuResource* FindMenuResource(HINSTANCE hModule, UINT nID);

// A text of a record (a caption, a control's text, a dialog-init string),
// stored as UTF-8, in the process's ANSI code page; characters the code
// page cannot hold become '?'.
CString ResourceText(const char* utf8, size_t length);
CString ResourceText(const char* utf8);

// Every kind and id that more than one registered module defines, one line
// each ("bitmap 300: kestrav, pellomar"); empty when the ids are apart.
std::vector<std::string> FindDuplicateResources();

// Registers a module for the lifetime of the object: a generated module
// holds one as a static, so the module joins the chain when its library
// is loaded and leaves it when the library is unloaded.
class ResourceModuleRegistrar {
public:
    explicit ResourceModuleRegistrar(const ResourceModule& module);
    ~ResourceModuleRegistrar();
    ResourceModuleRegistrar(const ResourceModuleRegistrar&) = delete;
    ResourceModuleRegistrar& operator=(const ResourceModuleRegistrar&) = delete;

private:
    const ResourceModule& m_module;  // not owned
};

}  // namespace platform

// Loads a string in the process's ANSI code page. FALSE, with the string
// emptied, when no module has the id or its text is empty (as on Windows,
// an empty string table entry counts as missing).
BOOL AfxLoadString(UINT nID, CString& rString);

// Copies the string, in the ANSI code page, into the buffer: at most
// nBufferMax - 1 bytes and a terminating zero. Returns the bytes copied; 0
// when the string is missing or the buffer has no room. Unlike Windows the
// instance handle does not choose a module: the chain is searched, since the
// modules' ids never collide by design.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax);
