// The list box's item store: blocks of items with the index of each block's
// first item, found by a binary search.
#include "platform/user/ListItemStore.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

namespace platform::listbox {

// Finds the first block that starts after i and steps back one. With starts 0, 64 and 130, i = 64
// finds the entry 130 at position 2 and gives block 1. The store must not be empty, or the
// subtraction would wrap round.
size_t ListItemStore::BlockOf(size_t i) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), i);
    return static_cast<size_t>(std::distance(m_starts.begin(), it)) - 1;
}

Item& ListItemStore::operator[](size_t i)
{
    const size_t nBlock = BlockOf(i);
    return m_blocks[nBlock][i - m_starts[nBlock]];
}

const Item& ListItemStore::operator[](size_t i) const
{
    const size_t nBlock = BlockOf(i);
    return m_blocks[nBlock][i - m_starts[nBlock]];
}

// Each start is computed from the block before it, so the entries below nBlock must already be
// right. Entry 0 is never written here.
void ListItemStore::Renumber(size_t nBlock)
{
    for (size_t b = std::max<size_t>(nBlock, 1); b < m_blocks.size(); ++b)
        m_starts[b] = m_starts[b - 1] + m_blocks[b - 1].size();
}

void ListItemStore::insert(size_t pos, Item item)
{
    if (m_blocks.empty()) {
        std::vector<Item> block;
        // Room for 129 items: a block may go one past its limit of 128 before it is split.
        block.reserve(2 * kBlock + 1);
        block.push_back(std::move(item));
        // Reserved before the block is added, so the two vectors cannot end up with different
        // lengths.
        m_starts.reserve(1);
        m_blocks.push_back(std::move(block));
        m_starts.push_back(0);
        m_nSize = 1;
        return;
    }
    // Appending goes to the last block, as no block holds an item at index m_nSize.
    const size_t nBlock = pos == m_nSize ? m_blocks.size() - 1 : BlockOf(pos);
    // Room for the split comes first, so a failure leaves nothing half done.
    if (m_blocks[nBlock].size() >= 2 * kBlock) {
        m_blocks.reserve(m_blocks.size() + 1);
        m_starts.reserve(m_starts.size() + 1);
    }
    std::vector<Item>& block = m_blocks[nBlock];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(pos - m_starts[nBlock]), std::move(item));
    ++m_nSize;
    if (block.size() > 2 * kBlock)
        Split(nBlock);
    // The start of nBlock itself has not moved. If Split added a block, its start is still a
    // placeholder 0 and gets its value here.
    Renumber(nBlock + 1);
}

void ListItemStore::Split(size_t nBlock)
{
    std::vector<Item> upper;
    try {
        upper.reserve(2 * kBlock + 1);
    } catch (const std::bad_alloc&) {
        return;  // the block stays whole: only a little slower
    }
    std::vector<Item>& block = m_blocks[nBlock];
    // A block of 129 keeps 64 items and passes 65 on.
    const auto middle = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    std::move(middle, block.end(), std::back_inserter(upper));
    block.erase(middle, block.end());
    // Room was made before the item went in.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(nBlock) + 1, std::move(upper));
    m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(nBlock) + 1, 0);
}

void ListItemStore::erase(size_t pos)
{
    const size_t nBlock = BlockOf(pos);
    std::vector<Item>& block = m_blocks[nBlock];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(pos - m_starts[nBlock]));
    --m_nSize;
    // An empty block is removed at once, so every remaining block holds at least one item and the
    // starts stay strictly rising for BlockOf.
    if (block.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(nBlock));
        m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(nBlock));
        // When the first block goes, the next one takes its place and must start at 0, which
        // Renumber would not set.
        if (!m_starts.empty())
            m_starts[0] = 0;
    }
    Renumber(nBlock);
}

void ListItemStore::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_nSize = 0;
}

}  // namespace platform::listbox
