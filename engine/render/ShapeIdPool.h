// CShapeIdPool: how a page hands out the ids of its shapes. Ids are unique
// among the shapes of one page (groups' members included) and 0 is never
// handed out; freed ids go on a list and the last one is handed out again
// while it lies above the reuse threshold.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class CShapeIdPool {
public:
    // The highest id handed out by counting.
    int32_t GetCounter() const { return m_nLast; }
    void SetCounter(int32_t nCounter) { m_nLast = nCounter; }
    // Free ids at or below the threshold are never handed out again.
    int32_t GetReuseThreshold() const { return m_nReuseThreshold; }
    void SetReuseThreshold(int32_t nThreshold) { m_nReuseThreshold = nThreshold; }
    // Whether NewID hands out the last free id rather than counting.
    bool WillReuse() const { return !m_Free.empty() && m_Free.back() > m_nReuseThreshold; }
    // A new id: the last free id when it lies above the threshold (it is
    // taken off the list), otherwise the counter plus one.
    int32_t NewID();
    // Appends the id to the free list; returns its index there.
    int AppendFree(int32_t nID);
    // Removes the first occurrence of the id from the free list; nothing
    // when it is not there. Constant time: the id's place is looked up, and
    // the list closes the gaps when it is next read whole.
    void Reclaim(int32_t nID);
    // The free ids in the order freed.
    const std::vector<int32_t>& GetFree() const;
    void ClearFree();

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Drops reclaimed slots from the list's end, so that its last slot is
    // always a free id.
    void TrimReclaimed();
    void BuildIndex() const;

    int32_t m_nLast = 0;
    int32_t m_nReuseThreshold = 0;
    // The ids in the order freed, with the slots of reclaimed ones still in
    // place (m_Reclaimed) until GetFree closes them up.
    mutable std::vector<int32_t> m_Free;
    mutable std::vector<bool> m_Reclaimed;
    mutable size_t m_nReclaimed = 0;
    // Built by the first Reclaim and kept up while ids come and go: each
    // free id's first slot, and each slot's next slot of the same id.
    mutable std::unordered_map<int32_t, uint32_t> m_First;
    mutable std::vector<uint32_t> m_Next;
    mutable bool m_bIndexed = false;
};
