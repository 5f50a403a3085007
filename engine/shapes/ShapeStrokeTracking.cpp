// The path shape's drag feedback: the segments that a vertex or control
// point drag bends, the row being drawn, and the text box while it moves.
// The view draws the feedback twice with an inverting pen, so every segment
// must be drawn exactly once per call.
#include <algorithm>
#include <vector>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// The states in which the text box, not the outline, is dragged.
constexpr int kTextBoxStates[] = {2, 4, 7};
// The frame drawing's mode for drag feedback.
constexpr int kTextFrameFeedback = 5;

bool IsSplineRow(const CGeometryRow* pRow)
{
    return pRow != nullptr
        && (pRow->GetKind() == ROW_KIND_SPLINEKNOT || pRow->GetKind() == ROW_KIND_SPLINESTART);
}

bool IsKnot(const CGeometry& section, int nRow)
{
    const CGeometryRow* pRow = section.GetRow(nRow);
    return pRow != nullptr && pRow->GetKind() == ROW_KIND_SPLINEKNOT;
}

bool HasEntry(const std::vector<CVertexRef>& list, int nSection, int nRow)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const CVertexRef& r) { return r.nSection == nSection && r.nRow == nRow; });
}

void AddUnlessPresent(std::vector<CVertexRef>& list, int nSection, int nRow, int nFlag)
{
    if (!HasEntry(list, nSection, nRow))
        list.push_back(CVertexRef{nSection, nRow, nFlag});
}

}  // namespace

