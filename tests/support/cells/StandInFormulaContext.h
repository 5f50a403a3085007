// CStandInFormulaContext: the surroundings a formula compiles in, for the
// cell engine's tests: the id-pair table and the dependency sink a test sets.
#pragma once

#include "engine/cells/FormulaContext.h"

class CStandInFormulaContext : public CFormulaContext {
public:
    CIdMap* GetIdMap() const override { return m_pIdMap; }
    CDependencySink* GetDependencySink() const override { return m_pSink; }

    CIdMap* m_pIdMap = nullptr;          // not owned
    CDependencySink* m_pSink = nullptr;  // not owned
};
