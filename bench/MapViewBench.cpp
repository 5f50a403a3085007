// The map view on the headless host: a view of 1600 x 1000 client pixels in
// an MDI child frame with its two scroll-bar bars, showing a page of boxes
// with a two-word text on a grid (as many columns as make the page about as
// wide as the client, over its height) and as many connectors, each glued
// from a box to the next and ending in an arrowhead
// (tests/support/shapes/BoxMap.h); the page just holds the grid. At 1,000
// and 10,000 shapes, in one run:
//   full_repaint  at Whole Page zoom: the whole client invalidated, painted
//                 through WM_PAINT (composed off screen and copied to the
//                 window), then presented;
//   line_down     one line down, DoScroll with the vertical code 1 (the
//                 window and the picture scrolled, the uncovered strip
//                 composed and copied), then presented; at Whole Page zoom,
//                 and once more one Zoom In step further in (the strip then
//                 full of shapes);
//   zoom_in       one Zoom In step from Whole Page (the command), until
//                 painted and presented;
//   cairo         the reference: the same device figures (recorded once
//                 from the page's own drawing at Whole Page, before any
//                 timing) drawn straight with Cairo on an image of the
//                 client's size: the desk, the page and its border, the
//                 grid lines, fills, outlines, connector lines and
//                 arrowheads as paths, texts with cairo_show_text in the
//                 face and size the shapes selected.
// Each figure is the median of 15 repetitions after one untimed warm-up,
// with the minimum and maximum; the state is put back untimed between
// repetitions (the zoom back to Whole Page, the line scrolled back up).
// After the runs a table gives each figure against its goal.
//
// Goals at 10,000 shapes: full repaint under 50 ms, line down under 8 ms,
// zoom in under 60 ms; each within 11 times its figure at 1,000; the full
// repaint within 1.5 times the reference.
// Run: taskset -c 7 build/release/bench/MapViewBench
// (the table at the end gives every goal; --benchmark_filter=/10000/ for the
// large map only). With KESTRAV_BENCH_PICTURES=<folder> the view's window,
// its picture and the reference are saved there as PNG files.
//
// Measured (Release, one core, a machine loaded with 23 to 34 runnable jobs
// on 8 cores, so the wall times spread widely; median (min-max), ms):
//
//                    1,000               10,000              goal at 10,000
//   full repaint     48 (41-72)          378 (255-466)       < 50   missed
//   line down        7.7 (3.0-17)        41 (14-89)          < 8    missed
//   zoomed in        14 (4.7-27)         74 (38-634)
//   zoom in          50 (23-68)          369 (260-713)       < 60   missed
//   Cairo            30 (20-41)          147 (87-292)
//
// The tenfold steps hold (x7.9, x5.3, x7.4); the full repaint is 1.6 and
// 2.6 times the reference (goal 1.5). Where a full repaint goes at 1,000
// shapes (callgrind, instructions of one paint): about 155M the grid, whose
// dotted lines are one MoveTo/LineTo pair (one Cairo stroke) per 2-pixel
// dash; 67M the shapes themselves; 20M the connection-point marks drawn on
// the window after the copy (84M before the unscaled blits combined whole
// rows). A line down: the window and the picture each scrolled whole, the
// strip composed, then every connection-point mark of the page drawn on
// the window again (17M of the 50M a scroll takes). Zoom In itself costs
// little (about 2M, mostly painting the scroll bars); the rest is the full
// repaint at the new zoom.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/gdi/BitmapPng.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/host/DriverFailure.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/MetaFileDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "resources/ViewIds.h"
#include "view/ScrollBarBar.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
// DoScroll's code: the vertical code in the high byte, no horizontal one.
constexpr UINT kLineDown = (SB_LINEDOWN << 8) | 0xFF;
constexpr UINT kLineUp = (SB_LINEUP << 8) | 0xFF;
// The template's and the main frame's resource id: nothing of the modules
// has it, so the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7751;

// --- The windows ---------------------------------------------------------------

