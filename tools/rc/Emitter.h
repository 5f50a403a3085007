// Writes the C++ source of a resource module: one table per resource kind
// (each kind has its own emit function), the platform::ResourceModule that
// points at them, and the static registrar that adds the module to the
// platform's resource chain while its library or program is loaded.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "tools/rc/ResourceModel.h"

namespace krc {

struct ModuleInfo {
    std::string name;        // "kestrav", "pellomar", "engine", ...
    int order = 3;           // lower orders are searched first
    std::string scriptPath;  // its file name heads the generated file (no folder: a clone elsewhere makes the
                             // same text)
};

// The search order of a module by its name: the program 0, the dialog
// library 1, the shared engine 2, anything else 3.
int DefaultModuleOrder(std::string_view moduleName);

std::string EmitModule(const ResourceScript& script, const ModuleInfo& module);

// A C++ string literal holding exactly these bytes in plain ASCII: \n, \t,
// \r, and a three-digit octal escape for every other byte outside printable
// ASCII (UTF-8 included), so the text survives any source encoding and no
// escape runs into the next character.
std::string CppStringLiteral(std::string_view bytes);

// The designated initialisers of one table's fields of the ResourceModule:
// ".table = array, .count = size", or nullptr and 0 for an empty table.
std::string TableFields(const char* table, const char* count, const std::string& array, size_t size);

// Writes "const char name[] = ...;" holding the bytes, a line of literals
// per 32 bytes.
void EmitByteArray(std::ostream& out, const std::string& name, std::string_view bytes);

// The table of one kind. Each writes its array (if any) and returns the
// designated initialisers of its fields of the ResourceModule.
std::string EmitStringTable(const ResourceScript& script, std::ostream& out);
std::string EmitDialogs(const ResourceScript& script, std::ostream& out);
std::string EmitDialogInits(const ResourceScript& script, std::ostream& out);
std::string EmitBitmaps(const ResourceScript& script, std::ostream& out);
std::string EmitIconGroups(const ResourceScript& script, std::ostream& out);
std::string EmitCursors(const ResourceScript& script, std::ostream& out);
std::string EmitCustoms(const ResourceScript& script, std::ostream& out);
std::string EmitMenus(const ResourceScript& script, std::ostream& out);
std::string EmitAccelerators(const ResourceScript& script, std::ostream& out);

}  // namespace krc
