// Losing the capture: a modal loop that starts, disabling, destruction and
// another window's SetCapture take it with WM_CAPTURECHANGED (after
// WM_CANCELMODE where a mode is cancelled); loops that take the mouse
// themselves keep it; a procedure that throws out of nested loops leaves
// them unwound.
#include <gtest/gtest.h>

#include "platform/base/Exceptions.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Gives the capture to a child window, does one thing to the windows, then checks which of these
// messages child and parent were sent and whom GetCapture names. The table's rows share one
// sequence: fresh windows, SetCapture, a cleared log, the action, the checks. The second test
// feeds real loops with messages posted beforehand, because RunModalLoop does not return until its
// loop ends, and throws from a handler running inside them.
const std::vector<UINT> kCaptureMessages = {WM_CANCELMODE, WM_CAPTURECHANGED, WM_DESTROY};

class Capture : public WindowTest {};

}  // namespace

TEST_F(Capture, TheCaptureIsTakenWithCaptureChanged)
{
    // Declared ahead of the rows because their lambdas capture both by reference; each pass of the
    // loop below stores new windows here before the action runs.
    HWND top = nullptr;
    HWND pane = nullptr;
    struct Row {
        const char* id;
        std::function<void()> act;
        bool bHolderIgnoresCancel;
        std::vector<UINT> expectedPane;
        std::vector<UINT> expectedTop;
        bool bStillHeld;
        bool bNewHolderIsTop;  // WM_CAPTURECHANGED names top, else nobody
    };
    const auto loop = [](ModalKind kind) {
        // The condition is true from the outset, so a row sees only what starting the loop does to
        // the capture.
        return [kind] { RunModalLoop(kind, nullptr, [] { return true; }); };
    };
    // WM_CANCELMODE goes to the window that is disabled: with the parent disabled, top gets it and
    // the pane sees only WM_CAPTURECHANGED. Destruction cancels no mode, but the capture goes
    // before WM_DESTROY arrives.
    const Row rows[] = {
        {"a dialog's loop starts",
         loop(ModalKind::Dialog),
         false,
         {WM_CANCELMODE, WM_CAPTURECHANGED},
         {},
         false,
         false},
        {"a message box's loop starts",
         loop(ModalKind::MessageBox),
         false,
         {WM_CANCELMODE, WM_CAPTURECHANGED},
         {},
         false,
         false},
        {"a loop whose holder ignores WM_CANCELMODE still takes it",
         loop(ModalKind::Dialog),
         true,
         {WM_CANCELMODE, WM_CAPTURECHANGED},
         {},
         false,
         false},
        {"a captured drag's loop keeps it", loop(ModalKind::Capture), false, {}, {}, true, false},
        {"a drag-and-drop loop keeps it", loop(ModalKind::Drag), false, {}, {}, true, false},
        {"the holder is disabled",
         [&] { EnableWindow(pane, FALSE); },
         false,
         {WM_CANCELMODE, WM_CAPTURECHANGED},
         {},
         false,
         false},
        {"its parent is disabled",
         [&] { EnableWindow(top, FALSE); },
         false,
         {WM_CAPTURECHANGED},
         {WM_CANCELMODE},
         false,
         false},
        {"the holder's style gains WS_DISABLED",
         [&] { SetWindowLong(pane, GWL_STYLE, GetWindowLong(pane, GWL_STYLE) | WS_DISABLED); },
         false,
         {WM_CANCELMODE, WM_CAPTURECHANGED},
         {},
         false,
         false},
        {"its parent's style gains WS_DISABLED",
         [&] { SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) | WS_DISABLED); },
         false,
         {WM_CAPTURECHANGED},
         {WM_CANCELMODE},
         false,
         false},
        {"the holder is destroyed",
         [&] { DestroyWindow(pane); },
         false,
         {WM_CAPTURECHANGED, WM_DESTROY},
         {},
         false,
         false},
        {"its top-level is destroyed",
         [&] { DestroyWindow(top); },
         false,
         {WM_CAPTURECHANGED, WM_DESTROY},
         {WM_DESTROY},
         false,
         false},
        {"another window sets it", [&] { SetCapture(top); }, false, {WM_CAPTURECHANGED}, {}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        top = MakeTop("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
        pane = MakeChild(top, 1, {10, 10, 110, 60});
        // Answering 0 keeps WM_CANCELMODE from DefWindowProc, which would release the capture, so
        // in that row the loop has to take it by itself.
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == pane && message == WM_CANCELMODE && row.bHolderIgnoresCancel)
                return 0;
            return std::nullopt;
        });
        SetCapture(pane);
        // Cleared after SetCapture, so that creating the windows and taking the capture leave
        // nothing in the lists compared below.
        ClearLog();
        row.act();
        // Each window's list is checked for its own order; the order between pane and top is not
        // compared.
        EXPECT_EQ(Names(Messages(pane, kCaptureMessages)), Names(row.expectedPane));
        EXPECT_EQ(Names(Messages(top, kCaptureMessages)), Names(row.expectedTop));
        EXPECT_EQ(GetCapture(), row.bStillHeld ? pane : row.bNewHolderIsTop ? top : nullptr);
        // Rows that keep the capture have no entry here; the empty expectedPane already covers
        // them.
        for (const Logged& changed : Log(pane, WM_CAPTURECHANGED))
            EXPECT_EQ(changed.lParam, row.bNewHolderIsTop ? reinterpret_cast<LPARAM>(top) : 0);
        // The handler refers to this row, so it goes before the row ends. ReleaseCapture serves
        // the rows whose pane still holds the capture.
        SetHandler({});
        ReleaseCapture();
        DestroyWindow(top);
    }
}

