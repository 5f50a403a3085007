// The EPS export's font-use test: which faces and styles the text of the
// listed pages needs, shape by shape and over pages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/shapes/EpsCanvas.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A drawing whose page list is the pages the test gives it.
class CPagesDrawing : public CTestDrawing {
public:
    int GetPageCount() const override { return static_cast<int>(m_Pages.size()); }
    CPageBase* GetPageAt(int n) const override
    {
        return n >= 0 && n < GetPageCount() ? m_Pages[static_cast<size_t>(n)] : nullptr;
    }

    std::vector<CPageBase*> m_Pages;
};

// A path shape that calls itself a raster picture.
class CPictureType : public CShape {
public:
    int GetType() const override { return SHAPE_RASTER; }
};

// A path shape with shown text "Hi" in one run of the font and style.
CShape* AddTextShape(CShapePage& page, CGroup* pGroup, int nFont, int nStyle)
{
    CShape* pShape = AddPlacedPathShape(page, pGroup, 100, 100, 50, 50);
    CTextBlock* pText = pShape->GetTextBlock(0);
    pText->SetText("Hi", nullptr);
    pText->GetCharacterRun(0)->Font.SetValue(nFont);
    pText->GetCharacterRun(0)->CharStyle.SetValue(static_cast<BYTE>(nStyle));
    return pShape;
}

TEST(EpsFontUse, ShapesAnswerForTheirShownText)
{
    CShapePage page;
    // Font 1 bold-underlined (style 1 + 4) in the first run, font 2 italic
    // in a second run.
    CShape* pTwoRuns = AddTextShape(page, page.m_pRoot, 1, 1 | 4);
    auto pRun = std::make_unique<CCharacterRun>();
    pRun->Font.SetValue(2);
    pRun->CharStyle.SetValue(2);
    CTextBlock* pText = pTwoRuns->GetTextBlock(0);
    pText->InsertCharacterRun(std::move(pRun), 1, 1);
    pText->SetCharacterRunEnd(1, 2);
    CShape* pHidden = AddTextShape(page, page.m_pRoot, 3, 0);
    pHidden->SetShowText(FALSE);
    CShape* pEmpty = AddTextShape(page, page.m_pRoot, 4, 0);
    pEmpty->GetTextBlock(0)->SetText("", nullptr);
    // A group holding a plain text shape of font 5 after one of font 6.
    auto pOwned = std::make_unique<CGroup>();
    CGroup* pGroup = static_cast<CGroup*>(page.AddShape(page.m_pRoot, std::move(pOwned)));
    AddTextShape(page, pGroup, 6, 3);
    AddTextShape(page, pGroup, 5, 0);
    // A shape of another type with shown text: only path shapes and
    // connectors count.
    auto* pOther = static_cast<CShape*>(page.AddShape(page.m_pRoot, std::make_unique<CPictureType>()));
    pOther->GetTextBlock(0)->SetText("Hi", nullptr);
    pOther->GetTextBlock(0)->GetCharacterRun(0)->Font.SetValue(7);

    struct Row {
        const char* id;
        CPaint* pShape;
        int nFont;
        int nStyle;
        BOOL bUsed;
    };
    const Row rows[] = {
        {"first-run", pTwoRuns, 1, 1, TRUE},        {"underline-ignored", pTwoRuns, 1, 1 | 4, FALSE},
        {"other-style", pTwoRuns, 1, 0, FALSE},     {"second-run", pTwoRuns, 2, 2, TRUE},
        {"font-of-no-run", pTwoRuns, 3, 0, FALSE},  {"hidden-text", pHidden, 3, 0, FALSE},
        {"empty-text", pEmpty, 4, 0, FALSE},        {"group-second-member", pGroup, 5, 0, TRUE},
        {"group-first-member", pGroup, 6, 3, TRUE}, {"group-none", pGroup, 6, 0, FALSE},
        {"picture-type", pOther, 7, 0, FALSE},      {"root-reaches-nested", page.m_pRoot, 5, 0, TRUE},
        {"null-shape", nullptr, 0, 0, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.bUsed, ShapeUsesFont(row.pShape, row.nFont, row.nStyle));
    }
}

TEST(EpsFontUse, OnlyTheListedPagesCount)
{
    CShapePage first;
    CShapePage second;
    AddTextShape(first, first.m_pRoot, 1, 0);
    AddTextShape(second, second.m_pRoot, 2, 2);
    CPagesDrawing drawing;
    drawing.m_Pages = {&first.m_Page, &second.m_Page};

    struct Row {
        const char* id;
        std::vector<int> pages;
        int nFont;
        int nStyle;
        BOOL bUsed;
    };
    const Row rows[] = {
        {"first-page", {0}, 1, 0, TRUE},      {"second-page-not-listed", {0}, 2, 2, FALSE},
        {"second-page", {1}, 2, 2, TRUE},     {"both-pages", {0, 1}, 2, 2, TRUE},
        {"wrong-style", {0, 1}, 2, 0, FALSE}, {"indexes-outside-skipped", {-1, 7, 1}, 2, 2, TRUE},
        {"no-pages", {}, 1, 0, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.bUsed,
                  IsFontUsed(&drawing, static_cast<int>(row.pages.size()), row.pages.data(), row.nFont,
                             row.nStyle));
    }
}

}  // namespace
