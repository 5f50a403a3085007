// Stand-ins for operations of the view that other work fills in; each does
// the least its callers need meanwhile.
#include "view/VelmoraView.h"

// filled by the cursor and status prompt
void CVelmoraView::UpdateCursor(const CDPoint&)
{
}
