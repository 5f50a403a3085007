// Fuzz target: the formula compiler and evaluator. The input, as text, is the
// formula of a cell of a shape on a page with its dependency registry (the
// shapes' test page): compiled, evaluated, read by a formula on another shape,
// then recalculated in an editing operation that changes cells it may read;
// then in a text cell, and in a cell of a shape inside a group.
// Whatever the text, this must end without a crash, a leak or undefined
// behaviour; a formula that does not compile is simply refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/TypedCells.h"
#include "platform/base/Random.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// The process state the formula functions read (code page, rand), fixed once
// so that every run of an input gives the same result.
void FixProcessState()
{
    static const bool fixed = [] {
        setenv("KESTRAV_CODEPAGE", "1252", 1);
        return true;
    }();
    (void)fixed;
    CrtSRand(1);
}

// One editing operation: the cells change, their shapes are told, and the
// page's registry recalculates everything that reads them.
void Edit(CShapePage& page, std::initializer_list<std::pair<CPaint*, CDoubleCell*>> cells, double dValue)
{
    CPageBase& pageBase = page.m_Page;
    pageBase.BeginRecalc();
    for (const auto& [pShape, pCell] : cells) {
        pCell->SetValue(dValue);
        pShape->OnCellChanged(pCell);
        pageBase.QueueRecalc(pCell, pShape);
    }
    pageBase.EndRecalc();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FixProcessState();
    ResetFormulaEngine();
    // Formula text is a C string: it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));

    CShapePage page;
    // The geometry shape (id 4) has sections, rows, controls, a variable and
    // an action, so local names resolve; ObjID<n>. reaches the others.
    CTestShape* pShape = page.m_pGeometry;
    CDoubleCell& cell = pShape->GetVariables()[0]->X;
    cell.SetFormulaText(text.c_str());
    if (cell.CompileFormula(pShape) == 1) {
        cell.Recalculate();
        (void)cell.GetValueText();

        // A formula on another shape that reads this cell, so that the
        // recalculation below runs through it.
        CDoubleCell& reader = page.m_pMemberA->GetTransformCells()->PinX;
        reader.SetFormulaText("ObjID4.Variables.X1*2+1");
        if (reader.CompileFormula(page.m_pMemberA) == 1)
            reader.Recalculate();

        Edit(page,
             {{pShape, &pShape->GetTransformCells()->Width},
              {page.m_pText, &page.m_pText->GetTransformCells()->Height},
              {page.m_pMemberB, &page.m_pMemberB->GetTransformCells()->PinY}},
             75.0);
        Edit(page, {{pShape, &cell}}, 3.0);
        (void)reader.GetValueText();
    }

    // The same text in a text-valued cell.
    CStringCell& prompt = pShape->GetActions()[0]->Prompt;
    prompt.SetFormulaText(text.c_str());
    if (prompt.CompileFormula(pShape) == 1) {
        prompt.Recalculate();
        (void)prompt.GetString();
    }

    // And on a shape inside a group, where "Parent." names a shape (the
    // geometry shape's parent is the page's root, which no formula reads),
    // recalculated when the group's size changes.
    CDoubleCell& angle = page.m_pMemberB->GetTransformCells()->Angle;
    angle.SetFormulaText(text.c_str());
    if (angle.CompileFormula(page.m_pMemberB) == 1) {
        angle.Recalculate();
        Edit(page, {{page.m_pGroup, &page.m_pGroup->GetTransformCells()->Width}}, 40.0);
        (void)angle.GetValueText();
    }
    return 0;
}
