// The selection object of the connector tools: a non-owning group of the
// selected objects.
#include "view/SelectionObject.h"

#include <algorithm>

// Gives range-checked access to the listed objects and fits the group's own bounds and placement
// cells round them; an object added later counts only once UpdateSelectionBounds runs again.
CPaint* CSelectionObject::GetMember(int n) const
{
    if (n < 0 || n >= GetMemberCount())
        return nullptr;
    return m_objects[static_cast<size_t>(n)];
}

void CSelectionObject::UpdateSelectionBounds()
{
    if (m_objects.empty())
        return;
    // Starting from the first object rather than from zero keeps the page origin out of the union:
    // x ranges 10..30 and 50..60 give 10..60, so Width 50, PinX 35 and LocPinX 25.
    CDPoint min = *m_objects.front()->GetBoundsMin();
    CDPoint max = *m_objects.front()->GetBoundsMax();
    for (const CPaint* pObject : m_objects) {
        const CDPoint& a = *pObject->GetBoundsMin();
        const CDPoint& b = *pObject->GetBoundsMax();
        min = CDPoint(std::min(min.x, a.x), std::min(min.y, a.y));
        max = CDPoint(std::max(max.x, b.x), std::max(max.y, b.y));
    }
    SetBounds(min, max);
    CTransformCells* t = GetTransformCells();
    const double w = max.x - min.x;
    const double h = max.y - min.y;
    t->Width.SetValue(w);
    t->Height.SetValue(h);
    t->PinX.SetValue(min.x + w / 2);
    t->PinY.SetValue(min.y + h / 2);
    t->LocPinX.SetValue(w / 2);
    t->LocPinY.SetValue(h / 2);
    UpdateLocPinCache();
}
