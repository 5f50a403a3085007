// The Text command (32926) through the real view, the sheet answered by the
// headless driver: what the sheet shows (the first selected text, the
// drawing's defaults, the in-place editor's selection with mixed values),
// the changed values alone applied to every selected text as one undo step
// with its records in order, the defaults following without undo, Cancel and
// OK without a change repainting only, a face the drawing lacks joining its
// font list, and during an edit the bracket around the change or the
// caret's format alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/FontCombo.h"
#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/RichEdit.h"
#include "resources/PellomarIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"
#include "tests/view/WindowText.h"

namespace viewtest {
namespace {

constexpr const char* kCaption = "Text Properties...";

// The character, paragraph and block formats of a text, exactly.
std::string FormatState(CPaint* pShape)
{
    CTextBlock* pText = pShape->GetTextBlock(0);
    std::string state;
    char line[256];
    for (int i = 0; i < pText->GetCharRunCount(); ++i) {
        const CCharacterRun& r = *pText->GetCharacterRun(i);
        std::snprintf(line, sizeof(line), "char %d font %d size %d style %d color %d\n", r.m_nEnd,
                      r.Font.GetValue(), r.Size.GetValue(), r.CharStyle.GetValue(), r.Color.GetValue());
        state += line;
    }
    for (int i = 0; i < pText->GetParaRunCount(); ++i) {
        const CParagraphRun& r = *pText->GetParagraphRun(i);
        std::snprintf(line, sizeof(line),
                      "para %d left %g right %g first %g before %g after %g between %d align %d\n", r.m_nEnd,
                      r.LeftInd.GetValue(), r.RightInd.GetValue(), r.FirstInd.GetValue(),
                      r.SpacingBefore.GetValue(), r.SpacingAfter.GetValue(), r.SpacingBetween.GetValue(),
                      r.HAlign.GetValue());
        state += line;
    }
    const CTextBlockFormat& f = *pText->GetFormat();
    std::snprintf(line, sizeof(line), "block valign %d top %g bottom %g left %g right %g back %d\n",
                  f.VerticalAlign.GetValue(), f.TopMargin.GetValue(), f.BottomMargin.GetValue(),
                  f.LeftMargin.GetValue(), f.RightMargin.GetValue(), f.TextBkgnd.GetValue());
    return state + line;
}

void SetRun(CPaint* pShape, int nSize, BYTE nStyle, BYTE nColor)
{
    CCharacterRun& run = *pShape->GetTextBlock(0)->GetCharacterRun(0);
    run.Size.SetValue(nSize);
    run.CharStyle.SetValue(nStyle);
    run.Color.SetValue(nColor);
}

class ViewTextFormat : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }

