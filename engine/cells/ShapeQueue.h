// CShapeQueue: shapes in the order they were listed, each at most once, as
// the dependency registry keeps the shapes to update and the end-point
// shapes. Listing, finding and taking out a shape cost constant time, so a
// page's shapes can be deleted one by one while the list holds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/cells/CellOwner.h"
#include "engine/cells/PointerMap.h"

class CCellOwner;

using CShapePtrList = std::vector<CCellOwner*>;

// A shape records its place in the queue that listed it (its queue mark),
// so that a run which lists every shape of a page touches no table. The
// mark belongs to one queue at a time, the one that found it unused (a
// queue's generation changes each time it is emptied, which frees all its
// marks at once); a shape listed in a second queue while the first one
// holds its mark is found through that queue's address map instead.
class CShapeQueue {
public:
    // nLane: which of the shape's queue marks this queue uses (0 or 1).
    explicit CShapeQueue(int nLane = 0);
    ~CShapeQueue();
    CShapeQueue(const CShapeQueue&) = delete;
    CShapeQueue& operator=(const CShapeQueue&) = delete;

    // Appends the shape unless it is null or listed; true when appended.
    bool Append(CCellOwner* pShape);
    bool Contains(const CCellOwner* pShape) const;
    // The shape's place, or kNotListed.
    static constexpr size_t kNotListed = static_cast<size_t>(-1);
    size_t PlaceOf(const CCellOwner* pShape) const;
    // Takes the shape out and leaves its place empty, so that a walk over
    // the places (by index) goes on undisturbed; true when it was listed.
    // The shape's own members must still be there (its base destructor
    // calls this); nothing else of it is read.
    bool Remove(CCellOwner* pShape);
    void Clear();
    bool IsEmpty() const { return m_nListed == 0; }

    // The places in the order listed; an empty place holds null. A place
    // keeps its index until Clear.
    size_t GetPlaceCount() const { return m_Shapes.size(); }
    CCellOwner* GetAt(size_t nPlace) const { return m_Shapes[nPlace]; }
    // The listed shapes in order.
    CShapePtrList GetShapes() const;

private:
    CQueueMark::Lane& MarkOf(const CCellOwner* pShape) const;

    int m_nLane = 0;
    uint64_t m_nGeneration = 0;
    // A deque: a long list grows without copying its places.
    std::deque<CCellOwner*> m_Shapes;  // not owned
    // Shapes whose mark another queue holds, to their places (the index,
    // stored as the map's value).
    CPointerMap m_Places;
    size_t m_nListed = 0;
};
