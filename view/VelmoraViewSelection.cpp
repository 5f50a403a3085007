// The view's selection list: adding, removing, finding, reordering and
// filtering entries, and the centres and extents of lists of objects.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "view/MapViewServices.h"

namespace {

// A double truncated toward zero, held in the int range (NaN gives 0).
int TruncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

bool IsGuide(const CPaint* pObject)
{
    return pObject->GetType() == SHAPE_GUIDE;
}

// Whether the object's layer (or, for a mind-map object, its branch level)
// is hidden or locked.
bool IsOnHiddenOrLockedLayer(const CPaint* pObject)
{
    return pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0;
}

}  // namespace

std::vector<CPaint*> CVelmoraView::GetSelectedTopShapes() const
{
    std::vector<CPaint*> shapes;
    shapes.reserve(m_selection.size());
    for (const auto& pItem : m_selection)
        shapes.push_back(pItem->m_pShape);
    return shapes;
}

void CVelmoraView::MarkForRepaint(CPaint* pObject, int nTool)
{
    if (pObject == nullptr)
        return;
    pObject->Invalidate();
    CDRect rc = m_pContext->GetInvalidRect();
    pObject->InvalidateRect(rc, nTool);
    m_pContext->SetInvalidRect(rc);
}

int CVelmoraView::FindInSelection(const CPaint* pObject) const
{
    return m_selection.Find(pObject);
}

void CVelmoraView::SelectShape(CPaint* pObject, BOOL bTopGroup)
{
    if (pObject == nullptr || pObject->IsDisplayed() == 0)
        return;
    // The entry holds the object's ancestor right below the page's root
    // group; a chain that ends before reaching it keeps the object itself.
    CPaint* pEntry = pObject;
    if (bTopGroup && m_pPageGroup != nullptr && pObject->GetParent() != m_pPageGroup) {
        for (CPaint* p = pObject; p != nullptr; p = p->GetParent()) {
            if (p->GetParent() == m_pPageGroup) {
                pEntry = p;
                break;
            }
        }
    }
    // An object already in an entry, as its top object or its active
    // member, is not listed a second time: a member selected alone is not
    // taken again with its group (it would move twice in a drag).
    const bool bRefused = FindInSelection(pEntry) >= 0 || FindInSelection(pObject) >= 0
        || (pEntry->GetLayer() != -1 && IsOnHiddenOrLockedLayer(pEntry));
    if (!bRefused) {
        const int nTool = m_pContext->GetMode();
        // Crossing from 25 to 26 entries changes how every entry's marks
        // are drawn, unless picked points keep the per-object marks.
        if (static_cast<int>(m_selection.size()) == kMaxHandleSelection && !m_bPointSelection)
            for (const auto& pItem : m_selection)
                MarkForRepaint(pItem->m_pSubShape, nTool);
        MarkForRepaint(pEntry, nTool);
        m_selection.push_back(std::make_unique<CSelItem>(pEntry, pObject));
    }
    // The text-note bar follows the selection even when nothing was added.
    CMapViewServices* pServices = GetMapViewServices();
    CTextNoteLink* pNotes = pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
    if (pNotes != nullptr && pNotes->IsShown()) {
        pNotes->CommitNote();
        if (pEntry->IsMapNode())
            ShowTextNote(0);
        else
            pNotes->Unbind();
    }
}

void CVelmoraView::SelectWithRemembered(CPaint* pObject)
{
    SelectShape(pObject, TRUE);
}

void CVelmoraView::DeselectShape(CPaint* pObject)
{
    if (pObject == nullptr)
        return;
    pObject->SetHotHandle(-1);
    RemoveSelectionEntry(FindInSelection(pObject), pObject);
}

void CVelmoraView::RemoveSelectionEntry(int nIndex, CPaint* pObject)
{
    if (nIndex < 0)
        return;
    const int nTool = m_pContext->GetMode();
    MarkForRepaint(pObject, nTool);
    m_selection.Erase(static_cast<size_t>(nIndex));
    if (static_cast<int>(m_selection.size()) == kMaxHandleSelection && !m_bPointSelection)
        for (const auto& pItem : m_selection)
            MarkForRepaint(pItem->m_pSubShape, nTool);
}

