// GetWinMetaFileBits: an EMF as WMF records in the reference's pixels. The
// EMF is first played into a recording DC at its frame's size, so every
// point is mapped and turned figures are flattened; those records are then
// written as WMF records, opening with the window's origin and extent and no
// mapping mode. Beziers and paths, which WMF lacks, become polylines and
// polygons; text becomes 8-bit with its advances; WMF has no stock objects,
// so they are made as objects of their own.
#include "platform/gdi/EmfPlayerInternal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

#include "platform/base/CodePage.h"
#include "platform/gdi/GdiDib.h"

namespace platform::gdi {

namespace {

// Writes a WMF into the caller's vector, which it holds by reference and which must outlive it.
// Room for the header is left first, each record goes between Begin and End, and Finish writes the
// last record and then the header. Records can't be nested, as there is one m_start.
class WmfWriter {
public:
    explicit WmfWriter(std::vector<uint8_t>& out)
        : m_out(out)
    {
        m_out.assign(18, 0);
    }
    void Begin(uint16_t function)
    {
        m_start = m_out.size();
        m_w.U32(0);
        m_w.U16(function);
    }
    void End()
    {
        // The size counts 16-bit words and includes its own two and the function's one: a record
        // with a single word of parameters has 4.
        const uint32_t words = uint32_t((m_out.size() - m_start) / 2);
        m_w.Patch32(m_start, words);
        m_nMax = std::max(m_nMax, words);
    }
    // Out-of-range values stop at the limit rather than wrap: 40000 becomes 32767, where a bare
    // cast would give -25536.
    void S(int v) { m_w.U16(uint16_t(int16_t(std::clamp(v, -32768, 32767)))); }
    void W(unsigned v) { m_w.U16(uint16_t(v)); }
    void D(uint32_t v) { m_w.U32(v); }
    // An odd length gets a zero byte, since record sizes are in whole words and End would
    // otherwise lose the half.
    void Bytes(const void* p, size_t n)
    {
        m_w.Bytes(p, n);
        if (n % 2)
            m_w.U8(0);
    }
    // The empty record with function 0 ends the file and must be written before the total is
    // taken, since the header's size includes it. The header's 9 words then go over the 18 bytes
    // that the constructor left. Call it once, after the last record.
    void Finish(uint16_t nObjects)
    {
        Begin(0);
        End();
        ByteWriter h(m_header);
        h.U16(1), h.U16(9), h.U16(0x300);
        h.U32(uint32_t(m_out.size() / 2));
        h.U16(nObjects);
        h.U32(m_nMax);
        h.U16(0);
        std::copy(m_header.begin(), m_header.end(), m_out.begin());
    }

private:
    std::vector<uint8_t>& m_out;
    // Declared after m_out because it is built from it; members are initialised in this order.
    ByteWriter m_w{m_out};
    std::vector<uint8_t> m_header;
    size_t m_start = 0;
    // The smallest record has 3 words: two of size and one of function.
    uint32_t m_nMax = 3;
};

// Bezier segments from the first point (each three points more: two control
// points and the end) as a polyline in whole pixels, without repeated points.
std::vector<POINT> FlattenedBeziers(const std::vector<POINT>& bezier)
{
    Figures f;
    f.Begin();
    f.Add(bezier[0].x, bezier[0].y);
    // Each segment starts at the end of the one before: 7 points give two segments, from points 0
    // and 3. One or two points left over at the end are ignored.
    for (size_t i = 1; i + 2 < bezier.size(); i += 3)
        AddBezier(f, PointD{double(bezier[i - 1].x), double(bezier[i - 1].y)},
                  PointD{double(bezier[i].x), double(bezier[i].y)},
                  PointD{double(bezier[i + 1].x), double(bezier[i + 1].y)},
                  PointD{double(bezier[i + 2].x), double(bezier[i + 2].y)});
    std::vector<POINT> pts;
    for (const PointD& p : f.pts)
        if (pts.empty() || pts.back().x != RoundL(p.x) || pts.back().y != RoundL(p.y))
            pts.push_back(POINT{RoundL(p.x), RoundL(p.y)});
    return pts;
}

// Figures of a path bracket, in pixels.
struct PathFigure {
    std::vector<POINT> pts;
    // When set, the line back to the first point is implied and not stored; a polygon closes
    // itself, while stroking adds the point.
    bool closed = false;
};

// Turns the flattened EMF into WMF records: Window first, then one Record call for each EMF record
// in order, then Finish. WMF records depend on what came before, so the class follows the state
// that a player would have: the object table, the selected pen, brush and font, the current
// position and the figures of an open path.
class EmfToWmfWriter {
public:
    explicit EmfToWmfWriter(std::vector<uint8_t>& out)
        : m_wmf(out)
    {
    }
    void Window(const RECT& r)
    {
        // The parameters go in from last to first, so y stands before x, here as in most of the
        // records below; the points of PolyOut keep x first.
        m_wmf.Begin(0x020B);
        m_wmf.S(r.top), m_wmf.S(r.left);
        m_wmf.End();
        m_wmf.Begin(0x020C);
        m_wmf.S(r.bottom - r.top), m_wmf.S(r.right - r.left);
        m_wmf.End();
    }
    void Record(const EmfRecord& rec);
    // The count is the greatest number of indexes that were in use at once, not those still alive;
    // a player makes its object table from it.
    void Finish() { m_wmf.Finish(uint16_t(std::max<size_t>(m_objects.size(), 1))); }

private:
    int NewIndex(int kind);
    void Select(int index) { Simple1(0x012D, index); }
    void Simple1(uint16_t function, int v)
    {
        m_wmf.Begin(function);
        m_wmf.W(unsigned(v));
        m_wmf.End();
    }
    int StockIndex(uint32_t stock);
    int MakeObject(GdiObject* obj);
    int SlotIndex(uint32_t slot) const { return slot < m_slotIndex.size() ? m_slotIndex[slot] : -1; }
    void SetSlot(uint32_t slot, int index);
    // A move to the current position: MOVETOEX's own, and the one that the
    // figures written as points (POLYLINETO, ARCTO, ANGLEARC, POLYDRAW) leave.
    void MoveToCurrent();
    void PolyOut(uint16_t function, const std::vector<POINT>& pts);
    void PolyPolygonOut(const std::vector<PathFigure>& figs);
    void Figure(std::vector<POINT> pts, bool closed);
    bool WriteSettingRecord(const EmfRecord& rec);
    bool WriteObjectRecord(const EmfRecord& rec);
    bool WriteLineRecord(const EmfRecord& rec);
    bool WriteBoxRecord(const EmfRecord& rec);
    bool WriteArcRecord(const EmfRecord& rec);
    bool WritePolyDrawRecord(const EmfRecord& rec);
    bool WritePathRecord(const EmfRecord& rec);
    bool WriteBitsRecord(const EmfRecord& rec);
    bool WriteTextRecord(const EmfRecord& rec);
    bool WriteClipRecord(const EmfRecord& rec);
    void DibOut(const EmfRecord& rec, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
                uint32_t usage, uint32_t rop, RECT dst, int sx, int sy, int sw, int sh);

