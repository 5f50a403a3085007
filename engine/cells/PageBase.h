// CPageBase: a page as the cell engine and the shapes reach it: its root
// group, the counter and free list from which its shapes take their ids, its
// dependency registry and the recalculation calls and change flags that the
// view context and the shapes use. CPage (document) derives from it, owns the
// root group and creates the registry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/String.h"

class CCell;
class CDependencyRegistry;
class CDependencySink;
class CPaintBase;

class CPageBase {
public:
    // Out of line, as the destructor: the registry is an incomplete type here.
    CPageBase();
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

    // The page's dependency registry: created by the derived page's
    // constructor (a page of the document always has one), null for a page
    // that never made one.
    CDependencyRegistry* GetDependencyRegistry() const { return m_pRegistry.get(); }

protected:
    int32_t m_LastShapeID = 0;
    int32_t m_ReuseThreshold = 0;
    std::vector<int32_t> m_FreeIDs;  // in the order freed
    std::unique_ptr<CDependencyRegistry> m_pRegistry;

    // --- Added for the formula compiler (engine/cells/DependencySink.h) ---
public:
    // Where the compiler hands the references of every compiled formula:
    // the page's dependency registry; null without one, and the compiler
    // then registers nothing.
    virtual CDependencySink* GetDependencySink() const;
    // --- end of the formula compiler's block ---

    // --- Recalculation and change flags (engine/cells/DependencyRegistry.h) ---
    // An editing operation calls BeginRecalc, changes cells and queues each
    // with QueueRecalc, then ends with EndRecalc; the view context forwards
    // these calls to its page (or, in all-pages mode, to every page whose
    // all-pages pending flag is set). Without a registry the calls do
    // nothing and QueueRecalc answers 0.
    // Queues the dependents of the changed cell and notes its shape for
    // the glue pass; 0 when the registry refuses (the cell is already part
    // of the running recalculation).
    virtual int QueueRecalc(CCell* pCell, CPaintBase* pShape);
    // Clears the update-pending and change flags, then empties the
    // registry's queues.
    virtual void BeginRecalc();
    // Runs the registry's queue. An exception from a formula or a shape
    // leaves the queues empty and reaches the caller.
    virtual void EndRecalc();
    // Adds the shape (once) to the shapes whose glue is recomputed after
    // the cells of a run.
    virtual void QueueShapeUpdate(CPaintBase* pShape);
    // The update-pending flag: bounds and views are to be brought up to
    // date at the end of the operation.
    virtual void SetNeedsUpdate(int nFlag) { m_NeedsUpdate = nFlag; }
    virtual int GetNeedsUpdate() const { return m_NeedsUpdate; }
    // The change flag: the views' selections are to be re-validated.
    virtual void SetChangeFlag(int nFlag) { m_Changed = nFlag; }
    virtual int GetChangeFlag() const { return m_Changed; }
    // Set by undo and redo on the pages they touch; the view context's
    // forwarders reach exactly these pages while all-pages mode is on.
    virtual void SetAllPagesPending(int nFlag) { m_AllPagesPending = nFlag; }
    virtual int GetAllPagesPending() const { return m_AllPagesPending; }

protected:
    int32_t m_NeedsUpdate = 0;
    int32_t m_Changed = 0;
    int32_t m_AllPagesPending = 0;
    // --- end of the recalculation block ---

    // --- Added for the shape-bound formula functions ---
public:
    // The page's name (empty: the default name "Page-<number + 1>" is
    // shown) and its number; "" and 0 in the base.
    virtual CString GetName() const;
    virtual int32_t GetPageNumber() const;
    // --- end of the formula functions' block ---
};
