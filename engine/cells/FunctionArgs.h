// What a formula function handler needs of its call, in whatever library the
// handler lives: the argument readers that keep the handler contract (stop at
// the first failing argument), the result setters and the failure answer.
#pragma once

#include "engine/cells/FormulaEngine.h"

namespace function_library {

// Evaluates argument nArg of the call into value. False when the argument
// failed (the ok flag is then clear) or the node has no such argument list
// (the flag is cleared here), so a handler returns 0 at once.
bool EvalArg(CFormulaEngine& engine, CFormulaNode* pNode, int nArg, CFormulaValue& value);
// The same, keeping only the number (a text counts as 0.0).
bool EvalNumber(CFormulaEngine& engine, CFormulaNode* pNode, int nArg, double& dNumber);

void SetNumber(CFormulaValue& result, double dNumber);
void SetText(CFormulaValue& result, const CString& strText);
// The failure of the function itself: clears the ok flag, leaves the
// neutral result and gives the handler's 0.
int Fail(CFormulaEngine& engine, CFormulaValue& result);

}  // namespace function_library