    WmfWriter m_wmf;
    std::vector<bool> m_objects;  // WMF indexes in use
    // Indexes freed by deletions, least first: a new object takes the least
    // free index, as players number them.
    std::priority_queue<int, std::vector<int>, std::greater<>> m_freed;
    std::vector<int> m_slotIndex;  // EMF slot -> WMF index (-1: none)
    // WMF index for each stock object, -1 until it is first needed. No EMF slot leads here, so
    // DELETEOBJECT doesn't free one.
    std::vector<int> m_stockIndex = std::vector<int>(DEFAULT_GUI_FONT + 1, -1);
    std::vector<int> m_fontCharset;  // per WMF index
    std::vector<int> m_kinds;        // per WMF index: OBJ_PEN, OBJ_BRUSH, OBJ_FONT
    int m_nPen = -1, m_nBrush = -1, m_nFont = -1;
    int m_nNullPen = -1;
    POINT m_cur{0, 0};
    bool m_bPath = false;
    std::vector<PathFigure> m_path;
};

// A WMF create record doesn't name its index: the player takes the least free one, so this must be
// called once for every create record, in the same order. With 0, 1 and 2 in use and 1 deleted,
// the next objects get 1 and then 3.
int EmfToWmfWriter::NewIndex(int kind)
{
    size_t i = m_objects.size();
    if (!m_freed.empty()) {
        i = size_t(m_freed.top());
        m_freed.pop();
    } else {
        m_objects.push_back(false);
        m_fontCharset.resize(m_objects.size(), ANSI_CHARSET);
        m_kinds.resize(m_objects.size(), 0);
    }
    m_objects[i] = true;
    m_kinds[i] = kind;
    return int(i);
}

int EmfToWmfWriter::MakeObject(GdiObject* obj)
{
    // A stock object's description as a WMF object.
    if (!obj)
        return -1;
    int index = -1;
    switch (obj->m_nType) {
    case OBJ_PEN: {
        auto* p = static_cast<PenObject*>(obj);
        index = NewIndex(OBJ_PEN);
        m_wmf.Begin(0x02FA);
        m_wmf.W(p->m_style & 0xFFFF), m_wmf.S(p->m_nWidth), m_wmf.S(0), m_wmf.D(p->m_color);
        m_wmf.End();
        break;
    }
    case OBJ_BRUSH: {
        auto* b = static_cast<BrushObject*>(obj);
        index = NewIndex(OBJ_BRUSH);
        m_wmf.Begin(0x02FC);
        // The record has no room for a bitmap, so a pattern brush becomes solid in its colour
        // field.
        m_wmf.W(b->m_style == BS_PATTERN ? BS_SOLID : b->m_style), m_wmf.D(b->m_color),
            m_wmf.W(unsigned(b->m_nHatch));
        m_wmf.End();
        break;
    }
    case OBJ_FONT: {
        LOGFONT lf{};
        // Read before an index is taken: a failure after NewIndex would leave an index with no
        // record, and later indexes would no longer match the player's.
        if (!obj->GetObjectData(sizeof lf, &lf))
            return -1;
        index = NewIndex(OBJ_FONT);
        m_wmf.Begin(0x02FB);
        m_wmf.S(lf.lfHeight), m_wmf.S(lf.lfWidth), m_wmf.S(lf.lfEscapement), m_wmf.S(lf.lfOrientation);
        m_wmf.S(lf.lfWeight);
        const uint8_t b[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                              lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
        m_wmf.Bytes(b, 8);
        char face[32] = {};
        std::memcpy(face, lf.lfFaceName, strnlen(lf.lfFaceName, 31));
        m_wmf.Bytes(face, 32);
        m_wmf.End();
        m_fontCharset[size_t(index)] = lf.lfCharSet;
        break;
    }
    default:
        return -1;
    }
    return index;
}

// A stock object is made on first use, so its create record lands in the stream at that point;
// don't call this between Begin and End. Numbers past DEFAULT_GUI_FONT give -1.
int EmfToWmfWriter::StockIndex(uint32_t stock)
{
    if (stock > DEFAULT_GUI_FONT)
        return -1;
    if (m_stockIndex[stock] < 0)
        m_stockIndex[stock] = MakeObject(StockObject(int(stock)));
    return m_stockIndex[stock];
}

void EmfToWmfWriter::PolyOut(uint16_t function, const std::vector<POINT>& pts)
{
    // The count is a signed 16-bit field. A figure of more than 16000 points is left out whole,
    // not cut.
    if (pts.empty() || pts.size() > 16000)
        return;
    m_wmf.Begin(function);
    m_wmf.S(int(pts.size()));
    for (const POINT& p : pts)
        m_wmf.S(p.x), m_wmf.S(p.y);
    m_wmf.End();
}

void EmfToWmfWriter::PolyPolygonOut(const std::vector<PathFigure>& figs)
{
    size_t total = 0;
    for (const PathFigure& f : figs)
        total += f.pts.size();
    if (figs.empty() || total > 16000)
        return;
    m_wmf.Begin(0x0538);
    // All the counts come first and then all the points: a triangle and a square are written as 2,
    // 3, 4 and 7 points.
    m_wmf.S(int(figs.size()));
    for (const PathFigure& f : figs)
        m_wmf.S(int(f.pts.size()));
    for (const PathFigure& f : figs)
        for (const POINT& p : f.pts)
            m_wmf.S(p.x), m_wmf.S(p.y);
    m_wmf.End();
}

void EmfToWmfWriter::Figure(std::vector<POINT> pts, bool closed)
{
    // Inside a path bracket figures are kept; outside they are drawn.
    if (m_bPath) {
        // A piece that starts where the last open figure ends continues it. A move to (0,0)
        // followed by a line to (10,0) gives one figure of two points, as the shared first point
        // is skipped. A closed figure is not continued.
        if (!m_path.empty() && !m_path.back().closed && !m_path.back().pts.empty() && !pts.empty()
            && m_path.back().pts.back().x == pts.front().x && m_path.back().pts.back().y == pts.front().y) {
            m_path.back().pts.insert(m_path.back().pts.end(), pts.begin() + 1, pts.end());
            m_path.back().closed = closed;
        } else {
            m_path.push_back(PathFigure{std::move(pts), closed});
        }
        return;
    }
    PolyOut(closed ? 0x0324 : 0x0325, pts);
}

void EmfToWmfWriter::SetSlot(uint32_t slot, int index)
{
    // The slot number comes from the file, so the limit keeps a huge one from growing the table.
    // Slots skipped by the growth hold -1, for no object.
    if (slot >= kMaxEmfHandles)
        return;
    if (slot >= m_slotIndex.size())
        m_slotIndex.resize(slot + 1, -1);
    m_slotIndex[slot] = index;
}

void EmfToWmfWriter::MoveToCurrent()
{
    m_wmf.Begin(0x0214);
    m_wmf.S(m_cur.y), m_wmf.S(m_cur.x);
    m_wmf.End();
}

void EmfToWmfWriter::DibOut(const EmfRecord& rec, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits,
                            uint32_t cbBits, uint32_t usage, uint32_t rop, RECT dst, int sx, int sy, int sw,
                            int sh)
{
    if (!EmfWalker::CheckDib(rec, offBmi, cbBmi, offBits, cbBits))
        return;
    m_wmf.Begin(0x0F43);
    m_wmf.D(rop), m_wmf.W(usage);
    m_wmf.S(sh), m_wmf.S(sw), m_wmf.S(sy), m_wmf.S(sx);
    m_wmf.S(dst.bottom - dst.top), m_wmf.S(dst.right - dst.left), m_wmf.S(dst.top), m_wmf.S(dst.left);
    // WMF has no offsets to the picture: the pixels must follow the header and its colours
    // directly.
    m_wmf.Bytes(rec.p + offBmi, cbBmi);
    m_wmf.Bytes(rec.p + offBits, cbBits);
    m_wmf.End();
}

// Modes, colours and saved states.
bool EmfToWmfWriter::WriteSettingRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::SETBKMODE:
        Simple1(0x0102, int(rec.U(8)));
        break;
    case emr::SETROP2:
        Simple1(0x0104, int(rec.U(8)));
        break;
    case emr::SETPOLYFILLMODE:
        Simple1(0x0106, int(rec.U(8)));
        break;
    case emr::SETSTRETCHBLTMODE:
        Simple1(0x0107, int(rec.U(8)));
        break;
    case emr::SETTEXTALIGN:
        Simple1(0x012E, int(rec.U(8)));
        break;
    case emr::SETBKCOLOR:
    case emr::SETTEXTCOLOR:
        m_wmf.Begin(rec.type == emr::SETBKCOLOR ? 0x0201 : 0x0209);
        m_wmf.D(rec.U(8) & 0xFFFFFF);
        m_wmf.End();
        break;
    case emr::SAVEDC:
        m_wmf.Begin(0x001E);
        m_wmf.End();
        break;
    case emr::RESTOREDC:
        m_wmf.Begin(0x0127);
        m_wmf.S(rec.I(8));
        m_wmf.End();
        break;
    default:
        return false;
    }
    return true;
}

// Pens, brushes and fonts made, selected and deleted: EMF slots map to WMF
// indexes.
bool EmfToWmfWriter::WriteObjectRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::CREATEPEN:
    case emr::EXTCREATEPEN: {
        const int index = NewIndex(OBJ_PEN);
        m_wmf.Begin(0x02FA);
        // EXTCREATEPEN holds four picture fields before the pen, so its style is at 28, its width
        // at 32 and its colour at 40. The width is unsigned and is capped before the cast to int.
        if (rec.type == emr::CREATEPEN)
            m_wmf.W(rec.U(12) & 0xFFFF), m_wmf.S(rec.I(16)), m_wmf.S(0), m_wmf.D(rec.U(24) & 0xFFFFFF);
        else
            m_wmf.W(rec.U(28) & 0xFFFF), m_wmf.S(int(std::min<uint32_t>(rec.U(32), 32767))), m_wmf.S(0),
                m_wmf.D(rec.U(40) & 0xFFFFFF);
        m_wmf.End();
        SetSlot(rec.U(8), index);
        break;
    }
    case emr::CREATEBRUSHINDIRECT: {
        const int index = NewIndex(OBJ_BRUSH);
        m_wmf.Begin(0x02FC);
        m_wmf.W(rec.U(12)), m_wmf.D(rec.U(16) & 0xFFFFFF), m_wmf.W(rec.U(20));
        m_wmf.End();
        SetSlot(rec.U(8), index);
        break;
    }
    case emr::CREATEMONOBRUSH:
    case emr::CREATEDIBPATTERNBRUSHPT: {
        // Checked before NewIndex, so that a brush left out takes no index.
        if (!EmfWalker::CheckDib(rec, rec.U(16), rec.U(20), rec.U(24), rec.U(28)))
            break;
        const int index = NewIndex(OBJ_BRUSH);
        m_wmf.Begin(0x0142);
        m_wmf.W(5 /* BS_DIBPATTERN */), m_wmf.W(rec.U(12));
        m_wmf.Bytes(rec.p + rec.U(16), rec.U(20));
        m_wmf.Bytes(rec.p + rec.U(24), rec.U(28));
        m_wmf.End();
        SetSlot(rec.U(8), index);
        break;
    }
    case emr::EXTCREATEFONTINDIRECTW: {
        std::u16string face;
        // The name has 32 UTF-16 units at offset 40, after five longs and eight bytes, and may
        // fill them without a terminating zero.
        for (size_t n = 0; n < 32; ++n) {
            const uint16_t c = Rd16(rec.p + 40 + 2 * n);
            if (!c)
                break;
            face.push_back(char16_t(c));
        }
        const std::string name = Utf16ToText(face.data(), face.size(), GetACP());
        const int index = NewIndex(OBJ_FONT);
        m_wmf.Begin(0x02FB);
        for (size_t i = 0; i < 5; ++i)
            m_wmf.S(rec.I(12 + 4 * i));
        m_wmf.Bytes(rec.p + 32, 8);
        char buf[32] = {};
        std::memcpy(buf, name.data(), std::min(name.size(), size_t(31)));
        m_wmf.Bytes(buf, 32);
        m_wmf.End();
        // Offset 35 is the fourth of the eight single bytes at 32, the character set, which
        // WriteTextRecord needs for its code page.
        m_fontCharset[size_t(index)] = rec.p[35];
        SetSlot(rec.U(8), index);
        break;
    }
    case emr::SELECTOBJECT: {
        const uint32_t h = rec.U(8);
        // A stock handle is marked by its flag bit, and StockIndex may write a create record
        // first, ahead of the selection. A slot without an object leaves the selection as it was.
        const int index = (h & kStockIndexFlag) ? StockIndex(h & ~kStockIndexFlag) : SlotIndex(h);
        if (index < 0)
            break;
        Select(index);
        const int type = m_kinds[size_t(index)];
        if (type == OBJ_PEN)
            m_nPen = index;
        else if (type == OBJ_BRUSH)
            m_nBrush = index;
        else if (type == OBJ_FONT)
            m_nFont = index;
        break;
    }
    case emr::DELETEOBJECT: {
        const int index = SlotIndex(rec.U(8));
        if (index < 0)
            break;
        // The index goes back for reuse, as in the player, and the slot is cleared, so deleting it
        // twice writes one record and frees the index once.
        Simple1(0x01F0, index);
        m_objects[size_t(index)] = false;
        m_freed.push(index);
        m_slotIndex[rec.U(8)] = -1;
        break;
    }
    default:
        return false;
    }
    return true;
}

