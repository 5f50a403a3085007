// The stored forms of the font map and of one face, on the engine's stream
// and on the class library's archive. Both archives carry the same bytes:
// the name's length as an int, the name's bytes, the character set; a map is
// a count, then each entry's 16-bit id and face.
#include "engine/render/FontTable.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/ArchiveForms.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

namespace {

// The longest name a face keeps with its terminator in the 32-byte field.
constexpr int kMaxStoredName = CFontFace::kNameSize - 1;
// The fewest bytes a face and a map entry take: an empty name's length and
// the character set, then the id before it.
constexpr uint64_t kMinFaceBytes = 4 + 1;
constexpr uint64_t kMinEntryBytes = 2 + kMinFaceBytes;
// Ids are 16 bits wide, so a map written by the program never holds more.
constexpr int32_t kMaxEntries = 0x10000;

[[noreturn]] void ThrowDamaged()
{
    throw CArchiveException(CArchiveException::endOfFile);
}

// The two archives' primitives under one set of names.
void WriteWord(CArchiveEx& ar, WORD w)
{
    ar.WriteWord(w);
}
void WriteWord(CArchive& ar, WORD w)
{
    ar << w;
}
WORD ReadWord(CArchiveEx& ar)
{
    return ar.ReadWord();
}
WORD ReadWord(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w;
}
void WriteByte(CArchiveEx& ar, BYTE by)
{
    ar.WriteByte(by);
}
void WriteByte(CArchive& ar, BYTE by)
{
    ar << by;
}
BYTE ReadByte(CArchiveEx& ar)
{
    return ar.ReadByte();
}
BYTE ReadByte(CArchive& ar)
{
    BYTE by = 0;
    ar >> by;
    return by;
}

// Exactly nCount bytes into pBuffer, else the data is short.
template <typename Archive>
void ReadExactly(Archive& ar, void* pBuffer, UINT nCount)
{
    if (nCount > 0 && ar.Read(pBuffer, nCount) != nCount)
        ThrowDamaged();
}

// At most 31 bytes of the name, so that a reader keeps all of it with its
// terminator.
template <typename Archive>
void StoreFace(Archive& ar, const CFontFace& face)
{
    const int nLength = static_cast<int>(strnlen(face.m_szFaceName, kMaxStoredName));
    WriteInt(ar, nLength);
    if (nLength > 0)
        ar.Write(face.m_szFaceName, static_cast<UINT>(nLength));
    WriteByte(ar, face.m_nCharSet);
}

// The whole stored name is consumed, so that a longer name than the field
// holds leaves the stream at the next field; only its first 31 bytes are
// kept. A length is read as its absolute value, as strings are.
template <typename Archive>
void LoadFace(Archive& ar, CFontFace& face)
{
    const int32_t nStored = ReadInt(ar);
    const uint64_t nLength = static_cast<uint64_t>(std::llabs(static_cast<long long>(nStored)));
    if (nLength > BytesLeft(ar))
        ThrowDamaged();
    char szName[CFontFace::kNameSize] = {};
    const UINT nKept = static_cast<UINT>(nLength < kMaxStoredName ? nLength : kMaxStoredName);
    ReadExactly(ar, szName, nKept);
    for (uint64_t nLeft = nLength - nKept; nLeft > 0;) {
        char scratch[256];
        const UINT nStep = static_cast<UINT>(nLeft < sizeof scratch ? nLeft : sizeof scratch);
        ReadExactly(ar, scratch, nStep);
        nLeft -= nStep;
    }
    const BYTE nCharSet = ReadByte(ar);
    face.Set(szName, nCharSet, 0);
}

template <typename Archive>
void SerializeFace(Archive& ar, CFontFace& face)
{
    if (ar.IsStoring())
        StoreFace(ar, face);
    else
        LoadFace(ar, face);
}

// Loading appends to what the table holds; an entry is added only once its
// face is read whole, so a short record leaves the entries read before it.
template <typename Archive>
void SerializeTable(Archive& ar, CFontTable& table)
{
    if (ar.IsStoring()) {
        WriteInt(ar, table.GetSize());
        for (int i = 0; i < table.GetSize(); ++i) {
            CFontEntry* pEntry = table.GetAt(i);
            WriteWord(ar, pEntry->GetID());
            StoreFace(ar, pEntry->GetFace());
        }
        return;
    }
    const int32_t nCount = ReadInt(ar);
    if (nCount < 0 || nCount > kMaxEntries || static_cast<uint64_t>(nCount) * kMinEntryBytes > BytesLeft(ar))
        ThrowDamaged();
    for (int32_t i = 0; i < nCount; ++i) {
        const WORD nID = ReadWord(ar);
        CFontFace face;
        LoadFace(ar, face);
        table.AppendEntry(nID, face);
    }
    if (table.GetSize() > 0)
        table.SetCounter(table.GetAt(table.GetSize() - 1)->GetID());
}

}  // namespace

void CFontFace::Serialize(CArchiveEx& ar)
{
    SerializeFace(ar, *this);
}

void CFontFace::SerializeNative(CArchive& ar)
{
    SerializeFace(ar, *this);
}

void CFontTable::Serialize(CArchiveEx& ar)
{
    SerializeTable(ar, *this);
}

void CFontTable::SerializeNative(CArchive& ar)
{
    SerializeTable(ar, *this);
}
