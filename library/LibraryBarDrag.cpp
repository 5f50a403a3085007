// The library bar's drags: the selected item leaves as "Tavolen Library
// Object" data, a group holding a copy of the master with the library's
// fonts and the item's icon record, written on the class library's archive
// in the layout of the map's native data. A drag that ends in a move
// removes the item. Nothing can be dropped on the bar.
#include <memory>
#include <utility>

#include "document/ShapeDropSource.h"
#include "engine/render/FontTable.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "library/Library.h"
#include "library/LibraryBar.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SharedFile.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/Icon.h"
#include "platform/user/MessageBox.h"

namespace {

// What a drag may do: the move that removes the item (128) among them.
constexpr DROPEFFECT kDragEffects = 194;
constexpr DROPEFFECT kEffectRemovesItem = 128;
constexpr int kArchiveBuffer = 4096;

void ReportNoMemory()
{
    CWnd* pMain = AfxGetMainWnd();
    ::MessageBox(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr,
                 "There is not enough memory to complete current operation.", AfxGetAppName(),
                 MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CLIPFORMAT CLibraryBar::GetLibraryFormat()
{
    static const CLIPFORMAT s_cf =
        static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Library Object"));
    return s_cf;
}

std::unique_ptr<CIconRecord> CLibraryBar::MakeIconRecord() const
{
    CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    if (pLibrary == nullptr || pLibrary->GetItem(m_nSelectedItem) == nullptr)
        return nullptr;
    return std::make_unique<CIconRecord>(pLibrary->GetItemIcon(m_nSelectedItem),
                                         pLibrary->GetItemName(m_nSelectedItem),
                                         pLibrary->GetItemText(m_nSelectedItem));
}

HGLOBAL CLibraryBar::RenderSelectedItem() const
{
    CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    const CPaint* pMaster = GetSelectedItem();
    if (pLibrary == nullptr || pMaster == nullptr)
        return nullptr;
    std::unique_ptr<CIconRecord> pIcon = MakeIconRecord();
    try {
        auto pGroup = std::make_unique<CGroup>();
        std::unique_ptr<CPaint> pCopy = pMaster->Clone();
        if (pCopy == nullptr) {
            ReportNoMemory();
            return nullptr;
        }
        pGroup->AddChild(std::move(pCopy));
        pGroup->SetViewContext(nullptr);
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kArchiveBuffer);
        {
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            ar << 0;
            if (!pGroup->SerializeCells(ar, CLibrary::kFileVersion))
                throw CArchiveException(CArchiveException::badClass);
            pLibrary->GetFontTable().SerializeNative(ar);
            ar << 1;
            pIcon->StoreNative(ar);
            pGroup->SerializeMembers(ar);
            ar.Close();
        }
        if (pIcon->m_hIcon != nullptr)
            ::DestroyIcon(pIcon->m_hIcon);
        return file.Detach();
    } catch (std::bad_alloc&) {
        ReportNoMemory();
    } catch (CException&) {
    }
    if (pIcon->m_hIcon != nullptr)
        ::DestroyIcon(pIcon->m_hIcon);
    return nullptr;
}

DROPEFFECT CLibraryBar::BeginDrag()
{
    m_nDragLibrary = m_nSelectedLibrary;
    m_nDragItem = m_nSelectedItem;
    // FIXME: with a document open the data should come from the document's
    // server item (the library format, the icon record and the library's
    // font table set on it, a delayed metafile of the master as the map
    // view prepares it); the embedding work has not given the server item
    // those members yet, so the bar's own rendering serves every drag.
    const HGLOBAL hData = RenderSelectedItem();
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (hData != nullptr) {
        auto* pSource = new COleDataSource;
        pSource->CacheGlobalData(GetLibraryFormat(), hData);
        CShapeDropSource dropSource(nullptr);
        const CRect rectStart(0, 0, kIconCell, kIconCell);
        effect = pSource->DoDragDrop(kDragEffects, &rectStart, &dropSource);
        pSource->InternalRelease();
    }
    if (effect == kEffectRemovesItem && m_nDragLibrary == m_nSelectedLibrary) {
        if (CLibrary* pLibrary = GetLibrary(m_nDragLibrary);
            pLibrary != nullptr && pLibrary->RemoveItem(m_nDragItem)) {
            if (m_nSelectedItem > m_nDragItem || m_nSelectedItem >= pLibrary->GetItemCount())
                --m_nSelectedItem;
            Layout();
        }
    }
    m_nDragLibrary = -1;
    m_nDragItem = -1;
    return effect;
}

BOOL CLibraryBar::CheckDropData(COleDataObject* pDataObject)
{
    m_dropOffered = DROPEFFECT_NONE;
    if (pDataObject == nullptr)
        return FALSE;
    if (pDataObject->IsDataAvailable(GetLibraryFormat()))
        m_dropOffered = DROPEFFECT_COPY | DROPEFFECT_LINK;
    else if (pDataObject->IsDataAvailable(
                 static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing"))))
        m_dropOffered = DROPEFFECT_COPY;
    return m_dropOffered != DROPEFFECT_NONE;
}

DROPEFFECT CLibraryBar::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                    CPoint /*point*/)
{
    CheckDropData(pDataObject);
    return DROPEFFECT_NONE;
}

DROPEFFECT CLibraryBar::OnDragOver(CWnd* /*pWnd*/, COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/,
                                   CPoint /*point*/)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CLibraryBar::OnDragScroll(CWnd* /*pWnd*/, DWORD /*dwKeyState*/, CPoint /*point*/)
{
    return DROPEFFECT_NONE;
}

BOOL CLibraryBar::OnDrop(CWnd* /*pWnd*/, COleDataObject* /*pDataObject*/, DROPEFFECT /*dropEffect*/,
                         CPoint /*point*/)
{
    return FALSE;
}

void CLibraryBar::OnDragLeave(CWnd* /*pWnd*/)
{
}
