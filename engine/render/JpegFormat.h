// CJpegFormat: the JPEG format object of the image files, through the JPEG
// library. Load makes an 8-bit image with a grey palette of a greyscale file
// and a 24-bit one (blue, green, red) of a colour file; Save writes a colour
// JPEG at the object's quality, which is always 30.
#pragma once

#include <cstdio>

#include "engine/render/ImageImpl.h"

class CJpegFormat : public CImageFormat {
public:
    explicit CJpegFormat(LPCTSTR fileName = nullptr)
        : CImageFormat(fileName)
    {
    }

    // 1 loaded; 0 when the file cannot be opened, the library reports an
    // error, the picture is too large or the rest of the file cannot code
    // its blocks (the image is then empty). A file cut inside its data
    // otherwise loads at its declared size, grey where the data ended. No
    // message is shown.
    int Load(LPCTSTR name) override;
    // 1 written; 0 when there is no picture, the file cannot be created or
    // the library fails (the target file is then left as it was).
    int Save(LPCTSTR name) override;
    // Loads from an open stream positioned at the start of the JPEG data.
    int Read(FILE* file);

    int GetQuality() const { return m_nQuality; }

private:
    int m_nQuality = 30;
};
