// The extension table of the raster image files and its lookup.
#include "engine/render/ImageExtension.h"

#include <cstring>
#include <iterator>

namespace {

struct ExtensionRow {
    const char* ext;
    int type;
};

// Sorted by extension for the binary search.
constexpr ExtensionRow kExtensions[] = {
    {"BMP", IMAGETYPE_BMP}, {"GIF", IMAGETYPE_GIF}, {"JPG", IMAGETYPE_JPEG},
    {"PNG", IMAGETYPE_PNG}, {"XPM", IMAGETYPE_XPM},
};

// Compares with A-Z folded only, whatever the locale.
int CompareNoCase(const char* a, const char* b)
{
    // Ends at the first difference or at the common end of both strings. A shorter string sorts
    // before a longer one that starts with it, as its closing 0 is the smaller value.
    for (;; ++a, ++b) {
        int ca = static_cast<unsigned char>(*a);
        int cb = static_cast<unsigned char>(*b);
        if (ca >= 'a' && ca <= 'z')
            ca -= 'a' - 'A';
        if (cb >= 'a' && cb <= 'z')
            cb -= 'a' - 'A';
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

}  // namespace

LPCTSTR FindExtension(LPCTSTR path)
{
    if (!path)
        return nullptr;
    const char* dot = std::strrchr(path, '.');
    if (!dot || dot[1] == '\0')
        return nullptr;
    return dot + 1;
}

int ImageTypeFromExtension(LPCTSTR ext)
{
    if (!ext)
        return IMAGETYPE_UNKNOWN;
    // The search keeps a half-open range, low included and high not. For "png" it tries row 2
    // (JPG, too low), row 4 (XPM, too high), then row 3, which matches. An extension not in the
    // table empties the range.
    int low = 0;
    int high = static_cast<int>(std::size(kExtensions));
    while (low < high) {
        int middle = (low + high) / 2;
        int cmp = CompareNoCase(kExtensions[middle].ext, ext);
        if (cmp == 0)
            return kExtensions[middle].type;
        if (cmp < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return IMAGETYPE_UNKNOWN;
}
