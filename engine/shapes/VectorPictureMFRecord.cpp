// CVectorPictureMF: its records on the engine's stream and on the class
// library's archive, which carry the same bytes: the placeable header kept
// with the picture, two padding bytes, and the enhanced metafile's bits.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/ArchiveForms.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

namespace {

// The header bytes as stored: the placeable header and two padding bytes.
constexpr size_t kStoredHeaderSize = CVectorPictureMF::kPlaceableHeaderSize + 2;

// Reads exactly nCount bytes; the end of the data throws endOfFile.
template <class Archive>
void ReadExact(Archive& ar, void* pBytes, UINT nCount)
{
    if (ar.Read(pBytes, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Passes over nCount bytes in small steps.
template <class Archive>
void SkipBytes(Archive& ar, UINT nCount)
{
    BYTE chunk[4096];
    while (nCount > 0) {
        const UINT n = std::min<UINT>(nCount, sizeof chunk);
        ReadExact(ar, chunk, n);
        nCount -= n;
    }
}

// The metafile's bits; empty without a metafile. Bits that cannot be
// fetched throw CMemoryException.
std::vector<BYTE> MetafileBits(HENHMETAFILE hMetafile)
{
    std::vector<BYTE> bits;
    if (hMetafile == nullptr)
        return bits;
    const UINT nSize = GetEnhMetaFileBits(hMetafile, 0, nullptr);
    // The count is a 32-bit int in the file.
    if (nSize == 0 || nSize > 0x7FFFFFFFu)
        AfxThrowMemoryException();
    try {
        bits.resize(nSize);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (GetEnhMetaFileBits(hMetafile, nSize, bits.data()) != nSize)
        AfxThrowMemoryException();
    return bits;
}

template <class Archive>
void StorePicture(Archive& ar, const BYTE* pHeader, HENHMETAFILE hMetafile)
{
    // Fetched first: a failure writes nothing of the picture.
    const std::vector<BYTE> bits = MetafileBits(hMetafile);
    BYTE header[kStoredHeaderSize] = {};
    std::copy(pHeader, pHeader + CVectorPictureMF::kPlaceableHeaderSize, header);
    ar.Write(header, sizeof header);
    WriteInt(ar, static_cast<int32_t>(bits.size()));
    if (!bits.empty())
        ar.Write(bits.data(), static_cast<UINT>(bits.size()));
}

// Reads the picture: the header goes into pHeader and the metafile of the
// bits (null when there are none, or when no buffer could be had for them)
// into the holder's place, both only once the whole picture was read.
template <class Archive>
void LoadPicture(Archive& ar, BYTE* pHeader, HENHMETAFILE& hTaken)
{
    BYTE header[kStoredHeaderSize];
    ReadExact(ar, header, sizeof header);
    const int32_t nCount = ReadInt(ar);
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count comes from the file: checked against what is left before
    // anything is allocated.
    if (uint64_t(nCount) > BytesLeft(ar))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    HENHMETAFILE hMetafile = nullptr;
    if (nCount > 0) {
        std::vector<BYTE> bits;
        bool bBuffer = true;
        try {
            bits.resize(size_t(nCount));
        } catch (const std::bad_alloc&) {
            bBuffer = false;
        }
        if (bBuffer) {
            ReadExact(ar, bits.data(), UINT(nCount));
            hMetafile = SetEnhMetaFileBits(UINT(nCount), bits.data());
            if (hMetafile == nullptr)
                AfxThrowArchiveException(CArchiveException::badIndex);
        } else {
            SkipBytes(ar, UINT(nCount));
        }
    }
    std::copy(header, header + CVectorPictureMF::kPlaceableHeaderSize, pHeader);
    hTaken = hMetafile;
}

}  // namespace

void CVectorPictureMF::Serialize(CArchiveEx& ar, int nVersion)
{
    CPaint::Serialize(ar, nVersion);
    if (ar.IsStoring()) {
        StorePicture(ar, m_PlaceableHeader, m_Metafile);
        return;
    }
    HENHMETAFILE hMetafile = nullptr;
    LoadPicture(ar, m_PlaceableHeader, hMetafile);
    TakeMetafile(hMetafile);
}

int CVectorPictureMF::SerializeCells(CArchive& ar, int nVersion)
{
    if (CPaint::SerializeCells(ar, nVersion) == 0)
        return 0;
    if (ar.IsStoring()) {
        StorePicture(ar, m_PlaceableHeader, m_Metafile);
        return 1;
    }
    HENHMETAFILE hMetafile = nullptr;
    LoadPicture(ar, m_PlaceableHeader, hMetafile);
    TakeMetafile(hMetafile);
    return 1;
}
