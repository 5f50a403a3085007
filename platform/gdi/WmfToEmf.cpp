// Windows metafiles into EMF records: the WMF header's checks, the walk over
// its records (each inside the bytes given), and the conversion of the
// records the program meets: mapping, colours and modes, saved states,
// objects by lowest free index, lines, figures, text, pattern fills and DIB
// blits, clip rectangles. Other records are skipped.
#include "platform/gdi/EmfPlayerInternal.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/CodePage.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/GdiDib.h"

namespace platform::gdi {

namespace {

// WMF record functions.
enum : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_EXTFLOODFILL = 0x0548,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

// One WMF record: its function and its 16-bit parameters.
struct WmfRecord {
    // Filled by Convert with params pointing into the caller's bytes, so a record is valid only as
    // long as those bytes are. nParams leaves out the three words that hold the record's size and
    // function.
    uint16_t function = 0;
    const uint8_t* params = nullptr;
    size_t nParams = 0;  // in 16-bit words

    // The accessors below do no bounds check of their own, so a converter calls Has with its
    // highest word index plus one before reading.
    bool Has(size_t n) const { return nParams >= n; }
    int16_t S(size_t i) const { return RdI16(params + 2 * i); }
    uint16_t W(size_t i) const { return Rd16(params + 2 * i); }
    // The low word comes first: words 0x1234, 0x0056 read as 0x00561234. It uses words i and i +
    // 1, so D(3) needs Has(5).
    uint32_t D(size_t i) const { return uint32_t(W(i)) | (uint32_t(W(i + 1)) << 16); }
};

// EMF records written one after another, with the header made at the end.
class EmfWriter {
public:
    // Opens a record with a size of 0 that End patches. There is a single m_start, so records
    // can't nest: End has to come before the next Begin.
    void Begin(uint32_t type)
    {
        m_start = m_bytes.size();
        m_w.U32(type);
        m_w.U32(0);
    }
    void End()
    {
        // The padding goes in before the size is taken, so the stored size covers it and the next
        // record starts on a 4-byte boundary. The offsets computed in Text, Dib and
        // ConvertDibPatternBrush rely on that alignment.
        m_w.Pad4();
        m_w.Patch32(m_start + 4, uint32_t(m_bytes.size() - m_start));
        ++m_nRecords;
    }
    void Value(uint32_t type, uint32_t v)
    {
        Begin(type);
        m_w.U32(v);
        End();
    }
    void Point(uint32_t type, int32_t x, int32_t y)
    {
        Begin(type);
        m_w.I32(x), m_w.I32(y);
        End();
    }
    ByteWriter& W() { return m_w; }
    size_t RecordStart() const { return m_start; }
    // Keeps the handle count at the highest slot used plus one, because slot 0 is counted too;
    // using slot 3 gives 4. Deleting an object doesn't lower it.
    void UseSlot(uint32_t slot) { m_nHandles = std::max(m_nHandles, slot + 1); }

