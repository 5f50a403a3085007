// CMenu: the map from menu handles to the wrappers that own them, temporary
// wrappers for handles nobody wraps, and the thin members over the menu
// calls.
#include "platform/mfc/Menu.h"

#include <memory>
#include <unordered_map>

#include "platform/base/Resource.h"
#include "platform/base/Verify.h"

namespace {

// Handles attached to a wrapper; the wrappers are not owned.
std::unordered_map<HMENU, CMenu*>& PermanentMap()
{
    // Built on the first call. The map holds bare pointers, so an entry must go before its wrapper
    // does; Detach, which DestroyMenu and so the destructor run through, removes it.
    static std::unordered_map<HMENU, CMenu*> s_map;
    return s_map;
}

// Temporary wrappers, owned until DeleteTempMap. They never destroy their
// menu, not even when the process ends.
struct TempWrappers {
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
    ~TempWrappers()
    {
        // ~CMenu destroys the menu whose handle it still holds. With m_hMenu null, DestroyMenu
        // returns at once and the menu survives its wrapper.
        for (auto& entry : map)
            entry.second->m_hMenu = nullptr;
    }
};

std::unordered_map<HMENU, std::unique_ptr<CMenu>>& TempMap()
{
    static TempWrappers s_temp;
    return s_temp.map;
}

// Submenus are searched at most this deep.
constexpr int kMaxDepth = 32;

// Searches depth first in item order: a submenu is finished before the next item of its parent is
// looked at.
CMenu* FindPopup(HMENU hMenu, UINT nID, int depth)
{
    const int count = ::GetMenuItemCount(hMenu);
    // The menu passed in is depth 0, so depth 32 is still searched and a call at 33 returns null.
    // The limit bounds the recursion.
    if (depth > kMaxDepth)
        return nullptr;
    // GetMenuItemCount gives -1 on failure, which leaves the loop without a pass.
    for (int i = 0; i < count; ++i) {
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            if (CMenu* found = FindPopup(hSub, nID, depth + 1))
                return found;
        } else if (::GetMenuItemID(hMenu, i) == nID) {
            // A matching item in a popup without an attached wrapper does not end the search, as a
            // later popup may hold the same command and have one.
            if (CMenu* pMenu = CMenu::FromHandlePermanent(hMenu))
                return pMenu;
        }
    }
    return nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    // Code that wants the menu to outlive the wrapper must call Detach first.
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    // The attached wrapper comes first, so callers reach the derived object whose DrawItem and
    // MeasureItem are overridden, not a plain CMenu.
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    auto& temp = TempMap();
    auto it = temp.find(hMenu);
    if (it != temp.end())
        return it->second.get();
    auto wrapper = std::make_unique<CMenu>();
    // Set directly, not through Attach, which would enter the wrapper in the permanent map as an
    // owner.
    wrapper->m_hMenu = hMenu;
    CMenu* p = wrapper.get();
    temp.emplace(hMenu, std::move(wrapper));
    return p;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    auto it = PermanentMap().find(hMenu);
    return it != PermanentMap().end() ? it->second : nullptr;
}

void CMenu::DeleteTempMap()
{
    auto& temp = TempMap();
    // The handles are cleared before clear() runs the destructors, which would otherwise destroy
    // menus that belong to others. Pointers got from FromHandle dangle after this call.
    for (auto& entry : temp)
        entry.second->m_hMenu = nullptr;
    temp.clear();
}

CMenu* CMenu::FindPopupMenuFromID(HMENU hMenu, UINT nID)
{
    return hMenu != nullptr ? FindPopup(hMenu, nID, 0) : nullptr;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    VERIFY(m_hMenu == nullptr);
    // A null handle is refused here, so the create and load members return FALSE when the system
    // call fails.
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    // A temporary wrapper of the handle gives way to this one.
    auto& temp = TempMap();
    if (auto it = temp.find(hMenu); it != temp.end()) {
        // Cleared before the erase, or the temporary wrapper's destructor would destroy the very
        // menu being attached. Earlier FromHandle pointers to it become invalid.
        it->second->m_hMenu = nullptr;
        temp.erase(it);
    }
    m_hMenu = hMenu;
    PermanentMap()[hMenu] = this;
    return TRUE;
}

// Gives up ownership without destroying the menu: the caller must destroy the returned handle or
// hand it on. Null when nothing was attached.
HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) {
        auto it = PermanentMap().find(hMenu);
        // A temporary wrapper is not in this map, so the check keeps it from removing the entry of
        // another wrapper.
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource)));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenu(nullptr, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs before the system call, so the map no longer names the handle once it is
    // destroyed, and the destructor cannot destroy it twice.
    return ::DestroyMenu(Detach());
}

// With MF_POPUP, nIDNewItem is a submenu handle that this menu then owns and destroys with itself.
// A CMenu attached to that handle must Detach it, or both would destroy it.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

// Unlike DeleteMenu, this leaves a submenu of the item alive, so someone must still destroy it.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetMenuItemCount() const
{
    // A failure, -1, comes out as 0xFFFFFFFF in the unsigned result.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // A null buffer asks for the length alone, without the closing NUL. For "Open" that is 4: the
    // buffer gets 5 characters, the second call copies 4 and the resize drops the NUL.
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::string text(size_t(length) + 1, '\0');
    const int copied = ::GetMenuString(m_hMenu, nIDItem, text.data(), length + 1, nFlags);
    text.resize(size_t(copied));
    rString = CString(std::string_view(text));
    return copied;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/)
{
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/)
{
}