    CDrawing* Drawing() const { return Doc()->GetDrawing(); }
    CUndoHistory* History() const { return Drawing()->GetUndoHistory(); }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }

    // The Text command, answered inside the sheet's loop; true when the view
    // was invalidated by the time the command returned.
    bool RunSheet(const std::function<void(HWND)>& answer)
    {
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [this, answer](HWND hSheet) {
                m_driver.RunUntilIdle();
                answer(hSheet);
            },
            [](HWND hDlg) { return TextOf(hDlg) == kCaption; });
        ::ValidateRect(ViewHwnd(), nullptr);
        View()->SendMessage(WM_COMMAND, ID_FORMAT_TEXT);
        const bool bInvalid = ::GetUpdateRect(ViewHwnd(), nullptr, FALSE) != FALSE;
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u) << "the sheet ran";
        return bInvalid;
    }

    // The sheet's pages: items are looked up below the page shown, whose
    // ids do not clash with the other pages'.
    static CPropertySheet* Sheet(HWND hSheet)
    {
        return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hSheet));
    }
    HWND Item(HWND hSheet, int nID) const
    {
        return m_driver.Get({.id = nID, .hwndParent = Sheet(hSheet)->GetActivePage()->GetSafeHwnd()});
    }
    HWND SizeEdit(HWND hSheet) const
    {
        return m_driver.Get({.className = CString("Edit"), .hwndParent = Item(hSheet, IDC_FONT_SIZE)});
    }
    LRESULT Check(HWND hSheet, int nID) const { return ::SendMessage(Item(hSheet, nID), BM_GETCHECK, 0, 0); }
    void ClickOn(HWND hwnd)
    {
        RECT rc{};
        ::GetClientRect(hwnd, &rc);
        m_driver.Click(hwnd, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    void Click(HWND hSheet, int nID) { ClickOn(Item(hSheet, nID)); }
    void ClickTab(HWND hSheet, int nTab)
    {
        const HWND hTabs = Sheet(hSheet)->GetTabControl();
        RECT rc{};
        ::SendMessage(hTabs, TCM_GETITEMRECT, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&rc));
        m_driver.Click(hTabs, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        m_driver.RunUntilIdle();
    }
    void TypeInto(HWND hEdit, const char* pszText)
    {
        ::SetFocus(hEdit);
        ::SendMessage(hEdit, EM_SETSEL, 0, -1);
        m_driver.PressKey(VK_DELETE);
        m_driver.TypeText(pszText);
        m_driver.RunUntilIdle();
    }
    void Ok(HWND hSheet) { ClickOn(m_driver.Get({.id = IDOK, .hwndParent = hSheet})); }
    // The colour dialog of a colour button answered with a cell of its
    // 16 x 16 palette.
    void AnswerPalette(int nCell)
    {
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [this, nCell](HWND hDlg) {
                const HWND hPalette = m_driver.Get({.id = 0xFFFF, .hwndParent = hDlg});
                m_driver.Click(hPalette, {4 + (nCell % 16) * 18 + 8, 4 + (nCell / 16) * 18 + 8});
                m_driver.RunUntilIdle();
            },
            [](HWND hDlg) { return TextOf(hDlg) == "Choose Color"; });
    }
    // Opens the face list and clicks the first entry in view that is not
    // the one selected; the face and character set chosen.
    void ChooseOtherFace(HWND hSheet, CString& strFace, BYTE& nCharSet)
    {
        const HWND hList = Item(hSheet, IDC_FONT_LIST);
        ClickOn(hList);
        HWND hDrop = nullptr;
        for (HWND hwnd : m_driver.FindAll({.className = CString("ComboLBox")}))
            if (::IsWindowVisible(hwnd))
                hDrop = hwnd;
        ASSERT_NE(hDrop, nullptr) << "the list is open";
        const LRESULT nTop = ::SendMessage(hDrop, LB_GETTOPINDEX, 0, 0);
        const LRESULT nRow = ::SendMessage(hDrop, LB_GETCURSEL, 0, 0) == nTop ? 1 : 0;
        const LRESULT nHeight = ::SendMessage(hDrop, LB_GETITEMHEIGHT, 0, 0);
        m_driver.Click(hDrop, {5, static_cast<LONG>(nRow * nHeight + nHeight / 2)});
        m_driver.RunUntilIdle();
        auto* pCombo = static_cast<CFontCombo*>(CWnd::FromHandlePermanent(hList));
        ASSERT_NE(pCombo, nullptr);
        ASSERT_TRUE(pCombo->GetCurFontName(strFace, nCharSet));
    }

    // The text records of the newest transaction, oldest first: the kind,
    // the object's id and, for a character format, the mask it sets.
    // Records of split runs are left out.
    std::vector<std::string> TextRecords() const
    {
        std::vector<std::string> records;
        const CUndoTransaction* pTransaction = History()->GetCurrent();
        if (pTransaction == nullptr)
            return records;
        for (int n = pTransaction->GetCount() - 1; n >= 0; --n) {
            const CUndoRecord& record = *pTransaction->GetAt(n);
            const int nKind = record.GetKind();
            if (nKind == UNDO_KIND_CHAR_RUN_INSERTED || nKind == UNDO_KIND_PARA_RUN_INSERTED)
                continue;
            char line[64];
            if (const auto* pChar = record.GetPayloadAs<CUndoCharFormatData>())
                std::snprintf(line, sizeof(line), "%d #%d %08x", nKind, record.GetObject()->ObjID(),
                              static_cast<unsigned>(pChar->m_nMask));
            else
                std::snprintf(line, sizeof(line), "%d #%d", nKind,
                              record.GetObject() != nullptr ? record.GetObject()->ObjID() : -1);
            records.emplace_back(line);
        }
        return records;
    }
    std::string UndoText() const
    {
        CString strUndo;
        History()->GetUndoText(strUndo);
        return std::string(strUndo);
    }
    std::string Defaults() const
    {
        const CCharacterRun& c = *Drawing()->GetDefaultCharacter();
        const CParagraphRun& p = *Drawing()->GetDefaultParagraph();
        const CTextBlockFormat& b = *Drawing()->GetDefaultTextBlock();
        char line[256];
        std::snprintf(line, sizeof(line),
                      "font %d size %d style %d color %d align %d left %g valign %d top %g back %d",
                      c.Font.GetValue(), c.Size.GetValue(), c.CharStyle.GetValue(), c.Color.GetValue(),
                      p.HAlign.GetValue(), p.LeftInd.GetValue(), b.VerticalAlign.GetValue(),
                      b.TopMargin.GetValue(), b.TextBkgnd.GetValue());
        return line;
    }

    // An edit of the box's text with the range selected.
    CTextEditCtrl* Edit(CShape* pBox, long nStart, long nEnd)
    {
        Select({pBox});
        CHARRANGE range{static_cast<LONG>(nStart), static_cast<LONG>(nEnd)};
        EXPECT_TRUE(View()->BeginTextEdit(pBox, &range, TRUE));
        m_services.m_Log.clear();
        return View()->IsEditingText() ? View()->GetTextEditor() : nullptr;
    }
    std::pair<long, long> EditorSelection()
    {
        long nStart = -1;
        long nEnd = -1;
        View()->GetTextEditor()->GetSel(nStart, nEnd);
        return {nStart, nEnd};
    }
};

