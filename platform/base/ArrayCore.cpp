// The array engine: allocation, growth, and shifting of untyped elements.
#include "platform/base/ArrayCore.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/Exceptions.h"
#include "platform/base/Verify.h"

namespace platform {

namespace {

// Blocks are never larger than this, whatever the element size, so that
// byte offsets always fit in ptrdiff_t with room to spare.
constexpr std::size_t kMaxBlockBytes = std::size_t(1) << 40;

// The same alignment must reach operator new and the matching operator delete, so each allocation
// and release takes it from here.
std::align_val_t BlockAlign(const ArrayElementOps& ops)
{
    return std::align_val_t(std::max<std::size_t>(ops.align, alignof(std::max_align_t)));
}

}  // namespace

// The source keeps its element operations and grow-by, so it remains a usable empty array.
ArrayCore::ArrayCore(ArrayCore&& other) noexcept
    : m_ops(other.m_ops)
    , m_pData(std::exchange(other.m_pData, nullptr))
    , m_nSize(std::exchange(other.m_nSize, 0))
    , m_nMaxSize(std::exchange(other.m_nMaxSize, 0))
    , m_nGrowBy(other.m_nGrowBy)
{
}

ArrayCore& ArrayCore::operator=(ArrayCore&& other) noexcept
{
    if (this != &other) {
        // Must come before m_ops is replaced: the old elements are destroyed, and their block
        // freed, with the operations they were made with.
        Release();
        m_ops = other.m_ops;
        m_pData = std::exchange(other.m_pData, nullptr);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_nMaxSize = std::exchange(other.m_nMaxSize, 0);
        m_nGrowBy = other.m_nGrowBy;
    }
    return *this;
}

ArrayCore::~ArrayCore()
{
    Release();
}

// A null block goes with size and capacity 0, so there is nothing to reset on the early return.
// The grow-by setting survives.
void ArrayCore::Release()
{
    if (m_pData == nullptr)
        return;
    DestroyRange(0, m_nSize);
    ::operator delete(m_pData, BlockAlign(*m_ops));
    m_pData = nullptr;
    m_nSize = 0;
    m_nMaxSize = 0;
}

void* ArrayCore::Slot(int nIndex)
{
    VERIFY(nIndex >= 0 && nIndex < m_nSize);
    // Tested again after VERIFY, so that a bad index gives null and not an address outside the
    // elements.
    if (nIndex < 0 || nIndex >= m_nSize)
        return nullptr;
    return SlotAt(nIndex);
}

const void* ArrayCore::Slot(int nIndex) const
{
    VERIFY(nIndex >= 0 && nIndex < m_nSize);
    if (nIndex < 0 || nIndex >= m_nSize)
        return nullptr;
    return SlotAt(nIndex);
}

// Without a construct hook an element starts as zero bytes. m_nSize is left to the caller, which
// raises it afterwards.
void ArrayCore::ConstructRange(int nFirst, int nCount)
{
    if (nCount <= 0)
        return;
    if (m_ops->construct != nullptr)
        m_ops->construct(SlotAt(nFirst), nCount);
    else
        std::memset(SlotAt(nFirst), 0, static_cast<std::size_t>(nCount) * m_ops->size);
}

void ArrayCore::DestroyRange(int nFirst, int nCount)
{
    if (nCount > 0 && m_ops->destroy != nullptr)
        m_ops->destroy(SlotAt(nFirst), nCount);
}

// Changes the capacity only, never the size. When it does grow, the elements move to another block
// and earlier slot pointers become invalid.
void ArrayCore::Reserve(int nMinCapacity)
{
    if (nMinCapacity <= m_nMaxSize)
        return;
    // Geometric growth keeps Add amortised constant; an explicit grow-by
    // larger than that is honoured as the class library does.
    long long nGrow = std::max<long long>(4, m_nMaxSize / 2);
    // The grow-by can only enlarge the step: at capacity 100 a grow-by of 10 still gives 50. With
    // no grow-by, a full array of 10 asked for 11 gets 15.
    if (m_nGrowBy > 0)
        nGrow = std::max<long long>(nGrow, m_nGrowBy);
    long long nNewMax = std::max<long long>(nMinCapacity, m_nMaxSize + nGrow);
    nNewMax = std::min<long long>(nNewMax, INT_MAX);
    // Without the room asked for, the array is left as it was.
    if (static_cast<unsigned long long>(nNewMax) * m_ops->size > kMaxBlockBytes) {
        // The extra room is given up first; only when the bare request is over the limit does the
        // call fail.
        nNewMax = nMinCapacity;
        if (static_cast<unsigned long long>(nNewMax) * m_ops->size > kMaxBlockBytes)
            AfxThrowMemoryException();
    }
    char* pNew = nullptr;
    try {
        // Allocated before the old block is touched, so a failure leaves the elements, size and
        // capacity as they were.
        pNew = static_cast<char*>(
            ::operator new(static_cast<std::size_t>(nNewMax) * m_ops->size, BlockAlign(*m_ops)));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (m_pData != nullptr) {
        // The old block is freed below without a call to DestroyRange, so relocate must also end
        // the lifetime of the elements it moves out.
        if (m_ops->relocate != nullptr)
            m_ops->relocate(pNew, m_pData, m_nSize);
        else if (m_nSize > 0)
            std::memcpy(pNew, m_pData, static_cast<std::size_t>(m_nSize) * m_ops->size);
        ::operator delete(m_pData, BlockAlign(*m_ops));
    }
    m_pData = pNew;
    m_nMaxSize = static_cast<int>(nNewMax);
}

void ArrayCore::SetSize(int nNewSize, int nGrowBy)
{
    VERIFY(nNewSize >= 0);
    if (nNewSize < 0)
        return;
    // A negative grow-by, as Append and Copy pass, keeps the current setting.
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    // Size zero gives the block back, unlike other shrinking, which keeps the capacity for later
    // growth.
    if (nNewSize == 0) {
        Release();
        return;
    }
    if (nNewSize < m_nSize) {
        DestroyRange(nNewSize, m_nSize - nNewSize);
        m_nSize = nNewSize;
        return;
    }
    // SetSize(3) on an unallocated array gives capacity 3, where Reserve would give 4.
    if (nNewSize > m_nMaxSize && m_nSize == 0 && m_pData == nullptr) {
        // A first sizing allocates exactly what was asked for.
        if (static_cast<unsigned long long>(nNewSize) * m_ops->size > kMaxBlockBytes)
            AfxThrowMemoryException();
        try {
            m_pData = static_cast<char*>(
                ::operator new(static_cast<std::size_t>(nNewSize) * m_ops->size, BlockAlign(*m_ops)));
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        m_nMaxSize = nNewSize;
    } else {
        Reserve(nNewSize);
    }
    // The size is raised only after construction, so if a constructor throws, m_nSize does not
    // count the unfinished elements.
    ConstructRange(m_nSize, nNewSize - m_nSize);
    m_nSize = nNewSize;
}

void ArrayCore::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    // Nothing is left to relocate, so the block is simply freed.
    if (m_nSize == 0) {
        Release();
        return;
    }
    char* pNew = static_cast<char*>(
        ::operator new(static_cast<std::size_t>(m_nSize) * m_ops->size, BlockAlign(*m_ops)));
    if (m_ops->relocate != nullptr)
        m_ops->relocate(pNew, m_pData, m_nSize);
    else
        std::memcpy(pNew, m_pData, static_cast<std::size_t>(m_nSize) * m_ops->size);
    ::operator delete(m_pData, BlockAlign(*m_ops));
    m_pData = pNew;
    m_nMaxSize = m_nSize;
}

// An index inside the array changes nothing; one beyond it also constructs the elements in
// between. With size 3, GrowTo(5) constructs slots 3 to 5 and the size becomes 6.
void* ArrayCore::GrowTo(int nIndex)
{
    VERIFY(nIndex >= 0);
    if (nIndex < 0)
        return nullptr;
    if (nIndex >= m_nSize) {
        VERIFY(nIndex < INT_MAX);
        // The size would have to be nIndex + 1, which does not fit in an int.
        if (nIndex == INT_MAX)
            return nullptr;
        Reserve(nIndex + 1);
        ConstructRange(m_nSize, nIndex + 1 - m_nSize);
        m_nSize = nIndex + 1;
    }
    return SlotAt(nIndex);
}

// The index one past the end makes GrowTo add exactly one element. The slot returned is already
// constructed or zeroed, so callers assign to it.
void* ArrayCore::AddSlot()
{
    return GrowTo(m_nSize);
}

void* ArrayCore::InsertGap(int nIndex, int nCount)
{
    VERIFY(nIndex >= 0 && nCount >= 0);
    if (nIndex < 0 || nCount < 0)
        return nullptr;
    if (nCount == 0)
        return nIndex < m_nSize ? SlotAt(nIndex) : nullptr;
    if (nIndex >= m_nSize) {
        // Past the end: the gap up to nIndex is value-initialised too.
        VERIFY(static_cast<long long>(nIndex) + nCount <= INT_MAX);
        if (static_cast<long long>(nIndex) + nCount > INT_MAX)
            return nullptr;
        // With size 3, a gap of 2 at index 5 grows the array to index 6: slots 3 and 4 are filler,
        // and 5 and 6 are the gap.
        GrowTo(nIndex + nCount - 1);
        return SlotAt(nIndex);
    }
    VERIFY(static_cast<long long>(m_nSize) + nCount <= INT_MAX);
    if (static_cast<long long>(m_nSize) + nCount > INT_MAX)
        return nullptr;
    // Kept because the count of elements to move is worked out after m_nSize has changed.
    int nOldSize = m_nSize;
    Reserve(nOldSize + nCount);
    // The new tail is constructed first, so that shift has live elements to write to. With size 5
    // and a gap of 2 at index 1, slots 5 and 6 are constructed, then elements 1 to 4 move to 3 to
    // 6. In the memmove case the gap still holds its old bytes until the caller overwrites it.
    ConstructRange(nOldSize, nCount);
    m_nSize = nOldSize + nCount;
    int nMove = nOldSize - nIndex;
    if (m_ops->shift != nullptr)
        m_ops->shift(SlotAt(nIndex + nCount), SlotAt(nIndex), nMove);
    else
        std::memmove(SlotAt(nIndex + nCount), SlotAt(nIndex), static_cast<std::size_t>(nMove) * m_ops->size);
    return SlotAt(nIndex);
}

void ArrayCore::Remove(int nIndex, int nCount)
{
    VERIFY(nIndex >= 0 && nCount >= 0 && static_cast<long long>(nIndex) + nCount <= m_nSize);
    if (nIndex < 0 || nCount < 0 || static_cast<long long>(nIndex) + nCount > m_nSize)
        return;
    if (nCount == 0)
        return;
    // Counts the elements behind the removed run: removing 2 at index 1 from 6 moves elements 3 to
    // 5 down to 1 to 3.
    int nMove = m_nSize - (nIndex + nCount);
    if (nMove > 0) {
        if (m_ops->shift != nullptr)
            m_ops->shift(SlotAt(nIndex), SlotAt(nIndex + nCount), nMove);
        else
            std::memmove(SlotAt(nIndex), SlotAt(nIndex + nCount),
                         static_cast<std::size_t>(nMove) * m_ops->size);
    }
    // The survivors now fill the front, so the surplus slots are the last nCount ones. The
    // capacity stays, even when the array becomes empty.
    DestroyRange(m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

int ArrayCore::Append(const ArrayCore& src)
{
    // Only the element sizes are compared, while this array's copy hook is used on both, so the
    // two arrays must hold the same element type.
    VERIFY(src.m_ops->size == m_ops->size);
    int nOldSize = m_nSize;
    // Read before SetSize, because when src is this array its size grows with the call.
    int nCount = src.m_nSize;
    if (nCount == 0)
        return nOldSize;
    VERIFY(static_cast<long long>(nOldSize) + nCount <= INT_MAX);
    if (static_cast<long long>(nOldSize) + nCount > INT_MAX)
        return nOldSize;
    // Growing first is safe when src is this array: its first nCount
    // elements stay where the copy reads them.
    SetSize(nOldSize + nCount, -1);
    if (m_ops->copy != nullptr)
        m_ops->copy(SlotAt(nOldSize), src.m_pData, nCount);
    else
        std::memcpy(SlotAt(nOldSize), src.m_pData, static_cast<std::size_t>(nCount) * m_ops->size);
    // The index of the first appended element, or the unchanged size when nothing was added.
    return nOldSize;
}

void ArrayCore::Copy(const ArrayCore& src)
{
    VERIFY(src.m_ops->size == m_ops->size);
    if (this == &src)
        return;
    // Leaves exactly as many constructed elements as src has, so the copy writes over live ones.
    // An empty src frees this array's block.
    SetSize(src.m_nSize, -1);
    if (src.m_nSize == 0)
        return;
    if (m_ops->copy != nullptr)
        m_ops->copy(m_pData, src.m_pData, src.m_nSize);
    else
        std::memcpy(m_pData, src.m_pData, static_cast<std::size_t>(src.m_nSize) * m_ops->size);
}

void ArrayCore::InsertArray(int nIndex, const ArrayCore& src)
{
    VERIFY(src.m_ops->size == m_ops->size);
    VERIFY(this != &src);
    // Opening the gap would move the very elements to be copied, so an array is not inserted into
    // itself; Append does accept itself.
    if (this == &src || src.m_nSize == 0)
        return;
    // An index past the end is allowed and pads the array up to it. Null means that nothing was
    // changed.
    void* p = InsertGap(nIndex, src.m_nSize);
    if (p == nullptr)
        return;
    if (m_ops->copy != nullptr)
        m_ops->copy(p, src.m_pData, src.m_nSize);
    else
        std::memcpy(p, src.m_pData, static_cast<std::size_t>(src.m_nSize) * m_ops->size);
}

}  // namespace platform
