// id BITMAP "file.bmp", id ICON "file.ico" and id CURSOR "file.cur": the
// files are read whole, checked (PictureFiles.h) and noted for the depfile.
#include "tools/rc/Parser.h"

#include "tools/rc/PictureFiles.h"

namespace krc {

namespace {

// Shared by the three picture kinds, each with its own table, so a bitmap and an icon may have the
// same id. On a duplicate the first definition stays, and its location goes into the message.
template <typename Definition>
void Store(Parser& parser, const Token& name, std::map<uint32_t, Definition>& table, Definition definition,
           const char* kind)
{
    auto [it, inserted] = table.try_emplace(definition.id, std::move(definition));
    if (!inserted)
        parser.Fail(name,
                    std::string(kind) + " id " + std::to_string(it->first) + " is defined twice (first at "
                        + FormatLocation(it->second.location) + ")");
}

// Points at the file name in the script, not at the resource's id.
void FailFile(Parser& parser, const Token& at, const std::string& path, const std::string& problem)
{
    parser.Fail(at, "'" + path + "' cannot be used: " + problem);
}

}  // namespace

void ParseBitmap(Parser& parser, const Token& name, const Token&, ResourceScript& script)
{
    BitmapDefinition bitmap;
    bitmap.id = parser.ResourceId(name, "bitmap");
    bitmap.location = name.location;
    parser.SkipResourceOptions();
    // Taken before ReadDataFile moves past the file name, so that a bad file can still be reported
    // there.
    const Token& at = parser.Peek();
    std::string path;
    bitmap.bytes = parser.ReadDataFile(script, path);
    // The checks return an empty string for a usable file, otherwise the reason for FailFile.
    const std::string problem = CheckBitmapFile(bitmap.bytes);
    if (!problem.empty())
        FailFile(parser, at, path, problem);
    Store(parser, name, script.bitmaps, std::move(bitmap), "bitmap");
}

void ParseIcon(Parser& parser, const Token& name, const Token&, ResourceScript& script)
{
    IconGroupDefinition icon;
    icon.id = parser.ResourceId(name, "icon");
    icon.location = name.location;
    parser.SkipResourceOptions();
    const Token& at = parser.Peek();
    std::string path;
    const std::string bytes = parser.ReadDataFile(script, path);
    // Only the images taken from the file are stored; the file's bytes are dropped on return. The
    // flag is false for icons and true for cursors.
    const std::string problem = ReadIconFile(bytes, false, icon.images);
    if (!problem.empty())
        FailFile(parser, at, path, problem);
    Store(parser, name, script.iconGroups, std::move(icon), "icon");
}

// Unlike an icon, which keeps its whole list of images, a cursor keeps a single one.
void ParseCursor(Parser& parser, const Token& name, const Token&, ResourceScript& script)
{
    CursorDefinition cursor;
    cursor.id = parser.ResourceId(name, "cursor");
    cursor.location = name.location;
    parser.SkipResourceOptions();
    const Token& at = parser.Peek();
    std::string path;
    const std::string bytes = parser.ReadDataFile(script, path);
    std::vector<IconImage> images;
    std::string problem = ReadIconFile(bytes, true, images);
    if (problem.empty()) {
        // The window manager's cursors are 32 x 32: the file's first such image.
        problem = "it has no 32 x 32 image";
        // The problem is set before the search and cleared by a match, so an empty list fails too.
        // With sizes 16, 32 and 32, the second image is taken.
        for (IconImage& image : images) {
            if (image.width == 32 && image.height == 32) {
                cursor.image = std::move(image);
                problem.clear();
                break;
            }
        }
    }
    // Serves both faults: a file that ReadIconFile refused and one without a fitting image.
    if (!problem.empty())
        FailFile(parser, at, path, problem);
    Store(parser, name, script.cursors, std::move(cursor), "cursor");
}

}  // namespace krc
