// The compound files' insides, shared by the storage and stream objects, the
// reader and the writer: a tree of elements in memory, name rules, and the
// state one opened file shares with every object made from it. Private to
// platform/ole.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/String.h"
#include "platform/ole/Storage.h"

namespace platform::storage {

// Compound files order names by length first, then by their folded code
// units; lookups and enumeration follow that order.
struct NameOrder {
    bool operator()(const std::u16string& a, const std::u16string& b) const
    {
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    }
};

struct Element;
using ElementPtr = std::shared_ptr<Element>;
using Bytes = std::vector<BYTE>;

// A storage or a stream. A stream's bytes are shared between copies of the
// tree (a transaction's working copy and what it was copied from) until one
// of them writes.
struct Element {
    DWORD type = STGTY_STORAGE;
    std::u16string name;  // as given when the element was made
    CLSID clsid = GUID_NULL;
    DWORD stateBits = 0;
    FILETIME ctime = {0, 0};
    FILETIME mtime = {0, 0};
    FILETIME atime = {0, 0};
    std::shared_ptr<Bytes> data;                               // streams; null when empty
    std::map<std::u16string, ElementPtr, NameOrder> children;  // storages; by folded name
};

ElementPtr NewElement(DWORD type, std::u16string name);
// A copy of the tree below e: new elements, stream bytes shared.
ElementPtr CopyTree(const Element& e);
// Makes dst hold what src holds (its name stays): the transaction step.
void AssignTree(Element& dst, const Element& src);
// The stream's bytes for writing: copied first when another tree shares
// them.
Bytes& WritableData(Element& e);
size_t DataSize(const Element& e);

// The longest element name, in UTF-16 code units.
constexpr size_t kMaxNameLength = 31;
// Checks a caller's element name: S_OK, STG_E_INVALIDPOINTER for null,
// STG_E_INVALIDNAME for an empty or over-long name or one with '/', '\',
// ':' or '!'.
HRESULT CheckName(LPCOLESTR pwcsName, std::u16string& name);
// The key a name is found by: every character in upper case (as compound
// files compare names), whatever the locale.
std::u16string FoldName(std::u16string_view name);

// A program path given as UTF-16 (as the storage functions take it), in the
// ANSI code page; false when the code page cannot hold it.
bool PathFromOleName(LPCOLESTR pwcsName, CString& path);
// A program path as UTF-16, for STATSTG.
std::u16string PathToOleName(const CString& path);

// The state that a root storage and everything opened below it share.
struct Session {
    CString strPath;  // the file; empty for a storage in memory
    bool bWritable = false;
    bool bDirty = false;            // changed since it was last written
    bool bDeleteOnRelease = false;  // remove the file at the root's last Release
    bool bWritten = false;          // this session wrote the file
};

// Reads the bytes of a compound file into a tree. S_OK; STG_E_INVALIDHEADER
// when they are not a compound file; STG_E_DOCFILECORRUPT when its structure
// is damaged. Nothing is allocated beyond what the bytes hold.
HRESULT ReadCompoundFile(const BYTE* pData, size_t nSize, ElementPtr& root);
// True when the bytes begin with the compound files' signature.
bool HasCompoundSignature(const BYTE* pData, size_t nSize);
// Writes the tree as a compound file to the program path strPath through
// CSaveFile: the file is replaced whole or left as it was. S_OK or a
// storage error (STG_E_ACCESSDENIED, STG_E_MEDIUMFULL, STG_E_WRITEFAULT...).
HRESULT WriteCompoundFile(const Element& root, const CString& strPath);

// The storage and stream objects.
HRESULT NewStorageObject(ElementPtr node, ElementPtr base, DWORD grfMode, std::shared_ptr<Session> session,
                         bool bRoot, IStorage** ppstg);
HRESULT NewStreamObject(ElementPtr element, DWORD grfMode, std::shared_ptr<Session> session, IStream** ppstm);

// Fills a STATSTG for element e (the name allocated unless STATFLAG_NONAME).
HRESULT FillStat(const Element& e, const std::u16string& name, DWORD grfMode, DWORD grfStatFlag,
                 STATSTG* pstatstg);

}  // namespace platform::storage
