// Points picked inside selected objects: picking and unpicking them, and
// keeping the picks true to the objects after the document changed them.
// Every operation is linear in the picks of the entries it touches, so that
// a path with thousands of picked vertices stays quick.
#include <algorithm>

#include "document/UndoPayloads.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/geometry/Geometry.h"
#include "view/VelmoraView.h"

namespace {

// A row offers its vertex (0) and up to three control handles.
constexpr int kRowHandles = 4;
// A control row's behaviour values above this keep it from the mouse.
constexpr int kMaxPickableBehaviour = 4;

bool Same(const CSelPoint& a, int nHandle, int nRow, int nPoint)
{
    return a.nHandle == nHandle && a.nRow == nRow && a.nPoint == nPoint;
}

bool Holds(const CSelItem& item, int nHandle, int nRow, int nPoint)
{
    return std::any_of(item.m_points.begin(), item.m_points.end(),
                       [&](const CSelPoint& p) { return Same(p, nHandle, nRow, nPoint); });
}

bool IsMultiKind(int nKind)
{
    return nKind == pointVertex || nKind == pointConnection;
}

// Sets the entry's kind, emptying its list when the kind changes.
void SetKind(CSelItem& item, int nKind)
{
    if (item.m_nPointKind != nKind) {
        item.m_nPointKind = nKind;
        item.m_points.clear();
    }
}

void Clear(CSelItem& item)
{
    item.m_points.clear();
    item.m_nPointKind = pointNone;
}

// Whether the path still has the picked vertex or control handle of a row.
bool HasRowPoint(const CPaint& shape, const CSelPoint& p)
{
    if (p.nPoint < 0 || p.nPoint >= kRowHandles)
        return false;
    const CGeometry* pSection = shape.GetSection(p.nHandle);
    return pSection != nullptr && p.nRow >= 0 && p.nRow < pSection->GetRowCount();
}

bool HasConnectionPoint(const CPaint& shape, const CSelPoint& p)
{
    return p.nPoint >= 0 && p.nPoint < static_cast<int>(shape.GetConnections().size());
}

// A control the mouse may still take: it exists, is active and neither
// behaviour keeps it still.
bool HasPickableControl(const CPaint& shape, const CSelPoint& p)
{
    const CShapeControlList& controls = shape.GetControls();
    if (p.nPoint < 0 || p.nPoint >= static_cast<int>(controls.size()))
        return false;
    const CShapeControl& control = *controls[static_cast<size_t>(p.nPoint)];
    return control.m_bActive != 0 && control.XBehaviour.GetValue() <= kMaxPickableBehaviour
        && control.YBehaviour.GetValue() <= kMaxPickableBehaviour;
}

}  // namespace

CSelItem* CVelmoraView::FindPickEntry(const CPaint* pObject) const
{
    if (pObject == nullptr)
        return nullptr;
    for (const auto& pItem : m_selection)
        if (pItem->m_pShape == pObject)
            return pItem.get();
    return nullptr;
}

void CVelmoraView::ClearAllPicks()
{
    for (const auto& pItem : m_selection)
        Clear(*pItem);
}

void CVelmoraView::PickPoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind)
{
    CSelItem* pItem = FindPickEntry(pObject);
    if (pItem == nullptr)
        return;
    SetKind(*pItem, nKind);
    // Only vertices and connection points are picked several at once; a new
    // pick of any other kind replaces the one held.
    if (!IsMultiKind(nKind))
        pItem->m_points.clear();
    pItem->m_points.push_back(CSelPoint{nHandle, nRow, nPoint});
    m_bPointSelection = 1;
}

void CVelmoraView::PickHandlePoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind)
{
    if (!IsMultiKind(nKind))
        return;
    CSelItem* pItem = FindPickEntry(pObject);
    if (pItem == nullptr)
        return;
    const bool bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    if (bShift && pItem->m_nPointKind == nKind && Holds(*pItem, nHandle, nRow, nPoint)) {
        UnpickPoint(nHandle, nRow, nPoint, pObject, nKind);
        return;
    }
    if (!bShift)
        ClearAllPicks();
    SetKind(*pItem, nKind);
    pItem->m_points.push_back(CSelPoint{nHandle, nRow, nPoint});
    m_bPointSelection = 1;
}

void CVelmoraView::PickDragPoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind)
{
    CSelItem* pItem = FindPickEntry(pObject);
    if (pItem == nullptr)
        return;
    const bool bMulti = IsMultiKind(nKind);
    if (pItem->m_nPointKind == nKind && Holds(*pItem, nHandle, nRow, nPoint)) {
        // The drag moves every picked point.
        m_nHitHandle = m_nHitRow = m_nHitPoint = -1;
        return;
    }
    if (!bMulti || (m_nMouseFlags & MK_SHIFT) == 0)
        ClearAllPicks();
    SetKind(*pItem, nKind);
    if (!bMulti)
        pItem->m_points.clear();
    pItem->m_points.push_back(CSelPoint{nHandle, nRow, nPoint});
    if (bMulti)
        m_nHitHandle = m_nHitRow = m_nHitPoint = -1;
    m_bPointSelection = 1;
}

BOOL CVelmoraView::IsPointPicked(int nHandle, int nRow, int nPoint, const CPaint* pObject, int nKind) const
{
    const CSelItem* pItem = FindPickEntry(pObject);
    return pItem != nullptr && pItem->m_nPointKind == nKind && Holds(*pItem, nHandle, nRow, nPoint) ? TRUE
                                                                                                    : FALSE;
}

