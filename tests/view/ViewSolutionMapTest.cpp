// The solution-finding map built through the view, on the masters of the
// built-in libraries: every solution glued to the analysis's theme and the
// goal block, the goal's text moved to the block.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/render/DrawingBase.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BuiltInLibraries.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

// Checks the solution map built from hand-made parts. Set-up opens a document, attaches page 0,
// writes the mind data to a temporary folder and loads the built-in libraries from it. The test
// then passes a central theme with one main branch, a loose goal shape, one barrier text and three
// solution texts to the view in a single call. It reads the result back from the page's root
// group, picking out shapes by name, and compares them with the raw pointers it kept.
class ViewSolutionMap : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        const std::string strFolder = testenv::MakeTempDir("viewsolution");
        std::filesystem::create_directories(strFolder + "/MindData");
        ASSERT_TRUE(minddata::WriteMindData(strFolder + "/MindData"));
        // The result is stored before the assertion because TearDown still runs after a failed
        // SetUp; if any step up to here fails, the flag stays false and no libraries are deleted.
        m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
        ASSERT_TRUE(m_bLibraries);
    }
    void TearDown() override
    {
        if (m_bLibraries)
            DeleteBuiltInLibraries();
        ViewFixture::TearDown();
    }
    bool m_bLibraries = false;
};

TEST_F(ViewSolutionMap, BuiltOnThePage)
{
    CPaint* pRoot = minddata::NewCentralTheme().release();
    pRoot->GetTransformCells()->PinX.SetValue(0.0);
    pRoot->GetTransformCells()->PinY.SetValue(0.0);
    CShapeTree tree(pRoot);
    CPaint* pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED).release();
    tree.GetRoot().GetNode()->AddChild(pMain);
    auto pGoal = std::make_unique<CShape>();
    pGoal->GetTransformCells()->Width.SetValue(100.0);
    pGoal->GetTransformCells()->Height.SetValue(50.0);
    pGoal->GetTextBlock(0)->SetText("Win", nullptr);
    // The raw pointer outlives the unique_ptr because the goal shape is examined again after the
    // build.
    CPaint* pGoalRaw = pGoal.release();

    View()->BuildSolutionMap(tree.GetRoot(), pGoalRaw, {"Money"}, {"A", "B", "C"});
    Pump();

    CGroup& group = *Page()->GetRootGroup();
    std::vector<CPaint*> lines;
    CPaint* pBlock = nullptr;
    CPaint* pBarriers = nullptr;
    for (int i = 0; i < group.GetMemberCount(); i++) {
        CPaint* pShape = group.GetMember(i);
        if (pShape->GetName() == "Solutions")
            lines.push_back(pShape);
        else if (pShape->GetName() == "GOAL")
            pBlock = pShape;
        else if (pShape->GetName() == "Barriers")
            pBarriers = pShape;
    }
    // One line per solution text: A, B and C give three, and the single barrier text adds none.
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_NE(pBlock, nullptr);
    for (CPaint* pLine : lines) {
        EXPECT_EQ(pLine->GetConnectBegin(), pRoot);
        EXPECT_EQ(pLine->GetConnectEnd(), pBlock);
    }
    // The barriers are a block the solutions cross, overhanging both sides.
    ASSERT_NE(pBarriers, nullptr);
    const CTransformCells& b = *pBarriers->GetTransformCells();
    // The pin is taken as the block's centre, so a pin at 300 with width 100 gives edges 250 and
    // 350; each line must then begin left of 250 and end right of 350.
    const double dLeft = b.PinX.GetValue() - b.Width.GetValue() / 2;
    const double dRight = b.PinX.GetValue() + b.Width.GetValue() / 2;
    EXPECT_GT(b.Height.GetValue(), 0.0);
    for (CPaint* pLine : lines) {
        EXPECT_LT(pLine->BeginX.GetValue(), dLeft);
        EXPECT_GT(pLine->EndX.GetValue(), dRight);
    }
    EXPECT_EQ(pMain->GetParentBranch(), pRoot);
    // The test never sets a role on the goal shape, so this value has to come from the build.
    EXPECT_EQ(pGoalRaw->GetRole(), ROLE_CENTRAL_THEME);
    // "Win" was set on the goal shape alone, so finding it here shows that the block received the
    // text.
    EXPECT_EQ(std::string(pBlock->GetTextBlock(0)->GetText()), "Win");
    EXPECT_EQ(Doc()->GetDrawing()->GetMapLayout(), MAP_LAYOUT_RADIAL);
    EXPECT_TRUE(Doc()->IsModified());
}

}  // namespace
}  // namespace viewtest
