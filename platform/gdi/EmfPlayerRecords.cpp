// The EMF player's record handlers: every field is read only after the
// walker's fixed-size check and the record's own counts and offsets were
// checked against its size. A record that fails a check is skipped and makes
// the play report failure; records the player does not know are skipped.
#include "platform/gdi/EmfPlayerInternal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/CodePage.h"
#include "platform/gdi/GdiDib.h"

namespace platform::gdi {

namespace {

// Option bit under which the string holds glyph indices instead of character codes; Text tests it
// before it converts anything.
constexpr uint32_t kEtoGlyphIndex = 0x0010;
// Upper bound of 16,777,216 for point, polygon and per-polygon counts. It is tested before a
// vector is sized from a count, and a count within it also fits the int that the drawing calls
// take.
constexpr uint32_t kMaxPoints = 1u << 24;

// The number of segments of an arc whose length on the target is about
// dLength pixels: one every 4 pixels, from 8 to 4096. Clamped as a double,
// so that a huge or undefined length cannot overflow the int.
int ArcSegments(double dLength)
{
    // A length of 100 pixels gives 25 segments, and 50 pixels give 12.5, which the conversion
    // below cuts to 12.
    const double n = dLength / 4;
    // Written as a negation because a comparison with NaN is false: an undefined length ends up
    // here and not in the conversion to int.
    if (!(n > 8))
        return 8;
    return int(std::min(n, 4096.0));
}

}  // namespace

// Maps two opposite corners, which describe the result only while the axes stay upright; otherwise
// it returns false and leaves out untouched. The result is not put in order: a mirroring mapping
// can give left greater than right, so a caller that needs ordered edges sorts them itself, as
// Regions does.
bool EmfPlayer::Box(const RECT& in, RECT& out) const
{
    if (!m_bAxis)
        return false;
    POINT a = Pt(in.left, in.top), b = Pt(in.right, in.bottom);
    out = RECT{a.x, a.y, b.x, b.y};
    return true;
}

// Reads count coordinate pairs from off, 4 bytes a pair when small and 8 otherwise, and maps each
// one through Pt. The count and the record's size are tested before out is resized, so a damaged
// count allocates nothing. A count of 0 can leave out empty, which callers that need a point test
// for.
bool EmfPlayer::Points(const EmfRecord& rec, size_t off, uint32_t count, bool small,
                       std::vector<POINT>& out) const
{
    if (count > kMaxPoints || !rec.Has(off, count, small ? 4 : 8))
        return false;
    out.resize(count);
    const uint8_t* p = rec.p + off;
    for (uint32_t i = 0; i < count; ++i) {
        // Point 3 is read at bytes 12 and 14 in the small form and at 24 and 28 in the large one.
        // Both widen to double, so the mapping treats them alike.
        double x = small ? RdI16(p + 4 * i) : RdI32(p + 8 * i);
        double y = small ? RdI16(p + 4 * i + 2) : RdI32(p + 8 * i + 4);
        out[i] = Pt(x, y);
    }
    return true;
}

// Offers the record to one group of handlers after the other until one sets handled; that one
// alone decides the result. Returning false marks this record as failed and does not by itself
// undo what earlier records drew.
bool EmfPlayer::Record(const EmfRecord& rec)
{
    // The types let through can replace or change the extents or the world transform, or bring
    // back an earlier state, so they can make a singular mapping usable again. Without this
    // exception one bad extent would block the rest of the picture.
    if (!m_bUsable && rec.type != emr::SETMAPMODE && rec.type != emr::SETWINDOWEXTEX
        && rec.type != emr::SETVIEWPORTEXTEX && rec.type != emr::SETWORLDTRANSFORM
        && rec.type != emr::MODIFYWORLDTRANSFORM && rec.type != emr::RESTOREDC)
        return false;  // nothing can be drawn through a singular mapping
    // Two results are needed because "not my type" differs from "my type, but it failed". A
    // handler that does not know the type returns true with handled false, so a type unknown to
    // each of them ends with ok still true.
    bool handled = false;
    bool ok = Mapping(rec, handled);
    if (!handled)
        ok = Objects(rec, handled);
    if (!handled)
        ok = Figures(rec, handled);
    if (!handled)
        ok = Pixels(rec, handled);
    if (!handled)
        ok = Regions(rec, handled);
    // Text takes no handled argument, so its two types are picked out here.
    if (!handled && (rec.type == emr::EXTTEXTOUTW || rec.type == emr::EXTTEXTOUTA)) {
        handled = true;
        ok = Text(rec);
    }
    return ok;  // unknown records are skipped quietly
}

// ---------------------------------------------------------------------------
// State and mapping
// ---------------------------------------------------------------------------

bool EmfPlayer::MappingOnDC(const EmfRecord& rec, bool& handled)
{
    // Assumed until the default case takes it back. Records that are not about the mapping, such
    // as SAVEDC or SETROP2, then go on to the switch in Mapping.
    handled = true;
    switch (rec.type) {
    case emr::SETMAPMODE:
        return SetMapMode(m_hdc, int(rec.U(8))) != 0;
    case emr::SETWINDOWORGEX:
        return SetWindowOrgEx(m_hdc, rec.I(8), rec.I(12), nullptr);
    case emr::SETVIEWPORTORGEX:
        return SetViewportOrgEx(m_hdc, rec.I(8), rec.I(12), nullptr);
    case emr::SETWINDOWEXTEX:
        return SetWindowExtEx(m_hdc, rec.I(8), rec.I(12), nullptr);
    case emr::SETVIEWPORTEXTEX:
        return SetViewportExtEx(m_hdc, rec.I(8), rec.I(12), nullptr);
    case emr::SCALEWINDOWEXTEX:
        return ScaleWindowExtEx(m_hdc, rec.I(8), rec.I(12), rec.I(16), rec.I(20), nullptr);
    case emr::SCALEVIEWPORTEXTEX:
        return ScaleViewportExtEx(m_hdc, rec.I(8), rec.I(12), rec.I(16), rec.I(20), nullptr);
    case emr::SETWORLDTRANSFORM:
    case emr::MODIFYWORLDTRANSFORM: {
        const XFORM xf{rec.F(8), rec.F(12), rec.F(16), rec.F(20), rec.F(24), rec.F(28)};
        // Must come before the transform is set: a DC accepts a world transform only in the
        // advanced graphics mode.
        SetGraphicsMode(m_hdc, GM_ADVANCED);
        // The six floats fill bytes 8 to 31. MODIFYWORLDTRANSFORM has its mode after them at 32;
        // SETWORLDTRANSFORM has no such field, so its mode is supplied here.
        return ModifyWorldTransform(m_hdc, &xf, rec.type == emr::SETWORLDTRANSFORM ? MWT_SET : rec.U(32));
    }
    default:
        handled = false;
        return true;
    }
}

// Keeps the metafile's mapping in m_page and m_world instead of in the DC, so that coordinates can
// be mapped before each drawing call. Cases that change the mapping break to the common end of the
// switch; the others return directly, because m_t does not depend on them.
bool EmfPlayer::Mapping(const EmfRecord& rec, bool& handled)
{
    // In this mode the DC does the mapping itself, and a record it took must not change m_page or
    // m_world as well, or the coordinates would be mapped twice.
    if (m_bDCMapping) {
        const bool ok = MappingOnDC(rec, handled);
        if (handled)
            return ok;
    }
    handled = true;
    switch (rec.type) {
    case emr::SETMAPMODE:
        if (!m_page.SetMode(int(rec.U(8)), m_refPx, m_refMm))
            return false;
        break;
    case emr::SETWINDOWORGEX:
        m_page.wOrg = POINT{rec.I(8), rec.I(12)};
        break;
    case emr::SETVIEWPORTORGEX:
        m_page.vOrg = POINT{rec.I(8), rec.I(12)};
        break;
    case emr::SETWINDOWEXTEX:
    case emr::SETVIEWPORTEXTEX:
        if (!m_page.SetExtent(rec.type == emr::SETWINDOWEXTEX, SIZE{rec.I(8), rec.I(12)}))
            return false;
        break;
    case emr::SCALEVIEWPORTEXTEX:
    case emr::SCALEWINDOWEXTEX:
        if (!m_page.ScaleExtent(rec.type == emr::SCALEWINDOWEXTEX, rec.I(8), rec.I(12), rec.I(16), rec.I(20)))
            return false;
        break;
    case emr::SETWORLDTRANSFORM:
    case emr::MODIFYWORLDTRANSFORM: {
        const Affine x{rec.F(8), rec.F(12), rec.F(16), rec.F(20), rec.F(24), rec.F(28)};
        if (!ModifyWorld(m_world, x, rec.type == emr::SETWORLDTRANSFORM ? MWT_SET : rec.U(32)))
            return false;
        break;
    }
    case emr::SAVEDC:
        // Bounds the nesting, so that a long run of SAVEDC records cannot grow m_saved and the
        // DC's own stack without limit.
        if (m_nDepth >= 1024)
            return false;
        // The DC knows nothing of the page, the world or the arc direction kept here, so they are
        // pushed along with its SaveDC. Entry i of m_saved belongs to the metafile's level i + 1,
        // and both stacks must grow and shrink together.
        m_saved.push_back(Saved{m_page, m_world, m_bClockwise});
        ++m_nDepth;
        SaveDC(m_hdc);
        return true;
    case emr::RESTOREDC: {
        const int32_t rel = rec.I(8);
        // Only relative levels that the metafile saved itself are accepted. At depth 3 these are
        // -1 to -3; 0, absolute levels and -4 are refused, so a record cannot pop the level that
        // was saved before playing began.
        if (rel >= 0 || rel < -m_nDepth)
            return false;
        // Done before the player's own state is touched: if the DC refuses, both stay at the level
        // they were on.
        if (!RestoreDC(m_hdc, rel))
            return false;
        // With depth 3 and rel -2, keep is 1: entry 1, the state at the second SAVEDC, comes back,
        // entries 1 and 2 are dropped and the depth becomes 1.
        const size_t keep = size_t(m_nDepth + rel);
        m_page = m_saved[keep].page;
        m_world = m_saved[keep].world;
        m_bClockwise = m_saved[keep].bClockwise;
        m_saved.resize(keep);
        m_nDepth = int(keep);
        // RestoreDC has already put back the pen and font of that level, so the indices remembered
        // for later selections no longer describe what the DC holds.
        m_selectedPen = m_selectedFont = 0;
        // The combined transform follows from the page and world restored above, so it is renewed
        // after both are in place.
        Update();
        return true;
    }
    case emr::SETBKMODE:
        return SetBkMode(m_hdc, int(rec.U(8))) != 0;
    case emr::SETPOLYFILLMODE:
        return SetPolyFillMode(m_hdc, int(rec.U(8))) != 0;
    case emr::SETROP2:
        return SetROP2(m_hdc, int(rec.U(8))) != 0;
    case emr::SETSTRETCHBLTMODE:
        return SetStretchBltMode(m_hdc, int(rec.U(8))) != 0;
    case emr::SETTEXTALIGN:
        SetTextAlign(m_hdc, rec.U(8));
        return true;
    case emr::SETTEXTCOLOR:
        // The top byte of a colour can mark it as a palette index or a palette match. Masking it
        // leaves a plain RGB value: 0x02FF8040 becomes 0xFF8040.
        SetTextColor(m_hdc, rec.U(8) & 0xFFFFFF);
        return true;
    case emr::SETBKCOLOR:
        SetBkColor(m_hdc, rec.U(8) & 0xFFFFFF);
        return true;
    case emr::SETARCDIRECTION:
        if (rec.U(8) != 1 && rec.U(8) != 2)
            return false;
        // The direction is kept here and not set on the DC; ArcFigure reads it and swaps the arc's
        // ends instead.
        m_bClockwise = rec.U(8) == 2;
        return true;
    case emr::MOVETOEX: {
        // The current position goes to the DC already mapped, in the same units as the points that
        // LINETO and the other "to" records hand over later.
        POINT p = Pt(rec.I(8), rec.I(12));
        return MoveToEx(m_hdc, p.x, p.y, nullptr);
    }
    case emr::SETMITERLIMIT:
        return SetMiterLimit(m_hdc, float(rec.U(8)), nullptr);
    case emr::SETBRUSHORGEX: {
        // In the reference's device units: through the frame only.
        POINT p{RoundL(m_frame.X(rec.I(8), rec.I(12))), RoundL(m_frame.Y(rec.I(8), rec.I(12)))};
        // The frame gives the target's logical units, but a brush origin counts in device units,
        // so the point is converted once more.
        LPtoDP(m_hdc, &p, 1);
        return SetBrushOrgEx(m_hdc, p.x, p.y, nullptr);
    }
    default:
        handled = false;
        return true;
    }
    // Update comes first because pens and fonts are made for the current scale: reselecting before
    // m_t is renewed would realize them for the old one.
    Update();
    Reselect();
    // A record that makes the mapping singular counts as failed, yet its values stay stored, so
    // that a later extent or transform can complete them.
    return m_bUsable;
}

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------

bool EmfPlayer::Objects(const EmfRecord& rec, bool& handled)
{
    // The creating cases fill an Entry and store it under the index the record names in its first
    // field. Brushes and palettes become GDI objects at once; for pens and fonts only the
    // description is kept until selection.
    handled = true;
    switch (rec.type) {
    case emr::SELECTOBJECT:
        return Select(rec.U(8));
    case emr::DELETEOBJECT:
        return Delete(rec.U(8));
    case emr::CREATEPEN: {
        Entry e;
        e.kind = Entry::kPen;
        e.pen = LOGPEN{rec.U(12), POINT{rec.I(16), 0}, rec.U(24) & 0xFFFFFF};
        // A width in logical units from 0 to 32767 passes; anything else is refused before it
        // reaches the table.
        if (e.pen.lopnWidth.x < 0 || e.pen.lopnWidth.x > 32767)
            return false;
        return Store(rec.U(8), e);
    }
    case emr::EXTCREATEPEN: {
        Entry e;
        e.kind = Entry::kPen;
        e.bExtPen = true;
        const uint32_t width = rec.U(32);
        // The width is unsigned here, so one test also catches negative values: -1 reads as
        // 4294967295.
        if (width > 32767)
            return false;
        // The extended pen is reduced to style, width and colour, so both kinds of pen share one
        // description; bExtPen remembers which kind it was.
        e.pen = LOGPEN{rec.U(28), POINT{LONG(width), 0}, rec.U(40) & 0xFFFFFF};
        return Store(rec.U(8), e);
    }
    case emr::CREATEBRUSHINDIRECT: {
        LOGBRUSH lb{rec.U(12), rec.U(16) & 0xFFFFFF, rec.U(20)};
        if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED)
            lb.lbStyle = BS_SOLID;  // other styles need a bitmap this record has not
        // HS_DIAGCROSS is the last of the standard hatches, which count from 0.
        if (lb.lbStyle == BS_HATCHED && lb.lbHatch > HS_DIAGCROSS)
            return false;
        Entry e;
        e.kind = Entry::kObject;
        e.hObject = CreateBrushIndirect(&lb);
        // When the creation failed, Store is not reached and the table slot keeps what it held.
        return e.hObject && Store(rec.U(8), e);
    }
    case emr::CREATEMONOBRUSH:
    case emr::CREATEDIBPATTERNBRUSHPT: {
        const uint32_t usage = rec.U(12);
        if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
            return false;
        const auto* bmi = reinterpret_cast<const BITMAPINFO*>(rec.p + rec.U(16));
        const void* bits = rec.p + rec.U(24);
        const LONG w = RdI32(rec.p + rec.U(16) + 4), h = std::abs(RdI32(rec.p + rec.U(16) + 8));
        // A monochrome brush keeps one bit per pixel, so it is painted in the DC's text and
        // background colours of that moment; the other kind needs 32 bits to carry its own
        // colours.
        HBITMAP bm = rec.type == emr::CREATEMONOBRUSH ? CreateBitmap(w, h, 1, 1, nullptr)
                                                      : CreateBitmap(w, h, 1, 32, nullptr);
        if (!bm)
            return false;
        // SetDIBits returns the number of rows it set, so 0 means failure.
        bool ok = SetDIBits(m_hdc, bm, 0, UINT(h), bits, bmi, usage) > 0;
        Entry e;
        e.kind = Entry::kObject;
        e.hObject = ok ? CreatePatternBrush(bm) : nullptr;
        // The bitmap serves only to make the brush and is deleted whether or not its bits could be
        // loaded.
        DeleteObject(bm);
        return e.hObject && Store(rec.U(8), e);
    }
    case emr::EXTCREATEFONTINDIRECTW: {
        Entry e;
        e.kind = Entry::kFont;
        LOGFONT& lf = e.font;
        // Five 32-bit fields fill bytes 12 to 31, eight single bytes follow up to 39, and the face
        // name starts at 40.
        lf.lfHeight = rec.I(12), lf.lfWidth = rec.I(16), lf.lfEscapement = rec.I(20);
        lf.lfOrientation = rec.I(24), lf.lfWeight = rec.I(28);
        const uint8_t* b = rec.p + 32;
        lf.lfItalic = b[0], lf.lfUnderline = b[1], lf.lfStrikeOut = b[2], lf.lfCharSet = b[3];
        lf.lfOutPrecision = b[4], lf.lfClipPrecision = b[5], lf.lfQuality = b[6], lf.lfPitchAndFamily = b[7];
        // The walker saw the face name end within its 32 units.
        std::u16string face;
        for (size_t n = 0; Rd16(rec.p + 40 + 2 * n) != 0; ++n)
            face.push_back(char16_t(Rd16(rec.p + 40 + 2 * n)));
        if (std::abs(lf.lfHeight) > 100000 || std::abs(lf.lfWidth) > 100000)
            return false;
        // The record's name is UTF-16 while this LOGFONT holds narrow characters, so it goes
        // through the ANSI code page.
        std::string name = Utf16ToText(face.data(), face.size(), GetACP());
        // Copies at most LF_FACESIZE - 1 bytes. The font was zeroed with the Entry, so the byte
        // after the name is already the terminator. The limit counts converted bytes, which can
        // outnumber the characters in a multi-byte code page.
        std::memcpy(lf.lfFaceName, name.data(), std::min(name.size(), size_t(LF_FACESIZE - 1)));
        // Tenths of a degree, so 3600 is a full turn: 4500 becomes 900, while -900 stays -900
        // because the remainder keeps the sign.
        lf.lfEscapement %= 3600;
        return Store(rec.U(8), e);
    }
    case emr::CREATEPALETTE: {
        const uint32_t count = Rd16(rec.p + 14);
        if (count == 0 || count > 1024)
            return false;
        // LOGPALETTE already contains one entry, so the buffer has room for one more than count.
        std::vector<uint8_t> buf(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        // Set here instead of being taken from the record, since 0x300 is the version that a
        // logical palette must have.
        lp->palVersion = 0x300;
        lp->palNumEntries = WORD(count);
        std::memcpy(lp->palPalEntry, rec.p + 16, 4 * count);
        Entry e;
        e.kind = Entry::kObject;
        e.hObject = CreatePalette(lp);
        return e.hObject && Store(rec.U(8), e);
    }
    case emr::SELECTPALETTE: {
        const uint32_t index = rec.U(8);
        // The stock palette is named by a flagged index and has no slot in the table, so it is
        // dealt with before the lookup.
        if (index == (kStockIndexFlag | DEFAULT_PALETTE))
            return SelectPalette(m_hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE)
                != nullptr;
        Entry* e = Slot(index);
        // kObject covers brushes as well as palettes, so the kind alone does not justify the cast;
        // the type of the object itself is asked too.
        if (!e || e->kind != Entry::kObject || GetObjectType(e->hObject) != OBJ_PAL)
            return false;
        return SelectPalette(m_hdc, static_cast<HPALETTE>(e->hObject), FALSE) != nullptr;
    }
    case emr::SETPALETTEENTRIES: {
        Entry* e = Slot(rec.U(8));
        const uint32_t start = rec.U(12), count = rec.U(16);
        // The count is bounded before the vector below is sized from it.
        if (!e || e->kind != Entry::kObject || GetObjectType(e->hObject) != OBJ_PAL || count > 1024)
            return false;
        std::vector<PALETTEENTRY> entries(count);
        std::memcpy(entries.data(), rec.p + 20, 4 * size_t(count));
        SetPaletteEntries(static_cast<HPALETTE>(e->hObject), start, count, entries.data());
        return true;
    }
    case emr::REALIZEPALETTE:
        RealizePalette(m_hdc);
        return true;
    default:
        handled = false;
        return true;
    }
}

// ---------------------------------------------------------------------------
// Figures
// ---------------------------------------------------------------------------

bool EmfPlayer::ArcFigure(uint32_t type, const RECT& box, POINT start, POINT end)
{
    // A clockwise arc from start to end covers the same points as a counter-clockwise one from end
    // to start, so the code below needs to know one direction only.
    if (m_bClockwise)
        std::swap(start, end);
    RECT b;
    if (Box(box, b)) {
        // As on the DC itself, the arc turns counter-clockwise in device
        // space whatever the mapping mirrors.
        POINT s = Pt(start.x, start.y), e = Pt(end.x, end.y);
        switch (type) {
        case emr::ARC:
            return Arc(m_hdc, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        case emr::ARCTO:
            return ArcTo(m_hdc, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        case emr::PIE:
            return Pie(m_hdc, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        default:
            return Chord(m_hdc, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        }
    }
    // Turned or sheared: the arc as points in logical space, then mapped.
    // In double: the sum and the difference of two 32-bit coordinates need
    // not fit one.
    const double cx = (double(box.left) + box.right) / 2, cy = (double(box.top) + box.bottom) / 2;
    const double rx = (double(box.right) - box.left) / 2, ry = (double(box.bottom) - box.top) / 2;
    // Multiplying each offset by the other axis' radius turns the ray into the ellipse's own
    // parameter. With rx 20 and ry 10, a point 20 right of and 10 above the centre gives
    // atan2(200, 200), that is 45 degrees. The minus is there because y grows downwards in this
    // formula while angles grow upwards.
    double t0 = std::atan2(-(start.y - cy) * rx, (start.x - cx) * ry);
    double t1 = std::atan2(-(end.y - cy) * rx, (end.x - cx) * ry);
    double sweep = t1 - t0;
    // Brings the sweep into the range above 0 up to a full turn: from 170 to -170 degrees, -340
    // becomes 20. Equal ends give a whole ellipse, which Figures relies on for turned ellipses.
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    // The larger radius and the larger scale give an estimate that does not fall short of the arc.
    // A full circle of radius 100 at scale 1 is about 628 pixels long and gets 157 segments.
    const int n = ArcSegments(sweep * std::max(std::fabs(rx), std::fabs(ry)) * std::max(ScaleX(), ScaleY()));
    std::vector<POINT> pts;
    // With the centre as first point, closing the polygon below draws the two radii of the pie.
    if (type == emr::PIE)
        pts.push_back(Pt(cx, cy));
    // Runs to n inclusive: n segments have n + 1 ends, and the last one must land exactly on the
    // end angle.
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + sweep * i / n;
        pts.push_back(Pt(cx + rx * std::cos(t), cy - ry * std::sin(t)));
    }
    switch (type) {
    case emr::ARC:
        return Polyline(m_hdc, pts.data(), int(pts.size()));
    case emr::ARCTO:
        return PolylineTo(m_hdc, pts.data(), int(pts.size()));
    // PIE and CHORD are closed, filled shapes. Polygon joins the last point to the first, which is
    // the chord itself, or a radius when the centre was pushed first.
    default:
        return Polygon(m_hdc, pts.data(), int(pts.size()));
    }
}

// Draws the arc with the DC's own AngleArc while the mapping keeps a circle round, and otherwise
// as a polyline of mapped points. Both ways start with a line from the current position and move
// it to the arc's end.
bool EmfPlayer::AngleArcFigure(POINT center, uint32_t radius, float start, float sweep)
{
    // A radius beyond the signed 32-bit range is refused, as are infinite or NaN angles, which
    // would spoil the trigonometry below.
    if (radius > 0x7FFFFFFF || !std::isfinite(start) || !std::isfinite(sweep))
        return false;
    const double s = std::fabs(m_t.m11);
    // Compares the radii after rounding, not the scales: a radius of 100 at scales 1 and 1.004
    // gives 100 both times and is drawn as a circle.
    if (m_bAxis && RoundL(radius * s) == RoundL(radius * std::fabs(m_t.m22))) {
        // A circle stays a circle (to the pixel): mirrored axes mirror the
        // angles.
        const bool mx = m_t.m11 < 0, my = m_t.m22 < 0;
        double a = start, sw = sweep;
        // One mirrored axis reverses the sense of rotation; two together are a half turn and leave
        // it as it was.
        if (mx != my)
            sw = -sw;
        // For a start of 30 degrees: both axes mirrored give 210, x alone gives 150 and y alone
        // gives -30.
        if (mx && my)
            a += 180;
        else if (mx)
            a = 180 - a;
        else if (my)
            a = -a;
        const POINT c = Pt(center.x, center.y);
        return AngleArc(m_hdc, c.x, c.y, DWORD(RoundL(radius * s)), float(a), float(sw));
    }
    // Otherwise an ellipse, perhaps turned: its points, mapped.
    const double a0 = double(start) * std::numbers::pi / 180,
                 da = std::clamp(double(sweep), -720.0, 720.0) * std::numbers::pi / 180;
    // The sweep may be negative, so its absolute value measures the length. The clamp above keeps
    // it within two full turns, beyond which the arc would only retrace itself.
    const int n = ArcSegments(std::fabs(da) * radius * std::max(ScaleX(), ScaleY()));
    std::vector<POINT> pts;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + da * i / n;
        pts.push_back(Pt(center.x + radius * std::cos(a), center.y - radius * std::sin(a)));
    }
    // PolylineTo and not Polyline, because AngleArc also joins the current position to the start
    // of the arc and leaves the position at its end.
    return PolylineTo(m_hdc, pts.data(), int(pts.size()));
}

// Maps each figure's coordinates first and then makes the matching drawing call on the DC. Inside
// a path bracket the same calls add to the DC's path, so path records need no treatment of their
// own here.
bool EmfPlayer::Figures(const EmfRecord& rec, bool& handled)
{
    handled = true;
    std::vector<POINT> pts;
    switch (rec.type) {
    case emr::POLYBEZIER:
    case emr::POLYGON:
    case emr::POLYLINE:
    case emr::POLYBEZIERTO:
    case emr::POLYLINETO:
    case emr::POLYBEZIER16:
    case emr::POLYGON16:
    case emr::POLYLINE16:
    case emr::POLYBEZIERTO16:
    case emr::POLYLINETO16: {
        // Relies on the record numbers: the 16-bit types follow each other in the same order as
        // the 32-bit ones. POLYLINE16 is 87, and 87 - 85 + 2 gives 4, which is POLYLINE, so one
        // switch serves both.
        const bool small = rec.type >= emr::POLYBEZIER16;
        const uint32_t kind = small ? rec.type - emr::POLYBEZIER16 + emr::POLYBEZIER : rec.type;
        if (!Points(rec, 28, rec.U(24), small, pts) || pts.empty())
            return false;
        const int n = int(pts.size());
        switch (kind) {
        case emr::POLYBEZIER:
            return PolyBezier(m_hdc, pts.data(), DWORD(n));
        case emr::POLYGON:
            return Polygon(m_hdc, pts.data(), n);
        case emr::POLYLINE:
            return Polyline(m_hdc, pts.data(), n);
        case emr::POLYBEZIERTO:
            return PolyBezierTo(m_hdc, pts.data(), DWORD(n));
        default:
            return PolylineTo(m_hdc, pts.data(), n);
        }
    }
    case emr::POLYPOLYLINE:
    case emr::POLYPOLYGON:
    case emr::POLYPOLYLINE16:
    case emr::POLYPOLYGON16: {
        const bool small = rec.type >= emr::POLYPOLYLINE16;
        const bool polygon = rec.type == emr::POLYPOLYGON || rec.type == emr::POLYPOLYGON16;
        const uint32_t nPolys = rec.U(24), total = rec.U(28);
        // The walker saw the counts add up to the total inside the record.
        if (nPolys == 0 || nPolys > kMaxPoints)
            return false;
        std::vector<int> counts(nPolys);
        for (uint32_t i = 0; i < nPolys; ++i) {
            const uint32_t c = Rd32(rec.p + 32 + 4 * i);
            if (c > kMaxPoints)
                return false;
            counts[i] = int(c);
        }
        // The points follow the array of counts: with three polygons they start at byte 32 + 12 =
        // 44.
        if (!Points(rec, 32 + 4 * size_t(nPolys), total, small, pts))
            return false;
        // The polygons must go out in one call, because the fill mode decides about their overlaps
        // and holes across the whole set.
        if (polygon)
            return PolyPolygon(m_hdc, pts.data(), counts.data(), int(nPolys));
        bool ok = true;
        size_t at = 0;
        for (int c : counts) {
            // The call stands before ok, so a line that fails does not keep the following ones
            // from being drawn.
            ok = Polyline(m_hdc, pts.data() + at, c) && ok;
            at += size_t(c);
        }
        return ok;
    }
    case emr::LINETO: {
        POINT p = Pt(rec.I(8), rec.I(12));
        return LineTo(m_hdc, p.x, p.y);
    }
    case emr::RECTANGLE:
    case emr::ELLIPSE:
    case emr::ROUNDRECT: {
        const RECT in = rec.R(8);
        RECT b;
        if (Box(in, b)) {
            if (rec.type == emr::RECTANGLE)
                return Rectangle(m_hdc, b.left, b.top, b.right, b.bottom);
            if (rec.type == emr::ELLIPSE)
                return Ellipse(m_hdc, b.left, b.top, b.right, b.bottom);
            // The corner sizes are lengths and not positions, so they take the scale but no
            // offset.
            return RoundRect(m_hdc, b.left, b.top, b.right, b.bottom, RoundL(rec.I(24) * ScaleX()),
                             RoundL(rec.I(28) * ScaleY()));
        }
        if (rec.type == emr::ELLIPSE) {
            // Start and end are the same point, the middle of the right edge, which makes
            // ArcFigure sweep a full turn; CHORD closes and fills it. The sum is taken in 64 bits
            // because two 32-bit coordinates need not fit 32.
            const POINT s{in.right, LONG((int64_t(in.top) + in.bottom) / 2)};
            return ArcFigure(emr::CHORD, in, s, s);
        }
        // Once turned or sheared, two opposite corners no longer fix the shape, so each of the
        // four is mapped by itself.
        POINT corners[4] = {Pt(in.left, in.top), Pt(in.right, in.top), Pt(in.right, in.bottom),
                            Pt(in.left, in.bottom)};
        return Polygon(m_hdc, corners, 4);
    }
    case emr::ARC:
    case emr::ARCTO:
    case emr::PIE:
    case emr::CHORD:
        return ArcFigure(rec.type, rec.R(8), POINT{rec.I(24), rec.I(28)}, POINT{rec.I(32), rec.I(36)});
    case emr::ANGLEARC:
        return AngleArcFigure(POINT{rec.I(8), rec.I(12)}, rec.U(16), rec.F(20), rec.F(24));
    case emr::POLYDRAW:
    case emr::POLYDRAW16: {
        const uint32_t n = rec.U(24);
        const bool small = rec.type == emr::POLYDRAW16;
        // One type byte for each point follows the last point. Five small points end at 28 + 20 =
        // 48, so bytes 48 to 52 must lie inside the record too.
        if (!Points(rec, 28, n, small, pts) || pts.empty()
            || !rec.Has(28 + size_t(n) * (small ? 4 : 8), n, 1))
            return false;
        return PolyDraw(m_hdc, pts.data(), rec.p + 28 + size_t(n) * (small ? 4 : 8), int(n));
    }
    case emr::EXTFLOODFILL: {
        const POINT p = Pt(rec.I(8), rec.I(12));
        // A start outside the target's clip or surface fills nothing.
        ExtFloodFill(m_hdc, p.x, p.y, rec.U(16) & 0xFFFFFF, rec.U(20));
        return rec.U(20) == FLOODFILLBORDER || rec.U(20) == FLOODFILLSURFACE;
    }
    case emr::SETPIXELV: {
        POINT p = Pt(rec.I(8), rec.I(12));
        // The result is not looked at: SetPixel also reports failure for a point outside the clip,
        // which is no fault of the record.
        SetPixel(m_hdc, p.x, p.y, rec.U(16) & 0xFFFFFF);
        return true;
    }
    case emr::BEGINPATH:
        return BeginPath(m_hdc);
    case emr::ENDPATH:
        return EndPath(m_hdc);
    case emr::CLOSEFIGURE:
        return CloseFigure(m_hdc);
    case emr::FILLPATH:
        return FillPath(m_hdc);
    case emr::STROKEPATH:
        return StrokePath(m_hdc);
    case emr::STROKEANDFILLPATH:
        return StrokeAndFillPath(m_hdc);
    case emr::ABORTPATH:
        return AbortPath(m_hdc);
    case emr::FLATTENPATH:
        return true;  // paths are kept flat
    case emr::SELECTCLIPPATH:
        return SelectClipPath(m_hdc, int(rec.U(8)));
    default:
        handled = false;
        return true;
    }
}

// ---------------------------------------------------------------------------
// Blits
// ---------------------------------------------------------------------------

bool EmfPlayer::Pixels(const EmfRecord& rec, bool& handled)
{
    // The three kinds of blit share one pattern: the target rectangle goes through Box, so a
    // turned mapping is refused, and the source stays in the bitmap's own pixels.
    handled = true;
    switch (rec.type) {
    case emr::BITBLT:
    case emr::STRETCHBLT: {
        RECT dst;
        const int32_t x = rec.I(24), y = rec.I(28), w = rec.I(32), h = rec.I(36);
        if (!Box(RECT{x, y, int32_t(int64_t(x) + w), int32_t(int64_t(y) + h)}, dst))
            return false;
        const DWORD rop = rec.U(40);
        const uint32_t offBmi = rec.U(84), cbBmi = rec.U(88), offBits = rec.U(92);
        if (!offBmi || !cbBmi) {
            // A raster operation that reads a source cannot run without a bitmap; one that uses
            // just the brush and the target, such as PATCOPY, goes to PatBlt.
            if (Rop3UsesSource(rop))
                return false;
            return PatBlt(m_hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, rop);
        }
        const uint32_t usage = rec.U(80);
        if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
            return false;
        // Tested here because StretchDIBits would report 0 rows for an empty target, which the
        // comparison below would take for a failure.
        if (dst.right == dst.left || dst.bottom == dst.top)
            return true;  // smaller than a pixel of the target
        int32_t sx = rec.I(44), sy = rec.I(48);
        // BITBLT does not stretch, so its record has no source size and the unmapped target size
        // stands in for it.
        int32_t sw = rec.type == emr::STRETCHBLT ? rec.I(100) : w,
                sh = rec.type == emr::STRETCHBLT ? rec.I(104) : h;
        // The source is given top-down; a bottom-up DIB counts from its
        // lower edge.
        const int32_t height = RdI32(rec.p + offBmi + 8);
        // In a bitmap of 100 rows, 20 rows starting at row 10 from the top start at 100 - 10 - 20
        // = 70 from the lower edge. A negative height means top-down rows, which need no change.
        if (height > 0)
            sy = int32_t(int64_t(height) - sy - sh);
        return StretchDIBits(m_hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, sx, sy, sw,
                             sh, rec.p + offBits, reinterpret_cast<const BITMAPINFO*>(rec.p + offBmi), usage,
                             rop)
            != 0;
    }
    case emr::STRETCHDIBITS: {
        RECT dst;
        const int32_t x = rec.I(24), y = rec.I(28), w = rec.I(72), h = rec.I(76);
        if (!Box(RECT{x, y, int32_t(int64_t(x) + w), int32_t(int64_t(y) + h)}, dst))
            return false;
        // The sizes of the header and bits were checked by the walker.
        const uint32_t offBmi = rec.U(48), offBits = rec.U(56);
        const uint32_t usage = rec.U(64);
        const DWORD rop = rec.U(68);
        if (!offBmi) {
            if (Rop3UsesSource(rop))
                return false;
            return PatBlt(m_hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, rop);
        }
        if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
            return false;
        if (dst.right == dst.left || dst.bottom == dst.top)
            return true;
        // The source rectangle is passed on as recorded, without the flip made for the blits
        // above, because this record carries the arguments of StretchDIBits itself.
        return StretchDIBits(m_hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, rec.I(32),
                             rec.I(36), rec.I(40), rec.I(44), rec.p + offBits,
                             reinterpret_cast<const BITMAPINFO*>(rec.p + offBmi), usage, rop)
            != 0;
    }
    case emr::SETDIBITSTODEVICE: {
        // One pixel of the picture per reference pixel; the record may carry
        // a band of the picture's rows only.
        RECT dst;
        const int32_t x = rec.I(24), y = rec.I(28), w = rec.I(40), h = rec.I(44);
        if (!Box(RECT{x, y, int32_t(int64_t(x) + w), int32_t(int64_t(y) + h)}, dst))
            return false;
        const uint32_t offBits = rec.U(56), usage = rec.U(64), start = rec.U(68);
        std::vector<uint8_t> header;
        if ((usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) || !EmfWalker::DibBandHeader(rec, header))
            return false;
        if (dst.right == dst.left || dst.bottom == dst.top)
            return true;  // smaller than a pixel of the target
        // The source row counts within the whole picture while the bits start at the band's first
        // row: row 40 in a band that starts at 32 is row 8 here.
        return StretchDIBits(m_hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, rec.I(32),
                             int(int64_t(rec.I(36)) - start), w, h, rec.p + offBits,
                             reinterpret_cast<const BITMAPINFO*>(header.data()), usage, SRCCOPY)
            != 0;
    }
    default:
        handled = false;
        return true;
    }
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

bool EmfPlayer::Text(const EmfRecord& rec)
{
    const bool wide = rec.type == emr::EXTTEXTOUTW;
    // The walker checked the string and the advances against the record.
    const uint32_t nChars = rec.U(44), offString = rec.U(48), options = rec.U(52), offDx = rec.U(72);
    if (options & kEtoGlyphIndex)
        return true;  // indices of a face that is not installed here
    const bool hasDx = offDx != 0 && nChars;
    std::string text;
    if (wide) {
        // To the code page of the selected font's character set.
        LOGFONT lf{};
        // The result depends on the font selected in the DC at this moment, so the order of
        // selection and text records matters. If no font can be read, lf stays zeroed and the ANSI
        // character set is used.
        GetObject(GetCurrentObject(m_hdc, OBJ_FONT), sizeof lf, &lf);
        std::u16string u;
        for (uint32_t i = 0; i < nChars; ++i)
            u.push_back(char16_t(Rd16(rec.p + offString + 2 * i)));
        text = Utf16ToText(u.data(), u.size(), platform::CharsetToCodePage(lf.lfCharSet));
    } else {
        text.assign(reinterpret_cast<const char*>(rec.p + offString), nChars);
    }
    const POINT ref = Pt(rec.I(36), rec.I(40));
    // Advances along the baseline, scaled by whole positions so that
    // rounding does not add up.
    std::vector<int> dx;
    // The record has one advance for each of its characters, but ExtTextOut takes one for each
    // byte. When a multi-byte code page changes the length, the two no longer match, and the
    // font's own spacing is used instead.
    if (hasDx && text.size() == nChars) {
        dx.resize(nChars);
        const double s = ScaleX();
        double at = 0;
        LONG last = 0;
        for (uint32_t i = 0; i < nChars; ++i) {
            // Three advances of 3 at scale 0.4 reach 1.2, 2.4 and 3.6, which round to 1, 2 and 4
            // and give steps of 1, 1 and 2. Rounding each step alone would give 1, 1, 1 and end
            // one pixel short.
            at += RdI32(rec.p + offDx + 4 * i) * s;
            const LONG pos = RoundL(at);
            dx[i] = int(pos - last);
            last = pos;
        }
    }
    RECT rc{};
    const RECT* prc = nullptr;
    // Other option bits are dropped. The rectangle is read and mapped only when one of these two
    // asks for it, so text without either is not refused for a turned mapping.
    const UINT opts = options & (ETO_OPAQUE | ETO_CLIPPED);
    if (opts) {
        if (!Box(rec.R(56), rc))
            return false;
        prc = &rc;
    }
    return ExtTextOut(m_hdc, ref.x, ref.y, opts, prc, text.data(), UINT(text.size()),
                      dx.empty() ? nullptr : dx.data());
}

// ---------------------------------------------------------------------------
// Regions and clipping
// ---------------------------------------------------------------------------

HRGN EmfPlayer::RegionOf(const EmfRecord& rec, size_t off, uint32_t cb, bool device) const
{
    // Returns a new region that the caller must delete, or null when the data is malformed or the
    // transform is not upright. The data is a header of 32 bytes followed by 16 bytes for each
    // rectangle.
    if (cb < 32 || !rec.Has(off, cb, 1))
        return nullptr;
    const uint8_t* p = rec.p + off;
    const uint32_t count = Rd32(p + 8);
    // Dividing the room instead of multiplying the count avoids an overflow: with cb 80, (80 - 32)
    // / 16 allows 3 rectangles.
    if (Rd32(p) != 32 || count > (cb - 32) / 16)
        return nullptr;
    // Device regions move with the frame's stretch only; logical ones with
    // the whole mapping.
    const Affine& t = device ? m_frame : m_t;
    // A region is built from upright rectangles, which a turn or shear would not preserve.
    if (std::fabs(t.m12) > 1e-12 || std::fabs(t.m21) > 1e-12)
        return nullptr;
    // Starts empty and grows by union, so a count of 0 yields an empty region and not null;
    // callers treat only null as a failure.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    HRGN part = CreateRectRgn(0, 0, 0, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = p + 32 + 16 * i;
        auto map = [&](double x, double y) {
            return POINT{RoundL(t.m11 * x + t.dx), RoundL(t.m22 * y + t.dy)};
        };
        POINT a = map(RdI32(r), RdI32(r + 4)), b = map(RdI32(r + 8), RdI32(r + 12));
        // The corners are put in order because a mirroring transform swaps them.
        SetRectRgn(part, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        CombineRgn(rgn, rgn, part, RGN_OR);
    }
    DeleteObject(part);
    return rgn;
}

// Handles the clip and the region drawing records. Each region made by RegionOf is deleted before
// the case returns, also when the drawing call fails.
bool EmfPlayer::Regions(const EmfRecord& rec, bool& handled)
{
    handled = true;
    switch (rec.type) {
    case emr::INTERSECTCLIPRECT:
    case emr::EXCLUDECLIPRECT: {
        RECT r;
        if (!Box(rec.R(8), r))
            return false;
        // Box keeps mirrored corners as they come, so the edges are sorted before they go to the
        // clip.
        const RECT o{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                     std::max(r.top, r.bottom)};
        return (rec.type == emr::INTERSECTCLIPRECT
                    ? IntersectClipRect(m_hdc, o.left, o.top, o.right, o.bottom)
                    : ExcludeClipRect(m_hdc, o.left, o.top, o.right, o.bottom))
            != ERROR;
    }
    case emr::OFFSETCLIPRGN: {
        const double x = rec.I(8), y = rec.I(12);
        // An offset is a distance, so it takes the linear part of the transform and leaves out dx
        // and dy.
        return OffsetClipRgn(m_hdc, RoundL(m_t.m11 * x + m_t.m21 * y), RoundL(m_t.m12 * x + m_t.m22 * y))
            != ERROR;
    }
    case emr::EXTSELECTCLIPRGN: {
        const uint32_t cb = rec.U(8);
        const int mode = int(rec.U(12));
        if (mode < RGN_AND || mode > RGN_COPY)
            return false;
        // Without region data only RGN_COPY has a meaning: it resets the clip. That goes back to
        // the clip the target had at the start, and when there was none, the null region removes
        // the clip.
        if (cb == 0) {
            if (mode != RGN_COPY)
                return false;
            return SelectClipRgn(m_hdc, m_hInitialClip) != ERROR;
        }
        HRGN rgn = RegionOf(rec, 16, cb, true);
        if (!rgn)
            return false;
        // Into the target's device units, and never beyond the clip the
        // target had when playing began.
        POINT org{0, 0};
        LPtoDP(m_hdc, &org, 1);
        // RegionOf gave the target's logical units. If the DC's viewport origin is (50, 20) and
        // its window origin 0, the logical origin maps to (50, 20), and the region moves by that
        // much.
        OffsetRgn(rgn, org.x, org.y);
        int result;
        // For a copy the limit can be applied to the new region before it is selected. The other
        // modes combine with the current clip first, and RGN_OR may enlarge it, so the limit is
        // applied to the result.
        if (mode == RGN_COPY) {
            if (m_hInitialClip)
                CombineRgn(rgn, rgn, m_hInitialClip, RGN_AND);
            result = SelectClipRgn(m_hdc, rgn);
        } else {
            result = ExtSelectClipRgn(m_hdc, rgn, mode);
            if (m_hInitialClip && result != ERROR)
                result = ExtSelectClipRgn(m_hdc, m_hInitialClip, RGN_AND);
        }
        // Selecting a clip region makes the DC take a copy, so this one is still ours to delete.
        DeleteObject(rgn);
        return result != ERROR;
    }
    case emr::FILLRGN:
    case emr::FRAMERGN:
    case emr::INVERTRGN:
    case emr::PAINTRGN: {
        const bool brush = rec.type == emr::FILLRGN || rec.type == emr::FRAMERGN;
        // The region data follows the fixed fields: INVERTRGN and PAINTRGN have just the size at
        // 24, FILLRGN adds the brush index at 28, and FRAMERGN also the frame's width and height
        // at 32 and 36.
        const size_t off = rec.type == emr::FRAMERGN ? 40 : brush ? 32 : 28;
        HRGN rgn = RegionOf(rec, off, rec.U(24), false);
        if (!rgn)
            return false;
        bool ok = false;
        if (!brush) {
            ok = rec.type == emr::INVERTRGN ? InvertRgn(m_hdc, rgn) : PaintRgn(m_hdc, rgn);
        } else {
            const uint32_t index = rec.U(28);
            HBRUSH hbr = nullptr;
            // A flagged index names a stock object. The stock brushes are numbered 0 to
            // NULL_BRUSH, so anything above is not a brush and leaves hbr null.
            if (index & kStockIndexFlag) {
                if ((index & ~kStockIndexFlag) <= NULL_BRUSH)
                    hbr = static_cast<HBRUSH>(GetStockObject(int(index & ~kStockIndexFlag)));
            } else if (Entry* e = Slot(index);
                       e && e->kind == Entry::kObject && GetObjectType(e->hObject) == OBJ_BRUSH) {
                hbr = static_cast<HBRUSH>(e->hObject);
            }
            if (hbr && rec.type == emr::FILLRGN)
                ok = FillRgn(m_hdc, rgn, hbr);
            else if (hbr)
                ok = FrameRgn(m_hdc, rgn, hbr, std::max(1, int(RoundL(rec.I(32) * ScaleX()))),
                              std::max(1, int(RoundL(rec.I(36) * ScaleY()))));
        }
        DeleteObject(rgn);
        return ok;
    }
    default:
        handled = false;
        return true;
    }
}

}  // namespace platform::gdi
