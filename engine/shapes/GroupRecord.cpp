// CGroup's records on both archives: the members, each after its type code,
// then the group's own base record; and the block of hyperlink descriptions
// that travels with a group copied through the class library's archive.
#include "engine/shapes/Group.h"

#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/HyperlinkRecords.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeFactory.h"
#include "engine/shapes/ShapeRecordSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"

namespace {

// The fewest bytes a member takes on the engine's stream: its type code and
// the nine transform cells that every record begins with.
constexpr DWORD kMinMemberBytes = 4 + 7 * 9 + 2 * 2;
// The hyperlink block is read in steps of this size, so that memory grows
// only with what arrives; no block is larger than the maximum.
constexpr UINT kBlockStep = 64 * 1024;
constexpr int32_t kMaxBlockBytes = 1 << 28;

// How deep the group records being read on this thread nest.
thread_local int t_nReadDepth = 0;

class CReadDepthGuard {
public:
    CReadDepthGuard() { ++t_nReadDepth; }
    ~CReadDepthGuard() { --t_nReadDepth; }
    CReadDepthGuard(const CReadDepthGuard&) = delete;
    CReadDepthGuard& operator=(const CReadDepthGuard&) = delete;
    bool TooDeep() const { return t_nReadDepth > shaperecord::kMaxGroupDepth; }
};

// A path shape or connector without a section after reading has nothing to
// draw: the engine's reader leaves it out of the group. One with text stays,
// though: a text box shows its text, and a connector whose route is not yet
// laid out keeps its label.
bool IsEmptyPath(int nType, CPaint& shape)
{
    if (nType != SHAPE_PATH && nType != SHAPE_CONNECTOR)
        return false;
    return shape.GetSectionCount() < 1 && shape.GetText().IsEmpty();
}

// Reads nSize bytes of the class library's archive (a short archive throws
// endOfFile); with pData null they are skipped.
void ReadBlock(CArchive& ar, int32_t nSize, std::string* pData)
{
    if (nSize > kMaxBlockBytes)
        throw CArchiveException(CArchiveException::badIndex);
    char step[4096];
    UINT nLeft = static_cast<UINT>(nSize);
    while (nLeft > 0) {
        const UINT nWant = nLeft < kBlockStep ? nLeft : kBlockStep;
        const size_t nOld = pData != nullptr ? pData->size() : 0;
        UINT nRead = 0;
        if (pData != nullptr) {
            pData->resize(nOld + nWant);
            nRead = ar.Read(pData->data() + nOld, nWant);
        } else {
            nRead = ar.Read(step, nWant < sizeof(step) ? nWant : static_cast<UINT>(sizeof(step)));
        }
        if (nRead == 0)
            throw CArchiveException(CArchiveException::endOfFile);
        if (pData != nullptr)
            pData->resize(nOld + nRead);
        nLeft -= nRead;
    }
}

}  // namespace

void CGroup::Serialize(CArchiveEx& ar, int nVersion)
{
    if (ar.IsStoring()) {
        ar.WriteInt(GetMemberCount());
        for (const auto& pMember : m_Members) {
            ar.WriteInt(pMember->GetType());
            pMember->Serialize(ar, nVersion);
        }
        CPaint::Serialize(ar, nVersion);
        return;
    }

    CReadDepthGuard depth;
    if (depth.TooDeep())
        throw CArchiveException(CArchiveException::badSchema);
    const int32_t nCount = shaperecord::CheckedCount(ar, ar.ReadInt(), kMinMemberBytes);
    // The members are gathered first, so that a failed read leaves the
    // group's list as it was and frees what it had read.
    std::vector<std::unique_ptr<CPaint>> loaded;
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t nType = ar.ReadInt();
        std::unique_ptr<CPaint> pMember = NewShapeOfType(nType);
        if (!pMember)
            throw CArchiveException(CArchiveException::badClass);
        pMember->Serialize(ar, nVersion);
        if (!IsEmptyPath(nType, *pMember))
            loaded.push_back(std::move(pMember));
    }
    while (GetMemberCount() > 0)
        RemoveMember(GetMemberCount() - 1);
    for (auto& pMember : loaded) {
        pMember->SetParent(this);
        InsertMember(GetMemberCount(), std::move(pMember));
    }
    CPaint::Serialize(ar, nVersion);
}

int CGroup::SerializeCells(CArchive& ar, int nVersion)
{
    if (ar.IsStoring()) {
        ar << GetMemberCount();
        for (const auto& pMember : m_Members) {
            ar << pMember->GetType();
            if (pMember->SerializeCells(ar, nVersion) == 0)
                return 0;
        }
        return CPaint::SerializeCells(ar, nVersion);
    }

    CReadDepthGuard depth;
    if (depth.TooDeep())
        return 0;
    int nStored = 0;
    ar >> nStored;
    const int32_t nCount = shaperecord::CheckedCount(nStored);
    // Members are built as their records arrive (this archive cannot tell
    // what remains); every member read is kept, sections or not.
    std::vector<std::unique_ptr<CPaint>> loaded;
    for (int32_t i = 0; i < nCount; ++i) {
        int nType = 0;
        ar >> nType;
        std::unique_ptr<CPaint> pMember = NewShapeOfType(nType);
        if (!pMember || pMember->SerializeCells(ar, nVersion) == 0)
            return 0;
        loaded.push_back(std::move(pMember));
    }
    while (GetMemberCount() > 0)
        RemoveMember(GetMemberCount() - 1);
    for (auto& pMember : loaded) {
        pMember->SetParent(this);
        InsertMember(GetMemberCount(), std::move(pMember));
    }
    return CPaint::SerializeCells(ar, nVersion);
}

int CGroup::SerializeMembers(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (ar.m_pDocument != nullptr) {
            // The records in the engine's format, built in memory: the
            // group's own and its members', then the end of the records.
            CMemFile memory;
            CArchiveEx records(&memory, CArchiveEx::store);
            records.m_pDocument = ar.m_pDocument;
            SerializeHyperlink(records);
            records.WriteInt(HYPERLINK_END_OF_PAGE);
            records.Close();
            const DWORD nSize = memory.GetLength();
            std::string data(nSize, '\0');
            memory.SeekToBegin();
            memory.Read(data.data(), static_cast<UINT>(nSize));
            ar << static_cast<int>(nSize) << HYPERLINK_CHUNK_TAG;
            ar.Write(data.data(), static_cast<UINT>(nSize));
        }
        ar << HYPERLINK_END_OF_PAGE;
        return 1;
    }

    for (;;) {
        int nSize = 0;
        ar >> nSize;
        if (nSize <= 0)
            break;
        int nTag = 0;
        ar >> nTag;
        if (nTag != HYPERLINK_CHUNK_TAG || ar.m_pDocument == nullptr) {
            ReadBlock(ar, nSize, nullptr);
            continue;
        }
        std::string data;
        ReadBlock(ar, nSize, &data);
        CMemFile memory(reinterpret_cast<BYTE*>(data.data()), static_cast<UINT>(data.size()));
        CArchiveEx records(&memory, CArchiveEx::load);
        records.m_pDocument = ar.m_pDocument;
        try {
            ReadHyperlinkRecords(records, this);
        } catch (CArchiveException&) {
            // Records cut inside the block: the descriptions read before
            // stay; the block was read whole, so the archive is still in
            // step.
        }
    }
    return 1;
}
