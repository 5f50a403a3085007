// The class library's hash maps: CMapWordToPtr, CMapPtrToPtr,
// CMapStringToPtr, CMapStringToString, and the template CMap. String keys
// compare case-sensitively, byte for byte. Iteration (GetStartPosition,
// GetNextAssoc) visits every pair exactly once in an unspecified order that
// may change whenever pairs are added. Removing the pair that GetNextAssoc
// just returned is safe during iteration; adding pairs is not.
#pragma once

#include <memory>
#include <new>
#include <type_traits>

#include "platform/base/MapCore.h"
#include "platform/base/Position.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Maps 16-bit numbers to untyped pointers. It adds only the conversion between typed arguments and
// the untyped slots of MapCore, which holds all the state. The map owns its nodes but not the
// objects its values point to.
class CMapWordToPtr {
public:
    CMapWordToPtr();
    // The block size is accepted for compatibility.
    explicit CMapWordToPtr(int nBlockSize);
    // The map owns its nodes through m_core, which cannot be copied either.
    CMapWordToPtr(const CMapWordToPtr&) = delete;
    CMapWordToPtr& operator=(const CMapWordToPtr&) = delete;

    int GetCount() const { return m_core.Count(); }
    BOOL IsEmpty() const { return m_core.Count() == 0; }
    BOOL Lookup(WORD key, void*& rValue) const;
    void*& operator[](WORD key);
    // Adds the key or overwrites its value; a replaced pointer is dropped without freeing what it
    // points to.
    void SetAt(WORD key, void* newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(WORD key);
    void RemoveAll() { m_core.RemoveAll(); }
    // Null for an empty map, so a loop must test the position before its first GetNextAssoc, and
    // again after each one.
    POSITION GetStartPosition() const { return m_core.Start(); }
    void GetNextAssoc(POSITION& rNextPosition, WORD& rKey, void*& rValue) const;
    // The number of buckets, not of pairs. It can change when a pair is added.
    UINT GetHashTableSize() const { return m_core.HashTableSize(); }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

private:
    platform::MapCore m_core;
};

// Keys are compared by address, never by what they point to, so two equal objects at different
// addresses are two keys. A null pointer is a valid key like any other.
class CMapPtrToPtr {
public:
    CMapPtrToPtr();
    explicit CMapPtrToPtr(int nBlockSize);
    CMapPtrToPtr(const CMapPtrToPtr&) = delete;
    CMapPtrToPtr& operator=(const CMapPtrToPtr&) = delete;

    int GetCount() const { return m_core.Count(); }
    BOOL IsEmpty() const { return m_core.Count() == 0; }
    BOOL Lookup(void* key, void*& rValue) const;
    // Not const, because a missing key is added; Lookup is the way to test for a key without
    // changing the map.
    void*& operator[](void* key);
    void SetAt(void* key, void* newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(void* key);
    // Frees the nodes and the buckets, but not the objects behind the stored keys and values.
    void RemoveAll() { m_core.RemoveAll(); }
    POSITION GetStartPosition() const { return m_core.Start(); }
    void GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const;
    UINT GetHashTableSize() const { return m_core.HashTableSize(); }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

private:
    platform::MapCore m_core;
};

// A null key pointer stands for the empty string.
class CMapStringToPtr {
public:
    CMapStringToPtr();
    explicit CMapStringToPtr(int nBlockSize);
    CMapStringToPtr(const CMapStringToPtr&) = delete;
    CMapStringToPtr& operator=(const CMapStringToPtr&) = delete;

    int GetCount() const { return m_core.Count(); }
    BOOL IsEmpty() const { return m_core.Count() == 0; }
    // FALSE means that the key is absent. A key stored with a null pointer gives TRUE and a null
    // rValue.
    BOOL Lookup(LPCTSTR key, void*& rValue) const;
    void*& operator[](LPCTSTR key);
    void SetAt(LPCTSTR key, void* newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(LPCTSTR key);
    void RemoveAll() { m_core.RemoveAll(); }
    POSITION GetStartPosition() const { return m_core.Start(); }
    // Gives the pair at the position and moves on, so after the last pair rNextPosition is null
    // while rKey and rValue are still valid.
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const;
    UINT GetHashTableSize() const { return m_core.HashTableSize(); }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

private:
    platform::MapCore m_core;
};

// A null key or value pointer stands for the empty string.
class CMapStringToString {
public:
    CMapStringToString();
    explicit CMapStringToString(int nBlockSize);
    CMapStringToString(const CMapStringToString&) = delete;
    CMapStringToString& operator=(const CMapStringToString&) = delete;

