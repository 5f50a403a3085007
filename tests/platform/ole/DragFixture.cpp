// The drag-and-drop fixture: the logging target and source, and the windows.
#include "tests/platform/ole/DragFixture.h"

#include <algorithm>

#include "platform/ole/DroppedFiles.h"

namespace ddtest {

// Answers only for IUnknown and IDropTarget, both with the same pointer. The count goes up on
// success alone; any other interface gets a null pointer and no reference.
HRESULT CLogTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The common path of enter, over and drop: log the call, store the answered effect, then run the
// hook. By the time the hook starts another drag or revokes the target, both the log entry and the
// answer are in place.
HRESULT CLogTarget::Answer(const char* what, DWORD keys, POINTL pt, DWORD* pEffect)
{
    // Logged before the next line overwrites *pEffect, so effectIn keeps what the caller offered.
    calls.push_back({what, keys, pt, *pEffect});
    *pEffect = answer ? answer(keys) : DROPEFFECT_COPY;
    if (inCall)
        inCall(calls.back());
    return S_OK;
}

HRESULT CLogTarget::DragEnter(IDataObject*, DWORD keys, POINTL pt, DWORD* pEffect)
{
    return Answer("enter", keys, pt, pEffect);
}

HRESULT CLogTarget::DragOver(DWORD keys, POINTL pt, DWORD* pEffect)
{
    return Answer("over", keys, pt, pEffect);
}

HRESULT CLogTarget::DragLeave()
{
    // A leave carries no keys, point or effect, so zeros are logged and the answer function is not
    // asked.
    calls.push_back({"leave", 0, {}, 0});
    if (inCall)
        inCall(calls.back());
    return S_OK;
}

HRESULT CLogTarget::Drop(IDataObject*, DWORD keys, POINTL pt, DWORD* pEffect)
{
    return Answer("drop", keys, pt, pEffect);
}

std::vector<std::string> CLogTarget::Whats() const
{
    std::vector<std::string> out;
    // For example enter, over, over, drop reads as enter, over, drop, while overs parted by
    // another call stay separate.
    for (const TargetCall& c : calls) {
        // Repeated overs read as one, so tests do not count the ticks.
        if (c.what == "over" && !out.empty() && out.back() == "over")
            continue;
        out.push_back(c.what);
    }
    return out;
}

// Counts the raw log, so repeated overs count one by one here, unlike in Whats.
size_t CLogTarget::Count(const std::string& what) const
{
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const TargetCall& c) { return c.what == what; }));
}

HRESULT CLogSource::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDropSource) {
        *ppv = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CLogSource::QueryContinueDrag(BOOL fEscapePressed, DWORD keys)
{
    // Logged before any decision, so the call that ends the drag is in the list too. Escape is
    // tested first and wins over a button released at the same time.
    keyStates.push_back(keys);
    if (fEscapePressed)
        return DRAGDROP_S_CANCEL;
    if (!(keys & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT CLogSource::GiveFeedback(DWORD effect)
{
    effects.push_back(effect);
    return feedback ? feedback(effect) : DRAGDROP_S_USEDEFAULTCURSORS;
}

void DragTest::SetUp()
{
    WindowTest::SetUp();
    m_hwndSource = MakeTop("source", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {20, 100, 420, 400});
    m_hwndTarget = MakeTop("target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {520, 100, 920, 400});
    SetActiveWindow(m_hwndSource);
    m_pData = platform::CreateFileListDataObject({"/tmp/dragged.txt"});
    ASSERT_NE(m_pData, nullptr);
    ASSERT_EQ(RegisterDragDrop(m_hwndTarget, &m_target), S_OK);
    m_driver.RunUntilIdle();
}

void DragTest::TearDown()
{
    // The registration goes while m_target and the window still exist; the base class tears down
    // after it.
    RevokeDragDrop(m_hwndTarget);
    // Null when SetUp stopped before the data object was made.
    if (m_pData != nullptr)
        m_pData->Release();
    WindowTest::TearDown();
}

void DragTest::DragOnPress(DWORD allowed, IDataObject* pData)
{
    // The handler keeps this bare pointer without a reference, so an object passed in must outlive
    // the drag.
    IDataObject* pUse = pData != nullptr ? pData : m_pData;
    wmtest::SetHandler(
        [this, allowed, pUse](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == m_hwndSource && message == WM_LBUTTONDOWN) {
                DWORD effect = 0xDEADu;
                // Does not return until the drag has ended, so m_result is filled only after the
                // whole gesture has run.
                const HRESULT hr = DoDragDrop(pUse, &m_source, allowed, &effect);
                m_result = {true, hr, effect};
                return 0;
            }
            return std::nullopt;
        });
}

void DragTest::RunDrag(const std::function<void()>& gesture)
{
    m_driver.Host().AdvanceClock(1000);
    // Registered before the press, because the press itself enters the drag loop that this answer
    // serves.
    m_driver.AnswerModal(platform::ModalKind::Drag, [gesture](HWND) { gesture(); });
    m_driver.MoveMouse(m_hwndSource, {50, 50});
    m_driver.ButtonDown(m_hwndSource, {50, 50});
    m_driver.RunUntilIdle();
}

void DragTest::MoveTo(HWND hwnd, POINT ptClient)
{
    m_driver.MoveMouse(hwnd, ptClient);
    m_driver.RunUntilIdle();
}

void DragTest::Key(UINT vk, bool bDown)
{
    if (bDown)
        m_driver.KeyDown(vk);
    else
        m_driver.KeyUp(vk);
    m_driver.RunUntilIdle();
}

POINT DragTest::Middle(HWND hwnd) const
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // A client rectangle starts at 0,0, so half of right and bottom is its middle: 400 by 300
    // gives 200,150.
    POINT pt{rc.right / 2, rc.bottom / 2};
    ClientToScreen(hwnd, &pt);
    return pt;
}

}  // namespace ddtest
