// The text-note window on the map view's fixture, the test playing the
// view's part (binding a branch, taking the focus away): the note written
// back with undo and its names, none when it equals the stored note once
// both have CR-LF line ends, the key table row by row, the layouts, the
// docked caption on pixels, the close button, and the placement kept in
// the registry store, bad values there included.
#include "library/TextNoteBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/shapes/Shape.h"
#include "library/TextNoteEdit.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/os/Registry.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/DocumentIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewFixture.h"

namespace {

// F7, a key the note window leaves to the frame (its own toggle).
constexpr UINT kF7 = 0x76;

void ForgetPlacement()
{
    // The tests' registry store is their own.
    RegDeleteKey(HKEY_CURRENT_USER, CTextNotePlacement::kKey);
}

void StoreValue(DWORD nType, const std::vector<BYTE>& bytes)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CTextNotePlacement::kKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(hKey, CTextNotePlacement::kValue, 0, nType, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(hKey);
}

std::vector<BYTE> Fields(std::initializer_list<int32_t> fields)
{
    std::vector<BYTE> bytes;
    for (int32_t n : fields) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<uint32_t>(n) >> (8 * i)));
    }
    return bytes;
}

class TextNoteBarTest : public viewtest::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ForgetPlacement();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(500, 300));
        m_pShape = AddBox(100, 100, 120, 60, "Branch");
        MakeBar();
    }
    void TearDown() override
    {
        DestroyBar();
        ForgetPlacement();
        ViewFixture::TearDown();
    }

    // The bar as the main frame makes it, before it is started.
    void CreateBar()
    {
        m_pBar = dynamic_cast<CTextNoteBar*>(CreateTextNoteBar(*m_pMain));
        ASSERT_NE(m_pBar, nullptr);
        m_pBar->SetBarStyle(m_pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pMain->EnableDocking(CBRS_ALIGN_ANY);
        m_pMain->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_BOTTOM);
    }
    // Made and shown.
    void MakeBar()
    {
        CreateBar();
        if (m_pBar == nullptr)
            return;
        m_pBar->ShowBar();
        Pump();
    }
    void DestroyBar()
    {
        if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();  // deletes the bar
        m_pBar = nullptr;
        Pump();
    }
    CTextNoteEdit& Edit() const { return *m_pBar->GetEdit(); }
    // Puts text into the edit as the user would have changed it.
    void Type(const char* text)
    {
        Edit().SetWindowText(text);
        Edit().SetModify(TRUE);
    }
    CString UndoName() const
    {
        CString strText;
        Doc()->GetUndoHistory()->GetUndoText(strText);
        return strText;
    }

    CShape* m_pShape = nullptr;
    CTextNoteBar* m_pBar = nullptr;
};

// The changed note goes back when the focus leaves the window: one undo
// step named for a first note or an edit, line ends made CR-LF; undo and
// redo give the old and the new note. Text equal to the note once both have
// CR-LF line ends, and an edit the user did not change, record nothing.
TEST_F(TextNoteBarTest, CommitWritesTheNoteWithUndo)
{
    struct Case {
        const char* id;
        const char* old;
        const char* typed;  // null: the edit is not changed
        const char* stored;
        UINT nName;  // 0: no step
    };
    const Case cases[] = {
        {"first note", "", "hello", "hello", IDS_ACTION_ADD_TEXT_NOTE},
        {"edited", "old", "new", "new", IDS_ACTION_EDIT_TEXT_NOTE},
        {"cleared", "old", "", "", IDS_ACTION_EDIT_TEXT_NOTE},
        {"bare line feeds", "", "a\nb\rc", "a\r\nb\r\nc", IDS_ACTION_ADD_TEXT_NOTE},
        {"equal after CR-LF", "a\nb", "a\r\nb", "a\nb", 0},
        {"not changed", "same", nullptr, "same", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pShape->SetDesc(c.old);
        const CString strOld(c.old);
        const int nSteps = Doc()->GetUndoHistory()->GetCount();
        m_pBar->BindShape(View(), m_pShape, &strOld, TRUE);
        Pump();
        EXPECT_EQ(m_driver.Focus(), Edit().GetSafeHwnd());
        EXPECT_TRUE(Edit().IsWindowEnabled());
        if (c.typed != nullptr)
            Type(c.typed);
        View()->SetFocus();
        Pump();
        EXPECT_EQ(m_pShape->GetDesc(), c.stored);
        if (c.nName == 0) {
            EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps);
            m_pBar->Unbind();
            continue;
        }
        ASSERT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps + 1);
        CString strName;
        strName.LoadString(c.nName);
        EXPECT_NE(UndoName().Find(strName), -1) << static_cast<LPCTSTR>(UndoName());
        // Written back, the window lets go of the branch.
        EXPECT_EQ(m_pBar->GetView(), nullptr);
        EXPECT_FALSE(Edit().IsWindowEnabled());
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(m_pShape->GetDesc(), c.old);
        ASSERT_TRUE(Doc()->OnEditRedo());
        EXPECT_EQ(m_pShape->GetDesc(), c.stored);
    }
}

