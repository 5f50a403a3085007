// The pictures' resources and the embedded objects' records. A resource is
// kept as its checked bytes, in reading order, and every picture shape
// naming it gets its own image made from them after the parse, so no two
// shapes share a bitmap or a metafile. Damaged data warns and builds the
// rest of the file.
#include <cstring>

#include "document/VelmoraDoc.h"
#include "engine/render/BitmapUtil.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "resources/XmlIds.h"
#include "xml/XmlImportBuilder.h"

namespace {

// The resource kinds a picture shape takes.
constexpr int kRasterResource = 1;
constexpr int kMetafileResource = 2;
// The embedded object's record is written in this file version.
constexpr int kOleRecordVersion = 37;

// A bitmap of the packed DIB through the checked reader, which is handed
// the block's exact length; null when the bytes are no DIB it reads.
HBITMAP MakeBitmap(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return nullptr;
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (hBlock == nullptr)
        return nullptr;
    HBITMAP hBitmap = nullptr;
    if (void* p = GlobalLock(hBlock)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(hBlock);
        hBitmap = DIBToPicture(hBlock);
    }
    GlobalFree(hBlock);
    return hBitmap;
}

HENHMETAFILE MakeMetafile(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu)
        return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

}  // namespace

void CXMLImportBuilder::BeginResource(std::optional<int> /*id*/, int nKind)
{
    // Numbered by order of appearance; a kind no picture takes keeps its
    // number so that the resources after it keep theirs.
    CXMLImportState::Resource resource;
    resource.nKind = nKind == kRasterResource || nKind == kMetafileResource ? nKind : 0;
    m_st.resources.push_back(std::move(resource));
}

void CXMLImportBuilder::SetRasterResource(std::vector<std::uint8_t> bitmap)
{
    if (m_st.resources.empty() || m_st.resources.back().nKind != kRasterResource) {
        Warn(IDS_XML_NO_BITMAP_DATA);
        return;
    }
    HBITMAP hCheck = MakeBitmap(bitmap);
    if (hCheck == nullptr) {
        Warn(IDS_XML_NO_BITMAP_DATA);
        return;
    }
    DeleteObject(hCheck);
    m_st.resources.back().bytes = std::move(bitmap);
}

void CXMLImportBuilder::SetMetafileResource(std::vector<std::uint8_t> bits)
{
    if (m_st.resources.empty() || m_st.resources.back().nKind != kMetafileResource) {
        Warn(IDS_XML_NO_BITMAP_DATA);
        return;
    }
    HENHMETAFILE hCheck = MakeMetafile(bits);
    if (hCheck == nullptr) {
        Warn(IDS_XML_NO_BITMAP_DATA);
        return;
    }
    DeleteEnhMetaFile(hCheck);
    m_st.resources.back().bytes = std::move(bits);
}

void CXMLImportBuilder::SetPictureResource(int nResource)
{
    if (m_st.pShape != nullptr)
        m_st.pictureResources.push_back({m_st.pShape, nResource});
}

void CXMLImportBuilder::LoadOleData(std::vector<std::uint8_t> data)
{
    auto* pObject = dynamic_cast<COleObj*>(m_st.pShape);
    if (pObject == nullptr) {
        Warn(IDS_XML_NO_OLE_DATA);
        return;
    }
    // An object that cannot be read keeps its bytes, as the native file
    // keeps them, and is written back unchanged.
    if (!pObject->ReadRecord(std::move(data), kOleRecordVersion, m_st.pDoc))
        Warn(IDS_XML_NO_OLE_DATA);
}

void CXMLImportBuilder::ProcessResources()
{
    for (const CXMLImportState::PictureResource& entry : m_st.pictureResources) {
        if (entry.pShape != nullptr)
            BindResource(*entry.pShape, entry.nResource);
    }
}

void CXMLImportBuilder::BindResource(CPaint& shape, int nResource)
{
    if (nResource < 1 || static_cast<std::size_t>(nResource) > m_st.resources.size())
        return;
    const CXMLImportState::Resource& resource = m_st.resources[static_cast<std::size_t>(nResource) - 1];
    if (resource.bytes.empty())
        return;
    if (resource.nKind == kRasterResource) {
        if (auto* pPicture = dynamic_cast<CRasterPicture*>(&shape)) {
            if (HBITMAP hBitmap = MakeBitmap(resource.bytes))
                pPicture->SetBitmapHandle(hBitmap, nullptr, 0, 0, FALSE);
        }
    } else if (resource.nKind == kMetafileResource) {
        if (auto* pPicture = dynamic_cast<CVectorPictureMF*>(&shape)) {
            if (HENHMETAFILE hMetafile = MakeMetafile(resource.bytes))
                pPicture->ReplaceMetafile(hMetafile);
        }
    }
}
