// A map view without a window for the tests of its selection, rotation and
// undo records: a real document with one page shown through the view's own
// context, boxes, groups and lines on it laid out by a recalculation, and
// the document's undo transaction around a change.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/support/shapes/GlueEnds.h"
#include "view/VelmoraView.h"

// Points print as "(x, y)" in failure messages.
inline void PrintTo(const CDPoint& point, std::ostream* pStream)
{
    *pStream << "(" << point.x << ", " << point.y << ")";
}

// A path shape that is a line, whose ends a test glues directly; it counts
// the turns it is given.
class CTestLine : public CGlueEnds<CShape> {
public:
    CTestLine() { m_2D = 0; }
    int RotateInSelection(const CDPoint& centre, double dAngle, const std::vector<CPaint*>& turned) override
    {
        ++m_nTurns;
        return CGlueEnds<CShape>::RotateInSelection(centre, dAngle, turned);
    }
    int m_nTurns = 0;
};

class ViewSelectionFixture : public ::testing::Test {
protected:
    ViewSelectionFixture();
    ~ViewSelectionFixture() override;

    CViewContext& Context() const { return *m_pView->GetContext(); }
    // A box w x h with its pin in its middle at (x, y) of the group (the
    // page's root unless given), with a connection point in the middle of
    // each side (0 left, 1 bottom, 2 right, 3 top), laid out.
    CShape* AddBox(double x, double y, CGroup* pGroup = nullptr, double w = 40.0, double h = 20.0);
    // An empty group w x h at (x, y) on the root; members come with AddBox.
    CGroup* AddGroup(double x, double y, double w, double h);
    // A line from a to b on the root (parent units), free at both ends.
    CTestLine* AddLine(const CDPoint& a, const CDPoint& b);
    // The page's recalculation: every cell, bounds and glue brought up to
    // date.
    void Layout();
    // One undo transaction around the change; whether it was kept.
    bool Transaction(const std::function<void()>& fChange);
    static CDPoint Pin(const CPaint* pShape);
    static CDPoint Begin(const CPaint* pLine);
    static CDPoint End(const CPaint* pLine);

    CVelmoraDoc m_Doc;
    CVelmoraView* m_pView = nullptr;  // owned
    CPage* m_pPage = nullptr;
    CGroup* m_pRoot = nullptr;
};
