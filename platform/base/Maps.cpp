// The concrete maps: their key and value operations over platform::MapCore,
// and the string hashes of HashKey.
#include "platform/base/Maps.h"

#include <cstring>

namespace {

using platform::MapElementOps;

// Bytes of a C string; null counts as the empty string.
UINT HashBytes(LPCTSTR psz)
{
    // FNV-1a: order-sensitive and cheap; MapCore mixes the result further.
    UINT h = 2166136261U;
    if (psz != nullptr) {
        for (; *psz != '\0'; ++psz) {
            // The cast keeps characters from 0x80 up from being sign-extended, which would flip
            // the upper bits of the hash.
            h ^= static_cast<BYTE>(*psz);
            h *= 16777619U;
        }
    }
    return h;
}

// Applied to every string key before it reaches MapCore, because MatchString hands the probe to
// strcmp, which must not get null.
LPCTSTR NonNull(LPCTSTR psz)
{
    return psz != nullptr ? psz : "";
}

// Word keys: the probe points to a WORD.
UINT HashWord(const void* probe)
{
    // The key's own value serves as the hash; Mix in MapCore spreads it over the buckets.
    return *static_cast<const WORD*>(probe);
}
bool MatchWord(const void* stored, const void* probe)
{
    return *static_cast<const WORD*>(stored) == *static_cast<const WORD*>(probe);
}
void ConstructWord(void* dst, const void* probe)
{
    std::memcpy(dst, probe, sizeof(WORD));
}

// Pointer keys: the probe points to a void*.
UINT HashPtr(const void* probe)
{
    auto v = reinterpret_cast<uintptr_t>(*static_cast<void* const*>(probe));
    // Drops the low four bits, which alignment often leaves zero, and folds in the upper half of a
    // 64-bit address. The widening cast keeps the shift by 32 valid where pointers have 32 bits.
    // Pointers 0x1230 and 0x1234 both give 0x123 and are told apart by MatchPtr.
    return static_cast<UINT>((v >> 4) ^ (static_cast<unsigned long long>(v) >> 32));
}
bool MatchPtr(const void* stored, const void* probe)
{
    return *static_cast<void* const*>(stored) == *static_cast<void* const*>(probe);
}
void ConstructPtr(void* dst, const void* probe)
{
    std::memcpy(dst, probe, sizeof(void*));
}

// String keys: the probe is the C string itself.
UINT HashString(const void* probe)
{
    return HashBytes(static_cast<LPCTSTR>(probe));
}
bool MatchString(const void* stored, const void* probe)
{
    // The comparison stops at the first zero byte, as HashBytes does, so keys that match also have
    // equal hashes.
    return std::strcmp(static_cast<const CString*>(stored)->str().c_str(), static_cast<LPCTSTR>(probe)) == 0;
}
void ConstructString(void* dst, const void* probe)
{
    ::new (dst) CString(static_cast<LPCTSTR>(probe));
}
// Serves for keys and, in the string-to-string map, for values too.
void DestroyString(void* p)
{
    static_cast<CString*>(p)->~CString();
}
// A CString value needs a real constructor call; zero-filled memory would not be a constructed
// object.
void ConstructEmptyString(void* p)
{
    ::new (p) CString();
}

// The entries follow the field order of MapElementOps. The last three are null: keys and values
// need no destructor, and a new value is zero-filled, so it starts as a null pointer. MapCore
// keeps the address of its table, so these tables must outlive every map.
constexpr MapElementOps kWordToPtrOps = {
    sizeof(WORD), alignof(WORD),  sizeof(void*), alignof(void*), &HashWord,
    &MatchWord,   &ConstructWord, nullptr,       nullptr,        nullptr,
};

constexpr MapElementOps kPtrToPtrOps = {
    sizeof(void*), alignof(void*), sizeof(void*), alignof(void*), &HashPtr,
    &MatchPtr,     &ConstructPtr,  nullptr,       nullptr,        nullptr,
};

// Only the key has a destructor to run. The values are plain pointers, and what they point to is
// left alone.
constexpr MapElementOps kStringToPtrOps = {
    sizeof(CString), alignof(CString), sizeof(void*),  alignof(void*), &HashString,
    &MatchString,    &ConstructString, &DestroyString, nullptr,        nullptr,
};

constexpr MapElementOps kStringToStringOps = {
    sizeof(CString), alignof(CString), sizeof(CString), alignof(CString),      &HashString,
    &MatchString,    &ConstructString, &DestroyString,  &ConstructEmptyString, &DestroyString,
};

}  // namespace

// Without this specialisation the pointer branch of the general template would hash the address,
// and equal texts at different addresses would get different hashes.
template <>
UINT HashKey<LPCTSTR>(LPCTSTR key)
{
    return HashBytes(key);
}

template <>
UINT HashKey<const CString&>(const CString& key)
{
    return HashBytes(key);
}

// CMap names HashKey<ARG_KEY> explicitly, so keys passed by value need their own specialisation.
// It gives the same hash as the other string forms.
template <>
UINT HashKey<CString>(CString key)
{
    return HashBytes(key);
}

// CMapWordToPtr

CMapWordToPtr::CMapWordToPtr()
    : m_core(kWordToPtrOps)
{
}

// The block size has no effect; nodes are allocated one at a time.
CMapWordToPtr::CMapWordToPtr(int nBlockSize)
    : m_core(kWordToPtrOps)
{
    (void)nBlockSize;
}

// Never adds a key. On a miss rValue keeps its old content, so the result must be tested first.
BOOL CMapWordToPtr::Lookup(WORD key, void*& rValue) const
{
    const void* p = m_core.Find(&key);
    if (p == nullptr)
        return FALSE;
    rValue = *static_cast<void* const*>(p);
    return TRUE;
}

