// Metafile pictures on the drawing page (DrawPage.h: one page unit a device
// pixel, the screen at 96 dpi), and the metafiles they are tested with:
// Windows metafiles written record by record, with or without the placeable
// header, and enhanced metafiles recorded with the platform's recorder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/support/ByteRecord.h"

namespace metapictest {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class CVectorPage {
public:
    explicit CVectorPage(double dScale = 1.0)
        : m_Page(dScale)
    {
        m_Page.m_Context.SetInvalidRect(CDRect(-1000, -1000, 1000, 1000));
    }
    // An empty picture in the page's root group.
    CVectorPictureMF* AddPicture()
    {
        return m_Page.Add(m_Page.m_pRoot.get(), std::make_unique<CVectorPictureMF>());
    }

    drawtest::CDrawPage m_Page;
};

// Loads the bytes as an open file would give them.
inline BOOL LoadBytes(CVectorPictureMF& picture, const std::string& bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), UINT(bytes.size()));
    return picture.LoadWindowsMetaFile(file);
}

// The bytes of an enhanced metafile.
inline std::vector<BYTE> MetafileBits(HENHMETAFILE h)
{
    std::vector<BYTE> bits(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bits.size()), bits.data());
    return bits;
}

// The 22 bytes of the picture's placeable header copy.
inline std::string HeaderOf(const CVectorPictureMF& picture)
{
    return std::string(reinterpret_cast<const char*>(picture.GetPlaceableHeader()),
                       CVectorPictureMF::kPlaceableHeaderSize);
}

// One record of a Windows metafile: its function and its 16-bit parameters.
struct WmfRecord {
    uint16_t function;
    std::vector<uint16_t> params;
};

// WMF record functions the fixtures use.
constexpr uint16_t kMetaSetWindowOrg = 0x020B;
constexpr uint16_t kMetaSetWindowExt = 0x020C;
constexpr uint16_t kMetaCreatePen = 0x02FA;
constexpr uint16_t kMetaCreateBrush = 0x02FC;
constexpr uint16_t kMetaSelectObject = 0x012D;
constexpr uint16_t kMetaDeleteObject = 0x01F0;
constexpr uint16_t kMetaRectangle = 0x041B;

// A Windows metafile (header of type 1, the records, the end record); the
// size field is the metafile's own unless nSizeWords is given.
inline std::string WmfBytes(const std::vector<WmfRecord>& records, int64_t nSizeWords = -1,
                            unsigned nType = 1)
{
    bytetest::ByteRecord body;
    uint32_t nMaxRecord = 3;
    for (const WmfRecord& r : records) {
        const uint32_t nWords = 3 + uint32_t(r.params.size());
        nMaxRecord = std::max(nMaxRecord, nWords);
        body.U32(nWords).U16(r.function);
        for (uint16_t p : r.params)
            body.U16(p);
    }
    body.U32(3).U16(0);
    const uint32_t nWords = 9 + uint32_t(body.Size() / 2);
    bytetest::ByteRecord header;
    header.U16(nType)
        .U16(9)
        .U16(0x0300)
        .U32(nSizeWords >= 0 ? uint32_t(nSizeWords) : nWords)
        .U16(2)
        .U32(nMaxRecord)
        .U16(0);
    return header.Str() + body.Str();
}

// A COLORREF as the two words of a record.
inline std::vector<uint16_t> ColorWords(COLORREF color)
{
    return {uint16_t(color & 0xFFFF), uint16_t(color >> 16)};
}

// A picture w × h in window units: its left half red, its right half blue,
// with a null pen; the window is set unless bWindow is false.
inline std::vector<WmfRecord> TwoHalves(int w, int h, bool bWindow = true)
{
    std::vector<WmfRecord> records;
    if (bWindow) {
        records.push_back({kMetaSetWindowOrg, {0, 0}});
        records.push_back({kMetaSetWindowExt, {uint16_t(h), uint16_t(w)}});
    }
    // A null pen (style 5), object 0, kept selected.
    records.push_back({kMetaCreatePen, {5, 0, 0, 0, 0}});
    records.push_back({kMetaSelectObject, {0}});
    const auto half = [&](COLORREF color, int left, int right) {
        std::vector<uint16_t> brush = {0};
        for (uint16_t word : ColorWords(color))
            brush.push_back(word);
        brush.push_back(0);
        records.push_back({kMetaCreateBrush, brush});
        records.push_back({kMetaSelectObject, {1}});
        // A null pen leaves out the right and bottom edges: one more each way.
        records.push_back({kMetaRectangle, {uint16_t(h + 1), uint16_t(right + 1), 0, uint16_t(left)}});
        records.push_back({kMetaDeleteObject, {1}});
    };
    half(kRed, 0, w / 2);
    half(kBlue, w / 2, w);
    return records;
}

// The placeable header: key, handle, box, units per inch, reserved,
// checksum.
struct Placeable {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t nUnitsPerInch = 1440;
    uint16_t nHandle = 0;
    uint32_t nReserved = 0;
    uint16_t nChecksum = 0;
};

inline std::string PlaceableBytes(const Placeable& p)
{
    return bytetest::ByteRecord()
        .U32(CVectorPictureMF::kPlaceableKey)
        .U16(p.nHandle)
        .U16(uint16_t(p.left))
        .U16(uint16_t(p.top))
        .U16(uint16_t(p.right))
        .U16(uint16_t(p.bottom))
        .U16(p.nUnitsPerInch)
        .U32(p.nReserved)
        .U16(p.nChecksum)
        .Str();
}

// An enhanced metafile recorded with the given frame (0.01 mm): its left
// half red, its right half blue, over the frame at 96 dpi. With a path the
// recording is written to that file and the handle is of the file's copy.
inline HENHMETAFILE RecordTwoHalves(const RECT& frame, const char* pszPath = nullptr)
{
    HDC hdc = CreateEnhMetaFile(nullptr, pszPath, &frame, nullptr);
    if (hdc == nullptr)
        return nullptr;
    const int w = (frame.right - frame.left) * 96 / 2540;
    const int h = (frame.bottom - frame.top) * 96 / 2540;
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HBRUSH hRed = CreateSolidBrush(kRed);
    HBRUSH hBlue = CreateSolidBrush(kBlue);
    HGDIOBJ hOldBrush = SelectObject(hdc, hRed);
    Rectangle(hdc, 0, 0, w / 2 + 1, h + 1);
    SelectObject(hdc, hBlue);
    Rectangle(hdc, w / 2, 0, w + 1, h + 1);
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hRed);
    DeleteObject(hBlue);
    return CloseEnhMetaFile(hdc);
}

}  // namespace metapictest