    // Ends the stream and puts the header in front of it. The header comes last because it holds
    // the total size, record count and handle count, which are known only once the final record is
    // written.
    std::vector<uint8_t> Finish(const RECT& bounds, const RECT& frame)
    {
        Begin(emr::EOF_);
        // No palette entries, and the record's own size again in its last field: five 32-bit
        // fields make 20 bytes.
        m_w.U32(0), m_w.U32(16), m_w.U32(20);
        End();
        const ScreenMetrics m = GetScreenMetrics();
        std::vector<uint8_t> out;
        ByteWriter h(out);
        // The fields from here to the micrometre sizes add up to 108 bytes. They have to match
        // kEmfHeaderSize, which is stored as the header's size and added into the file's total
        // below.
        h.U32(emr::HEADER), h.U32(uint32_t(kEmfHeaderSize));
        h.Rect(bounds), h.Rect(frame);
        h.U32(ENHMETA_SIGNATURE), h.U32(0x10000);
        // m_nRecords already includes the end record, through End; the 1 added is for the header,
        // which isn't written through Begin and End.
        h.U32(uint32_t(kEmfHeaderSize + m_bytes.size())), h.U32(m_nRecords + 1);
        h.U16(uint16_t(std::min<uint32_t>(m_nHandles, kMaxEmfHandles))), h.U16(0);
        h.U32(0), h.U32(0), h.U32(0);
        h.I32(m.nWidth), h.I32(m.nHeight);
        // Screen size in millimetres, in integers: 25.4 mm per inch becomes 254 over 10, and half
        // the divisor is added to round. 1920 pixels at 96 dpi give (487680 + 480) / 960 = 508.
        h.I32((m.nWidth * 254 + m.nDpiX * 5) / (m.nDpiX * 10)),
            h.I32((m.nHeight * 254 + m.nDpiY * 5) / (m.nDpiY * 10));
        h.U32(0), h.U32(0), h.U32(0);
        // The same size in micrometres, rounded down: 1920 * 25400 / 96 = 508000.
        h.I32(m.nWidth * 25400 / m.nDpiX), h.I32(m.nHeight * 25400 / m.nDpiY);
        h.Bytes(m_bytes.data(), m_bytes.size());
        return out;
    }

private:
    // Has to stay declared before m_w, which is constructed on it.
    std::vector<uint8_t> m_bytes;
    ByteWriter m_w{m_bytes};
    size_t m_start = 0;
    uint32_t m_nRecords = 0;
    uint32_t m_nHandles = 1;
};

// Carries the state of one conversion from record to record: the EMF written so far, a copy of the
// page mapping, the object table and the bounds drawn. Nothing resets it, so each conversion needs
// a new converter.
class WmfConverter {
public:
    // Returns false only when the WMF header is rejected, and then out isn't touched. Records that
    // are damaged don't fail the conversion.
    bool Convert(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

private:
    // Converts one record; false when it is damaged.
    bool Record(const WmfRecord& r);
    // The families of records, each answering nothing for a record of
    // another family.
    std::optional<bool> SettingRecord(const WmfRecord& r);
    std::optional<bool> MappingRecord(const WmfRecord& r);
    std::optional<bool> ObjectRecord(const WmfRecord& r);
    bool ConvertFont(const WmfRecord& r);
    bool ConvertDibPatternBrush(const WmfRecord& r);
    std::optional<bool> FigureRecord(const WmfRecord& r);
    std::optional<bool> TextRecord(const WmfRecord& r);
    std::optional<bool> BlitRecord(const WmfRecord& r);
    std::optional<bool> ClipRecord(const WmfRecord& r);
    // Takes a point in logical units and widens the bounds, which are kept in device pixels. It
    // uses the mapping as it stands at the call, so it has to run while the drawing record is
    // being converted.
    void Grow(double x, double y);
    void GrowBox(int l, int t, int r, int b);
    int NewSlot(int kind);
    void Rect(const WmfRecord& r, uint32_t type);
    void Poly(const WmfRecord& r, uint32_t type16, size_t at, size_t n);
    bool Text(int x, int y, uint32_t options, const RECT* rc, const uint8_t* s, size_t n, const uint8_t* dx);
    bool Dib(const WmfRecord& r, size_t at, uint32_t usage, int32_t x, int32_t y, int32_t w, int32_t h,
             int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint32_t rop, bool topDownSource);
    void ViewportForWindow();

    EmfWriter m_out;
    // Follows the mapping records already converted, so that Grow can place points without playing
    // the EMF.
    PageMapping m_page;
    std::vector<int> m_objects;  // kind per WMF index, 0 when free
    // One mapping per open META_SAVEDC, oldest first; its size is the current save depth.
    std::vector<PageMapping> m_saved;
    // Set by a viewport extent in the WMF itself, not by the one ViewportForWindow supplies.
    bool m_bViewportSet = false;
    bool m_bWindowSet = false;
    // The latest window as origin and origin plus extent. Negative extents leave right below left,
    // or bottom below top, so Convert sorts the edges before making the frame.
    RECT m_window{};
    bool m_bHasBounds = false;
    // Meaningful only once m_bHasBounds is true; the zeros aren't a point that was drawn.
    double m_l = 0, m_t = 0, m_r = 0, m_b = 0;
};

// Kinds held in m_objects. kFree has to differ from the others because NewSlot searches for it.
// kOther marks an index taken by an object for which no EMF record is written.
enum { kFree = 0, kPen, kBrush, kFont, kPalette, kOther };

// Walks the records in file order and then builds the header from what they left behind. A record
// size that is too small or runs past the end stops the walk, yet the records before it are still
// finished into a valid result.
bool WmfConverter::Convert(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    // The header: type 1 or 2, 9 words, and a size within the bytes given.
    if (!data || size < 18 || size > kMaxMetafileBytes)
        return false;
    const uint16_t type = Rd16(data), headerWords = Rd16(data + 2);
    // The header counts in 16-bit words. Widening before doubling matters: a count of 0x80000000
    // would wrap to 0 in 32 bits.
    const uint64_t bytes = 2 * uint64_t(Rd32(data + 6));
    if ((type != 1 && type != 2) || headerWords != 9 || bytes < 18 || bytes > size)
        return false;
    // The header's object count fixes the table's size for the whole conversion. Once it is full,
    // NewSlot returns 0 and further objects are refused.
    m_objects.assign(std::min<size_t>(Rd16(data + 10), 65535), kFree);
    size_t pos = 18;
    // pos never passes bytes, because a record is taken only if it fits in what remains; otherwise
    // this unsigned subtraction would wrap. Six bytes is the smallest record: a 32-bit size and a
    // 16-bit function.
    while (bytes - pos >= 6) {
        const uint64_t words = Rd32(data + pos);
        if (words < 3 || 2 * words > bytes - pos)
            break;
        WmfRecord r;
        r.function = Rd16(data + pos + 4);
        r.params = data + pos + 6;
        r.nParams = size_t(words - 3);
        // Moves on before the record is converted, so the walk continues from the right place
        // whatever Record answers.
        pos += size_t(2 * words);
        if (r.function == META_EOF)
            break;
        // The answer is ignored on purpose of the walk: a damaged record is left out and the next
        // one is still converted.
        Record(r);
    }
    // Drawn coordinates can lie far outside 32 bits: they clamp.
    RECT bounds = m_bHasBounds
        ? RECT{platform::DoubleToInt(std::floor(m_l)), platform::DoubleToInt(std::floor(m_t)),
               platform::DoubleToInt(std::ceil(m_r)), platform::DoubleToInt(std::ceil(m_b))}
        : RECT{0, 0, -1, -1};
    // The frame: the WMF's window, else what was drawn, at the reference's
    // resolution.
    const ScreenMetrics m = GetScreenMetrics();
    // A window takes precedence over the drawn bounds, and its units are then read as pixels, one
    // for one.
    RECT px = m_bWindowSet ? m_window : bounds;
    // Pixels to hundredths of a millimetre, 2540 to the inch, rounded to nearest. A window 960
    // units wide at 96 dpi gives 25400, which is 254 mm.
    auto toFrame = [](LONG v, int dpi) {
        return LONG(platform::DoubleToInt(std::floor(double(v) * 2540.0 / dpi + 0.5)));
    };
    RECT frame{toFrame(std::min(px.left, px.right), m.nDpiX), toFrame(std::min(px.top, px.bottom), m.nDpiY),
               toFrame(std::max(px.left, px.right), m.nDpiX), toFrame(std::max(px.top, px.bottom), m.nDpiY)};
    out = m_out.Finish(bounds, frame);
    return true;
}

void WmfConverter::Grow(double x, double y)
{
    const Affine a = m_page.Page(96 / 25.4, 96 / 25.4);
    const double dx = a.m11 * x + a.dx, dy = a.m22 * y + a.dy;
    // An infinite edge would never shrink back, and a NaN taken as the first point would stay, so
    // such points are dropped.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // The first point sets all four edges. Otherwise the zeros they start with would pull the
    // device origin into the bounds.
    if (!m_bHasBounds) {
        m_l = m_r = dx, m_t = m_b = dy;
        m_bHasBounds = true;
        return;
    }
    m_l = std::min(m_l, dx), m_r = std::max(m_r, dx), m_t = std::min(m_t, dy), m_b = std::max(m_b, dy);
}

// Two opposite corners are enough, since the page mapping only scales and shifts each axis. Grow
// takes the minimum and maximum, so the corners may come in either order.
void WmfConverter::GrowBox(int l, int t, int r, int b)
{
    Grow(l, t);
    Grow(r, b);
}

// Gives out the lowest free index, the rule by which later records refer to objects, and returns
// it plus one as the EMF slot. With indexes 0 to 2 taken and 1 deleted, the next object gets index
// 1, slot 2. Zero means the table is full. Callers validate the record first, as the index is
// taken at once.
int WmfConverter::NewSlot(int kind)
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i] == kFree) {
            m_objects[i] = kind;
            m_out.UseSlot(uint32_t(i + 1));
            return int(i + 1);
        }
    return 0;
}

