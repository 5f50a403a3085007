// Where a branch line's text stands against its line: level on the page,
// behind the line's free end and clear of the line, near that end.
#pragma once

#include <string>
#include <vector>

#include "engine/cells/DRect.h"

class CTextBlock;

namespace linetext {

// The problems of the text's box against the line drawn from b to e on the
// page (none: it reads well there).
std::vector<std::string> BesideTheEnd(const CTextBlock& text, const CDPoint& b, const CDPoint& e);

}  // namespace linetext
