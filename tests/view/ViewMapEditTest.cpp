// The map editing commands through the real view: their states per
// selection, and each command run by its id, with the Edit menu's name of
// its step: Turn Into Central Theme, Detach Branch, Remove Symbols, the
// legend's Insert and Refresh, attaching to the view's target and Detach
// Object From Branch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BuiltInLibraries.h"
#include "platform/mfc/CmdUI.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewLibraryFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

using CEditStateProbe = CCommandProbe;

class ViewMapEdit : public ViewLibraryFixture {
protected:
    int State(UINT nID)
    {
        CEditStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    void Select(const std::vector<CPaint*>& shapes)
    {
        View()->DeselectAll();
        for (CPaint* pShape : shapes)
            View()->SelectShape(pShape);
    }
    std::string UndoText()
    {
        CString strUndo;
        Doc()->GetUndoHistory()->GetUndoText(strUndo);
        return static_cast<const char*>(strUndo);
    }
    CPaint* Legend()
    {
        CGroup* pRoot = Page()->GetRootGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            if (pRoot->GetMember(i)->GetRole() == ROLE_LEGEND)
                return pRoot->GetMember(i);
        return nullptr;
    }
    // A theme made by the command, and a branch added to it by Enter.
    void MakeMap()
    {
        m_pTheme = AddBox(400, 300, 120, 60, "Theme");
        Select({m_pTheme});
        Command(ID_TURN_INTO_CENTRAL_THEME);
        ASSERT_EQ(m_pTheme->GetRole(), ROLE_CENTRAL_THEME);
        Command(ID_ADD_BRANCH_KEY);
        ASSERT_EQ(View()->GetSelectionCount(), 1);
        m_pBranch = View()->GetSelectedObject(0);
        ASSERT_EQ(m_pBranch->GetParentBranch(), m_pTheme);
    }

    CShape* m_pTheme = nullptr;
    CPaint* m_pBranch = nullptr;
};

TEST_F(ViewMapEdit, StatesPerSelection)
{
    MakeMap();
    CShape* pBox = AddBox(100, 100, 60, 40, "Box");
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        int nDetach;
        int nTheme;
        int nDetachObject;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"branch", {m_pBranch}, 1, 0, 0},
        {"theme", {m_pTheme}, 0, 0, 0},
        {"box then branch", {pBox, m_pBranch}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        EXPECT_EQ(State(ID_DETACH_BRANCH), c.nDetach);
        EXPECT_EQ(State(ID_TURN_INTO_CENTRAL_THEME), c.nTheme);
        EXPECT_EQ(State(ID_DETACH_OBJECT), c.nDetachObject);
    }
    Select({});
    EXPECT_EQ(State(ID_INSERT_LEGEND), 0);
}

TEST_F(ViewMapEdit, CommandsRunByTheirIds)
{
    MakeMap();
    EXPECT_EQ(UndoText().find("Add Branch") != std::string::npos, true) << UndoText();

    // A symbol on the branch: Insert Legend builds a legend and selects it.
    Select({m_pBranch});
    View()->AddSymbolToSelection(SymbolCodes[0] + 50);
    EXPECT_EQ(State(ID_INSERT_LEGEND), 1);
    EXPECT_EQ(State(ID_REMOVE_SYMBOLS), 1);
    Command(ID_INSERT_LEGEND);
    CPaint* pLegend = Legend();
    ASSERT_NE(pLegend, nullptr);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), pLegend);
    Command(ID_REFRESH_LEGEND);
    CPaint* pRefreshed = Legend();
    ASSERT_NE(pRefreshed, nullptr);
    EXPECT_NE(pRefreshed, pLegend);

    Select({m_pBranch});
    Command(ID_REMOVE_SYMBOLS);
    EXPECT_NE(UndoText().find("Remove Symbols"), std::string::npos) << UndoText();

    // An object dropped on the branch.
    CShape* pNote = AddBox(100, 500, 40, 30, "Note");
    View()->m_pAttachTarget = m_pBranch;
    std::vector<CPaint*> list{pNote, m_pTheme};
    Doc()->BeginUndoTransaction();
    EXPECT_EQ(View()->AttachShapesToBranch(list), 1);
    Doc()->EndUndoTransaction();
    View()->m_pAttachTarget = nullptr;
    EXPECT_EQ(list, std::vector<CPaint*>{pNote});
    EXPECT_EQ(pNote->GetOwner(), m_pBranch);
    Select({pNote});
    EXPECT_EQ(State(ID_DETACH_OBJECT), 1);
    Command(ID_DETACH_OBJECT);
    EXPECT_EQ(pNote->GetOwner(), nullptr);
    EXPECT_NE(UndoText().find("Detach Object From Branch"), std::string::npos) << UndoText();

    Select({m_pBranch});
    Command(ID_DETACH_BRANCH);
    EXPECT_EQ(m_pBranch->GetParentBranch(), nullptr);
    EXPECT_NE(UndoText().find("Detach Branch"), std::string::npos) << UndoText();
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(m_pBranch->GetParentBranch(), m_pTheme);

    // Emptied before a map is built into it.
    View()->DeleteAllShapes();
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), 0);
    View()->DeselectAll();
}

}  // namespace
}  // namespace viewtest