int CVelmoraView::DeselectAll(int nFilter)
{
    if (m_pTextEditShape != nullptr)
        EndTextEdit(TRUE);
    if (m_selection.empty())
        return 0;
    CPageBase* pPage = m_pContext->GetPage();
    const int nLevels = pPage != nullptr ? pPage->GetBranchLevels() : -1;
    // Where each object is first listed, as DeselectShape finds it: the
    // entries before the one deselected keep their places, so the walk
    // from the end needs no search while every entry goes at its own
    // place.
    std::unordered_map<const CPaint*, size_t> firstListed;
    for (size_t i = m_selection.size(); i-- > 0;) {
        firstListed[m_selection[i]->m_pSubShape] = i;
        firstListed[m_selection[i]->m_pShape] = i;
    }
    bool bFirstListedValid = true;
    for (size_t i = m_selection.size(); i-- > 0;) {
        // Deselecting an entry may take others with it (an entry found by
        // its sub-object): the index is checked again on every turn.
        if (i >= m_selection.size())
            continue;
        CPaint* pObject = m_selection[i]->m_pShape;
        bool bDeselect = false;
        if (nFilter == -1 || pObject->GetLayer() == nFilter || (IsGuide(pObject) && nFilter == -2)) {
            bDeselect = true;
        } else if (nFilter == -3) {
            pObject->SetHotHandle(-1);
        } else if (nFilter == -4) {
            if (nLevels != -1) {
                if (pObject->IsMapObject())
                    bDeselect = pObject->GetMapLevel() > nLevels;
                else if (pObject->GetRole() == ROLE_ATTACHED && pObject->GetOwner() != nullptr)
                    bDeselect = pObject->GetOwner()->GetMapLevel() > nLevels;
            }
        } else if (pObject->GetType() == SHAPE_GROUP) {
            for (int n = 0; n < pObject->GetMemberCount(); ++n) {
                const CPaint* pMember = pObject->GetMember(n);
                if (pMember != nullptr && pMember->GetLayer() == nFilter) {
                    bDeselect = true;
                    break;
                }
            }
        }
        if (!bDeselect)
            continue;
        const auto it = firstListed.find(pObject);
        if (bFirstListedValid && it != firstListed.end() && it->second == i) {
            pObject->SetHotHandle(-1);
            RemoveSelectionEntry(static_cast<int>(i), pObject);
        } else {
            DeselectShape(pObject);
            bFirstListedValid = false;
        }
    }
    m_bPointSelection = 0;
    return 0;
}

void CVelmoraView::MakePrimarySelection(CPaint* pObject)
{
    const int nIndex = FindInSelection(pObject);
    if (nIndex <= 0)
        return;
    m_selection[static_cast<size_t>(nIndex)]->m_pSubShape =
        m_selection[static_cast<size_t>(nIndex)]->m_pShape;
    m_selection.MoveToFront(static_cast<size_t>(nIndex));
}

void CVelmoraView::ReplaceInSelection(CPaint* pOld, CPaint* pNew)
{
    for (const auto& pItem : m_selection) {
        if (pItem->m_pShape == pOld)
            pItem->m_pShape = pNew;
        if (pItem->m_pSubShape == pOld)
            pItem->m_pSubShape = pNew;
    }
    m_selection.Reindex();
}

CPaint* CVelmoraView::GetSelectedSubShape(const CPaint* pObject) const
{
    const int nIndex = FindInSelection(pObject);
    return nIndex >= 0 ? m_selection[static_cast<size_t>(nIndex)]->m_pSubShape : nullptr;
}

BOOL CVelmoraView::SetSelectedSubShape(CPaint* pGroup, CPaint* pMember)
{
    const int nIndex = FindInSelection(pGroup);
    if (nIndex < 0 || pGroup->GetType() != SHAPE_GROUP)
        return FALSE;
    // A central theme or a branch is edited as a whole.
    m_selection[static_cast<size_t>(nIndex)]->m_pSubShape = pGroup->IsMapNode() ? pGroup : pMember;
    return TRUE;
}

int CVelmoraView::HitTestSelectedShape(CPaint* pObject, const CDPoint& pt)
{
    if (pObject == nullptr)
        return 0;
    const CPaint* pSub = GetSelectedSubShape(pObject);
    if (pSub != nullptr && pSub != pObject)
        return 0;
    return pObject->HitAlignBox(pt);
}

namespace {

// The object's pin, or the pin of its active member (wherever that lies
// inside the object) when another member is active; both in the units of
// the object's parent, which a flipped page root parts from the page's.
CDPoint PinOf(const CVelmoraView& view, const CPaint* pObject)
{
    const CPaint* pSub = view.GetSelectedSubShape(pObject);
    if (pSub != nullptr && pSub != pObject) {
        const CPaint* pParent = pObject->GetParent();
        return pParent != nullptr ? pParent->PageToLocal(pSub->GetPagePin()) : pSub->GetPagePin();
    }
    const CTransformCells& cells = *pObject->GetTransformCells();
    return CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue());
}

}  // namespace

