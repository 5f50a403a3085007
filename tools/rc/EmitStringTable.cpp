// The string table of a module: {id, length, text} rows sorted by id, the
// order the platform's binary search relies on.
#include "tools/rc/Emitter.h"

namespace krc {

std::string EmitStringTable(const ResourceScript& script, std::ostream& out)
{
    if (script.strings.empty())
        return "    .strings = nullptr,\n    .stringCount = 0,\n";
    out << "const platform::StringResource kStrings[] = {\n";
    // std::map keeps the ids sorted and unique.
    for (const auto& [id, definition] : script.strings)
        out << "    {" << id << ", " << definition.text.size() << ", " << CppStringLiteral(definition.text)
            << "},\n";
    out << "};\n\n";
    return "    .strings = kStrings,\n    .stringCount = " + std::to_string(script.strings.size()) + ",\n";
}

}  // namespace krc
