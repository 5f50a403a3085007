// The map view as a window: its class, its off-screen picture through
// resizes, its in-place editor window, a creation that runs out of memory,
// characters that open the editor, the keys it takes before the class
// library (the context-menu keys, the text keys while editing), Enter in a
// bar box, and the text-note bar let go when the view goes.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/ComboEx.h"
#include "dialogs/FontCombo.h"
#include "engine/shapes/Shape.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using ViewWindow = ViewFixture;

// Asks GDI for the bitmap's real dimensions instead of trusting a size the view remembers. The
// structure starts zeroed, so a bitmap without a handle reads as 0 x 0 and fails the comparison.
CSize BitmapSize(CBitmap& bitmap)
{
    BITMAP bm = {};
    bitmap.GetBitmap(&bm);
    return CSize(bm.bmWidth, bm.bmHeight);
}

TEST_F(ViewWindow, TheWindowIsOfTheViewsOwnClass)
{
    ASSERT_NE(NewDoc(), nullptr);
    // Zeroed first, so a failing GetClassName leaves an empty string for the comparison rather
    // than stray bytes.
    char szClass[64] = {};
    ::GetClassName(ViewHwnd(), szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "VelmoraView");
    WNDCLASS wc;
    // GetClassInfo copies the class as it is at this moment, so the view has to be activated
    // before this call for its cursor to show up in wc.
    ASSERT_TRUE(::GetClassInfo(nullptr, "VelmoraView", &wc));
    // An exact match: an extra style bit fails as well as a missing one. The two redraw bits make
    // a change of width or height invalidate the whole client.
    EXPECT_EQ(wc.style, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    // The class has no cursor of its own; the activated view installs its
    // arrow (253) as the class's cursor.
    EXPECT_EQ(View()->m_nCursorId, IDC_CUR_ARROW);
    EXPECT_EQ(wc.hCursor, View()->m_hCursor);
    EXPECT_EQ(View()->m_pScrollFrame, Frame());
    EXPECT_NE(View()->GetStyle() & WS_CHILD, 0u);
}

TEST_F(ViewWindow, ThePictureFollowsTheClientSizeAndIsNeverBelowTenPixels)
{
    ASSERT_NE(NewDoc(), nullptr);
    struct Case {
        const char* id;
        CSize client;
        CSize picture;
    };
    // The cases run in order on one window, so the picture has to shrink and grow again. The limit
    // of ten applies to width and height separately: 1600 x 1 becomes 1600 x 10, and 10 x 4
    // becomes 10 x 10.
    const Case cases[] = {
        {"a usual window", {640, 480}, {640, 480}},   {"nothing left of the client", {0, 0}, {10, 10}},
        {"eleven pixels wide", {11, 300}, {11, 300}}, {"ten pixels and below keep ten", {10, 4}, {10, 10}},
        {"wide and flat", {1600, 1}, {1600, 10}},     {"back to a usual window", {300, 200}, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(SetClientSize(c.client.cx, c.client.cy));
        EXPECT_EQ(BitmapSize(View()->m_bmpMem), c.picture);
        // The memory DC holds the new picture.
        EXPECT_EQ(::GetCurrentObject(View()->m_dcMem.GetSafeHdc(), OBJ_BITMAP),
                  View()->m_bmpMem.GetSafeHandle());
    }
}

// The editor window is made along with the view, not at the first edit, so it can be looked up
// here although no text shape is being edited.
TEST_F(ViewWindow, TheEditorWindowIsAHiddenChildUntilAnEditBegins)
{
    ASSERT_NE(NewDoc(), nullptr);
    CWnd* pEditor = View()->GetTextEditor()->GetEditorWindow();
    ASSERT_NE(pEditor, nullptr);
    // GetDlgCtrlID returns an int, so the constant is cast to compare like with like.
    EXPECT_EQ(pEditor->GetDlgCtrlID(), static_cast<int>(CVelmoraView::kEditorId));
    EXPECT_EQ(pEditor->GetParent(), View());
    EXPECT_FALSE(pEditor->IsWindowVisible());
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
}

TEST_F(ViewWindow, TheEditorAndItsWindowGoWithTheView)
{
    ASSERT_NE(NewDoc(), nullptr);
    // The raw handle is saved while the view lives. After the close neither the view nor its
    // editor object may be asked, but IsWindow can still be given the old handle value.
    const HWND hEditor = View()->GetTextEditor()->GetEditorWindow()->GetSafeHwnd();
    Frame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(hEditor));
}

// A view whose context could not be made.
class CContextlessView : public CVelmoraView {
    // The document template creates its view through the runtime class, so the subclass needs
    // dynamic creation of its own; otherwise the template could not make this type.
    DECLARE_DYNCREATE(CContextlessView)
public:
    // The base constructor has already run, so dropping the context here leaves the same null
    // member a failed allocation would, before the view's window is created.
    CContextlessView() { m_pContext.reset(); }
};
IMPLEMENT_DYNCREATE(CContextlessView, CVelmoraView)

// A view whose point buffer could not be made.
class CBufferlessView : public CVelmoraView {
    DECLARE_DYNCREATE(CBufferlessView)
public:
    // Same approach as the view without a context, but the context stays intact, so the two
    // members are tested independently.
    CBufferlessView() { m_pPolyPoints.reset(); }
};
IMPLEMENT_DYNCREATE(CBufferlessView, CVelmoraView)

TEST_F(ViewWindow, AViewThatRanOutOfMemoryIsNotCreatedAndSaysSo)
{
    struct Case {
        const char* id;
        CRuntimeClass* pViewClass;
    };
    const Case cases[] = {{"no context", RUNTIME_CLASS(CContextlessView)},
                          {"no point buffer", RUNTIME_CLASS(CBufferlessView)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // AddDocTemplate hands the template over to the application, which deletes it, so it is
        // allocated with new and not freed here. Each round registers one more.
        auto* pTemplate = new CMultiDocTemplate(7742, RUNTIME_CLASS(CVelmoraDoc),
                                                RUNTIME_CLASS(CViewTestFrame), c.pViewClass);
        m_pApp->AddDocTemplate(pTemplate);
        CString strExpected;
        // The expected text comes from the string resource, so rewording the message does not
        // break the test.
        strExpected.LoadString(IDS_NOT_ENOUGH_MEMORY);
        std::vector<std::string> boxes;
        // Answers the boxes at once so that creation does not stop in a modal loop, and records
        // their texts in order. The handler holds a reference to boxes.
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.emplace_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
        Pump();
        // Takes the handler off before boxes goes out of scope at the end of the round; a later
        // message box would otherwise write into a dead vector.
        m_driver.AnswerEveryMessageBox({});
        // The view's own message first (the class library may add its own).
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front(), std::string(strExpected));
        EXPECT_EQ(m_driver.Find({.className = CString("VelmoraView")}), nullptr) << "no view window is left";
        // Both outcomes are accepted: no document at all, or a document that is left without a
        // view.
        if (pDoc != nullptr) {
            EXPECT_EQ(pDoc->GetFirstViewPosition(), nullptr);
        }
    }
}

// --- Characters and keys ----------------------------------------------------------

class ViewKeys : public ViewFixture {
protected:
    // A fatal failure here makes the test framework skip the test body but still run TearDown,
    // which therefore has to cope with a view that was not made.
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(400, 300));
        m_pBox = AddBox(300, 300, 120, 60, "Box");
        View()->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // Ends the edit and empties the selection before the base class tears down, since both can
        // still refer to the box.
        if (View() != nullptr) {
            View()->EndTextEdit(TRUE);
            View()->m_selection.clear();
        }
        ViewFixture::TearDown();
    }
    // Appends straight to the view's selection and does not check for duplicates. Calling it twice
    // without a clear() lists the box twice, which is why the loops below empty the selection
    // after every case.
    void SelectBox() { View()->m_selection.push_back(std::make_unique<CSelItem>(m_pBox, m_pBox)); }
    CTextEditCtrl* Editor() const { return View()->GetTextEditor(); }
    std::string EditorText() const
    {
        CString str;
        Editor()->GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
    // The view's answer to a key message, with the modifiers held.
    BOOL PreTranslateKey(UINT message, UINT nKey, std::initializer_list<UINT> modifiers)
    {
        // The modifiers go through the driver and are pumped, so the keyboard state already shows
        // them as held when the view looks at the key.
        for (UINT nModifier : modifiers)
            m_driver.KeyDown(nModifier);
        Pump();
        MSG msg = {};
        msg.hwnd = ViewHwnd();
        msg.message = message;
        msg.wParam = nKey;
        // The message is handed to the view directly and not dispatched afterwards. The result is
        // therefore the view's own answer, and a key it declines has no further effect.
        const BOOL bTaken = View()->PreTranslateMessage(&msg);
        // Released again before returning, so a held Shift or Ctrl does not leak into the next
        // case.
        for (UINT nModifier : modifiers)
            m_driver.KeyUp(nModifier);
        Pump();
        return bTaken;
    }

    // The shape SetUp puts on the page. It is borrowed: this class does not delete it.
    CShape* m_pBox = nullptr;
};