// The current position, lines and polygons; Beziers flattened. Inside a path
// bracket they are kept as the path's figures.
bool EmfToWmfWriter::WriteLineRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::MOVETOEX:
        m_cur = POINT{rec.I(8), rec.I(12)};
        if (m_bPath) {
            // Inside a path a move only starts a figure of one point, which the next line or curve
            // from there extends.
            m_path.push_back(PathFigure{{m_cur}, false});
            break;
        }
        MoveToCurrent();
        break;
    case emr::LINETO: {
        const POINT p{rec.I(8), rec.I(12)};
        if (m_bPath)
            Figure({m_cur, p}, false);
        else {
            m_wmf.Begin(0x0213);
            m_wmf.S(p.y), m_wmf.S(p.x);
            m_wmf.End();
        }
        m_cur = p;
        break;
    }
    case emr::POLYLINE16:
    case emr::POLYGON16:
    case emr::POLYLINETO16:
    case emr::POLYBEZIER16:
    case emr::POLYBEZIERTO16:
    case emr::POLYLINE:
    case emr::POLYGON:
    case emr::POLYLINETO:
    case emr::POLYBEZIER:
    case emr::POLYBEZIERTO: {
        // The 16-bit types follow one another in the order of the 32-bit ones, so a constant shift
        // leads from one to the other: POLYLINE16 is 87, and 87 - 85 + 2 gives 4, POLYLINE.
        const bool small = rec.type >= emr::POLYBEZIER16;
        const uint32_t kind = small ? rec.type - emr::POLYBEZIER16 + emr::POLYBEZIER : rec.type;
        const uint32_t n = rec.U(24);
        if (n == 0 || n > 16000 || !rec.Has(28, n, small ? 4 : 8))
            break;
        std::vector<POINT> pts;
        const bool to = kind == emr::POLYLINETO || kind == emr::POLYBEZIERTO;
        // The To forms start at the current position, which their records leave out. It has to
        // come first, as flattening needs it as the curve's start.
        if (to)
            pts.push_back(m_cur);
        for (uint32_t i = 0; i < n; ++i)
            pts.push_back(small ? POINT{RdI16(rec.p + 28 + 4 * i), RdI16(rec.p + 30 + 4 * i)}
                                : POINT{rec.I(28 + 8 * i), rec.I(32 + 8 * i)});
        if (kind == emr::POLYBEZIER || kind == emr::POLYBEZIERTO)
            pts = FlattenedBeziers(pts);
        if (to)
            m_cur = pts.back();
        Figure(pts, kind == emr::POLYGON);
        // A WMF polyline leaves the position alone, so the move is written out or a following line
        // would start at the old place.
        if (to && !m_bPath)
            MoveToCurrent();
        break;
    }
    case emr::POLYPOLYGON16:
    case emr::POLYPOLYGON: {
        const bool small = rec.type == emr::POLYPOLYGON16;
        const uint32_t nPolys = rec.U(24), total = rec.U(28);
        if (nPolys == 0 || nPolys > 16000 || total > 16000 || !rec.Has(32, nPolys, 4)
            || !rec.Has(32 + 4 * size_t(nPolys), total, small ? 4 : 8))
            break;
        std::vector<PathFigure> figs(nPolys);
        size_t at = 32 + 4 * size_t(nPolys), k = 0;
        for (uint32_t i = 0; i < nPolys; ++i) {
            const uint32_t c = Rd32(rec.p + 32 + 4 * i);
            // k counts points across all the polygons and stops at total, so counts that add up to
            // more can't read past the points that were checked.
            for (uint32_t j = 0; j < c && k < total; ++j, ++k)
                figs[i].pts.push_back(small ? POINT{RdI16(rec.p + at + 4 * k), RdI16(rec.p + at + 4 * k + 2)}
                                            : POINT{rec.I(at + 8 * k), rec.I(at + 8 * k + 4)});
            figs[i].closed = true;
        }
        if (m_bPath)
            m_path.insert(m_path.end(), figs.begin(), figs.end());
        else
            PolyPolygonOut(figs);
        break;
    }
    default:
        return false;
    }
    return true;
}

