// CShapeIdIndex: keeping a page's shapes by id and answering id look-ups as
// the walk of the root group does.
#include "engine/shapes/ShapeIdIndex.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/shapes/Paint.h"
#include "platform/base/Verify.h"

namespace {

// Calls visit on pTop and every member below it, pre-order. An explicit
// stack: a damaged file may nest groups deeply.
template <typename Visit>
void ForSubtree(CPaint* pTop, Visit visit)
{
    std::vector<CPaint*> pending{pTop};
    while (!pending.empty()) {
        CPaint* pShape = pending.back();
        pending.pop_back();
        if (pShape == nullptr)
            continue;
        visit(pShape);
        for (int i = pShape->GetMemberCount() - 1; i >= 0; i--)
            pending.push_back(pShape->GetMember(i));
    }
}

}  // namespace

CShapeIdIndex::~CShapeIdIndex()
{
    // The owner lets go of its shapes first: a shape still pointing here
    // would reach a dead index as it is destroyed.
    VERIFY(m_nShapes == 0);
}

CPaint* CShapeIdIndex::Find(CPaint* pRoot, int32_t nID) const
{
    if (pRoot == nullptr)
        return nullptr;
    if (nID != 0) {
        if (m_Slots.empty())
            return nullptr;
        const CSlot& slot = m_Slots[Probe(nID)];
        if (slot.nID == 0)
            return nullptr;
        if (slot.nHolders == 1 && slot.pShape != nullptr)
            return slot.pShape;
    }
    return pRoot->FindByID(nID);
}

void CShapeIdIndex::Attach(CPaint* pTop)
{
    ForSubtree(pTop, [this](CPaint* pShape) {
        VERIFY(pShape->GetIdIndex() == nullptr);
        pShape->SetIdIndex(this);
        Insert(pShape, pShape->ObjID());
    });
}

void CShapeIdIndex::Detach(CPaint* pTop)
{
    ForSubtree(pTop, [this](CPaint* pShape) {
        if (pShape->GetIdIndex() != this)
            return;
        Erase(pShape, pShape->ObjID());
        pShape->SetIdIndex(nullptr);
    });
}

void CShapeIdIndex::Remove(CPaint* pShape)
{
    Erase(pShape, pShape->ObjID());
    pShape->SetIdIndex(nullptr);
}

void CShapeIdIndex::Rename(CPaint* pShape, int32_t nOld, int32_t nNew)
{
    if (nOld == nNew)
        return;
    Erase(pShape, nOld);
    Insert(pShape, nNew);
}

size_t CShapeIdIndex::HomeOf(int32_t nID) const
{
    // Fibonacci hashing: the product's top bits, which every bit of the id
    // reaches, so that ids with a common stride spread over the table too.
    const int nBits = std::countr_zero(m_Slots.size());
    return static_cast<size_t>((uint64_t{static_cast<uint32_t>(nID)} * 0x9E3779B97F4A7C15ull)
                               >> (64 - nBits));
}

size_t CShapeIdIndex::Probe(int32_t nID) const
{
    const size_t nMask = m_Slots.size() - 1;
    size_t i = HomeOf(nID);
    while (m_Slots[i].nID != 0 && m_Slots[i].nID != nID)
        i = (i + 1) & nMask;
    return i;
}

void CShapeIdIndex::Grow()
{
    std::vector<CSlot> old = std::move(m_Slots);
    m_Slots.assign(old.empty() ? 64 : old.size() * 2, CSlot());
    for (const CSlot& slot : old) {
        if (slot.nID != 0)
            m_Slots[Probe(slot.nID)] = slot;
    }
}

void CShapeIdIndex::Insert(CPaint* pShape, int32_t nID)
{
    m_nShapes++;
    if (nID == 0)
        return;
    if ((m_nUsed + 1) * 2 > m_Slots.size())
        Grow();
    CSlot& slot = m_Slots[Probe(nID)];
    if (slot.nID == 0) {
        slot = CSlot{nID, 1, pShape};
        m_nUsed++;
    } else {
        // A second holder (a damaged file): the walk answers from now on.
        slot.nHolders++;
    }
}

void CShapeIdIndex::Erase(CPaint* pShape, int32_t nID)
{
    m_nShapes--;
    if (nID == 0)
        return;
    size_t i = m_Slots.empty() ? 0 : Probe(nID);
    if (m_Slots.empty() || m_Slots[i].nID == 0) {
        VERIFY(!"a shape left the id index under an id it was not held by");
        return;
    }
    CSlot& slot = m_Slots[i];
    if (slot.nHolders > 1) {
        // Which holder stays is not known: the walk finds it.
        slot.nHolders--;
        if (slot.pShape == pShape)
            slot.pShape = nullptr;
        return;
    }
    VERIFY(slot.pShape == pShape || slot.pShape == nullptr);
    // The slot is freed, and the ids placed after it move back so that no
    // probe stops short of them.
    const size_t nMask = m_Slots.size() - 1;
    m_nUsed--;
    for (size_t j = (i + 1) & nMask; m_Slots[j].nID != 0; j = (j + 1) & nMask) {
        const size_t nHome = HomeOf(m_Slots[j].nID);
        // Whether the id's home lies cyclically in (i, j]: it stays.
        const bool bStays = i <= j ? (nHome > i && nHome <= j) : (nHome > i || nHome <= j);
        if (bStays)
            continue;
        m_Slots[i] = m_Slots[j];
        i = j;
    }
    m_Slots[i] = CSlot();
}
