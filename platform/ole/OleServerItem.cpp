// COleServerItem: its data source, the clipboard data it offers (the
// object's data, its descriptor, a metafile picture) and the metafile
// picture drawn through the derived item's OnDraw.
#include "platform/ole/OleServerItem.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/SharedFile.h"
#include "platform/mfc/DC.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleException.h"
#include "platform/ole/StorageInternal.h"

// Offers a server item's data as clipboard formats and records its picture. The item's own
// m_dataSource sends its render requests back to the item, where a derived class can answer them.
// Copying fills a separate COleDataSource with the serialized object, then what m_dataSource can
// render at that moment, then the descriptor. Pictures come from RecordPicture, which needs a
// positive extent from OnGetExtent and a successful OnDrawEx; GetMetafileData converts them to the
// older metafile format.
IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)

namespace {

// An OBJECTDESCRIPTOR's fixed part: cbSize, clsid (16 bytes), dwDrawAspect,
// sizel, pointl, dwStatus, dwFullUserTypeName, dwSrcOfCopy; the UTF-16
// names follow, each with its zero.
constexpr size_t kDescriptorFixed = 52;

// Writes the low byte first, whatever the machine's own order: 64 becomes 40 00 00 00 in
// hexadecimal. The four bytes must already exist, as the vector is not grown.
void Put32(std::vector<BYTE>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The caller owns the returned block. A failed allocation throws, so the result is not null.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (hGlobal == nullptr)
        AfxThrowMemoryException();
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(hGlobal), bytes.data(), bytes.size());
        GlobalUnlock(hGlobal);
    }
    return hGlobal;
}

}  // namespace

COleServerItem::COleServerItem(BOOL bAutoDelete)
    : m_dataSource(*this)
    , m_bAutoDelete(bAutoDelete)
{
    // Only a promise is registered here. Nothing is drawn until someone asks for the format and
    // OnRenderData passes the request to GetMetafileData.
    FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    m_dataSource.DelayRenderData(CF_METAFILEPICT, &format);
}

COleServerItem::~COleServerItem()
{
    // The clipboard must not keep reading through an item that is gone.
    if (OleIsCurrentClipboard(m_dataSource.GetDataObject()) == S_OK)
        OleSetClipboard(nullptr);
}

BOOL COleServerItem::CItemDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    return m_item.OnRenderData(lpFormatEtc, lpStgMedium);
}

BOOL COleServerItem::CItemDataSource::OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal)
{
    return m_item.OnRenderGlobalData(lpFormatEtc, phGlobal);
}

BOOL COleServerItem::CItemDataSource::OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile)
{
    return m_item.OnRenderFileData(lpFormatEtc, pFile);
}

BOOL COleServerItem::OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize)
{
    // Other aspects, an icon among them, give no picture unless a derived item overrides this.
    return nDrawAspect == DVASPECT_CONTENT ? OnDraw(pDC, rSize) : FALSE;
}

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&)
{
    // With no extent, RecordPicture makes no picture and the descriptor's size falls back to 0 by
    // 0.
    return FALSE;
}

BOOL COleServerItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    // tymed is a set of bits, so a caller that accepts several media still gets the metafile if
    // TYMED_MFPICT is among them.
    if (lpFormatEtc->cfFormat == CF_METAFILEPICT && (lpFormatEtc->tymed & TYMED_MFPICT) != 0)
        return GetMetafileData(lpFormatEtc, lpStgMedium);
    return m_dataSource.RenderByDefault(lpFormatEtc, lpStgMedium);
}

BOOL COleServerItem::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    return FALSE;
}

BOOL COleServerItem::OnRenderFileData(LPFORMATETC, CFile*)
{
    return FALSE;
}

// The caller owns the returned metafile. Without a usable extent rSize comes back as 0 by 0; when
// only the drawing fails it keeps the extent, so a caller can still use the size without a
// picture.
HENHMETAFILE COleServerItem::RecordPicture(DVASPECT nAspect, CSize& rSize)
{
    if (!OnGetExtent(nAspect, rSize) || rSize.cx <= 0 || rSize.cy <= 0) {
        rSize = CSize(0, 0);
        return nullptr;
    }
    // CreateEnhMetaFile takes its frame in hundredths of a millimetre, so an extent of 2540 by
    // 1270 records a picture one inch wide and half an inch high.
    const RECT frame = {0, 0, rSize.cx, rSize.cy};
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    if (hdc == nullptr)
        return nullptr;
    BOOL bDrawn = FALSE;
    {
        CDC dc;
        dc.Attach(hdc);
        // OnDrawEx gets a copy, so a size it changes does not alter the extent reported to the
        // caller.
        CSize drawn = rSize;
        try {
            bDrawn = OnDrawEx(&dc, nAspect, drawn);
        } catch (CException&) {
            bDrawn = FALSE;
        }
        // The handle is taken back before dc is destroyed, because CloseEnhMetaFile still needs
        // it.
        dc.Detach();
    }
    // The recording is closed even when the drawing failed: that ends the metafile's device
    // context and yields the handle to delete.
    HENHMETAFILE hemf = CloseEnhMetaFile(hdc);
    if (hemf != nullptr && !bDrawn) {
        DeleteEnhMetaFile(hemf);
        hemf = nullptr;
    }
    return hemf;
}

