// In-place text editing from start to end: which object an edit takes and
// when it refuses, the text and its runs in the editor, the read-only edit
// of locked text, the zoom-in for small text and its way back, and the
// commands that start, end and choose the text tools.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/Drawing.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Runs a real view with one document and one text box of 11 characters, and checks what an
// in-place edit does to the view, the editor window and the zoom. A test puts the box in the
// selection or passes it to BeginTextEdit, then reads the result back from the editor control, and
// an edit is closed through EndTextEdit or a view operation. The tests share the view's selection
// list, its text editor and the settings in m_services. Tables of cases run in one document, so
// each pass has to leave it fit for the next. Text positions count from 0 and the end of a range
// is exclusive.
void HideText(CPaint* pShape)
{
    dynamic_cast<CByteCell*>(pShape->GetShowTextCell())->SetValue(static_cast<BYTE>(0));
}

class ViewTextEdit : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(400, 300));
        // A fixed starting zoom keeps the tests that compare zooms, text heights and window widths
        // independent of the zoom a new document opens with.
        View()->ApplyExactZoom(1.0);
        m_pBox = AddBox(300, 300, 120, 60, "Hello world");
        ASSERT_NE(m_pBox, nullptr);
        // The text box is the shape's own.
        SetBoxSize(120, 60);
        // The focus starts in the view, so a test that finds it in the editor, or back in the view
        // afterwards, sees a real move.
        View()->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp has failed, so the view may be missing
        // here.
        if (View() != nullptr) {
            // Some tests finish with their edit still open. It ends before the selection is
            // dropped and before the base class takes the document down; with no edit running the
            // call just returns FALSE.
            View()->EndTextEdit(TRUE);
            View()->m_selection.clear();
        }
        ViewFixture::TearDown();
    }
    // Appends straight to the view's list and removes nothing, so a loop that selects again would
    // add the same box twice unless the list is cleared between passes.
    void Select(CPaint* pShape) { View()->m_selection.push_back(std::make_unique<CSelItem>(pShape, pShape)); }
    void SetBoxSize(double w, double h)
    {
        Text()->TextWidth.SetValue(w);
        Text()->TextHeight.SetValue(h);
    }
    // Usable without a running edit too: ExpectNotEditing reads the control both before a first
    // edit and after the last one.
    CTextEditCtrl* Editor() const { return View()->GetTextEditor(); }
    // Follows m_pBox, so after a test points that at another box this is the new box's text.
    CTextBlock* Text() const { return m_pBox->GetTextBlock(0); }
    std::string EditorText() const
    {
        CString str;
        Editor()->GetWindowText(str);
        // The std::string is built from the buffer before str goes out of scope.
        return static_cast<LPCTSTR>(str);
    }
    CHARRANGE Selection() const
    {
        CHARRANGE range;
        Editor()->GetSel(range);
        return range;
    }
    // The state of the edit is whole: the object, the window shown, the
    // application told.
    void ExpectEditing(CPaint* pShape)
    {
        EXPECT_EQ(View()->IsEditingTextShape(), pShape);
        EXPECT_TRUE(Editor()->IsWindowVisible());
        // The flag must be down once loading is over; a value left behind by BeginTextEdit shows
        // here.
        EXPECT_EQ(Editor()->m_bBusy, 0);
        EXPECT_EQ(m_services.m_pActiveEditor, Editor());
        EXPECT_EQ(::GetFocus(), Editor()->GetSafeHwnd());
    }
    void ExpectNotEditing()
    {
        // Three separate signs of an ended edit: the view has let go of the object, the window is
        // hidden, and the control is empty so that no old text waits in it for the next edit.
        EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
        EXPECT_FALSE(Editor()->IsWindowVisible());
        EXPECT_EQ(EditorText(), "");
    }
    BOOL UpdateEnabled(UINT nID, int* pnCheck = nullptr)
    {
        // The command's update handler runs inside OnCmdMsg and answers by calling Enable and
        // SetCheck on this object, so both values can be read right after the call. The class may
        // be declared further down because member function bodies are compiled with the whole
        // class known.
        CTestCmdUI ui(nID);
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        if (pnCheck != nullptr)
            *pnCheck = ui.m_nCheck;
        return ui.m_bEnabled;
    }
    class CTestCmdUI : public CCmdUI {
    public:
        explicit CTestCmdUI(UINT nID) { m_nID = nID; }
        // Keeps the answer instead of passing it on, as no menu or control is attached to this
        // object.
        void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
        void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
        BOOL m_bEnabled = -1;
        // Starts at a value that is neither checked nor unchecked, so a handler that never calls
        // SetCheck fails the comparison with 0 or 1.
        int m_nCheck = -1;
    };

    // Not owned: the page's group holds the shape.
    CShape* m_pBox = nullptr;
};

