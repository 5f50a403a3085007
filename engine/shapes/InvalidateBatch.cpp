// CInvalidateBatch: each shape's area taken where it starts and where it
// ends, once per batch of changes.
#include "engine/shapes/InvalidateBatch.h"

#include <algorithm>

#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"

namespace {

// Ids past this go to the map rather than grow the table.
constexpr int32_t kMaxTableId = 1 << 22;

}  // namespace

std::vector<CInvalidateBatch*>& CInvalidateBatch::Open()
{
    static std::vector<CInvalidateBatch*> open;
    return open;
}

CInvalidateBatch::CInvalidateBatch(CViewContext* pContext)
    : m_pContext(pContext)
    , m_bOpen(true)
{
    Open().push_back(this);
}

CInvalidateBatch::~CInvalidateBatch()
{
    try {
        Finish();
    } catch (...) {
        // A failure while unwinding must not replace the one under way.
    }
}

unsigned& CInvalidateBatch::Seen(const CPaint& shape)
{
    const int32_t nID = shape.ObjID();
    if (nID > 0 && nID < kMaxTableId) {
        const auto n = static_cast<size_t>(nID);
        if (n >= m_ById.size())
            m_ById.resize(std::max(n + 1, m_ById.size() * 2));
        Slot& slot = m_ById[n];
        if (slot.pShape == &shape)
            return slot.nGeneration;
        if (slot.pShape == nullptr && m_Seen.find(&shape) == m_Seen.end()) {
            slot.pShape = &shape;
            return slot.nGeneration;
        }
    }
    return m_Seen[&shape];
}

void CInvalidateBatch::Finish()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    std::vector<CInvalidateBatch*>& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    std::vector<CPaint*> met;
    met.swap(m_Met);
    m_ById.clear();
    m_Seen.clear();
    for (CPaint* pShape : met) {
        if (m_Gone.count(pShape) != 0)
            continue;
        // A group's members were met on their own: its own area only.
        if (dynamic_cast<CGroup*>(pShape) != nullptr)
            pShape->CPaint::Invalidate();
        else
            pShape->Invalidate();
    }
    m_Gone.clear();
}

bool CInvalidateBatch::Admit(const CPaint& shape)
{
    for (CInvalidateBatch* pBatch : Open()) {
        if (pBatch->m_pContext != shape.GetViewContext())
            continue;
        // A live shape at the address of one destroyed in the batch.
        if (!pBatch->m_Gone.empty())
            pBatch->m_Gone.erase(&shape);
        unsigned& nSeen = pBatch->Seen(shape);
        if (nSeen == pBatch->m_nGeneration)
            return false;
        if (nSeen == 0)
            pBatch->m_Met.push_back(const_cast<CPaint*>(&shape));
        nSeen = pBatch->m_nGeneration;
        return true;
    }
    return true;
}

void CInvalidateBatch::NoteDrawn()
{
    for (CInvalidateBatch* pBatch : Open())
        pBatch->m_nGeneration++;
}

void CInvalidateBatch::Forget(const CPaint* pShape)
{
    for (CInvalidateBatch* pBatch : Open())
        pBatch->m_Gone.insert(pShape);
}
