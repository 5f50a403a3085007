// CFormulaEngine: the formula compiler and evaluator, one object per process
// (GetFormulaEngine). It compiles a cell's formula text into a prefix node
// list, bound to the cells it names, and walks such lists with one cursor and
// one ok flag that every compile and evaluation share. Everything runs on the
// user-interface thread; nested evaluations save and restore the cursor.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/FormulaNode.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;
class CCellOwner;
class CFormulaEngine;
struct CFormulaCompileScratch;
class CFormulaTemplateRecorder;
class CFormulaCompiler;

// One cell that a formula reads, collected while it compiles.
struct CFormulaReference {
    CCellOwner* m_pShape = nullptr;  // not owned; the shape the cell was named in
    CCell* m_pCell = nullptr;        // not owned
};

// A function handler. It evaluates its arguments with Evaluate on the node's
// argument lists, reads its hidden operands from pList with EvaluateNode (or
// ReadShapeOperand/ReadCellOperand) starting at nResume's position, then
// copies the engine's cursor into nResume. It stores its result in result
// and returns 1, or returns 0 with the ok flag clear.
using FormulaFunctionHandler = int (*)(CFormulaEngine& engine, CFormulaValue& result, int& nResume,
                                       CFormulaNode* pNode, CFormulaNodeList* pList);

class CFormulaEngine {
public:
    // The deepest nesting of brackets and function arguments in a formula.
    // A deeper text fails to compile like any malformed one, and a node list
    // whose function arguments nest deeper fails to evaluate: the call stack
    // holds one frame per level. Chains of operators, however long, are not
    // nesting.
    static constexpr int kMaxNesting = 256;

    CFormulaEngine();
    ~CFormulaEngine();
    CFormulaEngine(const CFormulaEngine&) = delete;
    CFormulaEngine& operator=(const CFormulaEngine&) = delete;

    // Compiles formula text for a cell of a shape: the new list (owned by the
    // caller) or null. Rewrites "ObjID<n>." through the shape's view
    // context's id map (storing the rewritten text in the cell; strText may
    // be the cell's own text, which is read before), locks the
    // cell for a leading '=', and hands the references read to the page's
    // dependency sink. pShape may be null for a formula that names no cell
    // and calls no function with hidden operands; pCell may be null only in
    // tests (nothing is then locked, stored or registered).
    std::unique_ptr<CFormulaNodeList> Compile(const CString& strText, CCell* pCell, CCellOwner* pShape);

    // Evaluates a whole list from its first node. Without a list: number
    // 0.0, empty text, is-number 0. Lists nested deeper than kMaxNesting
    // inside one formula fail.
    CFormulaValue Evaluate(CFormulaNodeList* pList);
    // Evaluates the node at the cursor with its operands, leaving the cursor
    // after the last node consumed. With the ok flag clear: the neutral value,
    // and nothing consumed. However long a chain of operators, the call
    // stack stays bounded: past a few levels, operators wait for their
    // operands on a stack of the engine's.
    CFormulaValue EvaluateNode(CFormulaNodeList* pList);

    // Hidden operands for handlers: consume the node at the cursor and give
    // the live shape (cell) it names, or null after clearing the ok flag
    // when the node holds no live object of that kind.
    CCellOwner* ReadShapeOperand(CFormulaNodeList* pList);
    CCell* ReadCellOperand(CFormulaNodeList* pList);

    int GetCursor() const { return m_nCursor; }
    void SetCursor(int nCursor) { m_nCursor = nCursor; }
    // FALSE after an error, and while a walk of cells is being given up to
    // be tried again (see CellEvaluation.cpp), so that handlers stop alike.
    BOOL IsOk() const { return m_bOk && !m_bAbandoning ? TRUE : FALSE; }
    void SetOk(BOOL bOk = TRUE) { m_bOk = bOk ? TRUE : FALSE; }

    // The compile's context, for the resolver and the function library.
    CCellOwner* GetCompilingShape() const { return m_pCompilingShape; }
    CCellOwner* GetCurrentShape() const { return m_pCurrentShape; }
    void SetCurrentShape(CCellOwner* pShape) { m_pCurrentShape = pShape; }
    CCell* GetCompilingCell() const { return m_pCompilingCell; }
    // The references collected by the running compile.
    const std::vector<CFormulaReference>& GetReferences() const { return m_References; }
    void AddReference(CCellOwner* pShape, CCell* pCell);
    // Exchanges the collected references with the list given: "setf"
    // compiles inside a running evaluation and puts the outer list back.
    void SwapReferences(std::vector<CFormulaReference>& references) { m_References.swap(references); }

