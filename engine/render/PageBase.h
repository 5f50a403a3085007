// CPageBase: a page as the cell engine, the shapes and the view context reach
// it: its shapes and their ids, its dependency registry, the recalculation
// calls with their change flags, and what formulas read of it. A pure
// interface: CPage (document) holds the data and the bodies.
#pragma once

#include <cstdint>

#include "platform/base/String.h"

class CCell;
class CCellOwner;
class CDependencyRegistry;
class CDependencySink;
class CCellOwner;

class CPageBase {
public:
    CPageBase() = default;
    CPageBase(const CPageBase&) = delete;
    CPageBase& operator=(const CPageBase&) = delete;
    virtual ~CPageBase() = default;

    // The shapes and their ids, for the shapes and the reference resolution.
    // Ids are unique among the shapes of one page (groups' members included)
    // and 0 is never handed out.
    // The page's root group, whose members are the page's shapes.
    virtual CCellOwner* GetRootGroup() const = 0;
    // The branch-level limit of the root group (the deepest mind-map level
    // shown); -1, all levels, without a root group.
    virtual int GetBranchLevels() const { return -1; }
    // The shape of this page with the id; null when there is none.
    virtual CCellOwner* FindByID(int nID) const = 0;
    // The highest id handed out by counting; formulas accept "ObjID<n>" and
    // "Item<n>" for n from 1 to it.
    virtual int32_t GetIdCounter() const = 0;
    // A new id: a freed id may be handed out again.
    virtual int32_t NewShapeID() = 0;
    // Appends the freed id to the free list; returns its index there.
    virtual int AppendFreeShapeID(int32_t nID) = 0;
    // Takes the id off the free list again; nothing when it is not there.
    virtual void ReclaimShapeID(int32_t nID) = 0;

    // The dependency registry, for the shapes and the view context: null for
    // a page without one. The sink (the registry) receives the references of
    // every formula compiled on the page: the view context hands it to the
    // compiler as the formula context's sink.
    virtual CDependencyRegistry* GetDependencyRegistry() const = 0;
    virtual CDependencySink* GetDependencySink() const = 0;

    // Recalculation, for the view context and the shapes. An editing
    // operation calls BeginRecalc, changes cells and queues each with
    // QueueRecalc, then ends with EndRecalc; the view context forwards these
    // calls to its page (or, in all-pages mode, to every page whose
    // all-pages pending flag is set). Without a registry the calls do
    // nothing and QueueRecalc answers 0.
    // Queues the dependents of the changed cell and notes its shape for the
    // glue pass; 0 when refused (the cell is already part of the running
    // recalculation).
    virtual int QueueRecalc(CCell* pCell, CCellOwner* pShape) = 0;
    // Clears the update-pending and change flags and empties the queues.
    virtual void BeginRecalc() = 0;
    // Runs the queue. An exception from a formula or a shape leaves the
    // queues empty and reaches the caller.
    virtual void EndRecalc() = 0;
    // Adds the shape (once) to the shapes whose glue is recomputed after the
    // cells of a run.
    virtual void QueueShapeUpdate(CCellOwner* pShape) = 0;
    // The update-pending flag: bounds and views are to be brought up to date
    // at the end of the operation.
    virtual void SetNeedsUpdate(int nFlag) = 0;
    virtual int GetNeedsUpdate() const = 0;
    // While the update lock is non-zero, the end of an operation neither
    // refreshes the page nor passes its change on.
    virtual int GetUpdateLock() const = 0;
    virtual void SetUpdateLock(int nLock) = 0;
    // The change flag: the views' selections are to be re-validated.
    virtual void SetChangeFlag(int nFlag) = 0;
    virtual int GetChangeFlag() const = 0;
    // Set by undo and redo on the pages they touch; the view context's
    // forwarders reach exactly these pages while all-pages mode is on.
    virtual int GetAllPagesPending() const = 0;

    // What the shape-bound formula functions read: the page's name (empty:
    // the default name "Page-<number + 1>" is shown) and its number.
    virtual CString GetName() const = 0;
    virtual int32_t GetPageNumber() const = 0;
};

// The name a page is shown by in lists, menus, exports and formulas: its own
// name, or for an unnamed page "Page-" and its number plus one.
CString GetPageDisplayName(const CPageBase& page);
