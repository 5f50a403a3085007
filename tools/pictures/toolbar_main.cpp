// toolbar_pictures OUTDIR [PREVIEW.png]: writes the toolbars' bitmaps
// (toolbar<id>.bmp for the button strips and the arrange styles,
// tbarrow137.bmp, tbgrip228.bmp, tbrolled226.bmp; 4 bits per pixel), which
// resources/kestrav.rc compiles in. With a second argument it also draws
// every bitmap eight times enlarged, one under the other, into a PNG file
// to look at.
#include <cairo.h>

#include <algorithm>

#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/HandlePicture.h"
#include "tools/pictures/ToolbarPictures.h"

namespace {

bool WritePreview(const std::vector<pictures::ToolbarBitmap>& bitmaps, const std::string& path)
{
    constexpr int kScale = 8;
    constexpr int kGap = 6;
    int width = 0;
    int height = kGap;
    for (const auto& bitmap : bitmaps) {
        width = std::max(width, bitmap.width * kScale + 2 * kGap);
        height += bitmap.height * kScale + kGap;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    cairo_paint(cr);
    const auto& palette = pictures::HandlePalette();
    int top = kGap;
    for (const auto& bitmap : bitmaps) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const auto& color = palette[bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)]];
                cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
                cairo_rectangle(cr, kGap + x * kScale, top + y * kScale, kScale, kScale);
                cairo_fill(cr);
            }
        }
        // The cells' borders, to see where one picture ends.
        cairo_set_source_rgb(cr, 0.6, 0.2, 0.2);
        cairo_set_line_width(cr, 1);
        for (int x = 0; x <= bitmap.width; x += (bitmap.nId == 137 ? 9 : 16)) {
            cairo_move_to(cr, kGap + x * kScale + 0.5, top);
            cairo_line_to(cr, kGap + x * kScale + 0.5, top + bitmap.height * kScale);
        }
        cairo_stroke(cr);
        top += bitmap.height * kScale + kGap;
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: toolbar_pictures OUTDIR [PREVIEW.png]\n");
        return 2;
    }
    const std::string dir(argv[1]);
    const auto bitmaps = pictures::DrawToolbarBitmaps();
    for (const auto& bitmap : bitmaps) {
        const std::string path = dir + "/" + bitmap.fileName;
        if (!pictures::WriteBmp4(bitmap.width, bitmap.height, pictures::HandlePalette(), bitmap.pixels,
                                 path)) {
            std::fprintf(stderr, "toolbar_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (argc == 3 && !WritePreview(bitmaps, argv[2])) {
        std::fprintf(stderr, "toolbar_pictures: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
