// Reading a .bmp file into a device-dependent bitmap for a raster picture.
// The file header's offsets mark out the information block and the pixel
// block; both are checked against what the header declares, and the rest is
// the image layer's BMP reader (its header rules, picture limits and
// run-length decoding), so there is one BMP parser in the program.
#include "engine/shapes/RasterPicture.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/render/BitmapUtil.h"
#include "engine/render/ImageFileIO.h"
#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
// The bit-field masks that follow a 40-byte header.
constexpr size_t kMaskBytes = 12;

uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The file's pixel offset (bfOffBits) and size (bfSize); false when the file
// is too short for its file header.
bool ReadFileHeader(const BYTE* pData, size_t nSize, uint32_t& nOffBits, uint32_t& nFileBytes)
{
    if (pData == nullptr || nSize < kFileHeaderBytes)
        return false;
    nFileBytes = Le32(pData + 2);
    nOffBits = Le32(pData + 10);
    return true;
}

// The bitmap of the first nFileBytes of a file image (which must hold them),
// or null. The type field is overwritten: the image layer's reader knows a
// file header by it, and a picture does not care what it says.
HBITMAP BitmapFromFileImage(std::vector<BYTE>& file, uint32_t nOffBits)
{
    const size_t nFileBytes = file.size();
    // The information block [14, bfOffBits) must hold the info header and
    // the colour table (or masks) it declares; the pixel block follows it.
    if (nOffBits <= kFileHeaderBytes || nOffBits > nFileBytes)
        return nullptr;
    const size_t nInfoBytes = nOffBits - kFileHeaderBytes;
    DibHeader header;
    if (ParseDibHeader(file.data() + kFileHeaderBytes, nInfoBytes, header) != kDibHeaderOk)
        return nullptr;
    size_t nDeclared = header.info.biSize + size_t(header.nStoredEntries) * size_t(header.nEntryBytes);
    if (header.info.biCompression == BI_BITFIELDS && !header.bHaveMasks)
        nDeclared += kMaskBytes;
    if (nDeclared > nInfoBytes)
        return nullptr;

    file[0] = 'B';
    file[1] = 'M';
    FILE* pStream = fmemopen(file.data(), file.size(), "rb");
    if (pStream == nullptr)
        return nullptr;
    // The reader checks that the pixel block holds every row.
    BITMAPINFOHEADER* pDib = ReadDibStream(pStream);
    std::fclose(pStream);
    if (pDib == nullptr)
        return nullptr;
    HBITMAP hBitmap = DIBToPicture(GlobalHandle(pDib));
    FreeDib(pDib);
    return hBitmap;
}

}  // namespace

HBITMAP ReadBitmapBytes(const BYTE* pData, size_t nSize)
{
    uint32_t nOffBits = 0;
    uint32_t nFileBytes = 0;
    if (!ReadFileHeader(pData, nSize, nOffBits, nFileBytes) || nFileBytes > nSize
        || nFileBytes < kFileHeaderBytes)
        return nullptr;
    try {
        std::vector<BYTE> file(pData, pData + nFileBytes);
        return BitmapFromFileImage(file, nOffBits);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HBITMAP ReadBitmapFile(LPCTSTR path)
{
    imagefile::ReadStream in(path);
    FILE* pFile = in.Get();
    if (pFile == nullptr)
        return nullptr;
    BYTE fileHeader[kFileHeaderBytes];
    if (std::fread(fileHeader, 1, sizeof fileHeader, pFile) != sizeof fileHeader)
        return nullptr;
    uint32_t nOffBits = 0;
    uint32_t nFileBytes = 0;
    ReadFileHeader(fileHeader, sizeof fileHeader, nOffBits, nFileBytes);
    // bfSize bytes are read: a file that does not hold them gives none,
    // before anything is allocated for them.
    const long nRemaining = imagefile::RemainingBytes(pFile);
    if (nFileBytes < kFileHeaderBytes || nRemaining < 0
        || uint64_t(nFileBytes) - kFileHeaderBytes > uint64_t(nRemaining))
        return nullptr;
    try {
        std::vector<BYTE> file(nFileBytes);
        std::copy(fileHeader, fileHeader + kFileHeaderBytes, file.begin());
        const size_t nRest = nFileBytes - kFileHeaderBytes;
        if (std::fread(file.data() + kFileHeaderBytes, 1, nRest, pFile) != nRest)
            return nullptr;
        return BitmapFromFileImage(file, nOffBits);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
