// The shape library's items, icon list and fonts; its record is in
// LibraryRecord.cpp, its icon strip in LibraryIcons.cpp.
#include "library/Library.h"

#include <utility>

#include "engine/render/FontTable.h"
#include "engine/shapes/Paint.h"

CLibrary::CLibrary()
    : m_pFontTable(std::make_unique<CFontTable>())
{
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
    m_Items.push_back(std::move(pItem));
    return m_Items.back().get();
}

void CLibrary::RemoveAllItems()
{
    m_Items.clear();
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
