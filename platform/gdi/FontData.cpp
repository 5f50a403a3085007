// A font's data: GetFontData (the font file's bytes or one table of the
// selected face) and GetGlyphOutline (metrics, a 1-bit bitmap, and the
// outline as quadratic or cubic curve records), from the FreeType face.
#include "platform/gdi/FontInternal.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gdi {

namespace {

FontInstance* FontOf(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? SelectedFont(*dc) : nullptr;
}

// Packs the signed whole part above the 16-bit fraction, going through unsigned so that a negative
// value is not shifted. A value of -1 with fract 0x8000 gives 0xFFFF8000, which is -0.5 in 16.16.
FT_Fixed FixedOf(const FIXED& f)
{
    return FT_Fixed(int32_t(uint32_t(uint16_t(f.value)) << 16 | f.fract));
}

// 26.6 to 16.16.
POINTFX ToPointFx(const FT_Vector& v)
{
    POINTFX p;
    // Six fraction bits become sixteen by a shift of 10: 96, or 1.5 pixels, becomes 0x18000. The
    // copy below relies on FIXED having the fraction in its low half.
    int32_t x = int32_t(uint32_t(v.x) << 10), y = int32_t(uint32_t(v.y) << 10);
    std::memcpy(&p.x, &x, 4);
    std::memcpy(&p.y, &y, 4);
    return p;
}

// Builds the TTPOLYGONHEADER / TTPOLYCURVE records of an outline.
class OutlineWriter {
public:
    explicit OutlineWriter(bool bezier)
        : m_bBezier(bezier)
    {
    }

    // FreeType drives the writer through plain function pointers, so the object travels as the
    // user argument. A zero return from a callback lets the walk go on. The buffer is moved out at
    // the end, so a writer serves one outline.
    std::vector<unsigned char> Write(FT_Outline* outline)
    {
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) { return Self(user)->MoveTo(*to); };
        funcs.line_to = [](const FT_Vector* to, void* user) { return Self(user)->LineTo(*to); };
        funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* user) {
            return Self(user)->ConicTo(*c, *to);
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
            return Self(user)->CubicTo(*c1, *c2, *to);
        };
        FT_Outline_Decompose(outline, &funcs, this);
        // No further move follows the last contour, so its header has to be completed here.
        EndContour();
        return std::move(m_out);
    }