TEST_F(ViewKeys, ALetterOpensTheEditorWithItselfAsTheFirstCharacter)
{
    struct Case {
        const char* id;
        char ch;
        bool bOpens;
    };
    const Case cases[] = {
        {"a letter", 'k', true}, {"a digit", '7', true}, {"a sign", '+', true},      {"space", ' ', false},
        {"Enter", '\r', false},  {"Esc", '\x1b', false}, {"Backspace", '\b', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SelectBox();
        // An edit opened by the previous case took the focus to the editor, so the view gets it
        // back before the next character.
        View()->SetFocus();
        Pump();
        // Clears what an earlier case typed. Without this the '+' of the third case could still be
        // there when space is expected to leave the text empty.
        Editor()->SetWindowText("");
        // Goes through BYTE because char may be signed: a code above 127 would otherwise be
        // sign-extended into a huge WPARAM. The characters listed here are all below that.
        View()->SendMessage(WM_CHAR, static_cast<BYTE>(c.ch), 1);
        Pump();
        EXPECT_EQ(View()->IsEditingTextShape() != nullptr, c.bOpens);
        EXPECT_EQ(EditorText(), c.bOpens ? std::string(1, c.ch) : std::string());
        if (c.bOpens) {
            EXPECT_EQ(View()->IsEditingTextShape(), m_pBox);
            EXPECT_TRUE(Editor()->IsWindowVisible());
            EXPECT_EQ(m_services.m_pActiveEditor, Editor());
        }
        // Runs for every case, including those where no edit opened, so EndTextEdit has to accept
        // being called with nothing to end.
        View()->EndTextEdit(TRUE);
        View()->m_selection.clear();
    }
}

TEST_F(ViewKeys, TypedLettersReachTheEditorThroughTheMessageLoop)
{
    SelectBox();
    // Unlike a WM_CHAR sent to the view, typed text goes to whichever window has the focus. SetUp
    // gave it to the view, and it has to move to the editor between the two letters.
    m_driver.TypeText("ab");
    Pump();
    EXPECT_EQ(View()->IsEditingTextShape(), m_pBox);
    // The first through the view, the second straight to the editor,
    // which has the focus now.
    EXPECT_EQ(EditorText(), "ab");
}

TEST_F(ViewKeys, ALetterWithNothingSelectedOrAnEditRunningOpensNothingNew)
{
    // SetUp adds the box but does not select it, so the selection is empty here.
    View()->SendMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
    EXPECT_TRUE(EditorText().empty());
    // An interaction running: the character is the view's own.
    SelectBox();
    // The box is selected by now, so the interaction mode is the one thing left that can keep the
    // editor closed.
    View()->GetContext()->SetInteractionMode(20);
    View()->SendMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
    // Back to mode 0 before TearDown ends edits and clears the selection.
    View()->GetContext()->SetInteractionMode(0);
}

TEST_F(ViewKeys, ShiftF10AndTheContextMenuKeyOpenTheMenuFivePixelsIntoTheClient)
{
    // The client's top left corner in screen coordinates. If it lies at (100, 80), the menu has to
    // open at (105, 85).
    CPoint ptOrigin(0, 0);
    View()->ClientToScreen(&ptOrigin);
    EXPECT_EQ(View()->GetContextMenuKeyPoint(), CPoint(ptOrigin.x + 5, ptOrigin.y + 5));
    struct Case {
        const char* id;
        UINT message;
        UINT nKey;
        std::initializer_list<UINT> modifiers;
        BOOL bTaken;
    };
    // The last two cases each drop one half of Shift+F10, showing that neither the key nor the
    // modifier is enough alone.
    const Case cases[] = {
        {"Shift+F10", WM_KEYDOWN, VK_F10, {VK_SHIFT}, TRUE},
        {"Shift+F10 as a system key", WM_SYSKEYDOWN, VK_F10, {VK_SHIFT}, TRUE},
        {"the context-menu message", WM_CONTEXTMENU, 0, {}, TRUE},
        {"F10 alone", WM_KEYDOWN, VK_F10, {}, FALSE},
        {"Shift+F1", WM_KEYDOWN, VK_F1, {VK_SHIFT}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RECT rcPopup{};
        bool bOpened = false;
        if (c.bTaken) {
            // The menu runs its own modal loop inside PreTranslateKey, so the popup can be
            // measured only from this callback. EndMenu then closes the menu; without it the call
            // would not return. The locals are captured by reference and outlive the call.
            m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
                bOpened = true;
                const auto popups = platform::GetMenuLoopPopups();
                if (!popups.empty())
                    ::GetWindowRect(popups[0].hwnd, &rcPopup);
                ::EndMenu();
            });
        }
        EXPECT_EQ(PreTranslateKey(c.message, c.nKey, c.modifiers), c.bTaken);
        EXPECT_EQ(bOpened, c.bTaken != FALSE);
        if (bOpened) {
            EXPECT_EQ(CPoint(rcPopup.left, rcPopup.top), CPoint(ptOrigin.x + 5, ptOrigin.y + 5));
        }
    }
}