void WmfConverter::ViewportForWindow()
{
    // Without a viewport extent of its own, one window unit is one pixel of
    // the reference, so the picture keeps its window's proportions.
    if (m_bViewportSet || !m_bWindowSet || (m_page.nMode != MM_ISOTROPIC && m_page.nMode != MM_ANISOTROPIC))
        return;
    // The viewport takes the extents without their signs, so a negative window extent still flips
    // its axis: a window of 1000 by -500 gets a viewport of 1000 by 500, a scale of 1 and -1.
    // m_bViewportSet stays false, so a later window extent is matched again.
    const SIZE ext{std::abs(m_page.wExt.cx), std::abs(m_page.wExt.cy)};
    m_page.vExt = ext;
    m_out.Point(emr::SETVIEWPORTEXTEX, ext.cx, ext.cy);
}

// Shared by rectangles and ellipses. The caller has already checked that four words are there.
void WmfConverter::Rect(const WmfRecord& r, uint32_t type)
{
    // bottom, right, top, left
    const int b = r.S(0), rt = r.S(1), t = r.S(2), l = r.S(3);
    m_out.Begin(type);
    m_out.W().Rect(RECT{l, t, rt, b});
    m_out.End();
    GrowBox(l, t, rt, b);
}

// at is the word index of the first point and n the number of points. The caller has checked that
// n is at least 1 and that all 2 * n words are in the record.
void WmfConverter::Poly(const WmfRecord& r, uint32_t type16, size_t at, size_t n)
{
    m_out.Begin(type16);
    // Remembers where the bounds go: they are written as an empty box and patched once the points
    // have been read.
    size_t boundsAt = m_out.W().Size();
    m_out.W().Rect(RECT{0, 0, -1, -1});
    m_out.W().U32(uint32_t(n));
    int l = 0, t = 0, rt = -1, b = -1;
    for (size_t i = 0; i < n; ++i) {
        const int x = r.S(at + 2 * i), y = r.S(at + 2 * i + 1);
        m_out.W().U16(uint16_t(x)), m_out.W().U16(uint16_t(y));
        // The first point replaces the empty box, so 0 and -1 don't count as coordinates. These
        // bounds stay in the record's own units; Grow works out the device ones separately.
        if (i == 0)
            l = rt = x, t = b = y;
        l = std::min(l, x), rt = std::max(rt, x), t = std::min(t, y), b = std::max(b, y);
        Grow(x, y);
    }
    m_out.W().Patch32(boundsAt, uint32_t(l)), m_out.W().Patch32(boundsAt + 4, uint32_t(t));
    m_out.W().Patch32(boundsAt + 8, uint32_t(rt)), m_out.W().Patch32(boundsAt + 12, uint32_t(b));
    m_out.End();
}

