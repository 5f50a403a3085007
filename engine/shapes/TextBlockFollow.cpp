// How the text box follows its owner: its cells made relative to the owner's
// Width and Height again after an edit, relative cells brought up to date
// when a size changes, and the origin put under the pin.
#include "engine/shapes/TextBlock.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlockBoxSteps.h"

using namespace textbox;

namespace {

// A relative cell recalculated and queued.
void Follow(CTextBlock& block, CCell& cell)
{
    if (!cell.IsRelative())
        return;
    cell.Recalculate();
    CPaint* pOwner = block.GetOwner();
    if (pOwner != nullptr && pOwner->GetViewContext() != nullptr)
        pOwner->GetViewContext()->QueueRecalc(&cell, pOwner);
}

// After the owner's Width (Height) changed: the origin and size cells
// along it that are relative follow, queued and announced to the block.
void FollowOwnerSide(CTextBlock& block, CCell& origin, CCell& size)
{
    for (CCell* pCell : {&origin, &size}) {
        if (!pCell->IsRelative())
            continue;
        Follow(block, *pCell);
        block.OnCellChanged(pCell);
    }
}

// One origin cell against the owner's dimension. A shape of a unit or less
// cannot carry a factor that means anything but the middle: only an origin
// in the middle stays relative.
void RebaseOriginCell(CPaint& owner, CCell& cell, CCell& dimension)
{
    if (cell.IsFormula() && !cell.IsRelative())
        return;
    const double d = dimension.GetNumber();
    const double dValue = cell.GetNumber();
    if (d > 1.0 || dValue == d * 0.5) {
        const double dFactor = d > 1.0 ? dValue / d : 0.5;
        if (cell.IsRelative()) {
            cell.SetFactor(dFactor);
            return;
        }
        owner.DropCellReference(&cell);
        cell.SetRelative(&dimension, dFactor);
        return;
    }
    cell.Clear();
}

// One size cell against the owner's dimension.
void RebaseSizeCell(CPaint& owner, CCell& cell, CCell& dimension)
{
    if (cell.IsRelative()) {
        const double d = dimension.GetNumber();
        if (d == 0.0)
            cell.Clear();
        else
            cell.SetFactor(cell.GetNumber() / d);
        return;
    }
    if (!cell.IsFormula())
        owner.SetCellFromCell(&cell, &dimension);
}

}  // namespace

void CTextBlock::FollowShape()
{
    if (m_Owner == nullptr)
        return;
    CTransformCells* pXform = m_Owner->GetTransformCells();
    TextOriginX.SetRelative(&pXform->Width, 0.5);
    TextOriginY.SetRelative(&pXform->Height, 0.5);
    TextWidth.SetRelative(&pXform->Width, 1.0);
    TextHeight.SetRelative(&pXform->Height, 1.0);
    TextPinX.SetRelative(&TextWidth, 0.5);
    TextPinY.SetRelative(&TextHeight, 0.5);
}

void CTextBlock::RebaseOrigin()
{
    if (m_Owner == nullptr)
        return;
    CTransformCells* pXform = m_Owner->GetTransformCells();
    RebaseOriginCell(*m_Owner, TextOriginX, pXform->Width);
    RebaseOriginCell(*m_Owner, TextOriginY, pXform->Height);
}

void CTextBlock::RebaseSize()
{
    if (m_Owner == nullptr)
        return;
    CTransformCells* pXform = m_Owner->GetTransformCells();
    RebaseSizeCell(*m_Owner, TextWidth, pXform->Width);
    RebaseSizeCell(*m_Owner, TextHeight, pXform->Height);
}

void CTextBlock::RecalcPinX()
{
    Follow(*this, TextPinX);
}

void CTextBlock::RecalcPinY()
{
    Follow(*this, TextPinY);
}

void CTextBlock::FollowWidth()
{
    FollowOwnerSide(*this, TextOriginX, TextWidth);
}

void CTextBlock::FollowHeight()
{
    FollowOwnerSide(*this, TextOriginY, TextHeight);
}

void CTextBlock::OriginFromPin()
{
    if (m_Owner == nullptr) {
        m_Flags &= ~kTextOriginFromPin;
        return;
    }
    // Where the pin lies as the box was last placed: a pin moved inside the
    // box takes the origin along, the box stays.
    const CDPoint pin = BoxToShape(*this, CDPoint(TextPinX.GetValue(), TextPinY.GetValue()));
    const uint32_t nOwnFlags = m_Flags & ~kTextOriginFromPin;
    const int32_t nOwnerFlags = m_Owner->GetRuntimeFlags();
    m_Flags = 0;
    m_Owner->SetFlags(0);
    CTransformCells* pXform = m_Owner->GetTransformCells();
    struct Axis {
        CDoubleCell* pCell;
        double dValue;
        CDoubleCell* pDimension;
    };
    for (const Axis& axis :
         {Axis{&TextOriginX, pin.x, &pXform->Width}, Axis{&TextOriginY, pin.y, &pXform->Height}}) {
        if (!axis.pCell->IsPlainValue() && !axis.pCell->IsRelative())
            continue;
        axis.pCell->SetValue(axis.dValue);
        m_Owner->SetCellFromCell(axis.pCell, axis.pDimension);
        Touch(*this, *axis.pCell);
    }
    if (CViewContext* pContext = m_Owner->GetViewContext())
        pContext->EndRecalc();
    m_Flags = nOwnFlags;
    m_Owner->SetFlags(nOwnerFlags);
    m_Origin = CDPoint(-TextPinX.GetValue(), -TextPinY.GetValue());
}
