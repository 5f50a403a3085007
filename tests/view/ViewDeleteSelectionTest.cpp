// Deleting the selection through the view: the central-theme question
// answered through the driver, picked points before whole objects, Cut's
// whole objects, the refusals reported once (both at once as both
// messages), Undo and Redo putting objects back at their index in their
// parent, and a deletion without undo emptying the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/user/MessageBox.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/view/PickedShapes.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

const char kThemeQuestion[] =
    "There is one or more central themes among the selected objects. Do you wish to delete them?";
const char kOnlyMember[] = "You can't delete the only object in the group.";
const char kLocked[] = "Some objects were locked against deleting and couldn't be removed.";

class ViewDeleteSelection : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT type) {
            m_boxes.push_back(std::string(text.view()));
            EXPECT_EQ(std::string(caption.view()), "Delete Object");
            return (type & MB_TYPEMASK) == MB_YESNO ? m_nAnswer : IDOK;
        });
    }

    CGroup* Root() { return Page()->GetRootGroup(); }
    CUndoHistory* History() { return Doc()->GetUndoHistory(); }
    void Select(std::initializer_list<CPaint*> objects)
    {
        View()->DeselectAll(-1);
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject, FALSE);
    }
    // A group holding the boxes (taken off the root) as its members.
    CGroup* Group(std::initializer_list<CShape*> members)
    {
        auto pOwned = std::make_unique<CGroup>();
        CTransformCells* t = pOwned->GetTransformCells();
        t->Width.SetValue(400);
        t->Height.SetValue(400);
        t->PinX.SetValue(200);
        t->PinY.SetValue(200);
        t->LocPinX.SetValue(200);
        t->LocPinY.SetValue(200);
        pOwned->UpdateLocPinCache();
        auto* pGroup = static_cast<CGroup*>(AddShape(std::move(pOwned)));
        for (CShape* pMember : members) {
            std::unique_ptr<CPaint> pTaken = Root()->RemoveMember(Root()->IndexOfMember(pMember));
            pMember->SetParent(pGroup);
            pMember->SetParentTransform(pGroup->GetLocalToPageTransform());
            pGroup->AddChild(std::move(pTaken));
        }
        return pGroup;
    }
    // An open path of one straight segment: it cannot lose a vertex.
    CShape* Line(double x, double y)
    {
        auto pLine = std::make_unique<CShape>();
        CTransformCells* t = pLine->GetTransformCells();
        t->Width.SetValue(100);
        t->Height.SetValue(1);
        t->PinX.SetValue(x);
        t->PinY.SetValue(y);
        pLine->UpdateLocPinCache();
        AddPolyline(*pLine, {{0, 0}, {100, 0}});
        return static_cast<CShape*>(AddShape(std::move(pLine)));
    }
    void Pick(CPaint* pObject, int nKind, std::vector<CSelPoint> points)
    {
        CSelItem* pEntry = View()->FindPickEntry(pObject);
        ASSERT_NE(pEntry, nullptr);
        pEntry->m_nPointKind = nKind;
        pEntry->m_points = std::move(points);
        View()->UpdatePointSelectionFlag();
    }
    bool OnPage(const CPaint* pObject) { return Root()->IndexOfMember(pObject) >= 0; }

    std::vector<std::string> m_boxes;
    int m_nAnswer = IDNO;
};

