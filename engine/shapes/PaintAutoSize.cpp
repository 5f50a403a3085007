// CPaint: the size formulas evaluated again at the drawing's scale.
#include "engine/shapes/Paint.h"

void CPaint::ApplyAutoSize()
{
    for (CDoubleCell* pSize : {&m_Xform.Width, &m_Xform.Height}) {
        if (!pSize->IsFormula())
            continue;
        pSize->Recalculate();
        TouchCell(*pSize);
    }
    for (int i = 0; i < GetMemberCount(); i++)
        if (CPaint* pMember = GetMember(i))
            pMember->ApplyAutoSize();
}
