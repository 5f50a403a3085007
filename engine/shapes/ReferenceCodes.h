// The codes that tell how a cell named by a reference relates to its
// owner's geometry: the shapes' reference resolution reports them, and the
// geometry sections give them for their row cells.
#pragma once

enum ReferenceCode : int {
    REF_CODE_LOCAL_X = 1,   // LocPinX, TextWidth, TextOriginX, row X/A/C, connect X, control X
    REF_CODE_LOCAL_Y = 2,   // the same in y
    REF_CODE_WIDTH = 3,     // Width of a shape inside a group
    REF_CODE_HEIGHT = 4,    // Height of a shape inside a group
    REF_CODE_PARENT_X = 5,  // BeginX, EndX, OriginX of a shape inside a group
    REF_CODE_PARENT_Y = 6,  // BeginY, EndY, OriginY of a shape inside a group
    REF_CODE_TEXT_PIN_X = 7,
    REF_CODE_TEXT_PIN_Y = 8,
    REF_CODE_CONTROL_X2 = 9,   // control X with XBehavior 2 or 7
    REF_CODE_CONTROL_X3 = 10,  // 3 or 8
    REF_CODE_CONTROL_X4 = 11,  // 4 or 9
    REF_CODE_CONTROL_Y2 = 12,  // control Y with YBehavior 2 or 7
    REF_CODE_CONTROL_Y3 = 13,  // 3 or 8
    REF_CODE_CONTROL_Y4 = 14,  // 4 or 9
};
