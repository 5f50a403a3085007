// CWnd's handle map: the permanent map of windows attached to an object and
// the temporary objects that FromHandle makes for windows nobody owns.
#include "platform/mfc/Wnd.h"

#include <memory>
#include <unordered_map>

#include "platform/base/Verify.h"

namespace {

// Windows attached to an object; the objects are not owned.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static std::unordered_map<HWND, CWnd*> s_map;
    return s_map;
}

// Temporary objects, owned until DeleteTempMap. They never destroy their
// window, not even when the process ends.
struct TempWindows {
    std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    ~TempWindows()
    {
        for (auto& entry : map)
            entry.second->m_hWnd = nullptr;
    }
};

std::unordered_map<HWND, std::unique_ptr<CWnd>>& TempMap()
{
    static TempWindows s_temp;
    return s_temp.map;
}

}  // namespace

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    auto it = PermanentMap().find(hWnd);
    return it != PermanentMap().end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    if (hWnd == nullptr)
        return nullptr;
    auto& temp = TempMap();
    auto it = temp.find(hWnd);
    if (it != temp.end())
        return it->second.get();
    if (!::IsWindow(hWnd))
        return nullptr;
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    CWnd* p = pWnd.get();
    temp.emplace(hWnd, std::move(pWnd));
    return p;
}

void CWnd::DeleteTempMap()
{
    auto& temp = TempMap();
    for (auto& entry : temp)
        entry.second->m_hWnd = nullptr;  // temporary objects own no window
    temp.clear();
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    PermanentMap().emplace(hWnd, this);
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto it = PermanentMap().find(hWnd);
        // Only a permanent object leaves the map; a temporary one just lets go.
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}
