// The formula function library: the handlers of the functions that the
// evaluator calls for function nodes. The process's formula engine installs
// them when it is created; the families live in FunctionsMath.cpp,
// FunctionsLogic.cpp, FunctionsText.cpp, FunctionsDate.cpp,
// FunctionsGeometry.cpp here; a library above adds the families that need
// its classes (the functions that work on the formula's own shape, its text
// block or its document come from engine/shapes/ShapeFunctions.cpp).
#pragma once

class CFormulaEngine;

// Installs the handlers of one family of functions into an engine.
using FunctionFamilyInstaller = void (*)(CFormulaEngine& engine);

// Makes the engine's handler table the library's: every row of the value
// families and of every family added so far gets its handler, the other rows
// none. Installing again undoes any handler installed by hand.
void InstallFunctionLibrary(CFormulaEngine& engine);

// Adds a family that a higher library provides: every later
// InstallFunctionLibrary (and so every new engine) installs it, and it is
// installed into the process's engine at once. Adding the same installer
// again changes nothing. Not thread-safe: libraries add their families while
// they load, before any thread runs formulas.
void AddFunctionFamily(FunctionFamilyInstaller pInstall);
