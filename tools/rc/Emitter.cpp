// The module emitter: file header, the per-kind tables, the module and its
// registrar.
#include "tools/rc/Emitter.h"

#include <filesystem>
#include <sstream>

namespace krc {

// The comparison is exact and case-sensitive. Modules with other names all share order 3, so this
// number alone does not rank them among themselves.
int DefaultModuleOrder(std::string_view moduleName)
{
    if (moduleName == "kestrav")
        return 0;
    if (moduleName == "pellomar")
        return 1;
    if (moduleName == "engine")
        return 2;
    return 3;
}

// The size alone picks the form, so callers with an empty table pass "" as the array. Each result
// ends in a comma and a newline, which lets EmitModule join the pieces as they are.
std::string TableFields(const char* table, const char* count, const std::string& array, size_t size)
{
    if (size == 0)
        return std::string("    .") + table + " = nullptr,\n    ." + count + " = 0,\n";
    return std::string("    .") + table + " = " + array + ",\n    ." + count + " = " + std::to_string(size)
        + ",\n";
}

std::string CppStringLiteral(std::string_view bytes)
{
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (b >= 0x20 && b < 0x7F && !(c == '?' && i + 1 < bytes.size() && bytes[i + 1] == '?')) {
            out += c;  // a '?' before another is escaped: "??x" reads as a trigraph to older compilers
        } else {
            out += '\\';
            out += static_cast<char>('0' + ((b >> 6) & 7));
            out += static_cast<char>('0' + ((b >> 3) & 7));
            out += static_cast<char>('0' + (b & 7));
        }
    }
    out += '"';
    return out;
}

void EmitByteArray(std::ostream& out, const std::string& name, std::string_view bytes)
{
    out << "const char " << name << "[] =";
    if (bytes.empty())
        out << " \"\"";
    // The raw bytes are cut before they are escaped, so no escape is split between lines, and the
    // compiler joins the adjacent literals again. 70 bytes give lines of 32, 32 and 6.
    for (size_t at = 0; at < bytes.size(); at += 32)
        out << "\n    " << CppStringLiteral(bytes.substr(at, 32));
    out << ";\n";
}

std::string EmitModule(const ResourceScript& script, const ModuleInfo& module)
{
    std::ostringstream out;
    out << "// Resources of the module " << CppStringLiteral(module.name) << ", compiled by krc from\n"
        << "// " << std::filesystem::path(module.scriptPath).filename().string() << ".\n"
        << "// Generated at build time: edit the script, not this file.\n"
        << "#include \"platform/base/Resource.h\"\n\n"
        << "namespace {\n\n";

    // In the order the fields of platform::ResourceModule are declared.
    // One statement each: the tables come out in this order.
    std::string fields = EmitStringTable(script, out);
    // Each call writes its arrays to the stream at once, but its field text waits here until
    // kModule is written, after every array it names.
    fields += EmitDialogs(script, out);
    fields += EmitDialogInits(script, out);
    fields += EmitBitmaps(script, out);
    fields += EmitIconGroups(script, out);
    fields += EmitCursors(script, out);
    fields += EmitCustoms(script, out);
    fields += EmitMenus(script, out);
    fields += EmitAccelerators(script, out);

    // The registrar follows kModule because it is constructed from it, and objects of one source
    // file are initialised in the order of their definitions.
    out << "const platform::ResourceModule kModule = {\n"
        << "    .name = " << CppStringLiteral(module.name) << ",\n"
        << "    .order = " << module.order << ",\n"
        << fields << "};\n\n"
        << "// Joins the resource chain while this library or program is loaded.\n"
        << "const platform::ResourceModuleRegistrar kRegistrar(kModule);\n\n"
        << "}  // namespace\n";
    return out.str();
}

}  // namespace krc
