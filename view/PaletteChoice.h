// The More Colors dialogs of the view's line, fill, text and text
// background commands: the dialog library's palette dialog on the
// drawing's 256 colours.
#pragma once

class CDrawing;

// The dialog with the cell nMarked marked (-1: none); the chosen index, or
// -1 after Cancel or when the dialog cannot be made (a message says so).
int ChooseFromPalette(CDrawing& drawing, int nMarked);
