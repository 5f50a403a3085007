// The stand-in formula context is header-only; this file gives the support
// library's archive a member of its own header.
#include "tests/support/cells/StandInFormulaContext.h"
