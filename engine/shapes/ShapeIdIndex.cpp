// CShapeIdIndex: keeping a page's shapes by id and answering id look-ups as
// the walk of the root group does.
#include "engine/shapes/ShapeIdIndex.h"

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
        const auto range = m_ByID.equal_range(nID);
        if (range.first == range.second)
            return nullptr;
        if (std::next(range.first) == range.second)
            return range.first->second;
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

void CShapeIdIndex::Insert(CPaint* pShape, int32_t nID)
{
    m_nShapes++;
    if (nID != 0)
        m_ByID.emplace(nID, pShape);
}

void CShapeIdIndex::Erase(CPaint* pShape, int32_t nID)
{
    m_nShapes--;
    if (nID == 0)
        return;
    const auto range = m_ByID.equal_range(nID);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == pShape) {
            m_ByID.erase(it);
            return;
        }
    }
    VERIFY(!"a shape left the id index under an id it was not held by");
}
