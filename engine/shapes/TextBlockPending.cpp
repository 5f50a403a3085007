// CTextBlock: the work that changed cells left in the pending-update bits,
// done when the owner's recalculation reaches the block.
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"

int CTextBlock::ApplyPendingChanges()
{
    // Each bit is tested as the work before it left the word: a step may ask
    // for a later one.
    if ((m_Flags & kTextInvalidate) && m_Owner != nullptr)
        m_Owner->Invalidate();
    if (m_Flags & kTextOriginFromPin)
        OriginFromPin();
    if (m_Flags & kTextPinOrigin)
        m_Origin = CDPoint(-TextPinX.GetValue(), -TextPinY.GetValue());
    if (m_Flags & kTextBox)
        ComputeBox();
    if (m_Flags & kTextRebaseSize)
        RebaseSize();
    if (m_Flags & kTextRebaseOrigin)
        RebaseOrigin();
    if (m_Flags & kTextLayout)
        LayoutText(nullptr);
    if ((m_Flags & kTextBounds) && m_Owner != nullptr) {
        m_Owner->UpdateBounds();
        if (CViewContext* pContext = m_Owner->GetViewContext())
            pContext->SetPageChangeFlag(1);
        m_Owner->Invalidate();
    }
    m_Flags = 0;
    return 0;
}