// The question comes once for any number of central themes, only when one
// is selected as a whole object; No keeps the themes and deletes the rest.
TEST_F(ViewDeleteSelection, CentralThemesGoOnlyAfterAYes)
{
    struct Row {
        const char* id;
        bool bTheme;
        int nAnswer;
        bool bThemeDeleted;
    } rows[] = {
        {"no theme: no question", false, IDNO, false},
        {"answered No", true, IDNO, false},
        {"answered Yes", true, IDYES, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_boxes.clear();
        m_nAnswer = row.nAnswer;
        CShape* pTheme = AddBox(200, 200);
        CShape* pSecondTheme = AddBox(400, 200);
        CShape* pBranch = AddBox(300, 400);
        pBranch->SetRole(2);
        if (row.bTheme) {
            pTheme->SetRole(1);
            pSecondTheme->SetRole(1);
        }
        Select({pTheme, pBranch, pSecondTheme});
        EXPECT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
        EXPECT_EQ(m_boxes,
                  row.bTheme ? std::vector<std::string>{kThemeQuestion} : std::vector<std::string>{});
        EXPECT_FALSE(OnPage(pBranch));
        const bool bThemesGone = !row.bTheme || row.bThemeDeleted;
        EXPECT_EQ(OnPage(pTheme), !bThemesGone);
        EXPECT_EQ(OnPage(pSecondTheme), !bThemesGone);
        EXPECT_EQ(View()->GetSelectionCount(), bThemesGone ? 0 : 2);
        if (!bThemesGone) {
            Select({pTheme, pSecondTheme});
            pTheme->SetRole(0);
            pSecondTheme->SetRole(0);
            m_nAnswer = IDNO;
            View()->DeleteSelection(FALSE, FALSE);
        }
    }
}

// Undo puts every deleted object back at its index in its own parent (a
// group's member as well as the root's objects); Redo deletes them again.
TEST_F(ViewDeleteSelection, UndoAndRedoRestoreIndexAndParent)
{
    CShape* pA = AddBox(100, 100);
    CShape* pB = AddBox(200, 100);
    CShape* pC = AddBox(300, 100);
    CShape* pM1 = AddBox(100, 300);
    CShape* pM2 = AddBox(200, 300);
    CShape* pM3 = AddBox(300, 300);
    CGroup* pGroup = Group({pM1, pM2, pM3});
    AddConnector(pA, pC);
    CShape* pLast = AddBox(400, 100);
    const int nB = Root()->IndexOfMember(pB);
    const int nLast = Root()->IndexOfMember(pLast);
    const int nM2 = pGroup->IndexOfMember(pM2);
    const int nMembers = Root()->GetMemberCount();
    ASSERT_EQ(nM2, 1);

    Select({pLast, pB, pM2});
    ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(Root()->GetMemberCount(), nMembers - 2);
    EXPECT_EQ(pGroup->GetMemberCount(), 2);
    EXPECT_EQ(View()->GetSelectionCount(), 0);
    ASSERT_TRUE(History()->CanUndo());

    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(Root()->IndexOfMember(pB), nB);
        EXPECT_EQ(Root()->IndexOfMember(pLast), nLast);
        EXPECT_EQ(pGroup->IndexOfMember(pM2), nM2);
        EXPECT_EQ(pB->GetParent(), Root());
        EXPECT_EQ(pM2->GetParent(), pGroup);
        EXPECT_EQ(Root()->GetMemberCount(), nMembers);
        ASSERT_TRUE(Doc()->OnEditRedo());
        EXPECT_FALSE(OnPage(pB));
        EXPECT_FALSE(OnPage(pLast));
        EXPECT_EQ(pGroup->IndexOfMember(pM2), -1);
    }
}

// Undo of a deletion of objects picked out of the middle of the page puts
// back the member order of the page and the order of the selection; Redo
// takes the same objects out and leaves the others in their order. The
// objects picked in the page's order or in an order of their own, with
// lines glued to them or free.
TEST_F(ViewDeleteSelection, UndoKeepsMemberAndSelectionOrder)
{
    std::vector<CShape*> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(AddBox(60.0 + 50.0 * i, 100.0 + 30.0 * (i % 3)));
    std::vector<CPaint*> lines;
    for (int i = 0; i + 1 < 12; i += 3)
        lines.push_back(AddConnector(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(i + 1)]));
    const auto expectGlued = [&] {
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k]->GetConnectBegin(), boxes[3 * k]) << "line " << k;
            EXPECT_EQ(lines[k]->GetConnectEnd(), boxes[3 * k + 1]) << "line " << k;
        }
    };
    expectGlued();
    const auto members = [this] {
        std::vector<CPaint*> list;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            list.push_back(Root()->GetMember(i));
        return list;
    };
    const auto selection = [this] {
        std::vector<CPaint*> list;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            list.push_back(View()->GetSelectedObject(i));
        return list;
    };
    const std::vector<CPaint*> before = members();
    struct Case {
        const char* id;
        std::vector<int> picked;
    };
    const Case kCases[] = {
        {"own-order", {7, 2, 10, 5, 0}},          {"page-order", {0, 1, 2, 5, 7, 10, 11}},
        {"page-order-reversed", {9, 6, 4, 3, 1}}, {"free-in-page-order", {2, 5, 8, 11}},
        {"free-in-own-order", {8, 2, 11, 5}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::vector<CPaint*> picked = picks::At(boxes, c.picked);
        const std::vector<CPaint*> left = picks::Without(before, picked);
        View()->DeselectAll(-1);
        for (CPaint* pObject : picked)
            View()->SelectShape(pObject, FALSE);
        ASSERT_EQ(selection(), picked);

        ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
        EXPECT_EQ(View()->GetSelectionCount(), 0);
        EXPECT_EQ(members(), left);
        for (int nRound = 0; nRound < 2; ++nRound) {
            SCOPED_TRACE(nRound);
            ASSERT_TRUE(Doc()->OnEditUndo());
            EXPECT_EQ(members(), before);
            EXPECT_EQ(selection(), picked);
            expectGlued();
            for (CPaint* pObject : picked) {
                EXPECT_TRUE(View()->IsSelected(pObject));
                EXPECT_EQ(pObject->GetParent(), Root());
            }
            ASSERT_TRUE(Doc()->OnEditRedo());
            EXPECT_EQ(members(), left);
            EXPECT_EQ(View()->GetSelectionCount(), 0);
            for (CPaint* pObject : picked)
                EXPECT_FALSE(View()->IsSelected(pObject));
        }
        ASSERT_TRUE(Doc()->OnEditUndo());
        ASSERT_EQ(members(), before);
        expectGlued();
    }
}

