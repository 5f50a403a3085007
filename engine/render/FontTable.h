// The font map by id: a face record (CFontFace), an entry pairing a 16-bit id
// with a face (CFontEntry) and the table of entries in ascending id order
// (CFontTable). Character runs name their font by id; a drawing, a shape
// library and pasted data each carry one table. Also the program-wide default
// face, "Arial".
#pragma once

#include "platform/base/PtrArray.h"
#include "platform/base/String.h"
#include "platform/base/TypedArray.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CArchiveEx;

// A plain record: the face name first, then the character set byte, then the
// pitch-and-family byte (which the document's font operations use as a
// "not installed" mark). Copyable, so that font lists can hold it by value.
class CFontFace {
public:
    static constexpr int kNameSize = 32;

    // Copies at most 32 bytes of the name (null gives an empty name) and fills
    // the rest of the field with zero bytes; a name of 32 bytes or more keeps
    // no terminator. Multibyte names are cut at the byte count, as stored.
    void Set(LPCSTR pszName, BYTE nCharSet, BYTE nPitchAndFamily);
    void Copy(const CFontFace& other);
    // Equal character sets and byte-equal names (case-sensitive); the
    // pitch-and-family byte is not compared.
    bool IsEqual(const CFontFace& other) const;
    // Empty name, both bytes 0.
    void Clear();
    // The face record on both archives: the name's length and bytes, then
    // the character set. The pitch-and-family byte is not stored (0 when
    // read).
    void Serialize(CArchiveEx& ar);
    void SerializeNative(CArchive& ar);

    // The name as text: the bytes up to the first zero, at most 32.
    CString GetName() const;
    BYTE GetCharSet() const { return m_nCharSet; }
    BYTE GetPitchAndFamily() const { return m_nPitchAndFamily; }

    char m_szFaceName[kNameSize] = {};  // zero-terminated only when shorter than 32
    BYTE m_nCharSet = 0;                // a Windows character-set value, 0 = ANSI
    BYTE m_nPitchAndFamily = 0;
};

class CFontEntry {
public:
    // Id 0 and an empty face: what the file reader fills in.
    CFontEntry() = default;
    CFontEntry(WORD nID, const CFontFace& face);

    WORD GetID() const { return m_nID; }
    void SetID(WORD nID) { m_nID = nID; }
    const CFontFace& GetFace() const { return m_face; }
    CFontFace& GetFace() { return m_face; }

private:
    WORD m_nID = 0;
    CFontFace m_face;
};

// Entries are kept in ascending id order, ids compared as unsigned 16-bit
// values; only AppendEntry (for the file reader) can break that order. The
// counter is the last id handed out by GetOrAddID or appended by InsertEntry.
class CFontTable {
public:
    CFontTable() = default;
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;
    ~CFontTable();

    // Deletes every entry and sets the counter to 0.
    void Clear();

    // The entry with that id, or null. The walk stops at the first entry with
    // a greater id, so an entry placed out of order may not be found.
    CFontEntry* FindByID(WORD nID) const;
    // The first entry whose face IsEqual the given one, or null.
    CFontEntry* FindByFace(const CFontFace& face) const;
    // nID when that entry holds an equal face; else the id of the first entry
    // with an equal face; else a new entry appended with the counter plus one
    // as its id, which is returned (the counter wraps at 16 bits).
    WORD GetOrAddID(WORD nID, const CFontFace& face);
    // 1 when a new entry was placed before the first entry with a greater id
    // (or appended, which also sets the counter to nID); 0, with the table
    // unchanged, when the id exists.
    int InsertEntry(WORD nID, const CFontFace& face);

    // Access for the file code: the entries in table order, appending in
    // file order, and the counter.
    int GetSize() const { return m_entries.GetSize(); }
    // The n-th entry, or null outside the table.
    CFontEntry* GetAt(int nIndex) const;
    // Appends an entry as it stands, without ordering or touching the counter.
    CFontEntry* AppendEntry(WORD nID, const CFontFace& face);
    WORD GetCounter() const { return m_nCounter; }
    void SetCounter(WORD nCounter) { m_nCounter = nCounter; }

    // The font map record on the engine's stream and on the class library's
    // archive: the count, then each entry's 16-bit id and face. Loading
    // appends the entries in file order and takes the last one's id as the
    // counter.
    void Serialize(CArchiveEx& ar);
    void SerializeNative(CArchive& ar);

private:
    CTypedPtrArray<CPtrArray, CFontEntry*> m_entries;  // owned, deleted by Clear
    WORD m_nCounter = 0;
};

// The program-wide default face: "Arial", character set 0, pitch and family 0.
// It never changes, so tests need no reset.
const CFontFace& GetDefaultFontFace();
