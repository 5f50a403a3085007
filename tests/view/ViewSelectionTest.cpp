// The map view's selection list: which object an entry holds, what is
// refused, the restyle of the marks at the 25-entry limit, the filters of
// DeselectAll, reordering and replacing entries, the active member of a
// group, the text-note bar that follows the selection, many entries
// selected and deselected, and the list's index of its objects.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/view/PickedShapes.h"
#include "tests/view/ViewSelectionFixture.h"
#include "view/MapViewServices.h"
#include "view/SelectionList.h"

namespace {

// Works on the page of the base fixture and reads the view's selection back. Entries() lists the
// objects in list order, so one comparison checks both membership and order, while the active
// sub-object of an entry is read through Entry().
class ViewSelection : public ViewSelectionFixture {
protected:
    // A guide does not go through the fixture's Add methods: it gets the root in its constructor,
    // then the view's context, and EndHandleDrag runs once it is a member of the root.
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
    // The index is not checked, so the entry has to exist. The reference is good until that entry
    // leaves the list.
    CSelItem& Entry(int n) const { return *(*m_pView->GetSelection())[static_cast<size_t>(n)]; }
};

TEST_F(ViewSelection, EntryHoldsTheTopGroupAndIsFoundByGroupAndMember)
{
    CGroup* pGroup = AddGroup(200.0, 200.0, 100.0, 100.0);
    CShape* pMember = AddBox(30.0, 30.0, pGroup);
    CShape* pLoose = nullptr;
    // The test keeps ownership, and the entry holds a plain pointer to the shape, so the last
    // DeselectAll has to run before this goes out of scope.
    auto pOutside = std::make_unique<CShape>();  // on no page: its chain ends
    pLoose = pOutside.get();
    struct Case {
        const char* id;
        CPaint* pObject;
        BOOL bTopGroup;
        CPaint* pExpectedEntry;
    };
    // With TRUE the entry's object is the topmost group below the root and the given object
    // becomes its active sub-object. With FALSE the given object fills both fields, even when it
    // is a group's member.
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
        // A fresh entry has no points picked: kind -1 and an empty list.
        EXPECT_EQ(Entry(0).m_nPointKind, -1);
        EXPECT_TRUE(Entry(0).m_points.empty());
        // Both lookups give 0 because an entry answers to either of its two fields. In the first
        // row the group matches one field and the member the other.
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
    // The two rows with two levels shown differ in the layer alone: the level 3 branch is refused
    // on layer 0 and taken with layer -1. With three levels shown it is taken on layer 0 as well.
    // A value of -1 for the levels sets no limit.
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
        // The rows share three objects, so each row sets its layer, level limit and guide switch
        // afresh, after the previous entry is gone and before the attempt.
        c.pObject->SetLayer(c.nLayer);
        m_pRoot->SetBranchLevels(c.nBranchLevels);
        pDrawing->SetShowGuides(c.nShowGuides);
        m_pView->SelectShape(c.pObject, TRUE);
        // The list was just emptied, so an accepted object can only be at index 0.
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
    // The pins run from x = 100 to x = 2700, a hundred apart. The box that changes in each row is
    // at least number 24, at x = 2500, so its own area stays well away from box 0.
    for (int i = 0; i < 27; ++i)
        boxes.push_back(AddBox(100.0 + 100.0 * i, 100.0));
    struct Case {
        const char* id;
        int nSelected;  // boxes 0.. selected first
        bool bSelect;   // select the next box, or deselect the last one
        BYTE bPointSelection;
        bool bRestyled;
    };
    // The marks change style between 25 and 26 entries, in both directions. Going from 24 to 25 or
    // from 26 to 27 stays on one side of the limit, so the other entries are left alone. Crossing
    // it while points are picked restyles nothing either.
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
        // Set after DeselectAll, which puts this flag back to 0, and after the preparing
        // selections, so that it applies to the one change under test.
        m_pView->m_bPointSelection = c.bPointSelection;
        // The preparing selections have marked areas too. Emptying the rectangle here leaves in it
        // what the next change alone adds.
        Context().SetInvalidRect(CDRect());
        // With 25 selected the next one is boxes[25], the 26th. With 26 selected the last one is
        // that same box, so both crossings are tried on the same object at x = 2600.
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
    // The group itself is not put on layer 2, only its member is. This is what makes the filter
    // for layer 2 drop the group.
    pMember->SetLayer(2);
    pBranch->SetRole(ROLE_SUB_CURVED);
    pBranch->SetLevel(3);
    // Ties the box to the branch as its owner, so it leaves the selection together with the branch
    // when the branch's level is not shown, although it has no level set here.
    pAttached->SetOwnerObject(pBranch, 0);
    const std::vector<CPaint*> all = {pOnLayer1, pOnLayer2, pGuide, pGroup, pBranch, pAttached, pPlain};
    struct Case {
        const char* id;
        int nFilter;
        int nBranchLevels;
        std::vector<CPaint*> kept;
    };
    // A filter of 0 or more names a layer. Of the negative ones, -1 drops everything, -2 the
    // guides, -3 no entry at all, and -4 what the page's level limit hides. With two levels shown
    // the level 3 branch and its attached box go; with three, or with no limit, nothing does.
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
        // The limit is lifted while the objects are selected, since SelectShape may refuse a
        // branch whose level is hidden. The row's own limit is set once all entries are in the
        // list.
        m_pRoot->SetBranchLevels(-1);
        m_pView->DeselectAll(-1);
        for (CPaint* pObject : all) {
            m_pView->SelectShape(pObject, FALSE);
            // Any handle other than -1 would do: it shows afterwards which objects had their hot
            // handle reset.
            pObject->SetHotHandle(4);
        }
        ASSERT_EQ(m_pView->GetSelectionCount(), static_cast<int>(all.size()));
        m_pRoot->SetBranchLevels(c.nBranchLevels);
        m_pView->m_bPointSelection = 1;
        // The result is 0 under each filter, also when entries remain. The point selection is
        // ended each time as well, even if no entry goes.
        EXPECT_EQ(m_pView->DeselectAll(c.nFilter), 0);
        EXPECT_EQ(Entries(), c.kept);
        EXPECT_EQ(m_pView->m_bPointSelection, 0);
        for (CPaint* pObject : all) {
            const bool bKept = m_pView->FindInSelection(pObject) >= 0;
            // An object that leaves the selection loses its hot handle, and one that stays keeps
            // 4. The filter -3 is the exception: all stay and all are reset to -1.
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
    // Moving an entry to the front makes its whole object active again, whichever of its fields
    // was used to find it. An entry already in front is left as it is, with its active member, and
    // an object outside the selection changes nothing.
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
        // Each row starts from the same list: pFirst with its member active, pBox, and pLast with
        // its member active. Selecting through the members puts the groups into the entries.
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
    // The member is named by the sub-object field alone, so the entry keeps its group. The box in
    // the next call fills both fields of its entry, so both are renamed.
    m_pView->ReplaceInSelection(pMember, pNewMember);
    m_pView->ReplaceInSelection(pBox, pNewBox);
    EXPECT_EQ(Entry(0).m_pShape, pGroup);
    EXPECT_EQ(Entry(0).m_pSubShape, pNewMember);
    EXPECT_EQ(Entry(1).m_pShape, pNewBox);
    EXPECT_EQ(Entry(1).m_pSubShape, pNewBox);
    // The lookup has to follow the rename: the old object must not lead to the entry it used to be
    // in.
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
    // The casts give the list one element type, which the loop needs in order to deduce it. The
    // group pUnselected is left out on purpose of the row that expects nullptr.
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
    // TRUE means that the group is selected, not that the member became active: a central theme
    // and a branch answer TRUE and still stay whole. FALSE is left for an object that is no group
    // or has no entry, and then nothing changes.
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
    // Middle of the left edge in local units. The 80 x 80 group centred at (100, 100) gives (60,
    // 100) on the page, and the 40 x 20 box at (700, 100) gives (680, 100).
    const CDPoint onGroupEdge = pGroup->LocalToPage(CDPoint(0.0, 40.0));
    const CDPoint onBoxEdge = pBox->LocalToPage(CDPoint(0.0, 10.0));
    EXPECT_EQ(m_pView->HitTestSelectedShape(pBox, onBoxEdge), pBox->HitAlignBox(onBoxEdge));
    // Keeps the comparison above from passing with two zeros. The next check does the same for the
    // group: its own align box does answer at this point, so the 0 from the view comes from the
    // active member.
    EXPECT_NE(pBox->HitAlignBox(onBoxEdge), 0);
    EXPECT_NE(pGroup->HitAlignBox(onGroupEdge), 0);
    EXPECT_EQ(m_pView->HitTestSelectedShape(pGroup, onGroupEdge), 0) << "a member is active";
    // Selecting the group again with a new entry makes the group its own active object, which a
    // plain second SelectShape on the old entry is not relied on to do.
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
    // One object plays both the services and the bar. With m_bExists false the view is told that
    // there is no bar, and the log must stay empty.
    CTextNoteLink* GetTextNoteBar() override { return m_bExists ? this : nullptr; }
    void SetMeasurementTexts(const CString&, const CString&) override {}
    BOOL IsShown() const override { return m_bShown; }
    // Each logged word ends in a space, so the texts expected by the test end in one too.
    void CommitNote() override { m_Log += "commit "; }
    void Unbind() override { m_Log += "unbind "; }
    BOOL IsBoundTo(const CVelmoraView*) const override { return FALSE; }
    void ShowBar() override { m_Log += "show "; }
    void HideBar() override { m_Log += "hide "; }
    void BindShape(CVelmoraView*, CPaint*, const CString*, BOOL) override { m_Log += "bind "; }
    void CommitAndHide() override { m_Log += "commit-hide "; }
    // Both questions about visibility answer from the same flag, so the bar cannot be shown by one
    // and hidden by the other.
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
    // The rows run in this order on one selection that is not cleared in between: the second finds
    // pBox still selected from the first. In all rows with a shown bar the note is committed
    // before the bar is unbound or bound to another object.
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
    // The registered pointer refers to a local object, so it is set back to null before the test
    // ends. The loop uses EXPECT and not ASSERT, so a failing row cannot skip that.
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
    // The refused object did unbind the bar and still got no entry.
    EXPECT_EQ(m_pView->FindInSelection(pHidden), -1);
    m_pView->DeselectAll(-1);
}

}  // namespace

namespace {

// Many objects selected one by one, then taken out of the middle, from the
// front and from the end: the others keep their order and each is found at
// its place; an object taken out is no longer selected and can be selected
// again, at the end.
TEST_F(ViewSelection, ManyEntriesSelectedAndDeselected)
{
    std::vector<CPaint*> boxes;
    // Three rows of twenty, 15 apart. Box 25 lies at (95, 50). The 40 wide boxes overlap, which
    // does not matter to a selection made by pointer.
    for (int i = 0; i < 60; ++i)
        boxes.push_back(AddBox(20.0 + 15.0 * (i % 20), 20.0 + 30.0 * (i / 20)));
    for (CPaint* pBox : boxes)
        m_pView->SelectShape(pBox, FALSE);
    // The boxes lie directly on the root, so each is its own top object and the second pass finds
    // the entry from the first.
    for (CPaint* pBox : boxes)
        m_pView->SelectShape(pBox, TRUE);
    ASSERT_EQ(Entries(), boxes) << "each object once, in the order selected";

    std::vector<CPaint*> kept;
    std::vector<CPaint*> taken;
    // Takes the first, the last and those with remainder 1: boxes 0, 1, 4, 7 and so on up to 58,
    // then 59. That is 22 taken and 38 kept. The conditional operator binds looser than ||, so all
    // three tests choose the list.
    for (size_t i = 0; i < boxes.size(); ++i)
        (i % 3 == 1 || i == 0 || i + 1 == boxes.size() ? taken : kept).push_back(boxes[i]);
    for (CPaint* pBox : taken)
        m_pView->DeselectShape(pBox);
    ASSERT_EQ(Entries(), kept);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(m_pView->FindInSelection(kept[i]), static_cast<int>(i));
        EXPECT_TRUE(m_pView->IsSelected(kept[i]));
    }
    for (CPaint* pBox : taken) {
        EXPECT_EQ(m_pView->FindInSelection(pBox), -1);
        EXPECT_FALSE(m_pView->IsSelected(pBox));
    }

