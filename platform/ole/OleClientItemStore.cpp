// COleClientItem::Serialize: the item's own stored layout, in the document's
// archive with its data there or, unless the archive forces flat data, in the
// sub-storage "Embedding N" of a document with a root storage.
//
// Layout, little-endian through CArchive:
//   uint32 signature 0x54494F4B ("KOIT"), uint32 version (1 so far)
//   uint32 kind, uint32 draw aspect, int32 content cx, int32 content cy
//   uint32 flags: 1 the content extent is known, 2 the data is in a sub-storage
//   CString type name, CString extension, CString file name
//   flag 2: uint32 item number; the sub-storage holds the streams "ItemData",
//           "Picture" and "Icon" (an empty stream for what is absent)
//   else:   three blocks, each uint32 size and its bytes: data, picture, icon
// Pictures are enhanced-metafile bytes. A later version appends its fields
// after these and raises the number, so it still reads every older layout;
// a version above ours is refused.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/ole/OleItemDocument.h"

namespace {

constexpr uint32_t kSignature = 0x54494F4Bu;
constexpr uint32_t kVersion = 1;
constexpr uint32_t kFlagExtent = 1;
constexpr uint32_t kFlagStorage = 2;
// No block of an item is larger: data beyond it is damage.
constexpr uint32_t kMaxBlock = 256u << 20;
constexpr size_t kChunk = 65536;

const char16_t kDataStream[] = u"ItemData";
const char16_t kPictureStream[] = u"Picture";
const char16_t kIconStream[] = u"Icon";

std::u16string StorageName(DWORD dwNumber)
{
    const std::string name = "Embedding " + std::to_string(dwNumber);
    return std::u16string(name.begin(), name.end());
}

[[noreturn]] void ThrowBad()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Reads nBytes in pieces, so a size the data does not back allocates no
// more than what was actually read.
std::vector<BYTE> ReadBlock(CArchive& ar, uint32_t nBytes)
{
    if (nBytes > kMaxBlock)
        ThrowBad();
    std::vector<BYTE> bytes;
    while (bytes.size() < nBytes) {
        const size_t n = std::min(kChunk, nBytes - bytes.size());
        const size_t at = bytes.size();
        bytes.resize(at + n);
        if (ar.Read(bytes.data() + at, static_cast<UINT>(n)) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    return bytes;
}

void WriteBlock(CArchive& ar, const std::vector<BYTE>& bytes)
{
    ar << static_cast<unsigned>(bytes.size());
    if (!bytes.empty())
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void WriteStream(IStorage* pStorage, const char16_t* pszName, const std::vector<BYTE>& bytes)
{
    CComPtr<IStream> stream;
    HRESULT hr = pStorage->CreateStream(pszName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                        stream.Receive());
    ULONG nWritten = 0;
    if (SUCCEEDED(hr) && !bytes.empty())
        hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &nWritten);
    if (FAILED(hr) || nWritten != bytes.size())
        AfxThrowArchiveException(CArchiveException::generic);
}

std::vector<BYTE> ReadStream(IStorage* pStorage, const char16_t* pszName)
{
    CComPtr<IStream> stream;
    if (FAILED(pStorage->OpenStream(pszName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Receive())))
        ThrowBad();
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > kMaxBlock)
        ThrowBad();
    std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG nRead = 0;
    if (!bytes.empty()
        && (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &nRead))
            || nRead != bytes.size()))
        ThrowBad();
    return bytes;
}

HENHMETAFILE PictureFromBytes(const std::vector<BYTE>& bytes)
{
    if (bytes.empty())
        return nullptr;
    HENHMETAFILE hemf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    if (hemf == nullptr)
        ThrowBad();
    return hemf;
}

}  // namespace

void COleClientItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreData(ar);
    else
        LoadData(ar);
}

