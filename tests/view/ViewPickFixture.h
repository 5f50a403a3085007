// The windowless map view of ViewSelectionFixture with the objects points
// are picked in: a path of two sections (lines, an arc, a spline), a
// connector, boxes with connection points and controls of every behaviour,
// and helpers that select them and read their picks.
#pragma once

#include <vector>

#include "engine/shapes/SmartConnector.h"
#include "tests/view/ViewSelectionFixture.h"

class ViewPickFixture : public ViewSelectionFixture {
protected:
    // A path 100 x 100 with its pin at (x, y) (local (u, v) on the page at
    // (x - 50 + u, y - 50 + v)): section 0 an open line-arc-line, start
    // (0, 0), line to (40, 0), arc to (80, 0) bowing to v = -12, line to
    // (80, 50); section 1 an open spline from (0, 60) through knots at
    // (50, 100) and (100, 60). With bConnector the same outline as a
    // connector's rows.
    CShape* AddPath(double x, double y, bool bConnector = false);
    // A connector from a to b (page units) on the root, free at both ends.
    CSmartConnector* AddConnector(const CDPoint& a, const CDPoint& b);
    // A horizontal guide through the page point on the root.
    CPaint* AddGuide(const CDPoint& at);
    // Ten controls on the shape, control n with X and Y behaviour n, at
    // local (2n, 1) and shown with the control handles.
    void AddControls(CPaint* pShape);

    // Selects the object as its own entry; the entry.
    CSelItem& Select(CPaint* pObject);
    CSelItem& Entry(const CPaint* pObject) const;
    // The picks of the object's entry as (handle, row, point) triples.
    std::vector<CSelPoint> Picks(const CPaint* pObject) const;
    CVelmoraView& View() const { return *m_pView; }
    void SetShift(bool bShift);
    void SetCtrl(bool bCtrl);
};

bool operator==(const CSelPoint& a, const CSelPoint& b);
void PrintTo(const CSelPoint& p, std::ostream* pStream);