TEST_F(ViewKeys, WhileEditingCtrlTakesTheTextKeysOnly)
{
    CFontCombo fontCombo;
    // The qualified name calls the plain combo box's Create, whatever CFontCombo itself declares
    // under that name.
    ASSERT_TRUE(
        fontCombo.CComboBox::Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL,
                                    CRect(0, 0, 200, 300), m_pMain, 7743));
    // Gives the list one entry, so that there is something to drop down.
    fontCombo.AddString("Face");
    // The application now points at a local object, so the pointer has to be cleared before this
    // function returns.
    m_pApp->m_pFontCombo = &fontCombo;
    struct Case {
        const char* id;
        UINT nKey;
        std::initializer_list<UINT> modifiers;
        bool bEditing;
        BOOL bTaken;
    };
    const Case cases[] = {
        {"Ctrl+B bold", 'B', {VK_CONTROL}, true, TRUE},
        {"Ctrl+U underline", 'U', {VK_CONTROL}, true, TRUE},
        {"Ctrl+L left", 'L', {VK_CONTROL}, true, TRUE},
        {"Ctrl+E centre", 'E', {VK_CONTROL}, true, TRUE},
        {"Ctrl+R right", 'R', {VK_CONTROL}, true, TRUE},
        {"Ctrl+I is not the view's", 'I', {VK_CONTROL}, true, FALSE},
        {"Ctrl+Enter adds a branch", VK_RETURN, {VK_CONTROL}, true, TRUE},
        {"Shift+Enter adds a branch", VK_RETURN, {VK_SHIFT}, true, TRUE},
        {"Enter alone", VK_RETURN, {}, true, FALSE},
        {"B alone", 'B', {}, true, FALSE},
        {"Ctrl+B without an edit", 'B', {VK_CONTROL}, false, FALSE},
        {"Ctrl+Enter without an edit", VK_RETURN, {VK_CONTROL}, false, FALSE},
        {"Ctrl+F without an edit", 'F', {VK_CONTROL}, false, FALSE},
        {"Ctrl+F opens the font box", 'F', {VK_CONTROL}, true, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.bEditing) {
            SelectBox();
            ASSERT_TRUE(View()->BeginTextEdit(nullptr, nullptr, TRUE));
        }
        EXPECT_EQ(PreTranslateKey(WM_KEYDOWN, c.nKey, c.modifiers), c.bTaken);
        // For this key the answer TRUE is not enough: the focus and the open list show that the
        // command really ran. Both are checked before EndTextEdit below changes them.
        if (c.bEditing && c.nKey == 'F') {
            // The font box has the keyboard and its list is open (until the
            // edit ends and the map takes the keyboard back).
            EXPECT_EQ(::GetFocus(), fontCombo.GetSafeHwnd());
            EXPECT_TRUE(fontCombo.GetDroppedState());
        }
        View()->EndTextEdit(TRUE);
        View()->m_selection.clear();
    }
    // The application lets go of the combo before its window is destroyed and the local object
    // ends.
    m_pApp->m_pFontCombo = nullptr;
    fontCombo.DestroyWindow();
}