// s holds n bytes in the WMF's own encoding and passes through unconverted, since the record
// written is the ANSI one. rc and dx may be null. The bounds take in the reference point and the
// rectangle, not the width of the text.
bool WmfConverter::Text(int x, int y, uint32_t options, const RECT* rc, const uint8_t* s, size_t n,
                        const uint8_t* dx)
{
    m_out.Begin(emr::EXTTEXTOUTA);
    ByteWriter& w = m_out.W();
    w.Rect(RECT{0, 0, -1, -1});
    w.U32(1);
    w.F32(0), w.F32(0);
    w.I32(x), w.I32(y);
    w.U32(uint32_t(n));
    // Offsets count from the start of the record, whose fixed part is 76 bytes. The advances
    // follow the string rounded up to 4 bytes: 5 characters end at 81, so offDx is 84. An offset
    // of 0 says there are no advances.
    const uint32_t offString = 76, offDx = dx ? uint32_t(76 + ((n + 3) & ~size_t(3))) : 0;
    w.U32(offString);
    // Other option bits are dropped, so they can't change how the string is read.
    w.U32(options & (ETO_OPAQUE | ETO_CLIPPED));
    w.Rect(rc ? *rc : RECT{0, 0, -1, -1});
    w.U32(offDx);
    w.Bytes(s, n);
    w.Pad4();
    // WMF advances are signed 16-bit values and EMF ones are 32-bit, hence the widening one by
    // one.
    if (dx)
        for (size_t i = 0; i < n; ++i)
            w.I32(RdI16(dx + 2 * i));
    m_out.End();
    Grow(x, y);
    if (rc)
        GrowBox(rc->left, rc->top, rc->right, rc->bottom);
    return true;
}

// Writes a packed DIB that starts at word at and runs to the end of the record. x, y, w and h give
// the destination, sx, sy, sw and sh the source. Nothing is written unless the DIB passes its
// checks.
bool WmfConverter::Dib(const WmfRecord& r, size_t at, uint32_t usage, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint32_t rop,
                       bool topDownSource)
{
    if (r.nParams < at + 20)
        return false;
    const uint8_t* dib = r.params + 2 * at;
    const size_t total = 2 * (r.nParams - at);
    // Checked in two passes, because the header's length isn't known beforehand: the first finds
    // headerBytes with no limit on the pixels, the second checks again with the bytes that really
    // follow the header.
    size_t headerBytes = 0;
    if (!CheckDibBlock(dib, total, SIZE_MAX, &headerBytes)
        || !CheckDibBlock(dib, headerBytes, total - headerBytes, nullptr))
        return false;
    // The blit records count the source from its top; a bottom-up DIB
    // counts from its lower edge.
    const int32_t height = RdI32(dib + 8);
    // For a DIB 100 rows high, a source starting 10 rows from the top and 30 high becomes 100 - 10
    // - 30 = 60. A negative height means the rows already run from the top, so sy stays.
    if (topDownSource && height > 0)
        sy = height - sy - sh;
    m_out.Begin(emr::STRETCHDIBITS);
    ByteWriter& o = m_out.W();
    o.Rect(RECT{0, 0, -1, -1});
    o.I32(x), o.I32(y), o.I32(sx), o.I32(sy), o.I32(sw), o.I32(sh);
    // The fixed part is 80 bytes; the header follows it and the pixels start at the next multiple
    // of 4. A 40-byte header puts them at 120. The padding written between the two copies below
    // has to agree with this offset.
    o.U32(80), o.U32(uint32_t(headerBytes));
    o.U32(uint32_t(80 + ((headerBytes + 3) & ~size_t(3)))), o.U32(uint32_t(total - headerBytes));
    o.U32(usage), o.U32(rop), o.I32(w), o.I32(h);
    o.Bytes(dib, headerBytes);
    o.Pad4();
    o.Bytes(dib + headerBytes, total - headerBytes);
    m_out.End();
    GrowBox(x, y, x + w, y + h);
    return true;
}

// Modes, colours and saved states.
std::optional<bool> WmfConverter::SettingRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_SETBKMODE:
    case META_SETROP2:
    case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE:
    case META_SETTEXTALIGN: {
        if (!r.Has(1))
            return false;
        const uint32_t type = r.function == META_SETBKMODE ? emr::SETBKMODE
            : r.function == META_SETROP2                   ? emr::SETROP2
            : r.function == META_SETPOLYFILLMODE           ? emr::SETPOLYFILLMODE
            : r.function == META_SETSTRETCHBLTMODE         ? emr::SETSTRETCHBLTMODE
                                                           : emr::SETTEXTALIGN;
        // These records share one layout, a single word widened without sign. Further words are
        // ignored.
        m_out.Value(type, r.W(0));
        return true;
    }
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
        if (!r.Has(2))
            return false;
        // Keeps the three colour bytes and clears the top one, where a COLORREF carries its
        // palette flags: 0x02FF8040 becomes 0x00FF8040.
        m_out.Value(r.function == META_SETBKCOLOR ? emr::SETBKCOLOR : emr::SETTEXTCOLOR, r.D(0) & 0xFFFFFF);
        return true;
    case META_SAVEDC:
        // Limits how deep a file can make the stack grow; a save beyond that isn't written either.
        if (m_saved.size() >= 1024)
            return false;
        m_saved.push_back(m_page);
        m_out.Begin(emr::SAVEDC);
        m_out.End();
        return true;
    case META_RESTOREDC: {
        if (!r.Has(1))
            return false;
        // A negative number counts back from the latest save, a positive one names a level from
        // the oldest. With 3 saves, 1 becomes 1 - 4 = -3, the first save, while 4 becomes 0 and is
        // refused. The EMF record gets the relative form.
        int rel = r.S(0);
        if (rel > 0)
            rel -= int(m_saved.size()) + 1;
        if (rel >= 0 || -rel > int(m_saved.size()))
            return false;
        // Read before the resize, which discards this entry along with the later ones.
        m_page = m_saved[m_saved.size() - size_t(-rel)];
        m_saved.resize(m_saved.size() - size_t(-rel));
        m_out.Value(emr::RESTOREDC, uint32_t(rel));
        return true;
    }
    default:
        return std::nullopt;
    }
}

