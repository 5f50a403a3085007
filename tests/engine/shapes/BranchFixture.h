// The set-up of the tests of branch placement and arrow keys: the page of
// shapes with a drawing that answers a map layout and hidden or locked
// layers and keeps the undo records it is handed while its transaction is
// open, and parents that name the connection point their children attach
// at, so that these tests do not depend on where the tree makes that point.
//
// The central theme is 200 x 100 about (1000, 1000) (box 900..1100 x
// 950..1050), its children attach at its centre. A branch's topic is a
// 40 x 20 box centred on its end (control 2), where its own children
// attach.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawingBase.h"
#include "tests/support/shapes/ShapeFixture.h"

class CBranchDrawing : public CTestDrawing {
public:
    struct Record {
        int nKind = 0;
        CCellOwner* pObject = nullptr;
        CDPoint point;  // the payload's point and index, when it has them
        int nIndex = -1;
    };
    int GetMapLayout() const override { return m_nLayout; }
    BOOL IsLayerVisible(int n) const override { return m_HiddenLayers.count(n) == 0 ? TRUE : FALSE; }
    BOOL IsLayerLocked(int n) const override { return m_LockedLayers.count(n) != 0 ? TRUE : FALSE; }
    BOOL IsUndoTransactionOpen() const override { return m_bOpen; }
    void AddUndoRecord(int nKind, CCellOwner* pObject, int nValue,
                       std::unique_ptr<CUndoPayload> pPayload) override;
    // The kinds recorded, e.g. "112 112".
    std::string Kinds() const;

    int m_nLayout = MAP_LAYOUT_RADIAL;
    std::set<int> m_HiddenLayers;
    std::set<int> m_LockedLayers;
    BOOL m_bOpen = FALSE;
    std::vector<Record> m_Records;
};

// A shape whose children attach at the connection point it names.
class CHubShape : public CTestShape {
public:
    int AddChildConnection() override { return m_nChildPoint; }
    int m_nChildPoint = 0;
};

class BranchFixture : public ::testing::Test {
protected:
    BranchFixture();

    // A box of w x h centred on the page point, with connection point 0 at
    // the local point, in the group (the page's root group when null).
    CHubShape* AddHub(int nRole, double w, double h, const CDPoint& centre, const CDPoint& point,
                      CGroup* pGroup = nullptr);
    static void AddControl(CPaint* pShape, double x, double y);
    CHubShape* AddTheme(CGroup* pGroup = nullptr);
    // A branch with its end at the page point, not yet attached.
    CHubShape* AddBranch(int nRole, const CDPoint& end, CGroup* pGroup = nullptr);
    // A branch at the end point in the parent's group, attached to the
    // parent where its end stays.
    CHubShape* AddSibling(CPaint* pParent, const CDPoint& end, int nRole = ROLE_SUB_CURVED);
    // A group in pInto whose frame is the rectangle of pInto's local space,
    // its local origin at the frame's top left.
    CGroup* AddGroup(CGroup* pInto, const CDRect& frame);
    // A group of the root whose local space is the page's, for shapes kept
    // apart from the page's other shapes.
    CGroup* AddBoard() { return AddGroup(m_Page.m_pRoot, CDRect(0, 0, 3000, 3000)); }
    static CDPoint EndOf(const CPaint* pBranch);

    CBranchDrawing m_Drawing;
    CShapePage m_Page;
};
