// handle_pictures OUTDIR: writes the shapes' handle bitmap as
// handles136.bmp (4 bits per pixel), which resources/engine.rc compiles in.
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/HandlePicture.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: handle_pictures OUTDIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/handles136.bmp";
    if (!pictures::WriteBmp4(pictures::kHandlePictureWidth, pictures::kHandlePictureHeight,
                             pictures::HandlePalette(), pictures::DrawHandlePicture(), path)) {
        std::fprintf(stderr, "handle_pictures: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