// The sheet shows the first selected object's first runs and block format,
// or the drawing's defaults when no selected object has text.
TEST_F(ViewTextFormat, ShowsTheFirstSelectedTextOrTheDefaults)
{
    CShape* pFirst = AddBox(200, 200, 120, 60, "first");
    CShape* pSecond = AddBox(400, 200, 120, 60, "second");
    SetRun(pFirst, 14, CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE, 5);
    pFirst->GetTextBlock(0)->GetParagraphRun(0)->HAlign.SetValue(2);
    pFirst->GetTextBlock(0)->GetFormat()->VerticalAlign.SetValue(2);
    pFirst->GetTextBlock(0)->GetFormat()->TextBkgnd.SetValue(8);
    SetRun(pSecond, 30, CHAR_STYLE_ITALIC, 9);
    CCharacterRun& defaults = *Drawing()->GetDefaultCharacter();
    defaults.Size.SetValue(22);
    defaults.CharStyle.SetValue(CHAR_STYLE_ITALIC);
    Drawing()->GetDefaultParagraph()->HAlign.SetValue(0);
    Drawing()->GetDefaultTextBlock()->VerticalAlign.SetValue(1);
    Drawing()->GetDefaultTextBlock()->TextBkgnd.SetValue(0);

    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        const char* size;
        LRESULT bold;
        LRESULT italic;
        LRESULT underline;
        int nAlignRadio;
        int nVAlignRadio;
        LRESULT transparent;
    };
    const Case cases[] = {
        {"the first of two selected",
         {pFirst, pSecond},
         "14",
         BST_CHECKED,
         BST_UNCHECKED,
         BST_CHECKED,
         IDC_PARA_RIGHT,
         IDC_BLOCK_BOTTOM,
         BST_UNCHECKED},
        {"nothing selected: the defaults",
         {},
         "22",
         BST_UNCHECKED,
         BST_CHECKED,
         BST_UNCHECKED,
         IDC_PARA_LEFT,
         IDC_BLOCK_MIDDLE,
         BST_CHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        const int nTransactions = History()->GetCount();
        const std::string before = FormatState(pFirst) + FormatState(pSecond) + Defaults();
        const bool bRepainted = RunSheet([&](HWND hSheet) {
            EXPECT_EQ(TextOf(SizeEdit(hSheet)), c.size);
            EXPECT_EQ(Check(hSheet, IDC_FONT_BOLD), c.bold);
            EXPECT_EQ(Check(hSheet, IDC_FONT_ITALIC), c.italic);
            EXPECT_EQ(Check(hSheet, IDC_FONT_UNDERLINE), c.underline);
            ClickTab(hSheet, 1);
            EXPECT_EQ(Check(hSheet, c.nAlignRadio), BST_CHECKED);
            ClickTab(hSheet, 2);
            EXPECT_EQ(Check(hSheet, c.nVAlignRadio), BST_CHECKED);
            EXPECT_EQ(Check(hSheet, IDC_BLOCK_TRANSPARENT), c.transparent);
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_TRUE(bRepainted) << "Cancel repaints";
        EXPECT_EQ(FormatState(pFirst) + FormatState(pSecond) + Defaults(), before)
            << "Cancel changes nothing";
        EXPECT_EQ(History()->GetCount(), nTransactions);
    }
}

// OK with changes applies only the values changed, to the whole text of
// every selected object (a group's active member in its place), as one
// transaction named "Modify Text Properties" with the records in the order
// style, size for each object in selection order; the defaults take the
// values. One Undo gives every text back exactly but leaves the defaults;
// Redo gives the changed state again.
TEST_F(ViewTextFormat, OkAppliesTheChangedValuesToEveryTextInOneStep)
{
    CShape* pFirst = AddBox(200, 200, 120, 60, "first text");
    CShape* pSecond = AddBox(400, 200, 120, 60, "second");
    CShape* pBare = AddBox(300, 400, 120, 60, nullptr);
    SetRun(pFirst, 14, CHAR_STYLE_UNDERLINE, 5);
    SetRun(pSecond, 30, CHAR_STYLE_ITALIC, 9);
    Select({pSecond, pFirst, pBare});
    const std::string before = FormatState(pFirst) + FormatState(pSecond) + FormatState(pBare);
    const std::string defaultsBefore = Defaults();
    const bool bRepainted = RunSheet([&](HWND hSheet) {
        EXPECT_EQ(TextOf(SizeEdit(hSheet)), "30") << "the first selected";
        Click(hSheet, IDC_FONT_BOLD);
        TypeInto(SizeEdit(hSheet), "20");
        Ok(hSheet);
    });
    EXPECT_TRUE(bRepainted);
    for (CPaint* pShape : {static_cast<CPaint*>(pFirst), static_cast<CPaint*>(pSecond)}) {
        const CCharacterRun& run = *pShape->GetTextBlock(0)->GetCharacterRun(0);
        EXPECT_EQ(run.Size.GetValue(), 20);
        EXPECT_TRUE(run.IsBold());
        EXPECT_EQ(pShape->GetTextBlock(0)->GetCharRunCount(), 1) << "the whole text";
    }
    EXPECT_TRUE(pFirst->GetTextBlock(0)->GetCharacterRun(0)->IsUnderline()) << "other styles stay";
    EXPECT_TRUE(pSecond->GetTextBlock(0)->GetCharacterRun(0)->IsItalic());
    EXPECT_EQ(pFirst->GetTextBlock(0)->GetCharacterRun(0)->Color.GetValue(), 5) << "colour untouched";
    const std::string idSecond = "#" + std::to_string(pSecond->ObjID());
    const std::string idFirst = "#" + std::to_string(pFirst->ObjID());
    const std::string idBare = "#" + std::to_string(pBare->ObjID());
    const std::vector<std::string> expected = {
        "81 " + idSecond + " 00000001", "81 " + idSecond + " 80000000", "81 " + idFirst + " 00000001",
        "81 " + idFirst + " 80000000",  "81 " + idBare + " 00000001",   "81 " + idBare + " 80000000",
    };
    EXPECT_EQ(TextRecords(), expected);
    EXPECT_EQ(UndoText(), "&Undo Modify Text Properties\tCtrl+Z");
    const CCharacterRun& defaults = *Drawing()->GetDefaultCharacter();
    EXPECT_EQ(defaults.Size.GetValue(), 20);
    EXPECT_TRUE(defaults.IsBold());
    const std::string after = FormatState(pFirst) + FormatState(pSecond) + FormatState(pBare);
    const std::string defaultsAfter = Defaults();
    EXPECT_NE(defaultsAfter, defaultsBefore);

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(FormatState(pFirst) + FormatState(pSecond) + FormatState(pBare), before);
    EXPECT_EQ(Defaults(), defaultsAfter) << "the defaults are not undone";
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(FormatState(pFirst) + FormatState(pSecond) + FormatState(pBare), after);
}

// A selected group passes the change to all its members; with an active
// member only that member takes it.
TEST_F(ViewTextFormat, AGroupsActiveMemberTakesTheChangeInItsPlace)
{
    struct Case {
        const char* id;
        bool bActiveMember;
        int nFirstSize;
        int nSecondSize;
    };
    const Case cases[] = {{"the whole group", false, 20, 20}, {"its active member", true, 20, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pFirst = AddBox(200, 200, 120, 60, "first");
        CShape* pSecond = AddBox(400, 200, 120, 60, "second");
        auto pOwned = std::make_unique<CGroup>();
        CTransformCells* t = pOwned->GetTransformCells();
        t->Width.SetValue(600);
        t->Height.SetValue(400);
        t->PinX.SetValue(300);
        t->PinY.SetValue(200);
        t->LocPinX.SetValue(300);
        t->LocPinY.SetValue(200);
        pOwned->UpdateLocPinCache();
        auto* pGroup = static_cast<CGroup*>(AddShape(std::move(pOwned)));
        CGroup* pRoot = Page()->GetRootGroup();
        for (CShape* pMember : {pFirst, pSecond}) {
            std::unique_ptr<CPaint> pTaken = pRoot->RemoveMember(pRoot->IndexOfMember(pMember));
            pMember->SetParent(pGroup);
            pMember->SetParentTransform(pGroup->GetLocalToPageTransform());
            pGroup->AddChild(std::move(pTaken));
        }
        Select({pGroup});
        if (c.bActiveMember) {
            ASSERT_TRUE(View()->SetSelectedSubShape(pGroup, pFirst));
        }
        RunSheet([&](HWND hSheet) {
            TypeInto(SizeEdit(hSheet), "20");
            Ok(hSheet);
        });
        EXPECT_EQ(pFirst->GetTextBlock(0)->GetCharacterRun(0)->Size.GetValue(), c.nFirstSize);
        EXPECT_EQ(pSecond->GetTextBlock(0)->GetCharacterRun(0)->Size.GetValue(), c.nSecondSize);
    }
}

// The paragraph and text block pages: each changed value a record of its
// kind in the sheet's order (alignment, left indent; alignment, top margin,
// background), on the paragraphs and the block; the defaults follow.
TEST_F(ViewTextFormat, ParagraphAndBlockChangesAreRecordedInOrder)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "text");
    Select({pBox});
    const std::string before = FormatState(pBox);
    RunSheet([&](HWND hSheet) {
        ClickTab(hSheet, 1);
        Click(hSheet, IDC_PARA_RIGHT);
        TypeInto(Item(hSheet, IDC_PARA_FROM_LEFT), "2 mm");
        ClickTab(hSheet, 2);
        Click(hSheet, IDC_BLOCK_BOTTOM);
        TypeInto(Item(hSheet, IDC_BLOCK_MARGIN_TOP), "3 mm");
        AnswerPalette(40);
        Click(hSheet, IDC_BLOCK_BACK_COLOR);
        ClickTab(hSheet, 0);
        Ok(hSheet);
    });
    CTextBlock* pText = pBox->GetTextBlock(0);
    EXPECT_EQ(pText->GetParagraphRun(0)->HAlign.GetValue(), 2);
    EXPECT_DOUBLE_EQ(pText->GetParagraphRun(0)->LeftInd.GetValue(), 20.0);
    EXPECT_EQ(pText->GetFormat()->VerticalAlign.GetValue(), 2);
    EXPECT_DOUBLE_EQ(pText->GetFormat()->TopMargin.GetValue(), 30.0);
    EXPECT_EQ(pText->GetFormat()->TextBkgnd.GetValue(), 41);
    const std::string id = "#" + std::to_string(pBox->ObjID());
    EXPECT_EQ(TextRecords(),
              (std::vector<std::string>{"92 " + id, "94 " + id, "99 " + id, "100 " + id, "104 " + id}));
    EXPECT_EQ(UndoText(), "&Undo Modify Text Properties\tCtrl+Z");
    EXPECT_EQ(Drawing()->GetDefaultParagraph()->HAlign.GetValue(), 2);
    EXPECT_DOUBLE_EQ(Drawing()->GetDefaultParagraph()->LeftInd.GetValue(), 20.0);
    EXPECT_EQ(Drawing()->GetDefaultTextBlock()->VerticalAlign.GetValue(), 2);
    EXPECT_EQ(Drawing()->GetDefaultTextBlock()->TextBkgnd.GetValue(), 41);
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(FormatState(pBox), before);
}

// OK without a change, and Cancel after changes, record nothing and keep
// texts and defaults, but repaint the view.
TEST_F(ViewTextFormat, CancelAndOkWithoutChangeOnlyRepaint)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "text");
    Select({pBox});
    struct Case {
        const char* id;
        bool bChange;
        bool bCancel;
    };
    const Case cases[] = {{"OK without a change", false, false}, {"Cancel after changes", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int nTransactions = History()->GetCount();
        const std::string before = FormatState(pBox) + Defaults();
        const bool bRepainted = RunSheet([&](HWND hSheet) {
            if (c.bChange) {
                Click(hSheet, IDC_FONT_BOLD);
                ClickTab(hSheet, 1);
                Click(hSheet, IDC_PARA_RIGHT);
            }
            if (c.bCancel)
                m_driver.PressKey(VK_ESCAPE);
            else
                Ok(hSheet);
        });
        EXPECT_TRUE(bRepainted);
        EXPECT_EQ(FormatState(pBox) + Defaults(), before);
        EXPECT_EQ(History()->GetCount(), nTransactions);
        EXPECT_FALSE(Doc()->IsModified());
    }
}