TEST_F(ViewKeys, EnterInABarBoxGivesTheKeyboardBackToTheMap)
{
    struct Case {
        const char* id;
        UINT nID;
        bool bReturns;
    };
    const Case cases[] = {
        {"bar box 1", IDC_BAR_BOX_1, true}, {"bar box 2", IDC_BAR_BOX_2, true},
        {"bar box 3", IDC_BAR_BOX_3, true}, {"bar box 4", IDC_BAR_BOX_4, true},
        {"another control", 1234, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A box of a bar, as a toolbar holds it; Enter in it tells the
        // view, which has the frame's commands.
        CComboEx box;
        // The box is a child of the main window, not of the view, so the test sends the
        // notification to the view itself.
        ASSERT_TRUE(box.CComboBox::Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 80, 200), m_pMain,
                                          c.nID));
        box.SetFocus();
        Pump();
        // Makes sure the focus really left the view; if it had not, the cases that expect it back
        // would pass without the view doing anything.
        ASSERT_NE(::GetFocus(), ViewHwnd());
        // Not initialised, so the three fields below must all be filled in before the message goes
        // out.
        NMHDR hdr;
        hdr.hwndFrom = box.GetSafeHwnd();
        hdr.idFrom = c.nID;
        hdr.code = NM_RETURN;
        // Sent, not posted: lParam points at a local structure that has to stay valid while the
        // view reads it. The control's ID travels twice, in wParam and in idFrom.
        View()->SendMessage(WM_NOTIFY, c.nID, reinterpret_cast<LPARAM>(&hdr));
        Pump();
        EXPECT_EQ(::GetFocus() == ViewHwnd(), c.bReturns);
        box.DestroyWindow();
    }
}