TEST_F(Capture, AThrowOutOfNestedLoopsUnwindsThemAll)
{
    HWND top = MakeTop("dialog");
    HWND pane = MakeChild(top, 1, {10, 10, 110, 60});
    m_driver.RunUntilIdle();
    std::vector<size_t> depths;
    // The dialog's loop dispatches WM_USER, whose handler starts the inner loop; that one
    // dispatches WM_USER + 1, and the throw passes through both.
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == top && message == WM_USER) {
            // A captured drag inside the dialog's loop.
            SetCapture(pane);
            PostMessage(pane, WM_USER + 1, 0, 0);
            RunModalLoop(ModalKind::Capture, pane, [] { return false; });
        }
        if (hwnd == pane && message == WM_USER + 1) {
            // Recorded before the throw, while both loops are still listed; after it the list is
            // expected to be empty.
            depths.push_back(GetModalLoops().size());
            throw CCancelException();
        }
        return std::nullopt;
    });
    PostMessage(top, WM_USER, 0, 0);
    // The condition never turns true, so the exception is the only way out of either loop.
    EXPECT_THROW(RunModalLoop(ModalKind::Dialog, top, [] { return false; }), CCancelException);
    EXPECT_EQ(depths, std::vector<size_t>{2});
    EXPECT_TRUE(GetModalLoops().empty());
    EXPECT_EQ(GetCapture(), nullptr) << "as the outer loop found it";

    // A captured drag alone leaves by the exception without the capture.
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == pane && message == WM_USER + 1)
            throw CCancelException();
        return std::nullopt;
    });
    // Here the capture is held before the loop starts, unlike above, and still must be gone after
    // the exception.
    SetCapture(pane);
    PostMessage(pane, WM_USER + 1, 0, 0);
    EXPECT_THROW(RunModalLoop(ModalKind::Capture, pane, [] { return false; }), CCancelException);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(GetModalLoops().empty());

    // The next loop starts from the bottom again and runs normally.
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == top && message == WM_USER) {
            depths.push_back(GetModalLoops().size());
            // Ends a loop whose own condition stays false, and RunModalLoop then returns true.
            EndModalLoop(top);
        }
        return std::nullopt;
    });
    PostMessage(top, WM_USER, 0, 0);
    EXPECT_TRUE(RunModalLoop(ModalKind::Dialog, top, [] { return false; }));
    // The 2 is left from the first run; the 1 shows that no unwound loop is still counted.
    EXPECT_EQ(depths, (std::vector<size_t>{2, 1}));
}
