// CloneSelectionToGroup: the selected objects copied into one new group that
// belongs to no page, for the clipboard's Copy Object and the view's drag
// source; UnscaleShapes (VelmoraViewRescale.cpp) takes the drawing scale out
// of such a group. FitTransferGroup: the frame of such a group, which a
// library item's content group (WrapCloneInGroup) shares.
#include "view/VelmoraView.h"

#include <new>
#include <unordered_set>

#include "engine/cells/ShapeRecords.h"
#include "engine/cells/Transform.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/TransferGroup.h"

namespace {

// The copy of one object, owned by the group from then on; false when no
// copy could be made.
bool AddCopy(CGroup& group, const CPaint& shape)
{
    std::unique_ptr<CPaint> pCopy = shape.Clone();
    if (pCopy == nullptr)
        return false;
    group.AddChild(std::move(pCopy));
    return true;
}

}  // namespace

CDPoint FitTransferGroup(CGroup& group, CViewContext* pContext, double dMinSize)
{
    const CTransform identity;
    group.SetViewContext(pContext);
    group.SetParentTransform(identity);
    group.SetParent(nullptr);
    CDPoint min;
    CDPoint max;
    group.ComputeBounds(identity, min, max, 1);

    CTransformCells& x = *group.GetTransformCells();
    x.Width.SetValue(max.x - min.x > dMinSize ? max.x - min.x : dMinSize);
    x.Height.SetValue(max.y - min.y > dMinSize ? max.y - min.y : dMinSize);
    x.LocPinX.SetValue(x.Width.GetValue() * 0.5);
    x.LocPinY.SetValue(x.Height.GetValue() * 0.5);
    x.LocPinX.SetRelative(&x.Width, 0.5);
    x.LocPinY.SetRelative(&x.Height, 0.5);

    // The group's origin goes to the extent's top-left corner, the copies
    // staying where they are.
    group.SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
    group.MoveOriginToBounds(min, max);
    group.EvalLocPin();
    const CDPoint corner(x.PinX.GetValue(), x.PinY.GetValue());

    x.PinX.SetValue(0.0);
    x.PinY.SetValue(0.0);
    group.SetParentTransform(identity);
    group.ForEachRowRecalc();
    group.ForEachChildReset();
    group.UpdateBounds();
    group.UpdateHandles();
    group.SetViewContext(nullptr);
    return corner;
}

std::unique_ptr<CGroup> CVelmoraView::CloneSelectionToGroup(BOOL bUseSubObject, CDPoint* pPosition)
{
    int nFirst = -1;
    const int nCount = CountSelectedNonGuides(&nFirst);
    if (nCount == 0 || nFirst < 0 || m_pPageGroup == nullptr)
        return nullptr;
    // Nothing is reported when the group cannot be made.
    std::unique_ptr<CGroup> pGroup(new (std::nothrow) CGroup);
    if (pGroup == nullptr)
        return nullptr;

    if (nCount == 1) {
        CPaint* pShape = m_selection[static_cast<size_t>(nFirst)]->m_pShape;
        CPaint* pSub = bUseSubObject ? GetSelectedSubShape(pShape) : nullptr;
        if (pSub != nullptr)
            pShape = pSub;
        if (!AddCopy(*pGroup, *pShape))
            return nullptr;
    } else {
        // The page's stacking order, whatever order they were selected in;
        // what the entries hold as a set, not a search of the list for
        // each member.
        std::unordered_set<const CPaint*> listed;
        for (const auto& pItem : m_selection)
            listed.insert({pItem->m_pShape, pItem->m_pSubShape});
        for (int i = 0; i < m_pPageGroup->GetMemberCount(); ++i) {
            CPaint* pShape = m_pPageGroup->GetMember(i);
            if (pShape->GetType() == SHAPE_GUIDE || listed.count(pShape) == 0)
                continue;
            if (!AddCopy(*pGroup, *pShape))
                return nullptr;
        }
    }

    // Never thinner than one page unit at the drawing scale (a straight
    // line has no height).
    const double dScale = m_pContext->GetDrawingScale();
    const CDPoint corner = FitTransferGroup(*pGroup, m_pContext.get(), dScale);
    if (pPosition != nullptr)
        *pPosition = CDPoint(corner.x / dScale, corner.y / dScale);
    UnscaleShapes(pGroup.get());
    return pGroup;
}
