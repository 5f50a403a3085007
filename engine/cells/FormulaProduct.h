// The compiled list of a cell times a number, "* ref <factor>": the form of a
// relative value and of the parent-relative formulas of one factor, which a
// page holds for nearly every placed cell. Made in one allocation.
#pragma once

#include <memory>

#include "engine/cells/FormulaNode.h"

class CCell;

std::unique_ptr<CFormulaNodeList> MakeFormulaProduct(CCell* pCell, double dFactor);
