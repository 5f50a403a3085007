// Menu templates: one item table per menu (depth first, as written), then
// the sorted menu table.
#include "tools/rc/Emitter.h"

namespace krc {

std::string EmitMenus(const ResourceScript& script, std::ostream& out)
{
    // Nesting survives only as the depth in each row: depths 0, 1, 0 put the second item under the
    // first and the third beside it. The rows must therefore keep their order.
    for (const auto& [id, menu] : script.menus) {
        if (menu.items.empty())
            continue;
        out << "const platform::MenuItemResource kMenu" << id << "Items[] = {\n";
        for (const MenuItemDefinition& item : menu.items)
            out << "    {" << item.depth << ", " << item.flags << "u, " << item.id << "u, "
                << CppStringLiteral(item.text) << "},\n";
        out << "};\n\n";
    }
    if (script.menus.empty())
        return "    .menus = nullptr,\n    .menuCount = 0,\n";
    out << "const platform::MenuResource kMenus[] = {\n";
    for (const auto& [id, menu] : script.menus) {
        // A menu without items was skipped above and has no array, so its row holds nullptr and 0;
        // it still counts in menuCount.
        if (menu.items.empty())
            out << "    {" << id << ", nullptr, 0},\n";
        else
            out << "    {" << id << ", kMenu" << id << "Items, " << menu.items.size() << "},\n";
    }
    out << "};\n\n";
    return "    .menus = kMenus,\n    .menuCount = " + std::to_string(script.menus.size()) + ",\n";
}

}  // namespace krc