    // taken[3] is box 7. It comes back at the end, not at its old place between boxes 6 and 8.
    m_pView->SelectShape(taken[3], FALSE);
    kept.push_back(taken[3]);
    EXPECT_EQ(Entries(), kept);
    // kept[10] is box 17. The expected list is changed in the same way: after the insertion at the
    // front the old copy has moved from 10 to 11, where it is erased.
    m_pView->MakePrimarySelection(kept[10]);
    kept.insert(kept.begin(), kept[10]);
    kept.erase(kept.begin() + 11);
    EXPECT_EQ(Entries(), kept);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(m_pView->FindInSelection(kept[i]), static_cast<int>(i));
    m_pView->DeselectAll(-1);
    EXPECT_EQ(m_pView->GetSelectionCount(), 0);
    for (CPaint* pBox : boxes)
        EXPECT_FALSE(m_pView->IsSelected(pBox));
}

// Undo of a deletion of objects of the page puts them back between the
// others in the page's order and selects them in the order they were
// selected; Redo takes the same ones out again. The objects picked in the
// page's order (one pass over the member list) or in another.
TEST_F(ViewSelection, UndoOfADeletionKeepsMemberAndSelectionOrder)
{
    // Boxes drawn by formulas of their size, and shapes of values alone
    // (whose deletion records nothing but the deletion).
    std::vector<CPaint*> boxes;
    // Even positions get boxes with outlines and connection points, odd ones bare shapes of 20 x
    // 10. The odd one at 1 has its pin at (50, 80).
    for (int i = 0; i < 14; ++i) {
        if (i % 2 == 0) {
            boxes.push_back(AddBox(20.0 + 30.0 * i, 40.0));
            continue;
        }
        auto pShape = std::make_unique<CShape>();
        CTransformCells* t = pShape->GetTransformCells();
        t->Width.SetValue(20.0);
        t->Height.SetValue(10.0);
        t->PinX.SetValue(20.0 + 30.0 * i);
        t->PinY.SetValue(80.0);
        pShape->UpdateLocPinCache();
        pShape->SetParent(m_pRoot);
        pShape->SetViewContext(&Context());
        pShape->SetParentTransform(m_pRoot->GetLocalToPageTransform());
        pShape->AllocateID();
        boxes.push_back(pShape.get());
        m_pRoot->AddChild(std::move(pShape));
    }
    // AddBox lays out the page itself, but the shapes made by hand above do not, and the last one
    // is such a shape.
    Layout();
    const auto members = [this] {
        std::vector<CPaint*> list;
        for (int i = 0; i < m_pRoot->GetMemberCount(); ++i)
            list.push_back(m_pRoot->GetMember(i));
        return list;
    };
    // The page's order before any deletion. Each row has to bring exactly this list back, since
    // the next row starts from it.
    const std::vector<CPaint*> before = members();
    struct Case {
        const char* id;
        std::vector<int> picked;
    };
    // The numbers are positions in boxes. Rows named for values hold odd numbers alone, so they
    // delete nothing but the bare shapes, while the first three mix both kinds.
    const Case kCases[] = {
        {"page-order", {0, 2, 3, 7, 12, 13}},
        {"reversed", {13, 9, 8, 4, 1}},
        {"own-order", {6, 1, 11, 0, 9}},
        {"one", {5}},
        {"values-in-page-order", {1, 3, 5, 9, 13}},
        {"values-reversed", {11, 7, 3, 1}},
        {"values-in-own-order", {7, 1, 13, 5}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::vector<CPaint*> picked = picks::At(boxes, c.picked);
        const std::vector<CPaint*> left = picks::Without(before, picked);
        m_pView->DeselectAll(-1);
        for (CPaint* pObject : picked)
            m_pView->SelectShape(pObject, FALSE);
        ASSERT_EQ(Entries(), picked);
        ASSERT_EQ(m_pView->DeleteSelection(TRUE, FALSE), 1);
        EXPECT_EQ(members(), left);
        EXPECT_EQ(m_pView->GetSelectionCount(), 0);
        // The second round shows that Undo and Redo can be repeated on the same record, with the
        // same objects at the same addresses.
        for (int nRound = 0; nRound < 2; ++nRound) {
            SCOPED_TRACE(nRound);
            ASSERT_TRUE(m_Doc.OnEditUndo());
            EXPECT_EQ(members(), before);
            // The two orders are separate. For the reversed row the members return to their
            // ascending places while the entries read 13, 9, 8, 4, 1 again.
            EXPECT_EQ(Entries(), picked);
            for (size_t i = 0; i < before.size(); ++i) {
                // The lookup from object to position must agree with the list after objects were
                // put back in between.
                EXPECT_EQ(m_pRoot->IndexOfMember(before[i]), static_cast<int>(i));
                EXPECT_EQ(before[i]->GetParent(), m_pRoot);
            }
            ASSERT_TRUE(m_Doc.OnEditRedo());
            EXPECT_EQ(members(), left);
            EXPECT_EQ(m_pView->GetSelectionCount(), 0);
            // The removed objects are still read here, which works because the undo history keeps
            // them alive after they left the member list.
            for (CPaint* pObject : picked)
                EXPECT_EQ(pObject->GetParent(), m_pRoot) << "kept by the history, naming its group";
        }
        // Leaves the page complete for the next row. The check on the line after is an ASSERT
        // because later rows would be meaningless on a damaged page.
        ASSERT_TRUE(m_Doc.OnEditUndo());
        ASSERT_EQ(members(), before);
    }
}

}  // namespace

// The selection list on its own: the entry an object is found in, through
// every kind of change to the list, against a plain walk over the entries.
namespace {

// Drives a CSelectionList without a view or document. Add() fills it, and after each change
// ExpectFoundAsWalked() compares its Find with Walk(), a plain search that serves as the
// reference. The objects are owned by the fixture's vectors and entries merely point to them. The
// list is declared last and so is destroyed first, and the groups outlive the shapes that name
// them as parent.
class SelectionList : public ::testing::Test {
protected:
    SelectionList()
    {
        for (int i = 0; i < 8; ++i) {
            auto pShape = std::make_unique<CShape>();
            // The shape names the root as its parent but is not added to it, so it stays owned by
            // the vector.
            pShape->SetParent(&m_root);
            m_shapes.push_back(std::move(pShape));
        }
        m_group.SetParent(&m_root);
        for (int i = 0; i < 3; ++i) {
            auto pMember = std::make_unique<CShape>();
            pMember->SetParent(&m_group);
            m_members.push_back(std::move(pMember));
        }
    }
    CPaint* Shape(int n) const { return m_shapes[static_cast<size_t>(n)].get(); }
    CPaint* Member(int n) const { return m_members[static_cast<size_t>(n)].get(); }
    void Add(CPaint* pShape, CPaint* pSub = nullptr)
    {
        // Appends without the view's checks, so an object can be listed twice, which the view
        // would not allow. Without a sub-object the shape is its own active one.
        m_list.push_back(std::make_unique<CSelItem>(pShape, pSub != nullptr ? pSub : pShape));
    }
    // The first entry naming the object, by a walk.
    int Walk(const CPaint* pObject) const
    {
        // Either field counts, and going from the front makes the first matching entry win. Find
        // has to keep both rules.
        for (size_t i = 0; i < m_list.size(); ++i)
            if (m_list[i]->m_pShape == pObject || m_list[i]->m_pSubShape == pObject)
                return static_cast<int>(i);
        return -1;
    }
    // Every object (and one never listed) is found where a walk finds it.
    void ExpectFoundAsWalked() const
    {
        // The null pointer is asked for too. No entry holds one, so the answer must be -1, as for
        // shapes that are not listed.
        std::vector<const CPaint*> objects{&m_group, &m_root, nullptr};
        for (const auto& p : m_shapes)
            objects.push_back(p.get());
        for (const auto& p : m_members)
            objects.push_back(p.get());
        for (const CPaint* pObject : objects)
            EXPECT_EQ(m_list.Find(pObject), Walk(pObject)) << "object " << pObject;
    }
    std::vector<const CPaint*> Order() const
    {
        std::vector<const CPaint*> order;
        for (const auto& pItem : m_list)
            order.push_back(pItem->m_pShape);
        return order;
    }

