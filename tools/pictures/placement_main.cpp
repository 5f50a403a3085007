// placement_pictures OUTDIR: writes the printing page's placement pictures
// as enhanced metafiles named after their resource ids, which
// resources/pellomar.rc compiles in.
#include <cstdio>
#include <string>

#include "tools/pictures/PlacementPictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: placement_pictures OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (auto [placement, id] : {std::pair{pictures::Placement::DownThenAcross, 3013},
                                 std::pair{pictures::Placement::AcrossThenDown, 3014}}) {
        const std::string path = folder + "/placement" + std::to_string(id) + ".emf";
        if (!pictures::WritePlacementPicture(placement, path)) {
            std::fprintf(stderr, "placement_pictures: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
