// The native outline records of a glyph as the EPS writer's points.
#include "document/EpsGlyphOutline.h"

#include <cstddef>
#include <cstring>

#include "platform/gdi/GdiText.h"

namespace {

// The size of the two WORDs in front of a curve record's points; AddCurves checks that this much
// is left before it reads either.
constexpr size_t kCurveHead = 4;  // wType, cpfx

double FixedToDouble(const FIXED& f)
{
    // The whole part is signed and the fraction counts upwards from it, so -0.5 is held as value
    // -1 with fract 32768: -1 + 0.5.
    return f.value + f.fract / 65536.0;
}

PsGlyphPoint ReadPoint(const BYTE* p, int nKind)
{
    // Copied out rather than cast, because the position in the byte buffer need not be aligned for
    // the structure.
    POINTFX fx;
    std::memcpy(&fx, p, sizeof fx);
    PsGlyphPoint point;
    point.nKind = nKind;
    point.x = FixedToDouble(fx.x);
    point.y = FixedToDouble(fx.y);
    return point;
}

PsGlyphPoint Midpoint(const PsGlyphPoint& a, const PsGlyphPoint& b)
{
    PsGlyphPoint point;
    point.nKind = PsGlyphPoint::kOnCurve;
    point.x = (a.x + b.x) / 2;
    point.y = (a.y + b.y) / 2;
    return point;
}

// The curve records of one contour, after its header.
EpsOutlineResult AddCurves(const BYTE* p, size_t nSize, PsGlyph& glyph)
{
    size_t pos = 0;
    while (pos < nSize) {
        // pos never exceeds nSize here, so the unsigned subtraction cannot wrap.
        if (nSize - pos < kCurveHead)
            return EpsOutlineResult::Damaged;
        WORD nType = 0;
        WORD nCount = 0;
        std::memcpy(&nType, p + pos, 2);
        std::memcpy(&nCount, p + pos + 2, 2);
        pos += kCurveHead;
        // Counts the whole points that still fit: with 20 bytes left, two points of 8 bytes fit
        // and a count of 3 is damaged.
        if ((nSize - pos) / sizeof(POINTFX) < nCount)
            return EpsOutlineResult::Damaged;
        const BYTE* pPoints = p + pos;
        pos += nCount * sizeof(POINTFX);
        switch (nType) {
        case TT_PRIM_LINE:
            for (size_t i = 0; i < nCount; ++i)
                glyph.points.push_back(ReadPoint(pPoints + i * sizeof(POINTFX), PsGlyphPoint::kOnCurve));
            break;
        case TT_PRIM_QSPLINE:
            for (size_t i = 0; i < nCount; ++i) {
                const bool bLast = i + 1 == nCount;
                PsGlyphPoint point = ReadPoint(pPoints + i * sizeof(POINTFX),
                                               bLast ? PsGlyphPoint::kOnCurve : PsGlyphPoint::kOffCurve);
                // Two control points in a row imply a point on the outline halfway between them,
                // which the writer needs spelled out. Points A, B, C become A (control), the
                // midpoint of A and B, B (control), C (on the outline). C gets no midpoint before
                // it, as it lies on the outline itself.
                if (i > 0 && !bLast)
                    glyph.points.push_back(Midpoint(
                        ReadPoint(pPoints + (i - 1) * sizeof(POINTFX), PsGlyphPoint::kOnCurve), point));
                glyph.points.push_back(point);
            }
            break;
        case TT_PRIM_CSPLINE:
            // Points already added stay in the glyph here; EpsGlyphFromNativeOutline empties it on
            // any result but Ok.
            return EpsOutlineResult::Cubic;
        default:
            return EpsOutlineResult::Damaged;
        }
    }
    return EpsOutlineResult::Ok;
}

EpsOutlineResult ReadOutline(const BYTE* pBuffer, size_t nSize, PsGlyph& glyph)
{
    if (pBuffer == nullptr && nSize != 0)
        return EpsOutlineResult::Damaged;
    size_t pos = 0;
    while (pos < nSize) {
        TTPOLYGONHEADER head;
        if (nSize - pos < sizeof head)
            return EpsOutlineResult::Damaged;
        std::memcpy(&head, pBuffer + pos, sizeof head);
        // cb counts the header too. The lower bound keeps the size passed to AddCurves from
        // wrapping and makes each pass move forward; the upper bound keeps the curves inside the
        // buffer.
        if (head.cb < sizeof head || head.cb > nSize - pos)
            return EpsOutlineResult::Damaged;
        // Only ordinary contours carry points; another kind is passed over.
        if (head.dwType == TT_POLYGON_TYPE) {
            // Taken before the start point is added, so it is that point's index.
            glyph.contourStarts.push_back(static_cast<int>(glyph.points.size()));
            glyph.points.push_back(
                ReadPoint(pBuffer + pos + offsetof(TTPOLYGONHEADER, pfxStart), PsGlyphPoint::kStart));
            const EpsOutlineResult result =
                AddCurves(pBuffer + pos + sizeof head, head.cb - sizeof head, glyph);
            if (result != EpsOutlineResult::Ok)
                return result;
        }
        pos += head.cb;
    }
    return EpsOutlineResult::Ok;
}

}  // namespace

EpsOutlineResult EpsGlyphFromNativeOutline(const BYTE* pBuffer, size_t nSize, PsGlyph& glyph)
{
    glyph.points.clear();
    glyph.contourStarts.clear();
    const EpsOutlineResult result = ReadOutline(pBuffer, nSize, glyph);
    if (result != EpsOutlineResult::Ok) {
        glyph.points.clear();
        glyph.contourStarts.clear();
        return result;
    }
    // Closes the last contour, so that contour i runs from start i up to start i + 1. Contours of
    // 5 and 4 points give 0, 5, 9; an empty outline gives a single 0.
    glyph.contourStarts.push_back(static_cast<int>(glyph.points.size()));
    return result;
}
