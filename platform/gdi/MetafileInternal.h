// The metafile machinery private to the GDI: EMF record type numbers, a
// little-endian byte writer and readers, the EMF and WMF objects, the
// recorder that a recording DC hands its calls to, and the record walker
// that every reader of EMF bytes goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"

namespace platform::gdi {

// EMF record types.
namespace emr {
enum : uint32_t {
    HEADER = 1,
    POLYBEZIER = 2,
    POLYGON = 3,
    POLYLINE = 4,
    POLYBEZIERTO = 5,
    POLYLINETO = 6,
    POLYPOLYLINE = 7,
    POLYPOLYGON = 8,
    SETWINDOWEXTEX = 9,
    SETWINDOWORGEX = 10,
    SETVIEWPORTEXTEX = 11,
    SETVIEWPORTORGEX = 12,
    SETBRUSHORGEX = 13,
    EOF_ = 14,
    SETPIXELV = 15,
    SETMAPPERFLAGS = 16,
    SETMAPMODE = 17,
    SETBKMODE = 18,
    SETPOLYFILLMODE = 19,
    SETROP2 = 20,
    SETSTRETCHBLTMODE = 21,
    SETTEXTALIGN = 22,
    SETCOLORADJUSTMENT = 23,
    SETTEXTCOLOR = 24,
    SETBKCOLOR = 25,
    OFFSETCLIPRGN = 26,
    MOVETOEX = 27,
    SETMETARGN = 28,
    EXCLUDECLIPRECT = 29,
    INTERSECTCLIPRECT = 30,
    SCALEVIEWPORTEXTEX = 31,
    SCALEWINDOWEXTEX = 32,
    SAVEDC = 33,
    RESTOREDC = 34,
    SETWORLDTRANSFORM = 35,
    MODIFYWORLDTRANSFORM = 36,
    SELECTOBJECT = 37,
    CREATEPEN = 38,
    CREATEBRUSHINDIRECT = 39,
    DELETEOBJECT = 40,
    ANGLEARC = 41,
    ELLIPSE = 42,
    RECTANGLE = 43,
    ROUNDRECT = 44,
    ARC = 45,
    CHORD = 46,
    PIE = 47,
    SELECTPALETTE = 48,
    CREATEPALETTE = 49,
    SETPALETTEENTRIES = 50,
    RESIZEPALETTE = 51,
    REALIZEPALETTE = 52,
    EXTFLOODFILL = 53,
    LINETO = 54,
    ARCTO = 55,
    POLYDRAW = 56,
    SETARCDIRECTION = 57,
    SETMITERLIMIT = 58,
    BEGINPATH = 59,
    ENDPATH = 60,
    CLOSEFIGURE = 61,
    FILLPATH = 62,
    STROKEANDFILLPATH = 63,
    STROKEPATH = 64,
    FLATTENPATH = 65,
    WIDENPATH = 66,
    SELECTCLIPPATH = 67,
    ABORTPATH = 68,
    GDICOMMENT = 70,
    FILLRGN = 71,
    FRAMERGN = 72,
    INVERTRGN = 73,
    PAINTRGN = 74,
    EXTSELECTCLIPRGN = 75,
    BITBLT = 76,
    STRETCHBLT = 77,
    MASKBLT = 78,
    PLGBLT = 79,
    SETDIBITSTODEVICE = 80,
    STRETCHDIBITS = 81,
    EXTCREATEFONTINDIRECTW = 82,
    EXTTEXTOUTA = 83,
    EXTTEXTOUTW = 84,
    POLYBEZIER16 = 85,
    POLYGON16 = 86,
    POLYLINE16 = 87,
    POLYBEZIERTO16 = 88,
    POLYLINETO16 = 89,
    POLYPOLYLINE16 = 90,
    POLYPOLYGON16 = 91,
    POLYDRAW16 = 92,
    CREATEMONOBRUSH = 93,
    CREATEDIBPATTERNBRUSHPT = 94,
    EXTCREATEPEN = 95,
    kLast = 122,
};
}  // namespace emr

constexpr uint32_t kStockIndexFlag = 0x80000000u;  // SELECTOBJECT of a stock object
constexpr size_t kEmfHeaderSize = 108;             // with both header extensions
constexpr size_t kMaxMetafileBytes = size_t(256) << 20;
constexpr uint32_t kMaxEmfHandles = 0xFFFF;  // the header's table size is 16 bits

// ---------------------------------------------------------------------------
// Bytes
// ---------------------------------------------------------------------------

inline uint32_t Rd32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t RdI32(const uint8_t* p)
{
    return int32_t(Rd32(p));
}
inline uint16_t Rd16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline int16_t RdI16(const uint8_t* p)
{
    return int16_t(Rd16(p));
}
inline float RdF32(const uint8_t* p)
{
    uint32_t u = Rd32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Appends little-endian fields to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out)
        : m_out(out)
    {
    }
    size_t Size() const { return m_out.size(); }
    void U8(uint8_t v) { m_out.push_back(v); }
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        U32(u);
    }
    void Rect(const RECT& r) { I32(r.left), I32(r.top), I32(r.right), I32(r.bottom); }
    void Bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        m_out.insert(m_out.end(), b, b + n);
    }
    void Zeros(size_t n) { m_out.insert(m_out.end(), n, 0); }
    void Pad4()
    {
        while (m_out.size() % 4)
            m_out.push_back(0);
    }
    void Patch32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out[at + i] = uint8_t(v >> (8 * i));
    }

