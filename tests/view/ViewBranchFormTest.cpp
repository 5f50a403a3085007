// The branch form commands through the real view: a command id reaches the
// form change, the selection entry holds the new shape with nothing picked
// in it, the step is named "Change Branch Form", and Undo and Redo swap the
// shapes back and forth.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoPayloads.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BuiltInLibraries.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewLibraryFixture.h"
#include "tools/minddata/masters/MindMasters.h"
#include "view/SelItem.h"

namespace viewtest {
namespace {

class ViewBranchForm : public ViewLibraryFixture {
protected:
    int IndexOf(const CPaint* pShape) { return Page()->GetRootGroup()->IndexOfMember(pShape); }
};

TEST_F(ViewBranchForm, CommandChangesTheSelectedBranch)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    View()->DeselectAll();
    View()->SelectShape(pTheme);
    Command(ID_ADD_BRANCH_KEY);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pMain = View()->GetSelectedObject(0);
    ASSERT_EQ(pMain->GetRole(), ROLE_MAIN_CURVED);
    Command(ID_ADD_BRANCH);
    const int nIndex = IndexOf(pMain);
    View()->AddSelectedHandle(pMain, CHandleTriple{1, 0, 0});
    ASSERT_FALSE((*View()->GetSelection())[0]->m_points.empty());

    Command(ID_FORM_MAIN_STAR);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pStar = View()->GetSelectedObject(0);
    ASSERT_NE(pStar, pMain);
    EXPECT_EQ(pStar->GetRole(), ROLE_MAIN_STAR);
    EXPECT_EQ(IndexOf(pStar), nIndex);
    EXPECT_EQ(IndexOf(pMain), -1);
    const CSelItem& item = *(*View()->GetSelection())[0];
    EXPECT_EQ(item.m_pSubShape, pStar);
    EXPECT_TRUE(item.m_points.empty());
    EXPECT_EQ(item.m_nPointKind, -1);

    CString strUndo;
    Doc()->GetUndoHistory()->GetUndoText(strUndo);
    EXPECT_NE(std::string(static_cast<const char*>(strUndo)).find("Change Branch Form"), std::string::npos)
        << static_cast<const char*>(strUndo);

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(IndexOf(pMain), nIndex);
    EXPECT_EQ(IndexOf(pStar), -1);
    EXPECT_EQ(pMain->GetParentBranch(), pTheme);
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(IndexOf(pStar), nIndex);
    EXPECT_EQ(pStar->GetParentBranch(), pTheme);
}

// The reference itself takes the form chosen, whatever its family: a main
// branch given a sub-branch form from the other menu.
TEST_F(ViewBranchForm, TheReferenceTakesAFormOfTheOtherFamily)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    View()->DeselectAll();
    View()->SelectShape(pTheme);
    Command(ID_ADD_BRANCH_KEY);
    CPaint* pMain = View()->GetSelectedObject(0);
    ASSERT_NE(pMain, nullptr);
    Command(ID_FORM_SUB_ANGLED);
    CPaint* pNew = View()->GetSelectedObject(0);
    EXPECT_EQ(pNew->GetRole(), ROLE_SUB_ANGLED);
    EXPECT_EQ(pNew->GetParentBranch(), pTheme);
}

}  // namespace
}  // namespace viewtest