// With no selected object the sheet changes the drawing's defaults only:
// no transaction, the document's texts untouched.
TEST_F(ViewTextFormat, WithoutTextOnlyTheDefaultsChange)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "text");
    Select({});
    const std::string before = FormatState(pBox);
    const int nTransactions = History()->GetCount();
    RunSheet([&](HWND hSheet) {
        Click(hSheet, IDC_FONT_ITALIC);
        TypeInto(SizeEdit(hSheet), "18");
        ClickTab(hSheet, 2);
        Click(hSheet, IDC_BLOCK_TOP);
        ClickTab(hSheet, 0);
        Ok(hSheet);
    });
    EXPECT_EQ(FormatState(pBox), before);
    EXPECT_EQ(History()->GetCount(), nTransactions);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), 18);
    EXPECT_TRUE(Drawing()->GetDefaultCharacter()->IsItalic());
    EXPECT_EQ(Drawing()->GetDefaultTextBlock()->VerticalAlign.GetValue(), 0);
}

// A face the drawing's font list lacks joins it once, with its character
// set, and both the text and the default take it; the toolbar's font box
// learns it.
TEST_F(ViewTextFormat, AFaceTheDrawingLacksJoinsItsFontList)
{
    CFontCombo toolbarCombo;
    ASSERT_TRUE(toolbarCombo.CComboBox::Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL,
                                               CRect(0, 0, 200, 300), m_pMain, 7743));
    m_pApp->m_pFontCombo = &toolbarCombo;
    CShape* pFirst = AddBox(200, 200, 120, 60, "first");
    CShape* pSecond = AddBox(400, 200, 120, 60, "second");
    Select({pFirst, pSecond});
    const size_t nFonts = Drawing()->GetFontList()->size();
    CString strFace;
    BYTE nCharSet = 0;
    RunSheet([&](HWND hSheet) {
        ChooseOtherFace(hSheet, strFace, nCharSet);
        Ok(hSheet);
    });
    ASSERT_FALSE(strFace.IsEmpty());
    const int nFont = Drawing()->FindFont(strFace, nCharSet);
    ASSERT_GE(nFont, 0) << "the face joined the list";
    const bool bWasListed = static_cast<size_t>(nFont) < nFonts;
    EXPECT_EQ(Drawing()->GetFontList()->size(), bWasListed ? nFonts : nFonts + 1) << "added once";
    EXPECT_EQ(pFirst->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue(), nFont);
    EXPECT_EQ(pSecond->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue(), nFont);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Font.GetValue(), nFont);
    EXPECT_EQ(View()->GetContext()->GetFontEntry(nFont).GetName(), strFace);
    if (!bWasListed) {
        EXPECT_GE(toolbarCombo.FindFontName(strFace, nCharSet), 0) << "the font box lists the face";
    }
    m_pApp->m_pFontCombo = nullptr;
    toolbarCombo.DestroyWindow();
}

