// The parts of the shape base that need nothing of the classes above: the
// formula handle of a shape, the page mappings through the stored parent
// transform, the role code and the registry mark.
#include "engine/cells/PaintBase.h"

#include "engine/cells/FormulaHandles.h"

CPaintRoot::~CPaintRoot() = default;

CPaintBase::CPaintBase()
{
    CFormulaHandles::RegisterShape(this);
}

CPaintBase::~CPaintBase()
{
    CFormulaHandles::UnregisterShape(this);
}

CDPoint CPaintBase::LocalToPage(CDPoint p) const
{
    CDPoint result;
    LocalToParent(result, m_ParentTransform, p);
    return result;
}

CDPoint CPaintBase::PageToLocal(CDPoint q) const
{
    CDPoint result;
    ParentToLocal(result, m_ParentTransform, q);
    return result;
}

CTransform CPaintBase::GetTransform() const
{
    return CTransform(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue(), m_Xform.Angle.GetValue(),
                      m_Xform.FlipX.GetValue() ? -1 : 1, m_Xform.FlipY.GetValue() ? -1 : 1);
}

void CPaintBase::SetRole(int nRole)
{
    const uint32_t nLow = static_cast<uint32_t>(m_Misc) & 0xFFFFu;
    m_Misc = static_cast<int32_t>((static_cast<uint32_t>(nRole) << 16) | nLow);
}

BOOL CPaintBase::IsMapObject() const
{
    const int nRole = GetRole();
    return (nRole >= 2 && nRole <= 17) ? TRUE : FALSE;
}

void CPaintBase::ReleaseRegistryMark(CCell* pCell)
{
    if (pCell == nullptr || pCell == &m_Xform.Width || pCell == &m_Xform.Height)
        return;
    pCell->ClearRegistryMark();
}