// The mapping mode, window and viewport: kept in the page mapping as well,
// for the bounds and the frame.
std::optional<bool> WmfConverter::MappingRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_SETMAPMODE:
        if (!r.Has(1) || r.W(0) < MM_TEXT || r.W(0) > MM_ANISOTROPIC)
            return false;
        m_page.nMode = r.W(0);
        m_out.Value(emr::SETMAPMODE, r.W(0));
        // Mode and window extent can come in either order, so both records call this; it does
        // nothing until the two are in place.
        ViewportForWindow();
        return true;
    case META_SETWINDOWORG:
    case META_SETVIEWPORTORG:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG: {
        if (!r.Has(2))
            return false;
        const bool window = r.function == META_SETWINDOWORG || r.function == META_OFFSETWINDOWORG;
        const bool offset = r.function == META_OFFSETWINDOWORG || r.function == META_OFFSETVIEWPORTORG;
        POINT& org = window ? m_page.wOrg : m_page.vOrg;
        // Parameters come as y, then x. Offsets are resolved here and written as absolute origins:
        // from (10, 20), the words 5 and 3 give (13, 25).
        org = offset ? POINT{org.x + r.S(1), org.y + r.S(0)} : POINT{r.S(1), r.S(0)};
        m_out.Point(window ? emr::SETWINDOWORGEX : emr::SETVIEWPORTORGEX, org.x, org.y);
        // Moves the frame's window along with its origin. Before any extent is set there is
        // nothing to move, and the extent record picks up wOrg itself.
        if (window && m_bWindowSet)
            m_window = RECT{org.x, org.y, org.x + m_page.wExt.cx, org.y + m_page.wExt.cy};
        return true;
    }
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTEXT: {
        // A zero extent would leave the page mapping dividing by zero, so it is refused before any
        // state changes.
        if (!r.Has(2) || r.S(0) == 0 || r.S(1) == 0)
            return false;
        const SIZE ext{r.S(1), r.S(0)};
        if (r.function == META_SETWINDOWEXT) {
            m_page.wExt = ext;
            if (!m_bWindowSet) {
                m_bWindowSet = true;
            }
            // Each new window extent replaces the last, so the frame comes from the final one.
            m_window = RECT{m_page.wOrg.x, m_page.wOrg.y, m_page.wOrg.x + ext.cx, m_page.wOrg.y + ext.cy};
            m_out.Point(emr::SETWINDOWEXTEX, ext.cx, ext.cy);
            ViewportForWindow();
        } else {
            m_page.vExt = ext;
            // From here on ViewportForWindow leaves the viewport alone.
            m_bViewportSet = true;
            m_out.Point(emr::SETVIEWPORTEXTEX, ext.cx, ext.cy);
        }
        return true;
    }
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: {
        // yDenom, yNum, xDenom, xNum
        if (!r.Has(4) || !r.S(0) || !r.S(1) || !r.S(2) || !r.S(3))
            return false;
        SIZE& ext = r.function == META_SCALEWINDOWEXT ? m_page.wExt : m_page.vExt;
        // Multiplies first, because the ratio alone would be cut to an integer: 300 scaled by 2
        // over 3 is 600 / 3 = 200, while 2 / 3 first would give 0.
        const long cx = long(ext.cx) * r.S(3) / r.S(2), cy = long(ext.cy) * r.S(1) / r.S(0);
        if (!cx || !cy)
            return false;
        ext = SIZE{LONG(cx), LONG(cy)};
        m_out.Begin(r.function == META_SCALEWINDOWEXT ? emr::SCALEWINDOWEXTEX : emr::SCALEVIEWPORTEXTEX);
        // EMF wants xNum, xDenom, yNum, yDenom, the reverse of the order read.
        m_out.W().I32(r.S(3)), m_out.W().I32(r.S(2)), m_out.W().I32(r.S(1)), m_out.W().I32(r.S(0));
        m_out.End();
        return true;
    }
    default:
        return std::nullopt;
    }
}

// A font, its face name converted to UTF-16.
bool WmfConverter::ConvertFont(const WmfRecord& r)
{
    // Nine words are the fixed part: five 16-bit metrics and eight single-byte fields, 18 bytes.
    // It also keeps the subtraction for the name's room from wrapping.
    if (!r.Has(9))
        return false;
    const int slot = NewSlot(kFont);
    if (!slot)
        return false;
    m_out.Begin(emr::EXTCREATEFONTINDIRECTW);
    ByteWriter& w = m_out.W();
    w.U32(uint32_t(slot));
    for (int i = 0; i < 5; ++i)
        w.I32(r.S(size_t(i)));
    // These fields are single bytes in both formats, so they are copied as they stand, while the
    // five metrics before them are widened.
    w.Bytes(r.params + 10, 8);
    // The face name: bytes of the ANSI code page, ended by NUL or by the record.
    const size_t room = std::min<size_t>(32, 2 * r.nParams - 18);
    size_t n = 0;
    while (n < room && r.params[18 + n])
        ++n;
    std::u16string face =
        TextToUtf16(reinterpret_cast<const char*>(r.params + 18), std::min<size_t>(n, 31), GetACP(), false);
    for (char16_t c : face)
        w.U16(uint16_t(c));
    // Fills the name field up to 32 units. The 31-byte limit leaves a terminating zero as long as
    // a byte yields at most one UTF-16 unit; a longer result would make this count wrap.
    w.Zeros(2 * (32 - face.size()));
    m_out.End();
    return true;
}

