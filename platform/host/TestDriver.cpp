// The test driver: window searches, input in arrival order, running the loop
// on the virtual clock, and the answers to modal loops and message boxes.
#include "platform/host/TestDriver.h"

#include <poll.h>

#include <algorithm>

#include "platform/gdi/BitmapPng.h"
#include "platform/host/DriverFailure.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/ShiftKeys.h"
#include "platform/user/UnicodeInput.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// The positions leading from hMenu to the item with the command, depth
// first; empty when none has it.
bool PathToCommand(HMENU hMenu, UINT nID, std::vector<int>& path, int depth = 0)
{
    // An invalid menu counts as -1 items, so the loop is skipped. A path grows by one position per
    // level and is trimmed again when a branch fails: a command on the second item of the third
    // submenu leaves {2, 1}. The depth limit of 32 keeps a menu nested into itself from recursing
    // for ever.
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count && depth < 32; ++i) {
        path.push_back(i);
        // An item that opens a submenu is searched through, and its own id is never compared.
        // Separators are ruled out below, as their id could equal the one looked for.
        if (HMENU hSub = GetSubMenu(hMenu, i)) {
            if (PathToCommand(hSub, nID, path, depth + 1))
                return true;
        } else if (GetMenuItemID(hMenu, i) == nID
                   && !(GetMenuState(hMenu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

// Held, the shift and control keys show in the MK_* flags of mouse messages.
constexpr UINT kShiftKey = VK_SHIFT;
constexpr UINT kControlKey = VK_CONTROL;

// Enumeration callback: lParam carries the address of the vector to fill, and TRUE keeps the
// enumeration going to its end.
BOOL CollectWindow(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

// Fields left unset constrain nothing, so an empty query matches every window. The query's
// hwndParent is not tested here; FindAll has applied it by choosing what to enumerate.
bool Matches(HWND hwnd, const WindowQuery& query)
{
    if (query.className) {
        char name[256];
        GetClassName(hwnd, name, sizeof name);
        if (CompareNoCaseAscii(name, *query.className) != 0)
            return false;
    }
    if (query.caption) {
        CString text;
        const int n = GetWindowTextLength(hwnd);
        GetWindowText(hwnd, text.GetBuffer(n + 1), n + 1);
        text.ReleaseBuffer();
        if (text != *query.caption)
            return false;
    }
    // The id counts for child windows alone: a top-level window has no control id, so a query with
    // an id never matches one.
    if (query.id && (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) || GetDlgCtrlID(hwnd) != *query.id))
        return false;
    return true;
}

std::string DescribeQuery(const WindowQuery& query)
{
    std::string out = "no window";
    if (query.className)
        out += std::string(" of class ") + static_cast<LPCTSTR>(*query.className);
    if (query.caption)
        out += std::string(" captioned \"") + static_cast<LPCTSTR>(*query.caption) + "\"";
    if (query.id)
        out += " with id " + std::to_string(*query.id);
    if (query.hwndParent)
        out += " below " + DescribeWindow(query.hwndParent);
    return out;
}

}  // namespace

CTestDriver::CTestDriver()
{
    ResetWindowManager();
    m_pPreviousHost = SetHost(&m_host);
    // A modal loop that runs dry calls the host's Wait, which asks this handler first. That is how
    // OnIdle comes to act from inside the loop, and its true sends the loop back to its queue.
    m_host.SetIdleHandler([this] { return OnIdle(); });
}

CTestDriver::~CTestDriver()
{
    // The reset comes while m_host is still installed, so whatever it asks of GetHost reaches this
    // driver's host; the previous one is put back afterwards.
    ResetWindowManager();
    SetHost(m_pPreviousHost);
}

// Without a parent, each top-level window is followed by its descendants, in enumeration order;
// with one, its descendants are listed but not the parent itself. Find returns the first match in
// this order.
std::vector<HWND> CTestDriver::FindAll(const WindowQuery& query) const
{
    std::vector<HWND> all;
    if (query.hwndParent == nullptr) {
        std::vector<HWND> tops;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&tops));
        for (HWND top : tops) {
            all.push_back(top);
            EnumChildWindows(top, CollectWindow, reinterpret_cast<LPARAM>(&all));
        }
    } else {
        EnumChildWindows(query.hwndParent, CollectWindow, reinterpret_cast<LPARAM>(&all));
    }
    std::erase_if(all, [&](HWND hwnd) { return !Matches(hwnd, query); });
    return all;
}

HWND CTestDriver::Find(const WindowQuery& query) const
{
    const auto all = FindAll(query);
    return all.empty() ? nullptr : all.front();
}

HWND CTestDriver::Get(const WindowQuery& query) const
{
    HWND hwnd = Find(query);
    if (hwnd == nullptr)
        throw CDriverFailure(DescribeQuery(query));
    return hwnd;
}

POINT CTestDriver::ToScreen(HWND hwnd, POINT ptClient) const
{
    // Checked before converting, so that a window already destroyed ends the test with its
    // description instead of sending input to a meaningless point.
    if (!IsWindow(hwnd))
        throw CDriverFailure("input for " + DescribeWindow(hwnd));
    ClientToScreen(hwnd, &ptClient);
    return ptClient;
}

UINT CTestDriver::ButtonFlag(MouseButton button) const
{
    switch (button) {
    case MouseButton::Right:
        return MK_RBUTTON;
    case MouseButton::Middle:
        return MK_MBUTTON;
    default:
        return MK_LBUTTON;
    }
}

// The event takes m_nHeld as it stands at this call, so callers must change the mask on the right
// side of it. A button press already carries its own flag and a release no longer does. The time
// is the virtual clock's, so events queued with no advance between them share one time.
void CTestDriver::Queue(InputEvent event)
{
    event.nModifiers = m_nHeld;
    event.time = m_host.GetTime();
    QueueInputEvent(event);
}

void CTestDriver::MoveMouseOnScreen(POINT ptScreen)
{
    m_ptMouse = ptScreen;
    InputEvent event;
    event.kind = InputKind::MouseMove;
    event.pt = ptScreen;
    Queue(event);
}

void CTestDriver::MoveMouse(HWND hwnd, POINT ptClient)
{
    MoveMouseOnScreen(ToScreen(hwnd, ptClient));
}

void CTestDriver::ButtonDown(HWND hwnd, POINT ptClient, MouseButton button)
{
    m_ptMouse = ToScreen(hwnd, ptClient);
    m_nHeld |= ButtonFlag(button);
    InputEvent event;
    event.kind = InputKind::ButtonDown;
    event.pt = m_ptMouse;
    event.button = button;
    Queue(event);
}

void CTestDriver::ButtonUp(HWND hwnd, POINT ptClient, MouseButton button)
{
    m_ptMouse = ToScreen(hwnd, ptClient);
    m_nHeld &= ~ButtonFlag(button);
    InputEvent event;
    event.kind = InputKind::ButtonUp;
    event.pt = m_ptMouse;
    event.button = button;
    Queue(event);
}

void CTestDriver::Click(HWND hwnd, POINT ptClient, MouseButton button)
{
    MoveMouse(hwnd, ptClient);
    ButtonDown(hwnd, ptClient, button);
    ButtonUp(hwnd, ptClient, button);
}

// The second press follows with the clock and the point unchanged, so it is 0 ms and 0 pixels from
// the first and within the double-click limits.
void CTestDriver::DoubleClick(HWND hwnd, POINT ptClient, MouseButton button)
{
    Click(hwnd, ptClient, button);
    ButtonDown(hwnd, ptClient, button);
    ButtonUp(hwnd, ptClient, button);
}

// All four events are queued before any is handled. Both points are turned into screen coordinates
// now, so a window that moves during the drag does not shift the end point.
void CTestDriver::Drag(HWND hwnd, POINT ptFrom, POINT ptTo, MouseButton button)
{
    MoveMouse(hwnd, ptFrom);
    ButtonDown(hwnd, ptFrom, button);
    MoveMouse(hwnd, ptTo);
    ButtonUp(hwnd, ptTo, button);
}

void CTestDriver::PressKeyWith(UINT nVirtualKey, std::initializer_list<UINT> modifiers)
{
    for (UINT modifier : modifiers)
        KeyDown(modifier);
    PressKey(nVirtualKey);
    // Released in reverse: {VK_CONTROL, VK_SHIFT} with a key gives control down, shift down, key
    // down, key up, shift up, control up.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        KeyUp(*it);
}

HWND CTestDriver::Focus() const
{
    return GetFocus();
}

HWND CTestDriver::Capture() const
{
    return GetCapture();
}

CaretInfo CTestDriver::Caret() const
{
    return GetCaretInfo();
}

POINT CTestDriver::CursorPos() const
{
    POINT pt;
    GetCursorPos(&pt);
    return pt;
}

HCURSOR CTestDriver::Cursor() const
{
    return GetCursor();
}

void CTestDriver::Wheel(HWND hwnd, POINT ptClient, int nDelta)
{
    m_ptMouse = ToScreen(hwnd, ptClient);
    InputEvent event;
    event.kind = InputKind::Wheel;
    event.pt = m_ptMouse;
    event.nWheelDelta = nDelta;
    Queue(event);
}

void CTestDriver::KeyDown(UINT nVirtualKey)
{
    // The press is queued before the mask changes, so a Shift press does not itself carry MK_SHIFT
    // but everything after it does. KeyUp clears the flag first, so the release does not carry it
    // either.
    InputEvent event;
    event.kind = InputKind::KeyDown;
    event.nVirtualKey = nVirtualKey;
    event.pt = m_ptMouse;
    Queue(event);
    // Either Shift key (VK_LSHIFT, VK_RSHIFT press one side) is Shift.
    if (wm::MessageKey(nVirtualKey) == kShiftKey)
        m_nHeld |= MK_SHIFT;
    if (nVirtualKey == kControlKey)
        m_nHeld |= MK_CONTROL;
}

void CTestDriver::KeyUp(UINT nVirtualKey)
{
    if (wm::MessageKey(nVirtualKey) == kShiftKey)
        m_nHeld &= ~MK_SHIFT;
    if (nVirtualKey == kControlKey)
        m_nHeld &= ~MK_CONTROL;
    InputEvent event;
    event.kind = InputKind::KeyUp;
    event.nVirtualKey = nVirtualKey;
    event.pt = m_ptMouse;
    Queue(event);
}

void CTestDriver::PressKey(UINT nVirtualKey)
{
    KeyDown(nVirtualKey);
    KeyUp(nVirtualKey);
}

void CTestDriver::TypeText(LPCTSTR text)
{
    for (; text != nullptr && *text != '\0'; ++text) {
        InputEvent event;
        event.kind = InputKind::Char;
        // Characters go in directly as Char events, with no key press or release around them. The
        // cast keeps bytes above 127 from turning negative: '\xE9' becomes 233.
        event.nChar = static_cast<BYTE>(*text);
        event.pt = m_ptMouse;
        Queue(event);
    }
}

void CTestDriver::TypeUnicode(const char* utf8)
{
    if (utf8 != nullptr)
        QueueUnicodeText(utf8);
}

void CTestDriver::Preedit(const char* utf8, int nCursor)
{
    QueuePreedit(utf8 != nullptr ? utf8 : "", nCursor);
}

void CTestDriver::DragAndDrop(HWND hwndFrom, POINT ptFrom, HWND hwndTo, POINT ptTo,
                              const std::vector<UINT>& keys, bool bEscape)
{
    // The lambda below holds references to these locals. That works because it runs inside the
    // RunUntilIdle that delivers the press, or is removed before this method throws.
    bool bInLoop = false;
    const std::vector<UINT>& held = keys;
    const POINT ptToScreen = ToScreen(hwndTo, ptTo);
    const POINT ptNudged{ptToScreen.x + 1, ptToScreen.y};
    AnswerModal(ModalKind::Drag, [&](HWND) {
        bInLoop = true;
        MoveMouseOnScreen(ptToScreen);
        RunUntilIdle();
        for (UINT vk : held) {
            KeyDown(vk);
            RunUntilIdle();
        }
        // A further move, one pixel to the right, after the keys are down: the drag loop then gets
        // a mouse move that carries the new modifiers, e.g. at {201, 100} after {200, 100}.
        MoveMouseOnScreen(ptNudged);
        RunUntilIdle();
        if (bEscape) {
            PressKey(VK_ESCAPE);
            return;
        }
        // The release is built by hand because the point is already in screen coordinates, while
        // ButtonUp would convert it from a window's.
        m_ptMouse = ptNudged;
        m_nHeld &= ~MK_LBUTTON;
        InputEvent up;
        up.kind = InputKind::ButtonUp;
        up.pt = ptNudged;
        up.button = MouseButton::Left;
        Queue(up);
    });
    MoveMouse(hwndFrom, ptFrom);
    ButtonDown(hwndFrom, ptFrom);
    RunUntilIdle();
    if (!bInLoop) {
        // The answer is not left for a later loop.
        m_modalAnswers.pop_back();
        ButtonUp(hwndFrom, ptFrom);
        RunUntilIdle();
        throw CDriverFailure("the press at " + DescribeWindow(hwndFrom) + " started no drag");
    }
    // Esc was queued with the button still down, so its release comes here, once the loop has been
    // left.
    if (bEscape) {
        m_nHeld &= ~MK_LBUTTON;
        InputEvent up;
        up.kind = InputKind::ButtonUp;
        up.pt = m_ptMouse;
        up.button = MouseButton::Left;
        Queue(up);
    }
    // The keys stay held until the drop or cancel has been handled, so that the drop sees them.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        KeyUp(*it);
    RunUntilIdle();
}

DWORD CTestDriver::DropFiles(HWND hwnd, POINT ptClient, const std::vector<CString>& names)
{
    const POINT ptScreen = ToScreen(hwnd, ptClient);
    MoveMouseOnScreen(ptScreen);
    RunUntilIdle();
    return DropFilesFromDesktop(ptScreen, names, m_nHeld);
}

// PeekMessage does not wait, so this returns once the queue is empty and never moves the clock
// itself. The count includes messages the modal loop's pre-translation consumed, but not WM_QUIT.
int CTestDriver::RunUntilIdle()
{
    int n = 0;
    MSG msg;
    for (bool bQuit = false; !bQuit;) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message was meant for the program's own loop. It is posted again so
                // that an outer loop still finds it, and both loops here end.
                PostQuitMessage(static_cast<int>(msg.wParam));
                bQuit = true;
                break;
            }
            ++n;
            // Inside an answer the running loop's keyboard handling (a
            // dialog's Tab, Enter, Esc, F1) applies as the loop would apply
            // it, and its idle time (a dialog's control updates) follows.
            NoteModalLoopMessage(msg);
            if (PreTranslateInModalLoop(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Idle work may have posted messages, so the queue is drained again for as long as a modal
        // loop reports that it did some.
        if (bQuit || !IdleInModalLoop())
            break;
    }
    PresentChanges();
    return n;
}

bool CTestDriver::SaveScreenPng(LPCTSTR path)
{
    HBITMAP hbm = m_host.Screen().ScreenBitmap();
    const bool bOk = SaveBitmapPng(hbm, path);
    DeleteObject(hbm);
    return bOk;
}

bool CTestDriver::SaveWindowPng(HWND hwnd, LPCTSTR path)
{
    HBITMAP hbm = m_host.Screen().WindowBitmap(hwnd);
    if (hbm == nullptr)
        return false;
    const bool bOk = SaveBitmapPng(hbm, path);
    DeleteObject(hbm);
    return bOk;
}

void CTestDriver::Advance(DWORD ms)
{
    const DWORD end = m_host.GetTime() + ms;
    RunUntilIdle();
    // Step from due timer to due timer, each at its own time.
    DWORD due = 0;
    // Signed differences keep the comparison right when the 32-bit clock wraps: an end of 5 and a
    // due time of 0xFFFFFFFB differ by 10. A timer due exactly at the end still runs. From
    // 1000000, advancing 250 ms with a 100 ms timer stops at 1000100 and 1000200, then goes to
    // 1000250.
    while (GetNextTimerDue(due) && static_cast<int32_t>(end - due) >= 0) {
        // A wait inside a nested loop may already have jumped the clock to or past this time; it
        // is never set back.
        if (static_cast<int32_t>(due - m_host.GetTime()) > 0)
            m_host.AdvanceClock(due - m_host.GetTime());
        RunUntilIdle();
        DWORD after = 0;
        // A timer that stays due (its message was not taken) would hold the clock.
        if (GetNextTimerDue(after) && static_cast<int32_t>(after - m_host.GetTime()) <= 0)
            break;
    }
    if (static_cast<int32_t>(end - m_host.GetTime()) > 0)
        m_host.AdvanceClock(end - m_host.GetTime());
    RunUntilIdle();
}

// Answers are kept in order of registration and each is used once. An empty filter accepts any
// window of the kind.
void CTestDriver::AnswerModal(ModalKind kind, std::function<void(HWND)> answer,
                              std::function<bool(HWND)> filter)
{
    m_modalAnswers.push_back({kind, std::move(answer), std::move(filter)});
}

void CTestDriver::AnswerMessageBox(MessageBoxAnswer answer)
{
    AnswerModal(ModalKind::MessageBox,
                [this, answer = std::move(answer)](HWND hwnd) { AnswerBox(hwnd, answer); });
}

void CTestDriver::AnswerMessageBox(int answer)
{
    AnswerMessageBox([answer](const CString&, const CString&, UINT) { return answer; });
}

// This answer stays in force, but a queued one that fits the box is used first. An empty function
// removes it.
void CTestDriver::AnswerEveryMessageBox(MessageBoxAnswer answer)
{
    m_everyBox = std::move(answer);
}

void CTestDriver::AnswerBox(HWND hwndBox, const MessageBoxAnswer& answer)
{
    MessageBoxInfo info;
    if (!GetMessageBoxInfo(hwndBox, info))
        throw CDriverFailure("no message box runs in " + DescribeWindow(hwndBox));
    // The answer's result is the id of the button to press. The click is merely queued here; the
    // box's own loop handles it after OnIdle returns.
    PressMessageBoxButton(hwndBox, answer(info.text, info.caption, info.type));
}

void CTestDriver::PressMessageBoxButton(HWND hwndBox, int answer)
{
    HWND hwndButton = GetDlgItem(hwndBox, answer);
    if (hwndButton == nullptr || !IsWindowVisible(hwndButton))
        throw CDriverFailure("the message box " + DescribeWindow(hwndBox) + " has no button "
                             + std::to_string(answer));
    RECT rc;
    GetClientRect(hwndButton, &rc);
    // A client rectangle starts at 0, 0, so half its right and bottom is the centre: {40, 12} for
    // a button of 80 by 24.
    Click(hwndButton, {rc.right / 2, rc.bottom / 2});
}

void CTestDriver::ClickMenuItems(const std::vector<int>& positions)
{
    for (size_t level = 0; level < positions.size(); ++level) {
        // Fetched anew at each level, because a submenu appears after the pointer has moved over
        // its item. For {2, 1}, the pointer goes to item 2 of the first popup, the queue is run,
        // and item 1 is then looked up in the second popup. Just the last item is clicked.
        const std::vector<MenuLoopPopup> popups = GetMenuLoopPopups();
        RECT rc;
        if (level >= popups.size() || !GetMenuLoopItemRect(popups[level].hMenu, positions[level], &rc))
            throw CDriverFailure("the open menu shows no item " + std::to_string(positions[level])
                                 + " at level " + std::to_string(level));
        const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        MoveMouseOnScreen(pt);
        RunUntilIdle();
        if (level + 1 == positions.size()) {
            POINT ptClient = pt;
            ScreenToClient(popups[level].hwnd, &ptClient);
            ButtonDown(popups[level].hwnd, ptClient);
            ButtonUp(popups[level].hwnd, ptClient);
        }
    }
}

void CTestDriver::ChooseMenuItem(std::vector<int> positions)
{
    AnswerModal(ModalKind::Menu,
                [this, positions = std::move(positions)](HWND) { ClickMenuItems(positions); });
}

void CTestDriver::ChooseMenuCommand(UINT nID)
{
    AnswerModal(ModalKind::Menu, [this, nID](HWND) {
        // The path is looked up when the menu is open, not at registration, so it fits the items
        // as they are then.
        const std::vector<MenuLoopPopup> popups = GetMenuLoopPopups();
        std::vector<int> path;
        if (popups.empty() || !PathToCommand(popups.front().hMenu, nID, path))
            throw CDriverFailure("the open menu has no item with the command " + std::to_string(nID));
        ClickMenuItems(path);
    });
}

void CTestDriver::CancelMenu()
{
    AnswerModal(ModalKind::Menu, [](HWND) { EndMenu(); });
}

// Called from the host's Wait with the clock not yet moved. False lets Wait go on to the next
// timer or fail the test.
bool CTestDriver::OnIdle()
{
    const auto loops = GetModalLoops();
    if (loops.empty())
        return false;
    const ModalLoopInfo& loop = loops.back();
    if (std::find(m_offered.begin(), m_offered.end(), loop.nSerial) != m_offered.end())
        return false;
    // Noted before the answer runs, since an answer may run messages and come back here through a
    // nested wait. Each loop is offered once: otherwise a loop that its answer did not end would
    // use up later answers, or keep Wait from ever reaching its timers.
    m_offered.push_back(loop.nSerial);
    // The earliest answer that fits is taken and the others keep their place: with a menu answer
    // and then a box answer queued, an opening box takes the second.
    auto it = std::find_if(m_modalAnswers.begin(), m_modalAnswers.end(), [&](const ModalAnswer& a) {
        return a.kind == loop.kind && (!a.filter || a.filter(loop.hwnd));
    });
    if (it != m_modalAnswers.end()) {
        // Moved out and erased before the call, because the answer may register further answers
        // and so invalidate the iterator.
        const ModalAnswer answer = std::move(*it);
        m_modalAnswers.erase(it);
        answer.answer(loop.hwnd);
        return true;
    }
    if (loop.kind == ModalKind::Menu)
        throw CDriverFailure("a menu nobody answered, owned by " + DescribeWindow(loop.hwnd));
    // Other kinds, such as a dialog, may still end through a timer, so having no answer is not a
    // failure yet.
    if (loop.kind != ModalKind::MessageBox)
        return false;
    if (m_everyBox) {
        AnswerBox(loop.hwnd, m_everyBox);
        return true;
    }
    MessageBoxInfo info;
    GetMessageBoxInfo(loop.hwnd, info);
    throw CDriverFailure(std::string("a message box nobody expected: \"") + static_cast<LPCTSTR>(info.caption)
                         + "\": " + static_cast<LPCTSTR>(info.text));
}

int CTestDriver::ServeDescriptors(int nWaitMs)
{
    std::vector<pollfd> fds;
    for (int fd : m_host.GetWatchedDescriptors())
        fds.push_back({fd, POLLIN, 0});
    if (fds.empty())
        return 0;
    // This waits in real time, not on the virtual clock. A timeout and an error both count as
    // nothing fired; a negative nWaitMs waits without limit.
    if (poll(fds.data(), fds.size(), nWaitMs) <= 0)
        return 0;
    int nFired = 0;
    for (const pollfd& p : fds) {
        // A hang-up or error fires too, so that the reader learns of it. A watch that an earlier
        // callback removed makes FireDescriptor answer false and is not counted.
        if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && m_host.FireDescriptor(p.fd))
            ++nFired;
    }
    RunUntilIdle();
    return nFired;
}

}  // namespace platform
