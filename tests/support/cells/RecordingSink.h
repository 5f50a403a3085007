// CRecordingSink: a dependency sink that records what the formula compiler
// hands it, for the tests of the compiler and of what compiles on shapes.
#pragma once

#include <vector>

#include "engine/cells/DependencySink.h"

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
