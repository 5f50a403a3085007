// Test doubles for the cell engine's tests: an owner of cells where the
// tests say shape (the shape classes live above this folder).
#pragma once

#include "tests/support/cells/StandInOwner.h"

namespace formula_test {

using CTestShape = CStandInOwner;

}  // namespace formula_test
