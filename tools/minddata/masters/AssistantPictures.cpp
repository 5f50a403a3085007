// The map assistant's pictures.
#include "tools/minddata/masters/AssistantPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "document/Drawing.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/gdi/Gdi.h"
#include "tools/minddata/masters/MindMasters.h"
#include "tools/minddata/masters/SymbolPictures.h"

namespace minddata {

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// One outline of a master, in the master's own coordinates: a filled
// shape, or a plain line drawn in ink.
struct Outline {
    std::vector<CDPoint> points;
    COLORREF fill;
    bool bFilled;
    bool bClosed;
};

// A line's outline bends by its angle (its rows' formulas): the line is
// turned to the angle and the rows worked out again.
void TurnLine(CShape& line, double dAngle)
{
    if (line.Is2D())
        return;
    line.GetTransformCells()->Angle.SetValue(dAngle);
    for (int i = 0; i < line.GetGeometryCount(); ++i) {
        CGeometry* pSection = line.GetSection(i);
        for (int n = 0; n < pSection->GetRowCount(); ++n) {
            CCell& y = pSection->GetRow(n)->Y;
            if (!y.IsPlainValue() && !y.IsUncompiled())
                y.Recalculate();
        }
    }
}

// The outlines of a shape and of its members, their lines turned to the
// angle: each geometry section's row points moved by the shape's place in
// its parent (pin less local pin), in the fill colour of the drawing's
// default palette.
void CollectOutlines(CPaint& shape, const CDPoint& offset, double dAngle, const CDrawing& palette,
                     std::vector<Outline>& out)
{
    CTransformCells& xf = *shape.GetTransformCells();
    const CDPoint origin(offset.x + xf.PinX.GetValue() - xf.LocPinX.GetValue(),
                         offset.y + xf.PinY.GetValue() - xf.LocPinY.GetValue());
    if (auto* pPath = dynamic_cast<CShape*>(&shape)) {
        TurnLine(*pPath, dAngle);
        const CFillRecord& fill = *pPath->GetFillRecord();
        for (int i = 0; i < pPath->GetGeometryCount(); ++i) {
            const CGeometry* pSection = pPath->GetSection(i);
            Outline outline{{},
                            palette.GetPaletteColor(fill.FillColor.GetValue()),
                            fill.FillPattern != 0 && pSection->Filled.GetValue() != 0,
                            pSection->IsClosed() != FALSE};
            for (int n = 0; n < pSection->GetRowCount(); ++n) {
                const CGeometryRow* pRow = pSection->GetRow(n);
                outline.points.emplace_back(origin.x + pRow->X.GetValue(), origin.y + pRow->Y.GetValue());
            }
            if (outline.points.size() >= (outline.bClosed ? 3u : 2u))
                out.push_back(std::move(outline));
        }
    }
    for (int i = 0; i < shape.GetMemberCount(); ++i) {
        if (CPaint* pMember = shape.GetMember(i))
            CollectOutlines(*pMember, origin, dAngle, palette, out);
    }
}

void Fill(HDC hdc, const Outline& outline, const std::vector<POINT>& points)
{
    HBRUSH hBrush = CreateSolidBrush(outline.bFilled ? outline.fill : kPaper);
    HPEN hPen = CreatePen(PS_SOLID, 1, outline.fill == kInk || !outline.bFilled ? kInk : outline.fill);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    if (outline.bClosed)
        Polygon(hdc, points.data(), static_cast<int>(points.size()));
    else
        Polyline(hdc, points.data(), static_cast<int>(points.size()));
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hBrush);
    DeleteObject(hPen);
}

