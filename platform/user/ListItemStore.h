// The items of a list box and the store that holds them: runs of items in
// blocks, so that inserting into a long sorted list moves a block's worth of
// items rather than everything after the new one, while an index still
// reaches its item in a few steps.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/String.h"
#include "platform/user/WindowTypes.h"

namespace platform::listbox {

struct Item {
    CString strText;         // lists with strings
    ULONG_PTR dwData = 0;    // item data; a list without strings keeps its value here
    int nHeight = 0;         // LBS_OWNERDRAWVARIABLE only
    bool bSelected = false;  // multiple-selection lists only
};

class ListItemStore {
public:
    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    // i < size().
    Item& operator[](size_t i);
    const Item& operator[](size_t i) const;
    // pos <= size(). May throw std::bad_alloc, leaving the store as it was.
    void insert(size_t pos, Item item);
    // pos < size().
    void erase(size_t pos);
    void clear();

private:
    // A block holds 1 to 2 * kBlock items; a fuller one is split in two.
    static constexpr size_t kBlock = 64;

    // The block that holds item i.
    size_t BlockOf(size_t i) const;
    // Moves the upper half of an overfull block into a new block after it.
    void Split(size_t nBlock);
    // The first indexes of the blocks from nBlock on, after a change there.
    void Renumber(size_t nBlock);

    std::vector<std::vector<Item>> m_blocks;
    std::vector<size_t> m_starts;  // the index of each block's first item
    size_t m_nSize = 0;
};

}  // namespace platform::listbox
