// The legend: its rows (one per quick symbol code used, by code), its frame
// and place, Insert Legend and Refresh Legend with Undo and Redo, and the
// builds that cannot be made (no "TextBox" master, a failure on the way),
// which leave the page as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/shapes/Group.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchMasterNames.h"
#include "maps/BranchSymbols.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapDetach.h"
#include "maps/MapLegend.h"
#include "platform/base/Exceptions.h"
#include "resources/DocumentIds.h"
#include "tests/maps/MapEditFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

// The role code of symbol index n.
int Code(int n)
{
    // The table's order is not the order of the codes: index 4 gives 51 and index 15 gives 52, so
    // a test that wants rows in code order has to sort the results of this function, not the
    // indexes.
    return SymbolCodes[static_cast<size_t>(n)] + 50;
}

// A page with one theme and two main branches that the tests give symbols to. Legends are found by
// their role among the root's direct members, and a legend's contents are read by member position:
// the frame at 0, then a symbol and its label for each row. A test normally calls Carry, selects
// what the command needs and then runs CMapLegend, whose row probe is static and so shared by all
// the tests.
class MapLegendTest : public MapEdit {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadLibraries());
        m_pTheme = Theme(CDPoint(1000, 1000));
        m_pFirst = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pSecond = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_TRUE(m_pFirst && m_pSecond);
        // The row of a code carried by both branches takes its name from the symbol that comes
        // first in page order, so the tests need m_pFirst to stand before m_pSecond.
        ASSERT_LT(MemberIndex(m_pFirst), MemberIndex(m_pSecond));
    }
    // The probe is static and would outlive the test. The one set below also holds a reference to
    // a local variable of its test, so it has to be gone before another test builds a legend.
    void TearDown() override { CMapLegend::SetRowProbe({}); }

    // Leaves the branch selected, so a test that depends on the selection must select again
    // afterwards. The symbols are added one by one in the order given.
    void Carry(CPaint* pBranch, const std::vector<int>& codes)
    {
        Select({pBranch});
        for (int nCode : codes)
            CBranchSymbols(m_View).AddSymbolToSelection(nCode);
    }
    CPaint* SymbolOf(CPaint* pBranch, int nCode)
    {
        // The cast gives null for a branch without a symbol group, the loop then does not run and
        // the result is null. Callers that use the result directly rely on having carried the code
        // before.
        CGroup* pGroup = dynamic_cast<CGroup*>(pBranch->GetSymbolGroup());
        for (int i = 0; pGroup != nullptr && i < pGroup->GetMemberCount(); i++)
            if (pGroup->GetMember(i)->GetRole() == nCode)
                return pGroup->GetMember(i);
        return nullptr;
    }
    std::vector<CGroup*> Legends()
    {
        std::vector<CGroup*> legends;
        for (int i = 0; i < Root()->GetMemberCount(); i++)
            if (Root()->GetMember(i)->GetRole() == ROLE_LEGEND)
                legends.push_back(dynamic_cast<CGroup*>(Root()->GetMember(i)));
        return legends;
    }
    CGroup* TheLegend()
    {
        // The count is checked with EXPECT because a function that returns a value cannot use
        // ASSERT. The test therefore runs on after a wrong count, and gets null if there is no
        // legend.
        const std::vector<CGroup*> legends = Legends();
        EXPECT_EQ(legends.size(), 1u);
        return legends.empty() ? nullptr : legends[0];
    }
    // The legend's rows as "code:name" in member order.
    static std::vector<std::string> Rows(CGroup* pLegend)
    {
        std::vector<std::string> rows;
        // Symbols stand at the odd indexes and each label right after its symbol: a legend of 5
        // members gives i = 1 and i = 3, two rows. The bound on i + 1 keeps a symbol without a
        // label from being read past the end.
        for (int i = 1; i + 1 < pLegend->GetMemberCount(); i += 2)
            rows.push_back(std::to_string(pLegend->GetMember(i)->GetRole()) + ":"
                           + static_cast<const char*>(LabelText(pLegend->GetMember(i + 1))));
        return rows;
    }
    static CString LabelText(CPaint* pLabel)
    {
        CTextBlock* pBlock = pLabel->GetTextBlock(0);
        return pBlock != nullptr ? pBlock->GetText() : CString();
    }
    static std::string LabelFormula(CPaint* pLabel)
    {
        CTextBlock* pBlock = pLabel->GetTextBlock(0);
        // The question mark stands for a label without a text block, and so differs from the empty
        // formula that is a valid result for names with quotes.
        return pBlock != nullptr ? Formula(*pBlock->GetTextCell()) : std::string("?");
    }
    static CDPoint TopLeft(const CPaint* pShape) { return *pShape->GetBoundsMin(); }
    // The page's box, before a legend is added.
    CDPoint ContentsCorner()
    {
        CDPoint min;
        CDPoint max;
        BOOL bFirst = TRUE;
        for (int i = 0; i < Root()->GetMemberCount(); i++)
            Root()->GetMember(i)->GetBoundsRect(min, max, bFirst);
        return max;
    }
    // Loads the libraries again with a branches library lacking "TextBox".
    void LoadWithoutTextBox()
    {
        const std::string strFolder = testenv::MakeTempDir("legend");
        // The complete set is written first and the branches library is then written again without
        // role 4, so that only this one master is lacking. The last check proves that role 4 is
        // the one named TextBox. An ASSERT that fails here leaves only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
        std::vector<std::string> names;
        for (int nRole = ROLE_FIRST_MAP_OBJECT; nRole <= ROLE_LAST_MAP_OBJECT; nRole++)
            if (nRole != 4)
                names.push_back(BranchMasterNames[static_cast<size_t>(nRole)]);
        ASSERT_TRUE(test_libraries::WriteBranches(strFolder, names));
        ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));
        ASSERT_EQ(FindBranchMaster("TextBox"), nullptr);
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pFirst = nullptr;
    CPaint* m_pSecond = nullptr;
};

