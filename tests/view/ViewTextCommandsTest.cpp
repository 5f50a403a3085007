// The text-format commands on selected objects, without an edit: each
// command changes the whole text of every selected object (its active member
// in its place) as one undo step that Undo takes back whole, and the
// drawing's default follows without undo; bold follows the first selected
// text; size steps keep each run's own relation and a locked size; colour
// indexes out of range fall back; the colour dialogs mark the current
// colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/ColorPalDlg.h"
#include "dialogs/PaletteWeb.h"
#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "tests/view/ViewFixture.h"
#include "tests/view/WindowText.h"

namespace viewtest {
namespace {

// A text's runs and block format, exactly.
std::string TextState(CPaint* pShape)
{
    CTextBlock* pText = pShape->GetTextBlock(0);
    std::string state;
    char line[160];
    for (int i = 0; i < pText->GetCharRunCount(); ++i) {
        const CCharacterRun& r = *pText->GetCharacterRun(i);
        std::snprintf(line, sizeof(line), "[%d font %d size %d style %d color %d]", r.m_nEnd,
                      r.Font.GetValue(), r.Size.GetValue(), r.CharStyle.GetValue(), r.Color.GetValue());
        state += line;
    }
    for (int i = 0; i < pText->GetParaRunCount(); ++i) {
        const CParagraphRun& r = *pText->GetParagraphRun(i);
        std::snprintf(line, sizeof(line), "[para %d align %d]", r.m_nEnd, r.HAlign.GetValue());
        state += line;
    }
    const CTextBlockFormat& f = *pText->GetFormat();
    std::snprintf(line, sizeof(line), "[valign %d back %d]", f.VerticalAlign.GetValue(),
                  f.TextBkgnd.GetValue());
    return state + line;
}

class ViewTextCommands : public ViewFixture {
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
    }

    CDrawing* Drawing() const { return Doc()->GetDrawing(); }
    CUndoHistory* History() const { return Drawing()->GetUndoHistory(); }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    // A command as the bar sends it, a palette index in the high word.
    void Send(UINT nID, int nIndex = 0)
    {
        View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(nID, nIndex)));
        Pump();
    }
    static CCharacterRun& Run(CPaint* pShape, int n = 0)
    {
        return *pShape->GetTextBlock(0)->GetCharacterRun(n);
    }
    std::string Both() const { return TextState(m_pFirst) + " | " + TextState(m_pSecond); }
    std::string Defaults() const
    {
        const CCharacterRun& c = *Drawing()->GetDefaultCharacter();
        char line[160];
        std::snprintf(line, sizeof(line), "font %d size %d style %d color %d align %d valign %d back %d",
                      c.Font.GetValue(), c.Size.GetValue(), c.CharStyle.GetValue(), c.Color.GetValue(),
                      Drawing()->GetDefaultParagraph()->HAlign.GetValue(),
                      Drawing()->GetDefaultTextBlock()->VerticalAlign.GetValue(),
                      Drawing()->GetDefaultTextBlock()->TextBkgnd.GetValue());
        return line;
    }
    // The colour dialog answered: the cell it marked is kept, then the cell
    // given is clicked (-1: Cancel).
    void AnswerPalette(int nCell, int& nShown)
    {
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [this, nCell, &nShown](HWND hDlg) {
                auto* pDlg = dynamic_cast<CColorPalDlg*>(CWnd::FromHandlePermanent(hDlg));
                ASSERT_NE(pDlg, nullptr);
                nShown = pDlg->m_pPalette->GetCurColor();
                if (nCell < 0) {
                    m_driver.PressKey(VK_ESCAPE);
                    return;
                }
                const HWND hPalette = m_driver.Get({.id = 0xFFFF, .hwndParent = hDlg});
                m_driver.Click(hPalette, {4 + (nCell % 16) * 18 + 8, 4 + (nCell / 16) * 18 + 8});
                m_driver.RunUntilIdle();
            },
            [](HWND hDlg) { return TextOf(hDlg) == "Choose Color"; });
    }

    CShape* m_pFirst = nullptr;
    CShape* m_pSecond = nullptr;
};

