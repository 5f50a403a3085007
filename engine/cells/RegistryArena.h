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
