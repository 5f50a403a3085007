// Test doubles of a page whose dependency sink records what compiles
// register, a drawing with a unit and a page size, and the view context that
// does not map, for the tests below the document.
#pragma once

#include "tests/support/cells/RecordingSink.h"
#include "tests/support/render/StandInContext.h"
#include "tests/support/render/StandInDrawing.h"
#include "tests/support/render/StandInPage.h"

namespace formula_test {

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

// A drawing at the scale a test sets.
class CScaledDrawing : public CTestDrawing {
public:
    double GetDrawingScale() const override { return m_dScale; }
    double m_dScale = 1.0;
};

using CTestContext = CStandInContext;

}  // namespace formula_test
