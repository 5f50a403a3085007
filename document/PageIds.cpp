// CPage: the shape ids the page hands out, and their rebuild from the shapes
// present after a document was read or built.
#include "document/Page.h"

#include <algorithm>
#include <limits>

namespace {

// The ids of the root's members at any depth (the root itself, id 0, is not
// among them), sorted, each once.
std::vector<int32_t> CollectShapeIDs(CPaint* pRoot)
{
    std::vector<int32_t> ids;
    std::vector<CPaint*> pending;
    if (pRoot != nullptr) {
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            pending.push_back(pRoot->GetMember(i));
    }
    // An explicit stack: a damaged file may nest groups deeply.
    while (!pending.empty()) {
        CPaint* pShape = pending.back();
        pending.pop_back();
        if (pShape == nullptr)
            continue;
        ids.push_back(pShape->ObjID());
        for (int i = 0; i < pShape->GetMemberCount(); i++)
            pending.push_back(pShape->GetMember(i));
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

int32_t CPage::NewShapeID()
{
    if (!m_Ids.WillReuse() && m_Ids.GetCounter() == std::numeric_limits<int32_t>::max())
        return LowestUnusedID();
    return m_Ids.NewID();
}

int32_t CPage::LowestUnusedID() const
{
    const std::vector<int32_t> ids = CollectShapeIDs(m_pRoot.get());
    int32_t nCandidate = 1;
    for (int32_t nID : ids) {
        if (nID < nCandidate)
            continue;
        if (nID > nCandidate)
            break;
        nCandidate++;
    }
    return nCandidate;
}

void CPage::RebuildFreeShapeIDs()
{
    const std::vector<int32_t> ids = CollectShapeIDs(m_pRoot.get());
    // A counter below the largest id present would hand out ids in use; a
    // negative one (a damaged file) counts from 0.
    int32_t nLast = std::max<int32_t>(m_Ids.GetCounter(), 0);
    if (!ids.empty())
        nLast = std::max(nLast, ids.back());
    m_Ids.SetCounter(nLast);
    m_Ids.ClearFree();

    // The gaps are the numbers 0 .. nLast - 1 that no shape holds. They are
    // at or below the threshold set below, so they are never handed out:
    // the list only records them, and a huge count is not worth its memory.
    const auto itFirst = std::lower_bound(ids.begin(), ids.end(), 0);
    const auto itEnd = std::lower_bound(itFirst, ids.end(), nLast);
    const int64_t nPresent = itEnd - itFirst;
    const int64_t nGaps = static_cast<int64_t>(nLast) - nPresent;
    if (nGaps <= kMaxListedGaps) {
        auto it = itFirst;
        for (int32_t i = 0; i < nLast; i++) {
            if (it != itEnd && *it == i)
                ++it;
            else
                m_Ids.AppendFree(i);
        }
    }
    m_Ids.SetReuseThreshold(nLast);
}