// The application: the class library's CWinApp, and the services a
// document reaches, answering as a program with no printer, no combo and
// nothing to open.
class CBenchApp : public CWinApp, public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics&) const override { return FALSE; }
    BOOL IsLoadingDocument() const override { return FALSE; }
    void AddOpenDocument(CVelmoraDoc*) override {}
    void RemoveOpenDocument(CVelmoraDoc*) override {}
    CFontCombo* GetFontNameCombo() const override { return nullptr; }
    BOOL GetPrintOutsidePage() const override { return FALSE; }
    CProgressSink* CreateProgress(CWnd*) override { return nullptr; }
    void DestroyProgress(CProgressSink*) override {}
    CVelmoraDoc* OpenFileByType(const CString&, int, int) override { return nullptr; }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}
};

// The child frame: the view with the horizontal scroll-bar bar along the
// bottom and the vertical one along the right, as the program's frame has
// them.
class CBenchFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CBenchFrame)
public:
    CScrollBar* GetScrollBarCtrl(int nBar) const override
    {
        auto* pThis = const_cast<CBenchFrame*>(this);
        CScrollBarBar* pBar = nBar == SB_HORZ ? &pThis->m_wndHorzBar
            : nBar == SB_VERT                 ? &pThis->m_wndVertBar
                                              : nullptr;
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            return nullptr;
        return pBar->GetScrollBar();
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CMDIChildWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_wndHorzBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, 102)
            || !m_wndVertBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, 101))
            return -1;
        RecalcLayout();
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    CScrollBarBar m_wndHorzBar;
    CScrollBarBar m_wndVertBar;
};

IMPLEMENT_DYNCREATE(CBenchFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CBenchFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// The headless host, the application, its main frame and the template;
// one for the whole run.
class CDesk {
public:
    CDesk()
    {
        platform::ResetClassLibrary();
        m_pApp = new CBenchApp;
        SetAppServices(m_pApp);
        m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                            RUNTIME_CLASS(CBenchFrame), RUNTIME_CLASS(CVelmoraView));
        m_pApp->AddDocTemplate(m_pTemplate);
        m_pMain = new CMDIFrameWnd;  // deletes itself with its window
        if (m_pMain->LoadFrame(kNoResources)) {
            m_pApp->m_pMainWnd = m_pMain;
            m_pMain->MoveWindow(0, 0, kClientWidth + 300, kClientHeight + 300);
            m_pMain->ShowWindow(SW_SHOWNORMAL);
            m_pMain->SetActiveWindow();
        }
        m_driver.RunUntilIdle();
    }
    ~CDesk()
    {
        m_pApp->CloseAllDocuments(TRUE);
        m_driver.RunUntilIdle();
        if (CWnd* pMain = m_pApp->m_pMainWnd) {
            m_pApp->m_pMainWnd = nullptr;
            pMain->DestroyWindow();
        }
        SetAppServices(nullptr);
        delete m_pApp;
        platform::ResetClassLibrary();
    }

    platform::CTestDriver& Driver() { return m_driver; }
    CMultiDocTemplate* Template() { return m_pTemplate; }
    CBenchApp* App() { return m_pApp; }

private:
    platform::CTestDriver m_driver;
    CBenchApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    CMDIFrameWnd* m_pMain = nullptr;
};

CDesk& Desk()
{
    static CDesk desk;
    return desk;
}

// Runs the loop until idle: dispatches what is queued, paints, presents.
void Settle()
{
    Desk().Driver().RunUntilIdle();
    Desk().Driver().Host().ClearPresented();
}

// --- The reference -------------------------------------------------------------

// One figure of the reference, in device pixels: a path (closed polygons
// and open polylines) filled, stroked or both, or a text.
struct Figure {
    enum Kind { kFill, kStroke, kFillStroke, kText };
    Kind nKind = kFill;
    std::vector<std::vector<CPoint>> paths;
    std::vector<bool> closed;  // per path
    COLORREF fill = 0;
    COLORREF line = 0;
    double dWidth = 1.0;
    // Texts: the string (UTF-8), the reference point, the face and the em
    // size in pixels, the alignment (top or baseline).
    std::string strText;
    std::string strFace;
    double dSize = 0;
    bool bBaseline = false;
    bool bBold = false;
    bool bItalic = false;
};

struct Reference {
    std::vector<Figure> figures;
    bool bAntialias = false;
    int nUnhandledRecords = 0;  // records drawn on the view that the reference leaves out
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
constexpr DWORD kExtTextOutA = 83, kExtTextOutW = 84, kPolygon16 = 86, kPolyline16 = 87, kPolylineTo16 = 89;
constexpr DWORD kPolyPolyline16 = 90, kPolyPolygon16 = 91, kExtCreatePen = 95, kHeader = 1;
constexpr DWORD kSetMapMode = 17, kSetStretchBltMode = 21, kSetMiterLimit = 58, kSetBrushOrgEx = 13;
}  // namespace emr

