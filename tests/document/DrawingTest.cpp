// Drawing data: defaults, the drawing scale a:b and its cell, paper sizes,
// the page list and the current page.
#include "document/Drawing.h"

#include <gtest/gtest.h>

#include "document/Page.h"

namespace {

TEST(Drawing, NewDrawingDefaults)
{
    CDrawing drawing;
    EXPECT_EQ(drawing.GetScaleLeft(), CString("1"));
    EXPECT_EQ(drawing.GetScaleRight(), CString("1"));
    EXPECT_EQ(drawing.GetScaleIndex(), 11);
    EXPECT_EQ(drawing.GetScaleType(), 1);
    EXPECT_EQ(drawing.GetDrawingScale(), 1.0);
    EXPECT_EQ(drawing.GetScaleCell()->GetValue(), 1.0);
    EXPECT_EQ(drawing.GetPageWidth(), 2970.0);
    EXPECT_EQ(drawing.GetPageHeight(), 2100.0);
    EXPECT_EQ(drawing.GetShadowOffsetX(), 20.0);
    EXPECT_EQ(drawing.GetShadowOffsetY(), 20.0);
    EXPECT_EQ(drawing.GetPageCount(), 0);
    EXPECT_EQ(drawing.GetCurrentPage(), nullptr);
    EXPECT_EQ(drawing.GetDefaultFill()->FillColor.GetValue(), 15);
    EXPECT_EQ(*drawing.GetDefaultLineFormat(), CLineFormat());
    EXPECT_EQ(drawing.GetDefaultCharacter()->Size.GetValue(), 10);
    EXPECT_EQ(drawing.GetDefaultParagraph()->HAlign.GetValue(), 1);
    EXPECT_EQ(drawing.GetDefaultTextBlock()->VerticalAlign.GetValue(), 1);
}

TEST(Drawing, ScalePresetsAndCustomScales)
{
    struct Row {
        const char* id;
        int nType;
        int nIndex;
        const char* pszLeft;   // custom texts (type 0)
        const char* pszRight;
        const char* pszWantLeft;
        const char* pszWantRight;
        double dWant;
    };
    const Row rows[] = {
        {"preset-0", 1, 0, "", "", "1000", "1", 1000.0},
        {"preset-9", 1, 9, "", "", "2.5", "1", 2.5},
        {"preset-11", 1, 11, "", "", "1", "1", 1.0},
        {"preset-16", 1, 16, "", "", "1", "50", 0.02},
        {"custom", 0, 0, "3", "4", "3", "4", 0.75},
        {"custom-comma", 0, 0, "1,5", "1", "1,5", "1", 1.5},
        {"custom-zero", 0, 0, "0", "5", "0", "5", 1e-12},
        {"custom-by-zero", 0, 0, "5", "0", "5", "0", 1e18},
        {"custom-no-numbers", 0, 0, "x", "y", "x", "y", 1e-12},
        {"custom-huge", 0, 0, "1e30", "1", "1e30", "1", 1e18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing drawing;
        drawing.SetScaleType(row.nType);
        drawing.SetScaleIndex(row.nIndex);
        if (row.nType != 1) {
            drawing.SetScaleLeft(row.pszLeft);
            drawing.SetScaleRight(row.pszRight);
        }
        const BOOL bChanged = drawing.UpdateScaleAndPaper();
        EXPECT_EQ(drawing.GetScaleLeft(), CString(row.pszWantLeft));
        EXPECT_EQ(drawing.GetScaleRight(), CString(row.pszWantRight));
        EXPECT_DOUBLE_EQ(drawing.GetScaleCell()->GetValue(), row.dWant);
        EXPECT_DOUBLE_EQ(drawing.GetDrawingScale(), row.dWant);
        EXPECT_EQ(bChanged != FALSE, row.dWant != 1.0);
    }
}

TEST(Drawing, ScaleCellCanBeSetDirectlyAndNeverReadsBelowTheFloor)
{
    CDrawing drawing;
    drawing.SetScaleValue(0.0);
    EXPECT_EQ(drawing.GetScaleCell()->GetValue(), 0.0);
    EXPECT_EQ(drawing.GetDrawingScale(), 1e-12);
    drawing.SetScaleValue(4.0);
    EXPECT_EQ(drawing.GetDrawingScale(), 4.0);
}

TEST(Drawing, PaperSizes)
{
    struct Row {
        const char* id;
        int nType;
        int nCase;
        int nOrientation;
        double dWidth;
        double dHeight;
    };
    const Row rows[] = {
        {"a4-portrait", 2, 1, 1, 2100.0, 2970.0},
        {"a4-landscape", 2, 1, 2, 2970.0, 2100.0},
        {"a5-portrait", 2, 0, 1, 1480.0, 2100.0},
        {"a0-landscape", 2, 5, 2, 11890.0, 8410.0},
        {"letter-landscape", 1, 0, 2, 2794.0, 2159.0},
        {"tabloid-portrait", 1, 3, 1, 2794.0, 4318.0},
        {"custom-keeps", 0, 1, 1, 1234.0, 567.0},
        {"row-outside-keeps", 1, 4, 1, 1234.0, 567.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing drawing;
        drawing.SetPageWidth(1234.0);
        drawing.SetPageHeight(567.0);
        drawing.SetPageSizeType(row.nType);
        drawing.SetCasePageSize(row.nCase);
        drawing.SetPageOrientation(row.nOrientation);
        drawing.UpdateScaleAndPaper();
        EXPECT_DOUBLE_EQ(drawing.GetPageWidth(), row.dWidth);
        EXPECT_DOUBLE_EQ(drawing.GetPageHeight(), row.dHeight);
    }
}

TEST(Drawing, PageListAndCurrentPage)
{
    CDrawing drawing;
    CPage* pages[3];
    for (int i = 0; i < 3; i++) {
        auto pPage = std::make_unique<CPage>();
        pPage->SetID(drawing.NewPageID());
        pPage->SetRootGroup(std::make_unique<CGroup>());
        pages[i] = pPage.get();
        EXPECT_EQ(drawing.AddPage(std::move(pPage)), i);
    }
    EXPECT_EQ(drawing.GetPageCount(), 3);
    EXPECT_EQ(drawing.GetPage(1), pages[1]);
    EXPECT_EQ(drawing.GetPage(3), nullptr);
    EXPECT_EQ(drawing.GetPage(-1), nullptr);
    EXPECT_EQ(drawing.FindPage(pages[2]), 2);
    CPage stray;
    EXPECT_EQ(drawing.FindPage(&stray), -1);
    EXPECT_EQ(drawing.GetPageID(2), 2);
    EXPECT_EQ(drawing.GetPageID(3), -1);
    EXPECT_EQ(drawing.FindPageByID(1), 1);
    EXPECT_EQ(drawing.GetPageByID(7), nullptr);
    drawing.SetCurrentPage(pages[1]);
    EXPECT_EQ(drawing.GetCurrentPage(), pages[1]);
    EXPECT_EQ(pages[1]->GetRootGroup()->GetType(), 1);
}

}  // namespace
