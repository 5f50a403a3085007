// CVelmoraView: format changes that Undo, Redo and the format commands
// apply to the edited text, shown in the running editor.
#include "view/VelmoraView.h"

void CVelmoraView::ReflectCharFormatChange(int, DWORD, int, int)
{
    // FIXME(in-place edit): the editor's range takes the format.
}

void CVelmoraView::ReflectParaFormatChange(int, double, int, int)
{
    // FIXME(in-place edit): the editor's paragraphs take the format.
}

void CVelmoraView::ReflectBlockFormatChange(int, double)
{
    // FIXME(in-place edit): the editor follows the block's alignment,
    // margins and background.
}
