// The text-format bar's combos and check marks, without an edit: a typed
// size (units, signs, exponents, junk) taken when the combo loses the
// focus or refused with the program's message and nothing changed; a face
// chosen in the font-name combo given to every selected text, a face the
// drawing lacks joining its list; the buttons and combos following the
// first selected text or the drawing's defaults; the Text command always
// enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/ComboEx.h"
#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewTextBar : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_pFirst = AddBox(200, 200, 120, 60, "first");
        m_pSecond = AddBox(400, 200, 120, 60, "second");
        ASSERT_TRUE(m_sizeCombo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS | WS_VSCROLL,
                                       CRect(0, 0, 60, 200), m_pMain, IDC_FONT_SIZE_COMBO));
        for (const char* pszSize : {"8", "10", "12", "72"})
            m_sizeCombo.SetItemData(m_sizeCombo.AddString(pszSize), 1);
        m_pApp->m_pSizeCombo = &m_sizeCombo;
        ASSERT_TRUE(m_fontCombo.CComboBox::Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS
                                                      | WS_VSCROLL,
                                                  CRect(0, 0, 200, 300), m_pMain, IDC_FONT_NAME_COMBO));
        m_pApp->m_pFontCombo = &m_fontCombo;
    }
    void TearDown() override
    {
        m_pApp->m_pSizeCombo = nullptr;
        m_pApp->m_pFontCombo = nullptr;
        m_sizeCombo.DestroyWindow();
        m_fontCombo.DestroyWindow();
        ViewFixture::TearDown();
    }

    CDrawing* Drawing() const { return Doc()->GetDrawing(); }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    static CCharacterRun& Run(CPaint* pShape) { return *pShape->GetTextBlock(0)->GetCharacterRun(0); }
    // A combo's notification as the frame passes it on.
    void Notify(UINT nID, UINT nCode)
    {
        const HWND hCombo = nID == IDC_FONT_SIZE_COMBO ? m_sizeCombo.GetSafeHwnd()
                                                       : m_fontCombo.GetSafeHwnd();
        View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(nID, nCode)),
                            reinterpret_cast<LPARAM>(hCombo));
        Pump();
    }
    int Checked(UINT nID)
    {
        CCommandProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nChecked;
    }
    std::string SizeText() const
    {
        CString strText;
        m_sizeCombo.GetWindowText(strText);
        return std::string(strText);
    }

    CShape* m_pFirst = nullptr;
    CShape* m_pSecond = nullptr;
    CComboEx m_sizeCombo;
    CFontCombo m_fontCombo;
};

// What a typed size asks for: a number rounded to whole points, a unit
// word converting it, 0 for what is no size (nothing, letters, too large,
// not finite), -1 for a negative one.
TEST_F(ViewTextBar, ReadsATypedSize)
{
    struct Case {
        const char* text;
        int nSize;
    };
    const Case cases[] = {
        {"", 0},          {"abc", 0},    {"12", 12},
        {"10.6", 11},     {"0.4", 0},    {"0.5", 1},
        {"+12", 12},      {"-3", -1},    {"-0.3", -1},
        {"-0.6", -1},     {"-1", -1},    {"5mm", 14},
        {"5 mm", 14},     {"5mm.", 14},  {"1cm", 28},
        {"1in", 72},      {"12pt", 12},  {"12xyz", 12},
        {"1e1", 10},      {"1e5", 0},    {"inf", 0},
        {"-inf", 0},      {"nan", 0},    {"1638", 1638},
        {"1638.4", 1638}, {"1638.5", 0}, {"99999999999999999999", 0},
        {"5deg", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVelmoraView::ParseTypedFontSize(c.text), c.nSize) << '"' << c.text << '"';
}

// The size combo losing the focus: a usable size goes to every selected
// text and the default, and the combo shows it as a whole number; a
// refused one shows its message and changes nothing.
TEST_F(ViewTextBar, TheSizeComboSetsTheSizeOrRefusesIt)
{
    Select({m_pFirst, m_pSecond});
    struct Case {
        const char* text;
        const char* message;  // null: accepted
        int nSize;            // the texts' size afterwards
        const char* shown;    // the combo's text afterwards
    };
    const Case cases[] = {
        {"5mm", nullptr, 14, "14"},
        {"0", "The number is not valid !", 14, "0"},
        {"-3", "The Font Size must be integer positive number.", 14, "-3"},
        {"inf", "The number is not valid !", 14, "inf"},
        {"2000", "The number is not valid !", 14, "2000"},
        {"24.4", nullptr, 24, "24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_sizeCombo.SetWindowText(c.text);
        std::string strMessage;
        if (c.message != nullptr)
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
                strMessage = text;
                EXPECT_EQ(type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
                return IDOK;
            });
        Notify(IDC_FONT_SIZE_COMBO, CBN_KILLFOCUS);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        if (c.message != nullptr) {
            EXPECT_EQ(strMessage, c.message);
        }
        EXPECT_EQ(Run(m_pFirst).Size.GetValue(), c.nSize);
        EXPECT_EQ(Run(m_pSecond).Size.GetValue(), c.nSize);
        EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), c.nSize);
        EXPECT_EQ(SizeText(), c.shown);
    }
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Run(m_pFirst).Size.GetValue(), 14) << "each accepted size is one step";
    EXPECT_EQ(Run(m_pSecond).Size.GetValue(), 14);
}