// Reads the recorded page into figures, following the DC's state as the
// records change it.
class CRecordReader {
public:
    explicit CRecordReader(Reference& ref)
        : m_ref(ref)
    {
    }

    static int Callback(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM data)
    {
        reinterpret_cast<CRecordReader*>(data)->Read(pRecord);
        return 1;
    }

    void Finish() { FlushLine(); }

private:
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
            o.bNull = (nStyle & 0xF) == PS_NULL;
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
            o.bNull = At<DWORD>(p, 12) == BS_NULL;
            o.color = At<COLORREF>(p, 16);
            m_objects[At<DWORD>(p, 8)] = o;
            break;
        }
        case kExtCreateFontW: {
            Object o(Object::kFont);
            o.dHeight = At<LONG>(p, 12);
            o.bBold = At<LONG>(p, 28) >= 600;
            o.bItalic = At<BYTE>(p, 32) != 0;
            for (int i = 0; i < 32; i++) {
                const auto c = At<uint16_t>(p, 40 + 2 * i);
                if (c == 0)
                    break;
                o.strFace += c < 0x80 ? static_cast<char>(c) : '?';
            }
            m_objects[At<DWORD>(p, 8)] = o;
            break;
        }
        case kSelectObject:
            Select(At<DWORD>(p, 8));
            break;
        case kDeleteObject:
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
            const CRect rc(At<LONG>(p, 8), At<LONG>(p, 12), At<LONG>(p, 16), At<LONG>(p, 20));
            // GDI's rectangle leaves out its right and bottom edges.
            std::vector<CPoint> pts = {CPoint(rc.left, rc.top), CPoint(rc.right - 1, rc.top),
                                       CPoint(rc.right - 1, rc.bottom - 1), CPoint(rc.left, rc.bottom - 1)};
            AddShape({pts}, {true});
            break;
        }
        case kBeginPath:
            FlushLine();
            m_bInPath = true;
            m_path.clear();
            m_pathClosed.clear();
            break;
        case kCloseFigure:
            if (!m_pathClosed.empty())
                m_pathClosed.back() = true;
            break;
        case kEndPath:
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
            FlushLine();
            ++m_ref.nUnhandledRecords;
            ++m_ref.unhandled[p->iType];
            break;
        }
    }

    void Select(DWORD nIndex)
    {
        FlushLine();
        if (nIndex & 0x80000000u) {
            // Stock objects: brushes 0-5, pens 6-8, fonts 10-17.
            const DWORD nStock = nIndex & 0x7FFFFFFFu;
            if (nStock <= NULL_BRUSH) {
                m_brush = Object(Object::kBrush);
                m_brush.bNull = nStock == NULL_BRUSH;
                const int grey[] = {255, 192, 128, 64, 0, 0};
                m_brush.color = RGB(grey[nStock], grey[nStock], grey[nStock]);
            } else if (nStock <= NULL_PEN) {
                m_pen = Object(Object::kPen);
                m_pen.bNull = nStock == NULL_PEN;
                m_pen.color = nStock == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
            return;
        }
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
        std::vector<std::vector<CPoint>>& target = m_bInPath ? m_path : m_line;
        if (target.empty()) {
            target.push_back({m_current});
            if (m_bInPath)
                m_pathClosed.push_back(false);
        }
        target.back().push_back(pt);
        m_current = pt;
    }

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
        const DWORD nCount = At<DWORD>(p, 24);
        std::vector<CPoint> pts = Points(p, 28, nCount, b16);
        if (pts.empty())
            return;
        if (p->iType == kPolylineTo16) {
            for (CPoint pt : pts)
                LineTo(pt);
            return;
        }
        if (m_bInPath) {
            m_path.push_back(pts);
            m_pathClosed.push_back(p->iType == kPolygon || p->iType == kPolygon16);
            m_current = pts.back();
            return;
        }
        if (p->iType == kPolyline || p->iType == kPolyline16) {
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
        size_t nOffset = 32 + 4 * static_cast<size_t>(nPolys);
        std::vector<std::vector<CPoint>> paths;
        for (DWORD i = 0; i < nPolys; i++) {
            const DWORD n = At<DWORD>(p, 32 + 4 * i);
            paths.push_back(Points(p, nOffset, n, b16));
            nOffset += n * (b16 ? 4 : 8);
        }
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
        AddShape(paths, std::vector<bool>(paths.size(), true));
    }

    // A closed figure as GDI draws it: filled with the brush, outlined with
    // the pen.
    void AddShape(std::vector<std::vector<CPoint>> paths, std::vector<bool> closed)
    {
        FlushLine();
        const bool bFill = !m_brush.bNull;
        const bool bStroke = !m_pen.bNull;
        if (!bFill && !bStroke)
            return;
        Figure f;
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
            if (m_path[i].size() >= 2) {
                paths.push_back(m_path[i]);
                closed.push_back(m_pathClosed[i] || nKind != Figure::kStroke);
            }
        }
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
        f.fill = m_textColor;
        f.strFace = m_font.strFace.empty() ? "sans-serif" : m_font.strFace;
        f.dSize = m_font.dHeight;  // negative: the em size; positive: the cell height
        f.bBaseline = (m_nTextAlign & TA_BASELINE) == TA_BASELINE;
        f.bBold = m_font.bBold;
        f.bItalic = m_font.bItalic;
        m_ref.figures.push_back(std::move(f));
    }

    Reference& m_ref;
    std::map<DWORD, Object> m_objects;
    Object m_pen = Object(Object::kPen);
    Object m_brush = Object(Object::kBrush);
    Object m_font = Object(Object::kFont);
    COLORREF m_textColor = 0;
    DWORD m_nTextAlign = 0;
    CPoint m_current;
    bool m_bInPath = false;
    std::vector<std::vector<CPoint>> m_path;
    std::vector<bool> m_pathClosed;
    std::vector<std::vector<CPoint>> m_line;
};

void SetColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The cairo face of each (face, bold, italic) and the size factor that turns
// a cell height into an em size, looked up once before timing.
struct FaceCache {
    struct Entry {
        cairo_font_face_t* pFace = nullptr;
        double dEmPerCell = 1.0;
        double dAscentPerEm = 0.8;
    };
    std::map<std::string, Entry> faces;
    ~FaceCache()
    {
        for (auto& [key, e] : faces)
            cairo_font_face_destroy(e.pFace);
    }
    const Entry& Get(cairo_t* cr, const Figure& f)
    {
        const std::string key = f.strFace + (f.bBold ? "|b" : "|") + (f.bItalic ? "i" : "");
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        Entry e;
        e.pFace = cairo_toy_font_face_create(f.strFace.c_str(),
                                             f.bItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                             f.bBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_save(cr);
        cairo_set_font_face(cr, e.pFace);
        cairo_set_font_size(cr, 100.0);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        cairo_restore(cr);
        if (fe.ascent + fe.descent > 0) {
            e.dEmPerCell = 100.0 / (fe.ascent + fe.descent);
            e.dAscentPerEm = fe.ascent / 100.0;
        }
        return faces[key] = e;
    }
};

void AddPaths(cairo_t* cr, const Figure& f, double dShift)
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
void DrawReference(cairo_t* cr, const Reference& ref, FaceCache& faces)
{
    cairo_set_antialias(cr, ref.bAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const Figure& f : ref.figures) {
        switch (f.nKind) {
        case Figure::kFill:
        case Figure::kFillStroke:
            AddPaths(cr, f, 0.0);
            SetColor(cr, f.fill);
            cairo_fill(cr);
            if (f.nKind == Figure::kFill)
                break;
            [[fallthrough]];
        case Figure::kStroke:
            AddPaths(cr, f, 0.5);
            SetColor(cr, f.line);
            cairo_set_line_width(cr, f.dWidth);
            cairo_stroke(cr);
            break;
        case Figure::kText: {
            const FaceCache::Entry& e = faces.Get(cr, f);
            const double dEm = f.dSize < 0 ? -f.dSize : f.dSize * e.dEmPerCell;
            if (dEm <= 0)
                break;
            cairo_set_font_face(cr, e.pFace);
            cairo_set_font_size(cr, dEm);
            SetColor(cr, f.fill);
            const CPoint at = f.paths[0][0];
            cairo_move_to(cr, at.x, at.y + (f.bBaseline ? 0.0 : dEm * e.dAscentPerEm));
            cairo_show_text(cr, f.strText.c_str());
            break;
        }
        }
    }
}

// --- The map in its view -------------------------------------------------------

// A document of the map in a child frame whose view's client is 1600 x
// 1000, at Whole Page zoom and painted; the reference recorded from it.
class CMapWindow {
public:
    explicit CMapWindow(int nShapes)
        : m_nShapes(nShapes)
    {
        m_pDoc = dynamic_cast<CVelmoraDoc*>(Desk().Template()->OpenDocumentFile(nullptr));
        Settle();
        if (m_pDoc == nullptr || m_pDoc->GetDrawing()->GetPageCount() < 1) {
            m_strError = "no document with a page";
            return;
        }
        POSITION pos = m_pDoc->GetFirstViewPosition();
        m_pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetNextView(pos)) : nullptr;
        if (m_pView == nullptr || m_pView->GetContext() == nullptr) {
            m_strError = "no map view";
            return;
        }
        m_pFrame = m_pView->GetParentFrame();
        if (!SetClientSize()) {
            m_strError = "the view's client is not 1600 x 1000";
            return;
        }
        CPage* pPage = m_pDoc->GetDrawing()->GetPage(0);
        CViewContext* pContext = m_pView->GetContext();
        pContext->MakeCurrent();
        const double dAspect = double(kClientWidth) / kClientHeight;
        m_pMap = std::make_unique<CBoxMap>(pPage->GetRootGroup(), pContext, nShapes,
                                           CBoxMap::ColumnsFor(nShapes, dAspect), true);
        if (!m_pMap->IsGlued()) {
            m_strError = "the connectors were not glued";
            return;
        }
        const CDPoint size = m_pMap->GetPageSize();
        m_pDoc->GetDrawing()->SetPageWidth(size.x);
        m_pDoc->GetDrawing()->SetPageHeight(size.y);
        m_pView->UpdateScrollSizes();
        WholePage();
        m_dWholePageZoom = pContext->GetZoom();
        Record();
    }
    ~CMapWindow()
    {
        if (m_pDoc != nullptr) {
            m_pMap.reset();
            m_pDoc->OnCloseDocument();
            Settle();
        }
    }
    CMapWindow(const CMapWindow&) = delete;
    CMapWindow& operator=(const CMapWindow&) = delete;

