// The text format sheet's fixture: the sheet as the Text command sets it up,
// and the driver's input on its pages.
#include "tests/dialogs/FontTextSheetFixture.h"

#include "engine/cells/UnitTable.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"

namespace dialogtest {

// Red rises and green falls with the index, so no two entries are equal and a colour found on
// screen points to one index.
FontTextSheetTest::FontTextSheetTest()
{
    for (int i = 0; i < 256; ++i)
        colors[i] = RGB(i, 255 - i, 90);
}

FontTextSheetTest::~FontTextSheetTest()
{
    // The sheet goes while the palette is still valid. The pages' palette pointers are static and
    // point into colors, so they are cleared before that vector is destroyed with the fixture.
    sheet.reset();
    CFontPage::set_palette(nullptr);
    CTextBlockPage::set_palette(nullptr);
}

void FontTextSheetTest::MakeSheet(UINT nPage)
{
    // The previous sheet is destroyed here, so page pointers taken from it are no longer valid.
    sheet = std::make_unique<CFontTextSheet>("Text Properties...", nullptr, nPage);
    ASSERT_FALSE(sheet->IsNoValid());
    sheet->m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CFontPage::set_palette(colors.data());
    CTextBlockPage::set_palette(colors.data());
    // set_palette passes a bare pointer, so the number of entries is given to each page
    // separately.
    sheet->m_pFontPage->m_nPaletteSize = 256;
    sheet->m_pTextBlockPage->m_nPaletteSize = 256;

    CFontPage& font = *sheet->m_pFontPage;
    font.SetFontName("DejaVu Sans");
    font.SetFontCodePage(0);
    font.SetFontSize(12);
    font.SetFontColor(10);
    font.SetBold(1);
    font.SetItalic(0);
    font.SetUnderline(2);
    font.SetStrikeOut(0);
    font.SetShadow(1);

    CParagraphPage& paragraph = *sheet->m_pParagraphPage;
    // Lengths are handed over in tenths of a millimetre whatever unit is shown: 50 is 0.5 cm.
    paragraph.m_nUnits = UNIT_CENTIMETERS;
    paragraph.SetHorzAligment(1);
    paragraph.SetIndents_fline(50);
    paragraph.SetIndents_left(100);
    paragraph.SetIndents_right(0);
    paragraph.SetSpacingBefore(7);
    paragraph.SetMask(0xFFFFFFFF);

    CTextBlockPage& block = *sheet->m_pTextBlockPage;
    block.m_nUnits = UNIT_CENTIMETERS;
    block.SetAligment(2);
    block.SetMarginLeft(10);
    block.SetMarginRight(20);
    block.SetMarginTop(30);
    block.SetMarginBottom(40);
    block.SetTextBackGrndColor(15);
    block.SetBackGrndtransparent(1);
}

INT_PTR FontTextSheetTest::Run(const std::function<void(HWND)>& answer)
{
    // The answer is registered first because DoModal returns only when the sheet ends. The caption
    // test keeps it from being used up by another dialog, such as the palette.
    driver.AnswerModal(
        platform::ModalKind::Dialog,
        [this, answer](HWND hSheet) {
            driver.RunUntilIdle();
            answer(hSheet);
        },
        [](HWND hDlg) { return WindowText(hDlg) == "Text Properties..."; });
    return sheet->DoModal();
}

HWND FontTextSheetTest::Item(CPropertyPage* pPage, int nID) const
{
    return driver.Get({.id = nID, .hwndParent = Page(pPage)});
}

LRESULT FontTextSheetTest::Check(CPropertyPage* pPage, int nID) const
{
    return ::SendMessage(Item(pPage, nID), BM_GETCHECK, 0, 0);
}

HWND FontTextSheetTest::SizeEdit() const
{
    // The edit field is found by its class inside the combo box.
    return driver.Get({.className = CString("Edit"), .hwndParent = Item(sheet->m_pFontPage, IDC_FONT_SIZE)});
}

void FontTextSheetTest::ClickTab(int nTab)
{
    const HWND hTabs = sheet->GetTabControl();
    RECT rc{};
    ::SendMessage(hTabs, TCM_GETITEMRECT, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&rc));
    // Item rectangles are in the tab control's own coordinates, as the click expects; the centre
    // stays clear of neighbouring tabs.
    driver.Click(hTabs, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    driver.RunUntilIdle();
}

void FontTextSheetTest::Click(CPropertyPage* pPage, int nID)
{
    ClickItem(driver, Page(pPage), nID);
}

void FontTextSheetTest::TypeInto(HWND hEdit, const char* pszText)
{
    ::SetFocus(hEdit);
    ::SendMessage(hEdit, EM_SETSEL, 0, -1);
    // Deletes the whole selection, so the new text replaces the old; the keys go to the window
    // given the focus above.
    driver.PressKey(VK_DELETE);
    driver.TypeText(pszText);
    driver.RunUntilIdle();
}

}  // namespace dialogtest
