// String resources and the chain of resource modules. krc compiles each
// deliverable's resource script into one ResourceModule, which registers
// itself while its library or program is loaded; lookups search the modules
// by order (the program, then the dialog library, then the shared engine).
#pragma once

#include <cstddef>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

namespace platform {

// One string of a module's table. The text is UTF-8 and may hold NULs:
// length is what counts.
struct StringResource {
    UINT id = 0;
    UINT length = 0;
    const char* text = nullptr;
};

// A module's resources as krc generates them: tables sorted by id, without
// duplicate ids. Later resource kinds add their tables after the strings.
struct ResourceModule {
    const char* name = "";
    int order = 3;  // lower orders are searched first
    const StringResource* strings = nullptr;
    size_t stringCount = 0;
};

// Adds a module to the chain (a module already there stays once); modules of
// equal order are searched in the order they were registered. The module
// must outlive its registration.
void RegisterResourceModule(const ResourceModule& module);
void UnregisterResourceModule(const ResourceModule& module);

// The string of that id from the first module, by order, that has it; null
// when no module has it.
const StringResource* FindStringResource(UINT nID);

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