    const std::string& Error() const { return m_strError; }
    CVelmoraView* View() const { return m_pView; }
    const Reference& Ref() const { return m_ref; }
    int Shapes() const { return m_nShapes; }
    double WholePageZoom() const { return m_dWholePageZoom; }

    void WholePage()
    {
        m_pView->OnZoomWholePage();
        Settle();
    }
    // The command as the menu or a key would send it.
    void Command(UINT nID) { m_pView->SendMessage(WM_COMMAND, nID, 0); }
    // The share of the view's picture that is not white.
    double PaintedShare() const
    {
        std::vector<uint32_t> pixels(size_t(kClientWidth) * kClientHeight);
        CBitmap* pBitmap = const_cast<CBitmap*>(&m_pView->m_bmpMem);
        pBitmap->GetBitmapBits(DWORD(pixels.size() * 4), pixels.data());
        return Share(pixels.data(), pixels.size());
    }
    static double Share(const uint32_t* p, size_t n)
    {
        size_t nPainted = 0;
        for (size_t i = 0; i < n; i++)
            nPainted += (p[i] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
        return double(nPainted) / double(n);
    }

private:
    bool SetClientSize()
    {
        for (int nTry = 0; nTry < 4; ++nTry) {
            CRect rc;
            m_pView->GetClientRect(&rc);
            if (rc.Width() == kClientWidth && rc.Height() == kClientHeight)
                return true;
            CRect rcFrame;
            m_pFrame->GetWindowRect(&rcFrame);
            m_pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + kClientWidth - rc.Width(),
                                   rcFrame.Height() + kClientHeight - rc.Height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_pFrame->RecalcLayout();
            Settle();
        }
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.Width() == kClientWidth && rc.Height() == kClientHeight;
    }

    // What a full paint of the page puts on the device, recorded through a
    // metafile DC in the view's context as it stands at Whole Page: the
    // desk and page fills, the grid, the page border and every shape.
    void Record()
    {
        CViewContext* pContext = m_pView->GetContext();
        const CRect rcClient(0, 0, kClientWidth, kClientHeight);
        const CRect rcPage = m_pView->GetPageDeviceRect();
        CMetaFileDC mdc;
        if (!mdc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr)) {
            m_strError = "no metafile for the reference";
            return;
        }
        CDrawDevice device(&mdc);
        // The desk in black, the page in the page colour (white), as the
        // view's background.
        mdc.SelectStockObject(NULL_PEN);
        CBrush desk(RGB(0, 0, 0));
        CBrush page(RGB(255, 255, 255));
        CBrush* pOldBrush = mdc.SelectObject(&desk);
        mdc.Rectangle(rcClient.left, rcClient.top, rcClient.right + 1, rcClient.bottom + 1);
        mdc.SelectObject(&page);
        CRect rcShown;
        rcShown.IntersectRect(&rcPage, &rcClient);
        mdc.Rectangle(rcShown.left, rcShown.top, rcShown.right + 1, rcShown.bottom + 1);
        mdc.SelectObject(pOldBrush);
        mdc.SelectStockObject(BLACK_PEN);
        if (m_pDoc->GetShowGrid())
            m_pView->DrawGrid(&device, nullptr);
        mdc.SelectStockObject(NULL_BRUSH);
        mdc.Rectangle(rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
        // The contents, as the view draws them: every member of the page
        // group in the context, over the client's area.
        CDC* pOldDC = pContext->GetDevice()->GetDC();
        pContext->SetDC(&mdc);
        const CDRect oldUpdate = pContext->GetInvalidRect();
        pContext->SetInvalidRect(pContext->DeviceToPageRect(rcClient));
        CGroup* pRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            pRoot->GetMember(i)->Draw();
        pContext->SetInvalidRect(oldUpdate);
        pContext->SetDC(pOldDC);
        HENHMETAFILE hemf = mdc.CloseEnhanced();
        if (hemf == nullptr) {
            m_strError = "the reference was not recorded";
            return;
        }
        CRecordReader reader(m_ref);
        EnumEnhMetaFile(nullptr, hemf, &CRecordReader::Callback, &reader, nullptr);
        reader.Finish();
        DeleteEnhMetaFile(hemf);
        m_ref.bAntialias = GetDCAntialias(m_pView->m_dcMem.GetSafeHdc()) != FALSE;
    }

    int m_nShapes;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
    CFrameWnd* m_pFrame = nullptr;    // deletes itself with its window
    std::unique_ptr<CBoxMap> m_pMap;
    Reference m_ref;
    double m_dWholePageZoom = 0;
};

// The map of the size, made when first asked for; the other size's goes
// first, so that one view at a time is on the desk.
std::unique_ptr<CMapWindow>& MapSlot()
{
    static std::unique_ptr<CMapWindow> pMap;
    return pMap;
}

CMapWindow* Map(int nShapes)
{
    std::unique_ptr<CMapWindow>& pMap = MapSlot();
    if (!pMap || pMap->Shapes() != nShapes) {
        pMap.reset();
        pMap = std::make_unique<CMapWindow>(nShapes);
    }
    return pMap.get();
}

// --- The figures ---------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Every repetition's time of each figure and size, for the table at the end.
std::map<std::string, std::map<int, std::vector<double>>>& Samples()
{
    static std::map<std::string, std::map<int, std::vector<double>>> samples;
    return samples;
}

// Runs the measured step once untimed the first time a figure runs at a
// size, then once per repetition, timed; restore puts the state back
// untimed.
template <typename Step, typename Restore>
void Measure(benchmark::State& state, const char* pszFigure, Step step, Restore restore)
{
    const int nShapes = static_cast<int>(state.range(0));
    std::vector<double>& samples = Samples()[pszFigure][nShapes];
    static std::map<std::string, bool> warmed;
    const std::string key = std::string(pszFigure) + "/" + std::to_string(nShapes);
    if (!warmed[key]) {
        warmed[key] = true;
        step();
        restore();
    }
    for (auto _ : state) {
        const double dMs = step();
        state.SetIterationTime(dMs / 1e3);
        samples.push_back(dMs);
        restore();
    }
}

CMapWindow* Ready(benchmark::State& state)
{
    static std::string s_strFailure;
    CMapWindow* pMap = nullptr;
    try {
        pMap = Map(static_cast<int>(state.range(0)));
    } catch (const platform::CDriverFailure& e) {
        // A box or a wait nobody answers: the view could not be made.
        s_strFailure = e.what();
        state.SkipWithError(s_strFailure.c_str());
        return nullptr;
    }
    if (!pMap->Error().empty()) {
        state.SkipWithError(pMap->Error().c_str());
        return nullptr;
    }
    return pMap;
}

// With KESTRAV_BENCH_PICTURES set to a folder, the view's window as
// presented after a figure's last repetition, and the reference, go there
// as PNG files, to look at what each way drew.
const char* PictureFolder()
{
    return std::getenv("KESTRAV_BENCH_PICTURES");
}

void SavePicture(CVelmoraView* pView, const char* pszFigure, int nShapes)
{
    if (PictureFolder() == nullptr)
        return;
    const std::string strPath =
        std::string(PictureFolder()) + "/" + pszFigure + "-" + std::to_string(nShapes) + ".png";
    Desk().Driver().RunUntilIdle();
    Desk().Driver().SaveWindowPng(pView->GetSafeHwnd(), strPath.c_str());
    const std::string strPicture =
        std::string(PictureFolder()) + "/" + pszFigure + "-picture-" + std::to_string(nShapes) + ".png";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kClientWidth, kClientHeight, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
    dc.BitBlt(0, 0, kClientWidth, kClientHeight, &pView->m_dcMem, 0, 0, SRCCOPY);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    platform::SaveBitmapPng(static_cast<HBITMAP>(bitmap.GetSafeHandle()), strPicture.c_str());
}

// The whole client invalidated and painted through WM_PAINT, then
// presented.
void BM_FullRepaint(benchmark::State& state)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    Measure(
        state, "full_repaint",
        [&] {
            const auto t0 = Clock::now();
            pView->InvalidateRect(nullptr, FALSE);
            pView->UpdateWindow();
            Desk().Driver().RunUntilIdle();
            return Millis(t0);
        },
        [] { Desk().Driver().Host().ClearPresented(); });
    state.counters["zoom"] = pView->GetContext()->GetZoom();
    state.counters["painted_share"] = pMap->PaintedShare();
    SavePicture(pView, "full_repaint", pMap->Shapes());
}

