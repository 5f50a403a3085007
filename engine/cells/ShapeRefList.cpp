// CShapeRefList: the ordered list of referring shapes with empty places left
// by removals and squeezed out once they outnumber the shapes, the index
// that finds a shape in a long list, and the packed copy readers get while
// there are empty places.
#include "engine/cells/ShapeRefList.h"

#include <algorithm>

size_t CShapeRefList::Find(const CCellOwner* pShape) const
{
    if (m_Index) {
        auto it = m_Index->find(pShape);
        return it != m_Index->end() ? it->second : m_Places.size();
    }
    return static_cast<size_t>(std::find(m_Places.begin(), m_Places.end(), pShape) - m_Places.begin());
}

bool CShapeRefList::Contains(const CCellOwner* pShape) const
{
    return pShape != nullptr && Find(pShape) < m_Places.size();
}

bool CShapeRefList::Add(CCellOwner* pShape)
{
    if (pShape == nullptr || Contains(pShape))
        return false;
    m_Places.push_back(pShape);
    m_nLive++;
    m_bPackedCurrent = false;
    if (m_Index)
        m_Index->emplace(pShape, m_Places.size() - 1);
    else if (m_Places.size() > kIndexFrom)
        BuildIndex();
    return true;
}

bool CShapeRefList::Remove(const CCellOwner* pShape)
{
    if (pShape == nullptr)
        return false;
    const size_t nPlace = Find(pShape);
    if (nPlace >= m_Places.size())
        return false;
    if (m_Index)
        m_Index->erase(pShape);
    m_Places[nPlace] = nullptr;
    m_nLive--;
    m_bPackedCurrent = false;
    // Trailing empty places go at once, inner ones once they outnumber the
    // shapes, so that each removal costs constant time on average.
    while (!m_Places.empty() && m_Places.back() == nullptr)
        m_Places.pop_back();
    const size_t nEmpty = m_Places.size() - m_nLive;
    if (nEmpty > kIndexFrom && nEmpty > m_nLive)
        Squeeze();
    return true;
}

void CShapeRefList::Clear()
{
    m_Places.clear();
    m_Index.reset();
    m_nLive = 0;
    m_bPackedCurrent = false;
}

const CShapePtrList& CShapeRefList::GetShapes() const
{
    if (m_Places.size() == m_nLive)
        return m_Places;
    if (!m_bPackedCurrent) {
        m_Packed.clear();
        for (CCellOwner* pShape : m_Places)
            if (pShape != nullptr)
                m_Packed.push_back(pShape);
        m_bPackedCurrent = true;
    }
    return m_Packed;
}

CShapePtrList CShapeRefList::GetCopy() const
{
    return GetShapes();
}

void CShapeRefList::Squeeze()
{
    // The shapes before the first empty place stay where they are; the
    // others move down and the index follows them.
    size_t nOut =
        static_cast<size_t>(std::find(m_Places.begin(), m_Places.end(), nullptr) - m_Places.begin());
    for (size_t i = nOut; i < m_Places.size(); i++) {
        CCellOwner* pShape = m_Places[i];
        if (pShape == nullptr)
            continue;
        m_Places[nOut] = pShape;
        if (m_Index)
            (*m_Index)[pShape] = nOut;
        nOut++;
    }
    m_Places.resize(nOut);
    if (m_Places.size() <= kIndexFrom)
        m_Index.reset();
    // The packed copy was of the same shapes in the same order.
}

void CShapeRefList::BuildIndex()
{
    m_Index = std::make_unique<std::unordered_map<const CCellOwner*, size_t>>();
    m_Index->reserve(m_Places.size() * 2);
    for (size_t i = 0; i < m_Places.size(); i++)
        if (m_Places[i] != nullptr)
            m_Index->emplace(m_Places[i], i);
}