CDPoint* CVelmoraView::GetShapesPinCenter(CDPoint* pResult, const std::vector<CPaint*>& list)
{
    const CShapeSet shapes(list);
    CDPoint sum;
    int nCount = 0;
    for (CPaint* pObject : list) {
        if (!pObject->IsGlueTargetIn(shapes) || IsOnHiddenOrLockedLayer(pObject) || IsGuide(pObject))
            continue;
        sum = sum + PinOf(*this, pObject);
        ++nCount;
    }
    *pResult = nCount > 0 ? CDPoint(sum.x / nCount, sum.y / nCount) : CDPoint(0.0, 0.0);
    return pResult;
}

CDPoint* CVelmoraView::GetRotationCenter(CDPoint* pResult, const std::vector<CPaint*>& list)
{
    CDPoint sum;
    int nCount = 0;
    for (CPaint* pObject : list) {
        if (IsOnHiddenOrLockedLayer(pObject) || pObject->IsLocked(1) || IsGuide(pObject))
            continue;
        sum = sum + PinOf(*this, pObject);
        ++nCount;
    }
    *pResult = nCount > 0 ? CDPoint(sum.x / nCount, sum.y / nCount) : CDPoint(0.0, 0.0);
    return pResult;
}

CDPoint* CVelmoraView::GetExtentsCenter(CDPoint* pResult, const std::vector<CPaint*>& list)
{
    CDPoint sum;
    int nCount = 0;
    for (CPaint* pObject : list) {
        if (IsOnHiddenOrLockedLayer(pObject) || IsGuide(pObject))
            continue;
        CPaint* pSub = GetSelectedSubShape(pObject);
        CPaint* pMeasured = pSub != nullptr ? pSub : pObject;
        CDPoint lo;
        CDPoint hi;
        if (pMeasured->GetExtents(lo, hi) == 0) {
            lo = *pMeasured->GetBoundsMin();
            hi = *pMeasured->GetBoundsMax();
        }
        sum = sum + CDPoint((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0);
        ++nCount;
    }
    if (nCount > 0) {
        *pResult = CDPoint(sum.x / nCount, sum.y / nCount);
        return pResult;
    }
    // Nothing counted: the page point under the middle of the client area,
    // each step truncated to whole units.
    CPoint centre(0, 0);
    if (GetSafeHwnd() != nullptr) {
        GetClientCenter(&centre);
    } else {
        const CRect& rc = m_pContext->GetDeviceRect();
        centre = CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    const CDPoint margin = *m_pContext->GetScrollOffset();
    const CDPoint origin = *m_pContext->GetOrigin();
    const CDPoint offset = m_pContext->GetPageOffset();
    const double dScale = m_pContext->GetDrawingScale();
    auto toPage = [&](int nDevice, double dMargin, double dOrigin, double dPixels, double dOffset) {
        int n = TruncToInt(nDevice - dMargin - dOrigin);
        n = TruncToInt(n / (dPixels * m_dZoomBase));
        n = TruncToInt(n * dScale);
        return static_cast<double>(TruncToInt(n + dOffset));
    };
    pResult->x = toPage(centre.x, margin.x, origin.x, m_pContext->GetPixelsPerUnitX(), offset.x);
    pResult->y = toPage(centre.y, margin.y, origin.y, m_pContext->GetPixelsPerUnitY(), offset.y);
    return pResult;
}

void CVelmoraView::GetSelectionExtents(CDPoint& ptMin, CDPoint& ptMax)
{
    if (m_selection.empty())
        return;
    const std::vector<CPaint*> list = GetSelectedTopShapes();
    const CShapeSet shapes(list);
    bool bFirst = true;
    for (CPaint* pObject : list) {
        if (IsGuide(pObject) || !pObject->IsGlueTargetIn(shapes))
            continue;
        const CDPoint& lo = *pObject->GetBoundsMin();
        const CDPoint& hi = *pObject->GetBoundsMax();
        if (bFirst) {
            ptMin = lo;
            ptMax = hi;
            bFirst = false;
            continue;
        }
        ptMin = CDPoint(std::min(ptMin.x, lo.x), std::min(ptMin.y, lo.y));
        ptMax = CDPoint(std::max(ptMax.x, hi.x), std::max(ptMax.y, hi.y));
    }
}
