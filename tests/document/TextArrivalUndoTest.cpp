// Undo and Redo around a path shape whose text block is made only when its
// text arrives: text typed into a box that had none goes and comes back,
// the block reading as the block of defaults after Undo, and edits that do
// not touch the text (moves, sizes, copies) leave the box without a block.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/shapes/TextBlock.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class TextArrivalUndo : public ShapeUndoFixture {
protected:
    TextArrivalUndo() { m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context); }
};

TEST_F(TextArrivalUndo, TypedTextGoesAndComesBack)
{
    struct Case {
        const char* id;
        bool bRecalculated;  // the page prepared before the text arrives
    };
    for (const Case& c : {Case{"new-box", false}, Case{"prepared-box", true}}) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddLeaf();
        CShape* pReference = AddLeaf();
        pReference->GetTextBlock(0);
        if (c.bRecalculated)
            m_pPage1->GetRootGroup()->Recalculate(&m_Context, nullptr);
        ASSERT_EQ(pBox->FindTextBlock(), nullptr);

        CTextReplace request;
        request.m_strText = "Typed";
        ASSERT_TRUE(Transaction([&] { EXPECT_EQ(pBox->GetTextBlock(0)->ReplaceText(request, 1), 1); }));
        EXPECT_EQ(pBox->GetText(), CString("Typed"));

        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(pBox->GetText(), CString(""));
        CTextBlock& block = *pBox->GetTextBlock(0);
        CTextBlock& reference = *pReference->GetTextBlock(0);
        ASSERT_EQ(block.GetCharRunCount(), reference.GetCharRunCount());
        EXPECT_TRUE(block.GetCharacterRun(0)->IsEqual(*reference.GetCharacterRun(0)));
        EXPECT_EQ(block.TextWidth.GetValue(), reference.TextWidth.GetValue());

        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(pBox->GetText(), CString("Typed"));
    }
}

TEST_F(TextArrivalUndo, EditsBesideTheTextMakeNoBlock)
{
    CShape* pBox = AddLeaf();
    m_pPage1->GetRootGroup()->Recalculate(&m_Context, nullptr);
    ASSERT_TRUE(Transaction([&] { pBox->MoveByUndoable(15.0, -5.0); }));
    EXPECT_EQ(pBox->FindTextBlock(), nullptr);
    ASSERT_TRUE(m_Document.OnEditUndo());
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(pBox->FindTextBlock(), nullptr);
    std::unique_ptr<CPaint> pCopy = pBox->Clone();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(static_cast<CShape*>(pCopy.get())->FindTextBlock(), nullptr);
}

}  // namespace