// Palette colour 255 cannot be a text background (the block keeps the
// index plus 1 in a byte, where 256 would read as transparent): neither
// the text nor the default takes it; colour 254 is the last one taken.
TEST_F(ViewTextFormat, BackgroundColourTheBlockCannotHoldChangesNothing)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "text");
    Select({pBox});
    struct Case {
        const char* id;
        int nCell;
        int nExpected;  // the background after OK; -1: unchanged
    };
    const Case cases[] = {{"the last colour held", 254, 255}, {"colour 255", 255, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pBox->GetTextBlock(0)->GetFormat()->TextBkgnd.SetValue(6);
        Drawing()->GetDefaultTextBlock()->TextBkgnd.SetValue(3);
        const std::string before = FormatState(pBox) + Defaults();
        RunSheet([&](HWND hSheet) {
            ClickTab(hSheet, 2);
            AnswerPalette(c.nCell);
            Click(hSheet, IDC_BLOCK_BACK_COLOR);
            Ok(hSheet);
        });
        if (c.nExpected < 0) {
            EXPECT_EQ(FormatState(pBox) + Defaults(), before);
        } else {
            EXPECT_EQ(pBox->GetTextBlock(0)->GetFormat()->TextBkgnd.GetValue(), c.nExpected);
            EXPECT_EQ(Drawing()->GetDefaultTextBlock()->TextBkgnd.GetValue(), c.nExpected);
        }
    }
}

