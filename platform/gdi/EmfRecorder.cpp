// The recorder behind a recording DC, first half: the record framing, the
// object table (lowest free slot at first selection, stock objects by index),
// the bounds in device units, the state records and the header written when
// the recording ends.
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/base/CodePage.h"
#include "platform/gdi/FontInternal.h"
#include "platform/gdi/GdiDib.h"

namespace platform::gdi {

namespace {

// The live recorders, told when an object they gave a slot is deleted.
std::set<EmfRecorder*>& Recorders()
{
    // Built at first use, so it doesn't depend on the order of static initialisation. The set
    // doesn't own the recorders: the constructor enters each one and RecorderDeleter takes it out.
    static std::set<EmfRecorder*> s_recorders;
    return s_recorders;
}

// Writes exactly units 16-bit values, the last of them zero. A longer name is cut to units - 1, a
// shorter one filled up: "Arial" in 32 units is 10 bytes of text and 54 of zeros. maxBytes stops
// the scan when the name has no terminator. units must be at least 1, or units - 1 wraps.
void PutUtf16Name(ByteWriter& w, const char* name, size_t maxBytes, size_t units)
{
    size_t n = 0;
    while (n < maxBytes && name[n])
        ++n;
    std::u16string u = TextToUtf16(name, n, GetACP(), false);
    u.resize(std::min(u.size(), units - 1));
    for (char16_t c : u)
        w.U16(uint16_t(c));
    w.Zeros(2 * (units - u.size()));
}

}  // namespace

// Compares by address, so only the stock object itself matches, not an object with equal
// attributes. Without a match the result is -1, on which Select gives up.
int StockIndexOf(const GdiObject* obj)
{
    for (int i = WHITE_BRUSH; i <= DEFAULT_GUI_FONT; ++i)
        if (StockObject(i) == obj)
            return i;
    return -1;
}

void RecorderDeleter::operator()(EmfRecorder* p) const
{
    // Out of the set before the delete, or NotifyRecordersOfDelete would later call through a
    // dangling pointer.
    Recorders().erase(p);
    delete p;
}

void NotifyRecordersOfDelete(GdiObject* obj)
{
    // Each live recorder is told, since an object may hold a slot in several at once; one that
    // never gave it a slot ignores the call.
    for (EmfRecorder* r : Recorders())
        r->Deleted(obj);
}

EmfRecorder::EmfRecorder(DeviceContext& dc, const RECT* frame, std::u16string description)
    : m_dc(dc)
    , m_description(std::move(description))
{
    // The frame is copied. Without one, Finish derives it from the drawn bounds.
    if (frame) {
        m_bHasFrame = true;
        m_frame = *frame;
    }
    Recorders().insert(this);
}

// Leaves a zero in the size field for End to patch. There is a single m_recordStart, so records
// can't nest: one must be ended before the next begins.
void EmfRecorder::Begin(uint32_t type)
{
    m_recordStart = m_bytes.size();
    m_w.U32(type);
    m_w.U32(0);
}

void EmfRecorder::End()
{
    // Padding comes first, so the patched size includes it and the next record starts on a 4-byte
    // boundary. The size also counts the 8 bytes from Begin: a record with one value is 12 bytes.
    m_w.Pad4();
    m_w.Patch32(m_recordStart + 4, uint32_t(m_bytes.size() - m_recordStart));
    ++m_nRecords;
}

void EmfRecorder::Simple(uint32_t type)
{
    Begin(type);
    End();
}

void EmfRecorder::Value(uint32_t type, uint32_t value)
{
    Begin(type);
    m_w.U32(value);
    End();
}

void EmfRecorder::Point(uint32_t type, int32_t x, int32_t y)
{
    Begin(type);
    m_w.I32(x);
    m_w.I32(y);
    End();
}

void EmfRecorder::Box(uint32_t type, const RECT& rc)
{
    Begin(type);
    m_w.Rect(rc);
    End();
}

void EmfRecorder::Scale(uint32_t type, int xNum, int xDenom, int yNum, int yDenom)
{
    Begin(type);
    m_w.I32(xNum), m_w.I32(xDenom), m_w.I32(yNum), m_w.I32(yDenom);
    End();
}

void EmfRecorder::Transform(uint32_t type, const Affine& x, DWORD mode)
{
    Begin(type);
    const XFORM xf = x.ToXform();
    m_w.F32(xf.eM11), m_w.F32(xf.eM12), m_w.F32(xf.eM21), m_w.F32(xf.eM22), m_w.F32(xf.eDx), m_w.F32(xf.eDy);
    // Only this type carries the mode after the six floats, giving 36 bytes; otherwise the record
    // ends at 32.
    if (type == emr::MODIFYWORLDTRANSFORM)
        m_w.U32(mode);
    End();
}

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------

uint32_t EmfRecorder::SlotOf(GdiObject* obj)
{
    auto it = m_slotOf.find(obj);
    // 0 can stand for "no slot" because it is never a valid object index: CheckRecord refuses it
    // too.
    return it == m_slotOf.end() ? 0 : it->second;
}

// Writes the creation record first and takes the slot only at the end, so an early return of 0
// leaves both the table and the bytes as they were.
uint32_t EmfRecorder::CreateRecord(GdiObject* obj)
{
    const uint32_t slot = m_freeSlots.empty() ? uint32_t(m_slots.size()) : m_freeSlots.top();
    if (slot >= kMaxEmfHandles)
        return 0;

    switch (obj->m_nType) {
    case OBJ_PEN: {
        auto* pen = static_cast<PenObject*>(obj);
        // CREATEPEN is used only for plain line styles. Any bit outside the style mask, such as
        // PS_GEOMETRIC, an end cap or a join, goes to EXTCREATEPEN.
        if ((pen->m_style & ~UINT(PS_STYLE_MASK)) == 0) {
            Begin(emr::CREATEPEN);
            m_w.U32(slot);
            m_w.U32(pen->m_style);
            m_w.I32(pen->m_nWidth);
            // The width is stored as a point, of which only x counts.
            m_w.I32(0);
            m_w.U32(pen->m_color);
        } else {
            Begin(emr::EXTCREATEPEN);
            m_w.U32(slot);
            // Offsets and sizes of a bitmap header and its bits. CheckRecord skips their check
            // when the header size, at 16, is zero.
            m_w.Zeros(16);  // no brush bitmap
            m_w.U32(pen->m_style);
            m_w.U32(uint32_t(pen->m_nWidth));
            m_w.U32(BS_SOLID);
            m_w.U32(pen->m_color);
            m_w.U32(0);
            m_w.U32(0);  // no style entries
        }
        End();
        break;
    }
    case OBJ_BRUSH: {
        auto* brush = static_cast<BrushObject*>(obj);
        if (brush->m_style == BS_PATTERN) {
            // The pattern as a DIB: 1 bit for monochrome patterns (which take
            // the text and background colours where they are used), else 32.
            const int w = brush->m_nPatWidth, h = brush->m_nPatHeight;
            const bool mono = brush->m_bPatMono;
            std::vector<uint8_t> bmi, bits;
            ByteWriter b(bmi);
            b.U32(40), b.I32(w), b.I32(h), b.U16(1), b.U16(mono ? 1 : 32), b.U32(0);
            // DIB rows end on 4-byte boundaries: a mono width of 8 takes 4 bytes, 33 takes 8. Rows
            // of 32-bit pixels are aligned already.
            const uint32_t stride = mono ? uint32_t((w + 31) / 32 * 4) : uint32_t(w) * 4;
            b.U32(stride * uint32_t(h)), b.I32(0), b.I32(0), b.U32(mono ? 2 : 0), b.U32(0);
            if (mono) {
                // The colour table: a 0 bit is black, a 1 bit white, matching the test for white
                // below.
                b.U32(0x000000), b.U32(0xFFFFFF);
            }
            bits.assign(size_t(stride) * size_t(h), 0);
            for (int y = 0; y < h; ++y) {
                // The positive height in the header means bottom-up rows, so the pattern's top row
                // goes last: with h = 8, y = 0 lands in row 7.
                uint8_t* row = bits.data() + size_t(h - 1 - y) * stride;
                for (int x = 0; x < w; ++x) {
                    uint32_t px = brush->m_patPixels[size_t(y) * size_t(w) + size_t(x)];
                    if (mono) {
                        // Only pure white sets a bit; the rest stay 0 from the assign. The
                        // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                        if ((px & 0xFFFFFF) == 0xFFFFFF)
                            row[x / 8] |= uint8_t(0x80 >> (x % 8));
                    } else {
                        row[4 * x] = uint8_t(px), row[4 * x + 1] = uint8_t(px >> 8),
                                row[4 * x + 2] = uint8_t(px >> 16);
                    }
                }
            }
            Begin(mono ? emr::CREATEMONOBRUSH : emr::CREATEDIBPATTERNBRUSHPT);
            m_w.U32(slot);
            m_w.U32(DIB_RGB_COLORS);
            // Room for the offsets and sizes that CheckRecord reads at 16 to 28. The place is kept
            // as an index, since a pointer would not survive the buffer growing.
            const size_t fields = m_bytes.size();
            m_w.Zeros(16);
            WriteDib(fields, bmi, bits);
        } else {
            Begin(emr::CREATEBRUSHINDIRECT);
            m_w.U32(slot);
            m_w.U32(brush->m_style);
            m_w.U32(brush->m_color);
            m_w.U32(uint32_t(brush->m_nHatch));
        }
        End();
        break;
    }
    case OBJ_FONT: {
        const LOGFONT& lf = static_cast<FontObject*>(obj)->m_lf;
        Begin(emr::EXTCREATEFONTINDIRECTW);
        m_w.U32(slot);
        m_w.I32(lf.lfHeight), m_w.I32(lf.lfWidth), m_w.I32(lf.lfEscapement), m_w.I32(lf.lfOrientation);
        m_w.I32(lf.lfWeight);
        m_w.U8(lf.lfItalic), m_w.U8(lf.lfUnderline), m_w.U8(lf.lfStrikeOut), m_w.U8(lf.lfCharSet);
        m_w.U8(lf.lfOutPrecision), m_w.U8(lf.lfClipPrecision), m_w.U8(lf.lfQuality);
        m_w.U8(lf.lfPitchAndFamily);
        // The name starts at offset 40 of the record, where CheckFaceName looks for a zero within
        // 32 units; the forced final zero meets that check.
        PutUtf16Name(m_w, lf.lfFaceName, LF_FACESIZE, 32);
        End();
        break;
    }
    case OBJ_PAL: {
        auto* pal = static_cast<PaletteObject*>(obj);
        Begin(emr::CREATEPALETTE);
        m_w.U32(slot);
        m_w.U16(0x300);
        m_w.U16(uint16_t(pal->m_entries.size()));
        for (const PALETTEENTRY& e : pal->m_entries)
            m_w.U8(e.peRed), m_w.U8(e.peGreen), m_w.U8(e.peBlue), m_w.U8(e.peFlags);
        End();
        break;
    }
    default:
        // Other object types end here before any Begin, so no half-written record is left behind.
        return 0;
    }
    // A slot equal to the table's size is a new one; otherwise it came from the top of m_freeSlots
    // and must be popped, or the next object would get it as well.
    if (slot == m_slots.size())
        m_slots.push_back(nullptr);
    else
        m_freeSlots.pop();
    m_slots[slot] = obj;
    m_slotOf[obj] = slot;
    // The high-water mark, never lowered on deletion. Finish writes it as the handle count, and
    // readers want indexes below it: using slot 3 needs a count of 4.
    m_nMaxSlots = std::max<size_t>(m_nMaxSlots, slot + 1);
    return slot;
}

// The first selection of an ordinary object writes two records, creation and selection; later ones
// reuse the slot and write one. A stock object needs no slot, only its flagged index. On false no
// selection is recorded.
bool EmfRecorder::Select(GdiObject* obj)
{
    uint32_t index;
    if (obj->m_bStock) {
        int stock = StockIndexOf(obj);
        if (stock < 0)
            return false;
        index = kStockIndexFlag | uint32_t(stock);
    } else {
        index = SlotOf(obj);
        if (!index)
            index = CreateRecord(obj);
        if (!index)
            return false;
    }
    Value(emr::SELECTOBJECT, index);
    return true;
}

bool EmfRecorder::SelectPalette(PaletteObject* pal)
{
    uint32_t index;
    if (pal->m_bStock) {
        // A stock palette is recorded as DEFAULT_PALETTE without a search.
        index = kStockIndexFlag | DEFAULT_PALETTE;
    } else {
        index = SlotOf(pal);
        if (!index)
            index = CreateRecord(pal);
        if (!index)
            return false;
    }
    Value(emr::SELECTPALETTE, index);
    return true;
}

void EmfRecorder::Deleted(GdiObject* obj)
{
    uint32_t slot = SlotOf(obj);
    if (!slot)
        return;
    // The deletion is recorded before the slot is freed, so on playback it precedes the creation
    // record that reuses the slot.
    Value(emr::DELETEOBJECT, slot);
    m_slots[slot] = nullptr;
    m_freeSlots.push(slot);
    // A new object may be allocated at the same address; with the old entry still here, SlotOf
    // would take it for the deleted one.
    m_slotOf.erase(obj);
}

// ---------------------------------------------------------------------------
// Bounds
// ---------------------------------------------------------------------------

void EmfRecorder::GrowLogical(double l, double t, double r, double b)
{
    // The box's corners in device units.
    const Affine& m = m_dc.m_xform;
    // All four corners are needed: under a rotation any of them can be the outermost.
    const double xs[4] = {m.X(l, t), m.X(r, t), m.X(r, b), m.X(l, b)};
    const double ys[4] = {m.Y(l, t), m.Y(r, t), m.Y(r, b), m.Y(l, b)};
    auto clampL = [](double v) { return LONG(std::clamp(v, -2147483647.0, 2147483647.0)); };
    // Floor and ceil round outwards, so partly covered pixels count. The clamp comes before the
    // cast, as converting an out-of-range double to LONG is undefined.
    RECT d{
        clampL(std::floor(*std::min_element(xs, xs + 4))), clampL(std::floor(*std::min_element(ys, ys + 4))),
        clampL(std::ceil(*std::max_element(xs, xs + 4))), clampL(std::ceil(*std::max_element(ys, ys + 4)))};
    // The first box replaces m_bounds rather than joining it, so the bounds don't take in a point
    // that was never drawn.
    if (!m_bHasBounds) {
        m_bounds = d;
        m_bHasBounds = true;
        return;
    }
    m_bounds.left = std::min(m_bounds.left, d.left);
    m_bounds.top = std::min(m_bounds.top, d.top);
    m_bounds.right = std::max(m_bounds.right, d.right);
    m_bounds.bottom = std::max(m_bounds.bottom, d.bottom);
}

void EmfRecorder::GrowPoints(const POINT* pts, size_t n, bool stroke)
{
    if (n == 0)
        return;
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (size_t i = 1; i < n; ++i) {
        l = std::min<double>(l, pts[i].x), r = std::max<double>(r, pts[i].x);
        t = std::min<double>(t, pts[i].y), b = std::max<double>(b, pts[i].y);
    }
    double grow = 0;
    if (stroke) {
        const PenObject* pen = m_dc.m_state.pen.Get();
        // Half the pen's width, rounded up, in logical units before the transform: width 3 grows
        // each side by 2. Null and cosmetic pens add nothing.
        if (pen && pen->Style() != PS_NULL && !pen->IsCosmetic())
            grow = std::ceil(pen->m_nWidth / 2.0);
    }
    GrowLogical(l - grow, t - grow, r + grow, b + grow);
}

void EmfRecorder::GrowRect(RECT box, bool stroke, bool fill)
{
    // Filled and framed figures cover their box less the right and bottom edges.
    (void)fill;
    // Corners may come in either order: (10, 10) to (0, 0) gives the points (0, 0) and (9, 9).
    POINT pts[2] = {{std::min(box.left, box.right), std::min(box.top, box.bottom)},
                    {std::max(box.left, box.right) - 1, std::max(box.top, box.bottom) - 1}};
    GrowPoints(pts, 2, stroke);
}

// ---------------------------------------------------------------------------
// The end
// ---------------------------------------------------------------------------

std::vector<uint8_t> EmfRecorder::Finish()
{
    // Appends to m_bytes, so call this once, after the last drawing: a second call would add
    // another end record.
    Begin(emr::EOF_);
    m_w.U32(0);   // no palette
    m_w.U32(16);  // where it would be
    m_w.U32(20);  // this record's size
    End();

    const DeviceContext& dc = m_dc;
    const int horzRes = dc.m_nHorzRes, vertRes = dc.m_nVertRes;
    const int horzMm = dc.SizeMmX(), vertMm = dc.SizeMmY();
    // Nothing drawn is shown by an empty box, its right and bottom below its left and top.
    RECT bounds = m_bHasBounds ? m_bounds : RECT{0, 0, -1, -1};
    RECT frame = m_frame;
    if (!m_bHasFrame) {
        // The drawn bounds in 0.01 mm at the reference's resolution.
        // Clamped: drawings beyond about 8e7 pixels leave the 32-bit range
        // in these units.
        auto toFrame = [](LONG v, int dpi) {
            // An inch is 2540 units: 96 pixels at 96 dpi give 2540. Adding 0.5 before the floor
            // rounds to the nearest unit, for negative values too.
            const double d = std::floor(double(v) * 2540.0 / std::max(1, dpi) + 0.5);
            return LONG(std::clamp(d, -2147483648.0, 2147483647.0));
        };
        frame = m_bHasBounds ? RECT{toFrame(bounds.left, dc.m_nDpiX), toFrame(bounds.top, dc.m_nDpiY),
                                    toFrame(bounds.right, dc.m_nDpiX), toFrame(bounds.bottom, dc.m_nDpiY)}
                             : RECT{0, 0, -1, -1};
    }

    std::vector<uint8_t> out;
    ByteWriter w(out);
    const uint32_t nDesc = uint32_t(m_description.size());
    // The description's bytes rounded up to a multiple of 4: 3 units are 6 bytes and take 8. This
    // must agree with the Pad4 after the text below, or the first record would not start at
    // headerSize.
    const uint32_t headerSize = uint32_t(kEmfHeaderSize + ((2 * nDesc + 3) & ~3u));
    const uint32_t total = uint32_t(headerSize + m_bytes.size());
    w.U32(emr::HEADER);
    w.U32(headerSize);
    w.Rect(bounds);
    w.Rect(frame);
    w.U32(ENHMETA_SIGNATURE);
    w.U32(0x10000);
    w.U32(total);
    // One more for the header, which is a record itself but doesn't pass through End.
    w.U32(m_nRecords + 1);
    w.U16(uint16_t(m_nMaxSlots));
    w.U16(0);
    w.U32(nDesc);
    w.U32(nDesc ? uint32_t(kEmfHeaderSize) : 0);
    w.U32(m_nPalEntries);
    w.I32(horzRes), w.I32(vertRes);
    w.I32(horzMm), w.I32(vertMm);
    w.U32(0), w.U32(0), w.U32(0);  // no pixel format, no OpenGL
    // The device size in micrometres, 25400 to the inch: 1920 pixels at 96 dpi are 508000.
    w.I32(horzRes * 25400 / dc.m_nDpiX), w.I32(vertRes * 25400 / dc.m_nDpiY);
    for (char16_t c : m_description)
        w.U16(uint16_t(c));
    w.Pad4();
    // The records can be moved behind the header unchanged, because offsets inside them count from
    // the record's own start.
    w.Bytes(m_bytes.data(), m_bytes.size());
    return out;
}

// ---------------------------------------------------------------------------
// Text conversion
// ---------------------------------------------------------------------------

std::u16string TextToUtf16(const char* text, size_t n, UINT codePage, bool symbol)
{
    std::u16string out;
    if (symbol) {
        // Symbol fonts skip the code page: byte 0x41 becomes 0xF041. The BYTE cast keeps bytes
        // from 0x80 up from turning negative. Utf16ToText undoes this mapping.
        for (size_t i = 0; i < n; ++i)
            out.push_back(char16_t(0xF000 + BYTE(text[i])));
        return out;
    }
    // Byte by byte, so that each byte gives exactly one unit: the code
    // pages are single-byte ones.
    for (size_t i = 0; i < n; ++i) {
        std::string u8 = platform::AnsiToUtf8(std::string_view(text + i, 1), codePage);
        uint32_t cp = 0;
        const auto* s = reinterpret_cast<const unsigned char*>(u8.data());
        // Decodes the UTF-8 form by its length: C3 A9 gives 0xE9. Three bytes reach at most
        // 0xFFFF, which fits one unit; an empty or longer result becomes '?', so the count still
        // matches the input.
        if (u8.size() == 1)
            cp = s[0];
        else if (u8.size() == 2)
            cp = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
        else if (u8.size() == 3)
            cp = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        else
            cp = '?';
        out.push_back(char16_t(cp));
    }
    return out;
}

std::string Utf16ToText(const char16_t* text, size_t n, UINT codePage)
{
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = text[i];
        // These go back to their bytes whatever the code page, so 0xF041 gives 0x41.
        if (c >= 0xF000 && c <= 0xF0FF) {  // symbol code points
            out.push_back(char(c - 0xF000));
            continue;
        }
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        // Each surrogate is replaced on its own, so a pair gives two question marks.
        if (c >= 0xD800 && c <= 0xDFFF) {
            out.push_back('?');
            continue;
        }
        char u8[4];
        size_t len;
        if (c < 0x80) {
            u8[0] = char(c), len = 1;
        } else if (c < 0x800) {
            u8[0] = char(0xC0 | (c >> 6)), u8[1] = char(0x80 | (c & 0x3F)), len = 2;
        } else {
            // Three-byte UTF-8, enough for what is left of the 16-bit range: 0x20AC becomes E2 82
            // AC.
            u8[0] = char(0xE0 | (c >> 12)), u8[1] = char(0x80 | ((c >> 6) & 0x3F)),
            u8[2] = char(0x80 | (c & 0x3F));
            len = 3;
        }
        std::string b;
        platform::Utf8ToAnsi(std::string_view(u8, len), b, codePage);
        // A character for which the conversion gives nothing still leaves a mark in the text.
        out += b.empty() ? std::string("?") : b;
    }
    return out;
}

}  // namespace platform::gdi