BOOL COleServerItem::GetMetafileData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    // A medium that already holds data cannot take a new metafile.
    if (lpStgMedium->tymed != TYMED_NULL)
        return FALSE;
    CSize size;
    HENHMETAFILE hemf = RecordPicture(lpFormatEtc->dwAspect, size);
    if (hemf == nullptr)
        return FALSE;
    // The first call only asks for the size in bytes and the second fetches them; a different
    // count on the second is treated as failure.
    const UINT nBytes = GetWinMetaFileBits(hemf, 0, nullptr, MM_ANISOTROPIC, nullptr);
    std::vector<BYTE> bytes(nBytes);
    const bool bConverted = nBytes != 0
        && GetWinMetaFileBits(hemf, nBytes, bytes.data(), MM_ANISOTROPIC, nullptr) == nBytes;
    // No longer needed once the bits are copied, and freed before the checks so that every return
    // below is covered.
    DeleteEnhMetaFile(hemf);
    HMETAFILE hmf = bConverted ? SetMetaFileBitsEx(nBytes, bytes.data()) : nullptr;
    if (hmf == nullptr)
        return FALSE;
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    if (hBlock == nullptr) {
        // Until the block holds hmf, nothing else would free it.
        DeleteMetaFile(hmf);
        return FALSE;
    }
    *static_cast<METAFILEPICT*>(GlobalLock(hBlock)) = METAFILEPICT{MM_ANISOTROPIC, size.cx, size.cy, hmf};
    GlobalUnlock(hBlock);
    // The medium is filled in last, so a failure above leaves it empty. With no pUnkForRelease,
    // whoever receives the medium frees the block and the metafile in it.
    lpStgMedium->tymed = TYMED_MFPICT;
    lpStgMedium->hMetaFilePict = hBlock;
    lpStgMedium->pUnkForRelease = nullptr;
    return TRUE;
}

HGLOBAL COleServerItem::GetEmbedSourceBlock()
{
    CSharedFile file;
    {
        // The inner scope ends the archive before the file gives up its memory, so all buffered
        // bytes are in the block. The block then belongs to the caller.
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

// Builds the fixed part and appends the type name. A name of five UTF-16 units adds 10 bytes and a
// two-byte zero, so the total at offset 0 is 52 + 12 = 64 and the name's offset, at 44, is 52.
// Without a name these are 52 and 0. Fields not written here stay zero.
HGLOBAL COleServerItem::GetObjectDescriptorBlock(LPPOINT lpOffset, LPSIZE lpSize)
{
    CSize size;
    // A size given by the caller takes precedence over the item's own extent.
    if (lpSize != nullptr)
        size = *lpSize;
    else if (!OnGetExtent(DVASPECT_CONTENT, size))
        size = CSize(0, 0);
    const std::u16string name = m_strTypeName.IsEmpty() ? std::u16string()
                                                        : platform::storage::PathToOleName(m_strTypeName);
    std::vector<BYTE> bytes(kDescriptorFixed);
    if (!name.empty()) {
        for (char16_t c : name) {
            bytes.push_back(static_cast<BYTE>(c));
            bytes.push_back(static_cast<BYTE>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    Put32(bytes, 0, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 20, DVASPECT_CONTENT);
    Put32(bytes, 24, static_cast<uint32_t>(size.cx));
    Put32(bytes, 28, static_cast<uint32_t>(size.cy));
    Put32(bytes, 32, static_cast<uint32_t>(lpOffset != nullptr ? lpOffset->x : 0));
    Put32(bytes, 36, static_cast<uint32_t>(lpOffset != nullptr ? lpOffset->y : 0));
    Put32(bytes, 44, name.empty() ? 0 : static_cast<uint32_t>(kDescriptorFixed));
    return BlockOf(bytes);
}

// Each format is rendered now and its result stored, so the target holds data rather than a
// promise that this item would have to keep later.
void COleServerItem::AddOtherClipboardData(COleDataSource* pDataSource)
{
    LPDATAOBJECT pSource = m_dataSource.GetDataObject();
    IEnumFORMATETC* pEnum = nullptr;
    if (FAILED(pSource->EnumFormatEtc(DATADIR_GET, &pEnum)) || pEnum == nullptr)
        return;
    FORMATETC format{};
    while (pEnum->Next(1, &format, nullptr) == S_OK) {
        STGMEDIUM medium{};
        // A format the item cannot render now is left out.
        if (pSource->GetData(&format, &medium) == S_OK)
            pDataSource->CacheData(format.cfFormat, &medium, &format);
    }
    pEnum->Release();
}

// The unnamed link flag has no effect: the same formats are stored either way.
void COleServerItem::GetClipboardData(COleDataSource* pDataSource, BOOL, LPPOINT lpOffset, LPSIZE lpSize)
{
    pDataSource->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_EMBEDSOURCE_NAME)),
                                 GetEmbedSourceBlock());
    AddOtherClipboardData(pDataSource);
    pDataSource->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_OBJECTDESCRIPTOR_NAME)),
                                 GetObjectDescriptorBlock(lpOffset, lpSize));
}

COleDataSource* COleServerItem::OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize)
{
    auto* pDataSource = new COleDataSource;
    try {
        GetClipboardData(pDataSource, bIncludeLink, lpOffset, lpSize);
    } catch (...) {
        // Until it is returned, the new source belongs to this function, so an exception from
        // serializing or rendering must release it before going on. After the return it is the
        // caller's.
        pDataSource->InternalRelease();
        throw;
    }
    return pDataSource;
}

void COleServerItem::CopyToClipboard(BOOL bIncludeLink)
{
    // With neither offset nor size given, the descriptor holds the offset (0, 0) and the extent
    // from OnGetExtent.
    COleDataSource* pDataSource = OnGetClipboardData(bIncludeLink, nullptr, nullptr);
    try {
        pDataSource->SetClipboard();
    } catch (...) {
        pDataSource->InternalRelease();
        throw;
    }
}