// Rectangles, ellipses, flood fills and single pixels.
bool EmfToWmfWriter::WriteBoxRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::RECTANGLE:
    case emr::ELLIPSE: {
        const RECT r = rec.R(8);
        // A path takes points only, so the rectangle goes in as its four corners and the ellipse
        // as a full turn.
        if (m_bPath) {
            if (rec.type == emr::RECTANGLE)
                Figure({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}, true);
            else {
                Figures f;
                f.Begin();
                AddEllipseArc(f, (double(r.left) + r.right) / 2, (double(r.top) + r.bottom) / 2,
                              (double(r.right) - r.left) / 2, (double(r.bottom) - r.top) / 2, 0,
                              2 * 3.14159265358979323846, true);
                std::vector<POINT> pts;
                for (const PointD& p : f.pts)
                    pts.push_back(POINT{RoundL(p.x), RoundL(p.y)});
                Figure(pts, true);
            }
            break;
        }
        m_wmf.Begin(rec.type == emr::RECTANGLE ? 0x041B : 0x0418);
        m_wmf.S(r.bottom), m_wmf.S(r.right), m_wmf.S(r.top), m_wmf.S(r.left);
        m_wmf.End();
        break;
    }
    case emr::ROUNDRECT: {
        const RECT r = rec.R(8);
        m_wmf.Begin(0x061C);
        m_wmf.S(rec.I(28)), m_wmf.S(rec.I(24)), m_wmf.S(r.bottom), m_wmf.S(r.right), m_wmf.S(r.top),
            m_wmf.S(r.left);
        m_wmf.End();
        break;
    }
    case emr::EXTFLOODFILL:
        m_wmf.Begin(0x0548);
        m_wmf.S(int(rec.U(20))), m_wmf.D(rec.U(16) & 0xFFFFFF), m_wmf.S(rec.I(12)), m_wmf.S(rec.I(8));
        m_wmf.End();
        break;
    case emr::SETPIXELV:
        m_wmf.Begin(0x041F);
        m_wmf.D(rec.U(16) & 0xFFFFFF), m_wmf.S(rec.I(12)), m_wmf.S(rec.I(8));
        m_wmf.End();
        break;
    default:
        return false;
    }
    return true;
}

