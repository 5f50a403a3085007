// CGifFormat: the GIF format object of the image files. Load reads any
// "GIF8" file into an 8-bit image with a palette and, from a graphic control
// block, a transparent index; with several images the last one stays. Save
// writes an image of 8 bits or fewer with its palette as a GIF87a file.
#pragma once

#include <cstdio>

#include "engine/render/ImageImpl.h"

class CGifFormat : public CImageFormat {
public:
    explicit CGifFormat(LPCTSTR fileName = nullptr) : CImageFormat(fileName) {}

    // 1 when the file opened and carries the signature; damaged or truncated
    // data keeps what was decoded. 0 without the signature, and when an
    // image's size is not allowed (the image is then empty).
    int Load(LPCTSTR name) override;
    // 1 written. 0 for an image of more than 8 bits ("GIF Images must be 8
    // bit or less"), a file that cannot be created ("Can't open GIF for
    // writing") or a write error ("Write Error in GIF file"), each shown in
    // a message box; the target file is then left as it was.
    int Save(LPCTSTR name) override;
    // Loads from an open stream positioned at the signature.
    int Read(FILE* file);
};
