// The byte-holding kinds: bitmaps (the file, and its DIB after the 14-byte
// file header), icon groups and cursors (their images' DIBs) and custom
// data, each as a named byte array with a sorted table pointing at it.
#include "tools/rc/Emitter.h"

namespace krc {

namespace {

// Offset of the second span in each bitmap row: a file of 1078 bytes gives {kBitmapN, 1078} and
// {kBitmapN + 14, 1064}. The size is subtracted as an unsigned size_t, so a bitmap must hold at
// least 14 bytes before it gets here.
constexpr size_t kBitmapFileHeaderSize = 14;

// Builds a brace initialiser whose inner pair is the array's name and size. The size comes from
// the data and not from sizeof, because the literals that EmitByteArray writes add a terminating
// NUL to the array.
std::string ImageInitializer(const IconImage& image, const std::string& array)
{
    return "{" + std::to_string(image.width) + ", " + std::to_string(image.height) + ", "
        + std::to_string(image.bitCount) + ", {" + array + ", " + std::to_string(image.dib.size()) + "}}";
}

}  // namespace

std::string EmitBitmaps(const ResourceScript& script, std::ostream& out)
{
    if (script.bitmaps.empty())
        return TableFields("bitmaps", "bitmapCount", "", 0);
    // The arrays come out before the table, since its rows name them and C++ needs a name declared
    // before its use.
    for (const auto& [id, bitmap] : script.bitmaps)
        EmitByteArray(out, "kBitmap" + std::to_string(id), bitmap.bytes);
    out << "const platform::BitmapResource kBitmaps[] = {\n";
    for (const auto& [id, bitmap] : script.bitmaps) {
        const std::string array = "kBitmap" + std::to_string(id);
        // Both spans point into the same array, so the DIB costs no second copy of the bytes.
        out << "    {" << id << ", {" << array << ", " << bitmap.bytes.size() << "}, {" << array << " + "
            << kBitmapFileHeaderSize << ", " << bitmap.bytes.size() - kBitmapFileHeaderSize << "}},\n";
    }
    out << "};\n\n";
    return TableFields("bitmaps", "bitmapCount", "kBitmaps", script.bitmaps.size());
}

std::string EmitIconGroups(const ResourceScript& script, std::ostream& out)
{
    if (script.iconGroups.empty())
        return TableFields("iconGroups", "iconGroupCount", "", 0);
    for (const auto& [id, group] : script.iconGroups) {
        // Image arrays are numbered within their group: group 5 with two images gives kIcon5Image0
        // and kIcon5Image1, then the list kIcon5Images that its row in kIconGroups points at.
        const std::string prefix = "kIcon" + std::to_string(id) + "Image";
        for (size_t i = 0; i < group.images.size(); ++i)
            EmitByteArray(out, prefix + std::to_string(i), group.images[i].dib);
        out << "const platform::IconImageResource kIcon" << id << "Images[] = {\n";
        for (size_t i = 0; i < group.images.size(); ++i)
            out << "    " << ImageInitializer(group.images[i], prefix + std::to_string(i)) << ",\n";
        out << "};\n\n";
    }
    out << "const platform::IconGroupResource kIconGroups[] = {\n";
    for (const auto& [id, group] : script.iconGroups)
        out << "    {" << id << ", kIcon" << id << "Images, " << group.images.size() << "},\n";
    out << "};\n\n";
    return TableFields("iconGroups", "iconGroupCount", "kIconGroups", script.iconGroups.size());
}

std::string EmitCursors(const ResourceScript& script, std::ostream& out)
{
    if (script.cursors.empty())
        return TableFields("cursors", "cursorCount", "", 0);
    for (const auto& [id, cursor] : script.cursors)
        EmitByteArray(out, "kCursor" + std::to_string(id), cursor.image.dib);
    out << "const platform::CursorResource kCursors[] = {\n";
    for (const auto& [id, cursor] : script.cursors) {
        // The hotspot stands in the cursor's own row, ahead of the nested image, so
        // ImageInitializer can serve icons and cursors alike.
        out << "    {" << id << ", " << cursor.image.xHotspot << ", " << cursor.image.yHotspot << ", "
            << ImageInitializer(cursor.image, "kCursor" + std::to_string(id)) << "},\n";
    }
    out << "};\n\n";
    return TableFields("cursors", "cursorCount", "kCursors", script.cursors.size());
}

std::string EmitCustoms(const ResourceScript& script, std::ostream& out)
{
    if (script.customs.empty())
        return TableFields("customs", "customCount", "", 0);
    // A custom resource may have a text type, which need not fit into a C++ identifier, so its
    // array is named by a running index instead of its key.
    size_t index = 0;
    for (const auto& [key, custom] : script.customs)
        EmitByteArray(out, "kCustom" + std::to_string(index++), custom.bytes);
    out << "const platform::CustomResource kCustoms[] = {\n";
    // The count restarts and the second loop walks the same unchanged container, so row n names
    // kCustom n. Filtering or reordering just one of the loops would pair rows with the wrong
    // bytes.
    index = 0;
    for (const auto& [key, custom] : script.customs) {
        // An empty type name becomes nullptr rather than "". The typeId is written in either case.
        out << "    {"
            << (custom.typeName.empty() ? std::string("nullptr") : CppStringLiteral(custom.typeName)) << ", "
            << custom.typeId << ", " << custom.id << ", {kCustom" << index++ << ", " << custom.bytes.size()
            << "}},\n";
    }
    out << "};\n\n";
    return TableFields("customs", "customCount", "kCustoms", script.customs.size());
}

}  // namespace krc