// One line down (the strip composed in DoScroll), then presented; scrolled
// back up untimed.
void LineDown(benchmark::State& state, bool bZoomedIn)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    if (bZoomedIn) {
        pMap->Command(ID_ZOOM_IN);
        Settle();
    }
    double dScrolled = 0;
    Measure(
        state, bZoomedIn ? "line_down_zoomed_in" : "line_down",
        [&] {
            const double dBefore = pView->GetContext()->GetOrigin()->y;
            const auto t0 = Clock::now();
            pView->DoScroll(kLineDown, 0);
            Desk().Driver().RunUntilIdle();
            const double dMs = Millis(t0);
            dScrolled = dBefore - pView->GetContext()->GetOrigin()->y;
            return dMs;
        },
        [&] {
            pView->DoScroll(kLineUp, 0);
            Settle();
        });
    state.counters["zoom"] = pView->GetContext()->GetZoom();
    // The page moves up by the line: the origin's change in pixels.
    state.counters["scrolled_px"] = dScrolled;
    if (dScrolled == 0)
        state.SkipWithError("the view did not scroll");
    SavePicture(pView, bZoomedIn ? "line_down_zoomed_in" : "line_down", pMap->Shapes());
    if (bZoomedIn)
        pMap->WholePage();
}

void BM_LineDown(benchmark::State& state)
{
    LineDown(state, false);
}