TEST_F(ViewKeys, EnterInTheEditorEndsTheEdit)
{
    SelectBox();
    ASSERT_TRUE(View()->BeginTextEdit(nullptr, nullptr, TRUE));
    NMHDR hdr;
    hdr.hwndFrom = Editor()->GetSafeHwnd();
    hdr.idFrom = CVelmoraView::kEditorId;
    hdr.code = NM_RETURN;
    // The same NM_RETURN as from a bar box, but with the editor's ID, which makes it end the edit.
    View()->SendMessage(WM_NOTIFY, CVelmoraView::kEditorId, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
    EXPECT_FALSE(Editor()->IsWindowVisible());
    EXPECT_EQ(m_services.m_pActiveEditor, nullptr);
}

// --- The text-note bar -------------------------------------------------------------

TEST_F(ViewWindow, AGoingViewLetsGoOfTheTextNoteBarBoundToIt)
{
    struct Case {
        const char* id;
        BOOL bBar;
        BOOL bShown;
        bool bBoundHere;
        bool bUnbinds;
    };
    // Letting go takes three conditions together: a bar exists, it is shown, and it is bound to
    // this very view. Each of the last three cases breaks exactly one of them.
    const Case cases[] = {
        {"shown and bound to the view", TRUE, TRUE, true, true},
        {"bound to another view", TRUE, TRUE, false, false},
        {"hidden", TRUE, FALSE, true, false},
        {"no bar", FALSE, TRUE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The round closes its frame, so each case needs a fresh document and view.
        ASSERT_NE(NewDoc(), nullptr);
        m_services.m_bTextNoteBar = c.bBar;
        m_services.m_NoteBar.m_bShown = c.bShown;
        // Has no window and serves merely as a different address for the bar to be bound to. It
        // lives until the end of the round.
        CVelmoraView other;
        m_services.m_NoteBar.m_pBound = c.bBoundHere ? View() : &other;
        // Emptied after the document is open, so entries logged while opening do not count as the
        // view's farewell.
        m_services.m_Log.clear();
        Frame()->SendMessage(WM_CLOSE);
        Pump();
        const bool bUnbound = std::find(m_services.m_Log.begin(), m_services.m_Log.end(), "note unbind")
            != m_services.m_Log.end();
        EXPECT_EQ(bUnbound, c.bUnbinds);
        // Unbinds by hand before other goes out of scope and before the next round; in the cases
        // where the view does not unbind, the pointer would be left over.
        m_services.m_NoteBar.m_pBound = nullptr;
        m_services.m_bTextNoteBar = FALSE;
    }
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// --- Size, focus and the frames around the view ----------------------------------------

TEST_F(ViewWindow, AViewInTheInPlaceFrameNeverCentresNorChangesItsExtents)
{
    struct Case {
        const char* id;
        bool bInPlace;
    };
    const Case cases[] = {{"in a child frame", false}, {"in the in-place frame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(NewDoc(c.bInPlace), nullptr);
        EXPECT_EQ(View()->m_bInPlace, c.bInPlace ? 1 : 0);
        // Much larger than the page at the smallest zoom: a child frame
        // centres the page.
        View()->m_bNoAutoFit = 1;
        View()->ApplyExactZoom(0.1);
        // Taken after the zoom and before the resize, so the later comparison is about the resize
        // alone.
        const CSize extents = View()->m_totalLog;
        ASSERT_TRUE(SetClientSize(1500, 1100));
        // Copies the values, because GetScrollOffset returns a pointer into the context that later
        // changes would show through.
        const CDPoint offset = *View()->GetContext()->GetScrollOffset();
        if (c.bInPlace) {
            EXPECT_EQ(offset.x, 0.0);
            EXPECT_EQ(offset.y, 0.0);
            EXPECT_EQ(View()->m_totalLog, extents);
        } else {
            EXPECT_GT(offset.x, 0.0);
            EXPECT_GT(offset.y, 0.0);
        }
        Frame()->SendMessage(WM_CLOSE);
        Pump();
    }
}

TEST_F(ViewWindow, AResizeAppliesTheFittedPresetsAgainUnlessAskedNotTo)
{
    struct Case {
        const char* id;
        int nPreset;
        int bNoAutoFit;
        bool bFollows;
    };
    // Presets 8 and 7 depend on the window size and 3 is a fixed factor. The last case repeats
    // preset 8 with the hold flag set, so the flag alone explains the different result.
    const Case cases[] = {
        {"Whole Page", 8, 0, true},
        {"Page Width", 7, 0, true},
        {"200%", 3, 0, false},
        {"Whole Page held", 8, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(NewDoc(), nullptr);
        AddBox(400, 400);
        AddBox(2400, 1800);
        ASSERT_TRUE(SetClientSize(800, 600));
        switch (c.nPreset) {
        case 8:
            View()->OnZoomWholePage();
            break;
        case 7:
            View()->OnZoomPageWidth();
            break;
        default:
            View()->SendMessage(WM_COMMAND, ID_ZOOM_200);
            break;
        }
        // Confirms that the command really set the preset; otherwise an unchanged zoom after the
        // resize would prove nothing.
        ASSERT_EQ(View()->m_nZoomPreset, c.nPreset);
        // Set after the zoom command, so it affects the resize and not the choice of the preset.
        View()->m_bNoAutoFit = c.bNoAutoFit;
        const double dBefore = View()->GetContext()->GetZoom();
        // Width and height are both halved, so a fit to the width and a fit to the whole page must
        // both come out smaller, whichever side limits the latter.
        ASSERT_TRUE(SetClientSize(400, 300));
        const double dAfter = View()->GetContext()->GetZoom();
        if (c.bFollows)
            EXPECT_LT(dAfter, dBefore) << "the fit follows the smaller window";
        else
            EXPECT_EQ(dAfter, dBefore);
        Frame()->SendMessage(WM_CLOSE);
        Pump();
    }
}

TEST_F(ViewWindow, TheFocusShowsTheViewsZoomInTheZoomBox)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    View()->m_bNoAutoFit = 1;
    View()->ApplyExactZoom(1.5);
    // The box shows some other text.
    m_services.GetZoomCombo()->SetCurSel(-1);
    // A text the zoom could not produce, so the expected percentage can appear only if the view
    // writes it.
    m_services.GetZoomCombo()->SetWindowText("x");
    // Moves the focus away first: a window that already has it gets no new focus message, and
    // SetFocus on the view would then do nothing.
    m_services.GetZoomCombo()->SetFocus();
    Pump();
    View()->SetFocus();
    Pump();
    // Adding 0.5 rounds to the nearest whole percent: 1.5 * 100 + 0.5 is 150.5, which is cut to
    // 150 and gives "150%".
    const std::string expected = std::to_string(static_cast<int>(View()->m_dZoom * 100.0 + 0.5)) + "%";
    EXPECT_EQ(m_services.ZoomComboText(), expected);
}

TEST_F(ViewWindow, RefreshAllRepaintsBothRulersAtOnce)
{
    // Has to be set before NewDoc, so that the frame is made with its rulers.
    m_bRulers = true;
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(600, 400));
    // Lets paints still pending from the resize run first, so the counts below start from a
    // settled state.
    Pump();
    const int nHorz = Frame()->m_wndHorzRuler.m_nPaints;
    const int nVert = Frame()->m_wndVertRuler.m_nPaints;
    // No Pump follows. Merely invalidating the rulers would leave the counts as they were, so they
    // rise only if the painting happens inside this call.
    View()->RefreshAll();
    // Painted within the call, before the loop runs.
    EXPECT_GT(Frame()->m_wndHorzRuler.m_nPaints, nHorz);
    EXPECT_GT(Frame()->m_wndVertRuler.m_nPaints, nVert);
}

}  // namespace
}  // namespace viewtest
