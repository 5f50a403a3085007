// Dialog templates (one control table per dialog, then the sorted dialog
// table) and the dialog-init blocks (one item table per block).
#include "tools/rc/Emitter.h"

namespace krc {

namespace {

// The pair is always {text, number}: the name OK gives {"OK", 0} and ordinal 101 gives {nullptr,
// 101}. The isName flag decides, so an empty name still comes out as "" and stays distinct from an
// ordinal.
std::string NameOrOrdinalInitializer(const NameOrOrdinal& value)
{
    if (value.isName)
        return "{" + CppStringLiteral(value.name) + ", 0}";
    return "{nullptr, " + std::to_string(value.ordinal) + "}";
}

}  // namespace

std::string EmitDialogs(const ResourceScript& script, std::ostream& out)
{
    for (const auto& [id, dialog] : script.dialogs) {
        // C++ has no arrays of length zero, so a dialog without controls gets none. The table loop
        // below makes the same test and writes nullptr there; the two must agree, or a row would
        // name an undeclared array.
        if (dialog.controls.empty())
            continue;
        out << "const platform::DialogControlResource kDialog" << id << "Controls[] = {\n";
        for (const ControlDefinition& c : dialog.controls) {
            // The u suffix keeps a value with the top bit set, such as 2147483648, an unsigned
            // int; without it the decimal literal would take a wider signed type.
            out << "    {" << CppStringLiteral(c.className) << ", " << NameOrOrdinalInitializer(c.text)
                << ", " << c.id << "u, " << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy << ", "
                << c.style << "u, " << c.exStyle << "u, " << c.helpId << "u},\n";
        }
        out << "};\n\n";
    }
    if (script.dialogs.empty())
        return TableFields("dialogs", "dialogCount", "", 0);
    out << "const platform::DialogResource kDialogs[] = {\n";
    for (const auto& [id, d] : script.dialogs) {
        // The unsigned(...) conversions further down make the stream print numbers even for
        // byte-sized fields, which it would otherwise write as characters. Without a font the face
        // is nullptr, while the other font fields are still written.
        out << "    {" << id << ", " << (d.extended ? "true" : "false") << ", " << d.style << "u, "
            << d.exStyle << "u, " << d.helpId << "u, " << d.x << ", " << d.y << ", " << d.cx << ", " << d.cy
            << ", " << CppStringLiteral(d.caption) << ", " << NameOrOrdinalInitializer(d.menu) << ", "
            << NameOrOrdinalInitializer(d.windowClass) << ",\n     {" << d.pointSize << ", " << d.weight
            << ", " << unsigned(d.italic) << ", " << unsigned(d.charset) << ", "
            << (d.hasFont ? CppStringLiteral(d.face) : std::string("nullptr")) << "}, ";
        if (d.controls.empty())
            out << "nullptr, 0},\n";
        else
            out << "kDialog" << id << "Controls, " << d.controls.size() << "},\n";
    }
    out << "};\n\n";
    return TableFields("dialogs", "dialogCount", "kDialogs", script.dialogs.size());
}

std::string EmitDialogInits(const ResourceScript& script, std::ostream& out)
{
    for (const auto& [id, init] : script.dialogInits) {
        // Data arrays are named by the item's position and not by its controlId, so several items
        // for one control do not clash: block 7 gives kDialogInit7Data0, kDialogInit7Data1 and so
        // on.
        for (size_t i = 0; i < init.items.size(); ++i)
            EmitByteArray(out, "kDialogInit" + std::to_string(id) + "Data" + std::to_string(i),
                          init.items[i].data);
        if (init.items.empty())
            continue;
        out << "const platform::DialogInitItem kDialogInit" << id << "Items[] = {\n";
        for (size_t i = 0; i < init.items.size(); ++i) {
            // The index i must count as it did in the loop above, since it is the only link from
            // an item to its data array.
            out << "    {" << init.items[i].controlId << ", " << init.items[i].message << ", {kDialogInit"
                << id << "Data" << i << ", " << init.items[i].data.size() << "}},\n";
        }
        out << "};\n\n";
    }
    if (script.dialogInits.empty())
        return TableFields("dialogInits", "dialogInitCount", "", 0);
    out << "const platform::DialogInitResource kDialogInits[] = {\n";
    for (const auto& [id, init] : script.dialogInits) {
        // Matches the skip above: a block without items has no array to name, but keeps its row so
        // that its id can still be found.
        if (init.items.empty())
            out << "    {" << id << ", nullptr, 0},\n";
        else
            out << "    {" << id << ", kDialogInit" << id << "Items, " << init.items.size() << "},\n";
    }
    out << "};\n\n";
    return TableFields("dialogInits", "dialogInitCount", "kDialogInits", script.dialogInits.size());
}

}  // namespace krc
