// A page of path shapes of every kind for the drawing and hit-test
// benchmarks: rectangles, ellipses, arcs, polylines and splines with solid,
// pattern, graded and no fills, solid and dashed outlines of weights 0 to 8,
// arrowheads on the open ones (or, on request, marks of every line-end
// style at both ends) and a tenth of them shadowed.
//
// The shapes fill a grid over 5000 x 3750 page units (2000 x 1500 pixels
// at the view's 0.4 pixels per unit), one small shape to a cell. Every
// hundredth shape is instead a large, filled and outlined rectangle or
// ellipse centred on kPathPageHitPoint, so that this one point lies inside
// the bounds of about a hundred filled, outlined shapes (of 10,000); it
// falls on a gap of the grid, between four cells.
#pragma once

#include <iterator>
#include <memory>

#include "bench/BenchPage.h"
#include "engine/render/LineEndTable.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"

constexpr double kPathPageWidth = 5000.0;
constexpr double kPathPageHeight = 3750.0;
constexpr int kPathPageColumns = 125;
constexpr int kPathPageRows = 80;
// The point inside the bounds of the hundred large shapes (page units).
const CDPoint kPathPageHitPoint(63 * (kPathPageWidth / kPathPageColumns),
                                40 * (kPathPageHeight / kPathPageRows));

// The marks the open paths end in.
enum class PathPageMarks {
    kArrowheads,    // the table's filled arrowheads, at the end only
    kEveryLineEnd,  // every style 1-60 at the end, and at the begin of half of them
};

namespace benchpath {

// A plain value, no longer relative to the shape's size.
inline void SetPlain(CCell& cell, double dValue)
{
    cell.Clear();
    static_cast<CDoubleCell&>(cell).SetValue(dValue);
}

// Appends a row (plain X and Y, then the row's own cells A, B, C, D as
// given) to the section.
template <class TRow, class... TArgs>
TRow* AddRow(CShape* pShape, CGeometry* pSection, int nSection, CDPoint xy,
             std::initializer_list<double> extra, TArgs... args)
{
    auto pOwned = std::make_unique<TRow>(pShape, pSection->GetRowCount(), pSection, nSection, args...);
    TRow* pRow = pOwned.get();
    SetPlain(pRow->X, xy.x);
    SetPlain(pRow->Y, xy.y);
    int n = ROW_CELL_A;
    for (double d : extra) {
        if (CCell* pCell = pRow->GetCell(n++))
            SetPlain(*pCell, d);
    }
    pSection->AddRow(std::move(pOwned));
    return pRow;
}

// One section of the shape's outline in its local units.
inline CGeometry* AddSection(CShape* pShape, CDPoint start, BOOL bFilled)
{
    const int nSection = pShape->GetGeometryCount();
    auto pOwned = std::make_unique<CGeometry>(pShape);
    CGeometry* pSection = pOwned.get();
    pShape->AppendSection(std::move(pOwned));
    pSection->Filled.SetValue(bFilled ? 1 : 0);
    AddRow<CStartRow>(pShape, pSection, nSection, start, {});
    return pSection;
}

enum PathKind { kRect, kEllipse, kArc, kPolyline, kSpline, kPathKinds };

// The rows of a shape of the kind in a w x h box.
inline void BuildOutline(CShape* pShape, int nKind, double w, double h)
{
    switch (nKind) {
    case kRect: {
        CGeometry* s = AddSection(pShape, CDPoint(0, 0), TRUE);
        for (CDPoint p : {CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h), CDPoint(0, 0)})
            AddRow<CSegmentRow>(pShape, s, 0, p, {}, ROW_KIND_LINETO);
        s->SetClosed(TRUE);
        break;
    }
    case kEllipse: {
        // Two half ellipses through the box's top and bottom middles.
        CGeometry* s = AddSection(pShape, CDPoint(0, h / 2), TRUE);
        AddRow<CSegmentRow>(pShape, s, 0, CDPoint(w, h / 2), {w / 2, 0, w / h, 0}, ROW_KIND_ELLIPSETO);
        AddRow<CSegmentRow>(pShape, s, 0, CDPoint(0, h / 2), {w / 2, h, w / h, 0}, ROW_KIND_ELLIPSETO);
        s->SetClosed(TRUE);
        break;
    }
    case kArc: {
        // No higher than half the chord, so that the arc stays in the box.
        CGeometry* s = AddSection(pShape, CDPoint(0, h), FALSE);
        const double dRise = h < w / 2 ? h : w / 2;
        AddRow<CSegmentRow>(pShape, s, 0, CDPoint(w, h), {w / 2, h - dRise}, ROW_KIND_ARCTO);
        break;
    }
    case kPolyline: {
        CGeometry* s = AddSection(pShape, CDPoint(0, h), FALSE);
        for (CDPoint p : {CDPoint(w / 3, 0), CDPoint(2 * w / 3, h), CDPoint(w, 0)})
            AddRow<CSegmentRow>(pShape, s, 0, p, {}, ROW_KIND_LINETO);
        break;
    }
    default: {
        CGeometry* s = AddSection(pShape, CDPoint(0, h / 2), FALSE);
        AddRow<CSplineStartRow>(pShape, s, 0, CDPoint(0, h / 2), {w * 0.15, 0});
        AddRow<CSplineKnotRow>(pShape, s, 0, CDPoint(w / 2, h / 2), {w * 0.35, h, w * 0.65, 0});
        AddRow<CSplineKnotRow>(pShape, s, 0, CDPoint(w, h / 2), {w * 0.85, h, w, h});
        break;
    }
    }
}