// Without undo the objects are destroyed at once and the history, which
// may name them, is emptied.
TEST_F(ViewDeleteSelection, DeletionWithoutUndoEmptiesTheHistory)
{
    CShape* pA = AddBox(100, 100);
    CShape* pB = AddBox(300, 100);
    Select({pA});
    ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
    ASSERT_TRUE(History()->CanUndo());
    const int nMembers = Root()->GetMemberCount();

    Select({pB});
    ASSERT_EQ(View()->DeleteSelection(FALSE, FALSE), 1);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers - 1);
    EXPECT_FALSE(History()->CanUndo());
    EXPECT_FALSE(History()->CanRedo());
    EXPECT_EQ(History()->GetCount(), 0);
    EXPECT_EQ(View()->GetSelectionCount(), 0);
}

// Refused objects stay on the page and selected, the others go in the
// same step; the refusals are told once, both reasons when both met.
TEST_F(ViewDeleteSelection, RefusalsAreReportedOnceWithEachReason)
{
    struct Row {
        const char* id;
        bool bOnlyMember;
        bool bLocked;
        std::vector<std::string> boxes;
    } rows[] = {
        {"nothing refused", false, false, {}},
        {"the only member of a group", true, false, {kOnlyMember}},
        {"delete-locked", false, true, {kLocked}},
        {"both", true, true, {kOnlyMember, kLocked}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_boxes.clear();
        CShape* pPlain = AddBox(500, 500);
        CShape* pLonely = AddBox(100, 100);
        CShape* pLocked = AddBox(300, 100);
        std::vector<CPaint*> refused;
        std::vector<CPaint*> selected = {pPlain};
        if (row.bOnlyMember) {
            Group({pLonely});
            selected.push_back(pLonely);
            refused.push_back(pLonely);
        }
        if (row.bLocked) {
            pLocked->SetLockDelete(TRUE);
            selected.push_back(pLocked);
            refused.push_back(pLocked);
        }
        View()->DeselectAll(-1);
        for (CPaint* p : selected)
            View()->SelectShape(p, FALSE);
        ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
        EXPECT_EQ(m_boxes, row.boxes);
        EXPECT_FALSE(OnPage(pPlain));
        EXPECT_EQ(View()->GetSelectionCount(), static_cast<int>(refused.size()));
        for (CPaint* p : refused) {
            EXPECT_GE(View()->FindInSelection(p), 0);
            auto* pParent = dynamic_cast<CGroup*>(p->GetParent());
            ASSERT_NE(pParent, nullptr);
            EXPECT_GE(pParent->IndexOfMember(p), 0);
        }
        pLocked->SetLockDelete(FALSE);
    }
}

TEST_F(ViewDeleteSelection, RefusalMessagesByCode)
{
    struct Row {
        int nCode;
        std::vector<std::string> boxes;
    } rows[] = {
        {0, {}}, {1, {}}, {2, {kOnlyMember}}, {4, {kLocked}}, {6, {kOnlyMember, kLocked}}, {8, {}}, {10, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nCode);
        m_boxes.clear();
        View()->ReportDeleteRefusal(row.nCode);
        EXPECT_EQ(m_boxes, row.boxes);
    }
}

// Picked points go before whole objects: a path loses its picked vertex,
// a box its picked connection point, and a path that cannot lose its
// vertex goes whole. Cut takes whole objects whatever is picked.
TEST_F(ViewDeleteSelection, PickedPointsGoBeforeWholeObjects)
{
    CShape* pPath = AddBox(100, 100);
    CShape* pBox = AddBox(300, 100);
    CShape* pLine = Line(500, 100);
    CShape* pUnpicked = AddBox(100, 400);
    const int nRows = pPath->GetSection(0)->GetRowCount();
    const size_t nPoints = pBox->GetConnections().size();
    Select({pPath, pBox, pLine, pUnpicked});
    Pick(pPath, pointVertex, {{0, 2, 0}});
    Pick(pBox, pointConnection, {{-1, -1, 1}});
    Pick(pLine, pointVertex, {{0, 1, 0}});
    ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);

    EXPECT_TRUE(OnPage(pPath));
    EXPECT_EQ(pPath->GetSection(0)->GetRowCount(), nRows - 1);
    EXPECT_TRUE(OnPage(pBox));
    EXPECT_EQ(pBox->GetConnections().size(), nPoints - 1);
    EXPECT_FALSE(OnPage(pLine));
    // Points were deleted: the objects without picks stay.
    EXPECT_TRUE(OnPage(pUnpicked));
    EXPECT_EQ(View()->GetSelectionCount(), 3);
    for (int i = 0; i < View()->GetSelectionCount(); ++i)
        EXPECT_EQ(View()->GetSelection()->at(static_cast<size_t>(i))->m_nPointKind, pointNone);
    EXPECT_FALSE(View()->m_bPointSelection);

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(pPath->GetSection(0)->GetRowCount(), nRows);
    EXPECT_EQ(pBox->GetConnections().size(), nPoints);
    EXPECT_TRUE(OnPage(pLine));

    // Cut: whole objects, picks or not.
    Select({pPath, pBox});
    Pick(pPath, pointVertex, {{0, 2, 0}});
    ASSERT_EQ(View()->DeleteSelection(TRUE, TRUE), 1);
    EXPECT_FALSE(OnPage(pPath));
    EXPECT_FALSE(OnPage(pBox));
    EXPECT_TRUE(m_boxes.empty());
}

