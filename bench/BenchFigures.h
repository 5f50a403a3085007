// The benchmarks' reference drawing: the device figures a page's own drawing
// recorded into an enhanced metafile (read back by CRecordReader: paths,
// filled, stroked or both, and texts, in device pixels), drawn straight with
// Cairo (DrawReference). Header-only; the map-view and print benchmarks
// compare their timings against it.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/MetaFileDC.h"

namespace benchfig {

// One figure of the reference, in device pixels: a path (closed polygons
// and open polylines) filled, stroked or both, or a text.
struct Figure {
    enum Kind { kFill, kStroke, kFillStroke, kText };
    Kind nKind = kFill;
    // Drawing reads at least one point from each path. A text keeps its reference point as the
    // single point of a single path.
    std::vector<std::vector<CPoint>> paths;
    // Parallel to paths: AddPaths looks up closed[i] for each path i, so a figure with outlines
    // needs one flag per path. A text leaves it empty.
    std::vector<bool> closed;  // per path
    COLORREF fill = 0;
    COLORREF line = 0;
    double dWidth = 1.0;
    // Texts: the string (UTF-8), the reference point, the face and the em
    // size in pixels, the alignment (top or baseline).
    std::string strText;
    std::string strFace;
    // The sign carries meaning and comes straight from the font record; DrawReference turns it
    // into an em size.
    double dSize = 0;
    bool bBaseline = false;
    bool bBold = false;
    bool bItalic = false;
};

struct Reference {
    std::vector<Figure> figures;
    // Read once per DrawReference call and applied to the whole drawing, not figure by figure.
    bool bAntialias = false;
    int nUnhandledRecords = 0;  // records drawn on the view that the reference leaves out
    // The same records as nUnhandledRecords, counted by record type number, so the counts add up
    // to it.
    std::map<DWORD, int> unhandled;
};

// EMF record types and the stock objects the page's drawing uses.
namespace emr {
constexpr DWORD kPolygon = 3, kPolyline = 4, kPolylineTo = 6, kPolyPolyline = 7, kPolyPolygon = 8;
constexpr DWORD kEof = 14, kSetBkMode = 18, kSetPolyFillMode = 19, kSetRop2 = 20, kSetTextAlign = 22;
constexpr DWORD kSetTextColor = 24, kSetBkColor = 25, kMoveToEx = 27, kExcludeClipRect = 29;
constexpr DWORD kIntersectClipRect = 30, kSaveDc = 33, kRestoreDc = 34, kSelectObject = 37, kCreatePen = 38;
constexpr DWORD kCreateBrushIndirect = 39, kDeleteObject = 40, kEllipse = 42, kRectangle = 43, kLineTo = 54;
constexpr DWORD kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62, kStrokeAndFillPath = 63;
constexpr DWORD kStrokePath = 64, kSelectClipPath = 67, kExtSelectClipRgn = 75, kExtCreateFontW = 82;
// The 16-bit point records are numbered from 86 up and the 32-bit ones from 3 to 8. Poly and
// PolyPoly rely on this gap to tell the point size with one comparison.
constexpr DWORD kExtTextOutA = 83, kExtTextOutW = 84, kPolygon16 = 86, kPolyline16 = 87, kPolylineTo16 = 89;
constexpr DWORD kPolyPolyline16 = 90, kPolyPolygon16 = 91, kExtCreatePen = 95, kHeader = 1;
constexpr DWORD kSetMapMode = 17, kSetStretchBltMode = 21, kSetMiterLimit = 58, kSetBrushOrgEx = 13;
}  // namespace emr

// Reads the recorded page into figures, following the DC's state as the
// records change it.
class CRecordReader {
public:
    // Figures are appended to ref, which is held by reference and has to outlive the reader.
    explicit CRecordReader(Reference& ref)
        : m_ref(ref)
    {
    }

