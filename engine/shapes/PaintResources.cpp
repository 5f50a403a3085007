// CPaint: the drawing resources that all shapes share.
#include "engine/shapes/Paint.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"

CPen* CPaint::GetSelectionPen()
{
    // Made on first use, after the GDI's own object table, so that it is
    // deleted before that table goes at exit.
    static CPen s_Pen(PS_DOT, 1, RGB(14, 173, 201));
    return &s_Pen;
}
