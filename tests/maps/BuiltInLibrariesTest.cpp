// The built-in libraries: loading from a folder the test writes, the
// failure table (each failure's message and what stays in the slots), and
// the lookups the mind-map tools copy their masters through.
#include "maps/BuiltInLibraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes/Paint.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MasterLibrary.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

using test_libraries::Damage;

// Loads three library files from a temporary folder and checks the process-wide slots they fill. A
// loading test writes the folder, may damage or rewrite a file, calls Load, then reads the slots
// through the lookup functions. The slots outlive the fixture object, so TearDown empties them,
// and the tests that loop over folders also do so after each round. Message boxes are collected on
// the way, because they tell a silent load from a failed one.
class BuiltInLibraries : public ::testing::Test {
protected:
    void SetUp() override { m_folder = testenv::MakeTempDir("builtin"); }
    // Runs even after an ASSERT has left the test early, so the next test starts with empty slots.
    void TearDown() override { DeleteBuiltInLibraries(); }

    // Loads the folder; the texts of the boxes shown on the way.
    BOOL Load(std::vector<std::string>& boxes)
    {
        // The handler keeps a reference to the caller's vector and appends, so a vector used for
        // two loads holds the boxes of both.
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.emplace_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        const BOOL bLoaded = LoadBuiltInLibraries(m_folder.c_str());
        // Drops the handler before the captured reference can go stale.
        m_driver.AnswerEveryMessageBox({});
        return bLoaded;
    }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
    std::string m_folder;
};

TEST_F(BuiltInLibraries, NothingLoadedAnswersNone)
{
    EXPECT_EQ(GetBranchesLibrary(), nullptr);
    EXPECT_EQ(FindBranchMaster("TextBox"), nullptr);
    EXPECT_EQ(GetBranchesFontTable(), nullptr);
    EXPECT_EQ(GetSymbolMaster(50), nullptr);
    EXPECT_EQ(GetSymbolMaster(ROLE_SPECIAL_SYMBOL), nullptr);
    EXPECT_EQ(GetSymbolCount(), 0);
}

TEST_F(BuiltInLibraries, WholeFolderLoadsSilentlyWithItsPaths)
{
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_folder));
    std::vector<std::string> boxes;
    ASSERT_TRUE(Load(boxes));
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(GetBranchesLibrary(), nullptr);
    EXPECT_EQ(GetBranchesLibrary()->GetItemCount(), 20);
    EXPECT_EQ(GetSymbolCount(), kQuickSymbolCount);
    ASSERT_NE(GetSpecialLibrary(), nullptr);
    EXPECT_EQ(GetSpecialLibrary()->GetItemCount(), 1);
    EXPECT_NE(GetBranchesFontTable(), nullptr);

    // Loading again replaces the libraries; deleting empties the slots.
    ASSERT_TRUE(Load(boxes));
    // Still 46, not 92: the second load does not add to the first.
    EXPECT_EQ(GetSymbolCount(), kQuickSymbolCount);
    DeleteBuiltInLibraries();
    EXPECT_EQ(GetBranchesLibrary(), nullptr);
    EXPECT_EQ(GetCodesLibrary(), nullptr);
    EXPECT_EQ(GetSpecialLibrary(), nullptr);
}

// Which slots hold a library after a failure, and how many items.
struct FailureCase {
    const char* pszFile;
    Damage damage;
    // The box names the file; the read failures start with the prefix.
    bool bPrefixed;
    // Item counts of the three slots; -1 an empty slot.
    int nBranches;
    int nCodes;
    int nSpecial;
};

