// CPage: one drawing sheet of a document. It owns the page's root group
// (object id 0), whose members are the page's shapes, hands out the shapes'
// ids, owns its dependency registry and runs the recalculation of its shapes
// through it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/PageBase.h"
#include "engine/render/ShapeIdPool.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeIdIndex.h"
#include "platform/base/String.h"

class CDependencyRegistry;

class CDrawing;
class CDocumentBase;

class CPage : public CPageBase {
public:
    // No root group yet: the creator attaches a new empty group. The page
    // creates its (empty) dependency registry.
    CPage();
    // Deletes the root group and with it every shape of the page, then the
    // registry.
    ~CPage() override;

    CGroup* GetRootGroup() const override { return m_pRoot.get(); }
    int GetBranchLevels() const override { return m_pRoot != nullptr ? m_pRoot->GetBranchLevels() : -1; }
    // Attaches the root group (the page owns it); the old one is deleted.
    void SetRootGroup(std::unique_ptr<CGroup> pRoot);

    int32_t GetPageNumber() const override { return m_PageNumber; }
    void SetPageNumber(int32_t nNumber) { m_PageNumber = nNumber; }
    // A copy of the page name; empty means the default name.
    CString GetName() const override { return m_Name; }
    void SetName(const CString& strName) { m_Name = strName; }
    int32_t GetID() const { return m_ID; }
    void SetID(int32_t nID) { m_ID = nID; }
    BOOL IsInitialized() const { return m_Initialized ? TRUE : FALSE; }
    void SetInitialized(BOOL bInitialized) { m_Initialized = bInitialized ? 1 : 0; }
    // The factor by which the content exceeds the area of the fit-to-pages
    // choice; 1.0 while the drawing prints at actual size.
    double GetExtentScale() const { return m_ExtentScale; }
    // Recomputes the factor from the root's bounds, the drawing scale and
    // the document's printer geometry and fit-to-pages grid. It stays 1.0
    // without a view context on the root, a drawing or a document, with
    // print sizing off, without paper, for a printable area of 0 or less and
    // for content no larger than 0.01 times the scale either way.
    void UpdateExtentScale();

    // Makes this page a copy of the other: a duplicate of its root (with the
    // same view context), its name, its id counter and free ids. The id, the
    // reuse threshold, the flags and the registry stay. FALSE, with the page
    // unchanged, when the root cannot be duplicated.
    BOOL CopyFrom(const CPage& other);

    // Shape ids. FindByID answers as the root group's walk does, from an
    // index of the page's shapes by id.
    CPaint* FindByID(int nID) const override;
    int32_t GetIdCounter() const override { return m_Ids.GetCounter(); }
    void SetIdCounter(int32_t nCounter) { m_Ids.SetCounter(nCounter); }
    // Free ids at or below the threshold are never handed out again.
    int32_t GetReuseThreshold() const { return m_Ids.GetReuseThreshold(); }
    void SetReuseThreshold(int32_t nThreshold) { m_Ids.SetReuseThreshold(nThreshold); }
    // The last free id when it lies above the threshold (it is taken off the
    // list), otherwise the counter plus one. A counter at the largest id
    // cannot count on: the lowest id no shape of the page holds is handed
    // out instead.
    int32_t NewShapeID() override;
    int AppendFreeShapeID(int32_t nID) override { return m_Ids.AppendFree(nID); }
    // Removes the first occurrence of the id from the free list.
    void ReclaimShapeID(int32_t nID) override { m_Ids.Reclaim(nID); }
    const std::vector<int32_t>& GetFreeShapeIDs() const { return m_Ids.GetFree(); }
    // Derives the counter, the free ids and the threshold from the shapes
    // present (after a document was read or built): the counter becomes at
    // least the largest id of the page's shapes, the free ids are the gaps
    // below it in ascending order (none listed when there are more than
    // kMaxListedGaps), and the threshold becomes the counter, so that none
    // of those gaps is handed out again.
    void RebuildFreeShapeIDs();
    static constexpr int32_t kMaxListedGaps = 65536;

    // The registry, made by the constructor, is the dependency sink too.
    CDependencyRegistry* GetDependencyRegistry() const override { return m_pRegistry.get(); }
    CDependencySink* GetDependencySink() const override;

    // Recalculation and its flags.
    int QueueRecalc(CCell* pCell, CCellOwner* pShape) override;
    // Opens a recalculation bracket. The outermost empties the queues and
    // clears both flags; a nested one keeps what is pending.
    void BeginRecalc() override;
    // Closes a bracket: runs the registry's queue, then UpdateChanged. An
    // exception from the run reaches the caller with the queues emptied.
    void EndRecalc() override;
    void QueueShapeUpdate(CCellOwner* pShape) override;
    void SetNeedsUpdate(int nFlag) override { m_NeedsUpdate = nFlag; }
    int GetNeedsUpdate() const override { return m_NeedsUpdate; }
    void SetChangeFlag(int nFlag) override { m_Changed = nFlag; }
    int GetChangeFlag() const override { return m_Changed; }
    void SetAllPagesPending(int nFlag) { m_AllPagesPending = nFlag; }
    int GetAllPagesPending() const override { return m_AllPagesPending; }
    // Brings the page up to date at the end of an operation. With the
    // update-pending flag set: the root group recomputes its bounds, then
    // the fit factor, then the document renews its views' scroll bars (which
    // grow for objects outside the page, so they need the new bounds); with
    // the change flag set: the document's map views re-validate their
    // selections. Each flag is cleared after its step. While the update lock
    // is non-zero it does nothing and both flags stay (CPageUpdateLock holds
    // it for a scope).
    void UpdateChanged();
    int GetUpdateLock() const override { return m_UpdateLock; }
    void SetUpdateLock(int nLock) override { m_UpdateLock = nLock; }

    // The drawing reached through the root's view context, and its document;
    // null when there is none.
    CDrawing* GetDrawing() const;
    CDocumentBase* GetDocument() const;

private:
    // The lowest id above 0 that no shape of the page holds.
    int32_t LowestUnusedID() const;

    // Declared before the root: the root's shapes leave it as they go.
    CShapeIdIndex m_IdIndex;
    std::unique_ptr<CGroup> m_pRoot;
    CShapeIdPool m_Ids;
    std::unique_ptr<CDependencyRegistry> m_pRegistry;
    int32_t m_NeedsUpdate = 0;
    int32_t m_Changed = 0;
    int32_t m_AllPagesPending = 0;
    int32_t m_PageNumber = 0;
    CString m_Name;
    int32_t m_Initialized = 0;
    int32_t m_UpdateLock = 0;
    // Open recalculation brackets.
    int32_t m_RecalcDepth = 0;
    int32_t m_ID = -1;
    double m_ExtentScale = 1.0;
};

// Holds a page's update lock for a scope: UpdateChanged does nothing until the
// last guard of the page is gone. Guards nest.
class CPageUpdateLock {
public:
    explicit CPageUpdateLock(CPage& page);
    ~CPageUpdateLock();
    CPageUpdateLock(const CPageUpdateLock&) = delete;
    CPageUpdateLock& operator=(const CPageUpdateLock&) = delete;

private:
    CPage& m_Page;
};
