// CBmpFormat: the BMP format object of the image files. Pictures of 8 bits
// or fewer get a palette of their colour table; the pixels stay as the file
// holds them once decoded (see ReadDibStream).
#pragma once

#include <cstdio>

#include "engine/render/ImageImpl.h"

class CBmpFormat : public CImageFormat {
public:
    explicit CBmpFormat(LPCTSTR fileName = nullptr)
        : CImageFormat(fileName)
    {
    }

    // 1 loaded, 0 when the file cannot be read as a picture (the image is
    // then empty). A non-empty name replaces the stored one.
    int Load(LPCTSTR name) override;
    // Writes the picture with its palette's colours (without a palette, the
    // colour table as it is); the target is replaced only by a complete file.
    int Save(LPCTSTR name) override;
    // Loads from an open stream positioned at the picture.
    int Read(FILE* file);
};
