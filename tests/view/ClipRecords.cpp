// The tests' clipboard records.
#include "tests/view/ClipRecords.h"

#include <memory>

#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleDataSource.h"
#include "view/VelmoraView.h"

namespace viewtest {

// Copies clipboard records into strings so that tests can compare their bytes. One function reads
// the block of a format from the clipboard; the other builds a library item's record and asks its
// data source for it directly. Both give an empty string when the data cannot be had.
std::string ClipboardBlock(HWND hWnd, UINT nFormat)
{
    std::string bytes;
    if (!::OpenClipboard(hWnd))
        return bytes;
    if (HANDLE hBlock = ::GetClipboardData(nFormat)) {
        if (const auto* p = static_cast<const char*>(::GlobalLock(hBlock))) {
            // The length is the block's size, so zero bytes inside the record are kept.
            bytes.assign(p, ::GlobalSize(hBlock));
            ::GlobalUnlock(hBlock);
        }
    }
    ::CloseClipboard();
    return bytes;
}

std::string LibraryItemRecord(CVelmoraView* pView, CPaint* pObject)
{
    std::unique_ptr<CGroup> pGroup = pView->WrapCloneInGroup(pObject);
    if (pGroup == nullptr)
        return std::string();
    // The item gets a plain pointer; pGroup keeps the group and outlives the item.
    CVelmSrvrItem item(pView->GetDocument(), pGroup.get());
    item.SetNativeFormat(::RegisterClipboardFormat("Tavolen Library Object"));
    item.SetLibraryItem(std::make_unique<CIconRecord>(nullptr, CString("Topic"), CString("A topic box")));
    auto* pSource = new COleDataSource;
    item.AddNativeData(pSource);
    FORMATETC format{static_cast<CLIPFORMAT>(item.GetNativeFormat()), nullptr, DVASPECT_CONTENT, -1,
                     TYMED_HGLOBAL};
    STGMEDIUM medium{};
    std::string bytes;
    if (pSource->GetDataObject()->GetData(&format, &medium) == S_OK) {
        const auto* p = static_cast<const char*>(::GlobalLock(medium.hGlobal));
        bytes.assign(p, ::GlobalSize(medium.hGlobal));
        ::GlobalUnlock(medium.hGlobal);
        // The medium is released only after its bytes are copied.
        ReleaseStgMedium(&medium);
    }
    // The source is reference counted, so it is released, not deleted.
    pSource->InternalRelease();
    return bytes;
}

}  // namespace viewtest
