// CVectorPictureMF: how a picture comes in (a Windows metafile file, an
// enhanced metafile file, a handle handed over) and how the box is sized
// from it.
#include <cstring>
#include <new>
#include <vector>

#include "engine/cells/GeometryMath.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/File.h"

namespace {

// The Windows metafile header: 9 words, the type first and the size of the
// whole metafile in words at byte 6.
constexpr UINT kWmfHeaderSize = 18;

uint16_t Le16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The placeable header's box (16-bit signed, metafile units) and its units
// per inch.
struct CPlaceableBox {
    int nWidth = 0;
    int nHeight = 0;
    int nUnitsPerInch = 0;
};

CPlaceableBox ReadPlaceableBox(const BYTE* pHeader)
{
    const auto field = [pHeader](int nOffset) { return int(int16_t(Le16(pHeader + nOffset))); };
    CPlaceableBox box;
    box.nWidth = field(10) - field(6);
    box.nHeight = field(12) - field(8);
    box.nUnitsPerInch = Le16(pHeader + 14);
    return box;
}

}  // namespace

void CVectorPictureMF::PlaceAt(double x, double y)
{
    m_Xform.PinX.SetValue(x);
    m_Xform.PinY.SetValue(y);
}

BOOL CVectorPictureMF::LoadFromFile(LPCTSTR path)
{
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        return LoadWindowsMetaFile(file);
    } catch (CFileException& e) {
        // Nothing was taken before the failure: the shape is as it was.
        e.ReportError();
        return FALSE;
    }
}

BOOL CVectorPictureMF::LoadWindowsMetaFile(CFile& file)
{
    file.SeekToBegin();
    BYTE key[4];
    if (file.Read(key, sizeof key) < sizeof key)
        return FALSE;
    // The header is staged: a file refused below leaves the copy as it was.
    BYTE placeable[kPlaceableHeaderSize] = {};
    const bool bPlaceable = Le32(key) == kPlaceableKey;
    const UINT nStart = bPlaceable ? UINT(kPlaceableHeaderSize) : 0;
    if (bPlaceable) {
        file.SeekToBegin();
        if (file.Read(placeable, sizeof placeable) < sizeof placeable)
            return FALSE;
    }

    file.Seek(LONG(nStart), CFile::begin);
    BYTE header[kWmfHeaderSize];
    if (file.Read(header, sizeof header) < sizeof header)
        return FALSE;
    const uint16_t nType = Le16(header);
    if (nType != 1 && nType != 2)
        return FALSE;
    // The size field is outside input: a metafile shorter than its own
    // header, or longer than what the file holds after its start, is refused
    // before anything is allocated.
    const uint64_t nBytes = 2 * uint64_t(Le32(header + 6));
    const uint64_t nLength = file.GetLength();
    if (nBytes < kWmfHeaderSize || nLength < nStart || nBytes > nLength - nStart)
        return FALSE;
    std::vector<BYTE> bytes;
    try {
        bytes.resize(size_t(nBytes));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    file.Seek(LONG(nStart), CFile::begin);
    // Only what was read is converted, should the file have shrunk since.
    const UINT nRead = file.Read(bytes.data(), UINT(nBytes));
    HENHMETAFILE hMetafile = nRead > 0 ? SetWinMetaFileBits(nRead, bytes.data(), nullptr, nullptr) : nullptr;

    std::memcpy(m_PlaceableHeader, placeable, sizeof placeable);
    TakeMetafile(hMetafile);
    // Neither size is multiplied by the drawing scale.
    const CPlaceableBox box = ReadPlaceableBox(m_PlaceableHeader);
    if (bPlaceable && box.nUnitsPerInch != 0)
        PlaceBox(double(box.nWidth) / box.nUnitsPerInch * 254, double(box.nHeight) / box.nUnitsPerInch * 254);
    else
        SizeToFrame(1.0);
    return m_Metafile != nullptr ? TRUE : FALSE;
}

BOOL CVectorPictureMF::LoadEnhMetaFile(LPCTSTR path)
{
    HENHMETAFILE hFile = GetEnhMetaFile(path);
    if (hFile == nullptr)
        throw 0;
    HENHMETAFILE hCopy = CopyEnhMetaFile(hFile, nullptr);
    DeleteEnhMetaFile(hFile);
    // The shape keeps what it held.
    if (hCopy == nullptr)
        throw 0;
    std::memset(m_PlaceableHeader, 0, sizeof m_PlaceableHeader);
    TakeMetafile(hCopy);
    SizeToFrame(DrawingScale());
    return TRUE;
}

BOOL CVectorPictureMF::SetEnhMetaFile(HENHMETAFILE hMetafile)
{
    TakeMetafile(hMetafile);
    SizeToFrame(DrawingScale());
    return hMetafile != nullptr ? TRUE : FALSE;
}

void CVectorPictureMF::ReplaceMetafile(HENHMETAFILE hMetafile)
{
    TakeMetafile(hMetafile);
}

void CVectorPictureMF::SizeToFrame(double dScale)
{
    ENHMETAHEADER header{};
    if (m_Metafile == nullptr || GetEnhMetaFileHeader(m_Metafile, sizeof header, &header) == 0)
        header = ENHMETAHEADER{};
    // The frame is in 0.01 mm, page units are 0.1 mm.
    const RECT& frame = header.rclFrame;
    const double w = RoundToInt((double(frame.right) - frame.left) * dScale / 10);
    const double h = RoundToInt((double(frame.bottom) - frame.top) * dScale / 10);
    PlaceBox(w, h);
}
