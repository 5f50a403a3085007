// cursor_pictures OUTDIR [PREVIEW.txt]: writes the map view's cursors as
// cursor<id>.cur (32 x 32, monochrome, with their hot spots), which
// resources/view.rc compiles in; the optional text file shows every cursor
// as characters with its hot spot marked, to look at.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/pictures/CursorPictures.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: cursor_pictures OUTDIR [PREVIEW.txt]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::ofstream preview;
    if (argc == 3)
        preview.open(argv[2]);
    for (const pictures::CursorPicture& picture : pictures::DrawViewCursors()) {
        const std::string path = folder + "/cursor" + std::to_string(picture.nId) + ".cur";
        const std::string bytes = pictures::CursorFile(picture);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cursor_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
        if (preview.is_open()) {
            preview << picture.nId << " hot spot " << picture.xHot << ", " << picture.yHot << "\n";
            for (int y = 0; y < pictures::kCursorSide; ++y) {
                std::string row = picture.rows[size_t(y)];
                if (y == picture.yHot)
                    row[size_t(picture.xHot)] = row[size_t(picture.xHot)] == ' ' ? 'o' : '@';
                preview << '|' << row << "|\n";
            }
        }
    }
    return 0;
}
