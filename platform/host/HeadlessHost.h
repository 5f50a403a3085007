// CHeadlessHost: the backend of tests. Its clock is virtual: it moves only
// when a test advances it, or when a loop waits with nothing but timers
// pending, and then it jumps to the next due timer within a virtual-time
// budget. A wait that nothing can end fails with CDriverFailure. Presented
// rectangles and beeps are recorded for tests to read; presented rectangles
// reach its virtual screen.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/VirtualScreen.h"

namespace platform {

class CHeadlessHost : public CHost {
public:
    // The clock starts here, away from 0 so that differences never wrap in a test.
    static constexpr DWORD kStartTime = 1000000;
    // How far waits may jump the clock unless a test says otherwise: ten
    // virtual minutes, far beyond any timer the program sets.
    static constexpr DWORD kDefaultTimeBudget = 600000;

    struct Presented {
        HWND hwnd = nullptr;
        RECT rc;
    };

    DWORD GetTime() override;
    void Wait(const WaitContext& context) override;
    void Present(HWND hwndTopLevel, const RECT& rcChanged) override;
    void Beep(UINT type) override { m_beeps.push_back(type); }
    void PlayWave(const BYTE* pData, size_t nSize) override { m_waves.emplace_back(pData, pData + nSize); }
    // Watches are kept, never polled: the test driver fires them
    // (CTestDriver::ServeDescriptors).
    void WatchDescriptor(int fd, std::function<void()> onReadable) override;
    void UnwatchDescriptor(int fd) override;
    void ReportStarted() override { ++m_nStartReports; }
    // Warps succeed unless a test makes the host refuse them, as a display
    // that lets no program move the pointer does.
    bool MovePointer(const POINT& /*ptScreen*/) override { return !m_bRefusesWarp; }
    void SetRefusesPointerWarp(bool bRefuses) { m_bRefusesWarp = bRefuses; }

    // Moves the clock without running anything.
    void AdvanceClock(DWORD ms);
    // How much virtual time waits may still skip; each jump uses some.
    void SetTimeBudget(DWORD ms);
    DWORD GetTimeBudget() const { return m_nBudget; }
    // Runs before a wait gives up or jumps the clock: answers true when it
    // did something that may end the wait (the test driver's modal answers).
    void SetIdleHandler(std::function<bool()> handler);
    const std::vector<Presented>& GetPresented() const { return m_presented; }
    void ClearPresented() { m_presented.clear(); }
    // The types MessageBeep was given, in order.
    const std::vector<UINT>& GetBeeps() const { return m_beeps; }
    // The WAVE blocks PlaySound handed over, in order, copied.
    const std::vector<std::vector<BYTE>>& GetPlayedWaves() const { return m_waves; }
    void ClearPlayedWaves() { m_waves.clear(); }
    // What the host shows: the windows as presented, composited.
    CVirtualScreen& Screen() { return m_screen; }
    // The descriptors watched, and firing one's watch (false when none).
    std::vector<int> GetWatchedDescriptors() const;
    bool FireDescriptor(int fd);
    int GetStartReports() const { return m_nStartReports; }

private:
    DWORD m_nNow = kStartTime;
    DWORD m_nBudget = kDefaultTimeBudget;
    std::function<bool()> m_idleHandler;
    std::vector<Presented> m_presented;
    std::vector<UINT> m_beeps;
    std::vector<std::vector<BYTE>> m_waves;
    CVirtualScreen m_screen;
    std::map<int, std::function<void()>> m_watches;
    int m_nStartReports = 0;
    bool m_bRefusesWarp = false;
};

}  // namespace platform
