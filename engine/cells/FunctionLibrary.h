// The formula function library: the handlers of the functions that the
// evaluator calls for function nodes. The process's formula engine installs
// them when it is created; the families live in FunctionsMath.cpp,
// FunctionsLogic.cpp, FunctionsText.cpp, FunctionsDate.cpp,
// FunctionsGeometry.cpp and FunctionsShape.cpp (the functions that work on
// the formula's own shape, its text block or its document).
#pragma once

class CFormulaEngine;

// Makes the engine's handler table the library's: every one of the 72 rows
// gets its handler. Installing again undoes any handler installed by hand.
void InstallFunctionLibrary(CFormulaEngine& engine);