// None of the three starts names an object, so the view has to find the box through its selection.
TEST_F(ViewTextEdit, EachRoadStartsAnEditOfTheFirstSelectedObject)
{
    struct Case {
        const char* id;
        std::function<void()> start;
        const char* pszText;  // the editor's text afterwards
    };
    const Case cases[] = {
        {"the Edit Text command", [this] { View()->SendMessage(WM_COMMAND, ID_EDIT_TEXT, 0); },
         "Hello world"},
        {"the call with no object", [this] { View()->BeginTextEdit(nullptr, nullptr, TRUE); }, "Hello world"},
        // Last: the letter replaces the text, and the edit's end writes it
        // back.
        {"a typed letter", [this] { View()->SendMessage(WM_CHAR, 'k', 1); }, "k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(m_pBox);
        c.start();
        Pump();
        ExpectEditing(m_pBox);
        EXPECT_EQ(EditorText(), c.pszText);
        EXPECT_TRUE(View()->EndTextEdit(TRUE));
        ExpectNotEditing();
        EXPECT_FALSE(View()->EndTextEdit(TRUE)) << "nothing runs any more";
        View()->m_selection.clear();
    }
}

TEST_F(ViewTextEdit, EditTextTogglesAndIsEnabledForShownTextOnly)
{
    EXPECT_FALSE(UpdateEnabled(ID_EDIT_TEXT));
    // Sent although the command is disabled: the refusal must hold for the command itself, not
    // just for its menu state.
    View()->SendMessage(WM_COMMAND, ID_EDIT_TEXT, 0);
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr) << "nothing selected";

    Select(m_pBox);
    EXPECT_TRUE(UpdateEnabled(ID_EDIT_TEXT));
    View()->SendMessage(WM_COMMAND, ID_EDIT_TEXT, 0);
    EXPECT_EQ(View()->IsEditingTextShape(), m_pBox);
    View()->SendMessage(WM_COMMAND, ID_EDIT_TEXT, 0);
    ExpectNotEditing();

    // The box is still selected, so the hidden text alone turns the command off.
    HideText(m_pBox);
    EXPECT_FALSE(UpdateEnabled(ID_EDIT_TEXT));
}

