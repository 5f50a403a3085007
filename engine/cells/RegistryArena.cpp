// CRegistryArena: chunks and size classes.
#include "engine/cells/RegistryArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/cells/ZeroedBlock.h"

namespace {

// Chunks double from the first size up to the largest, and stay there.
constexpr size_t kFirstChunk = size_t{16} << 10;
constexpr size_t kLargestChunk = size_t{2} << 20;

// Sizes 1 to 16 give class 0, 17 gives 1 and 2048 gives 127, the last free list; 0 counts as 1.
size_t ClassOf(size_t nBytes)
{
    return (std::max<size_t>(nBytes, 1) + CRegistryArena::kGrain - 1) / CRegistryArena::kGrain - 1;
}

}  // namespace

CRegistryArena::~CRegistryArena()
{
    // Blocks above kMaxBlock lie in no chunk, so they are not freed here and need their own
    // Deallocate.
    for (const Chunk& chunk : m_Chunks)
        FreeZeroed(chunk.p, chunk.nBytes);
}

void* CRegistryArena::Allocate(size_t nBytes)
{
    if (nBytes > kMaxBlock)
        return ::operator new(nBytes);
    const size_t nClass = ClassOf(nBytes);
    // A reused block is not zeroed: it keeps its old bytes, with the link written over the first
    // ones.
    if (FreeBlock* pBlock = m_Free[nClass]) {
        m_Free[nClass] = pBlock->pNext;
        return pBlock;
    }
    const size_t nSize = (nClass + 1) * kGrain;
    // Both pointers start null, so the first call makes a chunk; even the smallest chunk is larger
    // than kMaxBlock, so one is enough.
    if (static_cast<size_t>(m_pEnd - m_pNext) < nSize)
        NewChunk();
    void* p = m_pNext;
    m_pNext += nSize;
    return p;
}

void CRegistryArena::Deallocate(void* p, size_t nBytes) noexcept
{
    if (p == nullptr)
        return;
    if (nBytes > kMaxBlock) {
        ::operator delete(p);
        return;
    }
    const size_t nClass = ClassOf(nBytes);
    FreeBlock* pBlock = ::new (p) FreeBlock{m_Free[nClass]};
    m_Free[nClass] = pBlock;
}

void CRegistryArena::NewChunk()
{
    // What is left of the current chunk serves the sizes that still fit.
    while (static_cast<size_t>(m_pEnd - m_pNext) >= kGrain) {
        // A rest of 48 bytes gives class 2 and is filed as one block of 48.
        const size_t nClass = std::min(static_cast<size_t>(m_pEnd - m_pNext), kMaxBlock) / kGrain - 1;
        Deallocate(m_pNext, (nClass + 1) * kGrain);
        m_pNext += (nClass + 1) * kGrain;
    }
    const size_t nBytes = m_Chunks.empty() ? kFirstChunk
                                           : std::min(m_Chunks.back().nBytes * 2, kLargestChunk);
    // Room is made before the chunk is allocated, so that push_back cannot throw and leak it.
    m_Chunks.reserve(m_Chunks.size() + 1);
    Chunk chunk;
    chunk.nBytes = nBytes;
    chunk.p = AllocateZeroed(nBytes);
    m_Chunks.push_back(chunk);
    m_pNext = static_cast<char*>(chunk.p);
    m_pEnd = m_pNext + nBytes;
}
