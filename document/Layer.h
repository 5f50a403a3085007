// CLayer: one of a drawing's nine layers, which every shape names by index:
// whether its shapes are drawn, whether they can be selected and changed,
// its name, and the colour its shapes' outlines take when it is coloured.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CLayer {
public:
    // Visible, unlocked, not coloured, no name; the colour is the window
    // manager's inactive-border colour at the moment of construction.
    CLayer();

    BYTE Visible = 1;
    BYTE Locked = 0;
    CString LayerName;
    BYTE Colored = 0;
    COLORREF Color = 0;
};
