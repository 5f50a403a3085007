// The storage of a compound file and its element enumerator. A direct
// storage works on its element in the tree it was opened from; a transacted
// one works on a copy that Commit makes its base (for a root: the file) and
// Revert drops. Everything lives in memory until a root commits.
#include "platform/ole/StorageInternal.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "platform/base/CodePage.h"
#include "platform/ole/ComObject.h"

namespace platform::storage {

namespace {

bool IsExcluded(SNB snb, const std::u16string& key)
{
    // A null list excludes nothing, and the list ends at its first null entry. The key comes in
    // already folded, so the folding here is for the caller's names alone; a name that differs
    // only in case still matches.
    for (; snb && *snb; ++snb) {
        if (FoldName(std::u16string_view(*snb)) == key)
            return true;
    }
    return false;
}

// Walks a fixed list of element pointers with a position of its own. The pointers are copied from
// the storage, not the elements, so children created or destroyed later do not change the walk,
// while a rename shows in the entries not yet fetched.
class CEnumObject final : public CComObjectBase<IEnumSTATSTG, IID_IEnumSTATSTG> {
public:
    explicit CEnumObject(std::shared_ptr<std::vector<ElementPtr>> elements)
        : m_pElements(std::move(elements))
    {
    }

    // Fills up to celt entries from the current position; the caller frees the names in them. With
    // three elements, Next(2) gives two and S_OK, a second Next(2) gives one and S_FALSE. A null
    // rgelt is accepted only when celt is 0.
    HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override
    {
        // Cleared before any check, so that an error return reports no entries.
        if (pceltFetched)
            *pceltFetched = 0;
        if (!rgelt && celt > 0)
            return STG_E_INVALIDPOINTER;
        ULONG fetched = 0;
        while (fetched < celt && m_nNext < m_pElements->size()) {
            const Element& e = *(*m_pElements)[m_nNext];
            const HRESULT hr = FillStat(e, e.name, 0, STATFLAG_DEFAULT, &rgelt[fetched]);
            if (FAILED(hr)) {
                // On an error the caller gets no count, so it cannot know which names to free. The
                // names already allocated in this call are released here.
                for (ULONG i = 0; i < fetched; ++i)
                    CoTaskMemFree(rgelt[i].pwcsName);
                return hr;
            }
            ++fetched;
            ++m_nNext;
        }
        if (pceltFetched)
            *pceltFetched = fetched;
        return fetched == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        // m_nNext never passes the list's size, so this subtraction cannot wrap. With five
        // elements and the position at 3, Skip(4) finds 2 left, moves to 5 and returns S_FALSE.
        const size_t left = m_pElements->size() - m_nNext;
        m_nNext += std::min<size_t>(celt, left);
        return celt <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumSTATSTG** ppenum) override
    {
        if (!ppenum)
            return STG_E_INVALIDPOINTER;
        // The clone shares the list, which nothing changes once it is built, and copies the
        // position; after that the two advance separately.
        auto* clone = new CEnumObject(m_pElements);
        clone->m_nNext = m_nNext;
        *ppenum = clone;
        return S_OK;
    }

private:
    ~CEnumObject() override = default;

    std::shared_ptr<std::vector<ElementPtr>> m_pElements;  // as they were when enumeration began
    size_t m_nNext = 0;
};

// One class serves four cases: root or nested, direct or transacted. A base pointer marks a
// transacted storage, m_bRoot the one that deals with the file. Changes go to m_pNode and set the
// session's dirty flag, which tells the root's next write that there is something to save.
class CStorageObject final : public CComObjectBase<IStorage, IID_IStorage> {
public:
    CStorageObject(ElementPtr node, ElementPtr base, DWORD grfMode, std::shared_ptr<Session> session,
                   bool bRoot)
        : m_pNode(std::move(node))
        , m_pBase(std::move(base))
        , m_grfMode(grfMode)
        , m_pSession(std::move(session))
        , m_bRoot(bRoot)
    {
    }