private:
    static OutlineWriter* Self(void* p) { return static_cast<OutlineWriter*>(p); }

    int MoveTo(const FT_Vector& to)
    {
        EndContour();
        m_nContour = m_out.size();
        // Reserves the header's room only; its size field is known once the contour's records are
        // all written.
        m_out.resize(m_out.size() + sizeof(TTPOLYGONHEADER));
        m_start = m_cur = to;
        m_bOpen = true;
        return 0;
    }
    int LineTo(const FT_Vector& to)
    {
        AddPoints(TT_PRIM_LINE, &to, 1, false);
        m_cur = to;
        return 0;
    }
    int ConicTo(const FT_Vector& c, const FT_Vector& to)
    {
        // Each cubic control lies two thirds of the way from an end point to the quadratic
        // control. With ends 0 and 60 and control 30, the controls become 20 and 40.
        if (m_bBezier) {
            // The same curve as a cubic.
            FT_Vector c1{m_cur.x + (2 * (c.x - m_cur.x)) / 3, m_cur.y + (2 * (c.y - m_cur.y)) / 3};
            FT_Vector c2{to.x + (2 * (c.x - to.x)) / 3, to.y + (2 * (c.y - to.y)) / 3};
            FT_Vector pts[3] = {c1, c2, to};
            AddPoints(TT_PRIM_CSPLINE, pts, 3, false);
        } else {
            FT_Vector pts[2] = {c, to};
            AddPoints(TT_PRIM_QSPLINE, pts, 2, true);
        }
        // The current point moves only after AddPoints, which still needs the old one to test for
        // a join.
        m_cur = to;
        return 0;
    }
    int CubicTo(const FT_Vector& c1, const FT_Vector& c2, const FT_Vector& to)
    {
        FT_Vector pts[3] = {c1, c2, to};
        AddPoints(TT_PRIM_CSPLINE, pts, 3, false);
        m_cur = to;
        return 0;
    }

    // Appends points to the open record of the type, or starts a record.
    // Quadratic runs join where the on-curve point between two controls is
    // their midpoint, as TrueType stores them.
    void AddPoints(WORD type, const FT_Vector* pts, int n, bool quadratic)
    {
        bool join = m_nRecord != 0 && m_lastType == type;
        if (join && quadratic) {
            // A quadratic record holds at least a control and an end point, so the last control is
            // the second entry from the back. With controls at 10 and 30 and the on-curve point at
            // 20, 2 * 20 equals 10 + 30: the point goes, and the count runs 2, 1, 3.
            const FT_Vector& prevCtl = m_lastPts[m_lastPts.size() - 2];
            join = 2 * m_cur.x == prevCtl.x + pts[0].x && 2 * m_cur.y == prevCtl.y + pts[0].y;
            if (join) {
                m_lastPts.pop_back();  // the implied on-curve point
                m_out.resize(m_out.size() - sizeof(POINTFX));
                SetCount(-1);
            }
        }
        if (!join) {
            // The contour's header always precedes its records, so a real record offset is never 0
            // and 0 can mean none. The new bytes are zero, so the count starts at 0 and SetCount
            // adds to it.
            m_nRecord = m_out.size();
            m_out.resize(m_out.size() + 4);  // wType, cpfx
            std::memcpy(&m_out[m_nRecord], &type, 2);
            m_lastType = type;
            m_lastPts.clear();
        }
        for (int i = 0; i < n; ++i) {
            POINTFX p = ToPointFx(pts[i]);
            const auto* b = reinterpret_cast<const unsigned char*>(&p);
            m_out.insert(m_out.end(), b, b + sizeof p);
            m_lastPts.push_back(pts[i]);
        }
        SetCount(n);
    }
    void SetCount(int delta)
    {
        WORD count;
        std::memcpy(&count, &m_out[m_nRecord + 2], 2);
        count = WORD(count + delta);
        std::memcpy(&m_out[m_nRecord + 2], &count, 2);
    }

    // Completes the open contour, and does nothing before the first one. Dropping the closing line
    // may empty its record, which then goes as a whole. A triangle keeps two of its three line
    // points: 16 bytes of header, 4 of record head and 16 of points, so cb is 36.
    void EndContour()
    {
        if (!m_bOpen)
            return;
        // A closing line back to the start is implied, as in GDI's records.
        if (m_nRecord && m_lastType == TT_PRIM_LINE && m_cur.x == m_start.x && m_cur.y == m_start.y) {
            m_out.resize(m_out.size() - sizeof(POINTFX));
            WORD count;
            std::memcpy(&count, &m_out[m_nRecord + 2], 2);
            if (count == 1)
                m_out.resize(m_nRecord);
            else
                SetCount(-1);
        }
        TTPOLYGONHEADER h{};
        h.cb = DWORD(m_out.size() - m_nContour);
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart = ToPointFx(m_start);
        std::memcpy(&m_out[m_nContour], &h, sizeof h);
        m_bOpen = false;
        // Without this reset the next contour's first points could join a record of this one.
        m_nRecord = 0;
    }

    bool m_bBezier = false;
    bool m_bOpen = false;
    std::vector<unsigned char> m_out;
    size_t m_nContour = 0;
    size_t m_nRecord = 0;  // 0: no open record in the contour
    WORD m_lastType = 0;
    std::vector<FT_Vector> m_lastPts;
    FT_Vector m_start{}, m_cur{};
};

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

DWORD GetFontData(HDC hdc, DWORD table, DWORD offset, LPVOID data, DWORD cbData)
{
    FontInstance* font = FontOf(hdc);
    if (!font)
        return GDI_ERROR;
    FaceEntry& face = *font->m_face;
    const std::vector<unsigned char>* bytes = face.FileBytes();
    if (!bytes)
        return GDI_ERROR;
    size_t start = 0, size = bytes->size();
    // Table 0 keeps the whole file as the range; otherwise FindTable narrows start and size.
    if (table != 0 && !face.FindTable(table, start, size))
        return GDI_ERROR;
    // An offset equal to the size passes and leaves 0 bytes. The upper limit keeps a valid length
    // from equalling GDI_ERROR.
    if (offset > size || size > 0xFFFFFFFEu)
        return GDI_ERROR;
    size_t avail = size - offset;
    if (!data || cbData == 0)
        return DWORD(avail);
    size_t n = std::min<size_t>(cbData, avail);
    std::memcpy(data, bytes->data() + start + offset, n);
    return DWORD(n);
}

