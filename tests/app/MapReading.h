// What a reader sees of a map on its view, each check answering the
// problems it found as lines of text (none: the map reads well):
// upside-down or tilted texts, texts crossed by their lines, overlapping topics (or a topic on the theme),
// branches that do not start where their parent takes children, strokes
// that miss their line's ends, texts
// that do not fit their boxes or break inside a word, a central theme's text
// outside its outline, and shapes the view does not show.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CGroup;
class CPaint;
class CViewContext;

namespace mapreading {

using Problems = std::vector<std::string>;

// Every text is drawn at an angle in (-90, 90] degrees on the page.
Problems UpsideDownTexts(const CGroup& root);
// Every text is drawn level on the page, however its shape is turned.
Problems TiltedTexts(const CGroup& root);
// No branch line's laid-out text is crossed by the drawn outline of its own
// line, of its parent's line or of a line of its sub-branches.
Problems TextsOnLines(const CGroup& root, double dScale);
// No branch line's laid-out text is crossed by the drawn outline of any
// other branch's line (a sibling's, a cousin's): a reader loses the text
// under a line that is not its own.
Problems TextsOnOtherLines(const CGroup& root, double dScale);
// No two topic rectangles of map objects overlap, no topic reaches into the
// central theme's outline (a boxed topic by its drawn outline), and no two
// drawn texts overlap.
Problems OverlappingTopics(const CGroup& root);
// Each branch's begin point is within half a millimetre of the point where
// its parent takes children (a branch line's end, a theme's centre), and
// each branch line's drawn outline reaches both of its ends.
Problems DetachedBranches(const CGroup& root);
// Every text, laid out as drawing lays it out, fits its box and breaks
// lines only between words.
Problems TextsOutOfTheirBoxes(const CGroup& root, double dScale);
// The central theme's laid-out text lies inside its elliptic outline.
Problems ThemeTextOutsideOutline(const CGroup& root, double dScale);
// Every laid-out text of a shape drawn as a closed outline of straight
// sides (a boxed topic) lies inside that outline as drawn: the outline's
// corners, not the shape's Width and Height, which it may not follow.
Problems TextsOutsideTheirOutlines(const CGroup& root, double dScale);
// Every shape, and every text's laid-out box, lies inside the client
// rectangle of the view.
Problems ShapesOutOfView(const CGroup& root, const CViewContext& context, const RECT& client);

// The texts of the map objects (branches and theme), for the messages.
std::string Describe(const CPaint* pShape);

}  // namespace mapreading
