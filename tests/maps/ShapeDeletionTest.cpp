// Deleting one object: the refusal codes, the record that keeps the object
// for Undo, the objects attached to a deleted branch let go, and detaching
// an attached object, each with Undo and Redo.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/ShapeDeletion.h"
#include "tests/maps/MapPageFixture.h"

namespace {

// A plain object (a group) in the parent, 20 wide.
CGroup* AddObject(MapPage& page, CGroup* pParent)
{
    // The parent's child list owns the object from AddChild on. The raw pointer is taken before
    // the move and stays good after it, since moving a unique_ptr leaves the object where it is.
    auto pObject = std::make_unique<CGroup>();
    CGroup* pRaw = pObject.get();
    pRaw->GetTransformCells()->Width.SetValue(20.0);
    pRaw->SetParent(pParent);
    pRaw->SetViewContext(&page.m_Context);
    pRaw->AllocateID();
    pParent->AddChild(std::move(pObject));
    return pRaw;
}

// Each case gets a page of its own, and three things are checked apart from each other: the
// returned code, whether the object left its parent, and what went into the undo history.
TEST(ShapeDeletion, RefusalCodes)
{
    struct Case {
        const char* id;
        // Makes the object to delete on the page.
        std::function<CPaint*(MapPage&)> arrange;
        // A code of 0 does not prove that the object went: the case of the running interaction
        // returns 0 and leaves the object in place. That is why bGone is a separate field.
        int nCode;
        bool bGone;
    };
    const Case cases[] = {
        {"plain", [](MapPage& page) { return AddObject(page, page.m_pRoot); }, 0, true},
        {"only-member-of-a-group",
         [](MapPage& page) { return AddObject(page, AddObject(page, page.m_pRoot)); }, 2, false},
        {"only-member-of-the-page", [](MapPage& page) { return AddObject(page, page.m_pRoot); }, 0, true},
        {"delete-locked",
         [](MapPage& page) {
             CGroup* pObject = AddObject(page, page.m_pRoot);
             pObject->SetProtection(LOCK_DELETE);
             return pObject;
         },
         4, false},
        {"only-member-and-locked",
         [](MapPage& page) {
             // Both reasons to refuse hold here, the sole member of a fresh group and the delete
             // lock. The expected 2 instead of 4 fixes which of them is reported.
             CGroup* pObject = AddObject(page, AddObject(page, page.m_pRoot));
             pObject->SetProtection(LOCK_DELETE);
             return pObject;
         },
         2, false},
        {"in-an-interaction",
         [](MapPage& page) {
             CGroup* pObject = AddObject(page, page.m_pRoot);
             pObject->SetInteractionState(8);
             return pObject;
         },
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MapPage page;
        AddObject(page, page.m_pRoot);  // a neighbour, so the page is not emptied
        CPaint* pObject = c.arrange(page);
        // The parent is read before the deletion, while the object is still in the tree. The cast
        // holds because every arrange function puts its object into a CGroup.
        CGroup* pParent = static_cast<CGroup*>(pObject->GetParent());
        CShapeDeletion deletion(page.m_View);
        page.m_Document.BeginUndoTransaction();
        EXPECT_EQ(deletion.DeleteShape(pObject, TRUE), c.nCode);
        page.m_Document.EndUndoTransaction();
        EXPECT_EQ(pParent->IndexOfMember(pObject) < 0, c.bGone);
        // A refused deletion leaves the transaction without records, so LastKinds gives an empty
        // list.
        EXPECT_EQ(page.LastKinds(),
                  c.bGone ? std::vector<int>{UNDO_KIND_OBJECT_DELETED} : std::vector<int>{});
    }
}

// The middle one of three objects is deleted, so that putting it back at index 1 can be told from
// adding it at the front or the end.
TEST(ShapeDeletion, UndoPutsTheObjectBackAtItsIndexAndRedoTakesItAgain)
{
    MapPage page;
    CGroup* pFirst = AddObject(page, page.m_pRoot);
    CGroup* pMiddle = AddObject(page, page.m_pRoot);
    CGroup* pLast = AddObject(page, page.m_pRoot);
    const int nID = pMiddle->ObjID();
    CShapeDeletion deletion(page.m_View);
    page.m_Document.BeginUndoTransaction();
    ASSERT_EQ(deletion.DeleteShape(pMiddle, TRUE), 0);
    page.m_Document.EndUndoTransaction();
    ASSERT_EQ(page.m_pRoot->GetMemberCount(), 2);

    ASSERT_TRUE(page.Undo());
    ASSERT_EQ(page.m_pRoot->GetMemberCount(), 3);
    EXPECT_EQ(page.m_pRoot->GetMember(0), pFirst);
    EXPECT_EQ(page.m_pRoot->GetMember(1), pMiddle) << "the same object, at its index";
    EXPECT_EQ(page.m_pRoot->GetMember(2), pLast);
    EXPECT_EQ(pMiddle->ObjID(), nID);
    ASSERT_TRUE(page.Redo());
    EXPECT_EQ(page.m_pRoot->IndexOfMember(pMiddle), -1);
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 2);
}

TEST(ShapeDeletion, WithoutUndoTheObjectIsDestroyedAndNothingRecorded)
{
    MapPage page;
    AddObject(page, page.m_pRoot);
    CGroup* pObject = AddObject(page, page.m_pRoot);
    CShapeDeletion deletion(page.m_View);
    // With FALSE nothing keeps the object alive, so pObject must not be used after this call; the
    // checks below look only at the counts.
    EXPECT_EQ(deletion.DeleteShape(pObject, FALSE), 0);
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 1);
    EXPECT_EQ(page.m_Document.GetUndoHistory()->GetCount(), 0);
}

