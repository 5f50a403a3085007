// A drag whose pointer leaves all our windows is handed to the desktop host
// (CHost::BeginDesktopDrag): the loop waits for the desktop's drag to end,
// returns the effect another program chose, cancels with it, or tracks the
// pointer again when it comes back over our windows. A host without a
// desktop keeps the drag ours.
#include <gtest/gtest.h>

#include "platform/host/Host.h"
#include "tests/platform/ole/DragFixture.h"

using namespace ddtest;
using Whats = std::vector<std::string>;

namespace {

// Passes everything to the test driver's host, and plays a desktop whose
// drag ends as the test says.
class CDesktopDragHost : public platform::CHost {
public:
    explicit CDesktopDragHost(platform::CHost& inner)
        : m_inner(inner)
    {
    }
    DWORD GetTime() override { return m_inner.GetTime(); }
    platform::DesktopMetrics GetDesktopMetrics() override { return m_inner.GetDesktopMetrics(); }
    void Wait(const platform::WaitContext& context) override { m_inner.Wait(context); }
    void Present(HWND hwnd, const RECT& rc) override { m_inner.Present(hwnd, rc); }
    bool MovePointer(const POINT& pt) override { return m_inner.MovePointer(pt); }

    bool BeginDesktopDrag(IDataObject* pData, DWORD dwOKEffects, const POINT& pt) override
    {
        ++nBegins;
        pBegunWith = pData;
        dwBegunAllowed = dwOKEffects;
        ptBegun = pt;
        bRunning = true;
        return true;
    }
    platform::DesktopDragState PollDesktopDrag(DWORD* pdwEffect) override
    {
        *pdwEffect = DROPEFFECT_NONE;
        if (!bRunning)
            return platform::DesktopDragState::Cancelled;
        if (ending != platform::DesktopDragState::Running) {
            bRunning = false;
            *pdwEffect = effect;
        }
        return ending;
    }
    void CancelDesktopDrag() override
    {
        ++nCancels;
        bRunning = false;
    }

    platform::DesktopDragState ending = platform::DesktopDragState::Running;
    DWORD effect = DROPEFFECT_NONE;
    int nBegins = 0;
    int nCancels = 0;
    IDataObject* pBegunWith = nullptr;
    DWORD dwBegunAllowed = 0;
    POINT ptBegun{};
    bool bRunning = false;

private:
    platform::CHost& m_inner;
};

class DragDesktop : public DragTest {
protected:
    void SetUp() override
    {
        DragTest::SetUp();
        m_pPrevious = platform::SetHost(&m_desktop);
    }
    void TearDown() override
    {
        platform::SetHost(m_pPrevious);
        DragTest::TearDown();
    }

    // A client point of the source window that lies between the two windows.
    POINT Gap() const
    {
        RECT rcSource;
        RECT rcTarget;
        GetWindowRect(m_hwndSource, &rcSource);
        GetWindowRect(m_hwndTarget, &rcTarget);
        POINT pt{(rcSource.right + rcTarget.left) / 2, (rcSource.top + rcSource.bottom) / 2};
        ScreenToClient(m_hwndSource, &pt);
        return pt;
    }

    CDesktopDragHost m_desktop{m_driver.Host()};
    platform::CHost* m_pPrevious = nullptr;
};

}  // namespace

TEST_F(DragDesktop, TheDesktopsEndIsTheDragsEnd)
{
    using State = platform::DesktopDragState;
    struct Row {
        const char* id;
        State ending;
        DWORD effect;  // the desktop's answer
        HRESULT hr;
        DWORD expected;
    };
    const Row rows[] = {
        {"another program took a private copy", State::Dropped, 0x10, DRAGDROP_S_DROP, 0x10},
        {"another program took a move", State::Dropped, DROPEFFECT_MOVE, DRAGDROP_S_DROP, DROPEFFECT_MOVE},
        {"dropped with no effect", State::Dropped, DROPEFFECT_NONE, DRAGDROP_S_CANCEL, DROPEFFECT_NONE},
        {"cancelled on the desktop", State::Cancelled, DROPEFFECT_NONE, DRAGDROP_S_CANCEL, DROPEFFECT_NONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_target.calls.clear();
        m_result = {};
        m_desktop.nBegins = 0;
        m_desktop.ending = row.ending;
        m_desktop.effect = row.effect;
        DragOnPress(DROPEFFECT_COPY | DROPEFFECT_MOVE | 0x10);
        RunDrag([&] {
            MoveTo(m_hwndTarget, {100, 100});
            MoveTo(m_hwndSource, Gap());
        });
        EXPECT_EQ(m_result.hr, row.hr);
        EXPECT_EQ(m_result.effect, row.expected);
        EXPECT_EQ(m_desktop.nBegins, 1);
        EXPECT_EQ(m_desktop.pBegunWith, m_pData);
        EXPECT_EQ(m_desktop.dwBegunAllowed, DWORD(DROPEFFECT_COPY | DROPEFFECT_MOVE | 0x10));
        POINT ptGap = Gap();
        ClientToScreen(m_hwndSource, &ptGap);
        EXPECT_EQ(m_desktop.ptBegun.x, ptGap.x);
        EXPECT_EQ(m_desktop.ptBegun.y, ptGap.y);
        // Our target was left when the desktop took the drag.
        EXPECT_EQ(m_target.Whats(), (Whats{"enter", "leave"}));
        EXPECT_EQ(m_desktop.nCancels, 0);
    }
}

TEST_F(DragDesktop, BackOverOurWindowsTheDragIsOursAgain)
{
    m_desktop.ending = platform::DesktopDragState::Returned;
    m_target.answer = [](DWORD) { return DWORD(0x10); };
    DragOnPress(DROPEFFECT_COPY | 0x10);
    RunDrag([&] {
        MoveTo(m_hwndSource, Gap());
        MoveTo(m_hwndTarget, {100, 100});
        m_driver.ButtonUp(m_hwndTarget, {100, 100});
    });
    EXPECT_EQ(m_desktop.nBegins, 1);
    // The private effect stays: the drop never left the process.
    EXPECT_EQ(m_result.hr, DRAGDROP_S_DROP);
    EXPECT_EQ(m_result.effect, 0x10u);
    EXPECT_EQ(m_target.Whats(), (Whats{"enter", "drop"}));
}

TEST_F(DragDesktop, ADragTheLoopEndsWhileTheDesktopRunsItIsCancelledThere)
{
    m_desktop.ending = platform::DesktopDragState::Running;
    DragOnPress(DROPEFFECT_COPY);
    RunDrag([&] {
        MoveTo(m_hwndSource, Gap());
        // A modal window cancels the mode.
        SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
    });
    EXPECT_EQ(m_result.hr, DRAGDROP_S_CANCEL);
    EXPECT_EQ(m_result.effect, DROPEFFECT_NONE);
    EXPECT_EQ(m_desktop.nCancels, 1);
    EXPECT_FALSE(m_desktop.bRunning);
}

TEST_F(DragDesktop, AHostWithoutADesktopKeepsTheDragOurs)
{
    platform::SetHost(m_pPrevious);
    DragOnPress(DROPEFFECT_COPY);
    RunDrag([&] {
        MoveTo(m_hwndSource, Gap());
        MoveTo(m_hwndTarget, {100, 100});
        m_driver.ButtonUp(m_hwndTarget, {100, 100});
    });
    EXPECT_EQ(m_desktop.nBegins, 0);
    EXPECT_EQ(m_result.hr, DRAGDROP_S_DROP);
    EXPECT_EQ(m_result.effect, DROPEFFECT_COPY);
    platform::SetHost(&m_desktop);
}
