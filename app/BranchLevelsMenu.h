// The View menu's Branch Levels submenu, rebuilt to the active map's depth
// when the View menu opens.
#pragma once

#include "platform/user/WindowTypes.h"

class CMenu;
class CVelmoraView;

// The submenu of the View menu that holds "All" (its first item), or null.
HMENU FindBranchLevelsPopup(HMENU hViewMenu);
// Rebuilds the Branch Levels submenu of viewMenu for the view's page:
// "All", "No levels" and an item for each level up to one above the
// deepest (no further than the deepest level the commands reach). A
// submenu of the right size is left as it is. The page showing more levels
// than it has goes back to all.
void BuildBranchLevelsMenu(CVelmoraView& view, CMenu& viewMenu);
