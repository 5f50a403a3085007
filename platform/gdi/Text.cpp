// Text output: TextOut and ExtTextOut with GDI's alignment, background,
// escapement, underline and strikeout, current-position and path rules, and
// the DC's text alignment and character extra. Glyphs are placed at the sum
// of the whole-pixel advances, so a text's extent is exactly what is drawn.
#include "platform/gdi/FontInternal.h"
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/base/NumberText.h"

namespace platform::gdi {

namespace {

// A line of glyphs laid out along the baseline, in device coordinates.
struct TextLine {
    double bx = 0, by = 0;        // the baseline's start (left end of the text)
    double ux = 1, uy = 0;        // unit vector along the baseline
    double vx = 0, vy = 1;        // unit vector down from the baseline
    std::vector<double> offsets;  // of each glyph along the baseline
    double total = 0;
};

PointD At(const TextLine& line, double along, double down)
{
    return {line.bx + along * line.ux + down * line.vx, line.by + along * line.uy + down * line.vy};
}

// The quadrilateral along the baseline from 0 to the text's end, between
// top and bottom (down from the baseline).
void AddBand(cairo_t* cr, const TextLine& line, double top, double bottom, double ox, double oy)
{
    PointD a = At(line, 0, top), b = At(line, line.total, top), c = At(line, line.total, bottom),
           d = At(line, 0, bottom);
    cairo_move_to(cr, a.x + ox, a.y + oy);
    cairo_line_to(cr, b.x + ox, b.y + oy);
    cairo_line_to(cr, c.x + ox, c.y + oy);
    cairo_line_to(cr, d.x + ox, d.y + oy);
    cairo_close_path(cr);
}

// The glyphs of the text at their positions (offset added), leaving out
// those far outside bounds (surface coordinates) when bounds is given.
void MakeGlyphs(const FontInstance& font, const char* text, size_t count, const TextLine& line, double ox,
                double oy, double shift, const RECT* bounds, std::vector<cairo_glyph_t>& glyphs)
{
    glyphs.clear();
    double margin = 2 * (font.m_dPpemX + font.m_dPpemY) + font.m_tm.tmMaxCharWidth;
    for (size_t i = 0; i < count; ++i) {
        PointD p = At(line, line.offsets[i] + shift, 0);
        double x = p.x + ox, y = p.y + oy;
        if (bounds
            && (x < bounds->left - margin || x > bounds->right + margin || y < bounds->top - margin
                || y > bounds->bottom + margin))
            continue;
        glyphs.push_back(cairo_glyph_t{font.Glyph(BYTE(text[i])), x, y});
    }
}

// Adds the glyphs' outlines to the DC's open path (device coordinates).
void AddGlyphsToPath(DeviceContext& dc, FontInstance& font, const std::vector<cairo_glyph_t>& glyphs)
{
    static cairo_surface_t* s_scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s_scratch);
    cairo_set_scaled_font(cr, font.ScaledFont(false));
    cairo_glyph_path(cr, glyphs.data(), int(glyphs.size()));
    cairo_path_t* path = cairo_copy_path_flat(cr);
    Figures figs;
    for (int i = 0; path && i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            figs.Begin();
            figs.Add(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_LINE_TO:
            if (figs.counts.empty())
                figs.Begin();
            figs.Add(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (!figs.counts.empty())
                figs.Close();
            break;
        default:
            break;  // flattened: no curves
        }
    }
    if (path)
        cairo_path_destroy(path);
    cairo_destroy(cr);
    PathAddFigures(dc, figs);
}

RECT Normalized(const RECT& rc)
{
    return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                std::max(rc.top, rc.bottom)};
}

// Reports what glyphs shown on cr cover: their inked boxes, a pixel more
// for hinting. The font's cached glyph metrics give them; the outlines of a
// long text would cost as much as drawing it.
void TouchedGlyphs(DeviceContext& dc, cairo_t* cr, const std::vector<cairo_glyph_t>& glyphs,
                   const RECT& bounds)
{
    if (!dc.TracksDrawing() || glyphs.empty())
        return;
    cairo_text_extents_t ext{};
    cairo_scaled_font_glyph_extents(cairo_get_scaled_font(cr), glyphs.data(), int(glyphs.size()), &ext);
    const double x0 = glyphs[0].x + ext.x_bearing;
    const double y0 = glyphs[0].y + ext.y_bearing;
    dc.TouchedExtents(x0, y0, x0 + ext.width, y0 + ext.height, &bounds, 1);
}

RECT LogicalToSurface(DeviceContext& dc, const RECT& rc)
{
    return dc.RectToSurface(Normalized(rc));
}

// The selected font made for the DC's mapping: heights and widths scale, and
// under a rotation the baseline turns with it. Null when the mapping is a
// plain shift (the font is used as it is).
std::shared_ptr<FontInstance> MappedFont(const DeviceContext& dc, double& along)
{
    along = 1;
    GdiObject* obj = dc.m_state.font.Get();
    if (dc.ShiftOnly() || !obj || obj->m_nType != OBJ_FONT)
        return nullptr;
    const Affine& t = dc.m_xform;
    LOGFONT lf = static_cast<FontObject*>(obj)->m_lf;
    along = std::hypot(t.m11, t.m12);
    const double sy = std::hypot(t.m21, t.m22);
    const LONG height = RoundL(lf.lfHeight * sy);
    lf.lfHeight = height == 0 && lf.lfHeight != 0 ? (lf.lfHeight < 0 ? -1 : 1) : height;
    lf.lfWidth = RoundL(lf.lfWidth * along);
    if (!t.AxisAligned() && dc.m_state.nGraphicsMode == GM_ADVANCED) {
        const int turn = int(std::lround(std::atan2(-t.m12, t.m11) * 1800 / std::numbers::pi));
        lf.lfEscapement = ((lf.lfEscapement + turn) % 3600 + 3600) % 3600;
        lf.lfOrientation = lf.lfEscapement;
    }
    return GetFontInstance(lf);
}

}  // namespace