TEST(ShapeDeletion, ADeletedBranchLetsGoOfItsAttachedObjects)
{
    MapPage page;
    CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 0), CDPoint(100, 100));
    CNamedGroup* pBranch = page.AddBranch("b", pTheme, false, 300);
    CGroup* pNote = AddObject(page, page.m_pRoot);
    CGroup* pPicture = AddObject(page, page.m_pRoot);
    // The owner tie is separate from the parent: the note and the picture stay children of the
    // page while the branch lists them as attached. Deleting the branch therefore has to end the
    // ties but not remove the two objects.
    pNote->SetOwnerObject(pBranch, 0);
    pPicture->SetOwnerObject(pBranch, 0);
    ASSERT_EQ(pNote->GetRole(), ROLE_ATTACHED);
    ASSERT_EQ(pBranch->GetAttachedObjects().size(), 2u);

    CShapeDeletion deletion(page.m_View);
    page.m_Document.BeginUndoTransaction();
    ASSERT_EQ(deletion.DeleteShape(pBranch, TRUE), 0);
    page.m_Document.EndUndoTransaction();
    // The last attached first, then the branch itself.
    EXPECT_EQ(
        page.LastKinds(),
        (std::vector<int>{UNDO_KIND_OWNER_DETACHED, UNDO_KIND_OWNER_DETACHED, UNDO_KIND_OBJECT_DELETED}));
    for (CGroup* pObject : {pNote, pPicture}) {
        EXPECT_EQ(pObject->GetOwner(), nullptr);
        EXPECT_EQ(pObject->GetRole(), ROLE_NONE);
        EXPECT_GE(page.m_pRoot->IndexOfMember(pObject), 0) << "attached objects stay on the page";
    }

    // One Undo takes back the whole transaction, so the branch and both ties return together.
    ASSERT_TRUE(page.Undo());
    EXPECT_GE(page.m_pRoot->IndexOfMember(pBranch), 0);
    for (CGroup* pObject : {pNote, pPicture}) {
        EXPECT_EQ(pObject->GetOwner(), pBranch);
        EXPECT_EQ(pObject->GetRole(), ROLE_ATTACHED);
    }
    EXPECT_EQ(pBranch->GetAttachedObjects().size(), 2u);
    ASSERT_TRUE(page.Redo());
    EXPECT_EQ(page.m_pRoot->IndexOfMember(pBranch), -1);
    EXPECT_EQ(pNote->GetOwner(), nullptr);
}

TEST(ShapeDeletion, DetachingKeepsTheObjectWhereItIsAndDropsItsTie)
{
    MapPage page;
    CNamedGroup* pBranch = page.AddBranch("b", nullptr, false, 300);
    CGroup* pNote = AddObject(page, page.m_pRoot);
    pNote->SetOwnerObject(pBranch, 0);
    CTransformCells& cells = *pNote->GetTransformCells();
    // Both pins get formulas whose text differs from their result, 40+2 for 42 and 7*3 for 21.
    // Only so can the checks tell a kept value from a kept formula.
    cells.PinX.SetAndCompileFormula("40+2", pNote);
    cells.PinX.Recalculate();
    cells.PinY.SetAndCompileFormula("7*3", pNote);
    cells.PinY.Recalculate();
    ASSERT_DOUBLE_EQ(cells.PinX.GetValue(), 42.0);

    CShapeDeletion deletion(page.m_View);
    page.m_Document.BeginUndoTransaction();
    deletion.DetachObjects(pNote);  // an attached object: itself
    page.m_Document.EndUndoTransaction();
    // One record is for the owner and one for each pin cell, because detaching replaces both
    // formulas by their current values.
    EXPECT_EQ(page.LastKinds(), (std::vector<int>{UNDO_KIND_OWNER_DETACHED, UNDO_KIND_CELL, UNDO_KIND_CELL}));
    EXPECT_EQ(pNote->GetOwner(), nullptr);
    EXPECT_TRUE(pBranch->GetAttachedObjects().empty());
    EXPECT_TRUE(cells.PinX.IsPlainValue());
    EXPECT_DOUBLE_EQ(cells.PinX.GetValue(), 42.0);
    EXPECT_DOUBLE_EQ(cells.PinY.GetValue(), 21.0);

    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(pNote->GetOwner(), pBranch);
    // Undo has to restore the formula text; comparing the value would prove nothing, as it is 42
    // before and after.
    EXPECT_STREQ(cells.PinX.GetFormulaText(), "40+2");
    ASSERT_TRUE(page.Redo());
    EXPECT_EQ(pNote->GetOwner(), nullptr);
    EXPECT_TRUE(cells.PinX.IsPlainValue());

    // Objects neither attached nor branches are left alone.
    CGroup* pPlain = AddObject(page, page.m_pRoot);
    page.m_Document.BeginUndoTransaction();
    deletion.DetachObjects(pPlain);
    // A transaction in which nothing was recorded ends with 0.
    EXPECT_EQ(page.m_Document.EndUndoTransaction(), 0);
}

}  // namespace
