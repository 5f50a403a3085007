// COleObj: its records. The class library's record is the base record and
// the item's own data; the engine's record wraps that record in a sized
// block, so that an item this program cannot read back is kept byte for
// byte and the rest of the file still reads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/shapes/OleObj.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "platform/mfc/Document.h"

namespace {

// The buffer of the archive over the inner record.
constexpr UINT kRecordBufferSize = 4096;

CEmbeddedItemHost* HostOf(CDocument* pDocument)
{
    return dynamic_cast<CEmbeddedItemHost*>(pDocument);
}

}  // namespace

CEmbeddedItem* COleObj::ReadItem(CArchive& ar, CEmbeddedItemHost* pHost)
{
    if (pHost == nullptr)
        AfxThrowNotSupportedException();
    CEmbeddedItem* pItem = pHost->CreateItemFromData(ar);
    if (pItem == nullptr)
        AfxThrowArchiveException(CArchiveException::generic);
    return pItem;
}

int COleObj::SerializeCells(CArchive& ar, int nVersion)
{
    return SerializeRecord(ar, nVersion, HostOf(ar.m_pDocument));
}

int COleObj::SerializeRecord(CArchive& ar, int nVersion, CEmbeddedItemHost* pHost)
{
    if (ar.IsStoring()) {
        // A record that could not be read at all goes back as it came.
        if (m_bUnreadableRecord) {
            ar.Write(m_UnreadableData.data(), static_cast<UINT>(m_UnreadableData.size()));
            return 1;
        }
        if (CPaint::SerializeCells(ar, nVersion) == 0)
            return 0;
        if (m_pClientItem != nullptr)
            m_pClientItem->WriteData(ar);
        else if (!m_UnreadableData.empty())
            ar.Write(m_UnreadableData.data(), static_cast<UINT>(m_UnreadableData.size()));
        return 1;
    }
    if (CPaint::SerializeCells(ar, nVersion) == 0)
        return 0;
    m_pClientItem = ReadItem(ar, pHost);
    m_UnreadableData.clear();
    m_bUnreadableRecord = false;
    return 1;
}

void COleObj::Serialize(CArchiveEx& ar, int nVersion)
{
    CPaint::Serialize(ar, nVersion);
    if (ar.IsStoring()) {
        CMemFile file(kRecordBufferSize);
        CArchive inner(&file, CArchive::store, kRecordBufferSize);
        inner.m_pDocument = ar.m_pDocument;
        // The record travels inside the map file: the item's data must too,
        // not in the document's temporary storage.
        inner.m_bForceFlat = TRUE;
        SerializeRecord(inner, nVersion, HostOf(ar.m_pDocument));
        inner.Close();
        const DWORD nSize = file.GetLength();
        // The size field is 32-bit.
        if (nSize > 0x7FFFFFFFu)
            AfxThrowArchiveException(CArchiveException::generic);
        std::vector<BYTE> record(nSize);
        file.SeekToBegin();
        if (nSize > 0 && file.Read(record.data(), nSize) != nSize)
            AfxThrowArchiveException(CArchiveException::generic);
        ar.WriteInt(static_cast<int32_t>(nSize));
        if (nSize > 0)
            ar.Write(record.data(), nSize);
        return;
    }
    const int32_t nSize = ar.ReadInt();
    if (nSize < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The size comes from the file: checked against what is left before
    // anything is allocated.
    if (static_cast<DWORD>(nSize) > ar.GetRemaining())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> record(static_cast<size_t>(nSize));
    if (nSize > 0 && ar.Read(record.data(), static_cast<UINT>(nSize)) != static_cast<UINT>(nSize))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ReadRecordBlock(record, nVersion, ar.m_pDocument);
}

bool COleObj::ReadRecord(std::vector<BYTE> record, int nVersion, CDocument* pDocument)
{
    ReadRecordBlock(record, nVersion, pDocument);
    return !m_bUnreadableRecord && m_UnreadableData.empty();
}

void COleObj::ReadRecordBlock(std::vector<BYTE>& record, int nVersion, CDocument* pDocument)
{
    CEmbeddedItemHost* pHost = HostOf(pDocument);
    m_pClientItem = nullptr;
    m_UnreadableData.clear();
    m_bUnreadableRecord = false;
    const size_t nSize = record.size();
    CMemFile file(record.data(), static_cast<UINT>(nSize));
    CArchive inner(&file, CArchive::load, kRecordBufferSize);
    inner.m_pDocument = pDocument;

    // The base record again, as the class library's record holds it. When
    // even that cannot be read the whole record is kept.
    bool bBase = false;
    try {
        bBase = CPaint::SerializeCells(inner, nVersion) != 0;
    } catch (CArchiveException&) {
        bBase = false;
    }
    if (!bBase) {
        m_UnreadableData = std::move(record);
        m_bUnreadableRecord = true;
        if (pHost != nullptr)
            pHost->NoteUnreadableItem();
        return;
    }
    const uint64_t nLeft = inner.GetRemainingBytes();
    // A shape that had no item stored none.
    if (nLeft == 0)
        return;
    const size_t nItemStart = nSize - static_cast<size_t>(nLeft);
    try {
        m_pClientItem = ReadItem(inner, pHost);
    } catch (CArchiveException&) {
        m_pClientItem = nullptr;
    } catch (CNotSupportedException&) {
        m_pClientItem = nullptr;
    }
    if (m_pClientItem != nullptr)
        return;
    // The item's data stay with the shape, to be written back unchanged.
    m_UnreadableData.assign(record.begin() + static_cast<std::ptrdiff_t>(nItemStart), record.end());
    if (pHost != nullptr)
        pHost->NoteUnreadableItem();
}