    // The handler of a function table row. The constructor installs the
    // function library (FunctionLibrary.h); a row it has no handler for
    // stays null, and a function node whose handler is missing fails.
    void SetFunctionHandler(int nFunction, FormulaFunctionHandler pHandler);
    FormulaFunctionHandler GetFunctionHandler(int nFunction) const;

    // Back to the state at program start (ok flag set, cursor 0, no compile
    // context, no evaluation under way). Installed handlers stay. For tests.
    void Reset();

private:
    friend class CFormulaCompiler;
    friend class CCell;
#ifndef NDEBUG
    // Compiles the text again and stops the program when the list bound
    // from a template differs (FormulaCompiler.cpp).
    void CheckInstance(CFormulaCompiler& compiler, int nStart, const CFormulaNodeList& list);
#endif

    // An operator of EvaluateNode waiting for its operands.
    struct PendingOperator {
        CFormulaNode* pNode = nullptr;
        CFormulaValue left;
        bool bHaveLeft = false;
    };

    // A cell's own list: Evaluate, with the nesting counted from here.
    CFormulaValue EvaluateFormula(CFormulaNodeList* pList);
    CFormulaValue EvaluateList(CFormulaNodeList* pList);
    // EvaluateNode with nDepth operators above the node in this list; past
    // a few dozen, EvaluateDeep takes the rest of the subtree.
    CFormulaValue EvaluateNodeAt(CFormulaNodeList* pList, int nDepth);
    CFormulaValue EvaluateDeep(CFormulaNodeList* pList);
    // An operator's result from its two operands; a division by zero clears
    // the ok flag.
    CFormulaValue Combine(CFormulaNode* pNode, CFormulaValue& left, const CFormulaValue& right);
    // Whether a stale cell met at the current depth is put off, and if so
    // starts giving the walk up (CellEvaluation.cpp).
    bool PutOff(CCell* pCell);
    // Forgets every trace of a walk of cells.
    void ClearWalk();
    // Marks the cell (or none) as put off and failed, for the walk retried.
    void SetFailedPutOff(CCell* pCell);
    // A cell being destroyed leaves the walk's lists.
    void ForgetCell(const CCell* pCell);

    // A cell put off, whose evaluation the walk takes up before it retries
    // the walk below it; the cells that walk left unfinished begin at
    // nUnfinished.
    struct WalkFrame {
        CCell* pCell = nullptr;  // not owned
        size_t nUnfinished = 0;
    };

    std::vector<CFormulaReference> m_References;
    int m_nCursor = 0;
    BOOL m_bOk = TRUE;
    CCellOwner* m_pCompilingShape = nullptr;  // not owned
    CCellOwner* m_pCurrentShape = nullptr;    // not owned
    CCell* m_pCompilingCell = nullptr;        // not owned
    std::vector<FormulaFunctionHandler> m_Handlers;
    // The compiler's working tables, kept between compiles (FormulaCompiler.h).
    std::unique_ptr<CFormulaCompileScratch> m_pCompileScratch;
    // The recorder of the compile whose template is being kept, or null.
    CFormulaTemplateRecorder* m_pRecorder = nullptr;  // not owned

    // Evaluation in progress: the lists being evaluated inside one another
    // (cells and function arguments), where the innermost formula's own
    // list began, and the operators waiting for operands.
    int m_nDepth = 0;
    int m_nFormulaBase = 0;
    std::vector<PendingOperator> m_Operators;
    // A walk of cells (CellEvaluation.cpp): whether one runs, whether it is
    // being given up, the cell put off, the frames of the cells put off, the
    // cells left unfinished by the walks given up, a cell that failed while
    // put off, and every cell put off in this walk (each is put off once).
    bool m_bInWalk = false;
    bool m_bAbandoning = false;
    CCell* m_pPutOff = nullptr;  // not owned
    std::vector<WalkFrame> m_Frames;
    std::vector<CCell*> m_Unfinished;         // not owned
    CCell* m_pFailedPutOff = nullptr;         // not owned
    std::vector<const CCell*> m_PutOffCells;  // not owned; sorted, only compared
};

// The process's formula engine.
CFormulaEngine& GetFormulaEngine();
// Resets the process's engine (tests).
void ResetFormulaEngine();
