// CShapeIdIndex: a page's shapes by id, so that finding a shape by its id
// does not walk the page. It holds every shape reachable from the page's
// root group through group members; the shapes themselves keep it current
// as their ids change and as they join and leave groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPaint;

class CShapeIdIndex {
public:
    CShapeIdIndex() = default;
    CShapeIdIndex(const CShapeIdIndex&) = delete;
    CShapeIdIndex& operator=(const CShapeIdIndex&) = delete;
    // The owner has let go of every shape (detached or destroyed them).
    ~CShapeIdIndex();

    // The shape the walk of pRoot's FindByID answers: the first holder of
    // the id in pre-order (a group before its members). Ids held by one
    // shape are answered from the index; id 0 and ids held more than once
    // (a damaged file) walk the page, so every answer is the walk's.
    CPaint* Find(CPaint* pRoot, int32_t nID) const;

    // pTop and every member below it join (leave) the index.
    void Attach(CPaint* pTop);
    void Detach(CPaint* pTop);
    // One shape leaves: called as it is destroyed.
    void Remove(CPaint* pShape);
    // The shape's id changes from nOld to nNew.
    void Rename(CPaint* pShape, int32_t nOld, int32_t nNew);

    // The number of shapes held, id 0 included.
    int GetCount() const { return m_nShapes; }

private:
    // One id of the table: how many shapes hold it, and the shape while
    // that is one (null once a second holder came and went: the walk then
    // finds it). An id of 0 marks a free slot.
    struct CSlot {
        int32_t nID = 0;
        int32_t nHolders = 0;
        CPaint* pShape = nullptr;
    };

    void Insert(CPaint* pShape, int32_t nID);
    void Erase(CPaint* pShape, int32_t nID);
    // The slot of the id, or the free slot where it would go.
    size_t Probe(int32_t nID) const;
    size_t HomeOf(int32_t nID) const;
    // Twice the slots, every id placed again.
    void Grow();

    // Shapes with id 0 (the root, shapes not yet given an id) are not
    // keyed: the walk answers id 0 at once when the root holds it. The ids
    // lie in one open-addressed table (linear probing, at most half full):
    // a look-up reads one slot where a node-based map would chase three
    // pointers, which is what reading a whole map's tree back costs.
    std::vector<CSlot> m_Slots;
    size_t m_nUsed = 0;
    int m_nShapes = 0;
};