TEST_F(ViewTextEdit, ObjectsWhoseTextCannotBeEditedStartNoEdit)
{
    struct Case {
        const char* id;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"hidden text", [this] { HideText(m_pBox); }},
        {"a locked layer",
         [this] {
             // The two layer cases use different layers, so the lock set here cannot be what
             // refuses the edit in the next case.
             m_pBox->SetLayer(1);
             Doc()->GetDrawing()->GetLayer(1)->Locked = 1;
         }},
        {"a hidden layer",
         [this] {
             m_pBox->SetLayer(2);
             Doc()->GetDrawing()->GetLayer(2)->Visible = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh box for each case keeps one reason for refusal from hiding another. The lambdas
        // capture this and read m_pBox when called, so prepare acts on the new box.
        m_pBox = AddBox(100, 100, 120, 60, "Text");
        c.prepare();
        // The box is passed directly and never selected, so the refusal comes from BeginTextEdit
        // itself.
        EXPECT_FALSE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        ExpectNotEditing();
    }
}

TEST_F(ViewTextEdit, TheTextAndEveryRunEnterTheEditorProtected)
{
    // "Hello " plain in 10 points, "world" bold in 14 points, colour 4.
    CCharacterRun* pFirst = Text()->GetCharacterRun(0);
    pFirst->Size.SetValue(10);
    auto pSecond = std::make_unique<CCharacterRun>();
    // Copying first leaves the two runs different only in the values set below.
    pSecond->Copy(*pFirst);
    pSecond->Size.SetValue(14);
    pSecond->CharStyle.SetValue(CHAR_STYLE_BOLD);
    pSecond->Color.SetValue(4);
    // The new run becomes index 1 and starts at character 6, after "Hello " and its space.
    // Ownership moves to the text block, so the run is reached through the block from here on.
    Text()->InsertCharacterRun(std::move(pSecond), 1, 6);
    // The run's end is set by hand: 6 characters before it plus the 5 of "world" give 11.
    Text()->GetCharacterRun(1)->m_nEnd = 11;
    Text()->GetParagraphRun(0)->HAlign.SetValue(2);

    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
    ExpectEditing(m_pBox);
    EXPECT_EQ(EditorText(), "Hello world");
    // With no range given, the whole text is selected.
    EXPECT_EQ(Selection().cpMin, 0);
    EXPECT_EQ(Selection().cpMax, 11);

    struct Case {
        const char* id;
        long nStart;
        long nEnd;
        int nPoints;
        DWORD dwBold;
        int nColor;
    };
    // The first run's colour is read from the run, since the setup never sets it; the other
    // expected values are those given above.
    const Case cases[] = {
        {"the first run", 0, 6, 10, 0, pFirst->Color.GetValue()},
        {"the second run", 6, 11, 14, CFE_BOLD, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Editor()->SetSel(c.nStart, c.nEnd);
        CHARFORMAT cf;
        Editor()->GetSelectionCharFormat(cf);
        // The control reports a size in the mask only when the whole selection agrees on it, so
        // this also shows that the run's borders are where they belong.
        EXPECT_NE(cf.dwMask & CFM_SIZE, 0u);
        // Heights in the editor follow the view's scale rather than a plain 20 twips to the point:
        // at zoom 1 and 0.4 pixels per unit, 12 points become 254 twips, not 240.
        EXPECT_EQ(cf.yHeight, View()->GetContext()->FontSizeToTwips(c.nPoints));
        EXPECT_EQ(cf.dwEffects & CFE_BOLD, c.dwBold);
        EXPECT_NE(cf.dwEffects & CFE_PROTECTED, 0u);
        EXPECT_EQ(cf.crTextColor, Doc()->GetDrawing()->GetPaletteColor(c.nColor));
        PARAFORMAT pf;
        Editor()->GetParaFormat(pf);
        EXPECT_EQ(pf.wAlignment, PFA_RIGHT);
    }
    // Loading was the program's: no change to write back, nothing to undo.
    EXPECT_FALSE(Editor()->GetModify());
    EXPECT_FALSE(Editor()->CanUndo());
}

TEST_F(ViewTextEdit, TheGivenRangeIsSelectedAndTheInputCharsetFollowsIt)
{
    // Characters 2 to 4, the "llo" of "Hello".
    const CHARRANGE range{2, 5};
    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, &range, TRUE));
    EXPECT_EQ(Selection().cpMin, 2);
    EXPECT_EQ(Selection().cpMax, 5);
    CHARFORMAT cf;
    Editor()->GetSelectionCharFormat(cf);
    EXPECT_EQ(View()->m_nInputCharSet, cf.bCharSet);
}

