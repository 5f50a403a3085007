// The parent-relative formulas of one factor, bound without their text.
#include "engine/shapes/ParentFormula.h"

#include <memory>

#include "engine/cells/DependencySink.h"
#include "engine/cells/FormulaContext.h"
#include "engine/cells/FormulaProduct.h"
#include "engine/cells/FormulaTemplates.h"
#include "engine/shapes/Paint.h"

bool WriteParentFactorFormula(CPaint& shape, CCell& cell, int nAxis, double dFactor)
{
    // The compiler climbs into a group, never to the page's root group.
    CPaint* pParent = shape.GetParent();
    if (pParent == nullptr || pParent->ObjID() == 0)
        return false;
    // The factor as "%f" writes it and the compiler reads it back. A sign
    // would make the compiler's negation node, and a number too long is left
    // to the text.
    double dNumber = 0.0;
    if (!RoundAsFixedText(dFactor, dNumber))
        return false;
    CFormulaContext* pContext = shape.GetFormulaContext();
    CDependencySink* pSink = pContext != nullptr ? pContext->GetDependencySink() : nullptr;
    if (pSink != nullptr)
        pSink->Prefetch(&cell);

    CTransformCells& parent = *pParent->GetTransformCells();
    CCell& target = nAxis == 0 ? parent.Width : parent.Height;
    shape.DropCellReference(&cell);
    cell.SetFormulaText(CString());
    cell.SetKind(CELL_KIND_GENERATED);
    std::unique_ptr<CFormulaNodeList> pList = MakeFormulaProduct(&target, dNumber);
    // The one reference the text reads, handed to the registry as a compile
    // hands it.
    if (pSink != nullptr) {
        if (pSink->IsRemovalOn())
            pSink->RemoveNameReferences(&cell);
        if (!cell.HasNoDependency())
            pSink->AddCellDependency(&target, pParent, &cell, &shape);
    }
    cell.SetGeneratedFormula(nAxis == 0 ? CELL_TEXT_PARENT_WIDTH : CELL_TEXT_PARENT_HEIGHT, std::move(pList));
    return true;
}
