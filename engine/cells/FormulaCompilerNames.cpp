// The compiler's names: cell names, dotted references and the hidden
// operands of function calls. The text is read here; the owners are walked
// by the process's name resolver (NameResolver.h). Without a resolver, or
// without an owner, only the constants "true" and "false" bind.
#include <memory>

#include "engine/cells/FormulaCompiler.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FormulaTemplates.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/NameResolver.h"
#include "engine/cells/NameTables.h"

// Looks the whole stretch up as one name. Every refusal comes before the first Add, so a failed
// name leaves the list as it was and registers no reference.
bool CFormulaCompiler::CompileName(int nStart, int nEnd, CFormulaListBuilder& list)
{
    const int nName = FindCellName(m_strText.data() + nStart, nEnd - nStart);
    if (nName < 0)
        return false;
    // The constants bind before the owner and the resolver are asked for, so a formula of a cell
    // without a shape can still use them. They read no cell, hence no reference and no template
    // step.
    if (nName == CN_TRUE || nName == CN_FALSE) {
        list.Add(FN_NUMBER)->m_dNumber = nName == CN_TRUE ? 1.0 : 0.0;
        return true;
    }
    CCellOwner* pOwner = m_Engine.m_pCurrentShape;
    CNameResolver* pResolver = GetNameResolver();
    if (pOwner == nullptr || pResolver == nullptr)
        return false;
    // The owner is the current one, which an earlier dotted step may have moved: in "parent.x" the
    // name x is looked up from the parent, while the compiling shape stays the formula's own.
    const CNameTarget target = pResolver->ResolveName(nName, pOwner, m_Engine.m_pCompilingShape);
    // An item target, which a section reference accepts, is refused for a plain name.
    if (target.kind != CNameTarget::kCell && target.kind != CNameTarget::kTextCell)
        return false;
    CFormulaNode* pNode = list.Add(target.kind == CNameTarget::kCell ? FN_CELL_REF : FN_TEXT_REF);
    pNode->m_pCell = target.pCell;
    // The recorder gets the node at once, because the node's address holds only until the next
    // Add.
    if (CFormulaTemplateRecorder* pRecorder = m_Engine.m_pRecorder) {
        CFormulaBindStep step;
        step.kind = CFormulaBindStep::kName;
        step.nTarget = target.kind;
        step.a = nName;
        pRecorder->Add(step, pNode);
    }
    m_Engine.AddReference(pOwner, target.pCell);
    return true;
}

// Takes only the leftmost step of a reference, split at its first dot. For "parent.parent.x" the
// first call moves the current owner, sets nNext to nStart + 7 and returns kShape; the rest is
// then compiled from there, so a long chain needs no recursion here.
CFormulaCompiler::DottedStep CFormulaCompiler::CompileDotted(int nStart, int nEnd, CFormulaListBuilder& list,
                                                             int& nNext)
{
    const int nDot = FindChar('.', nStart, nEnd);
    if (nDot < 0)
        return DottedStep::kFail;
    CCellOwner* pOwner = m_Engine.m_pCurrentShape;
    CNameResolver* pResolver = GetNameResolver();
    if (pOwner == nullptr || pResolver == nullptr)
        return DottedStep::kFail;
    const int nRight = nDot + 1;
    // A dot that ends the stretch leaves no right part; the zero character stands for that and
    // avoids reading past nEnd.
    const char cRightFirst = nRight < nEnd ? m_strText[static_cast<size_t>(nRight)] : '\0';
    const CDottedLeft left = ParseDottedLeft(m_strText.data() + nStart, nDot - nStart, cRightFirst);
    if (left.kind == CDottedLeft::kParent || left.kind == CDottedLeft::kChild
        || left.kind == CDottedLeft::kObjID) {
        CCellOwner* pNext = pResolver->ResolveStep(left, pOwner, m_Engine.m_pCompilingShape);
        if (pNext == nullptr)
            return DottedStep::kFail;
        if (CFormulaTemplateRecorder* pRecorder = m_Engine.m_pRecorder)
            RecordStep(*pRecorder, left, nStart, nDot);
        // The caller compiles the right part as a primary in that owner
        // and puts its own current owner back afterwards.
        m_Engine.m_pCurrentShape = pNext;
        // nNext is written on this path alone; after kDone or kFail it keeps the caller's value.
        nNext = nRight;
        return DottedStep::kShape;
    }
    if (left.kind != CDottedLeft::kSection)
        return DottedStep::kFail;
    int nCell = -1;
    int nRow = 0;
    // Everything after the dot goes to the parser as one cell name, so a section reference ends
    // the chain and no further owner step follows it.
    if (!ParseSectionCellName(m_strText.data() + nRight, nEnd - nRight, nCell, nRow))
        return DottedStep::kFail;
    const CNameTarget target = pResolver->ResolveSectionCell(left.nSection, left.nNumber, nCell, nRow, pOwner,
                                                             m_Engine.m_pCompilingShape);
    CFormulaNode* pNode = nullptr;
    if (target.kind == CNameTarget::kCell) {
        pNode = list.Add(FN_CELL_REF);
        pNode->m_pCell = target.pCell;
        m_Engine.AddReference(pOwner, target.pCell);
    } else if (target.kind == CNameTarget::kItem) {
        // An item is held by handle rather than by cell pointer, and no reference is added for it.
        pNode = list.Add(FN_INTEGER);
        pNode->m_hObject = target.hItem;
    } else {
        return DottedStep::kFail;
    }
    if (CFormulaTemplateRecorder* pRecorder = m_Engine.m_pRecorder) {
        CFormulaBindStep step;
        step.kind = CFormulaBindStep::kSection;
        step.nTarget = target.kind;
        step.a = left.nSection;
        step.b = left.nNumber;
        step.c = nCell;
        step.d = nRow;
        pRecorder->Add(step, pNode);
    }
    return DottedStep::kDone;
}

