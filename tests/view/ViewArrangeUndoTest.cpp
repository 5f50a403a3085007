// Undo and Redo of Arrange Map through the real view, which batches the
// recalculation of an Undo step as the program does: every cell of every
// shape of a three-level map built by Add Branch comes back as it was, and
// Redo gives the arrangement again; the same for Sort Branches.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BuiltInLibraries.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/support/shapes/ShapeCells.h"
#include "tests/view/ViewLibraryFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

// The menu commands of the five styles, Radial to Bottom.
constexpr UINT kArrangeCommands[] = {33387, 33388, 33389, 33390, 33391};

class ViewArrangeUndo : public ViewLibraryFixture {
protected:
    // A branch added below the parent, as the Add Branch command adds one:
    // the page's new member.
    CPaint* Add(CPaint* pParent)
    {
        CGroup* pRoot = Page()->GetRootGroup();
        std::set<CPaint*> members;
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            members.insert(pRoot->GetMember(i));
        View()->DeselectAll();
        View()->SelectShape(pParent);
        Command(ID_ADD_BRANCH);
        for (int i = 0; i < pRoot->GetMemberCount(); i++) {
            CPaint* pShape = pRoot->GetMember(i);
            if (members.count(pShape) == 0 && pShape->GetParentBranch() == pParent) {
                // Named against the order of adding: sorting by name turns
                // every level round.
                const char strName[] = {static_cast<char>('z' - m_nAdded++ % 26), '\0'};
                // Set as the end of a text edit sets it: the cells that
                // read the text (its box, the line's underline) follow.
                CTextBlock* pText = pShape->GetTextBlock(0);
                pText->SetText(strName, nullptr);
                CViewContext& context = *View()->GetContext();
                context.BeginRecalc();
                context.QueueRecalc(&pText->TheText, pShape);
                context.EndRecalc();
                return pShape;
            }
        }
        ADD_FAILURE() << "no branch added";
        return pParent;
    }
    // Three levels below a theme: a main branch with three sub-branches,
    // the middle one with two of its own; one with a single sub-branch that
    // has two; one with none.
    void MakeMap(double x, double y)
    {
        CShape* pTheme = AddBox(x, y, 120, 60, "Theme");
        View()->DeselectAll();
        View()->SelectShape(pTheme);
        Command(ID_TURN_INTO_CENTRAL_THEME);
        ASSERT_EQ(pTheme->GetRole(), ROLE_CENTRAL_THEME);
        CPaint* pA = Add(pTheme);
        CPaint* pB = Add(pTheme);
        Add(pTheme);
        Add(pA);
        CPaint* pA2 = Add(pA);
        Add(pA);
        Add(pA2);
        Add(pA2);
        CPaint* pB1 = Add(pB);
        Add(pB1);
        Add(pB1);
        View()->DeselectAll();
    }
    CPageCells Cells() { return TakePageCells(*Page()->GetRootGroup()); }

    int m_nAdded = 0;
};

TEST_F(ViewArrangeUndo, EveryCellComesBackInEachStyle)
{
    MakeMap(400, 300);
    MakeMap(400, 1500);
    for (size_t nStyle = 0; nStyle < std::size(kArrangeCommands); nStyle++) {
        SCOPED_TRACE(nStyle);
        const CPageCells before = Cells();
        Command(kArrangeCommands[nStyle]);
        const CPageCells after = Cells();
        ASSERT_NE(DifferingCells(before, after), "");
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(DifferingCells(before, Cells()), "") << "undo";
        ASSERT_TRUE(Doc()->OnEditRedo());
        EXPECT_EQ(DifferingCells(after, Cells()), "") << "redo";
    }
}

// Sort Branches by name, on every level, OK pressed in its dialog.
TEST_F(ViewArrangeUndo, SortEveryCellComesBackInEachStyle)
{
    MakeMap(400, 300);
    m_pApp->m_SortOptions.m_bytes = {1, 0, 1};
    for (int nStyle = MAP_LAYOUT_RADIAL; nStyle <= MAP_LAYOUT_BOTTOM; nStyle++) {
        SCOPED_TRACE(nStyle);
        Doc()->GetDrawing()->SetMapLayout(nStyle);
        const CPageCells before = Cells();
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) { m_driver.PressKey(VK_RETURN); });
        Command(ID_SORT_BRANCHES);
        const CPageCells after = Cells();
        ASSERT_NE(DifferingCells(before, after), "");
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(DifferingCells(before, Cells()), "") << "undo";
        ASSERT_TRUE(Doc()->OnEditRedo());
        EXPECT_EQ(DifferingCells(after, Cells()), "") << "redo";
    }
}

}  // namespace
}  // namespace viewtest
