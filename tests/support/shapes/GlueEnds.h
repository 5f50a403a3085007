// A test shape class whose line ends a test glues directly, without a glue
// search: the target, the glue type and the reference cells as a glued end
// holds them, registered with the page's registry through the view context.
// Header-only, for every test program that has shapes.
#pragma once

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"

template <class TShape>
class CGlueEnds : public TShape {
public:
    using TShape::TShape;

    // Glues the end (0 begin, 1 end) to the target's connection point n
    // (point glue), or with n < 0 to the target as a whole (shape glue).
    void Glue(int nEnd, CPaint* pTarget, int n)
    {
        (nEnd == 0 ? this->m_ConnectBegin : this->m_ConnectEnd) = pTarget;
        (nEnd == 0 ? this->m_ConnectTypeBegin : this->m_ConnectTypeEnd) = n < 0 ? 1 : 0;
        CCellPoint* pPoint = n < 0 ? nullptr : pTarget->GetConnections()[static_cast<size_t>(n)].get();
        (nEnd == 0 ? this->m_ConnectBeginX : this->m_ConnectEndX)
            .SetTarget(pPoint != nullptr ? &pPoint->X : nullptr);
        (nEnd == 0 ? this->m_ConnectBeginY : this->m_ConnectEndY)
            .SetTarget(pPoint != nullptr ? &pPoint->Y : nullptr);
        if (this->m_Context != nullptr)
            this->m_Context->AddReference(this, pTarget);
    }
};