// The theme master in the middle and four copies of the form's master
// running from its edge toward the corners, each drawn along its line: the
// master's x runs from the theme outward, its y across the line.
void DrawFormPreview(HDC hdc, int nForm)
{
    CDrawing palette;
    const int nRole = nForm >= 1 && nForm <= 10 ? ROLE_MAIN_CURVED_NARROW + nForm - 1 : ROLE_MAIN_CURVED;
    std::unique_ptr<CPaint> pBranch = NewBranchMaster(nRole);
    std::unique_ptr<CPaint> pTheme = NewCentralTheme();
    const CDPoint offset(
        -pBranch->GetTransformCells()->PinX.GetValue() + pBranch->GetTransformCells()->LocPinX.GetValue(),
        -pBranch->GetTransformCells()->PinY.GetValue() + pBranch->GetTransformCells()->LocPinY.GetValue());
    std::vector<Outline> branch;
    std::vector<Outline> theme;
    CollectOutlines(*pBranch, offset, 0.0, palette, branch);
    CollectOutlines(*pTheme, CDPoint(0, 0), 0.0, palette, theme);
    const double w = pBranch->GetTransformCells()->Width.GetValue();
    const double h = pBranch->GetTransformCells()->Height.GetValue();
    const double tw = pTheme->GetTransformCells()->Width.GetValue();
    const double th = pTheme->GetTransformCells()->Height.GetValue();
    const double cx = kFormPreviewWidth / 2.0;
    const double cy = kFormPreviewHeight / 2.0;
    // Scaled so that two branches and the theme (drawn smaller, so that the
    // branches show) fill the width.
    constexpr double kThemeScale = 0.55;
    // The branch's reach: a boxed form's box stands over its line's end.
    double reach = w;
    for (const Outline& outline : branch) {
        for (const CDPoint& p : outline.points)
            reach = std::max(reach, p.x);
    }
    const double scale = (kFormPreviewWidth - 10.0)
        / (tw * kThemeScale + 2.0 * reach * std::cos(20.0 * std::numbers::pi / 180.0));
    const double angle = 20.0 * std::numbers::pi / 180.0;
    for (int i = 0; i < 4; ++i) {
        const double dx = (i % 2 == 0 ? 1.0 : -1.0) * std::cos(angle);
        const double dy = (i < 2 ? -1.0 : 1.0) * std::sin(angle);
        // From the theme's edge along (dx, dy); across it the normal.
        const double sx = cx + dx * tw * 0.5 * kThemeScale * scale;
        const double sy = cy + dy * th * 0.5 * kThemeScale * scale;
        const double nx = -dy;
        const double ny = dx;
        // The copy's angle on the page, whose y runs up.
        std::vector<Outline> turned;
        CollectOutlines(*pBranch, offset, std::atan2(-dy, dx), palette, turned);
        for (const Outline& outline : turned) {
            std::vector<POINT> points;
            for (const CDPoint& p : outline.points) {
                const double along = p.x * scale;
                const double across = (p.y - h / 2) * scale;
                points.push_back({static_cast<LONG>(std::lround(sx + along * dx + across * nx)),
                                  static_cast<LONG>(std::lround(sy + along * dy + across * ny))});
            }
            Fill(hdc, outline, points);
        }
    }
    for (const Outline& outline : theme) {
        std::vector<POINT> points;
        for (const CDPoint& p : outline.points)
            points.push_back({static_cast<LONG>(std::lround(cx + (p.x - tw / 2) * kThemeScale * scale)),
                              static_cast<LONG>(std::lround(cy + (p.y - th / 2) * kThemeScale * scale))});
        Fill(hdc, outline, points);
    }
}

}  // namespace

std::string FormPreviewBmp(int nForm)
{
    return PictureBmp(kFormPreviewWidth, kFormPreviewHeight, kPaper,
                      [&](HDC hdc) { DrawFormPreview(hdc, nForm); });
}

bool WriteAssistantPictures(const std::string& strFolder)
{
    for (int i = 0; i < 11; ++i) {
        if (!WriteFileBytes(strFolder + "/mindwizform" + std::to_string(500 + i) + ".bmp", FormPreviewBmp(i)))
            return false;
    }
    return true;
}

}  // namespace minddata