// Nothing is written without a bound view or shape, or once the view's
// window is gone.
TEST_F(TextNoteBarTest, CommitNeedsABranch)
{
    m_pShape->SetDesc("kept");
    const int nSteps = Doc()->GetUndoHistory()->GetCount();
    m_pBar->BindShape(nullptr, m_pShape, nullptr, FALSE);
    Type("lost");
    m_pBar->CommitNote();
    m_pBar->BindShape(View(), nullptr, nullptr, FALSE);
    Type("lost");
    m_pBar->CommitNote();
    EXPECT_EQ(m_pShape->GetDesc(), "kept");
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps);
}

// Binding shows the note with CR-LF line ends; without a text the edit is
// empty; unbinding empties and disables it.
TEST_F(TextNoteBarTest, BindAndUnbind)
{
    const CString strNote("one\ntwo");
    m_pBar->BindShape(View(), m_pShape, &strNote, FALSE);
    CString strShown;
    Edit().GetWindowText(strShown);
    EXPECT_EQ(strShown, "one\r\ntwo");
    EXPECT_TRUE(m_pBar->IsBoundTo(View()));
    EXPECT_NE(m_driver.Focus(), Edit().GetSafeHwnd());
    m_pBar->BindShape(View(), m_pShape, nullptr, FALSE);
    Edit().GetWindowText(strShown);
    EXPECT_EQ(strShown, "");
    m_pBar->Unbind();
    EXPECT_FALSE(m_pBar->IsBoundTo(View()));
    EXPECT_FALSE(Edit().IsWindowEnabled());
}