    CGroup m_root;
    CGroup m_group;
    std::vector<std::unique_ptr<CPaint>> m_shapes;
    std::vector<std::unique_ptr<CPaint>> m_members;
    CSelectionList m_list;
};

TEST_F(SelectionList, FindsEachObjectWhereAWalkFindsIt)
{
    // An empty list has to answer -1 for every object before anything has been indexed.
    ExpectFoundAsWalked();
    for (int i = 0; i < 6; ++i)
        Add(Shape(i));
    Add(&m_group, Member(1));
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Shape(4)), 4);
    EXPECT_EQ(m_list.Find(Member(1)), 6) << "the group's active member";
    EXPECT_EQ(m_list.Find(Member(0)), -1) << "a member that is not the active one";
    EXPECT_EQ(m_list.Find(Shape(7)), -1);
}

// Each change keeps the answers of a walk and the order of the entries.
TEST_F(SelectionList, ChangesKeepTheAnswersAndTheOrder)
{
    for (int i = 0; i < 6; ++i)
        Add(Shape(i));
    Add(&m_group, Member(2));

    // Takes out Shape(2). The entries behind it each move down one place, the group from 6 to 5,
    // and the lookup must follow.
    m_list.Erase(2);
    ExpectFoundAsWalked();
    EXPECT_EQ(Order(),
              (std::vector<const CPaint*>{Shape(0), Shape(1), Shape(3), Shape(4), Shape(5), &m_group}));

    // Shape(4) is at 3 by now. It goes to 0 while the three entries before it move up one and
    // those behind it stay.
    m_list.MoveToFront(3);
    ExpectFoundAsWalked();
    EXPECT_EQ(Order(),
              (std::vector<const CPaint*>{Shape(4), Shape(0), Shape(1), Shape(3), Shape(5), &m_group}));

    // The two matches are at 1 and 4, apart from each other, so the entries left move down by
    // different amounts: Shape(1) by one, the group by two.
    const size_t nErased = m_list.EraseIf(
        [this](const CSelItem& item) { return item.m_pShape == Shape(0) || item.m_pShape == Shape(5); });
    EXPECT_EQ(nErased, 2u);
    ExpectFoundAsWalked();
    EXPECT_EQ(Order(), (std::vector<const CPaint*>{Shape(4), Shape(1), Shape(3), &m_group}));

    // An entry's object replaced in place, then the index made again.
    m_list[1]->m_pShape = Shape(6);
    // Writing to the fields of an entry goes past the list, so Reindex has to follow before the
    // next Find. Otherwise the lookup would still rest on the old object.
    m_list[1]->m_pSubShape = Shape(6);
    m_list.Reindex();
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Shape(1)), -1);
    EXPECT_EQ(m_list.Find(Shape(6)), 1);

    // An object erased earlier can be listed again. It arrives at the end and is then moved from
    // there to the front, the longest way an entry can go.
    Add(Shape(2));
    m_list.MoveToFront(m_list.size() - 1);
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Shape(2)), 0);

    m_list.clear();
    ExpectFoundAsWalked();
    EXPECT_TRUE(m_list.empty());
}

