// Font records from the Windows fonts: a memory DC holds the face created
// 1000 units high, the TrueType reader names it from the font file, and the
// glyph outline records become the quadratic contours of a Type 3 font.
#include "engine/render/PostScriptFontBuilder.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/FontTable.h"
#include "engine/render/TrueType.h"
#include "platform/base/CodePage.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// The em the outlines are read at: 1000 units, the Type 3 fonts' 1/1000 em.
constexpr int kEmUnits = 1000;
// The advance a Type 3 glyph gets, as a share of the Windows width.
constexpr double kAdvanceShare = 0.95;
// Font files larger than this are not read for their name.
constexpr DWORD kMaxFontFileBytes = 64u << 20;
// A glyph outline larger than this is not taken (a glyph at 1000 units has
// at most a few thousand points).
constexpr DWORD kMaxOutlineBytes = 1u << 20;
// How far a quadratic segment may stray from the cubic it replaces, in units.
constexpr double kCubicTolerance = 0.25;
constexpr int kMaxCubicSplits = 8;

struct Pt {
    double x = 0;
    double y = 0;
};

Pt Mid(Pt a, Pt b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double FixedToDouble(const FIXED& f)
{
    return f.value + f.fract / 65536.0;
}

Pt ReadPoint(const BYTE* p)
{
    POINTFX fx;
    std::memcpy(&fx, p, sizeof fx);
    return {FixedToDouble(fx.x), FixedToDouble(fx.y)};
}

void AddPoint(PsGlyph& glyph, int kind, Pt p)
{
    PsGlyphPoint gp;
    gp.nKind = kind;
    gp.x = p.x;
    gp.y = p.y;
    glyph.points.push_back(gp);
}

// The cubic p0 c1 c2 p3 as quadratic segments (control, end) appended to the
// glyph. One quadratic with control (3(c1 + c2) - p0 - p3) / 4 strays at most
// sqrt(3)/36 of the cubic's third difference from it; halving the cubic
// divides that difference by eight.
void AddCubic(PsGlyph& glyph, Pt p0, Pt c1, Pt c2, Pt p3, int depth)
{
    const double dx = p3.x - 3 * c2.x + 3 * c1.x - p0.x;
    const double dy = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
    const double error = std::sqrt(3.0) / 36.0 * std::sqrt(dx * dx + dy * dy);
    if (error <= kCubicTolerance || depth >= kMaxCubicSplits || !std::isfinite(error)) {
        Pt q{(3 * (c1.x + c2.x) - p0.x - p3.x) / 4, (3 * (c1.y + c2.y) - p0.y - p3.y) / 4};
        AddPoint(glyph, PsGlyphPoint::kOffCurve, q);
        AddPoint(glyph, PsGlyphPoint::kOnCurve, p3);
        return;
    }
    Pt a = Mid(p0, c1), b = Mid(c1, c2), c = Mid(c2, p3);
    Pt ab = Mid(a, b), bc = Mid(b, c);
    Pt m = Mid(ab, bc);
    AddCubic(glyph, p0, a, ab, m, depth + 1);
    AddCubic(glyph, m, bc, c, p3, depth + 1);
}

// One contour's curve records, from just after its header to its end.
bool AddContour(PsGlyph& glyph, const BYTE* p, size_t size, Pt start)
{
    constexpr size_t kRecordHead = 4;  // wType, cpfx
    Pt cur = start;
    size_t pos = 0;
    while (pos < size) {
        if (size - pos < kRecordHead)
            return false;
        WORD type = 0, count = 0;
        std::memcpy(&type, p + pos, 2);
        std::memcpy(&count, p + pos + 2, 2);
        pos += kRecordHead;
        if (count == 0 || (size - pos) / sizeof(POINTFX) < count)
            return false;
        std::vector<Pt> pts(count);
        for (size_t i = 0; i < count; ++i)
            pts[i] = ReadPoint(p + pos + i * sizeof(POINTFX));
        pos += count * sizeof(POINTFX);
        switch (type) {
        case TT_PRIM_LINE:
            for (Pt q : pts)
                AddPoint(glyph, PsGlyphPoint::kOnCurve, q);
            break;
        case TT_PRIM_QSPLINE:
            // Controls, the last point on the curve; between two controls
            // lies the implied on-curve point, their midpoint.
            if (count < 2)
                return false;
            for (size_t i = 0; i + 1 < count; ++i) {
                AddPoint(glyph, PsGlyphPoint::kOffCurve, pts[i]);
                AddPoint(glyph, PsGlyphPoint::kOnCurve,
                         i + 2 < count ? Mid(pts[i], pts[i + 1]) : pts[count - 1]);
            }
            break;
        case TT_PRIM_CSPLINE:
            if (count % 3 != 0)
                return false;
            for (size_t i = 0; i < count; i += 3) {
                AddCubic(glyph, cur, pts[i], pts[i + 1], pts[i + 2], 0);
                cur = pts[i + 2];
            }
            break;
        default:
            return false;
        }
        cur = pts.back();
    }
    return true;
}

bool IsPlainNameChar(char c)
{
    if (c <= ' ' || c > '~')
        return false;
    return std::strchr("()<>[]{}/%", c) == nullptr;
}

// The PostScript name of the font file of the selected face, when it has a
// plain one.
bool ReadBaseFontName(HDC hdc, CString& name)
{
    DWORD size = GetFontData(hdc, 0, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0 || size > kMaxFontFileBytes)
        return false;
    std::vector<BYTE> bytes(size);
    if (GetFontData(hdc, 0, 0, bytes.data(), size) != size)
        return false;
    std::string path;
    int faceIndex = 0;
    if (!platform::GetFontFileInfo(hdc, path, faceIndex))
        faceIndex = 0;
    CString found;
    if (!TtReadPostScriptName(TtBuffer{bytes.data(), bytes.size()}, found, faceIndex))
        return false;
    if (found.IsEmpty() || found.GetLength() > 127)
        return false;
    for (char c : found.view()) {
        if (!IsPlainNameChar(c))
            return false;
    }
    name = found;
    return true;
}

void AddGlyphs(HDC hdc, PsFont& font)
{
    static const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    std::vector<BYTE> buffer;
    for (UINT code = 0; code < 256; ++code) {
        GLYPHMETRICS gm{};
        DWORD size = GetGlyphOutline(hdc, code, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
        if (size == GDI_ERROR || size > kMaxOutlineBytes)
            continue;
        PsGlyph glyph;
        glyph.nCode = int(code);
        if (size > 0) {
            buffer.assign(size, 0);
            if (GetGlyphOutline(hdc, code, GGO_NATIVE, &gm, size, buffer.data(), &kIdentity) == GDI_ERROR
                || !PsGlyphFromOutline(buffer.data(), size, glyph))
                continue;
        }
        int width = 0;
        if (!GetCharWidth32(hdc, code, code, &width))
            width = gm.gmCellIncX;
        glyph.nAdvance = platform::DoubleToInt(width * kAdvanceShare);
        font.glyphs.push_back(std::move(glyph));
    }
}

}  // namespace

CString PsResidentFontName(BYTE nPitchAndFamily, int nStyle)
{
    static const char* const kHelvetica[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                              "Helvetica-BoldOblique"};
    static const char* const kTimes[4] = {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};
    static const char* const kCourier[4] = {"Courier", "Courier-Bold", "Courier-Oblique",
                                            "Courier-BoldOblique"};
    const int family = nPitchAndFamily & 0xF0;
    const char* const* names = kHelvetica;
    if ((nPitchAndFamily & 3) == FIXED_PITCH || family == FF_MODERN)
        names = kCourier;
    else if (family == FF_ROMAN)
        names = kTimes;
    return names[nStyle & 3];
}

bool PsGlyphFromOutline(const BYTE* pBuffer, size_t nSize, PsGlyph& glyph)
{
    glyph.points.clear();
    glyph.contourStarts.clear();
    size_t pos = 0;
    bool ok = pBuffer != nullptr || nSize == 0;
    while (ok && pos < nSize) {
        if (nSize - pos < sizeof(TTPOLYGONHEADER)) {
            ok = false;
            break;
        }
        TTPOLYGONHEADER head;
        std::memcpy(&head, pBuffer + pos, sizeof head);
        if (head.dwType != TT_POLYGON_TYPE || head.cb < sizeof head || head.cb > nSize - pos) {
            ok = false;
            break;
        }
        const Pt start{FixedToDouble(head.pfxStart.x), FixedToDouble(head.pfxStart.y)};
        glyph.contourStarts.push_back(int(glyph.points.size()));
        AddPoint(glyph, PsGlyphPoint::kStart, start);
        ok = AddContour(glyph, pBuffer + pos + sizeof head, head.cb - sizeof head, start);
        pos += head.cb;
    }
    if (!ok) {
        glyph.points.clear();
        glyph.contourStarts.clear();
        return false;
    }
    if (!glyph.points.empty())
        glyph.contourStarts.push_back(int(glyph.points.size()));
    return true;
}

// Fills the font's base name, box and (when asked) glyphs from the font
// selected into hdc.
static void ReadSelectedFont(HDC hdc, bool bOutlines, PsFont& font)
{
    CString base;
    if (ReadBaseFontName(hdc, base))
        font.strBaseFont = base;

    OUTLINETEXTMETRIC otm{};
    if (GetOutlineTextMetrics(hdc, sizeof otm, &otm) != 0) {
        font.nLeft = otm.otmrcFontBox.left;
        font.nBottom = otm.otmrcFontBox.bottom;
        font.nRight = otm.otmrcFontBox.right;
        font.nTop = otm.otmrcFontBox.top;
    }
    font.dBoxWidth = double(font.nRight) - double(font.nLeft);

    if (bOutlines)
        AddGlyphs(hdc, font);
}

bool PsBuildFont(const CFontFace& face, int nStyle, bool bOutlines, PsFont& font)
{
    font = PsFont();
    font.strFaceName = face.GetName();
    font.nCodePage = int(platform::CharsetToCodePage(face.GetCharSet()));
    font.strBaseFont = PsResidentFontName(face.GetPitchAndFamily(), nStyle);

    LOGFONT lf{};
    lf.lfHeight = -kEmUnits;
    lf.lfWeight = (nStyle & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (nStyle & 2) ? 1 : 0;
    lf.lfCharSet = face.GetCharSet();
    lf.lfPitchAndFamily = face.GetPitchAndFamily();
    std::strncpy(lf.lfFaceName, font.strFaceName, LF_FACESIZE - 1);

    HDC hdc = CreateCompatibleDC(nullptr);
    if (!hdc)
        return false;
    HFONT hFont = CreateFontIndirect(&lf);
    if (!hFont) {
        DeleteDC(hdc);
        return false;
    }
    {
        CGdiSelectGuard selectFont(hdc, hFont);
        ReadSelectedFont(hdc, bOutlines, font);
    }

    DeleteObject(hFont);
    DeleteDC(hdc);
    return true;
}
