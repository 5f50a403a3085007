// The parts of the shape base that need nothing of the classes above: the
// formula handle of a shape, the page mappings through the stored parent
// transform, the role code, the registry mark and the recalculation calls of
// a shape without glue.
#include "engine/cells/PaintBase.h"

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/PageBase.h"
#include "engine/cells/ViewContextBase.h"

CPaintRoot::~CPaintRoot() = default;

CPaintBase::CPaintBase()
{
    CFormulaHandles::RegisterShape(this);
}

CPaintBase::~CPaintBase()
{
    // The registries and other shapes' formulas hold this shape's cells by
    // address. The view context is not asked for its page: it may be gone
    // already. The derived parts of this shape are gone, so the registries
    // only compare it.
    CDependencyRegistry::RemoveShapeEverywhere(this);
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

CFormulaContext* CPaintBase::GetFormulaContext() const
{
    return m_Context;
}

const CCellPoint* CPaintBase::GetConnectionPoint(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_Connections.size()))
        return nullptr;
    return m_Connections[static_cast<size_t>(n)].get();
}

CDependencyRegistry* CPaintBase::GetDependencyRegistry() const
{
    CPageBase* pPage = m_Context != nullptr ? m_Context->GetPage() : nullptr;
    return pPage != nullptr ? pPage->GetDependencyRegistry() : nullptr;
}

int CPaintBase::OnCellChanged(CCell*)
{
    return 0;
}

int CPaintBase::RecalcGlue()
{
    m_UpdateFlags = 0;
    return 1;
}

void CPaintBase::RecalcEndPoints()
{
}

BOOL CPaintBase::OnGlueTargetDeleted(CCellOwner*, int)
{
    return TRUE;
}

int CPaintBase::KeepReference(CCellOwner*, int)
{
    return 0;
}

CPaintBase* CPaintBase::GetConnectBegin() const
{
    return nullptr;
}

CPaintBase* CPaintBase::GetConnectEnd() const
{
    return nullptr;
}

int CPaintBase::GetConnectTypeBegin() const
{
    return 0;
}

int CPaintBase::GetConnectTypeEnd() const
{
    return 0;
}

CConnectCell* CPaintBase::GetConnectCell(int)
{
    return nullptr;
}

void CPaintBase::DropCellReference(CCell* pCell)
{
    if (pCell == nullptr || pCell->IsPlainValue() || pCell->IsRelative())
        return;
    if (CDependencyRegistry* pRegistry = GetDependencyRegistry())
        pRegistry->RemoveNameReferences(pCell);
}

CCell* CPaintBase::FindGeometryCell(int, int, int, int& rCode)
{
    rCode = 0;
    return nullptr;
}

int CPaintBase::GetGeometryRowCount(int)
{
    return 0;
}