// An object listed by several entries is found in the first of them, also
// once that one went; a member is found in the first entry that holds it
// as its object or as its group's active member.
TEST_F(SelectionList, AnObjectListedTwiceIsFoundInItsFirstEntry)
{
    // The list becomes Shape(0), Shape(1), Shape(0), Member(0) and the group with Member(0)
    // active. So Shape(0) is found at 0 and not 2, Member(0) at 3 and not 4.
    Add(Shape(0));
    Add(Shape(1));
    Add(Shape(0));
    Add(Member(0));
    Add(&m_group, Member(0));
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Shape(0)), 0);
    EXPECT_EQ(m_list.Find(Member(0)), 3);
    // The first listing of Shape(0) goes and the second moves from 2 to 1, where it must now be
    // found.
    m_list.Erase(0);
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Shape(0)), 1);
    // Entry 2 is now the one holding Member(0) as its object. Once it is gone the group takes its
    // place at 2.
    m_list.Erase(2);
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Member(0)), 2) << "now through the group";
    // The order becomes the group, Shape(1), Shape(0), so both lookups change although no entry
    // was added or removed.
    m_list.MoveToFront(2);
    ExpectFoundAsWalked();
    EXPECT_EQ(m_list.Find(Member(0)), 0);
    EXPECT_EQ(m_list.Find(Shape(0)), 2);
}

