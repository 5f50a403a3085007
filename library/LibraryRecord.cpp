// The shape library's record, on the engine's stream (the .tvl file) and on
// the class library's archive: the version, the name and four descriptions,
// the items (name, text, the master's type code and record), the icon strip
// and the font map. Readers check every count against the bytes the file
// still holds and gather the whole library before they change it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/ArchiveBitmap.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeFactory.h"
#include "library/Library.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/mfc/GdiObject.h"

namespace {

// Files before this version carry an unused int before every item.
constexpr int kNoItemPrefixFromVersion = 26;
// Files before this version end after the icon strip, without a font map.
constexpr int kFontMapFromVersion = 15;

// The fewest bytes an item takes: on the engine's stream the name's and the
// text's lengths and the type code; on the class library's archive two
// one-byte lengths and the type code; the unused int of old files on top.
constexpr uint64_t kMinItemBytes = 12;
constexpr uint64_t kMinNativeItemBytes = 6;
constexpr uint64_t kItemPrefixBytes = 4;

// The types a library's masters have: a group, a path shape, a raster
// picture, a connector, a metafile picture (no guide, no embedded object).
bool IsMasterType(int nType)
{
    switch (nType) {
    case SHAPE_GROUP:
    case SHAPE_PATH:
    case SHAPE_RASTER:
    case SHAPE_CONNECTOR:
    case SHAPE_METAFILE:
        return true;
    default:
        return false;
    }
}

// A new master of the type; null for a type that libraries do not hold.
std::unique_ptr<CPaint> NewMaster(int nType)
{
    return IsMasterType(nType) ? NewShapeOfType(nType) : nullptr;
}

// The type code of a master to be stored. A master no reader could make
// again is not written at all: the store fails before the file is spoiled.
int32_t StoredType(CPaint* pShape)
{
    if (pShape == nullptr || !IsMasterType(pShape->GetType()))
        throw CNotSupportedException();
    return pShape->GetType();
}

// The item count as stored, checked against what the rest of the file can
// hold; nMinItem is the fewest bytes one item takes.
int CheckedCount(int64_t nCount, uint64_t nRemaining, uint64_t nMinItem)
{
    if (nCount < 0 || nCount > CLibrary::kMaxItems || static_cast<uint64_t>(nCount) * nMinItem > nRemaining)
        throw CArchiveException(CArchiveException::badIndex);
    return static_cast<int>(nCount);
}

}  // namespace

struct CLibrary::LoadedItems {
    CString strName;
    CString strDescriptions[kDescriptionCount];
    std::vector<std::unique_ptr<CLibraryItem>> items;
    CBitmap strip;
    std::unique_ptr<CFontTable> pFonts = std::make_unique<CFontTable>();
};

void CLibrary::Serialize(CArchiveEx& ar)
{
    SerializeAtVersion(ar, kFileVersion);
}

void CLibrary::SerializeNative(CArchive& ar)
{
    SerializeNativeAtVersion(ar, kFileVersion);
}

void CLibrary::SerializeAtVersion(CArchiveEx& ar, int nVersion)
{
    if (ar.IsStoring())
        Store(ar, nVersion);
    else
        Load(ar);
}

void CLibrary::SerializeNativeAtVersion(CArchive& ar, int nVersion)
{
    if (ar.IsStoring())
        StoreNative(ar, nVersion);
    else
        LoadNative(ar);
}

void CLibrary::Store(CArchiveEx& ar, int nVersion)
{
    CFontTable fonts;
    CollectFonts(fonts);
    ar.WriteInt(nVersion);
    ArchiveWriteString(ar, m_strName);
    for (const CString& strDescription : m_strDescriptions)
        ArchiveWriteString(ar, strDescription);
    const int32_t n = GetItemCount();
    ar.WriteInt(n);
    for (const auto& pItem : m_Items) {
        CPaint* pShape = pItem->GetShape();
        const int32_t nType = StoredType(pShape);
        if (nVersion < kNoItemPrefixFromVersion)
            ar.WriteInt(0);
        ArchiveWriteString(ar, pItem->m_strName);
        ArchiveWriteString(ar, pItem->m_strText);
        ar.WriteInt(nType);
        pShape->SetViewContext(nullptr);
        pShape->Serialize(ar, nVersion);
    }
    if (n > 0)
        WriteIconStrip(ar);
    if (nVersion >= kFontMapFromVersion)
        fonts.Serialize(ar);
}

