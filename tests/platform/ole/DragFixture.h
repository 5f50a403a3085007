// The drag-and-drop tests' fixture: two top-level windows side by side, a
// drop target that logs every call and answers through a function, a drop
// source that behaves as the usual one (Esc cancels, releasing the left
// button drops) and logs its feedback, and a drag started by a press on the
// source window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ole/DragDrop.h"
#include "tests/platform/user/WindowFixture.h"

namespace ddtest {

struct TargetCall {
    std::string what;  // "enter", "over", "leave", "drop"
    DWORD keys = 0;
    POINTL pt{};
    DWORD effectIn = 0;  // the allowed effects offered
};

// Counts references but never deletes itself: tests own it.
class CLogTarget : public IDropTarget {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT DragEnter(IDataObject* pData, DWORD keys, POINTL pt, DWORD* pEffect) override;
    HRESULT DragOver(DWORD keys, POINTL pt, DWORD* pEffect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* pData, DWORD keys, POINTL pt, DWORD* pEffect) override;

    // The effect answered to enter, over and drop, from the keys; copy by default.
    std::function<DWORD(DWORD keys)> answer;
    // Runs inside each call, after it is logged (re-entry, destruction...).
    std::function<void(const TargetCall&)> inCall;
    std::vector<TargetCall> calls;
    ULONG m_nRefs = 0;
    std::vector<std::string> Whats() const;
    size_t Count(const std::string& what) const;

private:
    HRESULT Answer(const char* what, DWORD keys, POINTL pt, DWORD* pEffect);
};

class CLogSource : public IDropSource {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD keys) override;
    HRESULT GiveFeedback(DWORD effect) override;

    // Answer of GiveFeedback: default cursors unless it says otherwise.
    std::function<HRESULT(DWORD effect)> feedback;
    std::vector<DWORD> effects;  // every effect shown
    std::vector<DWORD> keyStates;
    ULONG m_nRefs = 0;
};

struct DragResult {
    bool bRan = false;
    HRESULT hr = E_FAIL;
    DWORD effect = 0xDEADu;
};

class DragTest : public wmtest::WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts DoDragDrop with the allowed effects when the left button goes
    // down on the source window; the result lands in m_result.
    void DragOnPress(DWORD allowed, IDataObject* pData = nullptr);
    // Screen point in the middle of a window's client area.
    POINT Middle(HWND hwnd) const;
    // Presses the left button on the source window and runs the gesture
    // inside the drag loop that the press starts (the clock moves a second
    // first, so the press is never a double click).
    void RunDrag(const std::function<void()>& gesture);
    // Inside a gesture: moves to a client point and lets the loop see it
    // before the next step (moves queued together would merge).
    void MoveTo(HWND hwnd, POINT ptClient);
    void Key(UINT vk, bool bDown);

    HWND m_hwndSource = nullptr;
    HWND m_hwndTarget = nullptr;
    CLogTarget m_target;
    CLogSource m_source;
    IDataObject* m_pData = nullptr;  // a file list, ours
    DragResult m_result;
};

}  // namespace ddtest