// Fill codes in turn: solid, a pattern (2-38), graded (50-53), none.
inline int FillCodeOf(int k)
{
    switch ((k / kPathKinds) % 4) {
    case 0:
        return 1;
    case 1:
        return 2 + k % 37;
    case 2:
        return 50 + k % 4;
    default:
        return 0;
    }
}

// The k-th shape's style: fill, outline (a third dashed, weights 0-8),
// marks on open paths (nOpen: the shape's place among the open ones), a
// shadow on every tenth.
inline void StyleShape(CShape* pShape, int k, bool bOpen, bool bFilled,
                       PathPageMarks marks = PathPageMarks::kArrowheads, int nOpen = 0)
{
    CFillRecord* pFill = pShape->GetFillRecord();
    pFill->FillColor.SetValue(2 + k % 22);
    pFill->FillPatColor = static_cast<BYTE>(1 + (k / 3) % 23);
    pFill->FillPattern = bFilled ? FillCodeOf(k) : 0;
    pFill->ShadowColor = 14;
    pFill->ShadowPatColor = 8;
    pFill->ShadowPattern = k % 10 == 0 ? (k % 20 == 0 ? 1 : 2 + k % 37) : 0;
    CLineFormat* pLine = pShape->GetLineFormat();
    pLine->LinePattern = k % 3 == 0 ? 2 + k % 15 : 1;
    pLine->LineWeight = (k / 7) % 9;
    pLine->LineColor = static_cast<BYTE>(k % 16);
    // The filled arrowheads of the line-end table, at the end only.
    static constexpr BYTE kArrowheads[] = {2, 4, 5, 6, 8, 17};
    pLine->LineBegin = 0;
    pLine->LineEnd = bOpen ? kArrowheads[(k / 2) % std::size(kArrowheads)] : 0;
    if (bOpen && marks == PathPageMarks::kEveryLineEnd) {
        const int nStyles = kLineEndStyleCount - 1;
        pLine->LineEnd = static_cast<BYTE>(1 + nOpen % nStyles);
        pLine->LineBegin = static_cast<BYTE>(nOpen % 2 == 0 ? 1 + (nOpen / 2) % nStyles : 0);
    }
    pLine->LineEndSize = k % 5;
}

// Every row recomputes its geometry and samples; then the bounds and the
// handle box that the drawing pass tests.
inline void FinishShape(CShape* pShape)
{
    for (int i = 0; i < pShape->GetGeometryCount(); i++) {
        CGeometry* pSection = pShape->GetSection(i);
        for (int j = 0; j < pSection->GetRowCount(); j++) {
            pSection->GetRow(j)->UpdateGeometry();
            pSection->GetRow(j)->RecomputeSamples();
        }
    }
    pShape->UpdateBounds();
    pShape->UpdateHandles();
}

}  // namespace benchpath

// nShapes path shapes (10,000 for the benchmarks) on the page's root group.
inline void MakePathShapePage(CBenchPage& page, int nShapes, PathPageMarks marks = PathPageMarks::kArrowheads)
{
    using namespace benchpath;
    const double dCellW = kPathPageWidth / kPathPageColumns;
    const double dCellH = kPathPageHeight / kPathPageRows;
    int nOpen = 0;
    for (int k = 0; k < nShapes; k++) {
        const bool bLarge = k % 100 == 0;
        const int nKind = bLarge ? (k / 100) % 2 : k % kPathKinds;
        double w = dCellW * (0.7 + 0.02 * (k % 10));
        double h = dCellH * (0.7 + 0.02 * (k / 10 % 10));
        CDPoint pin;
        if (bLarge) {
            // From 200 to about 1400 units wide, all around the hit point.
            w = 200.0 + 12.0 * (k / 100);
            h = 150.0 + 9.0 * (k / 100);
            pin = kPathPageHitPoint;
        } else {
            const int nCell = k % (kPathPageColumns * kPathPageRows);
            pin =
                CDPoint((nCell % kPathPageColumns + 0.5) * dCellW, (nCell / kPathPageColumns + 0.5) * dCellH);
        }
        auto pOwned = std::make_unique<CShape>();
        CShape* pShape = pOwned.get();
        CBenchPage::Place(pShape, w, h, pin.x, pin.y);
        page.Add(page.GetRoot(), std::move(pOwned));
        const bool bOpen = nKind == kArc || nKind == kPolyline || nKind == kSpline;
        BuildOutline(pShape, nKind, w, h);
        StyleShape(pShape, bLarge ? k / 100 : k, bOpen, !bOpen, marks, nOpen);
        nOpen += bOpen ? 1 : 0;
        if (bLarge && pShape->GetFillRecord()->FillPattern == 0)
            pShape->GetFillRecord()->FillPattern = 1;
        if (bLarge && pShape->GetLineFormat()->LinePattern == 0)
            pShape->GetLineFormat()->LinePattern = 1;
        FinishShape(pShape);
    }
}