// Choosing an entry only gives the view the focus; losing the focus gives
// the face to every selected text and the default. A face the drawing
// lacks joins its list (once), rather than the first entry being used.
TEST_F(ViewTextBar, TheFontComboGivesItsFaceToTheSelectedTexts)
{
    const CString strFace = "Kestrav Test Face";
    const CFontDesc desc("Western", 0, 0);
    m_fontCombo.SetCurSel(m_fontCombo.AddFont(strFace, &desc));
    ASSERT_LT(Drawing()->FindFont(strFace, 0), 0) << "not listed yet";
    if (Drawing()->GetFontList()->empty())
        Doc()->FindOrAddFont("Kestrav Other Face", 0);
    const size_t nFonts = Drawing()->GetFontList()->size();
    const int nFontBefore = Run(m_pFirst).Font.GetValue();
    Select({m_pFirst, m_pSecond});

    m_fontCombo.SetFocus();
    Notify(IDC_FONT_NAME_COMBO, CBN_SELENDOK);
    EXPECT_EQ(::GetFocus(), ViewHwnd()) << "the view took the focus";
    Notify(IDC_FONT_NAME_COMBO, CBN_KILLFOCUS);
    const int nFont = Drawing()->FindFont(strFace, 0);
    ASSERT_EQ(nFont, static_cast<int>(nFonts)) << "appended";
    EXPECT_EQ(Run(m_pFirst).Font.GetValue(), nFont);
    EXPECT_EQ(Run(m_pSecond).Font.GetValue(), nFont);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Font.GetValue(), nFont);

    Notify(IDC_FONT_NAME_COMBO, CBN_KILLFOCUS);
    EXPECT_EQ(Drawing()->GetFontList()->size(), nFonts + 1) << "added once";
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Run(m_pFirst).Font.GetValue(), nFontBefore);
    EXPECT_EQ(Run(m_pSecond).Font.GetValue(), nFontBefore);
}

// The buttons and combos follow the first selected text, else the
// drawing's defaults; the Text command is enabled with nothing selected.
TEST_F(ViewTextBar, TheBarFollowsTheFirstSelectedTextOrTheDefaults)
{
    Run(m_pFirst).CharStyle.SetValue(CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE);
    Run(m_pFirst).Size.SetValue(72);
    m_pFirst->GetTextBlock(0)->GetParagraphRun(0)->HAlign.SetValue(2);
    m_pFirst->GetTextBlock(0)->GetFormat()->VerticalAlign.SetValue(2);
    CCharacterRun& defaults = *Drawing()->GetDefaultCharacter();
    defaults.CharStyle.SetValue(CHAR_STYLE_ITALIC);
    defaults.Size.SetValue(13);
    Drawing()->GetDefaultParagraph()->HAlign.SetValue(0);
    Drawing()->GetDefaultTextBlock()->VerticalAlign.SetValue(1);
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        std::vector<UINT> checked;
        const char* size;
    };
    const Case cases[] = {
        {"the first selected",
         {m_pFirst, m_pSecond},
         {ID_TEXT_BOLD, ID_TEXT_UNDERLINE, ID_TEXT_ALIGN_RIGHT, ID_TEXT_ALIGN_BOTTOM},
         "72"},
        {"the defaults", {}, {ID_TEXT_ITALIC, ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_MIDDLE}, "13"},
    };
    const UINT commands[] = {ID_TEXT_BOLD,       ID_TEXT_ITALIC,       ID_TEXT_UNDERLINE,
                             ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_CENTER, ID_TEXT_ALIGN_RIGHT,
                             ID_TEXT_ALIGN_TOP,  ID_TEXT_ALIGN_MIDDLE, ID_TEXT_ALIGN_BOTTOM};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        m_sizeCombo.SetWindowText("");
        for (UINT nID : commands) {
            const bool bChecked = std::find(c.checked.begin(), c.checked.end(), nID) != c.checked.end();
            EXPECT_EQ(Checked(nID), bChecked ? 1 : 0) << nID;
        }
        EXPECT_EQ(SizeText(), c.size) << "Bold's update refreshes the combos";
        CString strFace;
        BYTE nCharSet = 0;
        if (m_fontCombo.GetCurFontName(strFace, nCharSet)) {
            EXPECT_EQ(strFace, View()->GetContext()->GetFontEntry(0).GetName());
        }
    }
    // A combo that has the focus keeps what is typed in it.
    m_sizeCombo.SetFocus();
    m_sizeCombo.SetWindowText("5mm");
    Checked(ID_TEXT_BOLD);
    EXPECT_EQ(SizeText(), "5mm");
    View()->SetFocus();

    Select({});
    CCommandProbe probe;
    probe.m_nID = ID_FORMAT_TEXT;
    View()->OnCmdMsg(ID_FORMAT_TEXT, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_EQ(probe.m_nEnabled, 1);
}

}  // namespace
}  // namespace viewtest
