// CFormulaEngine: the process's engine object, its shared state, the
// function handler table and the hidden operand readers. The compiler and
// the evaluator are in FormulaCompiler.cpp and FormulaEvaluator.cpp.
#include "engine/cells/FormulaEngine.h"

#include "engine/cells/FormulaCompiler.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"

// Every engine starts with the function library installed, so no formula
// ever meets an engine whose value functions are missing.
CFormulaEngine::CFormulaEngine()
    : m_Handlers(static_cast<size_t>(kFunctionCount), nullptr)
{
    InstallFunctionLibrary(*this);
}

CFormulaEngine::~CFormulaEngine() = default;

void CFormulaEngine::AddReference(CCellOwner* pShape, CCell* pCell)
{
    if (pCell != nullptr)
        m_References.push_back(CFormulaReference{pShape, pCell});
}

void CFormulaEngine::SetFunctionHandler(int nFunction, FormulaFunctionHandler pHandler)
{
    if (nFunction >= 0 && nFunction < kFunctionCount)
        m_Handlers[static_cast<size_t>(nFunction)] = pHandler;
}

FormulaFunctionHandler CFormulaEngine::GetFunctionHandler(int nFunction) const
{
    if (nFunction < 0 || nFunction >= kFunctionCount)
        return nullptr;
    return m_Handlers[static_cast<size_t>(nFunction)];
}

void CFormulaEngine::Reset()
{
    m_References.clear();
    m_nCursor = 0;
    m_bOk = TRUE;
    m_pCompilingShape = nullptr;
    m_pCurrentShape = nullptr;
    m_pCompilingCell = nullptr;
    m_nDepth = 0;
    m_nFormulaBase = 0;
    m_Operators.clear();
    ClearWalk();
}

namespace {

// The hidden operand at the cursor: its handle, the cursor moved past it.
// 0 (and the ok flag cleared) when the node holds no handle.
FormulaHandle ReadHandleOperand(CFormulaEngine& engine, CFormulaNodeList* pList)
{
    if (!engine.IsOk())
        return 0;
    const int nCursor = engine.GetCursor();
    if (pList == nullptr || nCursor < 0 || nCursor >= pList->GetSize()) {
        engine.SetOk(FALSE);
        return 0;
    }
    CFormulaNode* pNode = pList->GetAt(nCursor);
    engine.SetCursor(nCursor + 1);
    if (pNode->m_nKind != FN_INTEGER || pNode->m_hObject == 0) {
        engine.SetOk(FALSE);
        return 0;
    }
    return pNode->m_hObject;
}

}  // namespace

CCellOwner* CFormulaEngine::ReadShapeOperand(CFormulaNodeList* pList)
{
    const FormulaHandle hShape = ReadHandleOperand(*this, pList);
    if (hShape == 0)
        return nullptr;
    CCellOwner* pShape = CFormulaHandles::ResolveShape(hShape);
    if (pShape == nullptr)
        m_bOk = FALSE;
    return pShape;
}

CCell* CFormulaEngine::ReadCellOperand(CFormulaNodeList* pList)
{
    const FormulaHandle hCell = ReadHandleOperand(*this, pList);
    if (hCell == 0)
        return nullptr;
    CCell* pCell = CFormulaHandles::ResolveCell(hCell);
    if (pCell == nullptr)
        m_bOk = FALSE;
    return pCell;
}

CFormulaEngine& GetFormulaEngine()
{
    // Built on first use, which is before any cell can evaluate; left alive
    // at exit so that cells destroyed late never meet a dead engine.
    static CFormulaEngine* pEngine = new CFormulaEngine;
    return *pEngine;
}

void ResetFormulaEngine()
{
    GetFormulaEngine().Reset();
}
