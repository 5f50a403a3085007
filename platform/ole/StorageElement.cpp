// The element tree of a compound file in memory: copies for transactions,
// copy-on-write stream bytes, element names and their folded keys, and the
// STATSTG that describes an element.
#include "platform/ole/StorageInternal.h"

#include <cstring>
#include <glib.h>

namespace platform::storage {

// Builds, copies and describes the nodes of the storage tree. CopyTree and AssignTree call each
// other down the children and duplicate every node, but let the copies share stream bytes;
// WritableData separates the bytes when one side is about to change them. Writers therefore have
// to go through WritableData, since writing to data directly would show in the other tree as well.
ElementPtr NewElement(DWORD type, std::u16string name)
{
    auto e = std::make_shared<Element>();
    e->type = type;
    e->name = std::move(name);
    return e;
}

ElementPtr CopyTree(const Element& e)
{
    auto copy = std::make_shared<Element>();
    copy->name = e.name;
    AssignTree(*copy, e);
    return copy;
}

// The destination keeps its own name; CopyTree sets the name itself.
void AssignTree(Element& dst, const Element& src)
{
    if (&dst == &src)
        return;
    dst.type = src.type;
    dst.clsid = src.clsid;
    dst.stateBits = src.stateBits;
    dst.ctime = src.ctime;
    dst.mtime = src.mtime;
    dst.atime = src.atime;
    dst.data = src.data;
    // The new children are complete before the old ones are dropped, so src may even lie below
    // dst.
    std::map<std::u16string, ElementPtr, NameOrder> children;
    for (const auto& [key, child] : src.children)
        children.emplace(key, CopyTree(*child));
    dst.children = std::move(children);
}

// Fetch the reference anew after a tree copy: an older one may point at bytes that are shared by
// then.
Bytes& WritableData(Element& e)
{
    if (!e.data)
        e.data = std::make_shared<Bytes>();
    else if (e.data.use_count() > 1)
        e.data = std::make_shared<Bytes>(*e.data);
    return *e.data;
}

size_t DataSize(const Element& e)
{
    return e.data ? e.data->size() : 0;
}

HRESULT CheckName(LPCOLESTR pwcsName, std::u16string& name)
{
    if (!pwcsName)
        return STG_E_INVALIDPOINTER;
    name.clear();
    for (const OLECHAR* p = pwcsName; *p; ++p) {
        // Tested before adding, so a name of exactly kMaxNameLength units passes.
        if (name.size() == kMaxNameLength)
            return STG_E_INVALIDNAME;
        if (*p == u'/' || *p == u'\\' || *p == u':' || *p == u'!')
            return STG_E_INVALIDNAME;
        name.push_back(*p);
    }
    return name.empty() ? STG_E_INVALIDNAME : S_OK;
}

std::u16string FoldName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& ch : folded) {
        if (ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - u'a' + u'A');
        } else if (ch >= 0x80 && (ch < 0xD800 || ch > 0xDFFF)) {
            // GLib's tables are Unicode's simple mappings, not the locale's.
            const gunichar upper = g_unichar_toupper(ch);
            // Each unit maps to one unit, so the length stays the same: U+00E9 becomes U+00C9.
            // Surrogates, and characters whose capital needs two units, stay as they are.
            if (upper <= 0xFFFF && (upper < 0xD800 || upper > 0xDFFF))
                ch = static_cast<char16_t>(upper);
        }
    }
    return folded;
}

HRESULT FillStat(const Element& e, const std::u16string& name, DWORD grfMode, DWORD grfStatFlag,
                 STATSTG* pstatstg)
{
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    // Clearing first leaves pwcsName null when no name is wanted or its allocation fails.
    std::memset(pstatstg, 0, sizeof *pstatstg);
    if (grfStatFlag != STATFLAG_NONAME) {
        // The size counts the ending null: "CONTENTS" takes (8 + 1) * 2 = 18 bytes.
        auto* text = static_cast<OLECHAR*>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
        if (!text)
            return STG_E_INSUFFICIENTMEMORY;
        std::memcpy(text, name.data(), name.size() * sizeof(OLECHAR));
        text[name.size()] = 0;
        pstatstg->pwcsName = text;
    }
    pstatstg->type = e.type;
    pstatstg->cbSize.QuadPart = e.type == STGTY_STREAM ? DataSize(e) : 0;
    pstatstg->mtime = e.mtime;
    pstatstg->ctime = e.ctime;
    pstatstg->atime = e.atime;
    pstatstg->grfMode = grfMode;
    pstatstg->clsid = e.clsid;
    pstatstg->grfStateBits = e.stateBits;
    return S_OK;
}

}  // namespace platform::storage
