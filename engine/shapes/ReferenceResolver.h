// Reference resolution on shapes: the formula compiler's name resolver
// (CNameResolver), which the shapes library installs when it loads, and, for
// reference texts met outside the compiler ("setf", the shape classes), the
// cell a text names with a code that tells how the cell relates to its
// shape's geometry, and the numbers read back from glue formulas.
#pragma once

#include "engine/shapes/ReferenceCodes.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;
class CNameResolver;
class CPaint;

// The shapes' resolver. Loading the shapes library installs it
// (SetNameResolver); tests that install another put this one back.
CNameResolver* GetShapeNameResolver();

// The cell that a reference text ("Width", "Parent.Height",
// "Geometry1.X2", "ObjID7.OriginX") names in rShape, or null. rShape comes
// back as the shape that owns the cell. rCode is set for the cells listed
// in ReferenceCode and left as it was for every other cell. Unlike the
// compiler, "parent" does not test the parent's id, and "true", "false",
// "scale" and "item" name no cell. Creates no node and registers nothing.
CCell* ResolveReference(const CString& strText, CPaint*& rShape, int& rCode);

// The n of the first "ObjID<n>." in the text; -1 when there is none, the
// '.' is missing, or n is 0.
int ParseObjIDRef(LPCSTR pszText);
// The number after the first "Connect.X" ("Connect.Y"); -1 when absent or 0.
int ParseConnectXRef(LPCSTR pszText);
int ParseConnectYRef(LPCSTR pszText);
