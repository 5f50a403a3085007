// The selection list's entries: one per selected top object, with the
// member of a group that is active and the sub-elements (handles, rows,
// points) the editing code has picked; and the per-object state of a
// handle drag.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"

class CPaint;

// What the picked sub-elements of an entry are (CSelItem::m_nPointKind).
// Vertices and connection points may be picked several at once; every other
// kind holds one element.
enum PointKind : int {
    pointNone = -1,
    pointVertex = 0,        // (section, row, handle of the row: 0 the vertex, 1-3 its controls)
    pointSizeHandle = 1,    // element: the handle number
    pointRotateHandle = 2,  // element: the handle number
    pointEndPoint = 3,      // element: 0 the begin, any other the end
    pointPin = 4,
    pointTextBlockSide = 5,    // element: the text block's handle number
    pointTextBlockCorner = 6,  // element: the text block's handle number
    pointNoMove = 7,           // nothing moves
    pointConnection = 8,       // element: the connection point number
    pointControl = 9,          // element: the control row
};

// A picked sub-element: the handle or section number, the row number and
// the point number within the row (the view's hit indexes when it was
// picked).
struct CSelPoint {
    int nHandle = -1;
    int nRow = -1;
    int nPoint = -1;
};

class CSelItem {
public:
    CSelItem(CPaint* pShape, CPaint* pSubShape)
        : m_pShape(pShape)
        , m_pSubShape(pSubShape)
    {
    }

    CPaint* m_pShape;     // the selected top object (not owned)
    CPaint* m_pSubShape;  // the active sub-object; m_pShape when the whole object is meant
    std::vector<CSelPoint> m_points;
    int m_nPointKind = -1;  // the hit kind m_points was filled under; -1 nothing picked
};

// One object of a handle drag or rotation: its selection index, the handle
// dragged and the point it started from (page units).
struct CHandleDrag {
    int nSelection = -1;
    int nHandle = -1;
    CDPoint pt;
};

// A control point to put back: the index of its object in a list, the
// control's number and its point in the object's coordinates.
struct CGluedControl {
    int nObject = -1;
    int nControl = -1;
    CDPoint pt;
};
