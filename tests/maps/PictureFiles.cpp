// The chooser tests' picture files, made with the program's own writers.
#include "tests/maps/PictureFiles.h"

#include <cstdio>

#include "engine/render/ImageFile.h"
#include "platform/gdi/PictureFiles.h"
#include "tests/engine/shapes/VectorPicturePage.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/TestEnv.h"

namespace choosertest {

namespace {

// Makes the bytes of small pictures whose left half is red and right half blue. The BMP is laid
// out in memory and the PNG is converted from it; the metafiles come from the shape tests'
// helpers, and other extensions go through the image writer and a temporary file that is read
// back. The damaged bytes are cut from these same pictures.
std::string Bmp24(int w, int h)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
    const int nRow = (w * 3 + 3) / 4 * 4;
    std::string pixels(static_cast<size_t>(nRow * h), '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // Blue, green, red: red on the left, blue on the right.
            pixels[static_cast<size_t>(y * nRow + x * 3 + (x < w / 2 ? 2 : 0))] = static_cast<char>(0xFF);
    return bytetest::BmpFile({.width = w, .height = h, .bits = 24}, "", pixels);
}

// Saved through the image-file writer under a temporary name.
std::string SavedImage(const char* pszExt, int w, int h)
{
    CImageFile image;
    const bool bGif = std::string(pszExt) == "gif";
    // A GIF holds palette indexes, so it gets 8 bits and a two-colour palette; the others are
    // written as 24-bit RGB.
    image.Create(w, h, bGif ? 8 : 24);
    if (bGif) {
        const BYTE red[2] = {255, 0};
        const BYTE green[2] = {0, 0};
        const BYTE blue[2] = {0, 255};
        image.SetPaletteRGB(2, red, green, blue);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (bGif)
                image.SetPixelIndex(x, y, x < w / 2 ? 0 : 1);
            else
                image.SetPixelRGB(x, y, x < w / 2 ? 255 : 0, 0, x < w / 2 ? 0 : 255);
        }
    const std::string strPath = testenv::MakeTempDir("picturefile") + "/p." + pszExt;
    image.SaveAs(strPath.c_str());
    return testenv::ReadFile(strPath);
}

}  // namespace

std::string BlankBmp(int w, int h)
{
    const int nRow = (w + 31) / 32 * 4;
    // The palette's length is given because its zero bytes would end a C string; the set pixel
    // bits pick entry 1, white.
    return bytetest::BmpFile({.width = w, .height = h, .bits = 1, .clrUsed = 2},
                             std::string("\0\0\0\0\xFF\xFF\xFF\0", 8),
                             std::string(static_cast<size_t>(nRow * h), '\xFF'));
}

std::string PictureBytes(const std::string& strExt, int w, int h)
{
    if (strExt == "bmp")
        return Bmp24(w, h);
    if (strExt == "png")
        return platform::DibToPng(platform::BmpToDib(Bmp24(w, h)));
    if (strExt == "wmf")
        return metapictest::WmfBytes(metapictest::TwoHalves(w, h));
    if (strExt == "emf") {
        const std::string strPath = testenv::MakeTempDir("picturefile") + "/p.emf";
        // The frame is in hundredths of a millimetre at 96 pixels to the inch: 8 pixels make 211.
        HENHMETAFILE hemf =
            metapictest::RecordTwoHalves(RECT{0, 0, w * 2540 / 96, h * 2540 / 96}, strPath.c_str());
        if (hemf != nullptr)
            DeleteEnhMetaFile(hemf);
        return testenv::ReadFile(strPath);
    }
    return SavedImage(strExt.c_str(), w, h);
}

std::string DamagedBytes(const std::string& strExt)
{
    // A file of 150 bytes keeps 50, and bytes 25 to 49 of those are then inverted.
    std::string bytes = PictureBytes(strExt).substr(0, PictureBytes(strExt).size() / 3);
    for (size_t i = bytes.size() / 2; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

}  // namespace choosertest
