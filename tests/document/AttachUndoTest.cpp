// Attaching an object to a branch with undo, as the map command records it:
// the attachment (kind 133) and the object's move below the branches of its
// group (kind 118, its old index); undo detaches it and puts it back in its
// place, redo attaches it again below the branches.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class AttachUndo : public ShapeUndoFixture {
protected:
    // Page 1's root: A (0), the branch B (1), the object (2).
    AttachUndo()
    {
        m_pB->SetRole(ROLE_MAIN_CURVED);
        m_pObject = AddLeaf();
    }
    int IndexOf(const CPaint* pShape) const { return m_pPage1->GetRootGroup()->IndexOfMember(pShape); }
    // The map command's attachment: its record, then the change.
    void Attach(int bReorder)
    {
        m_Document.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_OWNER_ATTACHED, m_pObject, 0));
        m_pObject->SetOwnerObject(m_pB, bReorder);
    }
    void ExpectAttached(bool bAttached, int nIndex)
    {
        EXPECT_EQ(m_pObject->GetOwner(), bAttached ? m_pB : nullptr);
        EXPECT_EQ(m_pObject->GetRole(), bAttached ? ROLE_ATTACHED : ROLE_NONE);
        EXPECT_EQ(m_pB->GetAttachedObjects(),
                  bAttached ? std::vector<CPaint*>{m_pObject} : std::vector<CPaint*>{});
        EXPECT_EQ(IndexOf(m_pObject), nIndex);
    }

    CShape* m_pObject = nullptr;
};

TEST_F(AttachUndo, AttachingUndoneAndRedoneWithAndWithoutReordering)
{
    struct Case {
        const char* id;
        int bReorder;
        const char* pszKinds;
        int nAttachedAt;
    };
    const Case cases[] = {
        {"reorder", 1, "133 118", 1},
        {"no-reorder", 0, "133", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Transaction([&] { Attach(c.bReorder); }));
        EXPECT_EQ(Kinds(), c.pszKinds);
        if (c.bReorder) {
            EXPECT_EQ(Newest()->GetValue(), 2) << "the old index";
        }
        ExpectAttached(true, c.nAttachedAt);

        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectAttached(false, 2);
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectAttached(true, c.nAttachedAt);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectAttached(false, 2);
    }
}

TEST_F(AttachUndo, NothingIsRecordedOutsideATransaction)
{
    m_pObject->SetOwnerObject(m_pB, 1);
    ExpectAttached(true, 1);
    EXPECT_EQ(History().GetCount(), 0);
}

}  // namespace
