// The class library's side of drag and drop: a data source's drag with its
// drop source (the wait before the drag begins, Esc, the other button), the
// drop target's virtual functions with client points and the dragged data,
// OnDropEx's -1, OnDragScroll's inset, delay and scroll marker, and targets
// that re-enter or start a drag of their own.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDropSource.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/ole/DragFixture.h"

using namespace ddtest;

namespace {

// One logged virtual call. The members after point have defaults, so an entry that stops early, as
// OnDropEx's does, leaves bText false whatever data was offered.
struct Call {
    std::string what;
    CPoint point;
    DWORD keys = 0;
    DROPEFFECT effect = 0;  // OnDrop's effect, OnDropEx's default
    bool bText = false;     // the data offered CF_TEXT
};

// Logs every virtual call and answers through functions.
class CLogDropTarget : public COleDropTarget {
public:
    std::vector<Call> calls;
    // Answers both OnDragEnter and OnDragOver. It receives the key state, so a test can change the
    // answer at the moment the button goes up.
    std::function<DROPEFFECT(DWORD keys)> over = [](DWORD) { return DROPEFFECT_COPY; };
    // The default of -1 means "not handled here": the class library then goes on to OnDrop, or to
    // OnDragLeave when the last hover effect was none.
    std::function<DROPEFFECT()> dropEx = [] { return static_cast<DROPEFFECT>(-1); };
    BOOL bDropResult = TRUE;
    // Runs inside OnDragOver (re-entry).
    std::function<void(COleDataObject*)> inOver;
    // OnDragScroll: the class library's unless set.
    std::function<DROPEFFECT(CWnd*, DWORD, CPoint)> scroll;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD keys, CPoint point) override
    {
        calls.push_back({"enter", point, keys, 0, pData->IsDataAvailable(CF_TEXT) != FALSE});
        // Kept so that a scroll function can later call OnDragEnter with the same object. The
        // pointer is borrowed and only good while that drag is over the window.
        m_pEntered = pData;
        return over(keys);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD keys, CPoint point) override
    {
        // Logged before inOver runs, so whatever a nested drag adds to calls comes after the entry
        // of the hover that started it.
        calls.push_back({"over", point, keys, 0, pData->IsDataAvailable(CF_TEXT) != FALSE});
        if (inOver)
            inOver(pData);
        return over(keys);
    }
    // A leave carries no position, so the entry holds a default point and tests that compare
    // points must skip it.
    void OnDragLeave(CWnd*) override { calls.push_back({"leave", CPoint(), 0, 0, false}); }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        calls.push_back({"drop", point, 0, effect, pData->IsDataAvailable(CF_TEXT) != FALSE});
        return bDropResult;
    }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT dropDefault, DROPEFFECT, CPoint point) override
    {
        // Puts the default effect in the effect field and does not query the data, which is why
        // the checks on bText make an exception for "dropex".
        calls.push_back({"dropex", point, 0, dropDefault});
        return dropEx();
    }
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD keys, CPoint point) override
    {
        // The qualified call reaches the class library's own scrolling; an unqualified one would
        // come straight back to this override and recurse.
        return scroll ? scroll(pWnd, keys, point) : COleDropTarget::OnDragScroll(pWnd, keys, point);
    }
    // What the first OnDragEnter was given, for a target that enters again.
    COleDataObject* m_pEntered = nullptr;

    // Gives the call names in order with each run of consecutive "over" entries folded into one,
    // because the number of hovers depends on moves and timer repeats. For example enter, over,
    // over, dropex becomes enter, over, dropex, while two overs with another call between them
    // both stay.
    std::vector<std::string> Whats() const
    {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            if (c.what == "over" && !out.empty() && out.back() == "over")
                continue;
            out.push_back(c.what);
        }
        return out;
    }
};

// Builds a data source offering the text as CF_TEXT. The caller holds the reference and gives it
// up with InternalRelease, not delete.
COleDataSource* NewTextSource(const char* text)
{
    auto* pSource = new COleDataSource;
    // The extra byte is for the terminator CF_TEXT needs: "dragged text" has 12 characters and
    // takes 13 bytes. A movable block has to be locked to get a pointer and unlocked again before
    // it is handed over.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    // The source owns the handle from here on, so it is not freed in this function.
    pSource->CacheGlobalData(CF_TEXT, h);
    return pSource;
}

