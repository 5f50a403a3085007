// COwnerDrawMenu: the conversion of a loaded popup into owner-drawn items,
// the registry of live item-data records that lets an owner window find the
// menu of an item, and the base's text drawing.
#include "engine/render/OwnerDrawMenu.h"

#include <unordered_set>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/SystemValues.h"

namespace {

// Every item-data record of every live owner-drawn menu. An owner window
// receives all owner-drawn menu items through one message and can only tell
// this class's records from others by looking them up here.
std::unordered_set<const COwnerDrawItemData*>& LiveRecords()
{
    static std::unordered_set<const COwnerDrawItemData*> s_records;
    return s_records;
}

// The states a converted item keeps; its kind becomes owner-drawn.
constexpr UINT kKeptStates = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK
    | MF_DEFAULT | MF_RIGHTJUSTIFY;

int SystemMenuBarHeight()
{
    NONCLIENTMETRICS ncm;
    if (!::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return ::GetSystemMetrics(SM_CYMENU);
    return ncm.iMenuHeight;
}

}  // namespace

COwnerDrawMenu::COwnerDrawMenu()
    : m_nItemHeight(SystemMenuBarHeight() + 2)
{
}

COwnerDrawMenu::~COwnerDrawMenu()
{
    // The popup goes with the menu bar CMenu destroys after this; its
    // wrapper lets go first. The menu holds the records' addresses but
    // never reads them on its way out.
    m_popup.Detach();
    FreeItems();
}

void COwnerDrawMenu::FreeItems()
{
    for (const auto& record : m_itemData)
        LiveRecords().erase(record.get());
    m_itemData.clear();
    m_items.clear();
}

BOOL COwnerDrawMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL COwnerDrawMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // A second load would leave the first menu attached and its records
    // pointing at items of another menu.
    if (m_hMenu != nullptr)
        return FALSE;
    if (!CMenu::LoadMenu(lpszResourceName))
        return FALSE;
    ConvertFirstPopup();
    return TRUE;
}

BOOL COwnerDrawMenu::AttachAndConvert(HMENU hMenu)
{
    if (m_hMenu != nullptr || !Attach(hMenu))
        return FALSE;
    ConvertFirstPopup();
    return TRUE;
}

HMENU COwnerDrawMenu::GetPopupMenu() const
{
    return m_hMenu != nullptr ? ::GetSubMenu(m_hMenu, 0) : nullptr;
}

void COwnerDrawMenu::ConvertFirstPopup()
{
    HMENU hPopup = GetPopupMenu();
    if (hPopup == nullptr)
        return;
    // A wrapper the program attached to the popup itself keeps it.
    if (CMenu::FromHandlePermanent(hPopup) == nullptr)
        m_popup.Attach(hPopup);
    const int count = ::GetMenuItemCount(hPopup);
    m_items.reserve(size_t(count > 0 ? count : 0));
    m_itemData.reserve(m_items.capacity());
    for (int i = 0; i < count; ++i) {
        const UINT nID = ::GetMenuItemID(hPopup, i);
        // Separators (command 0) keep their place; an item opening a submenu
        // (no command) would lose its submenu if it were modified.
        if (nID == 0 || nID == UINT(-1))
            continue;
        auto item = std::make_unique<COwnerDrawMenuItem>();
        auto data = std::make_unique<COwnerDrawItemData>();
        data->m_pMenu = this;
        data->m_pItem = item.get();
        InitItemData(data.get());

        const int length = ::GetMenuString(hPopup, UINT(i), nullptr, 0, MF_BYPOSITION);
        LPTSTR buffer = item->m_strText.GetBuffer(length);
        ::GetMenuString(hPopup, UINT(i), buffer, length + 1, MF_BYPOSITION);
        item->m_strText.ReleaseBuffer(-1);
        item->m_nID = nID;

        const UINT states = ::GetMenuState(hPopup, UINT(i), MF_BYPOSITION) & kKeptStates;
        if (!::ModifyMenu(hPopup, UINT(i), MF_BYPOSITION | MF_OWNERDRAW | states, nID,
                          reinterpret_cast<LPCTSTR>(data.get())))
            continue;  // the item stays as the resource made it
        LiveRecords().insert(data.get());
        m_items.push_back(std::move(item));
        m_itemData.push_back(std::move(data));
    }
}