TEST_F(MapLegendTest, OneRowPerCodeInCodeOrder)
{
    Select({});
    EXPECT_FALSE(CMapLegend(m_View).CanInsertLegend());
    // Four symbols with three different codes, given out of order and with Code(0) on both
    // branches, so that sorting and merging both show in the result.
    Carry(m_pFirst, {Code(15), Code(0)});
    Carry(m_pSecond, {Code(0), Code(4)});
    // The expected rows below are written with the literal codes 50, 51 and 52, which hold only as
    // long as the table gives these values.
    ASSERT_EQ(Code(0), 50);
    ASSERT_EQ(Code(4), 51);
    ASSERT_EQ(Code(15), 52);
    // The first of a code in page order gives the row.
    SymbolOf(m_pFirst, Code(0))->SetName("first");
    SymbolOf(m_pSecond, Code(0))->SetName("second");
    const CString strFour = SymbolOf(m_pSecond, Code(4))->GetName();
    const CString strFifteen = SymbolOf(m_pFirst, Code(15))->GetName();
    EXPECT_TRUE(CMapLegend(m_View).CanInsertLegend());
    // Taken before the insert, as the legend would otherwise count in the box. The new legend's
    // top left is expected at this corner, the largest x and y of the contents.
    const CDPoint corner = ContentsCorner();
    const int nMembers = Root()->GetMemberCount();

    CMapLegend(m_View).InsertLegend();
    CGroup* pLegend = TheLegend();
    ASSERT_NE(pLegend, nullptr);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers + 1);
    // The index nMembers is the last of nMembers + 1, so the legend is added at the end of the
    // page's members.
    EXPECT_EQ(Root()->GetMember(nMembers), pLegend);
    EXPECT_EQ(Rows(pLegend),
              (std::vector<std::string>{"50:first", "51:" + std::string(strFour),
                                        "52:" + std::string(strFifteen)}));
    EXPECT_EQ(LabelFormula(pLegend->GetMember(2)), "=\"first\"");
    EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pLegend});
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "scroll"), 1);
    EXPECT_TRUE(pLegend->GetLockWidth());
    EXPECT_TRUE(pLegend->GetLockHeight());
    ExpectNear(TopLeft(pLegend), corner, 0.5);

    // Rows top down, each symbol and label side by side, the frame around.
    double y = -1.0;
    for (int i = 1; i < pLegend->GetMemberCount(); i += 2) {
        SCOPED_TRACE(i);
        const CPaint* pSymbol = pLegend->GetMember(i);
        const CPaint* pLabel = pLegend->GetMember(i + 1);
        EXPECT_GT(pSymbol->GetBoundsMin()->y, y);
        EXPECT_LT(pSymbol->GetBoundsMax()->x, pLabel->GetBoundsMin()->x);
        EXPECT_GT(pLabel->GetBoundsMax()->x, pLabel->GetBoundsMin()->x);
        // The lower of the two bottoms counts, so the next symbol has to start below the whole
        // row, even where the label is taller than the symbol. After the loop y is the bottom of
        // the last row, which the frame must pass.
        y = std::max(pSymbol->GetBoundsMax()->y, pLabel->GetBoundsMax()->y);
    }
    CPaint* pFrame = pLegend->GetMember(0);
    EXPECT_EQ(pFrame->GetLineFormat()->LinePattern, 1);
    EXPECT_EQ(pFrame->GetLineFormat()->LineWeight, 1);
    EXPECT_EQ(pFrame->GetLineFormat()->LineColor, 15);
    EXPECT_EQ(pFrame->GetFillRecord()->FillPattern, 0);
    ExpectNear(TopLeft(pFrame), TopLeft(pLegend), 1e-6);
    ExpectNear(*pFrame->GetBoundsMax(), *pLegend->GetBoundsMax(), 1e-6);
    EXPECT_GT(pFrame->GetBoundsMax()->y, y);

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Legends().empty());
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    ASSERT_TRUE(Redo());
    // Redo brings back the very object that was inserted, not a copy, so the pointer can be
    // compared.
    EXPECT_EQ(TheLegend(), pLegend);
}