// Arcs, pies and chords; the arcs WMF lacks (ARCTO, ANGLEARC, arcs in a
// path) as points.
bool EmfToWmfWriter::WriteArcRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::ARC:
    case emr::PIE:
    case emr::CHORD:
    case emr::ARCTO: {
        const RECT r = rec.R(8);
        if (rec.type == emr::ARCTO || m_bPath) {
            // No such WMF record: the arc's points from the current position.
            // In double: sums and differences of two coordinates need not
            // fit an int.
            const double cx = (double(r.left) + r.right - 1) / 2, cy = (double(r.top) + r.bottom - 1) / 2;
            const double rx = (double(r.right) - r.left - 1) / 2, ry = (double(r.bottom) - r.top - 1) / 2;
            double t0, sweep;
            ArcAngles(cx, cy, rx, ry, rec.I(24), rec.I(28), rec.I(32), rec.I(36), t0, sweep);
            Figures f;
            f.Begin();
            AddEllipseArc(f, cx, cy, rx, ry, t0, sweep, true);
            std::vector<POINT> pts;
            // Only ARCTO draws the line from the current position to the arc's start.
            if (rec.type == emr::ARCTO)
                pts.push_back(m_cur);
            for (const PointD& p : f.pts)
                pts.push_back(POINT{RoundL(p.x), RoundL(p.y)});
            m_cur = pts.back();
            Figure(pts, rec.type == emr::PIE || rec.type == emr::CHORD);
            if (!m_bPath)
                MoveToCurrent();
            break;
        }
        m_wmf.Begin(rec.type == emr::ARC ? 0x0817 : rec.type == emr::PIE ? 0x081A : 0x0830);
        // The end point goes before the start point, as the parameters are written from last to
        // first.
        m_wmf.S(rec.I(36)), m_wmf.S(rec.I(32)), m_wmf.S(rec.I(28)), m_wmf.S(rec.I(24));
        m_wmf.S(r.bottom), m_wmf.S(r.right), m_wmf.S(r.top), m_wmf.S(r.left);
        m_wmf.End();
        break;
    }
    case emr::ANGLEARC: {
        // No such WMF record: the line and the arc as points.
        const double r = rec.U(16), a0 = rec.F(20), sweep = rec.F(24);
        // A NaN or an infinity from the record would spread to the points, so such a record is
        // dropped here.
        if (!std::isfinite(a0) || !std::isfinite(sweep) || r > 1e6)
            break;
        constexpr double kRad = 3.14159265358979323846 / 180;
        Figures f;
        f.Begin();
        // The start angle is negated because y grows downwards. The sweep is held to two turns, as
        // in EmfRecorder::AngleArc.
        AddEllipseArc(f, rec.I(8), rec.I(12), r, r, -a0 * kRad, std::clamp(sweep, -720.0, 720.0) * kRad,
                      true);
        std::vector<POINT> pts{m_cur};
        for (const PointD& p : f.pts)
            pts.push_back(POINT{RoundL(p.x), RoundL(p.y)});
        m_cur = pts.back();
        Figure(pts, false);
        if (!m_bPath)
            MoveToCurrent();
        break;
    }
    default:
        return false;
    }
    return true;
}