void COleClientItem::StoreData(CArchive& ar)
{
    IStorage* pRoot = m_pDocument != nullptr && !ar.m_bForceFlat ? m_pDocument->GetRootStorage() : nullptr;
    uint32_t flags = m_bContentExtent ? kFlagExtent : 0;
    if (pRoot != nullptr)
        flags |= kFlagStorage;
    ar << unsigned(kSignature) << unsigned(kVersion) << unsigned(m_kind) << unsigned(m_nDrawAspect);
    ar << int(m_sizeContent.cx) << int(m_sizeContent.cy) << unsigned(flags);
    ar << m_strTypeName << m_strExtension << m_strFileName;
    const std::vector<BYTE> picture = platform::EnhMetaFileBytes(m_hPicture);
    const std::vector<BYTE> icon = platform::EnhMetaFileBytes(m_hIcon);
    if (pRoot == nullptr) {
        WriteBlock(ar, m_data);
        WriteBlock(ar, picture);
        WriteBlock(ar, icon);
        return;
    }
    if (m_dwItemNumber == 0)
        m_dwItemNumber = m_pDocument->GetNewItemNumber();
    CComPtr<IStorage> storage;
    if (FAILED(pRoot->CreateStorage(StorageName(m_dwItemNumber).c_str(),
                                    STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                    storage.Receive())))
        AfxThrowArchiveException(CArchiveException::generic);
    WriteStream(storage.Get(), kDataStream, m_data);
    WriteStream(storage.Get(), kPictureStream, picture);
    WriteStream(storage.Get(), kIconStream, icon);
    if (FAILED(storage->Commit(STGC_DEFAULT)))
        AfxThrowArchiveException(CArchiveException::generic);
    ar << unsigned(m_dwItemNumber);
}

void COleClientItem::LoadData(CArchive& ar)
{
    unsigned signature = 0, version = 0, kind = 0, aspect = 0, flags = 0;
    int cx = 0, cy = 0;
    ar >> signature >> version;
    if (signature != kSignature)
        ThrowBad();
    if (version == 0 || version > kVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> kind >> aspect >> cx >> cy >> flags;
    if (kind > kindStatic || (aspect != DVASPECT_CONTENT && aspect != DVASPECT_ICON)
        || (flags & ~(kFlagExtent | kFlagStorage)) != 0)
        ThrowBad();
    Contents contents;
    contents.kind = static_cast<ItemKind>(kind);
    contents.nDrawAspect = aspect;
    contents.sizeContent = SIZE{cx, cy};
    contents.bContentExtent = (flags & kFlagExtent) != 0;
    ar >> contents.strTypeName >> contents.strExtension >> contents.strFileName;
    std::vector<BYTE> picture, icon;
    DWORD dwNumber = 0;
    if ((flags & kFlagStorage) == 0) {
        unsigned n = 0;
        ar >> n;
        contents.data = ReadBlock(ar, n);
        ar >> n;
        picture = ReadBlock(ar, n);
        ar >> n;
        icon = ReadBlock(ar, n);
    } else {
        unsigned number = 0;
        ar >> number;
        IStorage* pRoot = m_pDocument != nullptr ? m_pDocument->GetRootStorage() : nullptr;
        if (pRoot == nullptr || number == 0)
            ThrowBad();
        CComPtr<IStorage> storage;
        if (FAILED(pRoot->OpenStorage(StorageName(number).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                      nullptr, 0, storage.Receive())))
            ThrowBad();
        contents.data = ReadStream(storage.Get(), kDataStream);
        picture = ReadStream(storage.Get(), kPictureStream);
        icon = ReadStream(storage.Get(), kIconStream);
        dwNumber = number;
    }
    contents.hPicture = PictureFromBytes(picture);
    contents.hIcon = PictureFromBytes(icon);
    Adopt(contents);
    m_dwItemNumber = dwNumber;
}

std::vector<BYTE> COleClientItem::GetRecord()
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_bForceFlat = TRUE;
        StoreData(ar);
        ar.Close();
    }
    std::vector<BYTE> record(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!record.empty())
        file.Read(record.data(), static_cast<UINT>(record.size()));
    return record;
}

void COleClientItem::SetRecord(const std::vector<BYTE>& record)
{
    CMemFile file(const_cast<BYTE*>(record.data()), static_cast<UINT>(record.size()));
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    // The item keeps its place in the document's storage.
    const DWORD dwNumber = m_dwItemNumber;
    LoadData(ar);
    m_dwItemNumber = dwNumber;
}