    // Matches the metafile enumeration callback: data carries the reader's address. The handle
    // table is ignored because the reader keeps its own objects by index. Returning 1 keeps the
    // enumeration going.
    static int Callback(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM data)
    {
        reinterpret_cast<CRecordReader*>(data)->Read(pRecord);
        return 1;
    }

    // Call it once the enumeration is over. A run of lines is held back until another record
    // flushes it, and the end-of-file record does not, so lines at the end of the drawing would
    // otherwise be lost.
    void Finish() { FlushLine(); }

private:
    // One struct serves pens, brushes and fonts; nKind tells which of the fields count. bNull
    // marks a pen or brush that draws nothing.
    struct Object {
        enum Kind { kNone, kPen, kBrush, kFont };
        explicit Object(Kind nKindOf = kNone)
            : nKind(nKindOf)
        {
        }
        Kind nKind = kNone;
        COLORREF color = 0;
        bool bNull = false;
        double dWidth = 1.0;
        std::string strFace;
        double dHeight = 0;
        bool bBold = false;
        bool bItalic = false;
    };

    // Reads a field at a byte offset from the start of the record, where the type is at 0, the
    // size at 4 and the first field of its own at 8. Copying the bytes avoids any demand on
    // alignment.
    template <typename T>
    static T At(const ENHMETARECORD* p, size_t nOffset)
    {
        T value;
        std::memcpy(&value, reinterpret_cast<const BYTE*>(p) + nOffset, sizeof value);
        return value;
    }

