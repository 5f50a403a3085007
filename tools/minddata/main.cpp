// mind_data: writes the built-in libraries the mind-map tools copy from.
//   mind_data <folder>
#include <cstdio>

#include "tools/minddata/masters/MindMasters.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mind_data <folder>\n");
        return 2;
    }
    if (!minddata::WriteMindData(argv[1])) {
        std::fprintf(stderr, "mind_data: cannot write the libraries into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