// Adds a missing key with a null value, even when the caller only reads. The reference points into
// the node and stays valid while the table grows, until the key is removed.
void*& CMapWordToPtr::operator[](WORD key)
{
    return *static_cast<void**>(m_core.FindOrAdd(&key));
}

BOOL CMapWordToPtr::RemoveKey(WORD key)
{
    return m_core.Remove(&key) ? TRUE : FALSE;
}

void CMapWordToPtr::GetNextAssoc(POSITION& rNextPosition, WORD& rKey, void*& rValue) const
{
    const void* pKey = nullptr;
    void* pValue = nullptr;
    m_core.Next(rNextPosition, pKey, pValue);
    // A null key slot means the position was null; both outputs are then left unchanged.
    if (pKey == nullptr)
        return;
    rKey = *static_cast<const WORD*>(pKey);
    rValue = *static_cast<void**>(pValue);
}

// bAllocNow is ignored: the buckets are allocated when the first pair is added. MapCore takes the
// new size only while the map is empty.
void CMapWordToPtr::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    (void)bAllocNow;
    m_core.InitHashTable(hashSize);
}

// CMapPtrToPtr

CMapPtrToPtr::CMapPtrToPtr()
    : m_core(kPtrToPtrOps)
{
}

CMapPtrToPtr::CMapPtrToPtr(int nBlockSize)
    : m_core(kPtrToPtrOps)
{
    (void)nBlockSize;
}

BOOL CMapPtrToPtr::Lookup(void* key, void*& rValue) const
{
    // The probe is the address of the parameter, not the pointer itself: HashPtr and MatchPtr read
    // a void* through it and never touch what the key points to.
    const void* p = m_core.Find(&key);
    if (p == nullptr)
        return FALSE;
    rValue = *static_cast<void* const*>(p);
    return TRUE;
}

void*& CMapPtrToPtr::operator[](void* key)
{
    return *static_cast<void**>(m_core.FindOrAdd(&key));
}

// Frees the node only; the objects behind the key and the value remain the caller's concern.
BOOL CMapPtrToPtr::RemoveKey(void* key)
{
    return m_core.Remove(&key) ? TRUE : FALSE;
}

void CMapPtrToPtr::GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const
{
    const void* pKey = nullptr;
    void* pValue = nullptr;
    m_core.Next(rNextPosition, pKey, pValue);
    if (pKey == nullptr)
        return;
    rKey = *static_cast<void* const*>(pKey);
    rValue = *static_cast<void**>(pValue);
}

void CMapPtrToPtr::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    (void)bAllocNow;
    m_core.InitHashTable(hashSize);
}

// CMapStringToPtr

CMapStringToPtr::CMapStringToPtr()
    : m_core(kStringToPtrOps)
{
}

CMapStringToPtr::CMapStringToPtr(int nBlockSize)
    : m_core(kStringToPtrOps)
{
    (void)nBlockSize;
}

BOOL CMapStringToPtr::Lookup(LPCTSTR key, void*& rValue) const
{
    // The C string itself is the probe, without an address-of, and no CString is built for the
    // search.
    const void* p = m_core.Find(NonNull(key));
    if (p == nullptr)
        return FALSE;
    rValue = *static_cast<void* const*>(p);
    return TRUE;
}

// A CString key is constructed only when the text is new; a null key shares the entry of the empty
// string.
void*& CMapStringToPtr::operator[](LPCTSTR key)
{
    return *static_cast<void**>(m_core.FindOrAdd(NonNull(key)));
}

BOOL CMapStringToPtr::RemoveKey(LPCTSTR key)
{
    return m_core.Remove(NonNull(key)) ? TRUE : FALSE;
}

// The stored key is assigned to rKey, so the caller works with its own CString and cannot alter
// the key in the map.
void CMapStringToPtr::GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const
{
    const void* pKey = nullptr;
    void* pValue = nullptr;
    m_core.Next(rNextPosition, pKey, pValue);
    if (pKey == nullptr)
        return;
    rKey = *static_cast<const CString*>(pKey);
    rValue = *static_cast<void**>(pValue);
}

void CMapStringToPtr::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    (void)bAllocNow;
    m_core.InitHashTable(hashSize);
}

// CMapStringToString

CMapStringToString::CMapStringToString()
    : m_core(kStringToStringOps)
{
}

CMapStringToString::CMapStringToString(int nBlockSize)
    : m_core(kStringToStringOps)
{
    (void)nBlockSize;
}

// Assigns the stored text to rValue; on a miss rValue keeps its earlier text.
BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const
{
    const void* p = m_core.Find(NonNull(key));
    if (p == nullptr)
        return FALSE;
    rValue = *static_cast<const CString*>(p);
    return TRUE;
}

// A new key starts with an empty string, which SetAt then overwrites through the returned
// reference.
CString& CMapStringToString::operator[](LPCTSTR key)
{
    return *static_cast<CString*>(m_core.FindOrAdd(NonNull(key)));
}

// Destroys both strings of the pair, so a reference obtained from operator[] for this key must not
// be used afterwards.
BOOL CMapStringToString::RemoveKey(LPCTSTR key)
{
    return m_core.Remove(NonNull(key)) ? TRUE : FALSE;
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const
{
    const void* pKey = nullptr;
    void* pValue = nullptr;
    m_core.Next(rNextPosition, pKey, pValue);
    // Happens only for a null position; neither string is then assigned.
    if (pKey == nullptr)
        return;
    rKey = *static_cast<const CString*>(pKey);
    rValue = *static_cast<const CString*>(pValue);
}

void CMapStringToString::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    (void)bAllocNow;
    m_core.InitHashTable(hashSize);
}