TEST_F(MapLegendTest, RebuildsKeepThePlaceAndTheFrame)
{
    Carry(m_pFirst, {Code(0)});
    CMapLegend(m_View).InsertLegend();
    CGroup* pOld = TheLegend();
    ASSERT_NE(pOld, nullptr);
    Move(pOld, CDPoint(-700, 300));
    // Line colour 3 and fill pattern 1 differ from the 15 and 0 of a new frame, so finding them
    // after a rebuild shows that they were taken over from the former legend.
    pOld->GetMember(0)->GetLineFormat()->LineColor = 3;
    pOld->GetMember(0)->GetFillRecord()->FillPattern = 1;
    const CDPoint place = TopLeft(pOld);
    Carry(m_pSecond, {Code(4)});
    // Forgets the scroll of the first insert, so that the count after the loop covers the rebuilds
    // alone.
    m_View.m_calls.clear();

    struct Step {
        const char* id;
        bool bRefresh;
    };
    // The second pass starts from the legend that the first one built, so place and frame have to
    // survive two rebuilds in a row.
    for (const Step& step : {Step{"insert", false}, Step{"refresh", true}}) {
        SCOPED_TRACE(step.id);
        CGroup* pBefore = TheLegend();
        Select({pBefore});
        if (step.bRefresh)
            EXPECT_TRUE(CMapLegend(m_View).RefreshLegend());
        else
            CMapLegend(m_View).InsertLegend();
        CGroup* pLegend = TheLegend();
        ASSERT_NE(pLegend, nullptr);
        EXPECT_NE(pLegend, pBefore);
        EXPECT_EQ(Rows(pLegend).size(), 2u);
        ExpectNear(TopLeft(pLegend), place, 1e-6);
        EXPECT_EQ(pLegend->GetMember(0)->GetLineFormat()->LineColor, 3);
        EXPECT_EQ(pLegend->GetMember(0)->GetFillRecord()->FillPattern, 1);
    }
    // A rebuilt legend is not scrolled to.
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "scroll"), 0);

    // One Undo brings the former one back in its place.
    CGroup* pLast = TheLegend();
    ASSERT_TRUE(Undo());
    CGroup* pBack = TheLegend();
    ASSERT_NE(pBack, nullptr);
    // Undo takes back the refresh only: what returns is the legend the insert step built, already
    // with two rows, and not the one made before the loop.
    EXPECT_NE(pBack, pLast);
    ExpectNear(TopLeft(pBack), place, 1e-6);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(TheLegend(), pLast);

    // Refresh wants a legend first in the selection.
    Select({m_pFirst, pLast});
    // Here the legend is selected, but second after a branch. The refusal must not leave an undo
    // step behind.
    const int nSteps = UndoCount();
    EXPECT_FALSE(CMapLegend(m_View).RefreshLegend());
    EXPECT_EQ(UndoCount(), nSteps);
    EXPECT_EQ(TheLegend(), pLast);
}

