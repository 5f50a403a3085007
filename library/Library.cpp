// The shape library's items, icon list and fonts; its record is in
// LibraryRecord.cpp, its icon strip in LibraryIcons.cpp.
#include "library/Library.h"

#include <utility>

#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"

// Keeps a library's items in order beside an icon list that matches them by position. Construction
// gives the default name and a font table, and Init sets the rest; Init can run again, since it
// drops the old small symbols before making new ones. The index getters go through GetItem, so an
// index outside the list yields null or an empty string. Appending an item leaves its icon to the
// caller, while RemoveAllItems clears both lists.
CLibrary::CLibrary()
    : m_strName(kDefaultName)
    , m_pFontTable(std::make_unique<CFontTable>())
{
    Init();
}

void CLibrary::Init()
{
    m_bModified = FALSE;
    m_pRoot = std::make_unique<CGroup>();
    // The header and item symbols, one pixel smaller than a small icon so
    // that they fit a header row with its frame.
    if (m_SmallIcons.GetSafeHandle() != nullptr)
        m_SmallIcons.DeleteImageList();
    const int cx = ::GetSystemMetrics(SM_CXSMICON) - 1;
    const int cy = ::GetSystemMetrics(SM_CYSMICON) - 1;
    if (m_SmallIcons.Create(cx, cy, ILC_COLOR8 | ILC_MASK, 2, 1)) {
        // The order of adding gives the image indexes, header 0 and item 1. A symbol that fails to
        // load is skipped, so one after it would take the lower index.
        for (UINT nID : {IDI_LIBRARY_HEADER, IDI_LIBRARY_ITEM}) {
            if (HICON hIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(nID)))
                m_SmallIcons.Add(hIcon);
        }
    }
    GetImageList();
    m_strPathName = kNoPath;
    for (CString& strDescription : m_strDescriptions)
        strDescription.Empty();
    m_bSavedInPlace = TRUE;
}

CLibrary::~CLibrary() = default;

CLibraryItem* CLibrary::GetItem(int n) const
{
    if (n < 0 || n >= GetItemCount())
        return nullptr;
    return m_Items[static_cast<size_t>(n)].get();
}

CString CLibrary::GetItemName(int n) const
{
    const CLibraryItem* pItem = GetItem(n);
    return pItem != nullptr ? pItem->m_strName : CString();
}

CString CLibrary::GetItemText(int n) const
{
    const CLibraryItem* pItem = GetItem(n);
    return pItem != nullptr ? pItem->m_strText : CString();
}

CPaint* CLibrary::GetItemShape(int n) const
{
    const CLibraryItem* pItem = GetItem(n);
    return pItem != nullptr ? pItem->GetShape() : nullptr;
}

CLibraryItem* CLibrary::AddItem(std::unique_ptr<CLibraryItem> pItem)
{
    // The item must not be null: CollectFonts goes through the list without testing its entries.
    m_Items.push_back(std::move(pItem));
    return m_Items.back().get();
}

void CLibrary::RemoveAllItems()
{
    m_Items.clear();
    // Index -1 removes all images at once; the list itself stays, ready for new icons.
    if (m_ImageList.GetSafeHandle() != nullptr)
        m_ImageList.Remove(-1);
}

CImageList* CLibrary::GetImageList()
{
    if (m_ImageList.GetSafeHandle() == nullptr)
        m_ImageList.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 0, 8);
    return &m_ImageList;
}

void CLibrary::CollectFonts(CFontTable& map) const
{
    for (const auto& pItem : m_Items) {
        if (CPaint* pShape = pItem->GetShape())
            pShape->CollectFontsById(map, *m_pFontTable);
    }
}