DWORD GetGlyphOutline(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cbBuffer, LPVOID buffer,
                      const MAT2* mat)
{
    FontInstance* font = FontOf(hdc);
    if (!font || !mat)
        return GDI_ERROR;
    // The two flag bits are stripped before the range check; the remaining formats above
    // GGO_BEZIER are refused.
    UINT kind = format & ~UINT(GGO_GLYPH_INDEX | GGO_UNHINTED);
    if (kind > GGO_BEZIER)
        return GDI_ERROR;
    FT_Face face = font->m_face->m_face;
    uint32_t glyph = (format & GGO_GLYPH_INDEX) ? ch : font->GlyphOfCode(ch);
    if (glyph >= FT_UInt(face->num_glyphs))
        return GDI_ERROR;
    int advance = font->GlyphAdvance(glyph);
    font->ApplySize();
    // Embedded bitmaps are skipped because all the results here are built from an outline.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | ((format & GGO_UNHINTED) ? FT_LOAD_NO_HINTING : FT_LOAD_DEFAULT);
    if (FT_Load_Glyph(face, glyph, flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return GDI_ERROR;

    FT_Outline outline;
    if (FT_Outline_New(FreeTypeLibrary(), FT_UInt(face->glyph->outline.n_points),
                       face->glyph->outline.n_contours, &outline)
        != 0)
        return GDI_ERROR;
    // The changes below work on a copy, leaving the face's glyph slot as loaded. From here on each
    // return must first release the copy.
    FT_Outline_Copy(&face->glyph->outline, &outline);
    if (font->m_bSynthItalic) {
        FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // x += 0.2 y
        FT_Outline_Transform(&outline, &shear);
    }
    if (font->m_bSynthBold)
        FT_Outline_Embolden(&outline, 64);
    // FreeType's order is xx, xy, yx, yy, so eM21 comes before eM12. The matrix applies after the
    // synthetic slant and weight, and so transforms them too.
    FT_Matrix m{FixedOf(mat->eM11), FixedOf(mat->eM21), FixedOf(mat->eM12), FixedOf(mat->eM22)};
    FT_Outline_Transform(&outline, &m);

    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // Rounding outwards keeps partly covered pixels: xMin -10 and xMax 130 in 26.6 units give left
    // -1 and right 3, a box 4 wide.
    long left = long(std::floor(box.xMin / 64.0)), right = long(std::ceil(box.xMax / 64.0));
    long bottom = long(std::floor(box.yMin / 64.0)), top = long(std::ceil(box.yMax / 64.0));
    if (outline.n_points == 0 || right <= left || top <= bottom) {
        left = bottom = 0;
        right = top = 1;  // GDI reports a blank glyph as one pixel
    }
    GLYPHMETRICS metrics{};
    metrics.gmBlackBoxX = UINT(right - left);
    metrics.gmBlackBoxY = UINT(top - bottom);
    metrics.gmptGlyphOrigin = POINT{LONG(left), LONG(top)};
    metrics.gmCellIncX = short(std::lround(advance * (FixedOf(mat->eM11) / 65536.0)));
    metrics.gmCellIncY = short(std::lround(advance * (FixedOf(mat->eM12) / 65536.0)));
    if (gm)
        *gm = metrics;

    std::vector<unsigned char> out;
    DWORD result = 1;  // GGO_METRICS: any value but GDI_ERROR
    if (kind == GGO_BITMAP) {
        // Rows are padded to 32 bits: a width of 33 takes 8 bytes.
        size_t pitch = ((size_t(metrics.gmBlackBoxX) + 31) / 32) * 4;
        size_t size = pitch * metrics.gmBlackBoxY;
        if (size > 64u * 1024 * 1024) {
            FT_Outline_Done(FreeTypeLibrary(), &outline);
            return GDI_ERROR;
        }
        out.assign(size, 0);
        if (outline.n_points > 0) {
            // Moves the box's lower left corner to the origin, where the bitmap begins. A blank
            // glyph skips this and keeps its zeroed pixel.
            FT_Outline_Translate(&outline, -left * 64, -bottom * 64);
            FT_Bitmap bm;
            FT_Bitmap_Init(&bm);
            bm.rows = metrics.gmBlackBoxY;
            bm.width = metrics.gmBlackBoxX;
            bm.pitch = int(pitch);  // positive: the first row is the top one
            bm.buffer = out.data();
            bm.pixel_mode = FT_PIXEL_MODE_MONO;
            bm.num_grays = 2;
            FT_Outline_Get_Bitmap(FreeTypeLibrary(), &outline, &bm);
        }
        result = DWORD(out.size());
    } else if (kind == GGO_NATIVE || kind == GGO_BEZIER) {
        out = OutlineWriter(kind == GGO_BEZIER).Write(&outline);
        result = DWORD(out.size());
    }
    FT_Outline_Done(FreeTypeLibrary(), &outline);
    // Without a buffer the caller learns the size needed; the metrics have been stored already.
    if (kind == GGO_METRICS || !buffer || cbBuffer == 0)
        return result;
    // A short buffer is refused whole, never filled in part, unlike in GetFontData.
    if (cbBuffer < out.size())
        return GDI_ERROR;
    std::memcpy(buffer, out.data(), out.size());
    return result;
}