// A label is as large as its text when the rows are measured, its text box
// follows it, and laying the text out later leaves the legend's box as it
// was.
TEST_F(MapLegendTest, LabelsTakeTheirTextsSizeBeforeTheRowsAreMeasured)
{
    Carry(m_pFirst, {Code(0)});
    CMapLegend(m_View).InsertLegend();
    CGroup* pLegend = TheLegend();
    ASSERT_NE(pLegend, nullptr);
    CPaint* pLabel = pLegend->GetMember(2);
    CTransformCells& cells = *pLabel->GetTransformCells();
    const double dWidth = cells.Width.GetValue();
    const double dHeight = cells.Height.GetValue();
    // Recalculating puts the cells' own results in place of the stored values. Equal sizes before
    // and after mean that the values used for measuring the rows are not overwritten later.
    cells.Width.Recalculate();
    cells.Height.Recalculate();
    EXPECT_DOUBLE_EQ(cells.Width.GetValue(), dWidth);
    EXPECT_DOUBLE_EQ(cells.Height.GetValue(), dHeight);
    CTextBlock* pBlock = pLabel->GetTextBlock(0);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_DOUBLE_EQ(pBlock->TextWidth.GetValue(), dWidth);
    EXPECT_DOUBLE_EQ(pBlock->TextHeight.GetValue(), dHeight);

    const CDPoint min = *pLegend->GetBoundsMin();
    const CDPoint max = *pLegend->GetBoundsMax();
    pBlock->LayoutText(nullptr);
    // The label's bounds go first, because the legend's box is taken from its members.
    pLabel->UpdateBounds();
    pLegend->UpdateBounds();
    ExpectNear(*pLegend->GetBoundsMin(), min, 1e-6);
    ExpectNear(*pLegend->GetBoundsMax(), max, 1e-6);
}

TEST_F(MapLegendTest, TheLegendIsNotCountedAndGoesWithTheLastSymbol)
{
    Carry(m_pFirst, {Code(0), Code(4)});
    CMapLegend(m_View).InsertLegend();
    Select({TheLegend()});
    ASSERT_TRUE(CMapLegend(m_View).RefreshLegend());
    EXPECT_EQ(Rows(TheLegend()).size(), 2u);

    Select({m_pFirst});
    // The 2 are the branch's own symbols. The copies in the legend stay on the page with the same
    // roles, which is what the next check needs.
    ASSERT_EQ(CMapDetach(m_View).RemoveSymbols(), 2);
    // Its own copies do not count.
    EXPECT_FALSE(CMapLegend(m_View).CanInsertLegend());
    CGroup* pLegend = TheLegend();
    const int nMembers = Root()->GetMemberCount();
    Select({pLegend});
    // With no symbol left to list, the refresh still succeeds, but it removes the legend instead
    // of building an empty one. That is a single step, and one Undo restores the same object.
    ASSERT_TRUE(CMapLegend(m_View).RefreshLegend());
    EXPECT_TRUE(Legends().empty());
    EXPECT_EQ(Root()->GetMemberCount(), nMembers - 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(TheLegend(), pLegend);
}

TEST_F(MapLegendTest, AllSymbolsAndAwkwardNames)
{
    std::vector<int> codes;
    for (int n = 0; n < kQuickSymbolCount; n++)
        codes.push_back(Code(n));
    Carry(m_pFirst, codes);
    const std::string strLong(255, 'n');
    SymbolOf(m_pFirst, Code(0))->SetName(strLong.c_str());
    SymbolOf(m_pFirst, Code(4))->SetName("say \"hi\"");
    SymbolOf(m_pFirst, Code(15))->SetName("\"");

    CMapLegend(m_View).InsertLegend();
    CGroup* pLegend = TheLegend();
    ASSERT_NE(pLegend, nullptr);
    // One frame and two members for each symbol, which also requires that no two symbols share a
    // code.
    ASSERT_EQ(pLegend->GetMemberCount(), 1 + 2 * kQuickSymbolCount);
    // Sorted only after the insert, so the symbols were added in table order and the legend had to
    // order the rows itself.
    std::sort(codes.begin(), codes.end());
    for (int i = 0; i < kQuickSymbolCount; i++)
        EXPECT_EQ(pLegend->GetMember(1 + 2 * i)->GetRole(), codes[static_cast<size_t>(i)]);

    struct Case {
        const char* id;
        int nCode;
        std::string strText;
        std::string strFormula;
    };
    // A name without quotes is stored as a quoted string formula. A name containing a quote is
    // expected as plain text with an empty formula, and must still be shown unchanged.
    const Case cases[] = {
        {"255 characters", Code(0), strLong, "=\"" + strLong + "\""},
        {"quotes inside", Code(4), "say \"hi\"", ""},
        {"a lone quote", Code(15), "\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto it = std::find(codes.begin(), codes.end(), c.nCode);
        // Row i has its symbol at 1 + 2i and its label at 2 + 2i: a code at sorted position 2 has
        // its label at member 6.
        CPaint* pLabel = pLegend->GetMember(2 + 2 * static_cast<int>(it - codes.begin()));
        EXPECT_EQ(std::string(LabelText(pLabel)), c.strText);
        EXPECT_EQ(LabelFormula(pLabel), c.strFormula);
        EXPECT_GT(pLabel->GetTransformCells()->Width.GetValue(), 0.0);
    }
}

TEST_F(MapLegendTest, WithoutTheTextBoxMasterThePageStaysAsItWas)
{
    Carry(m_pFirst, {Code(0)});
    CMapLegend(m_View).InsertLegend();
    CGroup* pOld = TheLegend();
    ASSERT_NE(pOld, nullptr);
    // Only after the first legend is made, since that insert needs the master itself.
    LoadWithoutTextBox();
    const int nMembers = Root()->GetMemberCount();
    const int nSteps = UndoCount();

    for (bool bRefresh : {false, true}) {
        SCOPED_TRACE(bRefresh ? "refresh" : "insert");
        CString strShown;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strShown = text;
            return IDOK;
        });
        Select({pOld});
        if (bRefresh)
            CMapLegend(m_View).RefreshLegend();
        else
            CMapLegend(m_View).InsertLegend();
        // The message has to name the missing master, and the old legend must still be the same
        // object, with no step added to Undo.
        EXPECT_NE(strShown.Find("TextBox"), -1) << static_cast<const char*>(strShown);
        EXPECT_EQ(TheLegend(), pOld);
        EXPECT_EQ(Root()->GetMemberCount(), nMembers);
        EXPECT_EQ(UndoCount(), nSteps);
    }
    // A page without a legend gets none either.
    ASSERT_TRUE(Undo());
    // The single Undo reaches the insert made before the loop, because the failed builds recorded
    // nothing after it.
    ASSERT_TRUE(Legends().empty());
    m_driver.AnswerMessageBox(IDOK);
    CMapLegend(m_View).InsertLegend();
    EXPECT_TRUE(Legends().empty());
}

