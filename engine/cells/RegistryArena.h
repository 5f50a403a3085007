// CRegistryArena: the memory of one dependency registry's records, and the
// standard allocator its containers take it through. A page's registry holds
// several small records per formula (entries, their dependents, the links
// of shapes, the reads of cells): they are cut from chunks that grow with
// the registry, and a freed block waits for the next block of its size, so
// that no record costs an allocation of its own and records made together
// lie together. The large chunks of a large registry come with their pages
// faulted in (ZeroedBlock.h): preparing a page of many thousand formulas
// then traps a few times instead of thousands. One thread uses an arena.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CRegistryArena {
public:
    CRegistryArena() = default;
    // Frees every chunk: the containers using the arena go first.
    ~CRegistryArena();
    CRegistryArena(const CRegistryArena&) = delete;
    CRegistryArena& operator=(const CRegistryArena&) = delete;

    // Blocks of up to kMaxBlock bytes come from the chunks, larger ones
    // from the heap. Deallocate takes the size given to Allocate.
    void* Allocate(size_t nBytes);
    void Deallocate(void* p, size_t nBytes) noexcept;

    static constexpr size_t kGrain = 16;
    static constexpr size_t kMaxBlock = 2048;

private:
    struct FreeBlock {
        FreeBlock* pNext;
    };
    struct Chunk {
        void* p = nullptr;
        size_t nBytes = 0;
    };

    void NewChunk();

    FreeBlock* m_Free[kMaxBlock / kGrain] = {};
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    std::vector<Chunk> m_Chunks;
};

// A growable array of trivially copyable elements in an arena, which keeps
// no allocator of its own (16 bytes): its owner hands the arena to the calls
// that allocate, and frees it with Release. It grows through 1, 2, 4, 6, 8,
// 12, 16, 24, ... elements: a block at most a third larger than what it
// holds, where doubling left up to half of it unused (an entry of six
// dependents took the block of eight).
template <typename T>
class CArenaArray {
public:
    size_t size() const { return m_nSize; }
    size_t capacity() const { return m_nCapacity; }
    bool empty() const { return m_nSize == 0; }
    T& operator[](size_t i) { return m_pData[i]; }
    const T& operator[](size_t i) const { return m_pData[i]; }
    T& back() { return m_pData[m_nSize - 1]; }
    const T& back() const { return m_pData[m_nSize - 1]; }
    T* begin() { return m_pData; }
    T* end() { return m_pData + m_nSize; }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + m_nSize; }
    // An allocation failure throws and leaves the array as it was.
    void PushBack(CRegistryArena& arena, const T& value)
    {
        if (m_nSize == m_nCapacity) {
            const uint32_t nCapacity = NextCapacity(m_nCapacity);
            T* pNew = static_cast<T*>(arena.Allocate(nCapacity * sizeof(T)));
            for (uint32_t i = 0; i < m_nSize; i++)
                pNew[i] = m_pData[i];
            arena.Deallocate(m_pData, m_nCapacity * sizeof(T));
            m_pData = pNew;
            m_nCapacity = nCapacity;
        }
        m_pData[m_nSize++] = value;
    }
    void PopBack() { m_nSize--; }
    // Keeps the first n elements (n no more than the size).
    void Truncate(size_t n) { m_nSize = static_cast<uint32_t>(n); }
    void Release(CRegistryArena& arena) noexcept
    {
        arena.Deallocate(m_pData, m_nCapacity * sizeof(T));
        m_pData = nullptr;
        m_nSize = 0;
        m_nCapacity = 0;
    }

    // The capacity after n: twice n up to 4, then alternately half and a
    // third more, so that the capacities are the powers of two and one and
    // a half times them.
    static uint32_t NextCapacity(uint32_t n)
    {
        if (n < 4)
            return n == 0 ? 1 : n * 2;
        return (n & (n - 1)) == 0 ? n + n / 2 : n + n / 3;
    }

private:
    T* m_pData = nullptr;
    uint32_t m_nSize = 0;
    uint32_t m_nCapacity = 0;
};

// A standard allocator over a registry's arena.
template <typename T>
class CRegistryAllocator {
public:
    using value_type = T;

    explicit CRegistryAllocator(CRegistryArena* pArena) noexcept
        : m_pArena(pArena)
    {
    }
    template <typename U>
    CRegistryAllocator(const CRegistryAllocator<U>& other) noexcept
        : m_pArena(other.GetArena())
    {
    }

    T* allocate(size_t n) { return static_cast<T*>(m_pArena->Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { m_pArena->Deallocate(p, n * sizeof(T)); }
    CRegistryArena* GetArena() const noexcept { return m_pArena; }

    template <typename U>
    bool operator==(const CRegistryAllocator<U>& other) const noexcept
    {
        return m_pArena == other.GetArena();
    }

private:
    CRegistryArena* m_pArena;
};