COwnerDrawMenu* COwnerDrawMenu::FromItemData(ULONG_PTR itemData)
{
    const auto* record = reinterpret_cast<const COwnerDrawItemData*>(itemData);
    if (record == nullptr || LiveRecords().count(record) == 0)
        return nullptr;
    return record->m_pMenu;
}

BOOL COwnerDrawMenu::DrawOwnerItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType != ODT_MENU || lpDrawItemStruct->CtlID != 0)
        return FALSE;
    COwnerDrawMenu* pMenu = FromItemData(lpDrawItemStruct->itemData);
    if (pMenu == nullptr)
        return FALSE;
    pMenu->DrawItem(lpDrawItemStruct);
    return TRUE;
}

BOOL COwnerDrawMenu::MeasureOwnerItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU)
        return FALSE;
    COwnerDrawMenu* pMenu = FromItemData(lpMeasureItemStruct->itemData);
    if (pMenu == nullptr)
        return FALSE;
    pMenu->MeasureItem(lpMeasureItemStruct);
    return TRUE;
}

COwnerDrawItemData* COwnerDrawMenu::ItemDataOf(ULONG_PTR itemData) const
{
    const auto* record = reinterpret_cast<const COwnerDrawItemData*>(itemData);
    if (record == nullptr || LiveRecords().count(record) == 0 || record->m_pMenu != this)
        return nullptr;
    return const_cast<COwnerDrawItemData*>(record);
}

CString COwnerDrawMenu::ItemTextOf(ULONG_PTR itemData) const
{
    const COwnerDrawItemData* data = ItemDataOf(itemData);
    return data != nullptr ? data->m_pItem->m_strText : CString();
}

int COwnerDrawMenu::ItemNumberOf(ULONG_PTR itemData) const
{
    const CString text = ItemTextOf(itemData);
    if (text.GetLength() == 0 || text.GetLength() > 3)
        return 0;
    int number = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

void COwnerDrawMenu::InitItemData(COwnerDrawItemData* /*pItemData*/)
{
}

void COwnerDrawMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemWidth = 100;
    lpMeasureItemStruct->itemHeight = UINT(m_nItemHeight);
}

void COwnerDrawMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    const COwnerDrawItemData* data = ItemDataOf(dis.itemData);
    if (data == nullptr || dis.hDC == nullptr)
        return;
    HDC hdc = dis.hDC;
    CDCSaveGuard saved(hdc);
    RECT rc = dis.rcItem;
    COLORREF text;
    if (dis.itemState & ODS_SELECTED) {
        ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        // A raised frame: light along the top and left, shadow along the
        // right and bottom.
        CDC::FromHandle(hdc)->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT),
                                         ::GetSysColor(COLOR_BTNSHADOW));
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_MENU));
        text = ::GetSysColor(COLOR_MENUTEXT);
    }
    ::SetTextColor(hdc, text);
    ::SetBkMode(hdc, TRANSPARENT);
    const CString& str = data->m_pItem->m_strText;
    ::DrawText(hdc, str, str.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void COwnerDrawMenu::DrawItemAs(LPDRAWITEMSTRUCT lpDrawItemStruct, UINT nIDText)
{
    COwnerDrawItemData* data = ItemDataOf(lpDrawItemStruct->itemData);
    if (data == nullptr)
        return;
    CString shown;
    if (!shown.LoadString(nIDText))
        shown = data->m_pItem->m_strText;  // no such string: the item's own text
    CString own = data->m_pItem->m_strText;
    data->m_pItem->m_strText = shown;
    COwnerDrawMenu::DrawItem(lpDrawItemStruct);
    data->m_pItem->m_strText = own;
}

COLORREF COwnerDrawMenu::FrameColor(const DRAWITEMSTRUCT& dis)
{
    return ::GetSysColor((dis.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_MENU);
}

COLORREF COwnerDrawMenu::InkColor(const DRAWITEMSTRUCT& dis)
{
    return (dis.itemState & ODS_SELECTED) ? ::GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0);
}