// A pattern brush of a packed DIB, checked before it is copied.
bool WmfConverter::ConvertDibPatternBrush(const WmfRecord& r)
{
    // Two words for style and usage, then at least the 40 bytes of a bitmap header.
    if (!r.Has(2 + 20))
        return false;
    const uint8_t* dib = r.params + 4;
    const size_t total = 2 * (r.nParams - 2);
    size_t headerBytes = 0;
    const uint32_t usage = r.W(1);
    if ((usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
        || !CheckDibBlock(dib, total, SIZE_MAX, &headerBytes)
        || !CheckDibBlock(dib, headerBytes, total - headerBytes, nullptr))
        return false;
    // Taken only after the DIB has passed, so a refused brush leaves the table as it was.
    const int slot = NewSlot(kBrush);
    if (!slot)
        return false;
    m_out.Begin(emr::CREATEDIBPATTERNBRUSHPT);
    ByteWriter& w = m_out.W();
    w.U32(uint32_t(slot)), w.U32(usage);
    w.U32(32), w.U32(uint32_t(headerBytes));
    // Same layout rule as in Dib, here after a fixed part of 32 bytes: a 40-byte header ends at
    // 72, where the pixels start.
    w.U32(uint32_t(32 + ((headerBytes + 3) & ~size_t(3)))), w.U32(uint32_t(total - headerBytes));
    w.Bytes(dib, headerBytes);
    w.Pad4();
    w.Bytes(dib + headerBytes, total - headerBytes);
    m_out.End();
    return true;
}

// Objects made, selected and deleted: WMF index i is EMF slot i + 1.
std::optional<bool> WmfConverter::ObjectRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTPALETTE: {
        // Refuses an index past the table or one that holds no object, so no EMF record names a
        // slot that was never made.
        if (!r.Has(1) || r.W(0) >= m_objects.size() || m_objects[r.W(0)] == kFree)
            return false;
        const uint32_t slot = r.W(0) + 1u;
        const int kind = m_objects[r.W(0)];
        if (kind == kOther)
            return false;
        if (r.function == META_DELETEOBJECT) {
            // The index is free from now on, and the next object created may take it.
            m_objects[r.W(0)] = kFree;
            m_out.Value(emr::DELETEOBJECT, slot);
        } else {
            // The object's kind decides, not the WMF function, so a palette chosen with
            // META_SELECTOBJECT still becomes a palette selection.
            m_out.Value(kind == kPalette ? emr::SELECTPALETTE : emr::SELECTOBJECT, slot);
        }
        return true;
    }
    case META_CREATEPENINDIRECT: {
        if (!r.Has(5))
            return false;
        const int slot = NewSlot(kPen);
        if (!slot)
            return false;
        m_out.Begin(emr::CREATEPEN);
        // The width is a point of which only x counts; word 2, its y, is passed over and written
        // as 0. The colour follows in words 3 and 4.
        m_out.W().U32(uint32_t(slot)), m_out.W().U32(r.W(0)), m_out.W().I32(r.S(1)), m_out.W().I32(0);
        m_out.W().U32(r.D(3) & 0xFFFFFF);
        m_out.End();
        return true;
    }
    case META_CREATEBRUSHINDIRECT: {
        if (!r.Has(4))
            return false;
        const int slot = NewSlot(kBrush);
        if (!slot)
            return false;
        m_out.Begin(emr::CREATEBRUSHINDIRECT);
        m_out.W().U32(uint32_t(slot)), m_out.W().U32(r.W(0)), m_out.W().U32(r.D(1) & 0xFFFFFF),
            m_out.W().U32(r.W(3));
        m_out.End();
        return true;
    }
    case META_CREATEFONTINDIRECT:
        return ConvertFont(r);
    case META_CREATEPALETTE: {
        // An entry is 4 bytes, or two words, so 16 entries need 2 + 32 = 34 words. The count is
        // limited before anything is copied.
        if (!r.Has(2) || r.W(1) == 0 || r.W(1) > 1024 || !r.Has(2 + 2 * size_t(r.W(1))))
            return false;
        const int slot = NewSlot(kPalette);
        if (!slot)
            return false;
        m_out.Begin(emr::CREATEPALETTE);
        // The version is written as a constant, whatever word 0 of the record says.
        m_out.W().U32(uint32_t(slot)), m_out.W().U16(0x300), m_out.W().U16(r.W(1));
        m_out.W().Bytes(r.params + 4, 4 * size_t(r.W(1)));
        m_out.End();
        return true;
    }
    case META_REALIZEPALETTE:
        m_out.Begin(emr::REALIZEPALETTE);
        m_out.End();
        return true;
    case META_DIBCREATEPATTERNBRUSH:
        return ConvertDibPatternBrush(r);
    default:
        return std::nullopt;
    }
}

