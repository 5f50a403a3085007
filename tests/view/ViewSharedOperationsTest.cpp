// The small answers the view's commands share: the undo history's two
// states after a new map, a committed step and its Undo; the main-branch
// roles; the fill codes that draw a hatch pattern.
#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "engine/render/FillPatterns.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapBranchLook.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

TEST(ViewSharedOperations, MainBranchRoles)
{
    struct Case {
        int nRole;
        bool bMain;
    };
    const Case cases[] = {{0, false}, {1, false},  {2, false},  {3, true},  {4, false},
                          {5, false}, {6, false},  {7, true},   {8, true},  {15, true},
                          {16, true}, {17, false}, {-1, false}, {18, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRole);
        EXPECT_EQ(IsMainBranchRole(c.nRole), c.bMain);
    }
}

TEST(ViewSharedOperations, HatchPatterns)
{
    struct Case {
        int nCode;
        bool bHatch;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, false},  {2, true},   {38, true},
                          {39, true},  {49, true}, {50, false}, {53, false}, {54, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(IsHatchPattern(c.nCode), c.bHatch);
    }
}

class ViewUndoStates : public ViewFixture {};

// A new map can neither undo nor redo; one committed step can be undone;
// its Undo can be redone and leaves nothing to undo.
TEST_F(ViewUndoStates, CanUndoAndCanRedoFollowTheSteps)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(400, 300));
    View()->AttachPage(0);
    Pump();
    CUndoHistory* pHistory = Doc()->GetUndoHistory();
    struct Step {
        const char* id;
        UINT nCommand;  // 0: the new map
        bool bUndo, bRedo;
    };
    CShape* pBox = AddBox(200, 150);
    const Step steps[] = {
        {"new map", 0, false, false},
        {"one committed step", ID_EDIT_DELETE, true, false},
        {"its Undo", ID_EDIT_UNDO, false, true},
        {"its Redo", ID_EDIT_REDO, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        if (step.nCommand == ID_EDIT_DELETE) {
            View()->SelectShape(pBox, FALSE);
        }
        if (step.nCommand != 0) {
            View()->SendMessage(WM_COMMAND, step.nCommand);
            Pump();
        }
        EXPECT_EQ(pHistory->CanUndo() != FALSE, step.bUndo);
        EXPECT_EQ(pHistory->CanRedo() != FALSE, step.bRedo);
    }
}

}  // namespace
}  // namespace viewtest