// ---- During an in-place edit ----

// The sheet shows the editor's selection: a style or size the selection
// does not agree on shows mixed (size -1: an empty field), a known size
// in points from the editor's twips at the view's zoom.
TEST_F(ViewTextFormat, EditorSelectionShowsItsFormatWithMixedValues)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "Hello world");
    struct Case {
        const char* id;
        DWORD dwMask;
        DWORD dwEffects;
        LONG yHeight;
        double dZoom;
        const char* size;
        LRESULT bold;
        LRESULT italic;
    };
    const Case cases[] = {
        {"mixed size and bold", CFM_ITALIC, CFE_ITALIC, 254, 1.0, "", BST_INDETERMINATE, BST_CHECKED},
        {"12 pt at zoom 1", CFM_BOLD | CFM_ITALIC | CFM_SIZE, CFE_BOLD, 254, 1.0, "12", BST_CHECKED,
         BST_UNCHECKED},
        {"12 pt at zoom 2", CFM_BOLD | CFM_SIZE, 0, 508, 2.0, "12", BST_UNCHECKED, BST_INDETERMINATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->GetContext()->SetZoom(c.dZoom);
        CTextEditCtrl* pEditor = Edit(pBox, 2, 5);
        ASSERT_NE(pEditor, nullptr);
        // The range takes the case's values; where the case says mixed, its
        // first character differs.
        pEditor->m_bBusy = 1;
        CHARFORMAT cf{};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_SIZE;
        cf.dwEffects = c.dwEffects;
        cf.yHeight = c.yHeight;
        pEditor->SetSelectionCharFormat(cf);
        CHARFORMAT other = cf;
        other.dwMask = (CFM_BOLD | CFM_ITALIC | CFM_SIZE) & ~c.dwMask;
        other.dwEffects = ~c.dwEffects & (CFE_BOLD | CFE_ITALIC);
        other.yHeight = c.yHeight + 40;
        if (other.dwMask != 0) {
            pEditor->SetSel(2, 3);
            pEditor->SetSelectionCharFormat(other);
            pEditor->SetSel(2, 5);
        }
        pEditor->m_bBusy = 0;
        RunSheet([&](HWND hSheet) {
            EXPECT_EQ(TextOf(SizeEdit(hSheet)), c.size);
            EXPECT_EQ(Check(hSheet, IDC_FONT_BOLD), c.bold);
            EXPECT_EQ(Check(hSheet, IDC_FONT_ITALIC), c.italic);
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_TRUE(View()->IsEditingText()) << "Cancel leaves the edit alone";
        View()->EndTextEdit(TRUE);
    }
    View()->GetContext()->SetZoom(1.0);
}

// A range: the bracket closes the editor, applies the changes to that range
// of the shape's text and reopens the editor on the same range, all one
// transaction between the editor's range records (90 first, 89 last); one
// Undo gives the runs back.
TEST_F(ViewTextFormat, EditorRangeTakesTheChangeInTheBracket)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "Hello world");
    const std::string before = FormatState(pBox);
    CTextEditCtrl* pEditor = Edit(pBox, 2, 5);
    ASSERT_NE(pEditor, nullptr);
    RunSheet([&](HWND hSheet) {
        Click(hSheet, IDC_FONT_BOLD);
        TypeInto(SizeEdit(hSheet), "20");
        ClickTab(hSheet, 1);
        Click(hSheet, IDC_PARA_CENTER);
        Ok(hSheet);
    });
    EXPECT_TRUE(View()->IsEditingText()) << "the editor is open again";
    EXPECT_EQ(EditorSelection(), (std::pair<long, long>(2, 5)));
    EXPECT_FALSE(pEditor->GetModify());
    const std::string id = "#" + std::to_string(pBox->ObjID());
    EXPECT_EQ(TextRecords(),
              (std::vector<std::string>{"90 " + id, "81 " + id + " 00000001", "81 " + id + " 80000000",
                                        "92 " + id, "89 " + id}));
    EXPECT_EQ(UndoText(), "&Undo Modify Text Properties\tCtrl+Z");
    CTextBlock* pText = pBox->GetTextBlock(0);
    ASSERT_EQ(pText->GetCharRunCount(), 3);
    EXPECT_EQ(pText->GetCharacterRun(0)->m_nEnd, 2);
    EXPECT_EQ(pText->GetCharacterRun(1)->m_nEnd, 5);
    EXPECT_EQ(pText->GetCharacterRun(1)->Size.GetValue(), 20);
    EXPECT_TRUE(pText->GetCharacterRun(1)->IsBold());
    EXPECT_FALSE(pText->GetCharacterRun(0)->IsBold());
    EXPECT_EQ(pText->GetCharacterRun(2)->Size.GetValue(), 10);
    EXPECT_EQ(pText->GetParagraphRun(0)->HAlign.GetValue(), 1);
    EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), 20);
    View()->EndTextEdit(TRUE);
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(FormatState(pBox), before);
}