// POLYDRAW, which WMF lacks: each figure as a polyline, curves flattened.
bool EmfToWmfWriter::WritePolyDrawRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::POLYDRAW:
    case emr::POLYDRAW16: {
        // No such WMF record: each figure as a polyline, curves flattened.
        const bool small = rec.type == emr::POLYDRAW16;
        const uint32_t n = rec.U(24);
        // The type bytes stand right after the points: 5 short points put them at 28 + 20 = 48.
        const size_t typesAt = 28 + size_t(n) * (small ? 4 : 8);
        if (n == 0 || n > 16000 || !rec.Has(28, n, small ? 4 : 8) || !rec.Has(typesAt, n, 1))
            break;
        auto at = [&](uint32_t i) {
            return small ? POINT{RdI16(rec.p + 28 + 4 * i), RdI16(rec.p + 30 + 4 * i)}
                         : POINT{rec.I(28 + 8 * i), rec.I(32 + 8 * i)};
        };
        std::vector<POINT> pts{m_cur};
        // Ends the figure in hand and starts the next from the current position. The closing line
        // is an explicit point, since the figure goes out as a polyline; a start point alone draws
        // nothing and is dropped.
        auto flush = [&](bool closed) {
            if (closed)
                pts.push_back(pts.front());
            if (pts.size() >= 2)
                Figure(pts, false);
            pts.assign(1, m_cur);
        };
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t t = rec.p[typesAt + i] & ~PT_CLOSEFIGURE;
            if (t == PT_MOVETO) {
                flush(false);
                m_cur = at(i);
                pts.assign(1, m_cur);
                continue;
            }
            if (t == PT_BEZIERTO && i + 2 < n) {
                Figures f;
                f.Begin();
                const POINT p0 = m_cur, p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
                AddBezier(f, PointD{double(p0.x), double(p0.y)}, PointD{double(p1.x), double(p1.y)},
                          PointD{double(p2.x), double(p2.y)}, PointD{double(p3.x), double(p3.y)});
                for (const PointD& p : f.pts)
                    pts.push_back(POINT{RoundL(p.x), RoundL(p.y)});
                // Moves to the curve's end point, so that the position and the close flag below
                // are read from the third point and not from a control point.
                i += 2;
            } else if (t == PT_LINETO) {
                pts.push_back(at(i));
            } else {
                break;  // a wrong type: what came before is kept
            }
            m_cur = at(i);
            if (rec.p[typesAt + i] & PT_CLOSEFIGURE)
                flush(true);
        }
        flush(false);
        if (!m_bPath)
            MoveToCurrent();
        break;
    }
    default:
        return false;
    }
    return true;
}

