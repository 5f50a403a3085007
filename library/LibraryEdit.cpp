// Editing a library: items and icons added, removed, exchanged and replaced,
// masters replaced, fonts brought in, masters found by name. Icons stay one
// per item in item order; an index outside the list changes nothing.
#include <memory>
#include <utility>
#include <vector>

#include "engine/cells/IdMap.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Paint.h"
#include "library/Library.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ImageList.h"
#include "resources/KestravIds.h"

namespace {

// Adds the bitmap to the list with black as its transparent colour; the
// index of the first image added, -1 when none could be.
int AddMasked(HIMAGELIST hList, CBitmap& bitmap)
{
    return ImageList_AddMasked(hList, bitmap, RGB(0, 0, 0));
}

}  // namespace

void CLibrary::LoadDefaultIcon(CBitmap& icon)
{
    // A blank bitmap stands in when the resource cannot be loaded, so callers still have an image
    // to add.
    if (!icon.LoadBitmap(IDB_LIBRARY_ITEM))
        icon.CreateBitmap(kIconSize, kIconSize, 1, 32, nullptr);
}

// Makes the icon count match the item count, cutting surplus icons from the end and filling gaps
// with the default: 5 items with 3 icons gain two. Edits that address an icon by its item's index
// call this first.
void CLibrary::FitIconsToItems()
{
    const HIMAGELIST hList = GetImageList()->GetSafeHandle();
    while (ImageList_GetImageCount(hList) > GetItemCount())
        ImageList_Remove(hList, ImageList_GetImageCount(hList) - 1);
    if (ImageList_GetImageCount(hList) >= GetItemCount())
        return;
    // Loaded once: a file without icons may lack thousands.
    CBitmap icon;
    LoadDefaultIcon(icon);
    while (ImageList_GetImageCount(hList) < GetItemCount()) {
        // A failed add leaves the count as it was, so the loop would never end without this.
        if (AddMasked(hList, icon) < 0)
            break;
    }
}

// Takes over the master and the icon; the returned item stays owned by the library. An index
// outside 0 to the item count appends, and a null master gives an item without name or text taken
// from it.
CLibraryItem* CLibrary::AddItem(std::unique_ptr<CPaint> pMaster, int nIndex, std::unique_ptr<CBitmap> pIcon)
{
    if (nIndex < 0 || nIndex > GetItemCount())
        nIndex = -1;
    auto pItem = std::make_unique<CLibraryItem>();
    if (pMaster != nullptr) {
        pMaster->PrepareAsMaster();
        if (!pMaster->GetName().IsEmpty())
            pItem->m_strName = pMaster->GetName();
        if (!pMaster->GetDesc().IsEmpty())
            pItem->m_strText = pMaster->GetDesc();
    }
    // The move empties pMaster, so the name and description have to be read before it.
    pItem->SetShape(std::move(pMaster));

    CBitmap defaultIcon;
    CBitmap* pBitmap = pIcon.get();
    if (pBitmap == nullptr) {
        LoadDefaultIcon(defaultIcon);
        pBitmap = &defaultIcon;
    }
    // Levelled before the new icon goes in, so an appended one gets the index its item is about to
    // get.
    FitIconsToItems();
    const HIMAGELIST hList = GetImageList()->GetSafeHandle();
    if (nIndex == -1) {
        AddMasked(hList, *pBitmap);
    } else {
        // The list is built again around the new icon: the platform's list
        // cannot insert.
        CImageList rebuilt;
        rebuilt.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, GetItemCount() + 1, 200);
        const HIMAGELIST hNew = rebuilt.GetSafeHandle();
        CBitmap blank;
        blank.CreateBitmap(kIconSize, kIconSize, 1, 32, nullptr);
        const int nIcons = ImageList_GetImageCount(hList);
        // Runs one step past the last old icon, so that an index equal to the count is still
        // reached: with 3 icons and nIndex 3, the new one is added at i = 3.
        for (int i = 0; i <= nIcons; ++i) {
            if (i == nIndex)
                AddMasked(hNew, *pBitmap);
            if (i < nIcons) {
                const int nAt = ImageList_Add(hNew, blank, nullptr);
                ImageList_Copy(hNew, nAt, hList, i, ILCF_MOVE);
            }
        }
        // The old list is freed before the member takes the new handle, and Detach keeps rebuilt's
        // destructor from destroying it. hList is dead from here on.
        m_ImageList.DeleteImageList();
        m_ImageList.Attach(rebuilt.Detach());
    }
    // The image list keeps its own copy of the pixels, so the bitmap is no longer needed.
    pBitmap->DeleteObject();
    return InsertItemRecord(std::move(pItem), nIndex);
}