class OleDrag : public DragTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it makes the windows used below. A window takes one
        // drop target at a time, so the existing registration has to go before m_dropTarget can
        // register.
        DragTest::SetUp();
        // The target window is the class library's now.
        RevokeDragDrop(m_hwndTarget);
        ASSERT_TRUE(m_dropTarget.Register(CWnd::FromHandle(m_hwndTarget)));
        m_pSource = NewTextSource("dragged text");
    }
    void TearDown() override
    {
        // The target lets go of its window and the source is released before the base fixture
        // takes its own state down.
        m_dropTarget.Revoke();
        m_pSource->InternalRelease();
        DragTest::TearDown();
    }
    // A press on the source window runs the data source's drag.
    void SourceDragsOnPress(DWORD allowed, LPCRECT lpRectStart = nullptr,
                            COleDropSource* pDropSource = nullptr)
    {
        // The handler runs later, when the caller's rectangle may be gone, so the rectangle is
        // copied into the fixture. pDropSource is kept only as a pointer and must outlive the
        // drag.
        m_bRectStart = lpRectStart != nullptr;
        if (lpRectStart != nullptr)
            m_rcStart = *lpRectStart;
        wmtest::SetHandler([=, this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == m_hwndSource && message == WM_LBUTTONDOWN) {
                // DoDragDrop runs its own modal loop and returns when the drag is over, so
                // m_effect and m_bDragged are set only after the whole drag, or after a wait that
                // never became one.
                m_effect = m_pSource->DoDragDrop(allowed, m_bRectStart ? &m_rcStart : nullptr, pDropSource);
                m_bDragged = true;
                return 0;
            }
            return std::nullopt;
        });
    }
    CPoint TargetClient(int x, int y) const { return CPoint(x, y); }

    CLogDropTarget m_dropTarget;
    COleDataSource* m_pSource = nullptr;
    // Starts at a value no test expects, so a drag that never ran cannot pass for DROPEFFECT_NONE,
    // which is 0.
    DROPEFFECT m_effect = 0xDEADu;
    bool m_bDragged = false;
    bool m_bRectStart = false;
    RECT m_rcStart{};
};

}  // namespace

