// A geometry section's construction, destruction and row list.
#include "engine/cells/Geometry.h"

CGeometry::CGeometry(CPaintBase* pOwner)
    : m_pOwner(pOwner)
{
    Visible.SetValue(1);
    Filled.SetValue(0);
}

CGeometry::~CGeometry()
{
    // The standard leaves open the order in which a vector destroys its elements; popping fixes
    // it.
    while (!m_Rows.empty())
        m_Rows.pop_back();
}

CGeometryRow* CGeometry::GetRow(int n) const
{
    if (n < 0 || n >= GetRowCount())
        return nullptr;
    return m_Rows[static_cast<size_t>(n)].get();
}

int CGeometry::AddRow(std::unique_ptr<CGeometryRow> pRow)
{
    const int nIndex = GetRowCount();
    // Must precede the move, which empties pRow. The row's own stored index is not updated here.
    pRow->SetSection(this);
    m_Rows.push_back(std::move(pRow));
    return nIndex;
}
