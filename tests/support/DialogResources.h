// Dialog templates made in code for tests that register a resource module of
// their own: a control record and a dialog record in the resource compiler's
// form, with the 8-point "MS Shell Dlg" font that the project's dialogs use.
// Header-only, so that every test program can use it without a link change.
#pragma once

#include <cstddef>

#include "platform/base/ResourceRecords.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/WindowTypes.h"

namespace testdialog {

// One control at x, y of size cx, cy (dialog units); style is the whole
// style, WS_CHILD and WS_VISIBLE included where wanted.
inline platform::DialogControlResource Control(const char* className, const char* text, int id, SHORT x,
                                               SHORT y, SHORT cx, SHORT cy, DWORD style)
{
    platform::DialogControlResource control;
    control.className = className;
    control.text.name = text;
    control.id = static_cast<DWORD>(id);
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.style = style;
    return control;
}

// A dialog of size cx, cy at 0, 0 with the controls (which must outlive it),
// in the 8-point shell font: DS_SETFONT is added to style.
inline platform::DialogResource Dialog(UINT id, DWORD style, const char* caption,
                                       const platform::DialogControlResource* controls, size_t count,
                                       SHORT cx, SHORT cy)
{
    platform::DialogResource dialog;
    dialog.id = id;
    dialog.style = style | DS_SETFONT;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.caption = caption;
    dialog.font.pointSize = 8;
    dialog.font.face = "MS Shell Dlg";
    dialog.controls = controls;
    dialog.controlCount = count;
    return dialog;
}

}  // namespace testdialog
