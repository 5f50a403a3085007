// The set-up of the branch operations' tests: a real document (undo, format
// map, fonts) with one page, a stand-in view context, CFakeMapView playing
// the view, and masters drawn as the built-in libraries draw them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "maps/MapBranches.h"
#include "platform/host/TestDriver.h"
#include "tests/maps/FakeMapView.h"
#include "tests/support/render/StandInContext.h"

// A document without views or template.
class CMapTestDoc : public CVelmoraDoc {};

class MapFixture : public ::testing::Test {
protected:
    MapFixture();
    ~MapFixture() override;

    CDrawing& Drawing() { return *m_Doc.GetDrawing(); }
    CGroup* Root() { return m_pPage->GetRootGroup(); }
    CUndoHistory& History() { return *Drawing().GetUndoHistory(); }
    // The kinds of the current transaction, oldest first: "106 48 129".
    std::string Kinds();
    // A copy of the master of the role put on the page at the page point,
    // prepared as the page prepares a loaded shape.
    CPaint* AddMaster(int nRole, const CDPoint& at);
    // A plain box of 100 x 60 about the point: a path shape (with a text
    // block) or an empty group (without one), its bounds measured.
    CPaint* AddBox(const CDPoint& at, bool bText);
    // The central theme master (a 200 x 100 ellipse) with its pin at the
    // page point and its bounds measured: 100 either side in x, 50 in y.
    CPaint* AddTheme(const CDPoint& at);
    // The branch's tip put at the page point, its own block following.
    // Insert spreads a new branch's siblings: tips are set once all are in.
    void SetTip(CPaint* pBranch, const CDPoint& tip);
    // A control point (0 start, 1 tip) in page coordinates.
    static CDPoint Control(const CPaint* pShape, int n);
    // Inserts a branch of the role below the parent in one transaction as
    // Add Branch does; the new shape.
    CPaint* Insert(int nRole, CPaint* pParent);
    // Writes the built-in libraries into a folder of the test and loads
    // them; false when they could not be loaded.
    bool LoadLibraries();
    // Undo and Redo recalculate the page once, at the end of the step, as
    // the document does through the view that shows the page.
    bool Undo() { return Step(false); }
    bool Redo() { return Step(true); }
    bool Step(bool bRedo);
    int MemberIndex(const CPaint* pShape) { return Root()->IndexOfMember(pShape); }

    platform::CTestDriver m_driver;
    CStandInContext m_Context;
    CMapTestDoc m_Doc;
    CPage* m_pPage = nullptr;
    CFakeMapView m_View;
    CMapBranches m_Branches{m_View};
    bool m_bLibraries = false;
};