// Bold follows the first selected text: both texts become the opposite of
// its state, whatever the second had, and a second Bold turns both back.
// Other style bits stay; the default takes the first text's styles flipped.
TEST_F(ViewTextCommands, BoldGivesEverySelectedTextTheOppositeOfTheFirst)
{
    Run(m_pFirst).CharStyle.SetValue(CHAR_STYLE_ITALIC);
    Run(m_pSecond).CharStyle.SetValue(CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE);
    Select({m_pFirst, m_pSecond});
    const int nSteps = History()->GetCount();

    Send(ID_TEXT_BOLD);
    EXPECT_EQ(Run(m_pFirst).CharStyle.GetValue(), CHAR_STYLE_ITALIC | CHAR_STYLE_BOLD);
    EXPECT_EQ(Run(m_pSecond).CharStyle.GetValue(), CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->CharStyle.GetValue(), CHAR_STYLE_ITALIC | CHAR_STYLE_BOLD);
    EXPECT_EQ(History()->GetCount(), nSteps + 1) << "one undo step";

    Send(ID_TEXT_BOLD);
    EXPECT_EQ(Run(m_pFirst).CharStyle.GetValue(), CHAR_STYLE_ITALIC);
    EXPECT_EQ(Run(m_pSecond).CharStyle.GetValue(), CHAR_STYLE_UNDERLINE);

    ASSERT_TRUE(Doc()->OnEditUndo());
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Run(m_pFirst).CharStyle.GetValue(), CHAR_STYLE_ITALIC);
    EXPECT_EQ(Run(m_pSecond).CharStyle.GetValue(), CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE);
}