// Lines, polygons, boxes, arcs, flood fills and pixels, each growing the
// bounds.
std::optional<bool> WmfConverter::FigureRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_MOVETO:
    case META_LINETO:
        if (!r.Has(2))
            return false;
        // WMF stores y before x, EMF x before y, hence the swapped indexes.
        m_out.Point(r.function == META_MOVETO ? emr::MOVETOEX : emr::LINETO, r.S(1), r.S(0));
        Grow(r.S(1), r.S(0));
        return true;
    case META_POLYGON:
    case META_POLYLINE: {
        // The count is read as signed, so 0x8000 and above are refused as negative. A triangle
        // needs 1 + 2 * 3 = 7 words.
        if (!r.Has(1) || r.S(0) < 1 || !r.Has(1 + 2 * size_t(r.S(0))))
            return false;
        Poly(r, r.function == META_POLYGON ? emr::POLYGON16 : emr::POLYLINE16, 1, size_t(r.S(0)));
        return true;
    }
    case META_POLYPOLYGON: {
        if (!r.Has(1) || r.S(0) < 1 || !r.Has(1 + size_t(r.S(0))))
            return false;
        const size_t nPolys = size_t(r.S(0));
        // Adds up the points before anything is written. With at most 32767 polygons of at most
        // 32767 points, neither the sum nor its double wraps, even in 32 bits.
        size_t total = 0;
        for (size_t i = 0; i < nPolys; ++i) {
            if (r.S(1 + i) < 0)
                return false;
            total += size_t(r.S(1 + i));
        }
        // Two triangles need one word for the count, two for the sizes and twelve for the points:
        // 15 in all.
        if (!r.Has(1 + nPolys + 2 * total))
            return false;
        m_out.Begin(emr::POLYPOLYGON16);
        ByteWriter& w = m_out.W();
        w.Rect(RECT{0, 0, -1, -1});
        w.U32(uint32_t(nPolys)), w.U32(uint32_t(total));
        for (size_t i = 0; i < nPolys; ++i)
            w.U32(uint32_t(r.S(1 + i)));
        for (size_t i = 0; i < total; ++i) {
            // The points of all polygons run on without a break, starting right after the sizes.
            const int x = r.S(1 + nPolys + 2 * i), y = r.S(2 + nPolys + 2 * i);
            w.U16(uint16_t(x)), w.U16(uint16_t(y));
            Grow(x, y);
        }
        m_out.End();
        return true;
    }
    case META_RECTANGLE:
    case META_ELLIPSE:
        if (!r.Has(4))
            return false;
        Rect(r, r.function == META_RECTANGLE ? emr::RECTANGLE : emr::ELLIPSE);
        return true;
    case META_ROUNDRECT: {
        if (!r.Has(6))
            return false;
        m_out.Begin(emr::ROUNDRECT);
        m_out.W().Rect(RECT{r.S(5), r.S(4), r.S(3), r.S(2)});
        // Corner ellipse, width then height; the record holds them the other way round.
        m_out.W().I32(r.S(1)), m_out.W().I32(r.S(0));
        m_out.End();
        GrowBox(r.S(5), r.S(4), r.S(3), r.S(2));
        return true;
    }
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        if (!r.Has(8))
            return false;
        m_out.Begin(r.function == META_ARC ? emr::ARC : r.function == META_PIE ? emr::PIE : emr::CHORD);
        m_out.W().Rect(RECT{r.S(7), r.S(6), r.S(5), r.S(4)});
        // The start point and then the end point of the arc, each turned from y, x into x, y.
        m_out.W().I32(r.S(3)), m_out.W().I32(r.S(2)), m_out.W().I32(r.S(1)), m_out.W().I32(r.S(0));
        m_out.End();
        // Counts the whole ellipse's box, even when the arc covers a small part of it.
        GrowBox(r.S(7), r.S(6), r.S(5), r.S(4));
        return true;
    }
    case META_EXTFLOODFILL:
        if (!r.Has(5))
            return false;
        m_out.Begin(emr::EXTFLOODFILL);
        m_out.W().I32(r.S(4)), m_out.W().I32(r.S(3)), m_out.W().U32(r.D(1) & 0xFFFFFF),
            m_out.W().U32(uint16_t(r.S(0)));
        m_out.End();
        // How far the fill spreads depends on the surface it is played on, so only the starting
        // point can be counted.
        Grow(r.S(4), r.S(3));
        return true;
    case META_SETPIXEL:
        if (!r.Has(4))
            return false;
        m_out.Begin(emr::SETPIXELV);
        m_out.W().I32(r.S(3)), m_out.W().I32(r.S(2)), m_out.W().U32(r.D(0) & 0xFFFFFF);
        m_out.End();
        Grow(r.S(3), r.S(2));
        return true;
    default:
        return std::nullopt;
    }
}

// Texts, with or without a rectangle and advances.
std::optional<bool> WmfConverter::TextRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_TEXTOUT: {
        if (!r.Has(1) || r.S(0) < 0)
            return false;
        // The string is padded to a whole word and the position comes after it. Five characters
        // take 3 words, which puts y at word 4 and x at word 5.
        const size_t n = size_t(r.S(0)), words = (n + 1) / 2;
        if (!r.Has(1 + words + 2))
            return false;
        return Text(r.S(2 + words), r.S(1 + words), 0, nullptr, r.params + 2, n, nullptr);
    }
    case META_EXTTEXTOUT: {
        if (!r.Has(4) || r.S(2) < 0)
            return false;
        const size_t n = size_t(r.S(2));
        const uint32_t options = r.W(3);
        size_t at = 4;
        RECT rc{};
        // The rectangle is in the record only when one of these two options is set; it moves the
        // string from word 4 to word 8.
        const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        if (hasRect) {
            if (!r.Has(8))
                return false;
            rc = RECT{r.S(4), r.S(5), r.S(6), r.S(7)};
            at = 8;
        }
        const size_t words = (n + 1) / 2;
        if (!r.Has(at + words))
            return false;
        // Advances are optional and have no flag: they are there if the record still has n words
        // after the string. A shorter remainder is ignored, and the text then plays with the
        // font's own advances.
        const uint8_t* dx = r.Has(at + words + n) && n ? r.params + 2 * (at + words) : nullptr;
        return Text(r.S(1), r.S(0), options, hasRect ? &rc : nullptr, r.params + 2 * at, n, dx);
    }
    default:
        return std::nullopt;
    }
}

