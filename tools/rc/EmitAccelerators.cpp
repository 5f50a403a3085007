// The accelerator tables of a module: one array of entries per table, in the
// order written, and the tables sorted by id.
#include "tools/rc/Emitter.h"

namespace krc {

std::string EmitAccelerators(const ResourceScript& script, std::ostream& out)
{
    if (script.accelerators.empty())
        return "    .accelerators = nullptr,\n    .acceleratorCount = 0,\n";
    for (const auto& [id, table] : script.accelerators) {
        if (table.entries.empty())
            continue;
        out << "const platform::AcceleratorResourceEntry kAccelerators" << id << "Entries[] = {\n";
        for (const AcceleratorEntry& entry : table.entries)
            out << "    {" << unsigned(entry.flags) << ", " << entry.key << ", " << entry.command << "},\n";
        out << "};\n\n";
    }
    out << "const platform::AcceleratorTableResource kAccelerators[] = {\n";
    for (const auto& [id, table] : script.accelerators) {
        if (table.entries.empty())
            out << "    {" << id << ", nullptr, 0},\n";
        else
            out << "    {" << id << ", kAccelerators" << id << "Entries, " << table.entries.size() << "},\n";
    }
    out << "};\n\n";
    return "    .accelerators = kAccelerators,\n    .acceleratorCount = "
        + std::to_string(script.accelerators.size()) + ",\n";
}

}  // namespace krc
