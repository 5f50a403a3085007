// Symbols from the built-in libraries the program loads: a copy of each
// branch master takes a symbol of the symbols library with its quick-symbol
// text, is counted, and gives it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes/Paint.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BranchMasterNames.h"
#include "maps/BranchSymbols.h"
#include "maps/BuiltInLibraries.h"
#include "maps/QuickSymbols.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "tests/maps/MapPageFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

// Writes the built-in libraries to a temporary folder and loads them from there, so the test uses
// real branch masters and symbols instead of a substitute source.
class BranchSymbolsLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = testenv::MakeTempDir("symbols");
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_folder));
        ASSERT_TRUE(LoadBuiltInLibraries(m_folder.c_str()));
    }
    // The libraries are reached through free functions and not through the fixture, so they have
    // to be released here. GoogleTest calls this even when an assertion in SetUp failed, so it may
    // follow a load that did not finish.
    void TearDown() override { DeleteBuiltInLibraries(); }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
    std::string m_folder;
};

TEST_F(BranchSymbolsLibrary, EachBranchMasterTakesASymbolAndGivesItBack)
{
    const int nIndex = 8;
    // A symbol's role code is its table entry plus 50; the same position later indexes the name
    // and the counts.
    const int nCode = SymbolCodes[nIndex] + 50;
    // The role number doubles as the index into the master names, so the loop relies on the sub
    // branch roles being consecutive.
    for (int nRole = ROLE_SUB_CURVED; nRole <= ROLE_SUB_ARROW; nRole++) {
        if (nRole == 4)
            continue;  // the text box carries no symbols
        SCOPED_TRACE(BranchMasterNames[static_cast<size_t>(nRole)]);
        CPaint* pMaster = FindBranchMaster(BranchMasterNames[static_cast<size_t>(nRole)]);
        ASSERT_NE(pMaster, nullptr);
        MapPage page;
        std::unique_ptr<CPaint> pCopy = pMaster->Clone();
        // The raw pointer is taken before the copy is moved into the page, which owns it from then
        // on.
        CPaint* pBranch = pCopy.get();
        pBranch->SetParent(page.m_pRoot);
        pBranch->SetViewContext(&page.m_Context);
        pBranch->AllocateID();
        page.m_pRoot->AddChild(std::move(pCopy));
        const std::vector<CPaint*> inserted{pBranch};
        pBranch->Recalculate(&page.m_Context, &inserted);
        CGroup* pGroup = dynamic_cast<CGroup*>(pBranch->GetSymbolGroup());
        ASSERT_NE(pGroup, nullptr);
        // A master's group may already hold members, so the count and width are measured first and
        // the checks are relative to them.
        const int nMembers = pGroup->GetMemberCount();
        const double dWidth = pGroup->GetTransformCells()->Width.GetValue();
        page.m_View.m_selection = {pBranch};

        CBranchSymbols symbols(page.m_View);
        symbols.AddSymbolToSelection(nCode);
        ASSERT_EQ(pGroup->GetMemberCount(), nMembers + 1);
        // The new symbol is appended, so it sits at the index that was the old member count.
        CPaint* pSymbol = pGroup->GetMember(nMembers);
        EXPECT_EQ(pSymbol->GetRole(), nCode);
        EXPECT_EQ(pSymbol->GetName(), GetQuickSymbolName(nIndex));
        const double w = pSymbol->GetTransformCells()->Width.GetValue();
        // The group grows by the symbol's own width plus a gap of 10, and removing the symbol must
        // take off exactly the same amount.
        EXPECT_DOUBLE_EQ(pGroup->GetTransformCells()->Width.GetValue(), dWidth + w + 10.0);
        BOOL bNoBranch = TRUE;
        int nBranches = 0;
        std::vector<int> counts;
        symbols.GetSymbolCounts(bNoBranch, nBranches, counts);
        ASSERT_EQ(counts.size(), static_cast<size_t>(kQuickSymbolCount));
        EXPECT_EQ(counts[nIndex], 1);

        symbols.RemoveSymbolFromSelection(nCode);
        EXPECT_EQ(pGroup->GetMemberCount(), nMembers);
        EXPECT_DOUBLE_EQ(pGroup->GetTransformCells()->Width.GetValue(), dWidth);
    }
}

}  // namespace