// Each row repeats the same pointer path and varies only the allowed effects and the target's
// answers, so a difference in the calls or the final effect comes from those answers.
TEST_F(OleDrag, TheDropTargetsFunctionsSeeClientPointsAndTheData)
{
    struct Row {
        const char* id;
        DWORD allowed;
        std::function<DROPEFFECT(DWORD)> over;
        std::function<DROPEFFECT()> dropEx;
        BOOL bDropResult;
        DROPEFFECT effect;
        std::vector<std::string> calls;
    };
    const auto minusOne = [] { return static_cast<DROPEFFECT>(-1); };
    const auto copy = [](DWORD) -> DROPEFFECT { return DROPEFFECT_COPY; };
    // The result must be among the allowed effects: 0x33 contains 0x20, and 194 is 0x80 + 0x40 +
    // 0x02, so it contains 0x80. In the last row copy (1) and move (2) share no bit, so the
    // release becomes a leave and OnDropEx is not asked. In the "released with no effect" row the
    // hover says copy until MK_LBUTTON disappears; the hover on release then answers none, so
    // OnDropEx is still asked but a leave follows instead of OnDrop.
    const Row rows[] = {
        {"OnDropEx -1: OnDrop",
         DROPEFFECT_COPY | DROPEFFECT_MOVE,
         copy,
         minusOne,
         TRUE,
         DROPEFFECT_COPY,
         {"enter", "over", "dropex", "drop"}},
        {"OnDropEx answers",
         0x33,
         copy,
         [] { return DROPEFFECT(0x20); },
         TRUE,
         0x20,
         {"enter", "over", "dropex"}},
        {"OnDrop refuses",
         DROPEFFECT_COPY,
         copy,
         minusOne,
         FALSE,
         DROPEFFECT_NONE,
         {"enter", "over", "dropex", "drop"}},
        {"released with no effect: left",
         DROPEFFECT_COPY,
         [](DWORD keys) -> DROPEFFECT { return (keys & MK_LBUTTON) ? DROPEFFECT_COPY : DROPEFFECT_NONE; },
         minusOne,
         TRUE,
         DROPEFFECT_NONE,
         {"enter", "over", "dropex", "leave"}},
        {"a private effect",
         194,
         [](DWORD) -> DROPEFFECT { return 0x80; },
         minusOne,
         TRUE,
         0x80,
         {"enter", "over", "dropex", "drop"}},
        {"an effect not allowed",
         DROPEFFECT_MOVE,
         copy,
         minusOne,
         TRUE,
         DROPEFFECT_NONE,
         {"enter", "over", "leave"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The target is shared by all rows, so its log and answers are replaced before each drag.
        m_dropTarget.calls.clear();
        m_dropTarget.over = row.over;
        m_dropTarget.dropEx = row.dropEx;
        m_dropTarget.bDropResult = row.bDropResult;
        m_bDragged = false;
        SourceDragsOnPress(row.allowed);
        RunDrag([&] {
            MoveTo(m_hwndSource, {80, 80});  // leaves the start pixel: the drag begins
            // The first position over the target produces the enter at (30, 40). The move to (35,
            // 45) gives the hover, and the release happens there, so the drop calls carry that
            // point too.
            MoveTo(m_hwndTarget, {30, 40});
            MoveTo(m_hwndTarget, {35, 45});
            m_driver.ButtonUp(m_hwndTarget, {35, 45});
        });
        ASSERT_TRUE(m_bDragged);
        EXPECT_EQ(m_effect, row.effect);
        EXPECT_EQ(m_dropTarget.Whats(), row.calls);
        for (const Call& c : m_dropTarget.calls) {
            if (c.what == "leave")
                continue;
            // The override of OnDropEx does not record bText; every other call checked here must
            // have been offered the text.
            EXPECT_TRUE(c.what == "dropex" || c.bText) << c.what;
            EXPECT_EQ(c.point, c.what == "enter" ? CPoint(30, 40) : CPoint(35, 45)) << c.what;
        }
    }
}

TEST_F(OleDrag, TheDefaultTargetTakesNothing)
{
    COleDropTarget plain;
    // The fixture's target has to leave the window first, or plain could not register on it.
    m_dropTarget.Revoke();
    ASSERT_TRUE(plain.Register(CWnd::FromHandle(m_hwndTarget)));
    // Registered once only, on one window.
    EXPECT_FALSE(plain.Register(CWnd::FromHandle(m_hwndSource)));
    // Fails for the other reason: this object is free again, but the window already belongs to
    // plain.
    EXPECT_FALSE(m_dropTarget.Register(CWnd::FromHandle(m_hwndTarget)));
    SourceDragsOnPress(DROPEFFECT_COPY);
    RunDrag([&] {
        MoveTo(m_hwndTarget, {30, 40});
        m_driver.ButtonUp(m_hwndTarget, {30, 40});
    });
    EXPECT_EQ(m_effect, DROPEFFECT_NONE);
    plain.Revoke();
    EXPECT_EQ(platform::FindDropTarget(m_hwndTarget), nullptr);
    // Puts the fixture back as SetUp left it, so TearDown revokes a registered target.
    ASSERT_TRUE(m_dropTarget.Register(CWnd::FromHandle(m_hwndTarget)));
}

TEST_F(OleDrag, ATargetGoneOutOfScopeIsRevoked)
{
    HWND hwnd = MakeTop("scoped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {520, 450, 920, 700});
    {
        COleDropTarget scoped;
        ASSERT_TRUE(scoped.Register(CWnd::FromHandle(hwnd)));
        // The window outlives the inner scope, so the empty lookup afterwards comes from the
        // target's destructor and not from the window going away.
        EXPECT_NE(platform::FindDropTarget(hwnd), nullptr);
    }
    EXPECT_EQ(platform::FindDropTarget(hwnd), nullptr);
}

// With a start rectangle, DoDragDrop first waits with the mouse captured by the source window. The
// wait ends in a drag when the pointer leaves the rectangle or the delay runs out, and in nothing
// when the button is released, Esc is pressed or the other button goes down.
TEST_F(OleDrag, TheDragBeginsOnlyOutsideTheStartRectangleOrAfterTheDelay)
{
    struct Row {
        const char* id;
        std::function<void()> whileWaiting;  // inside OnBeginDrag's wait
        bool bBegins;
    };
    const Row rows[] = {
        {"a move inside the rectangle, then the delay",
         [this] {
             // The rectangle spans 40 to 60 in client coordinates, so (52, 52) stays inside and
             // only the passing time can start the drag.
             MoveTo(m_hwndSource, {52, 52});
             m_driver.Advance(platform::kDragRepeatInterval);
             // The innermost modal loop must still be the wait, showing that neither the small
             // move nor one repeat interval was enough.
             EXPECT_FALSE(platform::GetModalLoops().back().kind == platform::ModalKind::Drag);
             m_driver.Advance(COleDropSource::nDragDelay);
         },
         true},
        {"a move out of the rectangle",
         [this] {
             // 80 lies beyond the right edge at 60, so the drag starts without any time passing.
             MoveTo(m_hwndSource, {80, 50});
         },
         true},
        {"released first",
         [this] {
             m_driver.ButtonUp(m_hwndSource, {50, 50});
         },
         false},
        {"Esc", [this] { m_driver.PressKey(VK_ESCAPE); }, false},
        {"the other button",
         [this] {
             m_driver.ButtonDown(m_hwndSource, {50, 50}, platform::MouseButton::Right);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        bool bDragLoop = false;
        m_bDragged = false;
        // The start rectangle: 10 pixels around the press, on the screen.
        POINT pt{50, 50};
        // The press point is converted first because the rectangle is given in screen coordinates.
        ClientToScreen(m_hwndSource, &pt);
        RECT rc{pt.x - 10, pt.y - 10, pt.x + 10, pt.y + 10};
        SourceDragsOnPress(DROPEFFECT_COPY, &rc);
        // Queued before the press: the button message enters the wait at once, and only a queued
        // answer can act inside it.
        m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND hwnd) {
            EXPECT_EQ(hwnd, m_hwndSource);
            EXPECT_EQ(GetCapture(), m_hwndSource);
            row.whileWaiting();
        });
        if (row.bBegins) {
            m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
                bDragLoop = true;
                // Esc ends the drags that do begin, so every row finishes with DROPEFFECT_NONE and
                // bDragLoop is what tells them apart.
                m_driver.PressKey(VK_ESCAPE);
            });
        }
        m_driver.Host().AdvanceClock(1000);
        m_driver.MoveMouse(m_hwndSource, {50, 50});
        m_driver.ButtonDown(m_hwndSource, {50, 50});
        m_driver.RunUntilIdle();
        EXPECT_TRUE(m_bDragged);
        EXPECT_EQ(bDragLoop, row.bBegins);
        EXPECT_EQ(m_effect, DROPEFFECT_NONE);
        EXPECT_EQ(GetCapture(), nullptr);
        // No answer may be left over: the wait was entered in every row, and the drag loop was
        // entered wherever one was queued.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        // Most rows end with the left button still down and the last one with the right down as
        // well, so both are released before the next row presses again.
        m_driver.ButtonUp(m_hwndSource, {50, 50});
        m_driver.ButtonUp(m_hwndSource, {50, 50}, platform::MouseButton::Right);
        m_driver.RunUntilIdle();
    }
}

// Calls the drop source directly, without a drag. Esc or the cancel button cancels, a missing drop
// button drops, and otherwise the drag goes on; Shift or Ctrl in the key state makes no
// difference.
TEST_F(OleDrag, TheDropSourcesDefaultsFollowTheDraggingButton)
{
    COleDropSource source;
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    struct Row {
        const char* id;
        DWORD drop;
        BOOL bEscape;
        DWORD keys;
        SCODE expected;
    };
    const Row rows[] = {
        {"left held", MK_LBUTTON, FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
        {"left released", MK_LBUTTON, FALSE, MK_SHIFT, DRAGDROP_S_DROP},
        {"Esc", MK_LBUTTON, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"right pressed while dragging with the left", MK_LBUTTON, FALSE, MK_LBUTTON | MK_RBUTTON,
         DRAGDROP_S_CANCEL},
        {"right drag held", MK_RBUTTON, FALSE, MK_RBUTTON, S_OK},
        {"right drag released", MK_RBUTTON, FALSE, 0, DRAGDROP_S_DROP},
        {"left pressed while dragging with the right", MK_RBUTTON, FALSE, MK_RBUTTON | MK_LBUTTON,
         DRAGDROP_S_CANCEL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        source.m_dwButtonDrop = row.drop;
        // The cancel button is always the opposite of the dragging one. No drag runs here to
        // choose the pair, so the test sets both.
        source.m_dwButtonCancel = row.drop == MK_LBUTTON ? MK_RBUTTON : MK_LBUTTON;
        EXPECT_EQ(source.QueryContinueDrag(row.bEscape, row.keys), row.expected);
        // The interface handed to the drag loop must give the same answer as the class's own
        // function.
        EXPECT_EQ(source.GetDropSource()->QueryContinueDrag(row.bEscape, row.keys), row.expected);
    }
}

TEST_F(OleDrag, InTheScrollInsetTheTargetScrollsAfterTheDelayAndAnswersTheScrollMarker)
{
    // Adds scroll bars to the window so that there is something to scroll. SWP_FRAMECHANGED makes
    // the new style take effect on the frame, and the client rectangle is read only afterwards
    // because the bars take space from it.
    SetWindowLong(m_hwndTarget, GWL_STYLE, GetWindowLong(m_hwndTarget, GWL_STYLE) | WS_VSCROLL | WS_HSCROLL);
    SetWindowPos(m_hwndTarget, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_driver.RunUntilIdle();
    RECT rc;
    GetClientRect(m_hwndTarget, &rc);
    struct Row {
        const char* id;
        POINT pt;
        std::vector<UINT> keys;
        UINT message;  // the scroll message expected, 0 for none
        WPARAM code;
        DWORD feedback;  // the last effect the source was shown
    };
    // The three edge points lie 2 to 4 pixels inside the client area. The marker is combined with
    // move by default and with copy while Ctrl is held; in the middle there is no marker and the
    // target's own copy shows. SB_LINEUP also serves the horizontal case, as it has the same value
    // as SB_LINELEFT.
    const Row rows[] = {
        {"bottom edge scrolls down",
         {rc.right / 2, rc.bottom - 3},
         {},
         WM_VSCROLL,
         SB_LINEDOWN,
         DROPEFFECT_SCROLL | DROPEFFECT_MOVE},
        {"top edge scrolls up, Ctrl copies",
         {rc.right / 2, 4},
         {VK_CONTROL},
         WM_VSCROLL,
         SB_LINEUP,
         DROPEFFECT_SCROLL | DROPEFFECT_COPY},
        {"left edge scrolls left",
         {2, rc.bottom / 2},
         {},
         WM_HSCROLL,
         SB_LINEUP,
         DROPEFFECT_SCROLL | DROPEFFECT_MOVE},
        {"the middle: the target decides", {rc.right / 2, rc.bottom / 2}, {}, 0, 0, DROPEFFECT_COPY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLog();
        m_dropTarget.calls.clear();
        m_source.effects.clear();
        size_t nAfterDelay = 0;
        size_t nOversBefore = 0;
        // Drops any earlier handler, since this test drags from the fixture's own source, which
        // records each effect it is shown.
        wmtest::SetHandler({});
        DragOnPress(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        RunDrag([&] {
            for (UINT vk : row.keys)
                Key(vk, true);
            MoveTo(m_hwndTarget, {rc.right / 2, rc.bottom / 2});
            // Counted after the hover in the middle, so calls made while resting at the edge can
            // be told from those that came before.
            nOversBefore = m_dropTarget.calls.size();
            MoveTo(m_hwndTarget, row.pt);
            // Resting: nothing scrolls before the delay.
            EXPECT_TRUE(Log(m_hwndTarget, row.message == 0 ? WM_VSCROLL : row.message).empty());
            m_driver.Advance(COleDropTarget::nScrollDelay);
            nAfterDelay = Log(m_hwndTarget, row.message == 0 ? WM_VSCROLL : row.message).size();
            m_driver.Advance(10 * COleDropTarget::nScrollInterval);
            m_driver.PressKey(VK_ESCAPE);
        });
        for (UINT vk : row.keys)
            Key(vk, false);
        m_driver.ButtonUp(m_hwndTarget, row.pt);
        m_driver.RunUntilIdle();
        const auto scrolls = Log(m_hwndTarget, row.message == 0 ? WM_VSCROLL : row.message);
        if (row.message == 0) {
            EXPECT_TRUE(scrolls.empty());
            EXPECT_TRUE(Log(m_hwndTarget, WM_HSCROLL).empty());
            // Esc accounts for one call, the leave; more than one extra means the target kept
            // being asked while the pointer rested.
            EXPECT_GT(m_dropTarget.calls.size(), nOversBefore + 1);
        } else {
            EXPECT_EQ(nAfterDelay, 1u);
            // One scroll when the delay runs out plus one for each of the ten intervals after it:
            // 1 + 10 = 11.
            EXPECT_EQ(scrolls.size(), 11u);
            for (const auto& s : scrolls)
                EXPECT_EQ(LOWORD(s.wParam), row.code);
            // The scroll answer stands: the target's own functions are not
            // asked again; Esc leaves.
            ASSERT_EQ(m_dropTarget.calls.size(), nOversBefore + 1);
            EXPECT_EQ(m_dropTarget.calls.back().what, "leave");
        }
        ASSERT_FALSE(m_source.effects.empty());
        EXPECT_EQ(m_source.effects.back(), row.feedback);
    }
}

TEST_F(OleDrag, ATargetMayEnterAgainWithTheDataItWasGiven)
{
    // As a dialog's target does when it stops signalling a scroll: the
    // scroll marker alone near the top, then the drag entered again.
    bool bScrolled = false;
    int nReentered = 0;
    // At (50, 10) y is below 20, so the marker is returned and the flag set. At (50, 60) the flag
    // is cleared before entering again, so later calls fall through to the last return and the
    // drag is entered only once more. Returning DROPEFFECT_NONE means no scroll, and the normal
    // hover functions are asked.
    m_dropTarget.scroll = [&](CWnd* pWnd, DWORD keys, CPoint point) -> DROPEFFECT {
        if (point.y < 20) {
            bScrolled = true;
            return DROPEFFECT_SCROLL;
        }
        if (bScrolled) {
            bScrolled = false;
            ++nReentered;
            m_dropTarget.OnDragEnter(pWnd, m_dropTarget.m_pEntered, keys, point);
            return DROPEFFECT_NONE;
        }
        return DROPEFFECT_NONE;
    };
    SourceDragsOnPress(DROPEFFECT_COPY);
    RunDrag([&] {
        MoveTo(m_hwndSource, {80, 80});
        MoveTo(m_hwndTarget, {50, 50});
        MoveTo(m_hwndTarget, {50, 10});
        MoveTo(m_hwndTarget, {50, 60});
        m_driver.ButtonUp(m_hwndTarget, {50, 60});
    });
    EXPECT_EQ(nReentered, 1);
    EXPECT_EQ(m_effect, DROPEFFECT_COPY);
    size_t nEnters = 0;
    for (const Call& c : m_dropTarget.calls) {
        if (c.what == "enter") {
            ++nEnters;
            EXPECT_TRUE(c.bText);
        }
    }
    // One enter from the drag itself and one made by the scroll function; both must have been able
    // to read the data.
    EXPECT_EQ(nEnters, 2u);
}

TEST_F(OleDrag, ADragStartedInsideOnDragOverLeavesTheOuterDataReadable)
{
    COleDataSource* pInner = NewTextSource("inner");
    bool bStarted = false;
    DROPEFFECT inner = 0xDEAD;
    bool bOuterReadable = false;
    m_dropTarget.inOver = [&](COleDataObject* pData) {
        if (bStarted)
            return;
        // Set before the inner drag starts, because that drag hovers over this same target and
        // would otherwise start another from inside itself.
        bStarted = true;
        // Queued first, since DoDragDrop below does not return until the inner drag has been moved
        // and dropped.
        m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
            MoveTo(m_hwndTarget, {90, 90});
            m_driver.ButtonUp(m_hwndTarget, {90, 90});
        });
        // The inner drag begins at once (the pointer is outside its start
        // rectangle) and drops on this very target.
        RECT rcNowhere{0, 0, 1, 1};
        inner = pInner->DoDragDrop(DROPEFFECT_COPY, &rcNowhere);
        // The inner drag's enter and drop replaced the hover's data; the
        // data this call was given still reads.
        bOuterReadable = pData->IsDataAvailable(CF_TEXT) != FALSE;
    };
    SourceDragsOnPress(DROPEFFECT_COPY);
    // These steps contain no release. The only ButtonUp is the one in the inner drag's answer, and
    // the outer drag must have returned as well by the checks below.
    RunDrag([&] {
        MoveTo(m_hwndSource, {80, 80});
        MoveTo(m_hwndTarget, {50, 50});
        MoveTo(m_hwndTarget, {60, 60});
    });
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(inner, DROPEFFECT_COPY);
    EXPECT_TRUE(bOuterReadable);
    EXPECT_TRUE(m_bDragged);
    EXPECT_TRUE(platform::GetModalLoops().empty());
    // The fixture releases only m_pSource, so this source is released here.
    pInner->InternalRelease();
}
