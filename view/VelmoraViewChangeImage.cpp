// The view's Change Image command (1241): the "Central Theme" dialog over
// the view, then the selected central theme replaced by the picture chosen.
#include "maps/ChangeImage.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnChangeImage()
{
    CChangeImage(*this).Run(this);
}
