// The text format sheet run modally through the driver: the paragraph and
// text block pages (alignments, lengths in the shared unit, the background
// colour and transparency), the change bits of every page, Cancel, the page
// opened first, a page never shown, and the help topic of each page.
#include "dialogs/FontTextSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/cells/UnitTable.h"
#include "platform/base/Resource.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/FontTextSheetFixture.h"

namespace dialogtest {
namespace {

TEST_F(FontTextSheetTest, MakesItsThreePagesInOrder)
{
    MakeSheet();
    EXPECT_EQ(sheet->GetPageCount(), 3);
    EXPECT_EQ(sheet->GetPage(0), sheet->m_pFontPage);
    EXPECT_EQ(sheet->GetPage(1), sheet->m_pParagraphPage);
    EXPECT_EQ(sheet->GetPage(2), sheet->m_pTextBlockPage);

    const CFontTextSheet bare(1u);
    EXPECT_TRUE(bare.IsNoValid());
    EXPECT_EQ(bare.GetPageCount(), 0);
    EXPECT_FALSE(bare.WasModified());
}

// The lengths show in the page's unit with its abbreviation (a compound unit
// in its decimal form), and only what the user touched counts as changed.
TEST_F(FontTextSheetTest, LengthsShowInTheSharedUnitAndComeBackUntouched)
{
    struct Case {
        const char* id;
        int nUnit;
        const char* firstLine;  // 50.123456 page units
        const char* marginTop;  // 30 page units
    };
    const Case cases[] = {
        {"centimetres", UNIT_CENTIMETERS, "0.5012 cm", "0.3000 cm"},
        {"millimetres", UNIT_MILLIMETERS, "5.0123 mm", "3 mm"},
        {"fractional inches read as decimal", UNIT_INCHES_FRACTIONAL, "0.1973 in", "0.1181 in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet(1);
        sheet->m_pParagraphPage->m_nUnits = c.nUnit;
        sheet->m_pTextBlockPage->m_nUnits = c.nUnit;
        sheet->m_pParagraphPage->SetIndents_fline(50.123456);
        CParagraphPage* para = sheet->m_pParagraphPage;
        CTextBlockPage* block = sheet->m_pTextBlockPage;
        const INT_PTR result = Run([&](HWND hSheet) {
            EXPECT_EQ(Check(para, IDC_PARA_CENTER), BST_CHECKED);
            EXPECT_EQ(Check(para, IDC_PARA_LEFT), BST_UNCHECKED);
            EXPECT_EQ(Text(para, IDC_PARA_FIRST_LINE), c.firstLine);
            EXPECT_EQ(Text(para, IDC_PARA_FIRST_LINE_LABEL), "&First Line:") << "filling marks nothing";
            ClickTab(2);
            EXPECT_EQ(Text(block, IDC_BLOCK_MARGIN_TOP), c.marginTop);
            EXPECT_EQ(Check(block, IDC_BLOCK_BOTTOM), BST_CHECKED);
            EXPECT_EQ(Check(block, IDC_BLOCK_TRANSPARENT), BST_CHECKED);
            EXPECT_EQ(Text(block, IDC_BLOCK_BOTTOM_LABEL), "Botto&m:");
            ClickItem(driver, hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_FALSE(sheet->WasModified());
        EXPECT_DOUBLE_EQ(para->GetIndents_fline(), 50.123456) << "an untouched length keeps every digit";
        EXPECT_EQ(para->GetHorzAligment(), 1);
        EXPECT_DOUBLE_EQ(block->GetMarginTop(), 30);
        EXPECT_EQ(block->GetAligment(), 2);
        EXPECT_TRUE(block->IsBackGrndTransparent());
        EXPECT_DOUBLE_EQ(para->GetSpacingBefore(), 7) << "carried through";
        EXPECT_EQ(para->GetMask(), 0xFFFFFFFFu);
    }
}

// Typing into a length field marks its label and sets its bit; the text is
// read in the page's unit unless it names another.
TEST_F(FontTextSheetTest, TypedLengthsMarkTheirLabelAndAreReadInTheUnit)
{
    struct Case {
        const char* id;
        int nTab;
        int nEdit;
        int nLabel;
        const char* typed;
        const char* marked;
        int nBit;
        std::function<double(CFontTextSheet&)> value;
        double dExpected;  // page units
    };
    const Case cases[] = {
        {"first line", 1, IDC_PARA_FIRST_LINE, IDC_PARA_FIRST_LINE_LABEL, "2", "&First Line: *",
         CParagraphPage::kFirstLineChanged,
         [](CFontTextSheet& s) { return s.m_pParagraphPage->GetIndents_fline(); }, 200},
        {"from left in inches", 1, IDC_PARA_FROM_LEFT, IDC_PARA_FROM_LEFT_LABEL, "1 in", "From L&eft: *",
         CParagraphPage::kLeftChanged,
         [](CFontTextSheet& s) { return s.m_pParagraphPage->GetIndents_left(); }, 254},
        {"from right", 1, IDC_PARA_FROM_RIGHT, IDC_PARA_FROM_RIGHT_LABEL, "0,5", "From Ri&ght: *",
         CParagraphPage::kRightChanged,
         [](CFontTextSheet& s) { return s.m_pParagraphPage->GetIndents_right(); }, 50},
        {"left margin", 2, IDC_BLOCK_MARGIN_LEFT, IDC_BLOCK_LEFT_LABEL, "3", "&Left: *",
         CTextBlockPage::kLeftChanged, [](CFontTextSheet& s) { return s.m_pTextBlockPage->GetMarginLeft(); },
         300},
        {"right margin", 2, IDC_BLOCK_MARGIN_RIGHT, IDC_BLOCK_RIGHT_LABEL, "4 mm", "&Right: *",
         CTextBlockPage::kRightChanged,
         [](CFontTextSheet& s) { return s.m_pTextBlockPage->GetMarginRight(); }, 40},
        {"top margin", 2, IDC_BLOCK_MARGIN_TOP, IDC_BLOCK_TOP_LABEL, "1.5", "To&p: *",
         CTextBlockPage::kTopChanged, [](CFontTextSheet& s) { return s.m_pTextBlockPage->GetMarginTop(); },
         150},
        {"bottom margin", 2, IDC_BLOCK_MARGIN_BOTTOM, IDC_BLOCK_BOTTOM_LABEL, "0", "Botto&m: *",
         CTextBlockPage::kBottomChanged,
         [](CFontTextSheet& s) { return s.m_pTextBlockPage->GetMarginBottom(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet();
        CPropertyPage* page = sheet->GetPage(c.nTab);
        const INT_PTR result = Run([&](HWND hSheet) {
            ClickTab(c.nTab);
            TypeInto(Item(page, c.nEdit), c.typed);
            EXPECT_EQ(Text(page, c.nLabel), c.marked);
            ClickTab(0);  // leaving the page reads it
            ClickItem(driver, hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_DOUBLE_EQ(c.value(*sheet), c.dExpected);
        const int nChanged = c.nTab == 1 ? sheet->m_pParagraphPage->Is_Indents_fline_changed()
                | sheet->m_pParagraphPage->Is_Indents_left_changed()
                | sheet->m_pParagraphPage->Is_Indents_right_changed()
                                         : sheet->m_pTextBlockPage->Is_Margins_left_Changed()
                | sheet->m_pTextBlockPage->Is_Margins_right_Changed()
                | sheet->m_pTextBlockPage->Is_Margins_top_Changed()
                | sheet->m_pTextBlockPage->Is_Margins_bottom_Changed();
        EXPECT_EQ(nChanged, c.nBit) << "only that length";
        EXPECT_TRUE(sheet->WasModified());
        EXPECT_FALSE(sheet->m_pFontPage->WasModified());
    }
}

// A radio click marks the alignment's group; the value comes from the button
// checked when the page is left.
TEST_F(FontTextSheetTest, AlignmentRadiosMarkTheirGroup)
{
    struct Case {
        const char* id;
        int nTab;
        int nStart;
        int nRadio;
        int nGroup;
        const char* marked;
        int nExpected;
    };
    const Case cases[] = {
        {"paragraph from mixed to right", 1, -1, IDC_PARA_RIGHT, IDC_PARA_ALIGN_GROUP,
         "Horizontal Alignment *", 2},
        {"paragraph centre again", 1, 1, IDC_PARA_CENTER, IDC_PARA_ALIGN_GROUP, "Horizontal Alignment *", 1},
        {"text block to top", 2, 2, IDC_BLOCK_TOP, IDC_BLOCK_ALIGN_GROUP, "Vertical Alignment *", 0},
        {"text block from none to middle", 2, -1, IDC_BLOCK_MIDDLE, IDC_BLOCK_ALIGN_GROUP,
         "Vertical Alignment *", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet(c.nTab);
        sheet->m_pParagraphPage->SetHorzAligment(c.nStart);
        sheet->m_pTextBlockPage->SetAligment(c.nStart);
        CPropertyPage* page = sheet->GetPage(c.nTab);
        const INT_PTR result = Run([&](HWND hSheet) {
            const int nFirst = c.nTab == 1 ? IDC_PARA_LEFT : IDC_BLOCK_TOP;
            if (c.nStart == -1) {
                EXPECT_EQ(Check(page, nFirst), BST_UNCHECKED) << "a mixed alignment checks no button";
            }
            Click(page, c.nRadio);
            EXPECT_EQ(Text(page, c.nGroup), c.marked);
            ClickItem(driver, hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        if (c.nTab == 1) {
            EXPECT_EQ(sheet->m_pParagraphPage->GetHorzAligment(), c.nExpected);
            EXPECT_NE(sheet->m_pParagraphPage->Is_Horz_Aligment_change(), 0);
        } else {
            EXPECT_EQ(sheet->m_pTextBlockPage->GetAligment(), c.nExpected);
            EXPECT_NE(sheet->m_pTextBlockPage->Is_Aligment_Changed(), 0);
        }
    }
}

// A colour chosen for the text's background makes it opaque and counts as
// two changes; the box alone changes only the transparency.
TEST_F(FontTextSheetTest, BackgroundColourClearsTransparency)
{
    MakeSheet(2);
    CTextBlockPage* block = sheet->m_pTextBlockPage;
    const INT_PTR result = Run([&](HWND hSheet) {
        AnswerPalette(driver, 200);
        Click(block, IDC_BLOCK_BACK_COLOR);
        EXPECT_EQ(Check(block, IDC_BLOCK_TRANSPARENT), BST_UNCHECKED);
        EXPECT_EQ(Text(block, IDC_BLOCK_BACK_GROUP), "Text Background *");
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
    EXPECT_EQ(block->GetTextBackGrndColor(), 200);
    EXPECT_FALSE(block->IsBackGrndTransparent());
    EXPECT_NE(block->Is_TextBkgnd_Changed(), 0);
    EXPECT_NE(block->Is_Text_Transparent_Changed(), 0);

    MakeSheet(2);
    block = sheet->m_pTextBlockPage;
    block->SetBackGrndtransparent(0);
    Run([&](HWND hSheet) {
        Click(block, IDC_BLOCK_TRANSPARENT);
        EXPECT_EQ(Text(block, IDC_BLOCK_BACK_GROUP), "Text Background *");
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_TRUE(block->IsBackGrndTransparent());
    EXPECT_EQ(block->Is_TextBkgnd_Changed(), 0);
    EXPECT_NE(block->Is_Text_Transparent_Changed(), 0);
    EXPECT_EQ(block->GetTextBackGrndColor(), 15);
}

// Without a palette size the colour dialog offers no colours: its cells
// stay black, and the chosen cell's index still comes back.
TEST_F(FontTextSheetTest, TextBlockWithoutPaletteSizeOffersAnEmptyPalette)
{
    MakeSheet(2);
    CTextBlockPage* block = sheet->m_pTextBlockPage;
    block->m_nPaletteSize = -1;
    block->SetBackGrndtransparent(0);
    Run([&](HWND hSheet) {
        const std::vector<COLORREF> shown = Shown(driver, Item(block, IDC_BLOCK_BACK_COLOR));
        EXPECT_EQ(std::count(shown.begin(), shown.end(), colors[15]), 0) << "no colour to show";
        AnswerPalette(driver, 3);
        Click(block, IDC_BLOCK_BACK_COLOR);
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_EQ(block->GetTextBackGrndColor(), 3);
}

// Cancel puts back every value and change bit, on pages shown and left
// with changes as on the page active at the time.
TEST_F(FontTextSheetTest, CancelPutsEveryPageBack)
{
    struct Case {
        const char* id;
        int nCancel;  // the key, or 0 for the Cancel button
    };
    const Case cases[] = {{"Escape", VK_ESCAPE}, {"Cancel button", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet();
        const INT_PTR result = Run([&](HWND hSheet) {
            Click(sheet->m_pFontPage, IDC_FONT_BOLD);
            TypeInto(SizeEdit(), "30");
            ClickTab(1);
            Click(sheet->m_pParagraphPage, IDC_PARA_LEFT);
            TypeInto(Item(sheet->m_pParagraphPage, IDC_PARA_FROM_LEFT), "9");
            ClickTab(2);
            Click(sheet->m_pTextBlockPage, IDC_BLOCK_TRANSPARENT);
            if (c.nCancel != 0)
                driver.PressKey(c.nCancel);
            else
                ClickItem(driver, hSheet, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_FALSE(sheet->WasModified());
        EXPECT_EQ(sheet->m_pFontPage->GetFontSize(), 12);
        EXPECT_EQ(sheet->m_pFontPage->GetBold(), 1);
        EXPECT_EQ(sheet->m_pParagraphPage->GetHorzAligment(), 1);
        EXPECT_DOUBLE_EQ(sheet->m_pParagraphPage->GetIndents_left(), 100);
        EXPECT_TRUE(sheet->m_pTextBlockPage->IsBackGrndTransparent());
    }
}

// A text block template without its controls, searched before the
// library's: the page cannot make its wrappers.
platform::DialogResource EmptyTextBlockPage()
{
    platform::DialogResource page;
    page.id = IDD_TEXT_BLOCK_PAGE;
    page.style = WS_CHILD | WS_CAPTION | WS_DISABLED | DS_SETFONT;
    page.cx = 200;
    page.cy = 100;
    page.caption = "Text Block";
    page.font.pointSize = 8;
    page.font.face = "MS Shell Dlg";
    return page;
}

const platform::DialogResource s_emptyPages[] = {EmptyTextBlockPage()};
const platform::ResourceModule s_emptyPageModule = {
    .name = "empty-text-block", .order = 0, .dialogs = s_emptyPages, .dialogCount = 1};

// A page that cannot make a control's wrapper says memory ran out and ends
// the sheet as cancelled, whether it is shown first or later.
TEST_F(FontTextSheetTest, APageWithoutItsControlsEndsTheSheetCancelled)
{
    const platform::ResourceModuleRegistrar emptyPage(s_emptyPageModule);
    for (const UINT nFirst : {2u, 0u}) {
        SCOPED_TRACE(nFirst);
        MakeSheet(nFirst);
        CString strMessage;
        AnswerNextBox(driver, strMessage);
        INT_PTR result = 0;
        if (nFirst == 2) {
            result = sheet->DoModal();
        } else {
            result = Run([&](HWND) {
                TypeInto(SizeEdit(), "30");
                ClickTab(2);
            });
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(strMessage, "There is not enough memory to complete current operation.");
        EXPECT_EQ(driver.PendingAnswers(), 0u);
        EXPECT_EQ(sheet->m_pFontPage->GetFontSize(), 12) << "nothing comes back";
        EXPECT_FALSE(sheet->WasModified());
    }
}

// The sheet opens at the page asked; pages never shown keep what they were
// handed and report no change.
TEST_F(FontTextSheetTest, OpensAtThePageAskedAndLeavesOthersAlone)
{
    MakeSheet(2);
    sheet->m_pFontPage->SetFontName("");
    sheet->m_pFontPage->SetFontSize(-1);
    const INT_PTR result = Run([&](HWND hSheet) {
        EXPECT_EQ(sheet->GetActiveIndex(), 2);
        EXPECT_EQ(Page(sheet->m_pFontPage), nullptr);
        Click(sheet->m_pTextBlockPage, IDC_BLOCK_TOP);
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(sheet->WasModified());
    EXPECT_FALSE(sheet->m_pFontPage->WasModified());
    EXPECT_FALSE(sheet->m_pParagraphPage->WasModified());
    EXPECT_EQ(sheet->m_pFontPage->GetFontName(), "");
    EXPECT_EQ(sheet->m_pFontPage->GetFontSize(), -1);
}

// The Help button and F1 ask the main window for the active page's topic;
// F1 with Shift asks nothing.
TEST_F(FontTextSheetTest, HelpAsksForTheActivePagesTopic)
{
    MakeSheet();
    Run([&](HWND hSheet) {
        for (int nTab : {0, 1, 2}) {
            ClickTab(nTab);
            ClickItem(driver, hSheet, IDHELP);
            driver.PressKey(VK_F1);
            driver.PressKeyWith(VK_F1, {VK_SHIFT});
        }
        driver.RunUntilIdle();
        driver.PressKey(VK_ESCAPE);
    });
    ASSERT_EQ(mainWindow.m_requests.size(), 6u);
    const DWORD expected[] = {35, 35, 36, 36, 37, 37};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(mainWindow.m_requests[i].dwContextId, expected[i]) << i;
}

}  // namespace
}  // namespace dialogtest
