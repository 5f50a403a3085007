// The hover tips of the map view: what the pointer rests on asks the view's
// tooltip window for a comment, a symbol's name, a note or a link.
#include "view/VelmoraView.h"

void CVelmoraView::HideMapTip()
{
}
