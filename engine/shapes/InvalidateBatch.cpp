// CInvalidateBatch: each shape's area taken where it starts and where it
// ends, once per batch of changes.
#include "engine/shapes/InvalidateBatch.h"

#include <algorithm>

#include "engine/shapes/Paint.h"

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

void CInvalidateBatch::Finish()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    std::vector<CInvalidateBatch*>& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    std::vector<CPaint*> met;
    met.swap(m_Met);
    for (CPaint* pShape : met) {
        // Gone meanwhile (its address may even serve another shape since,
        // which then was met again and is invalidated twice: harmless).
        if (m_Seen.erase(pShape) == 0)
            continue;
        pShape->Invalidate();
    }
    m_Seen.clear();
}

bool CInvalidateBatch::Admit(const CPaint& shape)
{
    for (CInvalidateBatch* pBatch : Open()) {
        if (pBatch->m_pContext != shape.GetViewContext())
            continue;
        auto [it, bNew] = pBatch->m_Seen.try_emplace(&shape, pBatch->m_nGeneration);
        if (bNew) {
            pBatch->m_Met.push_back(const_cast<CPaint*>(&shape));
            return true;
        }
        if (it->second == pBatch->m_nGeneration)
            return false;
        it->second = pBatch->m_nGeneration;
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
        pBatch->m_Seen.erase(pShape);
}
