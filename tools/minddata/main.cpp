// mind_data: writes the built-in libraries the mind-map tools copy from.
//   mind_data <folder>
// With --pictures it writes the symbols bar's pictures instead (bitmaps 304
// and 422) and the map assistant's form previews (500-510),
// which are committed in resources/pictures:
//   mind_data --pictures resources/pictures
#include <cstdio>
#include <cstring>

#include "tools/minddata/masters/AssistantPictures.h"
#include "tools/minddata/masters/MindMasters.h"
#include "tools/minddata/masters/SymbolPictures.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--pictures") == 0) {
        if (!minddata::WriteSymbolPictures(argv[2]) || !minddata::WriteAssistantPictures(argv[2])) {
            std::fprintf(stderr, "mind_data: cannot write the pictures into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: mind_data <folder> | mind_data --pictures <folder>\n");
        return 2;
    }
    if (!minddata::WriteMindData(argv[1])) {
        std::fprintf(stderr, "mind_data: cannot write the libraries into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