// A caret with only the font page changed: the editor stays open and takes
// the format for the next typed text; nothing is recorded and the text is
// untouched. With the paragraph page changed as well, the caret's paragraph
// changes inside the bracket, and the caret format is still set after.
TEST_F(ViewTextFormat, EditorCaretTakesTheFontUnrecorded)
{
    CShape* pBox = AddBox(200, 200, 120, 60, "Hello world");
    struct Case {
        const char* id;
        bool bParagraph;
    };
    const Case cases[] = {{"font only", false}, {"font and paragraph", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string before = FormatState(pBox);
        const int nTransactions = History()->GetCount();
        CTextEditCtrl* pEditor = Edit(pBox, 3, 3);
        ASSERT_NE(pEditor, nullptr);
        RunSheet([&](HWND hSheet) {
            Click(hSheet, IDC_FONT_BOLD);
            TypeInto(SizeEdit(hSheet), "24");
            if (c.bParagraph) {
                ClickTab(hSheet, 1);
                Click(hSheet, IDC_PARA_RIGHT);
            }
            Ok(hSheet);
        });
        EXPECT_TRUE(View()->IsEditingText());
        EXPECT_NE(pEditor->GetEditFlags() & CTextEditCtrl::kCaretFormatPending, 0);
        EXPECT_EQ(View()->m_charFormat.dwMask, CFM_BOLD | CFM_SIZE);
        EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), 24);
        EXPECT_EQ(pBox->GetTextBlock(0)->GetCharacterRun(0)->Size.GetValue(), 10)
            << "the text keeps its size";
        if (c.bParagraph) {
            const std::string id = "#" + std::to_string(pBox->ObjID());
            EXPECT_EQ(TextRecords(), (std::vector<std::string>{"90 " + id, "92 " + id, "89 " + id}));
            EXPECT_EQ(pBox->GetTextBlock(0)->GetParagraphRun(0)->HAlign.GetValue(), 2);
        } else {
            EXPECT_EQ(History()->GetCount(), nTransactions) << "nothing recorded";
            EXPECT_EQ(FormatState(pBox), before);
        }
        View()->EndTextEdit(TRUE);
    }
}