TEST_F(MapLegendTest, AFailureOnTheWayKeepsTheOldLegend)
{
    Carry(m_pFirst, {Code(0), Code(4), Code(15)});
    CMapLegend(m_View).InsertLegend();
    CGroup* pOld = TheLegend();
    ASSERT_NE(pOld, nullptr);
    const std::vector<std::string> rows = Rows(pOld);
    const int nMembers = Root()->GetMemberCount();
    const int nSteps = UndoCount();
    int nFailAt = 0;
    // The probe is set once and reads nFailAt through the reference, so each pass below chooses
    // the failing row just by assigning it. Throwing from the probe stands for memory running out
    // while that row is built.
    CMapLegend::SetRowProbe([&nFailAt](int nRow) {
        if (nRow == nFailAt)
            AfxThrowMemoryException();
    });

    // The first row, one in the middle, the last one.
    for (int nRow : {0, 1, 2})
        for (bool bRefresh : {false, true}) {
            SCOPED_TRACE(bRefresh ? "refresh" : "insert");
            SCOPED_TRACE(nRow);
            nFailAt = nRow;
            CString strShown;
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
                strShown = text;
                return IDOK;
            });
            Select({pOld});
            if (bRefresh)
                CMapLegend(m_View).RefreshLegend();
            else
                CMapLegend(m_View).InsertLegend();
            CString strMemory;
            strMemory.LoadString(IDS_NOT_ENOUGH_MEMORY);
            EXPECT_EQ(strShown, strMemory);
            // Same object, same rows and the same member count: the rows finished before the
            // failure, two of them when row 2 fails, must leave nothing on the page or in the old
            // legend.
            EXPECT_EQ(TheLegend(), pOld);
            EXPECT_EQ(Rows(pOld), rows);
            EXPECT_EQ(Root()->GetMemberCount(), nMembers);
            EXPECT_EQ(UndoCount(), nSteps);
        }
}

}  // namespace
