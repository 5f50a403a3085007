// CGuide: construction, copy and identity.
#include "engine/shapes/Guide.h"

#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Exceptions.h"

CGuide::CGuide()
{
    m_Xform.PinX.SetValue(0.0);
    m_Xform.PinY.SetValue(0.0);
}

CGuide::CGuide(CPaint* pParent, CDPoint pagePoint, int nHorizontal)
    : CPaint(pParent, pagePoint)
    , m_Horizontal(nHorizontal)
{
    const CDPoint local = pParent != nullptr ? pParent->PageToLocal(pagePoint) : pagePoint;
    m_Xform.PinX.SetValue(m_Horizontal != 0 ? 0.0 : local.x);
    m_Xform.PinY.SetValue(m_Horizontal != 0 ? local.y : 0.0);
}

std::unique_ptr<CPaint> CGuide::Clone() const
{
    try {
        auto pGuide = std::make_unique<CGuide>();
        pGuide->CopyFrom(*this);
        return pGuide;
    } catch (...) {
        return nullptr;
    }
}

void CGuide::CopyFrom(const CGuide& source)
{
    CPaint::CopyFrom(source);
    m_Horizontal = source.m_Horizontal;
}

int CGuide::Draw()
{
    return 0;
}

void CGuide::Serialize(CArchiveEx&, int)
{
    // FIXME: the guide's record (the base record, then the orientation)
    // comes with the file format.
    throw CNotSupportedException();
}

int CGuide::GetType() const
{
    return SHAPE_GUIDE;
}

BOOL CGuide::IsActive() const
{
    return m_Parent != nullptr && m_Parent->ObjID() == 0 ? TRUE : FALSE;
}