// The path bracket and its figures filled or stroked as polygons and
// polylines.
bool EmfToWmfWriter::WritePathRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::BEGINPATH:
        m_bPath = true;
        m_path.clear();
        break;
    case emr::ENDPATH:
        // Only the collecting ends here; the figures stay for the fill or stroke record that
        // follows.
        m_bPath = false;
        break;
    case emr::ABORTPATH:
        m_bPath = false;
        m_path.clear();
        break;
    case emr::CLOSEFIGURE:
        if (!m_path.empty())
            m_path.back().closed = true;
        break;
    case emr::FILLPATH:
    case emr::STROKEANDFILLPATH: {
        std::vector<PathFigure> figs;
        for (const PathFigure& f : m_path)
            if (f.pts.size() >= 2)
                figs.push_back(f);
        // A WMF polygon is outlined with the selected pen, so a plain fill selects the null pen
        // for it and then the EMF's pen again, or the black stock pen if none was selected.
        if (rec.type == emr::FILLPATH) {
            if (m_nNullPen < 0)
                m_nNullPen = MakeObject(StockObject(NULL_PEN));
            Select(m_nNullPen);
            PolyPolygonOut(figs);
            if (m_nPen >= 0)
                Select(m_nPen);
            else
                Select(StockIndex(BLACK_PEN));
        } else {
            PolyPolygonOut(figs);
        }
        m_path.clear();
        break;
    }
    case emr::STROKEPATH:
        for (PathFigure& f : m_path) {
            // A polyline doesn't close itself, so the first point is repeated.
            if (f.closed && !f.pts.empty())
                f.pts.push_back(f.pts.front());
            if (f.pts.size() >= 2)
                PolyOut(0x0325, f.pts);
        }
        m_path.clear();
        break;
    default:
        return false;
    }
    return true;
}

// Blits and DIBs, as DIB stretches or pattern blits.
bool EmfToWmfWriter::WriteBitsRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::BITBLT:
    case emr::STRETCHBLT: {
        const int x = rec.I(24), y = rec.I(28), w = rec.I(32), h = rec.I(36);
        const uint32_t rop = rec.U(40);
        // A zero header offset means that the record carries no source, as Blit writes it, and
        // only the operation and the rectangle are left.
        if (!rec.U(84)) {
            m_wmf.Begin(0x061D);
            m_wmf.D(rop), m_wmf.S(h), m_wmf.S(w), m_wmf.S(y), m_wmf.S(x);
            m_wmf.End();
            break;
        }
        const int sw = rec.type == emr::STRETCHBLT ? rec.I(100) : w,
                  sh = rec.type == emr::STRETCHBLT ? rec.I(104) : h;
        int sy = rec.I(48);
        // The EMF counts source rows from the top, the DIB stretch from the bottom for a positive
        // height: height 100, sy 10 and sh 20 give 100 - 10 - 20 = 70.
        if (rec.Has(rec.U(84), 12, 1) && RdI32(rec.p + rec.U(84) + 8) > 0)
            sy = RdI32(rec.p + rec.U(84) + 8) - sy - sh;
        DibOut(rec, rec.U(84), rec.U(88), rec.U(92), rec.U(96), rec.U(80), rop, RECT{x, y, x + w, y + h},
               rec.I(44), sy, sw, sh);
        break;
    }
    case emr::STRETCHDIBITS: {
        const int x = rec.I(24), y = rec.I(28), w = rec.I(72), h = rec.I(76);
        DibOut(rec, rec.U(48), rec.U(52), rec.U(56), rec.U(60), rec.U(64), rec.U(68),
               RECT{x, y, x + w, y + h}, rec.I(32), rec.I(36), rec.I(40), rec.I(44));
        break;
    }
    default:
        return false;
    }
    return true;
}

// Text, made 8-bit in the code page of the selected font's character set.
bool EmfToWmfWriter::WriteTextRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::EXTTEXTOUTW: {
        const uint32_t n = rec.U(44), offString = rec.U(48), options = rec.U(52), offDx = rec.U(72);
        if (n > 8000 || (n && !rec.Has(offString, n, 2)))
            break;
        std::u16string u;
        for (uint32_t i = 0; i < n; ++i)
            u.push_back(char16_t(Rd16(rec.p + offString + 2 * i)));
        const int charset = m_nFont >= 0 && size_t(m_nFont) < m_fontCharset.size()
            ? m_fontCharset[size_t(m_nFont)]
            : ANSI_CHARSET;
        const std::string text = Utf16ToText(u.data(), u.size(), platform::CharsetToCodePage(charset));
        const bool rect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        m_wmf.Begin(0x0A32);
        m_wmf.S(rec.I(40)), m_wmf.S(rec.I(36)), m_wmf.S(int(text.size())),
            m_wmf.W(options & (ETO_OPAQUE | ETO_CLIPPED));
        // The rectangle is in the record only when one of the two options is set, as a reader goes
        // by them to find the text.
        if (rect) {
            const RECT r = rec.R(56);
            m_wmf.S(r.left), m_wmf.S(r.top), m_wmf.S(r.right), m_wmf.S(r.bottom);
        }
        m_wmf.Bytes(text.data(), text.size());
        // The advances are one per UTF-16 unit, so they fit only if the text has as many bytes. In
        // a code page with double-byte characters the lengths can differ, and the text goes
        // without them.
        if (offDx && n && text.size() == n && rec.Has(offDx, n, 4))
            for (uint32_t i = 0; i < n; ++i)
                m_wmf.S(RdI32(rec.p + offDx + 4 * i));
        m_wmf.End();
        break;
    }
    default:
        return false;
    }
    return true;
}