BOOL CVelmoraView::UnpickPoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind)
{
    CSelItem* pItem = FindPickEntry(pObject);
    if (pItem == nullptr || pItem->m_nPointKind != nKind)
        return FALSE;
    const auto it = std::find_if(pItem->m_points.begin(), pItem->m_points.end(),
                                 [&](const CSelPoint& p) { return Same(p, nHandle, nRow, nPoint); });
    if (it == pItem->m_points.end())
        return FALSE;
    pItem->m_points.erase(it);
    if (pItem->m_points.empty())
        pItem->m_nPointKind = pointNone;
    UpdatePointSelectionFlag();
    return TRUE;
}

BOOL CVelmoraView::ClearPickedPoints(CPaint* pObject)
{
    CSelItem* pItem = FindPickEntry(pObject);
    if (pItem == nullptr)
        return FALSE;
    Clear(*pItem);
    UpdatePointSelectionFlag();
    return TRUE;
}

void CVelmoraView::RemovePickedPoint(int nPoint, CPaint* pObject, int nKind)
{
    CSelItem* pItem = FindPickEntry(pObject);
    if (pItem == nullptr || pItem->m_nPointKind != nKind || nKind == pointNone)
        return;
    // One pass: the picks of the point go, those behind it move down.
    std::vector<CSelPoint>& points = pItem->m_points;
    points.erase(std::remove_if(points.begin(), points.end(),
                                [nPoint](const CSelPoint& p) { return p.nPoint == nPoint; }),
                 points.end());
    for (CSelPoint& p : points)
        if (p.nPoint > nPoint)
            --p.nPoint;
    if (points.empty()) {
        pItem->m_nPointKind = pointNone;
        UpdatePointSelectionFlag();
    }
}

void CVelmoraView::AddSelectedHandle(CPaint* pObject, const CHandleTriple& handle)
{
    // The handles an Undo gives back are vertices of a path: an entry
    // that picks nothing yet picks them as such, or it would hold them
    // under no kind; one that picks already keeps its kind.
    const int n = FindInSelection(pObject);
    if (n < 0)
        return;
    CSelItem& item = *m_selection[static_cast<size_t>(n)];
    AddPick(item, item.m_nPointKind == pointNone ? pointVertex : item.m_nPointKind,
            CSelPoint{handle.a, handle.b, handle.c});
}

void CVelmoraView::InsertPickedPoint(const CHandleTriple& point, CPaint* pObject, int nKind, BOOL bPick)
{
    if (!IsMultiKind(nKind))
        return;
    const int n = FindInSelection(pObject);
    if (n < 0)
        return;
    CSelItem& item = *m_selection[static_cast<size_t>(n)];
    if (item.m_nPointKind == nKind) {
        // One pass: the picks at or behind the new point keep naming
        // theirs, one further on now.
        for (CSelPoint& p : item.m_points) {
            if (nKind == pointVertex && p.nHandle == point.a && p.nRow >= point.b)
                ++p.nRow;
            else if (nKind == pointConnection && p.nPoint >= point.c)
                ++p.nPoint;
        }
    }
    if (bPick)
        AddPick(item, nKind, CSelPoint{point.a, point.b, point.c});
}

void CVelmoraView::AddPick(CSelItem& item, int nKind, const CSelPoint& point)
{
    SetKind(item, nKind);
    if (!Holds(item, point.nHandle, point.nRow, point.nPoint))
        item.m_points.push_back(point);
    m_bPointSelection = 1;
}

void CVelmoraView::ValidatePickedPoints(CPaint* pObject)
{
    // An object that left the page shown keeps no picks here: it, or a
    // group holding it, is in no member list of the page any more (its
    // parent link stays while an undo record keeps it).
    const auto isOnPage = [this](const CPaint* pShape) {
        if (m_pPageGroup == nullptr)
            return true;
        for (const CPaint* p = pShape->GetHolder(); p != nullptr; p = p->GetHolder())
            if (p == m_pPageGroup)
                return true;
        return false;
    };
    bool bChanged = false;
    for (const auto& pEntry : m_selection) {
        CSelItem& item = *pEntry;
        CPaint* pShape = item.m_pShape;
        if (item.m_nPointKind == pointNone || pShape == nullptr || (pObject != nullptr && pShape != pObject))
            continue;
        const int nKind = item.m_nPointKind;
        // The handle the lone pick of a handle kind names; the kinds that
        // hold several picks are allowed or refused as a whole.
        const int nHandle = !IsMultiKind(nKind) && !item.m_points.empty() ? item.m_points.front().nPoint : -1;
        if (!isOnPage(pShape) || pShape->CanDo(nKind, nHandle) == 0) {
            Clear(item);
            bChanged = true;
            continue;
        }
        const size_t nBefore = item.m_points.size();
        std::vector<CSelPoint>& points = item.m_points;
        if (nKind == pointVertex)
            points.erase(std::remove_if(points.begin(), points.end(),
                                        [pShape](const CSelPoint& p) { return !HasRowPoint(*pShape, p); }),
                         points.end());
        else if (nKind == pointControl)
            points.erase(
                std::remove_if(points.begin(), points.end(),
                               [pShape](const CSelPoint& p) { return !HasPickableControl(*pShape, p); }),
                points.end());
        else if (nKind == pointConnection)
            // An Undo may have taken the point away.
            points.erase(
                std::remove_if(points.begin(), points.end(),
                               [pShape](const CSelPoint& p) { return !HasConnectionPoint(*pShape, p); }),
                points.end());
        if (points.size() != nBefore)
            bChanged = true;
        if (points.empty()) {
            item.m_nPointKind = pointNone;
            bChanged = true;
        }
    }
    if (bChanged)
        UpdatePointSelectionFlag();
}