TEST_F(ViewTextEdit, LockedTextIsSelectedWholeWithTheCaretAtAnEnd)
{
    // Locking the text cell still lets an edit start, read-only, whereas a locked layer refuses
    // it.
    Text()->GetTextCell()->SetLocked(TRUE);
    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
    EXPECT_NE(Editor()->GetEditFlags() & CTextEditCtrl::kReadOnlyText, 0);
    struct Case {
        const char* id;
        long nStart;
        long nEnd;
        long nWantStart;
        long nWantEnd;
    };
    // The text is 11 long, so 10 is where Left lands from the end; it is sent on to 0, while a
    // caret at 4 is sent to 11.
    const Case cases[] = {
        {"Left at the end goes to the start", 10, 10, 0, 0},
        {"the start stays", 0, 0, 0, 0},
        {"a caret inside goes to the end", 4, 4, 11, 11},
        {"part of the text becomes all of it", 2, 6, 0, 11},
        {"the end stays", 11, 11, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Through the keys and presses' own path: a selection change the
        // editor reports.
        Editor()->SetSel(c.nStart, c.nEnd);
        Pump();
        EXPECT_EQ(Selection().cpMin, c.nWantStart);
        EXPECT_EQ(Selection().cpMax, c.nWantEnd);
    }
    EXPECT_TRUE(View()->EndTextEdit(TRUE));
    EXPECT_EQ(Editor()->GetEditFlags(), 0) << "the next edit starts writable";
}

TEST_F(ViewTextEdit, SmallTextZoomsInAndTheEndTakesTheZoomBack)
{
    struct Case {
        const char* id;
        double dZoom;
        int nSize;
        BOOL bZoomIn;
        BOOL bOption;
        int nMinText;
        double dEditZoom;  // 0: the view's largest
    };
    // The size that counts is points times zoom. 10 points at 0.5 look like 5, below the minimum
    // of 7, and 0.75 brings them to 7.5; 7 points at 1.0 are exactly the minimum and stay. A
    // minimum of 0 or less asks for no zoom.
    const Case cases[] = {
        {"10 points at 50 % go to 75 %", 0.5, 10, TRUE, TRUE, 7, 0.75},
        {"7 points at 100 % are large enough", 1.0, 7, TRUE, TRUE, 7, 1.0},
        {"not asked for", 0.5, 10, FALSE, TRUE, 7, 0.5},
        {"the option off", 0.5, 10, TRUE, FALSE, 7, 0.5},
        {"a damaged minimum of 0", 0.5, 10, TRUE, TRUE, 0, 0.5},
        {"a negative minimum", 0.5, 10, TRUE, TRUE, -40, 0.5},
        {"a huge minimum stops at the largest zoom", 0.5, 10, TRUE, TRUE, 2000000000, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both settings have to be in place before the edit begins, because that is when the zoom
        // is decided.
        m_services.m_bZoomSmallText = c.bOption;
        m_services.m_nMinTextSize = c.nMinText;
        Text()->GetCharacterRun(0)->Size.SetValue(c.nSize);
        View()->ApplyExactZoom(c.dZoom);
        ASSERT_DOUBLE_EQ(View()->m_dZoom, c.dZoom);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, c.bZoomIn));
        const double dWanted = c.dEditZoom > 0.0 ? c.dEditZoom : View()->GetZoomLimit();
        EXPECT_DOUBLE_EQ(View()->m_dZoom, dWanted);
        EXPECT_LE(View()->m_dZoom, View()->GetZoomLimit());
        // The editor remembers the zoom to go back to as a float; 0 means the edit did not change
        // it.
        EXPECT_FLOAT_EQ(Editor()->m_fRestoreZoom, dWanted != c.dZoom ? static_cast<float>(c.dZoom) : 0.0f);
        ASSERT_TRUE(View()->EndTextEdit(TRUE));
        EXPECT_DOUBLE_EQ(View()->m_dZoom, c.dZoom);
        EXPECT_EQ(Editor()->GetEditFlags() & CTextEditCtrl::kZoomRestorePending, 0);
    }
}

