// The records that a shape's members are made of: its nine transform cells,
// line format, fill record, selection-handle records, and the cell records of
// its connection points, control points, variables and actions. They consist
// of cells and plain values only, so they live here with the cells; the shape
// classes above hold them by value or in owned lists.
#pragma once

#include <cstdint>

#include "engine/cells/DRect.h"
#include "engine/cells/TypedCells.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Width, Height, Angle, PinX, PinY, FlipX, FlipY, LocPinX, LocPinY. Formulas
// name the pin cells "OriginX" and "OriginY", the others by their own names.
class CTransformCells {
public:
    // Cell copies (value, formula and kind) in the order Width, Height,
    // Angle, FlipX, FlipY, LocPinX, LocPinY, PinX, PinY.
    void Copy(const CTransformCells& other);

    CDoubleCell Width;
    CDoubleCell Height;
    CDoubleCell Angle;
    CDoubleCell PinX;
    CDoubleCell PinY;
    CBoolCell FlipX;
    CBoolCell FlipY;
    CDoubleCell LocPinX;
    CDoubleCell LocPinY;
};

// Line pattern 0 none, 1 solid, 2-16 dashed; weight in page units; colour an
// index into the document palette; begin and end line-end styles (0 none) and
// the line-end size class.
class CLineFormat {
public:
    bool operator==(const CLineFormat& other) const = default;

    int32_t LinePattern = 1;
    int32_t LineWeight = 1;
    BYTE LineColor = 0;
    int32_t LineBegin = 0;
    int32_t LineEnd = 0;
    int32_t LineEndSize = 2;
};

// Fill and shadow. Colours are palette indexes; the fill colour is a cell so
// that formulas ("FillForegnd") can drive it. Patterns: 0 none, 1 solid,
// 2-49 patterns, 50-53 graded fills.
class CFillRecord {
public:
    CFillRecord();
    // Copies the colour cell (value, formula and kind) and the other fields.
    void Copy(const CFillRecord& other);

    CByteCell FillColor;  // 15 (white)
    BYTE FillPatColor = 0;
    BYTE ShadowColor = 0;
    BYTE ShadowPatColor = 15;
    int32_t FillPattern = 1;
    int32_t ShadowPattern = 0;
};

// One of the eight selection handles of a shape (or of a text box).
class CHandleRecord {
public:
    CDPoint m_Pos;  // local units
    int32_t m_bPresent = 1;
    int32_t m_bGlued = 0;  // glued to a guide
};

// A connection point: two double cells in the shape's local coordinates. The
// formulas reach them as "Connect.X<n>" and "Connect.Y<n>".
class CCellPoint {
public:
    CDoubleCell X;
    CDoubleCell Y;
};

// A control point ("Controls.X<n>" ...). The behaviour bytes say how the
// point follows the shape; a control whose active byte is 0 is not drawn.
class CShapeControl {
public:
    CDoubleCell X;
    CDoubleCell Y;
    CDoubleCell XDyn;
    CDoubleCell YDyn;
    CByteCell XBehaviour;
    CByteCell YBehaviour;
    BYTE m_nFlag = 0;
    BYTE m_bActive = 1;
    CString m_strComment;
};

// A user variable row ("Variables.X<n>", "Variables.Y<n>").
class CShapeVariable {
public:
    CDoubleCell X;
    CDoubleCell Y;
};

// A context action: the action formula, its menu text and prompt, and two
// flags. The Action cell carries the no-dependency mark: its formula runs
// when the user picks the action, never because a cell it reads changed.
class CShapeAction {
public:
    CShapeAction();

    CDoubleCell Action;
    CStringCell Menu;
    CStringCell Prompt;
    CBoolCell Checked;
    CBoolCell Disabled;
};
