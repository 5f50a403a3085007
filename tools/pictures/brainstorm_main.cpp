// brainstorm_pictures OUTDIR: writes the brainstorm dialog's button icons
// (brainstorm411.bmp, 384 x 32, 4 bits per pixel), which resources/maps.rc
// compiles in.
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/BrainstormPictures.h"
#include "tools/pictures/HandlePicture.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brainstorm_pictures OUTDIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/brainstorm411.bmp";
    if (!pictures::WriteBmp4(pictures::kBrainstormIconSide * pictures::kBrainstormIconCount,
                             pictures::kBrainstormIconSide, pictures::HandlePalette(),
                             pictures::DrawBrainstormIcons(), path)) {
        std::fprintf(stderr, "brainstorm_pictures: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
