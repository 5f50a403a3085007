// Test doubles for the interfaces through which the formula engine reaches
// the classes above it: an owner of cells, a page with a recording dependency
// sink, a drawing and a view context (on the shared stand-ins).
// Small and explicit, so that tests build exactly the tree they need.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/cells/DependencySink.h"
#include "engine/cells/IdMap.h"
#include "tests/support/cells/StandInContext.h"
#include "tests/support/cells/StandInDrawing.h"
#include "tests/support/cells/StandInOwner.h"
#include "tests/support/cells/StandInPage.h"

namespace formula_test {

// An owner of cells where the tests say shape.
using CTestShape = CStandInOwner;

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
    CCellOwner* GetRootGroup() const override { return m_pRoot; }
    CDependencySink* GetDependencySink() const override { return const_cast<CRecordingSink*>(&m_Sink); }
    CCellOwner* m_pRoot = nullptr;  // not owned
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
