// CVelmoraDoc: the tagged chunks after the content: hyperlink descriptions
// ("HYPL"), the mind-map settings ("MIND": the map layout and the format
// map), and chunks of other tags kept as they were read and written back.
// Each chunk is an int size, an int tag and its data.
#include <cstring>
#include <new>
#include <vector>

#include "document/NativeFile.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/HyperlinkRecords.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"

namespace {

// Writes a chunk whose data an archive built in the memory file.
void WriteChunk(CArchiveEx& ar, uint32_t nTag, CMemFile& data)
{
    const DWORD nSize = data.GetLength();
    std::vector<BYTE> bytes(nSize);
    data.SeekToBegin();
    if (nSize > 0 && data.Read(bytes.data(), nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::generic);
    ar.WriteUInt(nSize);
    ar.WriteUInt(nTag);
    if (nSize > 0)
        ar.Write(bytes.data(), nSize);
}

}  // namespace

void CVelmoraDoc::SerializeChunks(CArchiveEx& ar)
{
    if (ar.IsLoading()) {
        ReadChunks(ar);
        return;
    }
    SerializeHyperlinks(ar, nullptr);

    CMemFile mind;
    {
        CArchiveEx data(&mind, CArchiveEx::store);
        data.m_pDocument = this;
        data.WriteInt(kMindChunkVersion);
        // The int that would name the current page carries the map layout:
        // an opened map shows its first page anyway.
        data.WriteInt(m_Drawing.GetMapLayout());
        m_Drawing.GetFormatMap().Serialize(data, kMindChunkVersion);
        data.Close();
    }
    WriteChunk(ar, kChunkMindMap, mind);

    for (const CKeptChunk& chunk : m_KeptChunks) {
        const size_t nSize = chunk.hData != nullptr ? GlobalSize(chunk.hData) : 0;
        ar.WriteUInt(static_cast<uint32_t>(nSize));
        ar.WriteUInt(chunk.nTag);
        if (nSize == 0)
            continue;
        const void* pData = GlobalLock(chunk.hData);
        if (pData == nullptr)
            AfxThrowMemoryException();
        ar.Write(pData, static_cast<UINT>(nSize));
        GlobalUnlock(chunk.hData);
    }
}

void CVelmoraDoc::ReadChunks(CArchiveEx& ar)
{
    if (ar.m_pDocument == nullptr)
        ar.m_pDocument = this;
    // A short or cut list ends the loop; what was read before stays. A
    // chunk whose data is damaged inside keeps what it gave and the next
    // chunk is read, its size having framed it.
    try {
        while (ar.GetRemaining() >= 8) {
            const uint32_t nSize = ar.ReadUInt();
            const uint32_t nTag = ar.ReadUInt();
            if (nSize > ar.GetRemaining())
                break;
            std::vector<BYTE> bytes(nSize);
            if (nSize > 0 && ar.Read(bytes.data(), nSize) != nSize)
                break;
            if (nTag == kChunkHyperlinks || nTag == kChunkMindMap) {
                try {
                    CMemFile file(bytes.data(), nSize);
                    CArchiveEx data(&file, CArchiveEx::load);
                    data.m_pDocument = this;
                    if (nTag == kChunkHyperlinks) {
                        SerializeHyperlinks(data, nullptr);
                    } else {
                        const int32_t nVersion = data.ReadInt();
                        const int32_t nLayout = data.ReadInt();
                        m_Drawing.SetMapLayout(nLayout >= MAP_LAYOUT_RADIAL && nLayout <= MAP_LAYOUT_BOTTOM
                                                   ? nLayout
                                                   : MAP_LAYOUT_RADIAL);
                        CFormatMap& map = m_Drawing.GetFormatMap();
                        map.Serialize(data, nVersion);
                        map.ClearChanged();
                        if (nVersion == 1) {
                            m_Drawing.SetPrintSize(data.ReadByte());
                            m_Drawing.SetPrintSizeCount(data.ReadByte());
                        }
                    }
                } catch (const CException&) {
                    // This chunk gave what it could.
                }
                continue;
            }
            CKeptChunk chunk;
            chunk.nTag = nTag;
            if (nSize > 0) {
                chunk.hData = GlobalAlloc(GMEM_MOVEABLE, nSize);
                void* pData = chunk.hData != nullptr ? GlobalLock(chunk.hData) : nullptr;
                if (pData == nullptr) {
                    if (chunk.hData != nullptr)
                        GlobalFree(chunk.hData);
                    break;
                }
                memcpy(pData, bytes.data(), nSize);
                GlobalUnlock(chunk.hData);
            }
            try {
                m_KeptChunks.push_back(chunk);
            } catch (const std::bad_alloc&) {
                GlobalFree(chunk.hData);
                break;
            }
        }
    } catch (const CException&) {
        // The end of the data inside a chunk's size or tag.
    } catch (const std::bad_alloc&) {
        // A chunk too large for memory ends the list.
    }
}

void CVelmoraDoc::SerializeHyperlinks(CArchiveEx& ar, CGroup* pGroup)
{
    if (ar.IsStoring()) {
        CMemFile file;
        {
            CArchiveEx data(&file, CArchiveEx::store);
            data.m_pDocument = this;
            if (pGroup != nullptr) {
                pGroup->SerializeHyperlink(data);
                data.WriteInt(kHyperlinkPageEnd);
            } else {
                // The roots write no record of their own.
                for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
                    if (CGroup* pRoot = m_Drawing.GetPage(i)->GetRootGroup())
                        for (int n = 0; n < pRoot->GetMemberCount(); ++n)
                            pRoot->GetMember(n)->SerializeHyperlink(data);
                    data.WriteInt(kHyperlinkPageEnd);
                }
                data.WriteInt(kHyperlinkDataEnd);
            }
            data.Close();
        }
        WriteChunk(ar, kChunkHyperlinks, file);
        return;
    }

    if (pGroup != nullptr) {
        ReadHyperlinkRecords(ar, pGroup);
        return;
    }
    // Page by page up to the end marker; page ends beyond the last page
    // (never written by this program) leave the rest unread.
    for (int nPage = 0; nPage < m_Drawing.GetPageCount(); ++nPage) {
        if (ReadHyperlinkRecords(ar, m_Drawing.GetPage(nPage)->GetRootGroup()) == kHyperlinkDataEnd)
            return;
    }
}