void FillLogicalRect(DeviceContext& dc, const RECT& rc, COLORREF color, const RECT* clip)
{
    RECT r = LogicalToSurface(dc, rc);
    if (clip) {
        RECT c = LogicalToSurface(dc, *clip);
        r = RECT{std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
                 std::min(r.bottom, c.bottom)};
    }
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    BrushObject brush;  // a solid brush of our own, never registered
    brush.m_color = color;
    FillSurfaceRect(dc, r, &brush, R2_COPYPEN);
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCTSTR text, UINT count, const int* dx)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || (count > 0 && !text) || count > INT_MAX)
        return FALSE;
    if (dc->m_pRecorder)
        return dc->m_pRecorder->Text(x, y, options, rc, text, count, dx);
    SectionWriteBack writeBack(*dc);
    DCState& st = dc->m_state;
    bool updateCP = (st.nTextAlign & TA_UPDATECP) != 0;
    if (updateCP) {
        x = st.curPos.x;
        y = st.curPos.y;
    }
    if ((options & ETO_OPAQUE) && rc && !PathIsOpen(*dc))
        FillLogicalRect(*dc, *rc, st.bkColor, nullptr);
    if (count == 0)
        return TRUE;
    FontInstance* font = SelectedFont(*dc);
    if (!font)
        return FALSE;
    double scale = 1;  // logical units along the baseline to device pixels
    const std::shared_ptr<FontInstance> mapped = MappedFont(*dc, scale);
    if (mapped)
        font = mapped.get();

    // Advances: the caller's, or the font's plus the character extra.
    TextLine line;
    line.offsets.resize(count);
    double along = 0;
    for (UINT i = 0; i < count; ++i) {
        line.offsets[i] = along;
        along += dx ? dx[i] * scale : font->Advance(BYTE(text[i])) + st.nCharExtra * scale;
    }
    line.total = along;

    // The baseline, turned by the escapement, and the reference point's
    // place on the text box.
    double a = font->m_lf.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    line.ux = std::cos(a);
    line.uy = -std::sin(a);
    line.vx = std::sin(a);
    line.vy = std::cos(a);
    if (font->m_lf.lfEscapement % 3600 == 0) {
        line.ux = 1, line.uy = 0, line.vx = 0, line.vy = 1;
    }
    double h = 0, v = 0;
    switch (st.nTextAlign & TA_CENTER) {
    case TA_RIGHT:
        h = -line.total;
        break;
    case TA_CENTER:
        h = -std::floor(line.total / 2);
        break;
    default:
        break;
    }
    switch (st.nTextAlign & TA_BASELINE) {
    case TA_BASELINE:
        break;
    case TA_BOTTOM:
        v = -font->m_tm.tmDescent;
        break;
    default:
        v = font->m_tm.tmAscent;
        break;  // TA_TOP
    }
    const PointD dev = dc->ToSurfaceD(x, y);
    const double devX = dev.x - dc->m_origin.x, devY = dev.y - dc->m_origin.y;
    line.bx = devX + h * line.ux + v * line.vx;
    line.by = devY + h * line.uy + v * line.vy;

    if (updateCP) {
        // The current position moves to the far end of the text: to its
        // right end for left-aligned text, its left end for right-aligned.
        double move = (st.nTextAlign & TA_CENTER) == TA_LEFT ? line.total
            : (st.nTextAlign & TA_CENTER) == TA_RIGHT        ? -line.total
                                                             : 0;
        if (dc->ShiftOnly()) {
            st.curPos.x = LONG(platform::DoubleToInt(std::round(x + move * line.ux)));
            st.curPos.y = LONG(platform::DoubleToInt(std::round(y + move * line.uy)));
        } else {
            const PointD end = dc->FromSurface(dev.x + move * line.ux, dev.y + move * line.uy);
            st.curPos = POINT{RoundL(end.x), RoundL(end.y)};
        }
    }

    std::vector<cairo_glyph_t> glyphs;
    if (PathIsOpen(*dc)) {
        MakeGlyphs(*font, text, count, line, 0, 0, 0, nullptr, glyphs);
        AddGlyphsToPath(*dc, *font, glyphs);
        return TRUE;
    }
    if (!dc->m_pCairo)
        return TRUE;

    // Surface coordinates.
    double ox = dc->m_origin.x, oy = dc->m_origin.y;
    bool aa = dc->Antialias() && font->m_lf.lfQuality != NONANTIALIASED_QUALITY;
    uint32_t textPixel = dc->DevicePixel(st.textColor);
    cairo_t* cr = dc->PrepareDirect(textPixel, aa);
    bool clipped = (options & ETO_CLIPPED) && rc;
    RECT bounds = dc->SurfaceClipBounds();
    if (clipped) {
        RECT r = LogicalToSurface(*dc, *rc);
        cairo_save(cr);
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
        bounds = RECT{std::max(bounds.left, r.left), std::max(bounds.top, r.top),
                      std::min(bounds.right, r.right), std::min(bounds.bottom, r.bottom)};
    }

    if (st.nBkMode == OPAQUE) {
        cr = dc->PrepareDirect(dc->DevicePixel(st.bkColor), aa);
        AddBand(cr, line, -font->m_tm.tmAscent, font->m_tm.tmDescent, ox, oy);
        dc->TouchedPath(cr, false, &bounds);
        cairo_fill(cr);
    }

    cr = dc->PrepareDirect(textPixel, aa);
    cairo_set_scaled_font(cr, font->ScaledFont(aa));
    MakeGlyphs(*font, text, count, line, ox, oy, 0, &bounds, glyphs);
    TouchedGlyphs(*dc, cr, glyphs, bounds);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    if (font->m_bSynthBold) {
        // Synthesised bold: the glyphs again, one pixel further on.
        MakeGlyphs(*font, text, count, line, ox, oy, 1, &bounds, glyphs);
        TouchedGlyphs(*dc, cr, glyphs, bounds);
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    }
    bool lines = false;
    if (font->m_lf.lfUnderline) {
        AddBand(cr, line, font->m_nUnderlinePos, font->m_nUnderlinePos + font->m_nUnderlineSize, ox, oy);
        lines = true;
    }
    if (font->m_lf.lfStrikeOut) {
        AddBand(cr, line, font->m_nStrikeoutPos, font->m_nStrikeoutPos + font->m_nStrikeoutSize, ox, oy);
        lines = true;
    }
    if (lines) {
        dc->TouchedPath(cr, false, &bounds);
        cairo_fill(cr);
    }

    if (clipped) {
        cairo_restore(cr);
        dc->InvalidateSource();
    }
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR text, int count)
{
    if (count < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return GDI_ERROR;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Value(emr::SETTEXTALIGN, align & TA_MASK);
    UINT old = dc->m_state.nTextAlign;
    dc->m_state.nTextAlign = align & TA_MASK;
    return old;
}

UINT GetTextAlign(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_state.nTextAlign : GDI_ERROR;
}

int SetTextCharacterExtra(HDC hdc, int extra)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return int(0x80000000);
    int old = dc->m_state.nCharExtra;
    dc->m_state.nCharExtra = extra;
    return old;
}

int GetTextCharacterExtra(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_state.nCharExtra : int(0x80000000);
}
