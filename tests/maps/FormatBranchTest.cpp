// The format map on one branch: the sub-branch and main-branch items, all
// items or only the changed ones, a face the drawing lacks added to its
// list, the text background, and Undo and Redo of what was written.
#include <string>

#include "document/FormatMap.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "maps/MapBranchLook.h"
#include "tests/maps/MapFixture.h"

namespace {

class FormatBranch : public MapFixture {
protected:
    CFormatMap& Map() { return Drawing().GetFormatMap(); }
    static const CCharacterRun& Run(CPaint* pShape) { return *pShape->GetTextBlock(0)->GetCharacterRun(0); }
    static int Background(CPaint* pShape) { return pShape->GetTextBlock(0)->GetTextBkgndCell()->GetValue(); }
    void Format(CPaint* pShape, BOOL bAll)
    {
        m_Doc.BeginUndoTransaction();
        m_Branches.FormatBranch(pShape, bAll);
        m_Doc.EndUndoTransaction();
    }
};

// Line, fill and text colour, all items: a sub-branch takes the "sub_"
// items, a main branch the "topic_" ones and the fill, anything else
// nothing. Undo puts the old values back, Redo the new ones.
TEST_F(FormatBranch, EachKindTakesItsSideOfTheMap)
{
    Map().sub_line_width.Set(5);
    Map().sub_text_fore.Set(4);
    Map().topic_line_width.Set(6);
    Map().topic_fill_fore.Set(11);
    Map().topic_text_fore.Set(7);
    struct Case {
        const char* id;
        int nRole;
        int nWeight;  // -1: unchanged
        int nFill;
        int nColor;
    };
    const Case cases[] = {
        {"sub", ROLE_SUB_CURVED, 5, -1, 4},        {"main", ROLE_MAIN_CURVED, 6, 11, 7},
        {"boxed main", ROLE_MAIN_ROUND, 6, 11, 7}, {"theme", ROLE_CENTRAL_THEME, -1, -1, -1},
        {"plain", ROLE_NONE, -1, -1, -1},
    };
    double y = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        y += 300;
        CPaint* pShape = c.nRole >= ROLE_SUB_CURVED ? AddMaster(c.nRole, CDPoint(800, y))
                                                    : AddBox(CDPoint(800, y), true);
        pShape->SetRole(c.nRole);
        CPaint* pPath = GetFillPath(pShape);
        ASSERT_NE(pPath, nullptr);
        const int nWeight = pPath->GetLineFormat()->LineWeight;
        const int nFill = pPath->GetFillRecord()->FillColor.GetValue();
        const int nColor = Run(pShape).Color.GetValue();
        Format(pShape, TRUE);
        auto check = [&](bool bNew) {
            EXPECT_EQ(pPath->GetLineFormat()->LineWeight, bNew && c.nWeight >= 0 ? c.nWeight : nWeight);
            EXPECT_EQ(pPath->GetFillRecord()->FillColor.GetValue(), bNew && c.nFill >= 0 ? c.nFill : nFill);
            EXPECT_EQ(Run(pShape).Color.GetValue(), bNew && c.nColor >= 0 ? c.nColor : nColor);
        };
        check(true);
        if (c.nWeight < 0)
            continue;
        ASSERT_TRUE(Undo());
        check(false);
        ASSERT_TRUE(Redo());
        check(true);
    }
}

// Without the all-items flag only the changed items are written: what the
// user set on the branch otherwise stays, and an unchanged map writes
// nothing.
TEST_F(FormatBranch, ChangedItemsOnly)
{
    CPaint* pMain = AddMaster(ROLE_MAIN_CURVED, CDPoint(800, 600));
    CPaint* pPath = GetFillPath(pMain);
    Format(pMain, TRUE);
    Map().ClearChanged();
    pMain->SetLineWeight(9);
    Map().topic_fill_fore.Set(12);
    Format(pMain, FALSE);
    EXPECT_EQ(pPath->GetFillRecord()->FillColor.GetValue(), 12);
    EXPECT_EQ(pPath->GetLineFormat()->LineWeight, 9);
    Map().ClearChanged();
    const int nCount = History().GetCount();
    Format(pMain, FALSE);
    EXPECT_EQ(History().GetCount(), nCount);
}

// The face: one the drawing's list lacks is added and named; an empty name
// sets none.
TEST_F(FormatBranch, FaceAddedToTheDrawingWhenMissing)
{
    CPaint* pMain = AddMaster(ROLE_MAIN_CURVED, CDPoint(800, 600));
    const size_t nFonts = Drawing().GetFontList()->size();
    Map().topic_font_name.Set("Nowhere Sans");
    Map().topic_code_page.Set(0);
    Format(pMain, TRUE);
    ASSERT_EQ(Drawing().GetFontList()->size(), nFonts + 1);
    EXPECT_EQ(static_cast<const char*>(Drawing().GetFontList()->back().GetName()),
              std::string("Nowhere Sans"));
    EXPECT_EQ(Run(pMain).Font.GetValue(), static_cast<int>(nFonts));
    // Again: found, not added twice.
    Format(pMain, TRUE);
    EXPECT_EQ(Drawing().GetFontList()->size(), nFonts + 1);

    Map().topic_font_name.Set("");
    Format(pMain, TRUE);
    EXPECT_EQ(Drawing().GetFontList()->size(), nFonts + 1);
    EXPECT_EQ(Run(pMain).Font.GetValue(), static_cast<int>(nFonts));
}

// The text background: 0 while transparent, else the colour + 1.
TEST_F(FormatBranch, TextBackground)
{
    CPaint* pSub = AddMaster(ROLE_SUB_CURVED, CDPoint(800, 600));
    Map().sub_text_back.Set(6);
    Map().sub_text_transparent.Set(1);
    Format(pSub, TRUE);
    EXPECT_EQ(Background(pSub), 0);
    Map().sub_text_transparent.Set(0);
    Format(pSub, FALSE);
    EXPECT_EQ(Background(pSub), 7);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Background(pSub), 0);
}

}  // namespace