// Each command on both selected texts: the whole of each text changes, one
// undo step takes it back, and the default follows.
TEST_F(ViewTextCommands, EachCommandChangesEverySelectedTextAsOneStep)
{
    struct Case {
        const char* id;
        UINT nID;
        int nIndex;
        const char* text;      // either text's state afterwards (both start alike)
        const char* defaults;  // the defaults afterwards
    };
    const Case cases[] = {
        {"italic", ID_TEXT_ITALIC, 0, "[5 font 0 size 10 style 2 color 7][para 5 align 1][valign 1 back 0]",
         "font 0 size 10 style 2 color 7 align 1 valign 1 back 0"},
        {"underline", ID_TEXT_UNDERLINE, 0,
         "[5 font 0 size 10 style 4 color 7][para 5 align 1][valign 1 back 0]",
         "font 0 size 10 style 4 color 7 align 1 valign 1 back 0"},
        {"text colour from the popup", ID_TEXT_COLOR_GRID, 12,
         "[5 font 0 size 10 style 0 color 12][para 5 align 1][valign 1 back 0]",
         "font 0 size 10 style 0 color 12 align 1 valign 1 back 0"},
        {"a text colour past the palette is 0", ID_TEXT_COLOR_GRID, 300,
         "[5 font 0 size 10 style 0 color 0][para 5 align 1][valign 1 back 0]",
         "font 0 size 10 style 0 color 0 align 1 valign 1 back 0"},
        {"background from the popup", ID_TEXT_BACKGROUND_GRID, 3,
         "[5 font 0 size 10 style 0 color 7][para 5 align 1][valign 1 back 4]",
         "font 0 size 10 style 0 color 7 align 1 valign 1 back 4"},
        {"a background past the palette is 15", ID_TEXT_BACKGROUND_GRID, 999,
         "[5 font 0 size 10 style 0 color 7][para 5 align 1][valign 1 back 16]",
         "font 0 size 10 style 0 color 7 align 1 valign 1 back 16"},
        {"left", ID_TEXT_ALIGN_LEFT, 0, "[5 font 0 size 10 style 0 color 7][para 5 align 0][valign 1 back 0]",
         "font 0 size 10 style 0 color 7 align 0 valign 1 back 0"},
        {"right", ID_TEXT_ALIGN_RIGHT, 0,
         "[5 font 0 size 10 style 0 color 7][para 5 align 2][valign 1 back 0]",
         "font 0 size 10 style 0 color 7 align 2 valign 1 back 0"},
        {"top", ID_TEXT_ALIGN_TOP, 0, "[5 font 0 size 10 style 0 color 7][para 5 align 1][valign 0 back 0]",
         "font 0 size 10 style 0 color 7 align 1 valign 0 back 0"},
        {"bottom", ID_TEXT_ALIGN_BOTTOM, 0,
         "[5 font 0 size 10 style 0 color 7][para 5 align 1][valign 2 back 0]",
         "font 0 size 10 style 0 color 7 align 1 valign 2 back 0"},
        {"increase", ID_TEXT_GROW, 0, "[5 font 0 size 11 style 0 color 7][para 5 align 1][valign 1 back 0]",
         "font 0 size 10 style 0 color 7 align 1 valign 1 back 0"},
        {"decrease", ID_TEXT_SHRINK, 0, "[5 font 0 size 9 style 0 color 7][para 5 align 1][valign 1 back 0]",
         "font 0 size 10 style 0 color 7 align 1 valign 1 back 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (CShape* pShape : {m_pFirst, m_pSecond}) {
            CTextBlock* pText = pShape->GetTextBlock(0);
            pText->SetText("first", nullptr);
            Run(pShape).Color.SetValue(7);
            pText->GetParagraphRun(0)->HAlign.SetValue(1);
            pText->GetFormat()->VerticalAlign.SetValue(1);
            pText->GetFormat()->TextBkgnd.SetValue(0);
        }
        CCharacterRun& defaults = *Drawing()->GetDefaultCharacter();
        defaults.Font.SetValue(0);
        defaults.Size.SetValue(10);
        defaults.CharStyle.SetValue(0);
        defaults.Color.SetValue(7);
        Drawing()->GetDefaultParagraph()->HAlign.SetValue(1);
        Drawing()->GetDefaultTextBlock()->VerticalAlign.SetValue(1);
        Drawing()->GetDefaultTextBlock()->TextBkgnd.SetValue(0);
        Select({m_pFirst, m_pSecond});
        const std::string before = Both();

        Send(c.nID, c.nIndex);
        EXPECT_EQ(TextState(m_pFirst), c.text);
        EXPECT_EQ(TextState(m_pSecond), c.text);
        EXPECT_EQ(Defaults(), c.defaults);

        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(Both(), before) << "one Undo takes both back";
        EXPECT_EQ(Defaults(), c.defaults) << "the default is not undone";
    }
}

// Each run steps by itself along the standard sizes: 10 and 72 give 11 and
// 72; a locked size stays; the last object's text changes first but all
// of it is one undo step.
TEST_F(ViewTextCommands, SizeStepsEachRunByItselfAndKeepsALockedSize)
{
    CTextBlock* pText = m_pFirst->GetTextBlock(0);
    pText->SetText("smalllarge", nullptr);
    CTextChange large{};
    large.m_nValue = 72;
    large.m_nMask = TEXT_MASK_SIZE;
    large.m_nFirst = 5;
    large.m_nLast = 10;
    ASSERT_EQ(pText->SetCharacterFormat(large, 0, 0), 1);
    ASSERT_EQ(pText->GetCharRunCount(), 2);
    Run(m_pSecond).Size.SetValue(6);
    Select({m_pFirst, m_pSecond});
    const std::string before = Both();

    struct Case {
        UINT nID;
        int nFirst, nLarge, nSecond;
    };
    for (const Case& c : {Case{ID_TEXT_GROW, 11, 72, 8}, Case{ID_TEXT_SHRINK, 10, 48, 6}}) {
        SCOPED_TRACE(c.nID);
        Send(c.nID);
        EXPECT_EQ(Run(m_pFirst, 0).Size.GetValue(), c.nFirst);
        EXPECT_EQ(Run(m_pFirst, 1).Size.GetValue(), c.nLarge);
        EXPECT_EQ(Run(m_pSecond).Size.GetValue(), c.nSecond);
    }
    ASSERT_TRUE(Doc()->OnEditUndo());
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Both(), before);

    Run(m_pSecond).Size.SetLocked(TRUE);
    Send(ID_TEXT_GROW);
    EXPECT_EQ(Run(m_pSecond).Size.GetValue(), 6) << "locked";
    EXPECT_EQ(Run(m_pFirst, 0).Size.GetValue(), 11);

    // Nothing selected: the default steps.
    Select({});
    Drawing()->GetDefaultCharacter()->Size.SetValue(72);
    Send(ID_TEXT_GROW);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), 72) << "the largest stays";
    Send(ID_TEXT_SHRINK);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), 48);
}

