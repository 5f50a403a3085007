// The parameters a link gives a program, split into the argument list the
// program is started with. Nothing here is a shell: the only rules are the
// blank between arguments and the double quote that groups blanks into one.
#pragma once

#include <vector>

#include "platform/base/String.h"

namespace platform {

// Splits at runs of blanks (space and tab); a double quote starts or ends a
// group in which blanks are characters, and is itself removed, so that
// "a b"c is the one argument `a bc` and "" an empty one. A quote left open
// runs to the end. Every other byte ($, `, ;, |, *, ~, backslash, control
// characters) is an ordinary character of its argument.
std::vector<CString> SplitLinkArguments(const CString& parameters);

// A program part and the parameters after it, as a link's command line
// holds them: a line that starts with a double quote gives the quoted part
// as the program (an open quote takes the rest) and what follows one blank
// after the closing quote as the parameters; otherwise the program ends at
// the first blank and the parameters follow it.
void SplitProgramLine(const CString& line, CString& program, CString& parameters);

}  // namespace platform
