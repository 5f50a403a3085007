// The path shape's line ends and strokes: each open section is pulled back
// at its begin and end by the length of its line-end marks, the marks are
// placed at the tips, and the stroke runs between the pulled-back points.
// The same pull-back serves the bounds of one section.
#include <algorithm>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/LineEnd.h"
#include "engine/render/LineEndTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"

namespace {

// The whole section is stroked, from row 0 to its last row, uncut.
void ResetCuts(CGeometry& section)
{
    // -1 in a cut sample means no cut at that end; StrokeSections then passes no cut point and the
    // row is drawn whole.
    section.m_nBeginCutRow = 0;
    section.m_nEndCutRow = section.GetLastRowIndex();
    section.m_nBeginCutSample = -1;
    section.m_nEndCutSample = -1;
}

}  // namespace

// Filled alone decides here; the closed flag is not consulted. ClipSectionEnds repeats the same
// three conditions inline, so a change to one has to be made in the other.
bool CShape::HasOpenEnds(const CGeometry& section)
{
    return section.Visible.GetValue() != 0 && section.Filled.GetValue() == 0 && section.GetRowCount() >= 2;
}

// Leaves its result in the section: the row, sample and point of each cut, which StrokeSections
// reads later. The return value has a bit for each end whose mark was placed, so callers touch
// only marks that exist. Each call overwrites the cuts of the one before, whether it came from
// drawing or from bounds.
int CShape::PullBackSectionEnds(CGeometry& section, const COLORREF* pColor)
{
    const CLineFormat& line = m_LineFormat;
    const CViewContext* pContext = GetViewContext();
    const double dScale = pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
    // Rows that cannot cut (a spline knot at the begin, a start row) leave
    // the stroke whole at that end.
    section.m_nBeginCutRow = 1;
    section.m_nEndCutRow = section.GetLastRowIndex();
    section.m_nBeginCutSample = -1;
    section.m_nEndCutSample = -1;

    struct End {
        CGeometryRow* pRow;
        CLineEnd* pMark;
        int nStyle;
        bool bBegin;
    };
    // In a section of two rows both entries name row 1, so the same row is cut from both sides.
    const End ends[] = {{section.GetRow(1), section.GetBeginLineEnd(), line.LineBegin, true},
                        {section.GetLastRow(), section.GetEndLineEnd(), line.LineEnd, false}};
    int nPlaced = 0;
    for (const End& end : ends) {
        // A row never brought up to date has no samples to walk along.
        if (end.pRow == nullptr || end.pRow->GetSampleCount() == 0)
            continue;
        const double dLength = LineEndLength(end.nStyle, line.LineEndSize) * dScale;
        // The mark's present tip and angle go in as starting values, so a cut that leaves them
        // alone puts the mark back where it was.
        CDPoint tip = end.pMark != nullptr ? end.pMark->GetTip() : CDPoint();
        double dAngle = end.pMark != nullptr ? end.pMark->GetAngle() : 0.0;
        if (end.bBegin) {
            end.pRow->CutAtBegin(dLength, &tip, &dAngle, &section.m_nBeginCutRow, &section.m_nBeginCutSample,
                                 &section.m_BeginCutPoint, LineEndFlag(end.nStyle));
        } else {
            end.pRow->CutAtEnd(dLength, &tip, &dAngle, &section.m_nEndCutRow, &section.m_nEndCutSample,
                               &section.m_EndCutPoint, LineEndFlag(end.nStyle));
        }
        // The cut above is made even without a mark; only the placing is skipped.
        if (end.pMark == nullptr)
            continue;
        nPlaced |= end.bBegin ? kBeginPlaced : kEndPlaced;
        end.pMark->SetSizeClass(line.LineEndSize);
        end.pMark->SetStyle(end.nStyle);
        end.pMark->SetTip(tip, dAngle);
        // A negative weight would wrap to a huge unsigned value, hence the floor of 0.
        end.pMark->SetWeight(static_cast<unsigned int>(std::max(line.LineWeight, 0)));
        // The bounds pass gives no colour, and the mark then keeps the one it has.
        if (pColor != nullptr)
            end.pMark->SetColour(*pColor);
    }
    return nPlaced;
}

// Works in the coordinates xform leads to and converts the two corners back to local ones at the
// end. The result is therefore that outer box's corners taken back, not a box fitted in local
// coordinates. A nonzero nFlag asks for the bare path, without marks or line width.
void CShape::ClipSectionEnds(const CTransform& xform, CDPoint* pLower, CDPoint* pUpper, int nFlag,
                             int nSection)
{
    // A hidden section has no extent: the corners stay as they came.
    CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr || pLower == nullptr || pUpper == nullptr || pSection->Visible.GetValue() == 0
        || pSection->GetRowCount() == 0)
        return;
    // Both corners start at the first vertex, so whatever the caller passed in cannot widen the
    // box.
    const CGeometryRow* pFirst = pSection->GetRow(0);
    LocalToParent(*pLower, xform, CDPoint(pFirst->X.GetValue(), pFirst->Y.GetValue()));
    *pUpper = *pLower;
    for (int n = pSection->GetLastRowIndex(); n >= 0; n--)
        pSection->GetRow(n)->ExtendBounds(xform, pLower, pUpper, 1);
    if (nFlag == 0 && pSection->Filled.GetValue() == 0 && pSection->GetRowCount() >= 2) {
        const int nPlaced = PullBackSectionEnds(*pSection, nullptr);
        if ((nPlaced & kBeginPlaced) != 0)
            pSection->GetBeginLineEnd()->UnionBounds(*pLower, *pUpper);
        if ((nPlaced & kEndPlaced) != 0)
            pSection->GetEndLineEnd()->UnionBounds(*pLower, *pUpper);
    }
    if (nFlag == 0) {
        const CViewContext* pContext = GetViewContext();
        // Half the stroke lies on each side of the path. The weight is a whole number: 4 at scale
        // 0.5 gives 2 * 0.5 = 1 on every side.
        const double h =
            (m_LineFormat.LineWeight / 2) * (pContext != nullptr ? pContext->GetDrawingScale() : 1.0);
        pLower->x -= h;
        pLower->y -= h;
        pUpper->x += h;
        pUpper->y += h;
    }
    // Copies keep the input of each conversion apart from the corner it writes.
    const CDPoint lower = *pLower;
    const CDPoint upper = *pUpper;
    ParentToLocal(*pLower, xform, lower);
    ParentToLocal(*pUpper, xform, upper);
}