// ---- Font sizes and the editor's twips ----

// twips = points x 254 / 72 x pixels per page unit x zoom x 1440 / the
// screen's LOGPIXELSY (96 on the headless host), rounded; and back. Where a
// point is at least one twip the round trip gives every size back.
TEST(ViewContextTwips, FontSizesAndTwipsRoundTrip)
{
    struct Case {
        const char* id;
        double dZoom;
        double dPixelsPerUnit;
        int nPoints;
        int nTwips;
    };
    const Case cases[] = {
        {"zoom 1 on the screen", 1.0, 0.4, 12, 254},
        {"zoom 2", 2.0, 0.4, 12, 508},
        {"zoom 1/2", 0.5, 0.4, 10, 106},
        {"a finer resolution", 1.0, 1.2, 9, 572},
        {"zoom 4, 72 pt", 4.0, 0.4, 72, 6096},
        {"a small zoom", 0.1, 0.4, 10, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CViewContext context;
        ASSERT_EQ(context.GetScreenDpiY(), 96);
        context.SetZoom(c.dZoom);
        context.SetResolutionY(c.dPixelsPerUnit);
        EXPECT_EQ(context.FontSizeToTwips(c.nPoints), c.nTwips);
        EXPECT_EQ(context.TwipsToFontSize(c.nTwips), c.nPoints);
        for (int nPoints = 1; nPoints <= 1638; ++nPoints) {
            if (context.TwipsToFontSize(context.FontSizeToTwips(nPoints)) != nPoints) {
                ADD_FAILURE() << nPoints << " pt does not come back";
                break;
            }
        }
    }
    CViewContext flat;
    flat.SetZoom(0.0);
    EXPECT_EQ(flat.FontSizeToTwips(12), 0);
    EXPECT_EQ(flat.TwipsToFontSize(254), 0) << "no zoom: nothing to divide by";
}

}  // namespace
}  // namespace viewtest