void BM_LineDownZoomedIn(benchmark::State& state)
{
    LineDown(state, true);
}

// One Zoom In step from Whole Page until painted and presented; back to
// Whole Page untimed.
void BM_ZoomIn(benchmark::State& state)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    double dZoom = 0;
    Measure(
        state, "zoom_in",
        [&] {
            const auto t0 = Clock::now();
            pMap->Command(ID_ZOOM_IN);
            pView->UpdateWindow();
            Desk().Driver().RunUntilIdle();
            const double dMs = Millis(t0);
            dZoom = pView->GetContext()->GetZoom();
            return dMs;
        },
        [&] { pMap->WholePage(); });
    state.counters["zoom_from"] = pMap->WholePageZoom();
    state.counters["zoom_to"] = dZoom;
    pMap->Command(ID_ZOOM_IN);
    SavePicture(pView, "zoom_in", pMap->Shapes());
    pMap->WholePage();
}

// The recorded figures drawn straight with Cairo on an image of the
// client's size.
void BM_CairoReference(benchmark::State& state)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    const Reference& ref = pMap->Ref();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight);
    cairo_t* cr = cairo_create(surface);
    FaceCache faces;
    Measure(
        state, "cairo",
        [&] {
            const auto t0 = Clock::now();
            DrawReference(cr, ref, faces);
            cairo_surface_flush(surface);
            return Millis(t0);
        },
        [] {});
    state.counters["figures"] = static_cast<double>(ref.figures.size());
    state.counters["unhandled_records"] = ref.nUnhandledRecords;
    state.counters["painted_share"] =
        CMapWindow::Share(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                          size_t(kClientWidth) * kClientHeight);
    if (PictureFolder() != nullptr) {
        const std::string strPath =
            std::string(PictureFolder()) + "/cairo-" + std::to_string(pMap->Shapes()) + ".png";
        cairo_surface_write_to_png(surface, strPath.c_str());
    }
    for (const auto& [nType, nCount] : ref.unhandled)
        state.counters["unhandled_type_" + std::to_string(nType)] = nCount;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

double Minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}
double Maximum(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Repeated(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)
        ->Repetitions(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->ReportAggregatesOnly(true);
}

// Each size's figures together, the small map first, so that each map is
// built once.
BENCHMARK(BM_FullRepaint)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_CairoReference)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_LineDown)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_LineDownZoomedIn)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_ZoomIn)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_FullRepaint)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_CairoReference)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_LineDown)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_LineDownZoomedIn)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_ZoomIn)->Arg(10000)->Apply(Repeated);

// The figures against their goals: median (min-max) at each size, the goal
// at 10,000, the step from 1,000 to 10,000 and the full repaint over the
// reference.
void PrintGoals()
{
    auto& samples = Samples();
    struct Goal {
        const char* pszFigure;
        double dGoalMs;  // 0: none
    };
    const Goal goals[] = {{"full_repaint", 50},
                          {"line_down", 8},
                          {"line_down_zoomed_in", 8},
                          {"zoom_in", 60},
                          {"cairo", 0}};
    std::printf("\n%-22s %-26s %-26s %-12s %s\n", "figure (ms)", "1,000: median (min-max)",
                "10,000: median (min-max)", "goal 10,000", "step x (goal <= 11)");
    for (const Goal& g : goals) {
        auto it = samples.find(g.pszFigure);
        if (it == samples.end())
            continue;
        auto cell = [&](int n) {
            char sz[64] = "-";
            auto s = it->second.find(n);
            if (s != it->second.end() && !s->second.empty())
                std::snprintf(sz, sizeof sz, "%.2f (%.2f-%.2f)", Median(s->second), Minimum(s->second),
                              Maximum(s->second));
            return std::string(sz);
        };
        const double dSmall = Median(it->second[1000]);
        const double dLarge = Median(it->second[10000]);
        char szGoal[32] = "-";
        if (g.dGoalMs > 0 && dLarge > 0)
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dLarge < g.dGoalMs ? "met" : "MISSED");
        char szStep[32] = "-";
        if (dSmall > 0 && dLarge > 0 && g.dGoalMs > 0)
            std::snprintf(szStep, sizeof szStep, "%.1f %s", dLarge / dSmall,
                          dLarge / dSmall <= 11 ? "met" : "MISSED");
        std::printf("%-22s %-26s %-26s %-12s %s\n", g.pszFigure, cell(1000).c_str(), cell(10000).c_str(),
                    szGoal, szStep);
    }
    for (int n : {1000, 10000}) {
        const double dView = Median(samples["full_repaint"][n]);
        const double dCairo = Median(samples["cairo"][n]);
        if (dView > 0 && dCairo > 0)
            std::printf("full repaint / reference at %d: %.2f (goal <= 1.5: %s)\n", n, dView / dCairo,
                        dView / dCairo <= 1.5 ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintGoals();
    MapSlot().reset();  // the last map's window goes while the desk lives
    return 0;
}
