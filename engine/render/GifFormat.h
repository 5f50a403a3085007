// CGifFormat: the GIF format object of the image files. Load reads the first
// image of any "GIF8" file into an 8-bit image with a palette and, from a
// graphic control block before it, a transparent index. Save writes an image
// of 8 bits or fewer with its palette as a GIF87a file.
#pragma once

#include <cstdio>

#include "engine/render/ImageImpl.h"

class CGifFormat : public CImageFormat {
public:
    explicit CGifFormat(LPCTSTR fileName = nullptr)
        : CImageFormat(fileName)
    {
    }

    // 1 when the file carries the signature and an image: the picture has
    // the image's declared size, and damaged or truncated data keeps what
    // was decoded (the rest is index 0). 0, and no picture, without the
    // signature or an image, and for a size that is not allowed or that the
    // rest of the file cannot fill.
    int Load(LPCTSTR name) override;
    // 1 written. 0 for an image of more than 8 bits ("GIF Images must be 8
    // bit or less"), a file that cannot be created ("Can't open GIF for
    // writing") or a write error ("Write Error in GIF file"), each shown in
    // a message box; the target file is then left as it was.
    int Save(LPCTSTR name) override;
    // Loads from an open stream positioned at the signature.
    int Read(FILE* file);

private:
    // The palette of a file's colour table (colorCount 3-byte entries) and,
    // with a transparent index, the entries that drawing through a mask
    // needs.
    void InstallPalette(const BYTE* table, int colorCount);
};
