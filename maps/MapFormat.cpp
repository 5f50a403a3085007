// Applying the drawing's format map to a branch.
#include "maps/MapBranches.h"

void CMapBranches::FormatBranch(CPaint* /*pShape*/, BOOL /*bAllItems*/)
{
}
