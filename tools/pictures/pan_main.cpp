// pan_pictures OUTDIR [PREVIEW.txt]: writes the pan window's symbols as
// pan387.bmp and its cursors as cursor<id>.cur (388-398), which
// resources/view.rc compiles in; the optional text file shows the cursors as
// characters, to look at.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/HandlePicture.h"
#include "tools/pictures/PanPictures.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pan_pictures OUTDIR [PREVIEW.txt]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string bitmap = folder + "/pan387.bmp";
    if (!pictures::WriteBmp4(pictures::kPanSymbolsWidth, pictures::kPanSymbolSide, pictures::HandlePalette(),
                             pictures::DrawPanSymbols(), bitmap)) {
        std::fprintf(stderr, "pan_pictures: cannot write %s\n", bitmap.c_str());
        return 1;
    }
    std::ofstream preview;
    if (argc == 3)
        preview.open(argv[2]);
    for (const pictures::CursorPicture& picture : pictures::DrawPanCursors()) {
        const std::string path = folder + "/cursor" + std::to_string(picture.nId) + ".cur";
        const std::string bytes = pictures::CursorFile(picture);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "pan_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
        if (preview.is_open()) {
            preview << picture.nId << "\n";
            for (const std::string& row : picture.rows)
                preview << '|' << row << "|\n";
        }
    }
    return 0;
}
