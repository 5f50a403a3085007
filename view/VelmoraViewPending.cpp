// Stand-ins of operations that work in progress fills in; each does the
// least its callers rely on, answering as the operation does when it cannot
// act.
#include "view/VelmoraView.h"

// filled by the drag preview
int CVelmoraView::BuildDragPreview()
{
    return 0;
}
