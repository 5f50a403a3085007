// Resolving cell references outside the compiler: a reference text to the
// cell it names (the "setf" function and the shape classes), with a code
// that tells how the cell relates to its shape's geometry, and the numbers
// the shape classes read back from the glue formulas they wrote.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;
class CPaintBase;

// Codes of ResolveReference: how a cell relates to the geometry.
enum ReferenceCode : int {
    REF_CODE_LOCAL_X = 1,        // LocPinX, TextWidth, TextOriginX, row X/A/C, connect X, control X
    REF_CODE_LOCAL_Y = 2,        // the same in y
    REF_CODE_WIDTH = 3,          // Width of a shape inside a group
    REF_CODE_HEIGHT = 4,         // Height of a shape inside a group
    REF_CODE_PARENT_X = 5,       // BeginX, EndX, OriginX of a shape inside a group
    REF_CODE_PARENT_Y = 6,       // BeginY, EndY, OriginY of a shape inside a group
    REF_CODE_TEXT_PIN_X = 7,
    REF_CODE_TEXT_PIN_Y = 8,
    REF_CODE_CONTROL_X2 = 9,     // control X with XBehavior 2 or 7
    REF_CODE_CONTROL_X3 = 10,    // 3 or 8
    REF_CODE_CONTROL_X4 = 11,    // 4 or 9
    REF_CODE_CONTROL_Y2 = 12,    // control Y with YBehavior 2 or 7
    REF_CODE_CONTROL_Y3 = 13,    // 3 or 8
    REF_CODE_CONTROL_Y4 = 14,    // 4 or 9
};

// The cell that a reference text ("Width", "Parent.Height",
// "Geometry1.X2", "ObjID7.OriginX") names in rShape, or null. rShape comes
// back as the shape that owns the cell. rCode is set for the cells listed
// in ReferenceCode and left as it was for every other cell. Unlike the
// compiler, "parent" does not test the parent's id, and "true", "false",
// "scale" and "item" name no cell. Creates no node and registers nothing.
CCell* ResolveReference(const CString& strText, CPaintBase*& rShape, int& rCode);

// The n of the first "ObjID<n>." in the text; -1 when there is none, the
// '.' is missing, or n is 0.
int ParseObjIDRef(LPCSTR pszText);
// The number after the first "Connect.X" ("Connect.Y"); -1 when absent or 0.
int ParseConnectXRef(LPCSTR pszText);
int ParseConnectYRef(LPCSTR pszText);
