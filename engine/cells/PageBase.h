// CPageBase: a page as the cell engine and the shapes reach it: its root
// group, the counter and free list from which its shapes take their ids, and
// the slot of its dependency registry. CPage (document) derives from it and
// owns the root group.
#pragma once

#include <cstdint>
#include <vector>

class CDependencyRegistry;
class CDependencySink;
class CPaintBase;

class CPageBase {
public:
    CPageBase() = default;
    CPageBase(const CPageBase&) = delete;
    CPageBase& operator=(const CPageBase&) = delete;
    virtual ~CPageBase();

    // The page's root group, whose members are the page's shapes.
    virtual CPaintBase* GetRootGroup() const = 0;
    // The shape of this page with the id, found through the root group;
    // null when there is none.
    CPaintBase* FindByID(int nID) const;

    // Shape ids. Ids are unique among the shapes of one page (groups'
    // members included) and 0 is never handed out.
    // The highest id handed out by counting; formulas accept "ObjID<n>"
    // and "Item<n>" for n from 1 to it.
    int32_t GetIdCounter() const { return m_LastShapeID; }
    void SetIdCounter(int32_t nCounter) { m_LastShapeID = nCounter; }
    // Free ids at or below the threshold are never handed out again.
    int32_t GetReuseThreshold() const { return m_ReuseThreshold; }
    void SetReuseThreshold(int32_t nThreshold) { m_ReuseThreshold = nThreshold; }
    // A new id: the last free id when it lies above the threshold (it is
    // taken off the list), otherwise the counter plus one.
    int32_t NewShapeID();
    // Appends the id to the free list; returns its index there.
    int AppendFreeShapeID(int32_t nID);
    // Removes the first occurrence of the id from the free list; nothing
    // when it is not there.
    void ReclaimShapeID(int32_t nID);
    const std::vector<int32_t>& GetFreeShapeIDs() const { return m_FreeIDs; }

    // The page's dependency registry.
    CDependencyRegistry* GetDependencyRegistry() const { return m_pRegistry; }

protected:
    int32_t m_LastShapeID = 0;
    int32_t m_ReuseThreshold = 0;
    std::vector<int32_t> m_FreeIDs;  // in the order freed
    // FIXME: the page creates and deletes its registry once the registry
    // class exists; until then the slot stays null.
    CDependencyRegistry* m_pRegistry = nullptr;  // owned

    // --- Added for the formula compiler (engine/cells/DependencySink.h) ---
public:
    // Where the compiler hands the references of every compiled formula:
    // the page's dependency registry once it exists. Null until then, and
    // the compiler then registers nothing.
    // FIXME: answer the registry when the registry class arrives.
    virtual CDependencySink* GetDependencySink() const { return nullptr; }
    // --- end of the formula compiler's block ---
};