TEST_F(ViewTextEdit, AnEndThatKeepsTheZoomLeavesItToTheNextRelease)
{
    Text()->GetCharacterRun(0)->Size.SetValue(10);
    View()->ApplyExactZoom(0.5);
    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
    // The settings stay at the fixture's defaults here, and those must also lead from 0.5 to 0.75.
    ASSERT_DOUBLE_EQ(View()->m_dZoom, 0.75);
    ASSERT_TRUE(View()->EndTextEdit(FALSE));
    EXPECT_DOUBLE_EQ(View()->m_dZoom, 0.75);
    // The flag and the remembered 0.5 outlive the edit, so the old zoom can still be restored
    // later.
    EXPECT_NE(Editor()->GetEditFlags() & CTextEditCtrl::kZoomRestorePending, 0);
    EXPECT_FLOAT_EQ(Editor()->m_fRestoreZoom, 0.5f);
}

TEST_F(ViewTextEdit, TheTextToolsAreChosenAndChecked)
{
    struct Case {
        const char* id;
        UINT nCommand;
        int nTool;
    };
    const Case cases[] = {
        {"Edit Text", ID_TOOL_EDIT_TEXT, 2},
        {"Draw Text Box", ID_TOOL_TEXT_BOX, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(m_pBox);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        View()->SendMessage(WM_COMMAND, c.nCommand, 0);
        // The tool is held both in the view's context and in the view, and the two must agree.
        EXPECT_EQ(View()->GetContext()->GetMode(), c.nTool);
        EXPECT_EQ(View()->m_nTool, c.nTool);
        EXPECT_EQ(View()->IsEditingTextShape(), nullptr) << "a tool change ends the edit";
        // Asks both commands after each choice, so a check mark left on the previous tool is
        // noticed.
        for (const Case& other : cases) {
            int nCheck = -1;
            UpdateEnabled(other.nCommand, &nCheck);
            EXPECT_EQ(nCheck, other.nCommand == c.nCommand ? 1 : 0) << other.id;
        }
    }
}

TEST_F(ViewTextEdit, ViewOperationsEndARunningEdit)
{
    struct Case {
        const char* id;
        std::function<void()> operate;
    };
    const Case cases[] = {
        {"deselecting everything", [this] { View()->DeselectAll(); }},
        {"the editor's Esc or Enter",
         [this] {
             // Built by hand in place of a key press; SendMessage returns only after the view has
             // handled it, so a local structure is enough.
             NMHDR nm{Editor()->GetSafeHwnd(), CVelmoraView::kEditorId, NM_RETURN};
             View()->SendMessage(WM_NOTIFY, CVelmoraView::kEditorId, reinterpret_cast<LPARAM>(&nm));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(m_pBox);
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
        c.operate();
        ExpectNotEditing();
        EXPECT_EQ(::GetFocus(), ViewHwnd());
        View()->m_selection.clear();
    }
}

TEST_F(ViewTextEdit, AZoomChangeRebuildsTheEditorAtTheNextPaint)
{
    // 20 points at zoom 1 are large enough to start without a zoom-in, so the zoom change below is
    // the only one.
    Text()->GetCharacterRun(0)->Size.SetValue(20);
    ASSERT_TRUE(View()->BeginTextEdit(m_pBox, nullptr, TRUE));
    CRect rcBefore;
    Editor()->GetWindowRect(&rcBefore);
    ASSERT_TRUE(View()->SetZoomFactor(2.0));
    // The zoom change only hides the editor and marks it; the rebuilding waits for a paint.
    EXPECT_FALSE(Editor()->IsWindowVisible());
    EXPECT_NE(Editor()->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint, 0);
    View()->ZoomCenterOn(nullptr, 0);
    // UpdateWindow paints only when part of the window is invalid, so the view is invalidated
    // first.
    View()->Invalidate(FALSE);
    View()->UpdateWindow();
    Pump();
    EXPECT_EQ(Editor()->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint, 0);
    ExpectEditing(m_pBox);
    CRect rcAfter;
    Editor()->GetWindowRect(&rcAfter);
    // The zoom doubles but the bound is one and a half times, which leaves room for parts of the
    // window that do not scale: a width of 100 must grow beyond 150.
    EXPECT_GT(rcAfter.Width(), rcBefore.Width() * 3 / 2) << "the editor follows the text at the new zoom";
}

}  // namespace
}  // namespace viewtest
