// CShapeRefList: the shapes that refer to one shape (the connectors glued to
// it, the branches connected to it), each once, in the order they were
// listed. Listing, finding and taking out a shape cost constant time on
// average, so a hub with a great many connectors gains and loses them in
// time proportional to their number; the order stays as listed.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/cells/ShapeQueue.h"

class CCellOwner;

class CShapeRefList {
public:
    CShapeRefList() = default;
    CShapeRefList(const CShapeRefList&) = delete;
    CShapeRefList& operator=(const CShapeRefList&) = delete;

    // Appends the shape unless it is null or listed; true when appended.
    bool Add(CCellOwner* pShape);
    // Takes the shape out; true when it was listed. The others keep their
    // order.
    bool Remove(const CCellOwner* pShape);
    bool Contains(const CCellOwner* pShape) const;
    size_t GetCount() const { return m_nLive; }
    bool IsEmpty() const { return m_nLive == 0; }
    void Clear();

    // The places in the order listed; a shape taken out leaves an empty
    // place (null) until Remove squeezes the places. A walk by place that
    // takes shapes out on the way walks a copy (GetCopy) instead.
    size_t GetPlaceCount() const { return m_Places.size(); }
    CCellOwner* GetAt(size_t nPlace) const { return m_Places[nPlace]; }
    // The listed shapes in order, without empty places; the list stays
    // valid (its contents out of date) until the list is destroyed.
    const CShapePtrList& GetShapes() const;
    CShapePtrList GetCopy() const;

private:
    // Lists up to this long are searched; longer ones keep an index.
    static constexpr size_t kIndexFrom = 16;

    size_t Find(const CCellOwner* pShape) const;
    void Squeeze();
    void BuildIndex();

    CShapePtrList m_Places;  // not owned; null in an empty place
    // Shape to place, kept for long lists only (null for the others).
    std::unique_ptr<std::unordered_map<const CCellOwner*, size_t>> m_Index;
    size_t m_nLive = 0;
    // What GetShapes answers while there are empty places: the shapes
    // copied the first time they are asked for after a change, so that a
    // reader never moves the places of a walk in progress.
    mutable CShapePtrList m_Packed;  // not owned
    mutable bool m_bPackedCurrent = false;
};
