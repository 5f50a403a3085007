// CViewContext: the update rectangle that the shapes grow.
#include "engine/render/ViewContext.h"

void CViewContext::JoinInvalidRect(const CDRect& rc)
{
    m_InvalidRect.UnionRect(m_InvalidRect, rc);
}