TEST(TextNoteLineEnds, LoneLineFeedsAndReturnsBecomePairs)
{
    struct Case {
        const char* id;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"pairs stay", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone line feed", "a\nb", "a\r\nb"},
        {"leading line feed", "\nb", "\r\nb"},
        {"lone return", "a\rb", "a\r\nb"},
        {"return last", "a\r", "a\r\n"},
        {"line feed then return", "\n\r", "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CTextNoteBar::MakeCrLf(c.text), c.expected);
    }
}

// The key table, one row a key: what it does to the text and the caret,
// and whether the window keeps it from the frame's accelerators.
TEST_F(TextNoteBarTest, KeyTable)
{
    struct Case {
        const char* id;
        const char* text;
        int nStart, nEnd;
        UINT nKey;
        bool bShift, bCtrl;
        bool bHandled;
        const char* expected;
        int nCaret;  // -1: not checked
    };
    const Case cases[] = {
        {"backspace joins lines", "ab\r\ncd", 4, 4, VK_BACK, false, false, true, "abcd", 2},
        {"backspace a character", "abc", 2, 2, VK_BACK, false, false, true, "ac", 1},
        {"backspace at the start", "abc", 0, 0, VK_BACK, false, false, true, "abc", 0},
        {"backspace a selection", "abcdef", 1, 4, VK_BACK, false, false, true, "aef", 1},
        {"enter", "ab", 1, 1, VK_RETURN, false, false, true, "a\r\nb", 3},
        {"shift enter", "ab", 1, 1, VK_RETURN, true, false, false, "ab", 1},
        {"ctrl enter", "ab", 1, 1, VK_RETURN, false, true, false, "ab", 1},
        {"escape", "ab", 1, 1, VK_ESCAPE, false, false, true, "ab", 1},
        {"left", "abc", 2, 2, VK_LEFT, false, false, true, "abc", 1},
        {"left over a break", "ab\r\ncd", 4, 4, VK_LEFT, false, false, true, "ab\r\ncd", 2},
        {"left at the start", "ab", 0, 0, VK_LEFT, false, false, true, "ab", 0},
        {"shift left", "abc", 2, 2, VK_LEFT, true, false, false, "abc", -1},
        {"right from a selection", "abcd", 1, 2, VK_RIGHT, false, false, true, "abcd", 3},
        {"right over a break", "ab\r\ncd", 2, 2, VK_RIGHT, false, false, true, "ab\r\ncd", 4},
        {"right at the end", "ab", 2, 2, VK_RIGHT, false, false, true, "ab", 2},
        {"up", "abc\r\nde", 6, 6, VK_UP, false, false, true, "abc\r\nde", 1},
        {"up on the first line", "abc\r\nde", 2, 2, VK_UP, false, false, true, "abc\r\nde", 2},
        {"up to a shorter line", "a\r\ncdef", 6, 6, VK_UP, false, false, true, "a\r\ncdef", 1},
        {"down", "abc\r\nde", 1, 1, VK_DOWN, false, false, true, "abc\r\nde", 6},
        {"down to a shorter line", "abcd\r\nde", 3, 3, VK_DOWN, false, false, true, "abcd\r\nde", 8},
        {"down on the last line", "abc\r\nde", 5, 5, VK_DOWN, false, false, true, "abc\r\nde", 7},
        {"delete a character", "abc", 0, 0, VK_DELETE, false, false, true, "bc", 0},
        {"delete a break", "ab\r\ncd", 2, 2, VK_DELETE, false, false, true, "abcd", 2},
        {"delete at the end", "ab", 2, 2, VK_DELETE, false, false, true, "ab", 2},
        {"ctrl z without undo", "ab", 1, 1, 'Z', false, true, false, "ab", 1},
        {"plain c", "ab", 1, 1, 'C', false, false, false, "ab", 1},
        {"another key", "ab", 1, 1, kF7, false, false, false, "ab", 1},
    };
    const CString strEmpty;
    m_pBar->BindShape(View(), m_pShape, &strEmpty, TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Edit().SetWindowText(c.text);
        Edit().EmptyUndoBuffer();
        Edit().SetSel(c.nStart, c.nEnd);
        EXPECT_EQ(Edit().HandleNoteKey(c.nKey, c.bShift, c.bCtrl) != FALSE, c.bHandled);
        CString strText;
        Edit().GetWindowText(strText);
        EXPECT_EQ(strText, c.expected);
        if (c.nCaret >= 0) {
            int nStart = -1;
            int nEnd = -1;
            Edit().GetSel(nStart, nEnd);
            EXPECT_EQ(nStart, c.nCaret);
            EXPECT_EQ(nEnd, c.nCaret);
        }
    }
}

// Cut, copy and paste by both key families, and undo by Ctrl+Z and
// Shift+Esc once there is something to undo.
TEST_F(TextNoteBarTest, ClipboardAndUndoKeys)
{
    const CString strEmpty;
    m_pBar->BindShape(View(), m_pShape, &strEmpty, TRUE);
    auto text = [this] {
        CString strText;
        Edit().GetWindowText(strText);
        return std::string(static_cast<LPCTSTR>(strText));
    };
    Edit().SetWindowText("abc");
    Edit().SetSel(1, 3);
    EXPECT_TRUE(Edit().HandleNoteKey('X', FALSE, TRUE));
    EXPECT_EQ(text(), "a");
    EXPECT_TRUE(Edit().HandleNoteKey(VK_INSERT, TRUE, FALSE));
    EXPECT_EQ(text(), "abc");
    Edit().SetSel(0, 1);
    EXPECT_TRUE(Edit().HandleNoteKey(VK_INSERT, FALSE, TRUE));
    Edit().SetSel(3, 3);
    EXPECT_TRUE(Edit().HandleNoteKey('V', FALSE, TRUE));
    EXPECT_EQ(text(), "abca");
    Edit().SetSel(0, 2);
    EXPECT_TRUE(Edit().HandleNoteKey(VK_DELETE, TRUE, FALSE));
    EXPECT_EQ(text(), "ca");
    Edit().SetSel(0, 1);
    EXPECT_TRUE(Edit().HandleNoteKey('C', FALSE, TRUE));
    EXPECT_EQ(text(), "ca");
    EXPECT_TRUE(Edit().HandleNoteKey(VK_RETURN, FALSE, FALSE));
    EXPECT_EQ(text(), "\r\na");
    EXPECT_TRUE(Edit().HandleNoteKey(VK_ESCAPE, TRUE, FALSE));
    EXPECT_EQ(text(), "ca");
    EXPECT_TRUE(Edit().HandleNoteKey(VK_RETURN, FALSE, FALSE));
    EXPECT_TRUE(Edit().HandleNoteKey('Z', FALSE, TRUE));
    EXPECT_EQ(text(), "ca");
}

// A key the table takes stops in the window, before the frame's
// accelerators; one it leaves goes on.
TEST_F(TextNoteBarTest, HandledKeysStopBeforeTheFrame)
{
    const CString strNote("ab");
    m_pBar->BindShape(View(), m_pShape, &strNote, TRUE);
    MSG backspace{Edit().GetSafeHwnd(), WM_KEYDOWN, VK_BACK, 0, 0, {0, 0}};
    EXPECT_TRUE(m_pBar->PreTranslateMessage(&backspace));
    CString strText;
    Edit().GetWindowText(strText);
    EXPECT_EQ(strText, "a");
    MSG f7{Edit().GetSafeHwnd(), WM_KEYDOWN, kF7, 0, 0, {0, 0}};
    EXPECT_FALSE(m_pBar->PreTranslateMessage(&f7));
    // The bar's own window is not the edit: its keys are not the note's.
    MSG other{m_pBar->GetSafeHwnd(), WM_KEYDOWN, VK_BACK, 0, 0, {0, 0}};
    EXPECT_FALSE(m_pBar->PreTranslateMessage(&other));
}

// Docked at the bottom the bar runs the frame's width, the small caption
// above the stored height; the edit fills it below the caption. Floating,
// the sizes asked for are kept, never below 70 x 20.
TEST_F(TextNoteBarTest, Layouts)
{
    const int nCaption = GetSystemMetrics(SM_CYSMCAPTION);
    EXPECT_TRUE(m_pBar->IsWindowVisible());
    EXPECT_TRUE(m_pBar->HasDockedCaption());
    CRect rcBar;
    m_pBar->GetClientRect(&rcBar);
    EXPECT_EQ(rcBar.Height(), nCaption + 100);
    CRect rcEdit;
    Edit().GetWindowRect(&rcEdit);
    m_pBar->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit, CRect(1, nCaption + 1, rcBar.Width() - 1, rcBar.Height() - 1));
    EXPECT_EQ(m_pBar->CalcFixedLayout(TRUE, TRUE), CSize(32767, nCaption + 100));
    EXPECT_EQ(m_pBar->CalcFixedLayout(TRUE, FALSE), CSize(200, 32767));

    struct Case {
        const char* id;
        int nLength;
        DWORD nMode;
        CSize expected;
    };
    const Case cases[] = {
        {"height", 150, LM_LENGTHY, CSize(200, 150)},    {"width", 300, 0, CSize(300, 150)},
        {"too low", 3, LM_LENGTHY, CSize(300, 20)},      {"too narrow", -5, 0, CSize(70, 20)},
        {"last width", 999, LM_MRUWIDTH, CSize(70, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_pBar->CalcDynamicLayout(c.nLength, c.nMode), c.expected);
        EXPECT_FALSE(m_pBar->HasDockedCaption());
    }
}

// The docked caption: a shade running channel by channel from the active
// caption colour at the left to its gradient colour at the right, the
// title in the caption text colour, and the close button at the right.
TEST_F(TextNoteBarTest, CaptionOnPixels)
{
    Pump();
    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    pixeltest::PixelCanvas canvas(rcWindow.Width(), rcWindow.Height());
    ASSERT_TRUE(::CopyWindowImage(m_pBar->GetSafeHwnd(), canvas.m_hdc, 0, 0));
    const CRect rcStrip = m_pBar->GetCaptionRect();
    const CRect rcClose = m_pBar->GetCloseButtonRect();
    EXPECT_EQ(rcStrip, CRect(1, 2, rcWindow.Width() - 2, GetSystemMetrics(SM_CYSMCAPTION) + 2));
    EXPECT_EQ(rcClose.right, rcWindow.Width() - 4);
    EXPECT_EQ(rcClose.Width(), GetSystemMetrics(SM_CYSMSIZE) - 4);
    const COLORREF crLeft = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF crRight = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    const int cx = rcStrip.Width();
    // Columns left of the close button and right of the title, at the
    // strip's second row (its last row is under the edit's first).
    for (int x : {cx / 2, cx * 3 / 4, rcClose.left - rcStrip.left - 3}) {
        SCOPED_TRACE(x);
        auto channel = [&](int left, int right) { return left + x * (right - left) / cx; };
        const COLORREF expected = RGB(channel(GetRValue(crLeft), GetRValue(crRight)),
                                      channel(GetGValue(crLeft), GetGValue(crRight)),
                                      channel(GetBValue(crLeft), GetBValue(crRight)));
        EXPECT_EQ(canvas.Pixel(rcStrip.left + x, rcStrip.top + 1), expected);
    }
    EXPECT_EQ(canvas.Pixel(rcStrip.left, rcStrip.top + 1), crLeft);
    // The title's pixels are in the caption text colour, inside the strip.
    const COLORREF crText = GetSysColor(COLOR_CAPTIONTEXT);
    int nTextPixels = 0;
    for (int y = rcStrip.top; y < rcStrip.bottom; ++y) {
        for (int x = rcStrip.left; x < rcStrip.left + 80; ++x)
            nTextPixels += canvas.Pixel(x, y) == crText ? 1 : 0;
    }
    EXPECT_GT(nTextPixels, 5);
    // The close button is a button face square, not the shade.
    int nFacePixels = 0;
    for (int y = rcClose.top; y < rcClose.bottom; ++y) {
        for (int x = rcClose.left; x < rcClose.right; ++x)
            nFacePixels += canvas.Pixel(x, y) == GetSysColor(COLOR_BTNFACE) ? 1 : 0;
    }
    EXPECT_GT(nFacePixels, 0);
}

// A press on the close button writes the changed note, then hides the
// window.
TEST_F(TextNoteBarTest, CloseButtonCommitsThenHides)
{
    const CString strOld("old");
    m_pShape->SetDesc(strOld);
    m_pBar->BindShape(View(), m_pShape, &strOld, TRUE);
    Type("changed");
    m_driver.Click(m_pBar->GetSafeHwnd(), m_pBar->GetCloseButtonRect().CenterPoint());
    Pump();
    EXPECT_EQ(m_pShape->GetDesc(), "changed");
    EXPECT_FALSE(m_pBar->IsShown());
    EXPECT_FALSE(m_pBar->IsWindowVisible());
}

// The placement goes to the registry store when the window goes, and the
// next window starts from it.
TEST_F(TextNoteBarTest, PlacementIsKept)
{
    DestroyBar();
    CTextNotePlacement placement;
    ASSERT_TRUE(placement.Read());
    EXPECT_EQ(placement.m_bVisible, 1);
    EXPECT_EQ(placement.m_bDocked, 1);
    EXPECT_EQ(static_cast<DWORD>(placement.m_dwStyle) & CBRS_ALIGN_ANY,
              static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(placement.m_nHeight, 100);
    MakeBar();
    EXPECT_TRUE(m_pBar->WasVisible());
}

// The frame makes the bar, docks it at the bottom and starts it as it was
// last saved. Making and docking show the window on the way; that is not
// the user's doing, so a bar saved hidden starts hidden, a floating one
// floats where it was, and closing writes the placement back unchanged.
TEST_F(TextNoteBarTest, StartsAsLastSavedAndWritesThePlacementBack)
{
    constexpr int32_t kBottom = 0x8000;
    constexpr int32_t kLeft = 0x1000;
    constexpr int32_t kTop = 0x2000;
    struct Case {
        const char* id;
        std::vector<int32_t> stored;  // none: nothing stored
        bool bVisible;
        bool bFloating;
        int32_t nSide;  // docked: the side's CBRS_ALIGN_* bit
    };
    const Case cases[] = {
        {"nothing stored", {}, false, false, kBottom},
        {"hidden, docked left", {0, 1, kLeft, 0, 0, 200, 100}, false, false, kLeft},
        {"shown, docked at the top", {1, 1, kTop, 0, 0, 200, 100}, true, false, kTop},
        {"hidden, floating", {0, 0, kBottom, 200, 150, 200, 100}, false, true, 0},
        {"shown, floating", {1, 0, kBottom, 200, 150, 200, 100}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DestroyBar();
        ForgetPlacement();
        if (!c.stored.empty()) {
            std::vector<BYTE> bytes;
            for (int32_t n : c.stored) {
                const std::vector<BYTE> field = Fields({n});
                bytes.insert(bytes.end(), field.begin(), field.end());
            }
            StoreValue(REG_BINARY, bytes);
        }
        CreateBar();
        ASSERT_NE(m_pBar, nullptr);
        EXPECT_EQ(m_pBar->WasVisible() != FALSE, c.bVisible);
        m_pBar->StartAsLastShown();
        Pump();
        EXPECT_EQ((m_pBar->GetStyle() & WS_VISIBLE) != 0, c.bVisible);
        if (c.bVisible) {
            EXPECT_EQ(m_pBar->IsFloating() != FALSE, c.bFloating);
            if (!c.bFloating) {
                EXPECT_EQ(static_cast<int32_t>(m_pBar->GetBarStyle() & CBRS_ALIGN_ANY), c.nSide);
            }
        }
        DestroyBar();
        CTextNotePlacement placement;
        ASSERT_TRUE(placement.Read());
        EXPECT_EQ(placement.m_bVisible != 0, c.bVisible);
        EXPECT_EQ(placement.m_bDocked == 0, c.bFloating);
        if (c.bFloating) {
            EXPECT_EQ(placement.m_nFloatX, 200);
            EXPECT_EQ(placement.m_nFloatY, 150);
        } else {
            EXPECT_EQ(static_cast<int32_t>(placement.m_dwStyle) & static_cast<int32_t>(CBRS_ALIGN_ANY),
                      c.nSide);
        }
    }
    MakeBar();
}

// What the registry store may hold: no value, one of another size or
// type, no side, sizes out of range and a floating place off the screen.
TEST(TextNotePlacement, BadValuesGiveSoundPlacements)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* id;
        DWORD nType;
        std::vector<BYTE> bytes;
        bool bRead;
        CTextNotePlacement expected;
    };
    auto placement = [](int32_t v, int32_t d, int32_t s, int32_t x, int32_t y, int32_t w, int32_t h) {
        CTextNotePlacement p;
        p.m_bVisible = v;
        p.m_bDocked = d;
        p.m_dwStyle = s;
        p.m_nFloatX = x;
        p.m_nFloatY = y;
        p.m_nWidth = w;
        p.m_nHeight = h;
        return p;
    };
    const CTextNotePlacement defaults;
    const Case cases[] = {
        {"absent", 0, {}, false, defaults},
        {"sound", REG_BINARY, Fields({1, 0, 0x1000, 10, 20, 300, 150}), true,
         placement(1, 0, 0x1000, 10, 20, 300, 150)},
        {"short", REG_BINARY, std::vector<BYTE>(27, 1), false, defaults},
        {"long", REG_BINARY, std::vector<BYTE>(32, 1), false, defaults},
        {"a number", REG_DWORD, Fields({1}), false, defaults},
        {"text of 28 bytes", REG_SZ, std::vector<BYTE>(28, 'a'), false, defaults},
        {"no side", REG_BINARY, Fields({0, 1, 0x0200, 0, 0, 200, 100}), true,
         placement(0, 1, 0x8200, 0, 0, 200, 100)},
        {"flags not 0 or 1", REG_BINARY, Fields({7, -1, 0x4000, 0, 0, 200, 100}), true,
         placement(1, 1, 0x4000, 0, 0, 200, 100)},
        {"sizes zero", REG_BINARY, Fields({0, 1, 0x8000, 0, 0, 0, 0}), true,
         placement(0, 1, 0x8000, 0, 0, 70, 20)},
        {"sizes negative", REG_BINARY, Fields({0, 1, 0x8000, 0, 0, -300, INT32_MIN}), true,
         placement(0, 1, 0x8000, 0, 0, 70, 20)},
        {"sizes huge", REG_BINARY, Fields({0, 1, 0x8000, 0, 0, INT32_MAX, 100000}), true,
         placement(0, 1, 0x8000, 0, 0, cxScreen, cyScreen)},
        {"place off the screen", REG_BINARY, Fields({1, 0, 0x8000, -5000, 99999, 200, 100}), true,
         placement(1, 0, 0x8000, 0, cyScreen - 100, 200, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetPlacement();
        if (c.nType != 0)
            StoreValue(c.nType, c.bytes);
        CTextNotePlacement read;
        EXPECT_EQ(read.Read() != FALSE, c.bRead);
        EXPECT_EQ(read.m_bVisible, c.expected.m_bVisible);
        EXPECT_EQ(read.m_bDocked, c.expected.m_bDocked);
        EXPECT_EQ(read.m_dwStyle, c.expected.m_dwStyle);
        EXPECT_EQ(read.m_nFloatX, c.expected.m_nFloatX);
        EXPECT_EQ(read.m_nFloatY, c.expected.m_nFloatY);
        EXPECT_EQ(read.m_nWidth, c.expected.m_nWidth);
        EXPECT_EQ(read.m_nHeight, c.expected.m_nHeight);
    }
    ForgetPlacement();
}

}  // namespace
