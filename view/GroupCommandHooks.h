// What Ungroup hands to a feature that comes later: the conversion of a
// metafile picture into a group of editable shapes. Until it is installed
// nothing is converted and Ungroup leaves pictures as they are (tests play
// it).
#pragma once

#include <functional>

class CGroup;
class CVectorPictureMF;
class CVelmoraView;

// Replaces the picture, a top-level object of the view's page, by a new
// group at the picture's place in the page's root group, inside the open
// undo transaction (the group's arrival and the picture's leaving recorded
// there); answers the group, or null when nothing was converted and the
// picture stays. Ungroup takes a picture the hook left in the page out
// itself, and gives its id back.
using ConvertMetafileHook = std::function<CGroup*(CVelmoraView& view, CVectorPictureMF* pPicture)>;
// Installs the hook (an empty one uninstalls it).
void SetConvertMetafileHook(ConvertMetafileHook hook);