// Transparent, then More Background Colors: the dialog marks 15; a chosen
// cell becomes the background (index + 1). More Text Colors marks the first
// selected text's colour, or the default's with nothing selected; Cancel
// changes nothing.
TEST_F(ViewTextCommands, TheColourDialogsMarkTheCurrentColour)
{
    Run(m_pFirst).Color.SetValue(40);
    Drawing()->GetDefaultCharacter()->Color.SetValue(9);
    m_pFirst->GetTextBlock(0)->GetFormat()->TextBkgnd.SetValue(6);
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        UINT nID;
        int nCell;
        int nShown;
        int nColor;  // run 0's colour of the first text afterwards
        int nBack;   // its background
    };
    const Case cases[] = {
        {"text colour of the first selected, Cancel", {m_pFirst}, ID_TEXT_COLOR_MORE, -1, 40, 40, 6},
        {"text colour of the default", {}, ID_TEXT_COLOR_MORE, 33, 9, 40, 6},
        {"the chosen colour", {m_pFirst}, ID_TEXT_COLOR_MORE, 34, 40, 34, 6},
        {"background of the first selected", {m_pFirst}, ID_TEXT_BACKGROUND_MORE, -1, 5, 34, 6},
        {"transparent", {m_pFirst}, ID_TEXT_BACKGROUND_TRANSPARENT, -2, 0, 34, 0},
        {"background after transparent", {m_pFirst}, ID_TEXT_BACKGROUND_MORE, 200, 15, 34, 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        int nShown = -2;
        if (c.nCell != -2)
            AnswerPalette(c.nCell, nShown);
        Send(c.nID);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u) << "the dialog ran";
        if (c.nCell != -2) {
            EXPECT_EQ(nShown, c.nShown);
        }
        EXPECT_EQ(Run(m_pFirst).Color.GetValue(), c.nColor);
        EXPECT_EQ(m_pFirst->GetTextBlock(0)->GetFormat()->TextBkgnd.GetValue(), c.nBack);
    }
    EXPECT_EQ(Drawing()->GetDefaultTextBlock()->TextBkgnd.GetValue(), 201);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Color.GetValue(), 34);
}

// The last palette entry has no background value (index + 1 does not fit
// the block's byte, where it would read as transparent): it changes nothing.
TEST_F(ViewTextCommands, TheLastPaletteEntryIsNoBackground)
{
    m_pFirst->GetTextBlock(0)->GetFormat()->TextBkgnd.SetValue(6);
    Select({m_pFirst});
    const int nSteps = History()->GetCount();
    Send(ID_TEXT_BACKGROUND_GRID, 255);
    EXPECT_EQ(m_pFirst->GetTextBlock(0)->GetFormat()->TextBkgnd.GetValue(), 6);
    EXPECT_EQ(History()->GetCount(), nSteps);
}

}  // namespace
}  // namespace viewtest