// A long list thinned from the end, from the front and in the middle.
TEST_F(SelectionList, ManyEntriesTakenOutOneByOne)
{
    std::vector<std::unique_ptr<CPaint>> many;
    for (int i = 0; i < 200; ++i) {
        many.push_back(std::make_unique<CShape>());
        many.back()->SetParent(&m_root);
        Add(many.back().get());
    }
    // Erasing the last entry moves no other, so each object is still at its original number.
    for (int i = 199; i >= 150; --i) {
        ASSERT_EQ(m_list.Find(many[static_cast<size_t>(i)].get()), i);
        m_list.Erase(static_cast<size_t>(i));
    }
    // Each erasure at the front moves all the others down by one, so the next object is found at 0
    // every time.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(m_list.Find(many[static_cast<size_t>(i)].get()), 0);
        m_list.Erase(0);
    }
    // Objects 50 to 149 are left. Object 100 is at 50 and 102 at 51 once 100 is gone, so the place
    // is looked up anew for each one.
    for (int i = 100; i < 150; i += 2) {
        const int n = m_list.Find(many[static_cast<size_t>(i)].get());
        ASSERT_GE(n, 0);
        m_list.Erase(static_cast<size_t>(n));
    }
    // 200 less 50 from the end, 50 from the front and 25 even ones from the middle.
    ASSERT_EQ(m_list.size(), 75u);
    for (size_t i = 0; i < m_list.size(); ++i)
        EXPECT_EQ(m_list.Find(m_list[i]->m_pShape), static_cast<int>(i));
    for (int i = 100; i < 150; i += 2)
        EXPECT_EQ(m_list.Find(many[static_cast<size_t>(i)].get()), -1);
}

}  // namespace
