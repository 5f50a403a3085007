// mark_pictures OUTDIR: writes the map nodes' note mark (notemark409.bmp)
// and hyperlink marks (linkmarks478.bmp), 4 bits per pixel, which
// resources/engine.rc compiles in.
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"
#include "tools/pictures/HandlePicture.h"
#include "tools/pictures/MarkPictures.h"

// Writes two square marks as 4-bit bitmaps into the folder given as the only argument, both with
// the same palette. The note mark goes first, and if it fails the hyperlink marks are not tried.
// The exit code is 2 for a wrong argument count, 1 for a failed write and 0 when both succeed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mark_pictures OUTDIR\n");
        return 2;
    }
    const std::string dir(argv[1]);
    const std::string note = dir + "/notemark409.bmp";
    const std::string links = dir + "/linkmarks478.bmp";
    if (!pictures::WriteBmp4(pictures::kNoteMarkSide, pictures::kNoteMarkSide, pictures::HandlePalette(),
                             pictures::DrawNoteMark(), note)) {
        std::fprintf(stderr, "mark_pictures: cannot write %s\n", note.c_str());
        return 1;
    }
    // A failure here leaves the note mark's file in place.
    if (!pictures::WriteBmp4(pictures::kLinkMarksSide, pictures::kLinkMarksSide, pictures::HandlePalette(),
                             pictures::DrawLinkMarks(), links)) {
        std::fprintf(stderr, "mark_pictures: cannot write %s\n", links.c_str());
        return 1;
    }
    return 0;
}
