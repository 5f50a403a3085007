// Test doubles for the bases through which the formula engine reaches the
// classes above it: a shape (without a text block), a page with a recording
// dependency sink, a drawing and a view context (on the shared stand-ins).
// Small and explicit, so that tests build exactly the tree they need.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/cells/DependencySink.h"
#include "engine/cells/IdMap.h"
#include "engine/cells/PaintBase.h"
#include "tests/support/cells/StandInContext.h"
#include "tests/support/cells/StandInDrawing.h"
#include "tests/support/cells/StandInPage.h"

namespace formula_test {

class CTestShape : public CPaintBase {
public:
    explicit CTestShape(int nID = 0) { m_ID = nID; }

    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
    int GetType() const override { return m_nType; }
    int IsConnector() const override { return m_bConnector; }
    CPaintBase* FindByID(int nID) override
    {
        if (ObjID() == nID)
            return this;
        for (auto& pMember : m_Members)
            if (CPaintBase* pFound = pMember->FindByID(nID))
                return pFound;
        return nullptr;
    }
    int GetMemberCount() const override { return static_cast<int>(m_Members.size()); }
    CPaintBase* GetMember(int n) const override
    {
        return n >= 0 && n < GetMemberCount() ? m_Members[static_cast<size_t>(n)].get() : nullptr;
    }
    void SetViewContext(CViewContextBase* pContext) override
    {
        m_Context = pContext;
        for (auto& pMember : m_Members)
            pMember->SetViewContext(pContext);
    }
    CTextBlock* GetTextBlock(int) override { return nullptr; }
    int GetShowText() const override { return 1; }
    CCell* GetShowTextCell() override { return m_pShowText; }
    // No sections: the geometry classes live above this folder's library
    // (the shapes' tests use the real path shape).
    int GetSectionCount() const override { return -1; }
    CGeometry* GetSection(int) const override { return nullptr; }
    void LocalToParent(CDPoint& result, const CTransform&, CDPoint p) const override { result = p; }
    void ParentToLocal(CDPoint& result, const CTransform&, CDPoint q) const override { result = q; }
    CDPoint GetCenter() const override { return CDPoint(); }
    CDPoint* GetBoundsMin() override { return &m_Min; }
    CDPoint* GetBoundsMax() override { return &m_Max; }

    // Builders.
    CTestShape* AddMember(int nID)
    {
        m_nType = 1;
        auto pMember = std::make_unique<CTestShape>(nID);
        pMember->m_Parent = this;
        pMember->m_Context = m_Context;
        m_Members.push_back(std::move(pMember));
        return m_Members.back().get();
    }
    void RemoveMember(int n) { m_Members.erase(m_Members.begin() + n); }

    int m_nType = 0;
    int m_bConnector = 0;
    CCell* m_pShowText = nullptr;  // not owned

private:
    std::vector<std::unique_ptr<CTestShape>> m_Members;
    CDPoint m_Min, m_Max;
};

// Records what the compiler registers.
class CRecordingSink : public CDependencySink {
public:
    struct Entry {
        CCell* pTarget;
        CCellOwner* pTargetShape;
        CCell* pDependent;
        CCellOwner* pDependentShape;
    };
    void RemoveNameReferences(CCell* pDependent) override { m_Removed.push_back(pDependent); }
    void AddCellDependency(CCell* pTarget, CCellOwner* pTargetShape, CCell* pDependent,
                           CCellOwner* pDependentShape) override
    {
        m_Added.push_back({pTarget, pTargetShape, pDependent, pDependentShape});
    }
    bool Added(const CCell* pTarget) const
    {
        for (const Entry& e : m_Added)
            if (e.pTarget == pTarget)
                return true;
        return false;
    }
    std::vector<CCell*> m_Removed;
    std::vector<Entry> m_Added;
};

class CTestPage : public CStandInPage {
public:
    CPaintBase* GetRootGroup() const override { return m_pRoot; }
    CDependencySink* GetDependencySink() const override { return const_cast<CRecordingSink*>(&m_Sink); }
    CPaintBase* m_pRoot = nullptr;  // not owned
    CRecordingSink m_Sink;
};

class CTestDrawing : public CStandInDrawing {
public:
    int GetMeasureIndex() const override { return 8; }
    double GetPageWidth() const override { return 2100.0; }
    double GetPageHeight() const override { return 2970.0; }
};

using CTestContext = CStandInContext;

}  // namespace formula_test
