// Where a branch line's text stands against its line: level on the page, on
// the underline that runs from the line's free end back towards the parent,
// clear of the underline and of the end the sub-branches leave.
#pragma once

#include <string>
#include <vector>

#include "engine/cells/DRect.h"

class CTextBlock;

namespace linetext {

// The angle the text is drawn at on the page, in radians (0: level),
// through its owner's turns and flips.
double DrawnAngle(const CTextBlock& text);

// The problems of the text's box against the line drawn from b to e on the
// page (none: it reads well there).
std::vector<std::string> OnTheUnderline(const CTextBlock& text, const CDPoint& b, const CDPoint& e);

}  // namespace linetext
