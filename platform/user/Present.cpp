// Presenting: the rectangles that window DCs changed are gathered per
// top-level window and handed to the host before the message loop waits, and
// LockWindowUpdate holds back those of one window until it is unlocked.
#include "platform/user/Paint.h"

#include <map>

#include "platform/gdi/SurfaceDC.h"
#include "platform/host/Host.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Regions in image coordinates, owned; null while empty. They are freed when
// presented or reset, never by a destructor, since the GDI's registry may be
// gone by the time statics are destroyed.
struct Changes {
    HRGN hrgnPending = nullptr;  // presented at the next PresentChanges
    HRGN hrgnHeld = nullptr;     // drawn into the locked window
};

struct Presenting {
    std::map<HWND, Changes> tops;  // by handle: presenting follows creation order
    HWND hwndLocked = nullptr;
};

Presenting& PresentingState()
{
    static Presenting s_presenting;
    return s_presenting;
}

void AddTo(HRGN& hrgn, HRGN hrgnMore)
{
    if (hrgn == nullptr)
        hrgn = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(hrgn, hrgn, hrgnMore, RGN_OR);
}

void Free(HRGN& hrgn)
{
    if (hrgn != nullptr)
        DeleteObject(hrgn);
    hrgn = nullptr;
}

bool IsInLocked(HWND hwnd)
{
    const HWND hwndLocked = PresentingState().hwndLocked;
    for (Window* p = FromHandle(hwnd); p != nullptr && !IsDesktop(p); p = p->pParent) {
        if (p->hwnd == hwndLocked)
            return true;
    }
    return false;
}

// Ends the lock: what was held back waits to be presented with the rest.
void Unlock()
{
    for (auto& [hwndTop, changes] : PresentingState().tops) {
        if (changes.hrgnHeld != nullptr) {
            AddTo(changes.hrgnPending, changes.hrgnHeld);
            Free(changes.hrgnHeld);
        }
    }
    PresentingState().hwndLocked = nullptr;
}

// A locked window that was destroyed leaves no lock behind.
void DropDeadLock()
{
    if (PresentingState().hwndLocked != nullptr && FromHandle(PresentingState().hwndLocked) == nullptr)
        Unlock();
}

std::vector<RECT> RectsOf(HRGN hrgn)
{
    const DWORD cb = GetRegionData(hrgn, 0, nullptr);
    std::vector<BYTE> data(cb);
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (cb < sizeof(RGNDATAHEADER) || GetRegionData(hrgn, cb, pData) == 0)
        return {};
    const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    return std::vector<RECT>(pRects, pRects + pData->rdh.nCount);
}

}  // namespace

void CollectChanges(HDC hdc, HWND hwndTop, HWND hwndDrawn)
{
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    if (platform::gdi::TakeChangedRegion(hdc, hrgn) && FromHandle(hwndTop) != nullptr) {
        DropDeadLock();
        Changes& changes = PresentingState().tops[hwndTop];
        AddTo(IsInLocked(hwndDrawn) ? changes.hrgnHeld : changes.hrgnPending, hrgn);
    }
    DeleteObject(hrgn);
}

void ResetPresenting()
{
    for (auto& [hwndTop, changes] : PresentingState().tops) {
        Free(changes.hrgnPending);
        Free(changes.hrgnHeld);
    }
    PresentingState().tops.clear();
    PresentingState().hwndLocked = nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

void platform::PresentChanges()
{
    CollectOpenDCChanges();
    DropDeadLock();
    // Taken out first: the host may call back into the window manager.
    std::vector<std::pair<HWND, std::vector<RECT>>> toPresent;
    auto& tops = PresentingState().tops;
    for (auto it = tops.begin(); it != tops.end();) {
        Changes& changes = it->second;
        Window* pTop = FromHandle(it->first);
        if (pTop != nullptr && changes.hrgnPending != nullptr) {
            // Within the image, which may have shrunk with its window since.
            const RECT rcTop = ScreenWindowRect(*pTop);
            const RECT rcImage{0, 0, rcTop.right - rcTop.left, rcTop.bottom - rcTop.top};
            HRGN hrgnImage = CreateRectRgnIndirect(&rcImage);
            CombineRgn(changes.hrgnPending, changes.hrgnPending, hrgnImage, RGN_AND);
            DeleteObject(hrgnImage);
            // Outside its shape the window shows nothing of its own.
            if (pTop->hrgnWindow != nullptr)
                CombineRgn(changes.hrgnPending, changes.hrgnPending, pTop->hrgnWindow, RGN_AND);
            OffsetRgn(changes.hrgnPending, rcTop.left, rcTop.top);
            toPresent.emplace_back(it->first, RectsOf(changes.hrgnPending));
        }
        Free(changes.hrgnPending);
        if (pTop == nullptr)
            Free(changes.hrgnHeld);
        it = changes.hrgnHeld == nullptr ? tops.erase(it) : std::next(it);
    }
    for (const auto& [hwndTop, rects] : toPresent) {
        for (const RECT& rc : rects)
            GetHost().Present(hwndTop, rc);
    }
}

BOOL LockWindowUpdate(HWND hWnd)
{
    // Changes made so far are not the lock's to hold back.
    CollectOpenDCChanges();
    DropDeadLock();
    if (hWnd == nullptr) {
        Unlock();
        return TRUE;
    }
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd) || PresentingState().hwndLocked != nullptr)
        return FALSE;
    PresentingState().hwndLocked = hWnd;
    return TRUE;
}