void CLibrary::Load(CArchiveEx& ar)
{
    LoadedItems loaded;
    const int32_t nVersion = ar.ReadInt();
    ArchiveReadString(ar, loaded.strName);
    for (CString& strDescription : loaded.strDescriptions)
        ArchiveReadString(ar, strDescription);
    int64_t nStored = ar.ReadInt();
    // A negative count -n stands for n items after one unused int; widened,
    // so that the most negative int cannot overflow.
    if (nStored < 0) {
        nStored = -nStored;
        ar.ReadInt();
    }
    const uint64_t nMinItem = kMinItemBytes + (nVersion < kNoItemPrefixFromVersion ? kItemPrefixBytes : 0);
    const int n = CheckedCount(nStored, ar.GetRemaining(), nMinItem);
    for (int i = 0; i < n; ++i) {
        auto pItem = std::make_unique<CLibraryItem>();
        if (nVersion < kNoItemPrefixFromVersion)
            ar.ReadInt();
        ArchiveReadString(ar, pItem->m_strName);
        ArchiveReadString(ar, pItem->m_strText);
        std::unique_ptr<CPaint> pShape = NewMaster(ar.ReadInt());
        if (pShape == nullptr)
            throw CArchiveException(CArchiveException::badClass);
        pShape->Serialize(ar, nVersion);
        pShape->SetDesc(CString());
        pItem->SetShape(std::move(pShape));
        loaded.items.push_back(std::move(pItem));
    }
    if (n > 0 && !ReadBitmap(ar, loaded.strip))
        throw CArchiveException(CArchiveException::badSchema);
    if (nVersion >= kFontMapFromVersion)
        loaded.pFonts->Serialize(ar);
    Commit(loaded);
}

void CLibrary::StoreNative(CArchive& ar, int nVersion)
{
    CFontTable fonts;
    CollectFonts(fonts);
    ar << static_cast<int>(nVersion);
    ar << m_strName;
    for (const CString& strDescription : m_strDescriptions)
        ar << strDescription;
    ar << static_cast<int>(GetItemCount());
    for (const auto& pItem : m_Items) {
        CPaint* pShape = pItem->GetShape();
        const int32_t nType = StoredType(pShape);
        if (nVersion < kNoItemPrefixFromVersion)
            ar << 0;
        ar << pItem->m_strName;
        ar << pItem->m_strText;
        ar << static_cast<int>(nType);
        pShape->SetViewContext(nullptr);
        if (pShape->SerializeCells(ar, nVersion) == 0)
            throw CNotSupportedException();
    }
    fonts.SerializeNative(ar);
}

void CLibrary::LoadNative(CArchive& ar)
{
    LoadedItems loaded;
    int nVersion = 0;
    ar >> nVersion;
    ar >> loaded.strName;
    for (CString& strDescription : loaded.strDescriptions)
        ar >> strDescription;
    int nStored = 0;
    ar >> nStored;
    const uint64_t nMinItem =
        kMinNativeItemBytes + (nVersion < kNoItemPrefixFromVersion ? kItemPrefixBytes : 0);
    const int n = CheckedCount(nStored, ar.GetRemainingBytes(), nMinItem);
    for (int i = 0; i < n; ++i) {
        auto pItem = std::make_unique<CLibraryItem>();
        if (nVersion < kNoItemPrefixFromVersion) {
            int nUnused = 0;
            ar >> nUnused;
        }
        ar >> pItem->m_strName;
        ar >> pItem->m_strText;
        int nType = 0;
        ar >> nType;
        std::unique_ptr<CPaint> pShape = NewMaster(nType);
        if (pShape == nullptr || pShape->SerializeCells(ar, nVersion) == 0)
            throw CArchiveException(CArchiveException::badClass);
        pShape->SetDesc(CString());
        pItem->SetShape(std::move(pShape));
        loaded.items.push_back(std::move(pItem));
    }
    loaded.pFonts->SerializeNative(ar);
    Commit(loaded);
}

void CLibrary::Commit(LoadedItems& loaded)
{
    m_strName = loaded.strName;
    for (int i = 0; i < kDescriptionCount; ++i)
        m_strDescriptions[i] = loaded.strDescriptions[i];
    for (auto& pItem : loaded.items)
        m_Items.push_back(std::move(pItem));
    if (loaded.strip.GetSafeHandle() != nullptr)
        AddIconStrip(loaded.strip);
    m_pFontTable = std::move(loaded.pFonts);
}