    void Read(const ENHMETARECORD* p)
    {
        using namespace emr;
        switch (p->iType) {
        case kHeader:
        case kEof:
        case kSetBkMode:
        case kSetPolyFillMode:
        case kSetRop2:
        case kSetBkColor:
        case kSaveDc:
        case kRestoreDc:
        case kExcludeClipRect:
        case kIntersectClipRect:
        case kExtSelectClipRgn:
        case kSelectClipPath:
        case kSetMapMode:
        case kSetStretchBltMode:
        case kSetMiterLimit:
        case kSetBrushOrgEx:
            // State the reference has no use for: it draws copy-pen
            // figures on an image without clipping, like the page's
            // drawing inside the client.
            break;
        case kSetTextAlign:
            m_nTextAlign = At<DWORD>(p, 8);
            break;
        case kSetTextColor:
            m_textColor = At<COLORREF>(p, 8);
            break;
        case kCreatePen: {
            Object o(Object::kPen);
            const DWORD nStyle = At<DWORD>(p, 12);
            // The low four bits of the style hold the dash style; the bits above hold caps, joins
            // and the pen type, so they are masked off before the comparison.
            o.bNull = (nStyle & 0xF) == PS_NULL;
            // A width of 0 means a one pixel line in GDI, while Cairo would stroke nothing at that
            // width, hence the minimum of 1.
            o.dWidth = std::max(1, At<LONG>(p, 16));
            o.color = At<COLORREF>(p, 24);
            m_objects[At<DWORD>(p, 8)] = o;
            break;
        }
        case kExtCreatePen: {
            Object o(Object::kPen);
            const DWORD nStyle = At<DWORD>(p, 28);
            o.bNull = (nStyle & 0xF) == PS_NULL;
            o.dWidth = std::max<DWORD>(1, At<DWORD>(p, 32));
            o.color = At<COLORREF>(p, 40);
            m_objects[At<DWORD>(p, 8)] = o;
            break;
        }
        case kCreateBrushIndirect: {
            Object o(Object::kBrush);
            // Only the null style is told apart; a brush of another style is kept as its plain
            // colour.
            o.bNull = At<DWORD>(p, 12) == BS_NULL;
            o.color = At<COLORREF>(p, 16);
            m_objects[At<DWORD>(p, 8)] = o;
            break;
        }
        case kExtCreateFontW: {
            Object o(Object::kFont);
            // The sign is kept: a negative height is an em size, a positive one a cell height.
            o.dHeight = At<LONG>(p, 12);
            o.bBold = At<LONG>(p, 28) >= 600;
            o.bItalic = At<BYTE>(p, 32) != 0;
            for (int i = 0; i < 32; i++) {
                const auto c = At<uint16_t>(p, 40 + 2 * i);
                if (c == 0)
                    break;
                // The face name is stored as ASCII, with a question mark for each other character.
                // The loop stops at the terminating zero or after 32 units, the full length of the
                // field.
                o.strFace += c < 0x80 ? static_cast<char>(c) : '?';
            }
            m_objects[At<DWORD>(p, 8)] = o;
            break;
        }
        case kSelectObject:
            Select(At<DWORD>(p, 8));
            break;
        case kDeleteObject:
            // Deleting drops only the table entry. The selected pen, brush and font are copies, so
            // they stay in force.
            m_objects.erase(At<DWORD>(p, 8));
            break;
        case kMoveToEx:
            MoveTo(CPoint(At<LONG>(p, 8), At<LONG>(p, 12)));
            break;
        case kLineTo:
            LineTo(CPoint(At<LONG>(p, 8), At<LONG>(p, 12)));
            break;
        case kPolygon16:
        case kPolyline16:
        case kPolylineTo16:
        case kPolygon:
        case kPolyline:
            Poly(p);
            break;
        case kPolyPolygon16:
        case kPolyPolyline16:
        case kPolyPolygon:
        case kPolyPolyline:
            PolyPoly(p);
            break;
        case kRectangle: {
            // With left 10 and right 20 the corners run from x = 10 to x = 19.
            const CRect rc(At<LONG>(p, 8), At<LONG>(p, 12), At<LONG>(p, 16), At<LONG>(p, 20));
            // GDI's rectangle leaves out its right and bottom edges.
            std::vector<CPoint> pts = {CPoint(rc.left, rc.top), CPoint(rc.right - 1, rc.top),
                                       CPoint(rc.right - 1, rc.bottom - 1), CPoint(rc.left, rc.bottom - 1)};
            AddShape({pts}, {true});
            break;
        }
        case kBeginPath:
            // Lines recorded before the path go out first, so the figures stay in drawing order.
            FlushLine();
            m_bInPath = true;
            m_path.clear();
            m_pathClosed.clear();
            break;
        case kCloseFigure:
            // Closes only the subpath begun last; without one there is nothing to close.
            if (!m_pathClosed.empty())
                m_pathClosed.back() = true;
            break;
        case kEndPath:
            // Only the collecting ends here. The points stay in m_path until a fill or stroke
            // record hands them to EmitPath.
            m_bInPath = false;
            break;
        case kFillPath:
        case kStrokePath:
        case kStrokeAndFillPath:
            EmitPath(p->iType == kFillPath         ? Figure::kFill
                         : p->iType == kStrokePath ? Figure::kStroke
                                                   : Figure::kFillStroke);
            break;
        case kExtTextOutA:
        case kExtTextOutW:
            Text(p);
            break;
        default:
            // The run of lines ends here too, so lines on either side of a record that is left out
            // become separate figures.
            FlushLine();
            ++m_ref.nUnhandledRecords;
            ++m_ref.unhandled[p->iType];
            break;
        }
    }