// Every section leaves here with fresh cuts, even when there is no device, so this has to run
// before the stroke loop in StrokeSections.
void CShape::DrawLineEnds(COLORREF color)
{
    CViewContext* pContext = GetViewContext();
    CDrawDevice* pDevice = pContext != nullptr ? pContext->GetDevice() : nullptr;
    for (const auto& pSection : m_Geometries) {
        if (!HasOpenEnds(*pSection)) {
            // Without the reset, a section that has since been filled or hidden would keep the
            // cuts from when its ends were open.
            ResetCuts(*pSection);
            continue;
        }
        const int nPlaced = PullBackSectionEnds(*pSection, &color);
        if ((nPlaced & kBeginPlaced) != 0)
            pSection->GetBeginLineEnd()->Draw(pDevice);
        if ((nPlaced & kEndPlaced) != 0)
            pSection->GetEndLineEnd()->Draw(pDevice);
    }
}

// Line pattern 0 suppresses the marks along with the stroke. The marks are drawn before the
// pattern is selected, so the guard's pattern covers the segments only.
void CShape::StrokeSections(COLORREF* pLineEndColor, BOOL bMainPass)
{
    if (m_LineFormat.LinePattern == 0)
        return;
    DrawLineEnds(pLineEndColor != nullptr ? *pLineEndColor : GetOutlineColor());
    CViewContext* pContext = GetViewContext();
    CDrawDevice* pDevice = pContext != nullptr ? pContext->GetDevice() : nullptr;
    if (pDevice == nullptr)
        return;
    CDeviceSelectGuard guard(pDevice);
    guard.SetLinePattern(m_LineFormat.LinePattern);
    // Each section's segments go out as one stroke (the batch ends before
    // the guard puts the pattern back).
    struct CLineBatchScope {
        CDrawDevice* pDevice;
        explicit CLineBatchScope(CDrawDevice* p)
            : pDevice(p)
        {
            pDevice->BeginLineBatch();
        }
        ~CLineBatchScope() { pDevice->EndLineBatch(); }
    } batch(pDevice);
    for (const auto& pSection : m_Geometries) {
        if (pSection->Visible.GetValue() == 0 || pSection->GetRowCount() == 0)
            continue;
        // A filled section's shadow is the fill's shadow.
        if (!bMainPass && pSection->Filled.GetValue() != 0 && m_Fill.FillPattern != 0)
            continue;
        // Row 0 goes out on its own because the cuts of an open section begin at row 1.
        pSection->GetRow(0)->DrawPath(nullptr, -1, nullptr, -1);
        const int a = pSection->m_nBeginCutRow;
        const int b = pSection->m_nEndCutRow;
        CGeometryRow* pFirst = pSection->GetRow(a);
        CGeometryRow* pLast = pSection->GetRow(b);
        // Cuts that have passed each other leave nothing to stroke: with the begin cut in row 3
        // and the end cut in row 2, the section is skipped, though its marks are already drawn.
        if (a > b || pFirst == nullptr || pLast == nullptr)
            continue;
        const bool bBeginCut = pSection->m_nBeginCutSample != -1;
        const bool bEndCut = pSection->m_nEndCutSample != -1;
        CDPoint* pFrom = bBeginCut ? &pSection->m_BeginCutPoint : nullptr;
        CDPoint* pTo = bEndCut ? &pSection->m_EndCutPoint : nullptr;
        // A single remaining row must take both cuts in one call; two calls would each draw it
        // through to an uncut end.
        if (a == b) {
            pFirst->DrawPath(pFrom, pSection->m_nBeginCutSample, pTo, pSection->m_nEndCutSample);
            continue;
        }
        pFirst->DrawPath(pFrom, pSection->m_nBeginCutSample, nullptr, -1);
        // With a = 1 and b = 4, row 1 starts at its cut, rows 2 and 3 are drawn whole and row 4
        // stops at its cut. When b is a + 1 the loop does nothing.
        for (int n = a + 1; n < b; n++)
            pSection->GetRow(n)->DrawPath(nullptr, -1, nullptr, -1);
        pLast->DrawPath(nullptr, -1, pTo, pSection->m_nEndCutSample);
    }
}

// A layer that imposes a colour wins over the shape's own line colour, which is looked up in the
// context's palette. Black stands in when there is no context to ask.
COLORREF CShape::GetOutlineColor() const
{
    const CViewContext* pContext = GetViewContext();
    if (pContext == nullptr)
        return RGB(0, 0, 0);
    const CDrawingBase* pDrawing = pContext->GetDrawing();
    if (pDrawing != nullptr && pDrawing->IsLayerColored(m_LayerInd))
        return pDrawing->GetLayerColor(m_LayerInd);
    return pContext->GetPaletteColor(m_LineFormat.LineColor);
}