// Bad input: an object in a mouse operation is passed over without a word,
// picks that name points the object no longer has delete nothing, and an
// empty selection does nothing.
TEST_F(ViewDeleteSelection, ObjectsInAnOperationAndStalePicksAreLeftAlone)
{
    EXPECT_EQ(View()->DeleteSelection(TRUE, FALSE), 0);

    CShape* pBusy = AddBox(100, 100);
    CShape* pFree = AddBox(300, 100);
    pBusy->SetInteractionState(INTERACT_MOVE);
    Select({pBusy, pFree});
    ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
    EXPECT_TRUE(OnPage(pBusy));
    EXPECT_FALSE(OnPage(pFree));
    EXPECT_TRUE(m_boxes.empty());
    pBusy->SetInteractionState(INTERACT_IDLE);

    const int nRows = pBusy->GetSection(0)->GetRowCount();
    const size_t nPoints = pBusy->GetConnections().size();
    for (int nKind : {pointVertex, pointConnection, pointControl}) {
        SCOPED_TRACE(nKind);
        Select({pBusy});
        Pick(pBusy, nKind, {{7, 40, 40}, {0, 99, 99}, {-1, -1, 55}});
        ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
        EXPECT_TRUE(OnPage(pBusy));
        EXPECT_EQ(pBusy->GetSection(0)->GetRowCount(), nRows);
        EXPECT_EQ(pBusy->GetConnections().size(), nPoints);
    }
    EXPECT_TRUE(m_boxes.empty());
}

// The text-note bar lets go of its note once no selected object left is a
// branch or a central theme; while one is, it stays bound.
TEST_F(ViewDeleteSelection, TheNoteBarLetsGoWhenNoMapNodeStaysSelected)
{
    struct Row {
        const char* id;
        bool bShown;
        bool bThemeStays;
        bool bUnbound;
    } rows[] = {
        {"plain objects deleted", true, false, true},
        {"a theme stays selected", true, true, false},
        {"the bar hidden", false, false, false},
    };
    m_services.m_bTextNoteBar = TRUE;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_services.m_NoteBar.m_bShown = row.bShown;
        CShape* pBranch = AddBox(100, 100);
        pBranch->SetRole(2);
        CShape* pTheme = AddBox(300, 100);
        pTheme->SetRole(1);
        Select(row.bThemeStays ? std::initializer_list<CPaint*>{pBranch, pTheme}
                               : std::initializer_list<CPaint*>{pBranch});
        m_services.m_Log.clear();
        m_nAnswer = IDNO;
        ASSERT_EQ(View()->DeleteSelection(TRUE, FALSE), 1);
        EXPECT_FALSE(OnPage(pBranch));
        const bool bUnbound = std::find(m_services.m_Log.begin(), m_services.m_Log.end(), "note unbind")
            != m_services.m_Log.end();
        EXPECT_EQ(bUnbound, row.bUnbound);
    }
    m_services.m_bTextNoteBar = FALSE;
}

}  // namespace
}  // namespace viewtest
