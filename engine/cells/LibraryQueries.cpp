// Questions about the library bar's selected item (see LibraryQueries.h),
// answered through the installed library bar interface.
#include "engine/cells/LibraryQueries.h"

#include "engine/cells/ShellServices.h"

namespace {

// The bar when it has a selected item with a master shape, else null.
const CLibraryBarSelection* SelectedMasterBar()
{
    const CLibraryBarSelection* bar = GetLibraryBarSelection();
    if (!bar || !bar->HasSelection(TRUE) || !bar->HasSelectedItem() || !bar->HasSelectedMaster())
        return nullptr;
    return bar;
}

}  // namespace

int GetLibraryItemPlacementKind()
{
    const CLibraryBarSelection* bar = SelectedMasterBar();
    if (!bar)
        return 0;
    return bar->IsSelectedMaster2D() ? 2 : 1;
}

BOOL IsSelectedLibraryItemFlagged()
{
    const CLibraryBarSelection* bar = SelectedMasterBar();
    return bar ? bar->GetSelectedMasterLockAspect() : FALSE;
}