// Pattern blits and DIBs.
std::optional<bool> WmfConverter::BlitRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_PATBLT: {
        if (!r.Has(6))
            return false;
        const int32_t x = r.S(5), y = r.S(4), w = r.S(3), h = r.S(2);
        m_out.Begin(emr::BITBLT);
        ByteWriter& o = m_out.W();
        // These bounds include their last row and column, hence the 1 taken off; GrowBox below is
        // given the full edges.
        o.Rect(RECT{x, y, x + w - 1, y + h - 1});
        o.I32(x), o.I32(y), o.I32(w), o.I32(h), o.U32(r.D(0));
        o.I32(0), o.I32(0);
        o.F32(1), o.F32(0), o.F32(0), o.F32(1), o.F32(0), o.F32(0);
        // The zeros at the end are the offsets and sizes of a source bitmap, which says there is
        // none.
        o.U32(0), o.U32(0), o.Zeros(16);
        m_out.End();
        GrowBox(x, y, x + w, y + h);
        return true;
    }
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT: {
        // Without a bitmap the record is a pattern blit with a spare word.
        const bool stretch = r.function == META_DIBSTRETCHBLT;
        // Words before the DIB. A record with exactly one more is the form without a bitmap.
        const size_t fixed = stretch ? 10 : 8;
        if (!r.Has(fixed))
            return false;
        const uint32_t rop = r.D(0);
        if (r.nParams == fixed + 1) {
            // Without a bitmap there is no source to combine, so only operations that ignore the
            // source can be converted.
            if (Rop3UsesSource(rop))
                return false;
            WmfRecord pat;
            pat.function = META_PATBLT;
            const size_t base = stretch ? 7 : 5;  // after the spare word: height, width, y, x
            uint8_t buf[12];
            // Puts together the six words META_PATBLT reads: the raster operation, then height,
            // width, y and x, skipping the source fields. buf lives only in this block, which is
            // enough because Record writes its output before it returns.
            std::memcpy(buf, r.params, 4);
            std::memcpy(buf + 4, r.params + 2 * base, 8);
            pat.params = buf;
            pat.nParams = 6;
            return Record(pat);
        }
        if (stretch)  // rop, srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest, DIB
            return Dib(r, 10, DIB_RGB_COLORS, r.S(9), r.S(8), r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.S(2),
                       rop, true);
        // rop, ySrc, xSrc, height, width, yDest, xDest, DIB
        return Dib(r, 8, DIB_RGB_COLORS, r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.S(2), r.S(5), r.S(4), rop,
                   true);
    }
    case META_STRETCHDIB:
        // rop, usage, srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest, DIB
        if (!r.Has(11) || (r.W(2) != DIB_RGB_COLORS && r.W(2) != DIB_PAL_COLORS))
            return false;
        // The source origin passes through unflipped here, unlike for the two blits above.
        return Dib(r, 11, r.W(2), r.S(10), r.S(9), r.S(8), r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.D(0),
                   false);
    default:
        return std::nullopt;
    }
}

// Clip rectangles and the clip region's offset.
std::optional<bool> WmfConverter::ClipRecord(const WmfRecord& r)
{
    switch (r.function) {
    case META_INTERSECTCLIPRECT:
    case META_EXCLUDECLIPRECT:
        if (!r.Has(4))
            return false;
        m_out.Begin(r.function == META_INTERSECTCLIPRECT ? emr::INTERSECTCLIPRECT : emr::EXCLUDECLIPRECT);
        // Stored as bottom, right, top, left. Clipping draws nothing, so the bounds don't grow.
        m_out.W().Rect(RECT{r.S(3), r.S(2), r.S(1), r.S(0)});
        m_out.End();
        return true;
    case META_OFFSETCLIPRGN:
        if (!r.Has(2))
            return false;
        m_out.Point(emr::OFFSETCLIPRGN, r.S(1), r.S(0));
        return true;
    default:
        return std::nullopt;
    }
}

// Offers the record to one family after another until one answers. A function belongs to a single
// family, so the order of the table doesn't affect the result.
bool WmfConverter::Record(const WmfRecord& r)
{
    // Each step converts the records of its own family: false when the
    // record is damaged.
    using Step = std::optional<bool> (WmfConverter::*)(const WmfRecord&);
    static constexpr Step kSteps[] = {
        &WmfConverter::SettingRecord, &WmfConverter::MappingRecord, &WmfConverter::ObjectRecord,
        &WmfConverter::FigureRecord,  &WmfConverter::TextRecord,    &WmfConverter::BlitRecord,
        &WmfConverter::ClipRecord,
    };
    // The test asks whether there is an answer, not whether it is true: a family that reports
    // damage with false ends the search as well.
    for (Step step : kSteps)
        if (const std::optional<bool> converted = (this->*step)(r))
            return *converted;
    // Objects this converter does not make still take their index.
    if (r.function == 0x00F8 || r.function == 0x01F9 || r.function == 0x06FF || r.function == 0x02FD)
        NewSlot(kOther);
    // A record no family knows is skipped and counts as undamaged.
    return true;
}

}  // namespace

bool WmfToEmf(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    WmfConverter c;
    return c.Convert(data, size, out);
}

}  // namespace platform::gdi
