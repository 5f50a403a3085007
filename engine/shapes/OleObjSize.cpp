// COleObj: the frame sized from the item's extent, and a changed extent
// taken over with undo.
#include <utility>

#include "engine/render/DrawingBase.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// Extents are 0.01 mm, page units 0.1 mm.
constexpr double kUnitsPerExtent = 0.1;
// A side the item reports as 0 becomes this (0.1 mm): the frame never
// collapses to nothing.
constexpr LONG kEmptyExtent = 10;

// An undo step of the host's own, committed however the change ends.
class CItemUndoStep {
public:
    explicit CItemUndoStep(CEmbeddedItemHost* pHost)
        : m_pHost(pHost != nullptr && pHost->BeginItemUndoStep() ? pHost : nullptr)
    {
    }
    ~CItemUndoStep()
    {
        if (m_pHost != nullptr)
            m_pHost->EndItemUndoStep();
    }
    CItemUndoStep(const CItemUndoStep&) = delete;
    CItemUndoStep& operator=(const CItemUndoStep&) = delete;

private:
    CEmbeddedItemHost* m_pHost = nullptr;  // not owned
};

}  // namespace

SIZE COleObj::GetItemExtent() const
{
    SIZE extent{0, 0};
    const int nAspect = m_pClientItem->GetDrawAspect();
    if (nAspect == CEmbeddedItem::kAspectIcon)
        m_pClientItem->GetIconicExtent(extent);
    else
        m_pClientItem->GetExtent(extent, nAspect);
    return extent;
}

void COleObj::ResetTransformFormulas()
{
    if (m_pClientItem == nullptr)
        return;
    SIZE extent = GetItemExtent();
    if (extent.cx == 0)
        extent.cx = kEmptyExtent;
    if (extent.cy == 0)
        extent.cy = kEmptyExtent;
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    CTransformCells& x = m_Xform;
    x.Width.SetValue(extent.cx * kUnitsPerExtent * dScale);
    x.Height.SetValue(extent.cy * kUnitsPerExtent * dScale);
    // The local pin in the middle, following the size (a locked one stays).
    for (auto [pPin, pSide] : {std::pair{&x.LocPinX, &x.Width}, std::pair{&x.LocPinY, &x.Height}}) {
        pPin->SetRelative(pSide, 0.5);
        if (pPin->IsRelative())
            pPin->SetResult(pSide->GetValue() * 0.5);
    }
    UpdateLocPinCache();
}

bool COleObj::TakeExtentValue(CDoubleCell& cell, double dValue)
{
    if (cell.GetValue() == dValue || (cell.IsFormula() && !cell.HasFlag8()) || cell.IsLocked())
        return false;
    RecordCellChange(&cell);
    // A generated formula gives way to the value.
    SetCellValueUndoable(&cell, FALSE);
    cell.SetValue(dValue);
    return true;
}

void COleObj::UpdateObjectView()
{
    if (m_pClientItem == nullptr)
        return;
    const SIZE extent = GetItemExtent();
    if (extent.cx == 0 || extent.cy == 0)
        return;
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    // Outside a transaction the records would be dropped: the change is an
    // undo step of its own then.
    CItemUndoStep step(pDrawing != nullptr && !pDrawing->IsUndoTransactionOpen() ? pDrawing->GetItemHost()
                                                                                 : nullptr);
    CTransformCells& x = m_Xform;
    const bool bWidth = TakeExtentValue(x.Width, extent.cx * kUnitsPerExtent * dScale);
    const bool bHeight = TakeExtentValue(x.Height, extent.cy * kUnitsPerExtent * dScale);
    if (!bWidth && !bHeight)
        return;
    if (m_Context != nullptr)
        m_Context->BeginRecalc();
    TouchCell(x.Width);
    TouchCell(x.Height);
    AddFlags(kUpdRelativeB);
    if (m_Context != nullptr) {
        m_Context->QueueShapeUpdate(this);
        m_Context->EndRecalc();
    }
}
