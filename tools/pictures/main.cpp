// start_pictures OUTDIR: writes the start dialog's background and its five
// buttons' pictures (normal, pressed, highlighted), and the font list's type
// glyphs, as BMP files named after their bitmap ids, which
// resources/pellomar.rc compiles in.
#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/FontGlyphs.h"
#include "tools/pictures/StartPictures.h"

#include <cstdio>
#include <string>

namespace {

struct ButtonPictures {
    pictures::StartButton button;
    int normalId = 0;
    int pressedId = 0;
    int highlightedId = 0;
};

// Sizes and places are those of the dialog's layout; the ids are the
// pictures' bitmap ids in pellomar.rc.
const ButtonPictures kButtons[] = {
    {{"Blank Document", "Start an empty map", 88, 143, 396, 39, {0.20, 0.62, 0.32}, 0}, 163, 164, 155},
    {{"Brainstorm", "Collect ideas, sort them later", 66, 187, 418, 36, {0.93, 0.48, 0.12}, 1},
     1222,
     1220,
     1221},
    {{"Assistant", "Build a map step by step", 46, 228, 438, 35, {0.55, 0.30, 0.72}, 2}, 1217, 1215, 1216},
    {{"Templates", "Start from a ready-made map", 33, 270, 451, 36, {0.10, 0.58, 0.60}, 3}, 166, 156, 165},
    {{"Open File", "Go on with a saved map", 25, 312, 459, 37, {0.16, 0.40, 0.78}, 4}, 168, 167, 157},
};

bool Save(cairo_surface_t* surface, const std::string& path)
{
    const bool ok = pictures::WriteBmp(surface, path);
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "start_pictures: cannot write %s\n", path.c_str());
    return ok;
}

std::string PathOf(const std::string& folder, int id)
{
    return folder + "/start" + std::to_string(id) + ".bmp";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_pictures OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Save(pictures::DrawBackground(), PathOf(folder, 154));
    for (const ButtonPictures& pictures : kButtons) {
        ok &= Save(pictures::DrawButton(pictures.button, pictures::ButtonState::Normal),
                   PathOf(folder, pictures.normalId));
        ok &= Save(pictures::DrawButton(pictures.button, pictures::ButtonState::Pressed),
                   PathOf(folder, pictures.pressedId));
        ok &= Save(pictures::DrawButton(pictures.button, pictures::ButtonState::Highlighted),
                   PathOf(folder, pictures.highlightedId));
    }
    ok &= Save(pictures::DrawFontGlyphs(), folder + "/fonttypes141.bmp");
    return ok ? 0 : 1;
}