// Adds one node per letter of the row's hidden string, in that order. Handlers read them back with
// the cursor moving one node at a time, so the string's order and the order of their reads must
// agree. 'S' gives the current owner, any other letter the compiling cell. A failure at a later
// letter leaves the earlier nodes in the list.
bool CFormulaCompiler::AppendHiddenOperands(int nFunction, CFormulaListBuilder& list)
{
    const FormulaFunctionRow& row = GetFunctionRow(nFunction);
    CCellOwner* pOwner = m_Engine.m_pCurrentShape;
    for (const char* p = row.pszHidden; *p != '\0'; ++p) {
        // Handles, never addresses: an owner or cell deleted before the
        // evaluation fails the call instead of being reached.
        const FormulaHandle hObject = *p == 'S' ? CFormulaHandles::GetShapeHandle(pOwner)
                                                : CFormulaHandles::GetCellHandle(m_Engine.m_pCompilingCell);
        // A zero handle would clear the ok flag when the operand is read, so the compile fails
        // here instead.
        if (hObject == 0)
            return false;
        CFormulaNode* pNode = list.Add(FN_INTEGER);
        pNode->m_hObject = hObject;
        if (CFormulaTemplateRecorder* pRecorder = m_Engine.m_pRecorder) {
            CFormulaBindStep step;
            step.kind = CFormulaBindStep::kHidden;
            step.a = *p;
            pRecorder->Add(step, pNode);
        }
    }
    if (row.nExtraRefs == FX_NONE || pOwner == nullptr)
        return true;
    // The call reads these cells whatever its arguments: without a resolver
    // they cannot be found, and the call cannot be bound.
    CNameResolver* pResolver = GetNameResolver();
    if (pResolver == nullptr)
        return false;
    // Extra references add no node to the list, so the step is recorded with none.
    if (CFormulaTemplateRecorder* pRecorder = m_Engine.m_pRecorder) {
        CFormulaBindStep step;
        step.kind = CFormulaBindStep::kExtra;
        step.a = row.nExtraRefs;
        pRecorder->Add(step, nullptr);
    }
    CEngineReferenceSink sink(m_Engine);
    pResolver->AddExtraReferences(row.nExtraRefs, pOwner, m_Engine.m_pCompilingShape, sink);
    return true;
}

void CFormulaCompiler::RecordStep(CFormulaTemplateRecorder& recorder, const CDottedLeft& left, int nStart,
                                  int nDot)
{
    CFormulaBindStep step;
    step.kind = CFormulaBindStep::kStep;
    step.left = left;
    // FindObjId gives an index into the form's open ids, or a negative number when none starts at
    // nStart; the step then relies on the parsed left part alone.
    if (left.kind == CDottedLeft::kObjID) {
        // An id the form leaves open is read again from each text.
        step.nObjId = recorder.GetForm().FindObjId(nStart);
        // The open id must cover the left part exactly: with nStart 4 and nDot 11 its length must
        // be 7. Otherwise the template is spoiled, though the step is still added.
        if (step.nObjId >= 0
            && recorder.GetForm().objIds[static_cast<size_t>(step.nObjId)].nLength != nDot - nStart)
            recorder.Spoil();
    }
    recorder.Add(step, nullptr);
}
