// wizard_pictures OUTDIR: writes the Branch Wizard's button icons
// (wizard410.bmp, 64 x 16, 4 bits per pixel), which resources/maps.rc
// compiles in.
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/HandlePicture.h"
#include "tools/pictures/WizardPictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wizard_pictures OUTDIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/wizard410.bmp";
    if (!pictures::WriteBmp4(pictures::kWizardIconSide * pictures::kWizardIconCount,
                             pictures::kWizardIconSide, pictures::HandlePalette(),
                             pictures::DrawWizardIcons(), path)) {
        std::fprintf(stderr, "wizard_pictures: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