    HRESULT CreateStream(LPCOLESTR pwcsName, DWORD grfMode, DWORD, DWORD, IStream** ppstm) override
    {
        if (!ppstm)
            return STG_E_INVALIDPOINTER;
        *ppstm = nullptr;
        std::u16string name;
        // The name and the access bits are checked before the access rights, so a malformed call
        // gets its own error even on a read-only storage.
        HRESULT hr = CheckChildMode(pwcsName, grfMode, name);
        if (FAILED(hr))
            return hr;
        // Both sides must allow writing: this storage, because its list of children changes, and
        // the requested mode, because a new stream opened for reading could never be filled.
        if (!Writable() || (grfMode & 3) == STGM_READ)
            return STG_E_ACCESSDENIED;
        if (grfMode & STGM_TRANSACTED)
            return STG_E_INVALIDFLAG;  // streams have no transactions
        const std::u16string key = FoldName(name);
        // Storages and streams share one set of names, so a storage called "Data" also blocks a
        // stream called "DATA". With STGM_CREATE the new element takes the place of either kind.
        if (m_pNode->children.count(key) && !(grfMode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        ElementPtr element = NewElement(STGTY_STREAM, name);
        // The tree keeps one reference and the local pointer another, which is then handed to the
        // stream object. An element replaced here leaves the tree but lives on while some object
        // still holds it.
        m_pNode->children[key] = element;
        m_pSession->bDirty = true;
        return NewStreamObject(std::move(element), grfMode, m_pSession, ppstm);
    }

    HRESULT OpenStream(LPCOLESTR pwcsName, void*, DWORD grfMode, DWORD, IStream** ppstm) override
    {
        if (!ppstm)
            return STG_E_INVALIDPOINTER;
        *ppstm = nullptr;
        std::u16string name;
        HRESULT hr = CheckChildMode(pwcsName, grfMode, name);
        if (FAILED(hr))
            return hr;
        if (grfMode & (STGM_TRANSACTED | STGM_CREATE | STGM_CONVERT | STGM_DELETEONRELEASE))
            return STG_E_INVALIDFLAG;
        // A storage under this name counts as not found, because the type is part of the search.
        ElementPtr element = Find(name, STGTY_STREAM);
        if (!element)
            return STG_E_FILENOTFOUND;
        // A child cannot be opened with more rights than its parent: writing through it would
        // change the parent's tree.
        if ((grfMode & 3) != STGM_READ && !Writable())
            return STG_E_ACCESSDENIED;
        return NewStreamObject(std::move(element), grfMode, m_pSession, ppstm);
    }

    HRESULT CreateStorage(LPCOLESTR pwcsName, DWORD grfMode, DWORD, DWORD, IStorage** ppstg) override
    {
        if (!ppstg)
            return STG_E_INVALIDPOINTER;
        *ppstg = nullptr;
        std::u16string name;
        HRESULT hr = CheckChildMode(pwcsName, grfMode, name);
        if (FAILED(hr))
            return hr;
        if (!Writable() || (grfMode & 3) == STGM_READ)
            return STG_E_ACCESSDENIED;
        // The same rules as in CreateStream, but the mode may ask for a transaction here;
        // OpenChild then gives the caller a working copy of the empty element already placed in
        // the tree.
        const std::u16string key = FoldName(name);
        if (m_pNode->children.count(key) && !(grfMode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        ElementPtr element = NewElement(STGTY_STORAGE, name);
        m_pNode->children[key] = element;
        m_pSession->bDirty = true;
        return OpenChild(std::move(element), grfMode, ppstg);
    }

    HRESULT OpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, LPOLESTR* snbExclude,
                        DWORD, IStorage** ppstg) override
    {
        if (!ppstg)
            return STG_E_INVALIDPOINTER;
        *ppstg = nullptr;
        if (pstgPriority || snbExclude)
            return STG_E_INVALIDPARAMETER;  // nothing here opens storages that way
        std::u16string name;
        HRESULT hr = CheckChildMode(pwcsName, grfMode, name);
        if (FAILED(hr))
            return hr;
        if (grfMode & (STGM_CREATE | STGM_CONVERT | STGM_DELETEONRELEASE))
            return STG_E_INVALIDFLAG;
        ElementPtr element = Find(name, STGTY_STORAGE);
        if (!element)
            return STG_E_FILENOTFOUND;
        if ((grfMode & 3) != STGM_READ && !Writable())
            return STG_E_ACCESSDENIED;
        // Direct or transacted is decided by the mode given for this child, not by how this
        // storage was opened.
        return OpenChild(std::move(element), grfMode, ppstg);
    }

    HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, LPOLESTR* snbExclude,
                   IStorage* pstgDest) override
    {
        if (!pstgDest)
            return STG_E_INVALIDPOINTER;
        // Refused before anything is written, so that the destination is still as it was. The
        // pointer comparison is a shortcut for the plainest case; LiesWithin searches the tree
        // below.
        if (pstgDest == this || LiesWithin(*m_pNode, pstgDest))
            return STG_E_ACCESSDENIED;
        bool bStorages = true, bStreams = true;
        for (DWORD i = 0; rgiidExclude && i < ciidExclude; ++i) {
            if (rgiidExclude[i] == IID_IStorage)
                bStorages = false;
            else if (rgiidExclude[i] == IID_IStream)
                bStreams = false;
        }
        // The class goes first, so a destination that refuses changes normally fails here, before
        // any child is copied. A later failure leaves the children copied so far in place.
        HRESULT hr = pstgDest->SetClass(m_pNode->clsid);
        if (FAILED(hr))
            return hr;
        // A snapshot of the children, in case the destination lies below.
        const auto children = m_pNode->children;
        for (const auto& [key, child] : children) {
            if (IsExcluded(snbExclude, key))
                continue;
            if ((child->type == STGTY_STREAM && !bStreams) || (child->type == STGTY_STORAGE && !bStorages))
                continue;
            // Merging lets a child storage that exists on both sides keep the destination's own
            // elements; a stream of the same name is replaced.
            hr = CopyElement(*child, pstgDest, child->name.c_str(), true);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }

    HRESULT MoveElementTo(LPCOLESTR pwcsName, IStorage* pstgDest, LPCOLESTR pwcsNewName,
                          DWORD grfFlags) override
    {
        if (!pstgDest)
            return STG_E_INVALIDPOINTER;
        if (grfFlags != STGMOVE_MOVE && grfFlags != STGMOVE_COPY)
            return STG_E_INVALIDFLAG;
        std::u16string name, newName;
        HRESULT hr = CheckName(pwcsName, name);
        if (SUCCEEDED(hr))
            hr = CheckName(pwcsNewName, newName);
        if (FAILED(hr))
            return hr;
        // Checked before the copy is made: a move that could not remove its source would otherwise
        // leave the element in both places.
        if (grfFlags == STGMOVE_MOVE && !Writable())
            return STG_E_ACCESSDENIED;
        ElementPtr element = Find(name, 0);
        if (!element)
            return STG_E_FILENOTFOUND;
        // Source and target are the same entry. A move has nothing to do, while a copy would
        // replace the element it reads from.
        if (pstgDest == this && FoldName(name) == FoldName(newName))
            return grfFlags == STGMOVE_MOVE ? S_OK : STG_E_ACCESSDENIED;
        // Only a storage can contain the destination, so streams skip the search.
        if (element->type == STGTY_STORAGE && LiesWithin(*element, pstgDest))
            return STG_E_ACCESSDENIED;
        // Without merging, a storage already at the new name is replaced whole instead of
        // receiving the elements beside its own.
        hr = CopyElement(*element, pstgDest, newName.c_str(), false);
        if (FAILED(hr))
            return hr;
        // The source goes last, once the copy is complete, so a failed copy never costs the caller
        // the element.
        if (grfFlags == STGMOVE_MOVE)
            hr = DestroyElement(pwcsName);
        return hr;
    }

    HRESULT Commit(DWORD) override
    {
        if (m_pBase) {
            if (m_bRoot) {
                // The file is written before the base is renewed. In the other order, a failed
                // write would leave Revert returning to a state that never reached the file.
                const HRESULT hr = WriteFile();
                if (FAILED(hr))
                    return hr;  // the file and the base are as they were
                // The base has to be a separate tree: if it shared elements with m_pNode, later
                // changes would alter both and Revert would have nothing to go back to.
                m_pBase = CopyTree(*m_pNode);
            } else {
                // A nested commit reaches no further than the tree this storage was opened from.
                // If a parent is transacted too, its own Commit must follow before the change goes
                // on towards the file.
                AssignTree(*m_pBase, *m_pNode);
                m_pSession->bDirty = true;
            }
            return S_OK;
        }
        // A direct nested storage has already changed its parent's tree, so there is nothing left
        // to pass on.
        return m_bRoot ? WriteFile() : S_OK;
    }

    HRESULT Revert() override
    {
        // Objects opened below keep working on the elements they hold, which
        // no longer belong to this storage.
        if (m_pBase)
            AssignTree(*m_pNode, *m_pBase);
        return S_OK;
    }

    HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) override
    {
        if (!ppenum)
            return STG_E_INVALIDPOINTER;
        auto elements = std::make_shared<std::vector<ElementPtr>>();
        elements->reserve(m_pNode->children.size());
        // The map's order carries over: shorter names first, then by folded code units, so "B"
        // comes before "AA".
        for (const auto& entry : m_pNode->children)
            elements->push_back(entry.second);
        *ppenum = new CEnumObject(std::move(elements));
        return S_OK;
    }

    HRESULT DestroyElement(LPCOLESTR pwcsName) override
    {
        std::u16string name;
        const HRESULT hr = CheckName(pwcsName, name);
        if (FAILED(hr))
            return hr;
        if (!Writable())
            return STG_E_ACCESSDENIED;
        // Erasing takes a storage out together with what lies below it. Objects that hold the
        // element can go on using it, but their changes no longer reach this tree.
        if (m_pNode->children.erase(FoldName(name)) == 0)
            return STG_E_FILENOTFOUND;
        m_pSession->bDirty = true;
        return S_OK;
    }

    HRESULT RenameElement(LPCOLESTR pwcsOldName, LPCOLESTR pwcsNewName) override
    {
        std::u16string oldName, newName;
        HRESULT hr = CheckName(pwcsOldName, oldName);
        if (SUCCEEDED(hr))
            hr = CheckName(pwcsNewName, newName);
        if (FAILED(hr))
            return hr;
        if (!Writable())
            return STG_E_ACCESSDENIED;
        const std::u16string oldKey = FoldName(oldName), newKey = FoldName(newName);
        auto it = m_pNode->children.find(oldKey);
        if (it == m_pNode->children.end())
            return STG_E_FILENOTFOUND;
        // A name taken by another element is refused. Equal keys pass, so that "report" can become
        // "Report": the entry is removed and put back under the same key with the new spelling.
        if (oldKey != newKey && m_pNode->children.count(newKey))
            return STG_E_ACCESSDENIED;
        // This reference keeps the element alive while it is out of the map; the iterator is
        // invalid after the erase.
        ElementPtr element = it->second;
        m_pNode->children.erase(it);
        element->name = newName;
        m_pNode->children[newKey] = std::move(element);
        m_pSession->bDirty = true;
        return S_OK;
    }

    HRESULT SetElementTimes(LPCOLESTR pwcsName, const FILETIME* pctime, const FILETIME* patime,
                            const FILETIME* pmtime) override
    {
        if (!Writable())
            return STG_E_ACCESSDENIED;
        // A null name means this storage itself; a null time further down leaves that time as it
        // is.
        ElementPtr element = m_pNode;
        if (pwcsName) {
            std::u16string name;
            const HRESULT hr = CheckName(pwcsName, name);
            if (FAILED(hr))
                return hr;
            element = Find(name, 0);
            if (!element)
                return STG_E_FILENOTFOUND;
        }
        if (pctime)
            element->ctime = *pctime;
        if (patime)
            element->atime = *patime;
        if (pmtime)
            element->mtime = *pmtime;
        m_pSession->bDirty = true;
        return S_OK;
    }

    HRESULT SetClass(REFCLSID clsid) override
    {
        if (!Writable())
            return STG_E_ACCESSDENIED;
        // Setting the class it already has does not mark the session dirty, so it causes no write
        // of the file by itself.
        if (m_pNode->clsid != clsid) {
            m_pNode->clsid = clsid;
            m_pSession->bDirty = true;
        }
        return S_OK;
    }

    HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) override
    {
        if (!Writable())
            return STG_E_ACCESSDENIED;
        // Bits outside the mask keep their value. With 0xC stored, a mask of 0x6 and new bits of
        // 0x3, the mask clears 0xC to 0x8, lets 0x2 through from the new bits, and the result is
        // 0xA.
        m_pNode->stateBits = (m_pNode->stateBits & ~grfMask) | (grfStateBits & grfMask);
        m_pSession->bDirty = true;
        return S_OK;
    }

    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override
    {
        // A root reports the path of its file, since its element's name is not what the caller
        // opened it by.
        const std::u16string name = m_bRoot ? PathToOleName(m_pSession->strPath) : m_pNode->name;
        return FillStat(*m_pNode, name, m_grfMode, grfStatFlag, pstatstg);
    }

private:
    ~CStorageObject() override = default;
    void OnFinalRelease() override { Close(); }

    // The low two bits of the mode hold the access: 0 reads, 1 writes, 2 does both.
    bool Writable() const { return (m_grfMode & 3) != STGM_READ; }

    HRESULT CheckChildMode(LPCOLESTR pwcsName, DWORD grfMode, std::u16string& name) const
    {
        // The value 3 is none of the three access modes. It must be refused here, because Writable
        // would take it for a writing mode.
        if ((grfMode & 3) == 3)
            return STG_E_INVALIDFLAG;
        return CheckName(pwcsName, name);
    }

    // The child called name, when it is of the given type (0: any).
    ElementPtr Find(const std::u16string& name, DWORD type) const
    {
        auto it = m_pNode->children.find(FoldName(name));
        if (it == m_pNode->children.end() || (type != 0 && it->second->type != type))
            return nullptr;
        return it->second;
    }

    HRESULT OpenChild(ElementPtr element, DWORD grfMode, IStorage** ppstg)
    {
        // A transacted child works on a copy and keeps the parent's element as its base, so Commit
        // can put the result back into that same element. A direct child gets the parent's element
        // itself, and its changes show there at once.
        if (grfMode & STGM_TRANSACTED) {
            ElementPtr work = CopyTree(*element);
            return NewStorageObject(std::move(work), std::move(element), grfMode, m_pSession, false, ppstg);
        }
        return NewStorageObject(std::move(element), nullptr, grfMode, m_pSession, false, ppstg);
    }

    // True when pstgDest is one of ours working on e or an element below it:
    // a copy there would feed on itself.
    static bool LiesWithin(const Element& e, IStorage* pstgDest)
    {
        // Storages of another implementation give null here and count as lying outside.
        const auto* dest = dynamic_cast<const CStorageObject*>(pstgDest);
        return dest && Contains(e, dest->m_pNode.get());
    }
    static bool Contains(const Element& e, const Element* target)
    {
        // Compares addresses, not contents: two elements with equal names and data are still
        // different places.
        if (&e == target)
            return true;
        for (const auto& entry : e.children) {
            if (Contains(*entry.second, target))
                return true;
        }
        return false;
    }

    // Copies element e into pstgDest as name, through the destination's
    // interface, so that any storage can receive it. With bMerge a storage
    // already there receives the copy's elements beside its own.
    static HRESULT CopyElement(const Element& e, IStorage* pstgDest, LPCOLESTR name, bool bMerge)
    {
        // The mode has no STGM_TRANSACTED, so storages made on the way down take their changes
        // directly and need no Commit here.
        constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        if (e.type == STGTY_STREAM) {
            CComPtr<IStream> stream;
            HRESULT hr = pstgDest->CreateStream(name, kMode | STGM_CREATE, 0, 0, stream.Receive());
            const size_t size = DataSize(e);
            for (size_t done = 0; SUCCEEDED(hr) && done < size;) {
                // Write takes a ULONG, so a size_t length is split into pieces of at most 1 MiB:
                // 2.5 MiB goes out as 1, 1 and 0.5. An empty stream has null data, and its size of
                // 0 keeps the loop from touching it.
                const ULONG piece = static_cast<ULONG>(std::min<size_t>(size - done, 1u << 20));
                hr = stream->Write(e.data->data() + done, piece, nullptr);
                done += piece;
            }
            return hr;
        }
        const auto children = e.children;  // before the copy can add to them
        CComPtr<IStorage> dest;
        // Without merging, the preset failure leads straight to the creation below. With it, a
        // failed open leads there too, which covers a name that does not exist yet and one held by
        // a stream.
        HRESULT hr = bMerge ? pstgDest->OpenStorage(name, nullptr, kMode, nullptr, 0, dest.Receive())
                            : E_FAIL;
        if (FAILED(hr))
            hr = pstgDest->CreateStorage(name, kMode | STGM_CREATE, 0, 0, dest.Receive());
        if (FAILED(hr))
            return hr;
        hr = dest->SetClass(e.clsid);
        if (SUCCEEDED(hr) && e.stateBits)
            hr = dest->SetStateBits(e.stateBits, ~DWORD(0));
        for (const auto& [key, child] : children) {
            if (FAILED(hr))
                break;
            // Merging is passed down at each level; inside a storage just created, the open simply
            // fails and the child is created.
            hr = CopyElement(*child, dest.Get(), child->name.c_str(), true);
        }
        return hr;
    }

    // Writes the root's tree to its file, when it has one and changed.
    HRESULT WriteFile()
    {
        Session& session = *m_pSession;
        // A storage in memory has no file, so committing it succeeds without writing.
        if (session.strPath.IsEmpty())
            return S_OK;
        // Comes before the dirty check, so a root with a file but opened for reading gets an error
        // from Commit even when nothing changed.
        if (!Writable())
            return STG_E_ACCESSDENIED;
        if (!session.bDirty)
            return S_OK;
        const HRESULT hr = WriteCompoundFile(*m_pNode, session.strPath);
        // After a failed write the dirty flag stays set, so a later Commit or the last release
        // tries again.
        if (SUCCEEDED(hr)) {
            session.bDirty = false;
            session.bWritten = true;
        }
        return hr;
    }

    // The root's last release: a direct root writes what changed; a
    // transacted one drops what was not committed. Errors here have no one
    // to go to.
    void Close()
    {
        if (!m_bRoot)
            return;
        // Must run before the removal below, since a successful write is what sets bWritten. A
        // file this session never wrote is left alone.
        if (!m_pBase)
            (void)WriteFile();
        if (m_pSession->bDeleteOnRelease && m_pSession->bWritten)
            std::remove(platform::PathToFileSystem(m_pSession->strPath).c_str());
    }

    ElementPtr m_pNode;  // what this storage reads and changes
    ElementPtr m_pBase;  // transacted: what Commit replaces; null when direct
    // Checked for the access bits by Writable and reported by Stat.
    DWORD m_grfMode;
    // Shared with the objects opened below, so a change made through any of those storages marks
    // the same flag that the root tests before writing.
    std::shared_ptr<Session> m_pSession;
    bool m_bRoot;
};

}  // namespace

// A null base makes a direct storage. For a transacted one, node must already be a copy of base,
// as OpenChild arranges.
HRESULT NewStorageObject(ElementPtr node, ElementPtr base, DWORD grfMode, std::shared_ptr<Session> session,
                         bool bRoot, IStorage** ppstg)
{
    *ppstg = new CStorageObject(std::move(node), std::move(base), grfMode, std::move(session), bRoot);
    return S_OK;
}

}  // namespace platform::storage
