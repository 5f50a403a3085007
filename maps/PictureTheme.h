// BuildPictureTheme: a picture made a central theme, a group of the picture
// and a text box whose place follows the group's "Reposition Text" control,
// so that the text can be dragged across the picture.
#pragma once

#include <functional>
#include <memory>

#include "engine/cells/DRect.h"

class CGroup;
class CPaint;

// Makes the text box of a picture theme: its parent the group, its pin at
// the point given (the group's coordinates), its text set.
using TextBoxBuilder = std::function<std::unique_ptr<CPaint>(CGroup& theme, const CDPoint& at)>;

// The group around pPicture (whose pin goes to its centre, so that it fills
// the group's box) and the builder's text box, the control at the factors
// of the group's size (null: the centre). Null when the builder made none.
std::unique_ptr<CPaint> BuildPictureTheme(std::unique_ptr<CPaint> pPicture, const TextBoxBuilder& builder,
                                          const CDPoint* pFactors);