private:
    std::vector<uint8_t>& m_out;
};

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------

// An EMF: its bytes, checked when the object was made.
class EnhMetaFileObject : public GdiObject {
public:
    EnhMetaFileObject()
        : GdiObject(OBJ_ENHMETAFILE)
    {
    }
    std::vector<uint8_t> m_bytes;
};

// A WMF: its bytes (header checked).
class MetaFileObject : public GdiObject {
public:
    MetaFileObject()
        : GdiObject(OBJ_METAFILE)
    {
    }
    std::vector<uint8_t> m_bytes;
};

// Registers bytes already validated as an EMF.
HENHMETAFILE NewEnhMetaFile(std::vector<uint8_t> bytes);
EnhMetaFileObject* EnhMetaFileFromHandle(HENHMETAFILE h);

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

// The records a recording DC writes. The DC keeps its own GDI state as on the
// reference device; each hook writes the call's record (and, for drawing,
// grows the bounds) and says whether the call succeeded.
class EmfRecorder {
public:
    EmfRecorder(DeviceContext& dc, const RECT* frame, std::u16string description);

    void Simple(uint32_t type);                                             // 8-byte records
    void Value(uint32_t type, uint32_t value);                              // 12-byte records
    void Point(uint32_t type, int32_t x, int32_t y);                        // 16-byte records
    void Box(uint32_t type, const RECT& rc);                                // 24-byte records
    void Scale(uint32_t type, int xNum, int xDenom, int yNum, int yDenom);  // SCALE*EXTEX
    // SETWORLDTRANSFORM, or MODIFYWORLDTRANSFORM with its mode.
    void Transform(uint32_t type, const Affine& x, DWORD mode);
    bool Select(GdiObject* obj);   // SELECTOBJECT, creating the object first
    void Deleted(GdiObject* obj);  // DELETEOBJECT when the object has a slot
    bool SelectPalette(PaletteObject* pal);

    // Drawing; coordinates are logical.
    bool Poly(uint32_t type32, uint32_t type16, const POINT* pts, size_t n, bool stroke, bool fill);
    // POLYLINETO, POLYBEZIERTO: from the current position, which moves to the last point.
    bool PolyTo(uint32_t type32, uint32_t type16, const POINT* pts, size_t n);
    bool PolyPoly(uint32_t type32, uint32_t type16, const POINT* pts, const int* counts, int nPolys,
                  bool fill);
    bool Figure(uint32_t type, const RECT& box, bool fill);  // ELLIPSE, RECTANGLE
    bool RoundRect(const RECT& box, SIZE corner);
    bool ArcLike(uint32_t type, const RECT& box, POINT start, POINT end, bool fill);
    bool LineTo(int x, int y);
    bool AngleArc(int x, int y, DWORD radius, float start, float sweep);
    bool PolyDraw(const POINT* pts, const BYTE* types, size_t n);  // types already checked
    bool FloodFill(int x, int y, COLORREF color, UINT type);
    bool SetPixel(int x, int y, COLORREF color);
    bool PatBlt(int x, int y, int w, int h, DWORD rop);
    bool FillRect(const RECT& rc, HBRUSH brush);
    bool Blit(int x, int y, int w, int h, DeviceContext* src, int sx, int sy, int sw, int sh, DWORD rop,
              bool stretch);
    bool Text(int x, int y, UINT options, const RECT* rc, const char* text, UINT count, const int* dx);
    // STRETCHDIBITS and SETDIBITSTODEVICE carrying the caller's DIB: bmi is
    // its header and colour table (padded to 4 bytes an entry), bits the
    // rows the call reads. Rectangles are left, top, width, height.
    bool StretchDib(const RECT& dst, const RECT& src, const std::vector<uint8_t>& bmi,
                    const std::vector<uint8_t>& bits, UINT usage, DWORD rop);
    bool DibToDevice(POINT dst, const RECT& src, UINT start, UINT lines, const std::vector<uint8_t>& bmi,
                     const std::vector<uint8_t>& bits, UINT usage);
    bool ClipRegion(HRGN rgn, int mode);
    bool RegionCall(uint32_t type, HRGN rgn, HBRUSH brush, int w, int h);
    bool PathDraw(uint32_t type);

    // Ends the recording: EOF and header; the bytes.
    std::vector<uint8_t> Finish();

