// Stand-ins of operations that later work fills in; each answers as the
// operation does when it cannot act.
#include "view/VelmoraView.h"

// filled by the drag preview
int CVelmoraView::BuildDragPreview()
{
    return 0;
}