// Clip rectangles, and regions painted as one pattern blit per rectangle.
bool EmfToWmfWriter::WriteClipRecord(const EmfRecord& rec)
{
    switch (rec.type) {
    case emr::INTERSECTCLIPRECT:
    case emr::EXCLUDECLIPRECT: {
        const RECT r = rec.R(8);
        m_wmf.Begin(rec.type == emr::INTERSECTCLIPRECT ? 0x0416 : 0x0415);
        m_wmf.S(r.bottom), m_wmf.S(r.right), m_wmf.S(r.top), m_wmf.S(r.left);
        m_wmf.End();
        break;
    }
    case emr::FILLRGN:
    case emr::PAINTRGN:
    case emr::INVERTRGN: {
        // Each rectangle of the region as a pattern blit.
        const bool fill = rec.type == emr::FILLRGN;
        // FILLRGN has a brush field ahead of the region data, which moves the data by four bytes.
        const size_t off = fill ? 32 : 28;
        const uint32_t cb = rec.U(24);
        if (cb < 32 || !rec.Has(off, cb, 1))
            break;
        const uint32_t count = Rd32(rec.p + off + 8);
        // cb is at least 32 here, so the subtraction can't wrap. The region header takes 32 bytes
        // and each rectangle 16: a cb of 80 allows 3.
        if (count > (cb - 32) / 16 || count > 4000)
            break;
        int brush = -1;
        if (fill) {
            const uint32_t h = rec.U(28);
            brush = (h & kStockIndexFlag) ? StockIndex(h & ~kStockIndexFlag) : SlotIndex(h);
            if (brush < 0)
                break;
            Select(brush);
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* r = rec.p + off + 32 + 16 * i;
            const int l = RdI32(r), t = RdI32(r + 4), rt = RdI32(r + 8), b = RdI32(r + 12);
            m_wmf.Begin(0x061D);
            m_wmf.D(rec.type == emr::INVERTRGN ? DSTINVERT : PATCOPY), m_wmf.S(b - t), m_wmf.S(rt - l),
                m_wmf.S(t), m_wmf.S(l);
            m_wmf.End();
        }
        // The fill's brush was only selected for these blits; the EMF's own comes back, or the
        // white stock brush if it had selected none.
        if (fill)
            Select(m_nBrush >= 0 ? m_nBrush : StockIndex(WHITE_BRUSH));
        break;
    }
    default:
        return false;
    }
    return true;
}

void EmfToWmfWriter::Record(const EmfRecord& rec)
{
    // Checked first, as the steps read the fixed fields without looking at the record's size.
    if (!EmfWalker::Check(rec))
        return;
    // Each step writes the records of its own family and answers whether the
    // record was one of them; the others have no WMF form.
    using Step = bool (EmfToWmfWriter::*)(const EmfRecord&);
    static constexpr Step kSteps[] = {
        &EmfToWmfWriter::WriteSettingRecord, &EmfToWmfWriter::WriteObjectRecord,
        &EmfToWmfWriter::WriteLineRecord,    &EmfToWmfWriter::WriteBoxRecord,
        &EmfToWmfWriter::WriteArcRecord,     &EmfToWmfWriter::WritePolyDrawRecord,
        &EmfToWmfWriter::WritePathRecord,    &EmfToWmfWriter::WriteBitsRecord,
        &EmfToWmfWriter::WriteTextRecord,    &EmfToWmfWriter::WriteClipRecord,
    };
    // No type belongs to two steps, so their order doesn't matter. A step answers true also when
    // it wrote nothing for a record it refused, and that ends the search.
    for (Step step : kSteps)
        if ((this->*step)(rec))
            return;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

// With a null data it returns the size needed; with a buffer it copies everything or, if size is
// too small, nothing and returns 0. The conversion is done anew on each call, also when only the
// size is asked. Mapping modes other than MM_ANISOTROPIC give 0.
UINT GetWinMetaFileBits(HENHMETAFILE hemf, UINT size, LPBYTE data, int mapMode, HDC)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    if (!obj || mapMode != MM_ANISOTROPIC)
        return 0;
    EmfWalker walker;
    if (!walker.Open(obj->m_bytes.data(), obj->m_bytes.size()))
        return 0;
    const ENHMETAHEADER& h = walker.Header();
    // rclFrame is in hundredths of a millimetre, hence the division by 100 below: 2100 at 4 pixels
    // per millimetre is 84.
    double px, py;
    if (!EmfPlayer::PxPerMm(h, px, py))
        return 0;
    // The frame in the reference's pixels: the WMF's window.
    const RECT window{RoundL(h.rclFrame.left * px / 100), RoundL(h.rclFrame.top * py / 100),
                      RoundL(h.rclFrame.right * px / 100), RoundL(h.rclFrame.bottom * py / 100)};
    // The extent is written as signed 16-bit numbers, so a side above 32767 is refused, and so is
    // an empty frame.
    if (window.right <= window.left || window.bottom <= window.top || window.right - window.left > 32767
        || window.bottom - window.top > 32767)
        return 0;
    HDC rec = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    // Playing into the window's rectangle leaves coordinates that are already its pixels, so the
    // writer needs no mapping.
    PlayEnhMetaFile(rec, hemf, &window);
    HENHMETAFILE flat = CloseEnhMetaFile(rec);
    EnhMetaFileObject* flatObj = EnhMetaFileFromHandle(flat);
    if (!flatObj)
        return 0;
    std::vector<uint8_t> wmf;
    EmfToWmfWriter writer(wmf);
    writer.Window(window);
    EmfWalker flatWalker;
    flatWalker.Open(flatObj->m_bytes.data(), flatObj->m_bytes.size());
    EmfRecord r;
    // The header and the end record have no counterpart among the steps; WmfWriter makes its own.
    while (flatWalker.Next(r))
        if (r.type != emr::HEADER && r.type != emr::EOF_)
            writer.Record(r);
    writer.Finish();
    // Deleted only after the loop, as flatWalker was opened on that metafile's own bytes.
    DeleteEnhMetaFile(flat);
    if (!data)
        return UINT(wmf.size());
    if (size < wmf.size())
        return 0;
    std::memcpy(data, wmf.data(), wmf.size());
    return UINT(wmf.size());
}