CLibraryItem* CLibrary::InsertItemRecord(std::unique_ptr<CLibraryItem> pItem, int nIndex)
{
    m_bModified = TRUE;
    if (nIndex < 0 || nIndex >= GetItemCount()) {
        m_Items.push_back(std::move(pItem));
        return m_Items.back().get();
    }
    const auto it = m_Items.insert(m_Items.begin() + nIndex, std::move(pItem));
    return it->get();
}

// The record and the icon at the same index go together; otherwise every later item would show its
// neighbour's icon.
BOOL CLibrary::RemoveItem(int nIndex)
{
    if (GetItem(nIndex) == nullptr)
        return FALSE;
    m_Items.erase(m_Items.begin() + nIndex);
    const HIMAGELIST hList = GetImageList()->GetSafeHandle();
    if (nIndex < ImageList_GetImageCount(hList))
        ImageList_Remove(hList, nIndex);
    m_bModified = TRUE;
    return TRUE;
}

BOOL CLibrary::ReplaceIcon(int nIndex, CBitmap& bitmap)
{
    if (GetItem(nIndex) == nullptr)
        return FALSE;
    FitIconsToItems();
    ImageList_Replace(GetImageList()->GetSafeHandle(), nIndex, bitmap, nullptr);
    m_bModified = TRUE;
    return TRUE;
}

// Exchanges the records only. Icons are found by position, so they stay put until SwapIcons is
// called with the same indexes.
BOOL CLibrary::SwapItems(int nFirst, int nSecond)
{
    if (GetItem(nFirst) == nullptr || GetItem(nSecond) == nullptr)
        return FALSE;
    std::swap(m_Items[static_cast<size_t>(nFirst)], m_Items[static_cast<size_t>(nSecond)]);
    m_bModified = TRUE;
    return TRUE;
}

BOOL CLibrary::SwapIcons(int nFirst, int nSecond)
{
    if (GetItem(nFirst) == nullptr || GetItem(nSecond) == nullptr)
        return FALSE;
    FitIconsToItems();
    ImageList_Copy(GetImageList()->GetSafeHandle(), nFirst, GetImageList()->GetSafeHandle(), nSecond,
                   ILCF_SWAP);
    return TRUE;
}

// Only the shape changes; the item keeps its name, text and icon.
BOOL CLibrary::ReplaceMaster(std::unique_ptr<CPaint> pShape, int nIndex)
{
    CLibraryItem* pItem = GetItem(nIndex);
    if (pItem == nullptr || pShape == nullptr)
        return FALSE;
    m_bModified = TRUE;
    pShape->PrepareAsMaster();
    pItem->SetShape(std::move(pShape));
    return TRUE;
}

BOOL CLibrary::ImportFonts(CPaint* pShape, const CFontTable* pFonts)
{
    if (pShape == nullptr || pFonts == nullptr)
        return FALSE;
    try {
        CIdMap map;
        for (int i = 0; i < pFonts->GetSize(); ++i) {
            const CFontEntry* pEntry = pFonts->GetAt(i);
            const WORD nOld = pEntry->GetID();
            const WORD nNew = m_pFontTable->GetOrAddID(nOld, pEntry->GetFace());
            // Only ids that differ are mapped: a font with id 3 in pFonts and 7 in this library
            // gives 3 to 7. They are gathered for one call, as separate passes could turn 3 into 7
            // and then that 7 into something else.
            if (nNew != nOld)
                map.SetAt(nOld, nNew);
        }
        if (map.GetSize() != 0)
            pShape->RemapFonts(map);
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

// The match is exact, including case, and the first of several equal names wins. The shape stays
// owned by its item.
CPaint* CLibrary::FindMasterByName(const CString& strName) const
{
    for (const auto& pItem : m_Items) {
        if (pItem->m_strName == strName)
            return pItem->GetShape();
    }
    return nullptr;
}

// ImageList_GetIcon creates a new icon on each call, so the caller must destroy it, as
// RenderSelectedItem does.
HICON CLibrary::GetItemIcon(int n)
{
    if (GetItem(n) == nullptr)
        return nullptr;
    const HIMAGELIST hList = GetImageList()->GetSafeHandle();
    if (n >= ImageList_GetImageCount(hList))
        return nullptr;
    return ImageList_GetIcon(hList, n, ILD_NORMAL);
}
