// The integer expressions of #if and #elif lines, evaluated after macro
// expansion and defined(): C's operators and precedence on 64-bit signed
// values, identifiers that are left count as 0.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/rc/Token.h"

namespace krc {

// Throws CompileError for a malformed expression or a division by zero in a
// part that is evaluated (the untaken side of && || ?: may divide by zero).
int64_t EvaluateCondition(const std::vector<Token>& tokens, const SourceLocation& location);

}  // namespace krc
