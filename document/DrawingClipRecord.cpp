// CDrawingClipRecord: reading the program's private clipboard record. The
// whole record is parsed (the icon record, position and hyperlink block
// too, whatever the caller keeps) so that damage anywhere in it is seen
// before any caller changes the page; the record code of the file format
// reads the shapes and checks their counts and lengths.
#include "document/DrawingClipRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "document/NativeFile.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"
#include "platform/ole/OleDataObject.h"

namespace {

// Every flag bit this program writes; any other is a newer program's.
constexpr int kKnownFlags = CDrawingClipRecord::kHasObject | CDrawingClipRecord::kHasOffset;

// The objects read for a record that turned out damaged belong to the
// host until deleted: give them back.
void DeleteReadItems(CPaint* pShape)
{
    if (pShape == nullptr)
        return;
    if (auto* pObject = dynamic_cast<COleObj*>(pShape)) {
        if (CEmbeddedItem* pItem = pObject->GetClientItem()) {
            pObject->SetClientItem(nullptr);
            pItem->Delete();
        }
    }
    const int nCount = pShape->GetMemberCount();
    for (int i = 0; i < nCount; ++i)
        DeleteReadItems(pShape->GetMember(i));
}

// The length of the icon record at the archive's position, read from a
// second archive over the same bytes: the icon's own loader gives up
// quietly on a damaged record, which would leave the main archive out of
// step. Throws when the record is not whole.
uint64_t IconRecordLength(const BYTE* pBytes, size_t nLength, uint64_t nOffset)
{
    CMemFile file(const_cast<BYTE*>(pBytes) + nOffset, static_cast<UINT>(nLength - nOffset));
    CArchive ar(&file, CArchive::load);
    CString strName;
    CString strDescription;
    DWORD nSize = 0;
    ar >> strName >> strDescription >> nSize;
    if (nSize > CIconRecord::kMaxDibBytes || nSize > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::badIndex);
    return (nLength - nOffset) - ar.GetRemainingBytes() + nSize;
}

// Bytes after the last field: zero padding of the block is allowed, any
// other byte is a field this program does not know.
bool OnlyPaddingLeft(CArchive& ar)
{
    BYTE by = 0;
    while (ar.GetRemainingBytes() > 0) {
        ar >> by;
        if (by != 0)
            return false;
    }
    return true;
}

}  // namespace

CDrawingClipRecord::CDrawingClipRecord() = default;
CDrawingClipRecord::~CDrawingClipRecord()
{
    if (m_pGroup != nullptr)
        DeleteReadItems(m_pGroup.get());
}

void CDrawingClipRecord::Clear()
{
    m_nFlags = 0;
    if (m_pGroup != nullptr)
        DeleteReadItems(m_pGroup.get());
    m_pGroup.reset();
    m_fonts.Clear();
    m_bLibraryItem = FALSE;
    m_pIcon.reset();
    m_bHasPosition = FALSE;
    m_position = CDPoint();
}

BOOL CDrawingClipRecord::Read(COleDataObject* pData, CLIPFORMAT cf, BOOL bWithPosition, CDocument* pDocument)
{
    Clear();
    if (pData == nullptr)
        return FALSE;
    HGLOBAL hData = pData->GetGlobalData(cf);
    if (hData == nullptr)
        return FALSE;
    BOOL bRead = FALSE;
    if (const auto* pBytes = static_cast<const BYTE*>(::GlobalLock(hData))) {
        bRead = Read(pBytes, ::GlobalSize(hData), bWithPosition, pDocument);
        ::GlobalUnlock(hData);
    }
    ::GlobalFree(hData);
    return bRead;
}

BOOL CDrawingClipRecord::Read(const BYTE* pBytes, size_t nLength, BOOL bWithPosition, CDocument* pDocument)
{
    Clear();
    if (pBytes == nullptr || nLength == 0 || nLength > std::numeric_limits<UINT>::max())
        return FALSE;
    auto pGroup = std::make_unique<CGroup>();
    try {
        CMemFile file(const_cast<BYTE*>(pBytes), static_cast<UINT>(nLength));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = pDocument;
        int nFlags = 0;
        ar >> nFlags;
        if ((nFlags & ~kKnownFlags) != 0)
            AfxThrowArchiveException(CArchiveException::badSchema);
        if (!pGroup->SerializeCells(ar, kNativeFileVersion))
            AfxThrowArchiveException(CArchiveException::badClass);
        m_fonts.SerializeNative(ar);
        int nLibrary = 0;
        ar >> nLibrary;
        if (nLibrary != 0 && nLibrary != 1)
            AfxThrowArchiveException(CArchiveException::badSchema);
        std::unique_ptr<CIconRecord> pIcon;
        if (nLibrary == 1) {
            const uint64_t nOffset = nLength - ar.GetRemainingBytes();
            const uint64_t nIconLength = IconRecordLength(pBytes, nLength, nOffset);
            pIcon = std::make_unique<CIconRecord>(nullptr, CString(), CString());
            pIcon->LoadNative(ar);
            if (nLength - ar.GetRemainingBytes() != nOffset + nIconLength)
                AfxThrowArchiveException(CArchiveException::badIndex);
        }
        CDPoint position;
        if ((nFlags & kHasOffset) != 0)
            ar >> position.x >> position.y;
        // The hyperlink block is checked, not kept: links name pages of
        // the document they came from.
        ar.m_pDocument = nullptr;
        pGroup->SerializeMembers(ar);
        if (!OnlyPaddingLeft(ar))
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar.Close();

        m_nFlags = nFlags;
        m_pGroup = std::move(pGroup);
        m_bLibraryItem = nLibrary == 1 ? TRUE : FALSE;
        if (bWithPosition) {
            m_pIcon = std::move(pIcon);
            // A library item is placed where the user puts it; a position
            // that is no number is none.
            if ((nFlags & kHasOffset) != 0 && nLibrary == 0 && std::isfinite(position.x)
                && std::isfinite(position.y)) {
                m_bHasPosition = TRUE;
                m_position = position;
            }
        }
        return TRUE;
    } catch (CException&) {
    } catch (std::bad_alloc&) {
    }
    DeleteReadItems(pGroup.get());
    Clear();
    return FALSE;
}
