// CShapeIdPool: how a page hands out the ids of its shapes. Ids are unique
// among the shapes of one page (groups' members included) and 0 is never
// handed out; freed ids go on a list and the last one is handed out again
// while it lies above the reuse threshold.
#pragma once

#include <cstdint>
#include <vector>

class CShapeIdPool {
public:
    // The highest id handed out by counting.
    int32_t GetCounter() const { return m_nLast; }
    void SetCounter(int32_t nCounter) { m_nLast = nCounter; }
    // Free ids at or below the threshold are never handed out again.
    int32_t GetReuseThreshold() const { return m_nReuseThreshold; }
    void SetReuseThreshold(int32_t nThreshold) { m_nReuseThreshold = nThreshold; }
    // A new id: the last free id when it lies above the threshold (it is
    // taken off the list), otherwise the counter plus one.
    int32_t NewID();
    // Appends the id to the free list; returns its index there.
    int AppendFree(int32_t nID);
    // Removes the first occurrence of the id from the free list; nothing
    // when it is not there.
    void Reclaim(int32_t nID);
    const std::vector<int32_t>& GetFree() const { return m_Free; }
    void ClearFree() { m_Free.clear(); }

private:
    int32_t m_nLast = 0;
    int32_t m_nReuseThreshold = 0;
    std::vector<int32_t> m_Free;  // in the order freed
};