std::vector<CVertexRef> CShape::ExpandTrackedVertices(const std::vector<CVertexRef>& marks) const
{
    // Marks that name no row of this shape take no part.
    std::vector<CVertexRef> list;
    for (const CVertexRef& mark : marks) {
        const CGeometry* pSection = GetSection(mark.nSection);
        if (pSection != nullptr && pSection->GetRow(mark.nRow) != nullptr)
            list.push_back(mark);
    }
    // A moved vertex bends the segment that ends at it and the one that
    // starts there; a moved control point also bends the knot after it.
    const size_t nGiven = list.size();
    for (size_t i = 0; i < nGiven; i++) {
        const CVertexRef mark = list[i];
        const CGeometry& section = *GetSection(mark.nSection);
        const int s = mark.nSection;
        const int r = mark.nRow;
        const int nLast = section.GetLastRowIndex();
        if (mark.nIndex > 0) {
            if (IsSplineRow(section.GetRow(r)) && r != nLast && IsKnot(section, r + 1))
                AddUnlessPresent(list, s, r + 1, mark.nIndex);
        } else if (r == 0) {
            if (section.IsClosed())
                AddUnlessPresent(list, s, nLast, mark.nIndex);
            AddUnlessPresent(list, s, 1, mark.nIndex);
        } else if (r == nLast) {
            if (section.IsClosed())
                AddUnlessPresent(list, s, 1, mark.nIndex);
        } else {
            AddUnlessPresent(list, s, r + 1, mark.nIndex);
        }
    }
    // A spline start's curve is drawn by the knot after it.
    for (size_t i = list.size(); i-- > 0;) {
        const CVertexRef mark = list[i];
        const CGeometryRow* pRow = GetSection(mark.nSection)->GetRow(mark.nRow);
        if (pRow->GetKind() == ROW_KIND_SPLINESTART
            && GetSection(mark.nSection)->GetRow(mark.nRow + 1) != nullptr)
            list.push_back(CVertexRef{mark.nSection, mark.nRow + 1, mark.nIndex});
    }
    // Row 0 has no segment.
    std::erase_if(list, [](const CVertexRef& r) { return r.nRow == 0; });
    // Each segment once; a vertex's segment also drawn for a control point
    // keeps the control point's flag.
    for (size_t i = list.size(); i-- > 0;) {
        for (size_t j = 0; j < i; j++) {
            if (list[j].nSection == list[i].nSection && list[j].nRow == list[i].nRow) {
                if (list[j].nIndex == 0)
                    list[j].nIndex = 1;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return list;
}

void CShape::DrawTracking(const std::vector<CVertexRef>* pMarks)
{
    CDrawDevice* pDevice = GetReadyDevice();
    const int nState = GetInteraction();
    const bool bTextBox = std::find(std::begin(kTextBoxStates), std::end(kTextBoxStates), nState)
        != std::end(kTextBoxStates);
    if (pDevice == nullptr
        || (!bTextBox && nState != INTERACT_VERTEX && nState != INTERACT_HANDLE
            && nState != INTERACT_CREATE)) {
        CPaint::DrawTracking(pMarks);
        return;
    }
    const double dOldScale = pDevice->GetPatternScale();
    pDevice->SetPatternScale(GetViewContext()->GetDeviceScaleX());
    CDeviceSelectGuard guard(pDevice);
    guard.SetLinePattern(1);
    if (bTextBox) {
        MakeTextBlock()->DrawFrame(kTextFrameFeedback);
    } else if (nState == INTERACT_CREATE) {
        DrawCurrentRowTracking();
    } else if (pMarks != nullptr) {
        DrawVertexTracking(ExpandTrackedVertices(*pMarks));
    }
    pDevice->SetPatternScale(dOldScale);
}

void CShape::DrawVertexTracking(const std::vector<CVertexRef>& list)
{
    CViewContext* pContext = GetViewContext();
    CGeometryRow* pOldCurRow = m_pCurRow;
    CGeometryRow* pOldCurrentRow = m_pCurrentRow;
    for (const CVertexRef& entry : list) {
        CGeometryRow* pRow = GetSection(entry.nSection)->GetRow(entry.nRow);
        // The rows draw their control lines for the row being edited.
        m_pCurRow = pRow;
        m_pCurrentRow = pRow;
        const POINT start = LocalToDevice(pRow->GetStartPoint());
        pContext->DeviceMoveTo(start.x, start.y);
        m_InteractionState = entry.nIndex > 0 ? INTERACT_HANDLE : INTERACT_VERTEX;
        pRow->DrawPath(nullptr, -1, nullptr, -1);
    }
    m_pCurRow = pOldCurRow;
    m_pCurrentRow = pOldCurrentRow;
}

void CShape::DrawCurrentRowTracking()
{
    const CGeometry* pSection = GetSection(m_CurSection);
    if (pSection == nullptr || m_pCurRow == nullptr || m_pCurRow->GetSection() != pSection)
        return;
    CViewContext* pContext = GetViewContext();
    const int N = pSection->GetRowCount();
    const auto drawFrom = [&](int nMoveRow, int nDrawRow) {
        pSection->GetRow(nMoveRow)->MoveToOnDevice();
        pSection->GetRow(nDrawRow)->DrawPath(nullptr, -1, nullptr, -1);
    };
    if (m_pCurRow->GetRowIndex() != 0) {
        const POINT start = LocalToDevice(m_pCurRow->GetStartPoint());
        pContext->DeviceMoveTo(start.x, start.y);
        m_pCurRow->DrawPath(nullptr, -1, nullptr, -1);
        if (m_pCurRow->GetKind() != ROW_KIND_SPLINEKNOT)
            return;
        // The knot's new control points also bend the two knots before it.
        if (!(N - 1 >= 2 && IsKnot(*pSection, N - 2)))
            return;
        drawFrom(N - 3, N - 2);
        if (N - 1 >= 3 && IsKnot(*pSection, N - 3))
            drawFrom(N - 4, N - 3);
        return;
    }
    const CGeometryRow* pSecond = pSection->GetRow(1);
    if (pSecond != nullptr && pSecond->GetKind() == ROW_KIND_SPLINESTART) {
        if (!(N - 1 >= 2 && IsKnot(*pSection, 2)))
            return;
        drawFrom(1, 2);
        if (N - 1 >= 3 && IsKnot(*pSection, 3))
            drawFrom(2, 3);
        return;
    }
    m_pCurRow->DrawPath(nullptr, -1, nullptr, -1);
    if (pSecond != nullptr)
        pSection->GetRow(1)->DrawPath(nullptr, -1, nullptr, -1);
}
