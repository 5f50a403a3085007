// The view's selection list: its entries in order (the first is the primary
// selection), with an index of the objects they hold, so that asking
// whether an object is selected, and where, costs no walk over the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "view/SelItem.h"

class CPaint;

class CSelectionList {
public:
    using Items = std::vector<std::unique_ptr<CSelItem>>;

    const Items& GetItems() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::unique_ptr<CSelItem>& operator[](size_t n) const { return m_items[n]; }
    const std::unique_ptr<CSelItem>& at(size_t n) const { return m_items.at(n); }
    const std::unique_ptr<CSelItem>& front() const { return m_items.front(); }
    const std::unique_ptr<CSelItem>& back() const { return m_items.back(); }
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }
    Items::const_reverse_iterator rbegin() const { return m_items.rbegin(); }
    Items::const_reverse_iterator rend() const { return m_items.rend(); }

    void push_back(std::unique_ptr<CSelItem> pItem);
    void clear();
    // Takes entry n out of the list.
    void Erase(size_t n);
    // Takes out every entry the predicate holds for, in one pass; returns
    // how many went.
    size_t EraseIf(const std::function<bool(const CSelItem&)>& pred);
    // Moves entry n to the front, the others keeping their order.
    void MoveToFront(size_t n);
    // The index made again after entries changed their objects in place.
    void Reindex();

    // The first entry that holds the object, as its object or as its
    // active member; -1 for none. An active member lies inside its entry's
    // object, so an object none of whose ancestors is listed is found
    // through the index alone.
    int Find(const CPaint* pObject) const;

private:
    // Per object listed as an entry's object: how many entries list it and
    // the stamp of the first one (the stamps ascend along the list).
    // A stamp not known (the first of several entries left) sends the
    // lookup along the list.
    struct CListed {
        int nEntries = 0;
        int64_t nStamp = 0;
        bool bStampKnown = false;
    };
    void Listed(const CSelItem& item, int64_t nStamp, bool bFirst);
    void Unlisted(const CSelItem& item, int64_t nStamp);
    bool IsAncestorListed(const CPaint* pObject) const;
    int FindByWalk(const CPaint* pObject) const;

    Items m_items;
    std::vector<int64_t> m_stamps;  // one per entry, ascending
    std::unordered_map<const CPaint*, CListed> m_listed;
};
