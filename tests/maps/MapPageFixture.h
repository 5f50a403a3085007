// A map on a page for the tests of map trees, deletion and symbols: a real
// drawing with one page, a stand-in view context, a test document over the
// drawing (Undo and Redo), and a CFakeMapView playing the view. Branches are
// groups with two controls whose text is their name; a branch may carry a
// symbol group (member 0).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "tests/maps/FakeMapView.h"
#include "tests/support/render/StandInContext.h"

// A group whose text is its name (the sort reads texts).
class CNamedGroup : public CGroup {
public:
    CString GetText() override { return GetName(); }
    std::unique_ptr<CPaint> Clone() const override;
};

// The document over the drawing: Undo and Redo, no views.
class CMapTestDocument : public CDocumentBase {
public:
    explicit CMapTestDocument(CDrawing* pDrawing)
        : m_pDrawing(pDrawing)
    {
    }
    CDrawing* GetDrawing() const override { return m_pDrawing; }
    void SetModifiedFlag(BOOL) override {}
    void UpdateUndoMenu() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    int GetViewCount() const override { return 0; }
    CMapViewBase* GetMapView(int) const override { return nullptr; }
    CMapViewBase* GetActiveMapView() const override { return nullptr; }
    BOOL GetPrintLayout(CPrintLayout&) const override { return FALSE; }
    double GetPrintMargin() const override { return 0.0; }
    void GetFitPagesGrid(int& nAcross, int& nDown) const override { nAcross = nDown = 1; }

private:
    CDrawing* m_pDrawing;
};

class MapPage {
public:
    MapPage();
    ~MapPage();
    MapPage(const MapPage&) = delete;
    MapPage& operator=(const MapPage&) = delete;

    // A plain shape of the role on the page's root group, its bounds the
    // page box (lo, hi).
    CNamedGroup* AddTheme(const char* pszName, CDPoint lo, CDPoint hi);
    // A branch (role 3 unless given) named pszName, hung on pParent in the
    // registry (none: not hung); its line ends at page height dEnd,
    // pointing left or right of its start.
    CNamedGroup* AddBranch(const char* pszName, CPaint* pParent, bool bLeft, double dEnd,
                           int nRole = ROLE_MAIN_CURVED);
    // The branch's symbol group (made on first use, member 0, 100 wide, its
    // first member a frame of role 0).
    CGroup* SymbolGroup(CGroup* pBranch);
    // A symbol of the code and width at local x in the group.
    CPaint* AddSymbol(CGroup* pGroup, int nCode, double dWidth, double dX);
    // Control 1 of the branch glued by formulas naming the parent, as a
    // file leaves it (the registry is not told).
    static void Glue(CPaint* pBranch, const CPaint* pParent);
    // Lists pChild under pParent in the registry.
    void Hang(CPaint* pParent, CPaint* pChild);

    // The tree as text: "name(child child(...))".
    static std::string Text(CShapeTreeItem item);

    // The kinds of the last committed transaction, in recording order, and
    // the value of its records of kind nKind.
    std::vector<int> LastKinds() const;
    std::vector<int> LastValues(int nKind) const;

    bool Undo() { return m_Document.OnEditUndo() != FALSE; }
    bool Redo() { return m_Document.OnEditRedo() != FALSE; }

    CStandInContext m_Context;
    CDrawing m_Drawing;
    CMapTestDocument m_Document{&m_Drawing};
    CPage* m_pPage = nullptr;
    CGroup* m_pRoot = nullptr;
    CFakeMapView m_View;
};