    int GetCount() const { return m_core.Count(); }
    BOOL IsEmpty() const { return m_core.Count() == 0; }
    BOOL Lookup(LPCTSTR key, CString& rValue) const;
    // The reference leads to the stored string itself, so assigning to it changes the map. It ends
    // with the removal of its key.
    CString& operator[](LPCTSTR key);
    // The key is added with an empty string first if it is new, then the text is assigned to it.
    void SetAt(LPCTSTR key, LPCTSTR newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(LPCTSTR key);
    void RemoveAll() { m_core.RemoveAll(); }
    POSITION GetStartPosition() const { return m_core.Start(); }
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;
    UINT GetHashTableSize() const { return m_core.HashTableSize(); }
    // Useful before filling a map with many pairs, since it avoids repeated doubling. A wish of
    // 1000 gives 1024 buckets at the first addition.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

private:
    platform::MapCore m_core;
};

// The hash of a CMap key. Integers and pointers are hashed as they are; the
// string forms by their bytes. Another key type specialises this template.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    // Pointer keys other than LPCTSTR are hashed by address, char* among them, since only the
    // exact type picks the string specialisation.
    if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
    } else {
        // Stops the build for class types that have no specialisation, instead of hashing them in
        // some arbitrary way.
        static_assert(std::is_integral_v<K> || std::is_enum_v<K>, "specialise HashKey for this key type");
        auto v = static_cast<unsigned long long>(key);
        // Folds the upper half into the lower so that 64-bit keys differing only in their upper
        // bits still get different hashes. A negative int is sign-extended first: -1 becomes 64
        // one-bits and folds to 0, the same hash as key 0. Such keys share a chain and are
        // separated by the comparison.
        return static_cast<UINT>(v ^ (v >> 32));
    }
}
// These declarations must be seen before a CMap with string keys is instantiated; otherwise the
// general template would be chosen.
template <>
UINT HashKey<LPCTSTR>(LPCTSTR key);
template <>
UINT HashKey<const CString&>(const CString& key);
template <>
UINT HashKey<CString>(CString key);

namespace platform {

// The map operations of CMap: the probe is a pointer to an ARG_KEY value.
template <class KEY, class ARG_KEY, class VALUE>
struct CMapOpsFor {
    using Probe = std::remove_reference_t<ARG_KEY>;
    // Probe is ARG_KEY without its reference, since a pointer to a reference cannot exist. HashKey
    // gets the full ARG_KEY, so const CString& and CString each reach their own specialisation.
    static UINT Hash(const void* probe) { return HashKey<ARG_KEY>(*static_cast<const Probe*>(probe)); }
    static bool Matches(const void* stored, const void* probe)
    {
        // KEY and ARG_KEY may differ as long as == accepts both. Keys that compare equal must also
        // hash equal, or the search looks in the wrong chain or skips the node on its stored hash.
        return *static_cast<const KEY*>(stored) == *static_cast<const Probe*>(probe);
    }
    static void ConstructKey(void* dst, const void* probe)
    {
        ::new (dst) KEY(*static_cast<const Probe*>(probe));
    }
    static void DestroyKey(void* p) { static_cast<KEY*>(p)->~KEY(); }
    // The parentheses value-initialise: a number or pointer starts as zero, a class runs its
    // default constructor. VALUE therefore needs one.
    static void ConstructValue(void* p) { ::new (p) VALUE(); }
    static void DestroyValue(void* p) { static_cast<VALUE*>(p)->~VALUE(); }

    // One table for each combination of types, with static storage because MapCore keeps its
    // address. The entries follow the field order of MapElementOps; a null destructor lets
    // FreeNode skip the call for trivial types.
    static constexpr MapElementOps kOps = {
        static_cast<int>(sizeof(KEY)),
        static_cast<int>(alignof(KEY)),
        static_cast<int>(sizeof(VALUE)),
        static_cast<int>(alignof(VALUE)),
        &Hash,
        &Matches,
        &ConstructKey,
        std::is_trivially_destructible_v<KEY> ? nullptr : &DestroyKey,
        &ConstructValue,
        std::is_trivially_destructible_v<VALUE> ? nullptr : &DestroyValue,
    };
};

}  // namespace platform

// Keys are compared with ==, hashed with HashKey<ARG_KEY>.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    CMap() = default;
    // The block size is ignored; m_core is set up by its member initialiser as in the default
    // constructor.
    explicit CMap(int nBlockSize) { (void)nBlockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    int GetCount() const { return m_core.Count(); }
    BOOL IsEmpty() const { return m_core.Count() == 0; }
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        // std::addressof gives the true address even if the key type overloads the & operator. The
        // pointer is needed only during the call, as a new node constructs its own KEY.
        const void* p = m_core.Find(std::addressof(key));
        if (p == nullptr)
            return FALSE;
        rValue = *static_cast<const VALUE*>(p);
        return TRUE;
    }
    // A missing key is added with a value-initialised VALUE. The reference survives growth of the
    // table, but not removal of its key.
    VALUE& operator[](ARG_KEY key) { return *static_cast<VALUE*>(m_core.FindOrAdd(std::addressof(key))); }
    // ARG_VALUE matters only here; it must be assignable to VALUE. A new key first gets a default
    // value, which is then replaced.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) { return m_core.Remove(std::addressof(key)) ? TRUE : FALSE; }
    void RemoveAll() { m_core.RemoveAll(); }
    POSITION GetStartPosition() const { return m_core.Start(); }
    // Assigns the stored key and value to the caller's objects, so KEY and VALUE must be
    // assignable.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const void* pKey = nullptr;
        void* pValue = nullptr;
        m_core.Next(rNextPosition, pKey, pValue);
        // Reached with a null position only; rKey and rValue stay as they were.
        if (pKey == nullptr)
            return;
        rKey = *static_cast<const KEY*>(pKey);
        rValue = *static_cast<const VALUE*>(pValue);
    }
    UINT GetHashTableSize() const { return m_core.HashTableSize(); }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        (void)bAllocNow;
        // Takes effect only while the map is empty, and the buckets are allocated with the first
        // pair whatever bAllocNow says.
        m_core.InitHashTable(hashSize);
    }

private:
    // Binds the untyped engine to the operations of these types. Each slot it returns must be cast
    // to the same KEY or VALUE, as the methods above do.
    platform::MapCore m_core{platform::CMapOpsFor<KEY, ARG_KEY, VALUE>::kOps};
};
