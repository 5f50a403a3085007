// CHandleSet: records made from the placed size, and placing.
#include "engine/shapes/HandleSet.h"

#include "engine/shapes/Paint.h"

// Builds each record on demand from the stored size and bit n of the two masks, so placing handles
// again needs only a new size.
CHandleRecord CHandleSet::operator[](size_t n) const
{
    CHandleRecord record;
    record.m_Pos = CPaint::FramePoint(static_cast<int>(n), m_Size.x, m_Size.y);
    record.m_bPresent = (m_nPresent >> n) & 1;
    record.m_bGlued = (m_nGlued >> n) & 1;
    return record;
}

void CHandleSet::Assign()
{
    m_Size = CDPoint();
    m_nCount = kCount;
    m_nPresent = kAll;
    m_nGlued = 0;
}

void CHandleSet::Place(double w, double h)
{
    // Clear leaves old bits behind, so the count is tested before it is set.
    if (m_nCount == 0) {
        m_nPresent = kAll;
        m_nGlued = 0;
    }
    m_nCount = kCount;
    m_Size = CDPoint(w, h);
}
