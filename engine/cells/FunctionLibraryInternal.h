// The installers of the function library's own families, which nobody else
// needs. Include only from the Functions*.cpp and FunctionLibrary.cpp sources.
#pragma once

#include "engine/cells/FunctionArgs.h"

namespace function_library {

void InstallMathFunctions(CFormulaEngine& engine);
void InstallLogicFunctions(CFormulaEngine& engine);
void InstallTextFunctions(CFormulaEngine& engine);
void InstallDateFunctions(CFormulaEngine& engine);
void InstallGeometryFunctions(CFormulaEngine& engine);

}  // namespace function_library
