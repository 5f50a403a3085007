// CShapeQueue: the ordered list of shapes, each found through its queue mark
// or, when another queue holds the mark, through an address map; and the
// process-wide list of the generations in use.
#include "engine/cells/ShapeQueue.h"

#include <algorithm>

#include "engine/cells/CellOwner.h"

namespace {

// The generations of the queues alive, ascending (a new one is always the
// largest). Like the registries, queues serve the one thread that edits
// documents. Never freed, so that queues destroyed during exit still find it.
std::vector<uint64_t>& LiveGenerations()
{
    static auto* pList = new std::vector<uint64_t>();
    return *pList;
}

uint64_t TakeGeneration()
{
    static uint64_t nLast = 0;
    LiveGenerations().push_back(++nLast);
    return nLast;
}

void GiveUpGeneration(uint64_t nGeneration)
{
    std::vector<uint64_t>& live = LiveGenerations();
    auto it = std::lower_bound(live.begin(), live.end(), nGeneration);
    if (it != live.end() && *it == nGeneration)
        live.erase(it);
}

// A place kept as the address map's value: one more than the index, since
// the map takes a null value for none.
void* ToValue(size_t nPlace)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(nPlace) + 1);
}

size_t FromValue(void* pValue)
{
    return static_cast<size_t>(reinterpret_cast<uintptr_t>(pValue)) - 1;
}

bool IsLiveGeneration(uint64_t nGeneration)
{
    const std::vector<uint64_t>& live = LiveGenerations();
    return nGeneration != 0 && std::binary_search(live.begin(), live.end(), nGeneration);
}

}  // namespace

CShapeQueue::CShapeQueue(int nLane)
    : m_nLane(nLane == 0 ? 0 : 1)
    , m_nGeneration(TakeGeneration())
{
}

CQueueMark::Lane& CShapeQueue::MarkOf(const CCellOwner* pShape) const
{
    return pShape->GetQueueMark().lanes[m_nLane];
}

CShapeQueue::~CShapeQueue()
{
    GiveUpGeneration(m_nGeneration);
}

bool CShapeQueue::Append(CCellOwner* pShape)
{
    if (pShape == nullptr || Contains(pShape))
        return false;
    m_Shapes.push_back(pShape);
    m_nListed++;
    CQueueMark::Lane& mark = MarkOf(pShape);
    if (!IsLiveGeneration(mark.nGeneration)) {
        mark.nGeneration = m_nGeneration;
        mark.nPlace = m_Shapes.size() - 1;
    } else {
        m_Places.Insert(pShape, ToValue(m_Shapes.size() - 1));
    }
    return true;
}

bool CShapeQueue::Contains(const CCellOwner* pShape) const
{
    if (pShape == nullptr)
        return false;
    return MarkOf(pShape).nGeneration == m_nGeneration || m_Places.Contains(pShape);
}

size_t CShapeQueue::PlaceOf(const CCellOwner* pShape) const
{
    if (pShape == nullptr)
        return kNotListed;
    const CQueueMark::Lane& mark = MarkOf(pShape);
    if (mark.nGeneration == m_nGeneration)
        return mark.nPlace;
    void* pValue = m_Places.Find(pShape);
    return pValue != nullptr ? FromValue(pValue) : kNotListed;
}

bool CShapeQueue::Remove(CCellOwner* pShape)
{
    if (pShape == nullptr)
        return false;
    CQueueMark::Lane& mark = MarkOf(pShape);
    if (mark.nGeneration == m_nGeneration) {
        m_Shapes[mark.nPlace] = nullptr;
        mark = CQueueMark::Lane{};
    } else if (void* pValue = m_Places.Find(pShape)) {
        m_Shapes[FromValue(pValue)] = nullptr;
        m_Places.Erase(pShape);
    } else {
        return false;
    }
    m_nListed--;
    return true;
}

void CShapeQueue::Clear()
{
    // A new generation: every mark this queue held is free again.
    GiveUpGeneration(m_nGeneration);
    m_nGeneration = TakeGeneration();
    m_Shapes.clear();
    m_Places.Clear();
    m_nListed = 0;
}

CShapePtrList CShapeQueue::GetShapes() const
{
    CShapePtrList shapes;
    shapes.reserve(m_nListed);
    for (CCellOwner* pShape : m_Shapes)
        if (pShape != nullptr)
            shapes.push_back(pShape);
    return shapes;
}