    std::string m_strFile;  // program path, empty for memory

private:
    void Begin(uint32_t type);
    void End();
    uint32_t SlotOf(GdiObject* obj);
    uint32_t CreateRecord(GdiObject* obj);
    void GrowLogical(double l, double t, double r, double b);
    void GrowPoints(const POINT* pts, size_t n, bool stroke);
    void GrowRect(RECT box, bool stroke, bool fill);
    void WriteDib(size_t fieldsAt, const std::vector<uint8_t>& bmi, const std::vector<uint8_t>& bits);

    DeviceContext& m_dc;
    std::vector<uint8_t> m_bytes;
    ByteWriter m_w{m_bytes};
    size_t m_recordStart = 0;
    uint32_t m_nRecords = 0;
    std::vector<GdiObject*> m_slots{nullptr};  // slot 0 is reserved
    // Slots freed by deletions, least first: a new object takes the least
    // free slot.
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> m_freeSlots;
    std::map<const GdiObject*, uint32_t> m_slotOf;
    size_t m_nMaxSlots = 1;
    bool m_bHasFrame = false;
    RECT m_frame{};
    bool m_bHasBounds = false;
    RECT m_bounds{};  // device units, inclusive
    std::u16string m_description;
    uint32_t m_nPalEntries = 0;
};

// The stock index of a stock object, -1 for others.
int StockIndexOf(const GdiObject* obj);

// Every live recording DC sees objects deleted while it records.
void NotifyRecordersOfDelete(GdiObject* obj);

// Text in a font's code page to UTF-16 (symbol faces at U+F000 + byte), and back.
std::u16string TextToUtf16(const char* text, size_t n, UINT codePage, bool symbol);
std::string Utf16ToText(const char16_t* text, size_t n, UINT codePage);

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

// One record inside checked bytes.
struct EmfRecord {
    uint32_t type = 0;
    uint32_t size = 0;
    const uint8_t* p = nullptr;  // the record's first byte

    int32_t I(size_t off) const { return RdI32(p + off); }
    uint32_t U(size_t off) const { return Rd32(p + off); }
    float F(size_t off) const { return RdF32(p + off); }
    RECT R(size_t off) const { return RECT{I(off), I(off + 4), I(off + 8), I(off + 12)}; }
    // Whether count elements of elem bytes from off lie inside the record.
    bool Has(size_t off, uint64_t count, uint64_t elem) const
    {
        return off <= size && count * elem <= size - off;
    }
};

// Walks EMF records. Open checks the header (type, signature, sizes, the
// description inside it) and that records chain, each at least 8 bytes, a
// multiple of 4 and inside the data, up to an EOF record. Next then gives the
// records in order; Check tests a record against its type's fixed size, so a
// reader may rely on the fields that size covers.
class EmfWalker {
public:
    bool Open(const uint8_t* data, size_t size);
    bool Next(EmfRecord& rec);
    static bool Check(const EmfRecord& rec);
    // A DIB inside a record: header at offBmi (cbBmi bytes), pixels at offBits
    // (cbBits); every size and the colour table checked, sides and pixel
    // count capped.
    static bool CheckDib(const EmfRecord& rec, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits,
                         uint32_t cbBits);
    // Every check a reader relies on: Check, then the record's counts and
    // offsets, the DIBs, regions and style entries it carries, a font's face
    // name ended within its 32 units, and object indexes inside the header's
    // table (slot 0 is the metafile's own). Readers take a record only after
    // it; one that fails is skipped (see EmfRecordCheck.cpp).
    bool CheckRecord(const EmfRecord& rec) const;
    // The header of a SETDIBITSTODEVICE record's DIB with its height cut to
    // the band of rows the record carries, checked with those rows; false
    // when the DIB is not usable.
    static bool DibBandHeader(const EmfRecord& rec, std::vector<uint8_t>& header);

    const ENHMETAHEADER& Header() const { return m_header; }
    std::u16string Description() const;

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_bDone = false;
    ENHMETAHEADER m_header{};
};

// A WMF's records as EMF bytes (see WmfToEmf.cpp); false for a header that
// is not a WMF's or announces more bytes than given.
bool WmfToEmf(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
// The length of the WMF at data as its header gives it, 0 when the header is
// not valid or the length exceeds size.
size_t WmfLength(const uint8_t* data, size_t size);

// A DIB's header and colour table of cbBmi bytes at bmi and cbBits bytes of
// pixels: every size checked, sides and pixel count capped. pHeaderBytes
// receives the header and table's size.
bool CheckDibBlock(const uint8_t* bmi, size_t cbBmi, size_t cbBits, size_t* pHeaderBytes);

// The length of the EMF at data (up to the end of its EOF record), 0 when
// the header or the chain of records is not valid.
size_t EnhMetaFileLength(const uint8_t* data, size_t size);

}  // namespace platform::gdi
