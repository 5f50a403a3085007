// The map view's selection list: which object an entry holds, what is
// refused, the restyle of the marks at the 25-entry limit, the filters of
// DeselectAll, reordering and replacing entries, the active member of a
// group, and the text-note bar that follows the selection.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/view/ViewSelectionFixture.h"
#include "view/MapViewServices.h"

namespace {

class ViewSelection : public ViewSelectionFixture {
protected:
    CGuide* AddGuide(double x)
    {
        auto pGuide = std::make_unique<CGuide>(m_pRoot, CDPoint(x, 0.0), 0);
        CGuide* pRaw = pGuide.get();
        pRaw->SetViewContext(&Context());
        m_pRoot->AddChild(std::move(pGuide));
        pRaw->EndHandleDrag(0);
        return pRaw;
    }
    std::vector<CPaint*> Entries() const
    {
        std::vector<CPaint*> shapes;
        for (const auto& pItem : *m_pView->GetSelection())
            shapes.push_back(pItem->m_pShape);
        return shapes;
    }
    CSelItem& Entry(int n) const { return *(*m_pView->GetSelection())[static_cast<size_t>(n)]; }
};

TEST_F(ViewSelection, EntryHoldsTheTopGroupAndIsFoundByGroupAndMember)
{
    CGroup* pGroup = AddGroup(200.0, 200.0, 100.0, 100.0);
    CShape* pMember = AddBox(30.0, 30.0, pGroup);
    CShape* pLoose = nullptr;
    auto pOutside = std::make_unique<CShape>();  // on no page: its chain ends
    pLoose = pOutside.get();
    struct Case {
        const char* id;
        CPaint* pObject;
        BOOL bTopGroup;
        CPaint* pExpectedEntry;
    };
    const Case kCases[] = {
        {"member-top-group", pMember, TRUE, pGroup},
        {"member-alone", pMember, FALSE, pMember},
        {"group-itself", pGroup, TRUE, pGroup},
        {"chain-ends-before-the-root", pLoose, TRUE, pLoose},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pView->DeselectAll(-1);
        m_pView->SelectShape(c.pObject, c.bTopGroup);
        ASSERT_EQ(m_pView->GetSelectionCount(), 1);
        EXPECT_EQ(Entry(0).m_pShape, c.pExpectedEntry);
        EXPECT_EQ(Entry(0).m_pSubShape, c.pObject);
        EXPECT_EQ(Entry(0).m_nPointKind, -1);
        EXPECT_TRUE(Entry(0).m_points.empty());
        EXPECT_EQ(m_pView->FindInSelection(c.pExpectedEntry), 0);
        EXPECT_EQ(m_pView->FindInSelection(c.pObject), 0);
        EXPECT_EQ(m_pView->GetSelectedSubShape(c.pExpectedEntry), c.pObject);
        // Selecting again, by the entry's object, the same way or with its
        // group, adds nothing: an object is in one entry at most.
        m_pView->SelectShape(c.pExpectedEntry, FALSE);
        m_pView->SelectShape(c.pObject, c.bTopGroup);
        m_pView->SelectWithRemembered(c.pObject);
        EXPECT_EQ(m_pView->GetSelectionCount(), 1);
    }
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelection, HiddenLockedOrUndisplayedObjectsAreRefused)
{
    CDrawing* pDrawing = m_Doc.GetDrawing();
    pDrawing->GetLayer(2)->Visible = 0;
    pDrawing->GetLayer(3)->Locked = 1;
    CShape* pBox = AddBox(100.0, 100.0);
    CGuide* pGuide = AddGuide(500.0);
    // A branch on level 3 while the page shows two levels: its level hides
    // it, but only an object with a layer is tested.
    CGroup* pBranch = AddGroup(300.0, 300.0, 60.0, 30.0);
    pBranch->SetRole(ROLE_SUB_CURVED);
    pBranch->SetLevel(3);
    struct Case {
        const char* id;
        CPaint* pObject;
        int nLayer;
        int nBranchLevels;
        int nShowGuides;
        bool bAdded;
    };
    const Case kCases[] = {
        {"visible-layer", pBox, 1, -1, 1, true},           {"hidden-layer", pBox, 2, -1, 1, false},
        {"locked-layer", pBox, 3, -1, 1, false},           {"no-layer", pBox, -1, -1, 1, true},
        {"branch-level-hidden", pBranch, 0, 2, 1, false},  {"branch-level-shown", pBranch, 0, 3, 1, true},
        {"branch-without-layer", pBranch, -1, 2, 1, true}, {"guide-shown", pGuide, -1, -1, 1, true},
        {"guide-not-shown", pGuide, -1, -1, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pView->DeselectAll(-1);
        c.pObject->SetLayer(c.nLayer);
        m_pRoot->SetBranchLevels(c.nBranchLevels);
        pDrawing->SetShowGuides(c.nShowGuides);
        m_pView->SelectShape(c.pObject, TRUE);
        EXPECT_EQ(m_pView->FindInSelection(c.pObject) == 0, c.bAdded);
        EXPECT_EQ(m_pView->GetSelectionCount(), c.bAdded ? 1 : 0);
    }
    m_pRoot->SetBranchLevels(-1);
    pDrawing->SetShowGuides(1);
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelection, CrossingTwentyFiveEntriesRestylesEveryEntry)
{
    // 27 boxes in a row; box 0 is far from the last ones, so its area joins
    // the update rectangle only when every entry's marks are redrawn.
    std::vector<CShape*> boxes;
    for (int i = 0; i < 27; ++i)
        boxes.push_back(AddBox(100.0 + 100.0 * i, 100.0));
    struct Case {
        const char* id;
        int nSelected;  // boxes 0.. selected first
        bool bSelect;   // select the next box, or deselect the last one
        BYTE bPointSelection;
        bool bRestyled;
    };
    const Case kCases[] = {
        {"select-26th", 25, true, 0, true},
        {"select-25th", 24, true, 0, false},
        {"select-27th", 26, true, 0, false},
        {"select-26th-while-points-picked", 25, true, 1, false},
        {"deselect-back-to-25", 26, false, 0, true},
        {"deselect-to-24", 25, false, 0, false},
        {"deselect-to-26", 27, false, 0, false},
        {"deselect-back-to-25-while-points-picked", 26, false, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pView->DeselectAll(-1);
        for (int i = 0; i < c.nSelected; ++i)
            m_pView->SelectShape(boxes[static_cast<size_t>(i)], FALSE);
        m_pView->m_bPointSelection = c.bPointSelection;
        Context().SetInvalidRect(CDRect());
        CShape* pChanged = c.bSelect ? boxes[static_cast<size_t>(c.nSelected)]
                                     : boxes[static_cast<size_t>(c.nSelected - 1)];
        if (c.bSelect)
            m_pView->SelectShape(pChanged, FALSE);
        else
            m_pView->DeselectShape(pChanged);
        EXPECT_EQ(m_pView->GetSelectionCount(), c.bSelect ? c.nSelected + 1 : c.nSelected - 1);
        const CDRect& dirty = Context().GetInvalidRect();
        EXPECT_TRUE(dirty.ContainsPoint(Pin(pChanged))) << "the object itself is always redrawn";
        EXPECT_EQ(dirty.ContainsPoint(Pin(boxes[0])), c.bRestyled);
    }
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelection, DeselectAllFilters)
{
    CShape* pOnLayer1 = AddBox(100.0, 100.0);
    CShape* pOnLayer2 = AddBox(200.0, 100.0);
    CGuide* pGuide = AddGuide(700.0);
    CGroup* pGroup = AddGroup(300.0, 300.0, 100.0, 100.0);
    CShape* pMember = AddBox(20.0, 20.0, pGroup);
    CGroup* pBranch = AddGroup(500.0, 300.0, 60.0, 30.0);
    CShape* pAttached = AddBox(600.0, 100.0);
    CShape* pPlain = AddBox(400.0, 100.0);
    pOnLayer1->SetLayer(1);
    pOnLayer2->SetLayer(2);
    pMember->SetLayer(2);
    pBranch->SetRole(ROLE_SUB_CURVED);
    pBranch->SetLevel(3);
    pAttached->SetOwnerObject(pBranch, 0);
    const std::vector<CPaint*> all = {pOnLayer1, pOnLayer2, pGuide, pGroup, pBranch, pAttached, pPlain};
    struct Case {
        const char* id;
        int nFilter;
        int nBranchLevels;
        std::vector<CPaint*> kept;
    };
    const Case kCases[] = {
        {"all", -1, -1, {}},
        {"guides", -2, -1, {pOnLayer1, pOnLayer2, pGroup, pBranch, pAttached, pPlain}},
        {"layer-2-and-groups-holding-it", 2, -1, {pOnLayer1, pGuide, pBranch, pAttached, pPlain}},
        {"layer-1", 1, -1, {pOnLayer2, pGuide, pGroup, pBranch, pAttached, pPlain}},
        {"handles-only", -3, -1, all},
        {"levels-all-shown", -4, -1, all},
        {"levels-two-shown", -4, 2, {pOnLayer1, pOnLayer2, pGuide, pGroup, pPlain}},
        {"levels-three-shown", -4, 3, all},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pRoot->SetBranchLevels(-1);
        m_pView->DeselectAll(-1);
        for (CPaint* pObject : all) {
            m_pView->SelectShape(pObject, FALSE);
            pObject->SetHotHandle(4);
        }
        ASSERT_EQ(m_pView->GetSelectionCount(), static_cast<int>(all.size()));
        m_pRoot->SetBranchLevels(c.nBranchLevels);
        m_pView->m_bPointSelection = 1;
        EXPECT_EQ(m_pView->DeselectAll(c.nFilter), 0);
        EXPECT_EQ(Entries(), c.kept);
        EXPECT_EQ(m_pView->m_bPointSelection, 0);
        for (CPaint* pObject : all) {
            const bool bKept = m_pView->FindInSelection(pObject) >= 0;
            const bool bReset = !bKept || c.nFilter == -3;
            EXPECT_EQ(pObject->GetHotHandle(), bReset ? -1 : 4) << pObject->ObjID();
        }
    }
    m_pRoot->SetBranchLevels(-1);
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelection, MakePrimarySelectionMovesTheEntryFirstAndMakesItWhole)
{
    CGroup* pFirst = AddGroup(100.0, 100.0, 80.0, 80.0);
    CShape* pFirstMember = AddBox(20.0, 20.0, pFirst);
    CShape* pBox = AddBox(300.0, 100.0);
    CGroup* pLast = AddGroup(500.0, 100.0, 80.0, 80.0);
    CShape* pLastMember = AddBox(20.0, 20.0, pLast);
    CShape* pStranger = AddBox(700.0, 100.0);
    struct Case {
        const char* id;
        CPaint* pObject;
        std::vector<CPaint*> order;
        CPaint* pFirstSub;  // the active sub-object of entry 0 afterwards
    };
    const Case kCases[] = {
        {"already-first-keeps-its-member", pFirst, {pFirst, pBox, pLast}, pFirstMember},
        {"by-group", pLast, {pLast, pFirst, pBox}, pLast},
        {"by-member", pLastMember, {pLast, pFirst, pBox}, pLast},
        {"middle", pBox, {pBox, pFirst, pLast}, pBox},
        {"not-selected", pStranger, {pFirst, pBox, pLast}, pFirstMember},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pView->DeselectAll(-1);
        m_pView->SelectWithRemembered(pFirstMember);
        m_pView->SelectShape(pBox, FALSE);
        m_pView->SelectWithRemembered(pLastMember);
        m_pView->MakePrimarySelection(c.pObject);
        EXPECT_EQ(Entries(), c.order);
        EXPECT_EQ(Entry(0).m_pSubShape, c.pFirstSub);
    }
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelection, ReplaceInSelectionRenamesBothFields)
{
    CGroup* pGroup = AddGroup(100.0, 100.0, 80.0, 80.0);
    CShape* pMember = AddBox(20.0, 20.0, pGroup);
    CShape* pBox = AddBox(300.0, 100.0);
    CShape* pNewMember = AddBox(30.0, 30.0, pGroup);
    CShape* pNewBox = AddBox(500.0, 100.0);
    m_pView->SelectWithRemembered(pMember);
    m_pView->SelectShape(pBox, FALSE);
    m_pView->ReplaceInSelection(pMember, pNewMember);
    m_pView->ReplaceInSelection(pBox, pNewBox);
    EXPECT_EQ(Entry(0).m_pShape, pGroup);
    EXPECT_EQ(Entry(0).m_pSubShape, pNewMember);
    EXPECT_EQ(Entry(1).m_pShape, pNewBox);
    EXPECT_EQ(Entry(1).m_pSubShape, pNewBox);
    EXPECT_EQ(m_pView->FindInSelection(pBox), -1);
    m_pView->DeselectAll(-1);
}

TEST_F(ViewSelection, ActiveMemberOfASelectedGroup)
{
    CGroup* pGroup = AddGroup(100.0, 100.0, 80.0, 80.0);
    CShape* pMember = AddBox(20.0, 20.0, pGroup);
    CGroup* pTheme = AddGroup(300.0, 100.0, 80.0, 80.0);
    CShape* pThemeText = AddBox(20.0, 20.0, pTheme);
    CGroup* pBranch = AddGroup(500.0, 100.0, 80.0, 80.0);
    CShape* pBranchPart = AddBox(20.0, 20.0, pBranch);
    CShape* pBox = AddBox(700.0, 100.0);
    CGroup* pUnselected = AddGroup(900.0, 100.0, 80.0, 80.0);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    pBranch->SetRole(ROLE_MAIN_CURVED);
    for (CPaint* pObject : {static_cast<CPaint*>(pGroup), static_cast<CPaint*>(pTheme),
                            static_cast<CPaint*>(pBranch), static_cast<CPaint*>(pBox)})
        m_pView->SelectShape(pObject, FALSE);
    struct Case {
        const char* id;
        CPaint* pGroup;
        CPaint* pMember;
        BOOL bResult;
        CPaint* pActive;  // the entry's active sub-object afterwards
    };
    const Case kCases[] = {
        {"plain-group", pGroup, pMember, TRUE, pMember},
        {"central-theme-stays-whole", pTheme, pThemeText, TRUE, pTheme},
        {"branch-stays-whole", pBranch, pBranchPart, TRUE, pBranch},
        {"not-a-group", pBox, pMember, FALSE, pBox},
        {"not-selected", pUnselected, pMember, FALSE, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_pView->SetSelectedSubShape(c.pGroup, c.pMember), c.bResult);
        EXPECT_EQ(m_pView->GetSelectedSubShape(c.pGroup), c.pActive);
    }
    // The align box answers only for an entry whose whole object is
    // active.
    pGroup->SetShowAlignBox(TRUE);
    pBox->SetShowAlignBox(TRUE);
    const CDPoint onGroupEdge = pGroup->LocalToPage(CDPoint(0.0, 40.0));
    const CDPoint onBoxEdge = pBox->LocalToPage(CDPoint(0.0, 10.0));
    EXPECT_EQ(m_pView->HitTestSelectedShape(pBox, onBoxEdge), pBox->HitAlignBox(onBoxEdge));
    EXPECT_NE(pBox->HitAlignBox(onBoxEdge), 0);
    EXPECT_NE(pGroup->HitAlignBox(onGroupEdge), 0);
    EXPECT_EQ(m_pView->HitTestSelectedShape(pGroup, onGroupEdge), 0) << "a member is active";
    m_pView->DeselectShape(pGroup);
    m_pView->SelectShape(pGroup, FALSE);
    EXPECT_NE(m_pView->HitTestSelectedShape(pGroup, onGroupEdge), 0) << "the whole group is active";
    m_pView->DeselectAll(-1);
}

// The application's services with a text-note bar that logs what the
// selection asks of it.
class CNoteBarServices : public CMapViewServices, public CTextNoteLink {
public:
    CComboEx* GetZoomCombo() override { return nullptr; }
    CWnd* GetActiveTextEditor() override { return nullptr; }
    void SetActiveTextEditor(CWnd*) override {}
    BOOL ScrollLibraryBarByWheel(CPoint, short) override { return FALSE; }
    CTextNoteLink* GetTextNoteBar() override { return m_bExists ? this : nullptr; }
    void SetMeasurementTexts(const CString&, const CString&) override {}
    BOOL IsShown() const override { return m_bShown; }
    void CommitNote() override { m_Log += "commit "; }
    void Unbind() override { m_Log += "unbind "; }
    BOOL IsBoundTo(const CVelmoraView*) const override { return FALSE; }
    void ShowBar() override { m_Log += "show "; }
    void HideBar() override { m_Log += "hide "; }
    void BindShape(CVelmoraView*, CPaint*, const CString*, BOOL) override { m_Log += "bind "; }
    void CommitAndHide() override { m_Log += "commit-hide "; }
    BOOL IsBarWindowVisible() const override { return m_bShown; }
    void SaveState() override {}

    bool m_bExists = true;
    BOOL m_bShown = TRUE;
    std::string m_Log;
};

TEST_F(ViewSelection, TextNoteBarFollowsEverySelectAttempt)
{
    CDrawing* pDrawing = m_Doc.GetDrawing();
    pDrawing->GetLayer(2)->Visible = 0;
    CShape* pBox = AddBox(100.0, 100.0);
    CShape* pHidden = AddBox(200.0, 100.0);
    CGroup* pTheme = AddGroup(400.0, 100.0, 80.0, 80.0);
    pHidden->SetLayer(2);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    struct Case {
        const char* id;
        CPaint* pObject;
        bool bExists;
        BOOL bShown;
        const char* pszLog;
    };
    const Case kCases[] = {
        {"plain-object-unbinds", pBox, true, TRUE, "commit unbind "},
        {"already-selected-still-unbinds", pBox, true, TRUE, "commit unbind "},
        {"refused-still-unbinds", pHidden, true, TRUE, "commit unbind "},
        // A map node shows its note: the bar stays bound.
        {"central-theme-shows-its-note", pTheme, true, TRUE, "commit bind "},
        {"bar-hidden", pBox, true, FALSE, ""},
        {"no-bar", pBox, false, TRUE, ""},
    };
    CNoteBarServices services;
    SetMapViewServices(&services);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        services.m_bExists = c.bExists;
        services.m_bShown = c.bShown;
        services.m_Log.clear();
        m_pView->SelectShape(c.pObject, FALSE);
        EXPECT_EQ(services.m_Log, c.pszLog);
    }
    SetMapViewServices(nullptr);
    EXPECT_EQ(m_pView->FindInSelection(pHidden), -1);
    m_pView->DeselectAll(-1);
}

}  // namespace
