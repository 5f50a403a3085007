// The headless host's virtual clock, waits that jump to the next due timer
// within the time budget (or fail the test), and the record of presented
// rectangles, which update the virtual screen.
#include "platform/host/HeadlessHost.h"

#include <string>

#include "platform/host/DriverFailure.h"

namespace platform {

DWORD CHeadlessHost::GetTime()
{
    return m_nNow;
}

void CHeadlessHost::Wait(const WaitContext& context)
{
    if (m_idleHandler && m_idleHandler())
        return;
    if (context.bHasTimer) {
        const auto delta = static_cast<int32_t>(context.nDueTime - m_nNow);
        if (delta <= 0)
            return;
        if (static_cast<DWORD>(delta) <= m_nBudget) {
            m_nBudget -= static_cast<DWORD>(delta);
            m_nNow = context.nDueTime;
            return;
        }
        throw CDriverFailure("the message loop waits beyond the virtual-time budget (next timer in "
                             + std::to_string(delta) + " ms, " + std::to_string(m_nBudget) + " ms left); "
                             + DescribeWaitState());
    }
    throw CDriverFailure("the message loop waits for input that nothing will send; " + DescribeWaitState());
}

void CHeadlessHost::Present(HWND hwndTopLevel, const RECT& rcChanged)
{
    m_presented.push_back({hwndTopLevel, rcChanged});
    m_screen.Present(hwndTopLevel, rcChanged);
}

void CHeadlessHost::AdvanceClock(DWORD ms)
{
    m_nNow += ms;
}

void CHeadlessHost::SetTimeBudget(DWORD ms)
{
    m_nBudget = ms;
}

void CHeadlessHost::SetIdleHandler(std::function<bool()> handler)
{
    m_idleHandler = std::move(handler);
}

void CHeadlessHost::WatchDescriptor(int fd, std::function<void()> onReadable)
{
    m_watches[fd] = std::move(onReadable);
}

void CHeadlessHost::UnwatchDescriptor(int fd)
{
    m_watches.erase(fd);
}

std::vector<int> CHeadlessHost::GetWatchedDescriptors() const
{
    std::vector<int> fds;
    for (const auto& watch : m_watches)
        fds.push_back(watch.first);
    return fds;
}

bool CHeadlessHost::FireDescriptor(int fd)
{
    auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return false;
    // A copy: the watch may remove itself.
    std::function<void()> onReadable = it->second;
    onReadable();
    return true;
}

}  // namespace platform