    void Select(DWORD nIndex)
    {
        // Has to come before the selection changes, since FlushLine strokes the waiting lines with
        // the pen in m_pen at that moment. Selecting a brush or a font ends the run as well.
        FlushLine();
        // The top bit marks a stock object; the remaining bits are its number. Other indexes refer
        // to objects created earlier in the recording.
        if (nIndex & 0x80000000u) {
            // Stock objects: brushes 0-5, pens 6-8, fonts 10-17.
            const DWORD nStock = nIndex & 0x7FFFFFFFu;
            if (nStock <= NULL_BRUSH) {
                m_brush = Object(Object::kBrush);
                m_brush.bNull = nStock == NULL_BRUSH;
                // Indexed by the stock brush number: 0 is white, 1 to 3 are ever darker greys, 4
                // is black. Entry 5 only fills the place of the null brush.
                const int grey[] = {255, 192, 128, 64, 0, 0};
                m_brush.color = RGB(grey[nStock], grey[nStock], grey[nStock]);
            } else if (nStock <= NULL_PEN) {
                m_pen = Object(Object::kPen);
                m_pen.bNull = nStock == NULL_PEN;
                m_pen.color = nStock == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
            return;
        }
        // An index with no entry leaves the current selection as it is.
        auto it = m_objects.find(nIndex);
        if (it == m_objects.end())
            return;
        switch (it->second.nKind) {
        case Object::kPen:
            m_pen = it->second;
            break;
        case Object::kBrush:
            m_brush = it->second;
            break;
        case Object::kFont:
            m_font = it->second;
            break;
        default:
            break;
        }
    }

    // Lines outside a path: consecutive segments make one polyline, stroked
    // at once when the pen changes or another figure comes.
    void MoveTo(CPoint pt)
    {
        if (m_bInPath) {
            m_path.push_back({pt});
            m_pathClosed.push_back(false);
        } else if (!m_line.empty() && m_line.back().size() == 1) {
            m_line.back()[0] = pt;
        } else {
            m_line.push_back({pt});
        }
        m_current = pt;
    }

    void LineTo(CPoint pt)
    {
        // The same code serves both modes: inside a path the segment joins the path, outside it
        // joins the lines waiting for FlushLine.
        std::vector<std::vector<CPoint>>& target = m_bInPath ? m_path : m_line;
        // With nothing started, the line sets out from the current position. After a line from (0,
        // 0) to (10, 0) and a change of pen, a line to (10, 5) starts a new polyline at (10, 0).
        if (target.empty()) {
            target.push_back({m_current});
            if (m_bInPath)
                m_pathClosed.push_back(false);
        }
        target.back().push_back(pt);
        m_current = pt;
    }

    // Turns all waiting polylines into one stroke figure with the current pen. Start points
    // without a line are dropped, and the waiting list is emptied even when a null pen means that
    // nothing is drawn.
    void FlushLine()
    {
        std::vector<std::vector<CPoint>> lines;
        for (auto& line : m_line) {
            if (line.size() >= 2)
                lines.push_back(std::move(line));
        }
        m_line.clear();
        if (lines.empty() || m_pen.bNull)
            return;
        Figure f;
        f.nKind = Figure::kStroke;
        f.closed.assign(lines.size(), false);
        f.paths = std::move(lines);
        f.line = m_pen.color;
        f.dWidth = m_pen.dWidth;
        m_ref.figures.push_back(std::move(f));
    }

    // The points of a POLY* record, 16- or 32-bit, from the offset on.
    static std::vector<CPoint> Points(const ENHMETARECORD* p, size_t nOffset, DWORD nCount, bool b16)
    {
        std::vector<CPoint> pts;
        pts.reserve(nCount);
        for (DWORD i = 0; i < nCount; i++) {
            // A 16-bit point takes 4 bytes and a 32-bit point 8, with y right behind x: the third
            // 16-bit point from offset 28 has x at 36 and y at 38.
            if (b16)
                pts.emplace_back(At<int16_t>(p, nOffset + 4 * i), At<int16_t>(p, nOffset + 4 * i + 2));
            else
                pts.emplace_back(At<LONG>(p, nOffset + 8 * i), At<LONG>(p, nOffset + 8 * i + 4));
        }
        return pts;
    }

    void Poly(const ENHMETARECORD* p)
    {
        using namespace emr;
        const bool b16 = p->iType >= kPolygon16;
        // The bounding rectangle fills bytes 8 to 23, then come the point count at 24 and the
        // points from 28 on.
        const DWORD nCount = At<DWORD>(p, 24);
        std::vector<CPoint> pts = Points(p, 28, nCount, b16);
        if (pts.empty())
            return;
        // This record continues from the current position, so its first point is the end of a
        // segment and not a start.
        if (p->iType == kPolylineTo16) {
            for (CPoint pt : pts)
                LineTo(pt);
            return;
        }
        if (m_bInPath) {
            m_path.push_back(pts);
            // m_path and m_pathClosed grow together; EmitPath reads both with one index.
            m_pathClosed.push_back(p->iType == kPolygon || p->iType == kPolygon16);
            m_current = pts.back();
            return;
        }
        if (p->iType == kPolyline || p->iType == kPolyline16) {
            // Going through MoveTo and LineTo lets the polyline wait with its neighbours, so that
            // consecutive ones under one pen end up in a single figure.
            MoveTo(pts[0]);
            for (size_t i = 1; i < pts.size(); i++)
                LineTo(pts[i]);
            return;
        }
        AddShape({pts}, {true});
    }

    void PolyPoly(const ENHMETARECORD* p)
    {
        using namespace emr;
        const bool b16 = p->iType >= kPolygon16;
        const bool bClosed = p->iType == kPolyPolygon || p->iType == kPolyPolygon16;
        const DWORD nPolys = At<DWORD>(p, 24);
        // The points follow the table of counts, which starts at 32 with 4 bytes per polygon. Two
        // polygons put the points at 40; if the first has 3 points of 16 bits, the second starts
        // at 52.
        size_t nOffset = 32 + 4 * static_cast<size_t>(nPolys);
        std::vector<std::vector<CPoint>> paths;
        for (DWORD i = 0; i < nPolys; i++) {
            const DWORD n = At<DWORD>(p, 32 + 4 * i);
            paths.push_back(Points(p, nOffset, n, b16));
            nOffset += n * (b16 ? 4 : 8);
        }
        // Open polylines take the line route, inside a path as well as outside, because MoveTo and
        // LineTo choose the target themselves.
        if (!bClosed) {
            for (const auto& path : paths) {
                if (path.empty())
                    continue;
                MoveTo(path[0]);
                for (size_t k = 1; k < path.size(); k++)
                    LineTo(path[k]);
            }
            return;
        }
        // All polygons of the record stay together in one figure, so they are filled in one go and
        // an inner outline can act on the outer one.
        AddShape(paths, std::vector<bool>(paths.size(), true));
    }

    // A closed figure as GDI draws it: filled with the brush, outlined with
    // the pen.
    void AddShape(std::vector<std::vector<CPoint>> paths, std::vector<bool> closed)
    {
        // Lines waiting from before this shape were drawn beneath it, so they go into the list
        // first.
        FlushLine();
        const bool bFill = !m_brush.bNull;
        const bool bStroke = !m_pen.bNull;
        if (!bFill && !bStroke)
            return;
        Figure f;
        // A null pen leaves a plain fill and a null brush a plain stroke; the case of both being
        // null has already returned.
        f.nKind = bFill && bStroke ? Figure::kFillStroke : bFill ? Figure::kFill : Figure::kStroke;
        f.paths = std::move(paths);
        f.closed = std::move(closed);
        f.fill = m_brush.color;
        f.line = m_pen.color;
        f.dWidth = m_pen.dWidth;
        m_ref.figures.push_back(std::move(f));
    }

    void EmitPath(Figure::Kind nKind)
    {
        std::vector<std::vector<CPoint>> paths;
        std::vector<bool> closed;
        for (size_t i = 0; i < m_path.size(); i++) {
            // A subpath of one point is a move that no line followed, and it has nothing to draw.
            if (m_path[i].size() >= 2) {
                paths.push_back(m_path[i]);
                // Filling closes open subpaths, and the outline of a fill-and-stroke follows.
                // Three points left open give three sides there, but only two with a plain stroke.
                closed.push_back(m_pathClosed[i] || nKind != Figure::kStroke);
            }
        }
        // The path is used up by this record whether or not a figure comes of it, so a later fill
        // or stroke cannot draw it again.
        m_path.clear();
        m_pathClosed.clear();
        if (paths.empty())
            return;
        Figure f;
        f.nKind = nKind;
        f.paths = std::move(paths);
        f.closed = std::move(closed);
        f.fill = m_brush.color;
        f.line = m_pen.color;
        f.dWidth = m_pen.dWidth;
        if ((nKind == Figure::kFill && m_brush.bNull) || (nKind == Figure::kStroke && m_pen.bNull))
            return;
        m_ref.figures.push_back(std::move(f));
    }

    void Text(const ENHMETARECORD* p)
    {
        FlushLine();
        // bounds (16), graphics mode, two scales, then the text record:
        // reference point, count, offset of the string, options, rectangle,
        // offset of the advances.
        const CPoint at(At<LONG>(p, 36), At<LONG>(p, 40));
        const DWORD nChars = At<DWORD>(p, 44);
        const DWORD nOffString = At<DWORD>(p, 48);
        Figure f;
        f.nKind = Figure::kText;
        for (DWORD i = 0; i < nChars && nOffString + (i + 1) * 2 <= p->nSize; i++) {
            unsigned c = p->iType == emr::kExtTextOutW ? At<uint16_t>(p, nOffString + 2 * i)
                                                       : At<BYTE>(p, nOffString + i);
            // Encodes the character as UTF-8, which cairo_show_text expects: one byte below 0x80,
            // two below 0x800, otherwise three. 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
            if (c < 0x80) {
                f.strText += static_cast<char>(c);
            } else if (c < 0x800) {
                f.strText += static_cast<char>(0xC0 | (c >> 6));
                f.strText += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                f.strText += static_cast<char>(0xE0 | (c >> 12));
                f.strText += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                f.strText += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        if (f.strText.empty())
            return;
        f.paths = {{at}};
        // A text has no brush or pen colour; its own colour travels in fill.
        f.fill = m_textColor;
        f.strFace = m_font.strFace.empty() ? "sans-serif" : m_font.strFace;
        f.dSize = m_font.dHeight;  // negative: the em size; positive: the cell height
        // TA_BASELINE is 24 and shares bit 8 with TA_BOTTOM, so the whole value is compared.
        // Testing for a nonzero result would take bottom alignment for baseline.
        f.bBaseline = (m_nTextAlign & TA_BASELINE) == TA_BASELINE;
        f.bBold = m_font.bBold;
        f.bItalic = m_font.bItalic;
        m_ref.figures.push_back(std::move(f));
    }

    Reference& m_ref;
    // Keyed by the index that the creating record gives the object. An index used again simply
    // overwrites the entry.
    std::map<DWORD, Object> m_objects;
    // The current pen, brush and font are copies and not pointers into m_objects, so deleting or
    // replacing an entry cannot leave them dangling.
    Object m_pen = Object(Object::kPen);
    Object m_brush = Object(Object::kBrush);
    Object m_font = Object(Object::kFont);
    COLORREF m_textColor = 0;
    DWORD m_nTextAlign = 0;
    // The end of the last move or line, in or out of a path; LineTo needs it after a flush has
    // emptied the list.
    CPoint m_current;
    bool m_bInPath = false;
    std::vector<std::vector<CPoint>> m_path;
    std::vector<bool> m_pathClosed;
    // Polylines outside a path that wait for FlushLine. They take their colour and width from the
    // pen at that time, so the pen must not change while any are waiting.
    std::vector<std::vector<CPoint>> m_line;
};

inline void SetColor(cairo_t* cr, COLORREF c)
{
    // Cairo takes colour parts from 0 to 1, so each byte is divided by 255.
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The cairo face of each (face, bold, italic) and the size factor that turns
// a cell height into an em size, looked up once before timing.
struct FaceCache {
    struct Entry {
        cairo_font_face_t* pFace = nullptr;
        // These two defaults stand when the font reports no height at all.
        double dEmPerCell = 1.0;
        double dAscentPerEm = 0.8;
    };
    std::map<std::string, Entry> faces;
    // The cache owns one reference to each face and gives it back here.
    ~FaceCache()
    {
        for (auto& [key, e] : faces)
            cairo_font_face_destroy(e.pFace);
    }
    // Measures a face on first use and answers from the map afterwards. The returned reference
    // stays valid while more faces are added, since a std::map does not move its entries.
    const Entry& Get(cairo_t* cr, const Figure& f)
    {
        // Bold and italic are part of the key because each combination is a face of its own: Sans
        // in bold italic gives "Sans|bi", plain Sans gives "Sans|".
        const std::string key = f.strFace + (f.bBold ? "|b" : "|") + (f.bItalic ? "i" : "");
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        Entry e;
        e.pFace = cairo_toy_font_face_create(f.strFace.c_str(),
                                             f.bItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                             f.bBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        // The font is set only for measuring; saving and restoring gives the caller's font back.
        cairo_save(cr);
        cairo_set_font_face(cr, e.pFace);
        cairo_set_font_size(cr, 100.0);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        cairo_restore(cr);
        if (fe.ascent + fe.descent > 0) {
            // Measured at size 100: an ascent of 90 and a descent of 30 give 100 / 120, about
            // 0.833, so a cell height of 24 becomes an em size of 20. dAscentPerEm is then 0.9.
            e.dEmPerCell = 100.0 / (fe.ascent + fe.descent);
            e.dAscentPerEm = fe.ascent / 100.0;
        }
        return faces[key] = e;
    }
};

// Adds the outlines to Cairo's current path without painting; the caller fills or strokes. dShift
// moves x and y alike.
inline void AddPaths(cairo_t* cr, const Figure& f, double dShift)
{
    for (size_t i = 0; i < f.paths.size(); i++) {
        const std::vector<CPoint>& path = f.paths[i];
        cairo_move_to(cr, path[0].x + dShift, path[0].y + dShift);
        for (size_t k = 1; k < path.size(); k++)
            cairo_line_to(cr, path[k].x + dShift, path[k].y + dShift);
        if (f.closed[i])
            cairo_close_path(cr);
    }
}

// The figures drawn straight with Cairo: fills at the pixel edges, strokes
// through the pixel centres, texts at their reference points.
inline void DrawReference(cairo_t* cr, const Reference& ref, FaceCache& faces)
{
    cairo_set_antialias(cr, ref.bAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const Figure& f : ref.figures) {
        switch (f.nKind) {
        case Figure::kFill:
        case Figure::kFillStroke:
            // No shift here: whole coordinates are the edges between pixels, so the fill covers
            // whole pixels.
            AddPaths(cr, f, 0.0);
            SetColor(cr, f.fill);
            cairo_fill(cr);
            if (f.nKind == Figure::kFill)
                break;
            [[fallthrough]];
        case Figure::kStroke:
            // The outline is built anew because cairo_fill has cleared the path, and because of
            // the other shift. Half a pixel puts a one pixel line at x = 3 over the span from 3 to
            // 4, one full column.
            AddPaths(cr, f, 0.5);
            SetColor(cr, f.line);
            cairo_set_line_width(cr, f.dWidth);
            cairo_stroke(cr);
            break;
        case Figure::kText: {
            const FaceCache::Entry& e = faces.Get(cr, f);
            // A negative size is already the em size; a positive cell height is scaled down with
            // the measured factor.
            const double dEm = f.dSize < 0 ? -f.dSize : f.dSize * e.dEmPerCell;
            // A height of zero gives no size to draw at, so the text is skipped.
            if (dEm <= 0)
                break;
            cairo_set_font_face(cr, e.pFace);
            cairo_set_font_size(cr, dEm);
            SetColor(cr, f.fill);
            const CPoint at = f.paths[0][0];
            // Cairo places text by its baseline. A text aligned to its top is therefore moved down
            // by the ascent: 18 pixels for an em size of 20 and an ascent of 0.9.
            cairo_move_to(cr, at.x, at.y + (f.bBaseline ? 0.0 : dEm * e.dAscentPerEm));
            cairo_show_text(cr, f.strText.c_str());
            break;
        }
        }
    }
}

}  // namespace benchfig