// The slots fill in the order branches, codes, special, and a failure leaves the later ones null.
// With Codes.tvl cut, Branches already holds its 20 items, Codes is null and so is Special.
TEST_F(BuiltInLibraries, FailureTable)
{
    const FailureCase cases[] = {
        {"Branches.tvl", Damage::Missing, false, -1, -1, -1},
        {"Codes.tvl", Damage::Missing, false, 20, -1, -1},
        {"Special.tvl", Damage::Missing, false, 20, 46, -1},
        // A zero-length file is not read: an empty library stays.
        {"Codes.tvl", Damage::Empty, true, 20, 0, -1},
        {"Special.tvl", Damage::Empty, true, 20, 46, 0},
        // A file that cannot be read leaves no library in its slot.
        {"Branches.tvl", Damage::Cut, true, -1, -1, -1},
        {"Codes.tvl", Damage::Cut, true, 20, -1, -1},
        {"Special.tvl", Damage::Cut, true, 20, 46, -1},
        {"Branches.tvl", Damage::Garbled, true, -1, -1, -1},
        {"Codes.tvl", Damage::Garbled, true, 20, -1, -1},
        {"Special.tvl", Damage::Garbled, true, 20, 46, -1},
        {"Branches.tvl", Damage::NoItems, true, 0, -1, -1},
        {"Codes.tvl", Damage::NoItems, true, 20, 0, -1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszFile << " damage " << static_cast<int>(c.damage));
        // A fresh folder for each row, since the previous one holds a damaged file.
        m_folder = testenv::MakeTempDir("builtin");
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_folder));
        ASSERT_TRUE(test_libraries::DamageLibrary(m_folder, c.pszFile, c.damage));
        std::vector<std::string> boxes;
        EXPECT_FALSE(Load(boxes));
        // Also ends the test before boxes[0] is read from an empty vector.
        ASSERT_EQ(boxes.size(), 1u);
        if (c.bPrefixed)
            EXPECT_EQ(boxes[0], std::string("Can't load library ") + c.pszFile);
        else
            EXPECT_NE(boxes[0].find(c.pszFile), std::string::npos) << boxes[0];
        const int counts[] = {c.nBranches, c.nCodes, c.nSpecial};
        CMasterLibrary* slots[] = {GetBranchesLibrary(), GetCodesLibrary(), GetSpecialLibrary()};
        for (int i = 0; i < 3; ++i) {
            // Null and an empty library are different outcomes: -1 demands no library, 0 a library
            // without items.
            if (counts[i] < 0) {
                EXPECT_EQ(slots[i], nullptr) << "slot " << i;
            } else {
                ASSERT_NE(slots[i], nullptr) << "slot " << i;
                EXPECT_EQ(slots[i]->GetItemCount(), counts[i]) << "slot " << i;
            }
        }
        // Keeps one row's libraries from passing for the next row's result: the row ending 20, 46,
        // 0 is followed by one that expects three empty slots.
        DeleteBuiltInLibraries();
    }
}

TEST_F(BuiltInLibraries, BranchMastersByExactNameTheFirstWins)
{
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_folder));
    // Replaces the 20 branch masters with these four; the codes and special files stay, as the
    // load fails without them.
    ASSERT_TRUE(test_libraries::WriteBranches(m_folder, {"GOAL", "TextBox", "MainBranchCurved", "TextBox"}));
    std::vector<std::string> boxes;
    ASSERT_TRUE(Load(boxes));
    CMasterLibrary* pBranches = GetBranchesLibrary();
    // "TextBox" stands at 1 and 3; the lower index is the answer.
    EXPECT_EQ(FindBranchMaster("TextBox"), pBranches->GetItemShape(1));
    EXPECT_EQ(FindBranchMaster("MainBranchCurved"), pBranches->GetItemShape(2));
    EXPECT_EQ(FindBranchMaster("GOAL"), pBranches->GetItemShape(0));
    for (const char* pszName : {"textbox", "TEXTBOX", "TextBox ", "SubBranchCurved", ""})
        EXPECT_EQ(FindBranchMaster(pszName), nullptr) << pszName;
}

TEST_F(BuiltInLibraries, SymbolMastersByCode)
{
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_folder));
    std::vector<std::string> boxes;
    ASSERT_TRUE(Load(boxes));
    EXPECT_EQ(GetSymbolMaster(ROLE_SPECIAL_SYMBOL), GetSpecialLibrary()->GetItemShape(0));
    // SymbolCodes holds a code less 50, so 50 stands there as 0 and 36 as -14.
    EXPECT_EQ(GetSymbolMaster(50), GetCodesLibrary()->GetItemShape(0));
    EXPECT_EQ(GetSymbolMaster(36), GetCodesLibrary()->GetItemShape(45));
    EXPECT_EQ(GetSymbolMaster(90), GetCodesLibrary()->GetItemShape(2));
    // Codes without a master, negative and far too large ones included, must answer null.
    for (int nCode : {69, 24, 0, -5, 91, 1000})
        EXPECT_EQ(GetSymbolMaster(nCode), nullptr) << nCode;
    // Every code finds the master that carries it.
    for (int i = 0; i < kQuickSymbolCount; ++i) {
        const CPaint* pMaster = GetSymbolMaster(SymbolCodes[static_cast<size_t>(i)] + 50);
        ASSERT_NE(pMaster, nullptr) << i;
        EXPECT_EQ(pMaster->GetRole(), SymbolCodes[static_cast<size_t>(i)] + 50) << i;
    }
}

TEST_F(BuiltInLibraries, ShorterAndLongerSymbolLibraries)
{
    // One fewer and one more than the usual 46: both load without a box, and the count follows the
    // file.
    for (int nSymbols : {45, 47}) {
        SCOPED_TRACE(nSymbols);
        m_folder = testenv::MakeTempDir("builtin");
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_folder, nSymbols));
        std::vector<std::string> boxes;
        ASSERT_TRUE(Load(boxes));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(GetSymbolCount(), nSymbols);
        // Code 36 is position 45: the shorter library lacks it.
        EXPECT_EQ(GetSymbolMaster(36) != nullptr, nSymbols > 45);
        // Code 37 is found at both sizes, so it sits before position 45.
        EXPECT_NE(GetSymbolMaster(37), nullptr);
        DeleteBuiltInLibraries();
    }
}

}  // namespace
