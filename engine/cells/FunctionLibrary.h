// The formula function library: the handlers of the value functions
// (arithmetic, trigonometry, logic, rounding, text, plane geometry, date and
// time) that the evaluator calls for function nodes. The process's formula
// engine installs them when it is created; the families live in
// FunctionsMath.cpp, FunctionsLogic.cpp, FunctionsText.cpp, FunctionsDate.cpp
// and FunctionsGeometry.cpp.
#pragma once

class CFormulaEngine;

// Makes the engine's handler table the library's: every row gets its
// handler, and the rows the library has none for (the functions that work on
// the formula's shape or document) get none, so a call of them fails
// cleanly. Installing again undoes any handler installed by hand.
void InstallFunctionLibrary(CFormulaEngine& engine);
