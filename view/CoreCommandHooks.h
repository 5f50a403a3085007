// What the view's core commands hand to features that come later. A hook
// does nothing until it is installed (the text-note bar installs its own;
// tests play it), and its command stays disabled meanwhile.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class CVelmoraView;

// The text-note bar on the view's first selected map node: n is 1 to show
// it (Add or Edit Text Note, a click on a note mark), 0 to follow a new
// selection.
using ShowTextNoteHook = std::function<void(CVelmoraView& view, int n)>;
// Installs the hook (an empty one uninstalls it).
void SetShowTextNoteHook(ShowTextNoteHook hook);
BOOL IsShowTextNoteHookSet();
