// The list box's block store of items against a plain vector: inserts at the
// front, the back and in between, erases down to empty and refilling, so
// that blocks split, empty out and go.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/user/ListItemStore.h"

using platform::listbox::Item;
using platform::listbox::ListItemStore;

namespace {

void ExpectSame(const ListItemStore& store, const std::vector<ULONG_PTR>& oracle)
{
    ASSERT_EQ(store.size(), oracle.size());
    EXPECT_EQ(store.empty(), oracle.empty());
    for (size_t i = 0; i < oracle.size(); ++i)
        ASSERT_EQ(store[i].dwData, oracle[i]) << "item " << i;
}

}  // namespace

TEST(ListItemStore, BehavesAsAVectorThroughSplitsAndEmptiedBlocks)
{
    struct Row {
        const char* id;
        int nOperations;
        int nInsertPercent;  // the rest erase
        int where;           // 0 anywhere, 1 front, 2 back
    };
    const Row rows[] = {
        {"growing anywhere", 3000, 80, 0},
        {"growing at the front", 1000, 100, 1},
        {"growing at the back", 1000, 100, 2},
        {"churning", 4000, 50, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::mt19937 random(7);
        ListItemStore store;
        std::vector<ULONG_PTR> oracle;
        ULONG_PTR next = 1;
        for (int op = 0; op < row.nOperations; ++op) {
            const bool bInsert = oracle.empty() || static_cast<int>(random() % 100) < row.nInsertPercent;
            if (bInsert) {
                size_t pos = random() % (oracle.size() + 1);
                if (row.where == 1)
                    pos = 0;
                else if (row.where == 2)
                    pos = oracle.size();
                Item item;
                item.dwData = next;
                store.insert(pos, item);
                oracle.insert(oracle.begin() + static_cast<std::ptrdiff_t>(pos), next++);
            } else {
                const size_t pos = random() % oracle.size();
                store.erase(pos);
                oracle.erase(oracle.begin() + static_cast<std::ptrdiff_t>(pos));
            }
            if (op % 97 == 0)
                ExpectSame(store, oracle);
        }
        ExpectSame(store, oracle);
        // Down to nothing from the middle, then again from empty.
        while (!oracle.empty()) {
            const size_t pos = oracle.size() / 2;
            store.erase(pos);
            oracle.erase(oracle.begin() + static_cast<std::ptrdiff_t>(pos));
        }
        ExpectSame(store, oracle);
        Item item;
        item.dwData = 42;
        store.insert(0, item);
        ExpectSame(store, {42});
        store.clear();
        ExpectSame(store, {});
    }
}
