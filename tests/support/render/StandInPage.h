// CStandInPage: a page for the tests and benchmarks below the document. It
// hands out shape ids by the rules of the document's page, keeps the change
// flags and runs the recalculation calls through a dependency registry when
// the test gives it one. It has no root group: a test double adds one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/PageBase.h"
#include "engine/render/ShapeIdPool.h"

class CStandInPage : public CPageBase {
public:
    // No registry: see CreateRegistry.
    CStandInPage();
    ~CStandInPage() override;

    CCellOwner* GetRootGroup() const override { return nullptr; }
    // Through the root group.
    // Owners of cells have no ids: a page of shapes overrides this.
    CCellOwner* FindByID(int) const override { return nullptr; }

    int32_t GetIdCounter() const override { return m_Ids.GetCounter(); }
    void SetIdCounter(int32_t nCounter) { m_Ids.SetCounter(nCounter); }
    void SetReuseThreshold(int32_t nThreshold) { m_Ids.SetReuseThreshold(nThreshold); }
    int32_t NewShapeID() override { return m_Ids.NewID(); }
    int AppendFreeShapeID(int32_t nID) override { return m_Ids.AppendFree(nID); }
    void ReclaimShapeID(int32_t nID) override { m_Ids.Reclaim(nID); }
    const std::vector<int32_t>& GetFreeShapeIDs() const { return m_Ids.GetFree(); }

    // Gives the page a new, empty registry; the old one is deleted.
    void CreateRegistry();
    CDependencyRegistry* GetDependencyRegistry() const override { return m_pRegistry.get(); }
    // The registry.
    CDependencySink* GetDependencySink() const override;

    int QueueRecalc(CCell* pCell, CCellOwner* pShape) override;
    void BeginRecalc() override;
    void EndRecalc() override;
    void QueueShapeUpdate(CCellOwner* pShape) override;
    void SetNeedsUpdate(int nFlag) override { m_NeedsUpdate = nFlag; }
    int GetNeedsUpdate() const override { return m_NeedsUpdate; }
    int GetUpdateLock() const override { return m_UpdateLock; }
    void SetUpdateLock(int nLock) override { m_UpdateLock = nLock; }
    void SetChangeFlag(int nFlag) override { m_Changed = nFlag; }
    int GetChangeFlag() const override { return m_Changed; }
    void SetAllPagesPending(int nFlag) { m_AllPagesPending = nFlag; }
    int GetAllPagesPending() const override { return m_AllPagesPending; }

    // "" and 0: the first page with the default name.
    CString GetName() const override;
    int32_t GetPageNumber() const override { return 0; }

private:
    CShapeIdPool m_Ids;
    std::unique_ptr<CDependencyRegistry> m_pRegistry;
    int32_t m_NeedsUpdate = 0;
    int m_UpdateLock = 0;
    int32_t m_Changed = 0;
    int32_t m_AllPagesPending = 0;
};
