// Reading a compound file into the element tree with libgsf. The bytes are
// checked first where libgsf trusts them (see StorageCheck.cpp); every stream
// is then copied out whole, within a budget of the file's own size, so a
// damaged file can never make us allocate more than it holds.
#include "platform/ole/StorageInternal.h"

#include <cstring>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include "platform/ole/StorageCheck.h"

namespace platform::storage {

namespace {

// Deeper nesting than any program makes; it bounds our recursion.
constexpr int kMaxDepth = 256;

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The first three fields are stored lowest byte first and are put together by shifts, so the
// result does not depend on the machine's byte order: 78 56 34 12 gives 0x12345678. The last eight
// bytes are plain bytes and keep their order.
CLSID ClsidFromBytes(const guint8* b)
{
    CLSID id;
    id.Data1 = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
    id.Data2 = static_cast<WORD>(b[4] | b[5] << 8);
    id.Data3 = static_cast<WORD>(b[6] | b[7] << 8);
    std::memcpy(id.Data4, b + 8, 8);
    return id;
}

// Owns one GObject reference and gives it up at the end of the scope, which covers the early
// returns below. Copying is disabled because two owners would release the same reference twice.
template <typename T>
struct GObjectRef {
    T* p = nullptr;
    explicit GObjectRef(T* q)
        : p(q)
    {
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    ~GObjectRef()
    {
        if (p)
            g_object_unref(p);
    }
};

class CTreeReader {
public:
    explicit CTreeReader(size_t nBudget)
        : m_nBudget(nBudget)
    {
    }

    // Fills parent with the elements of dir, going down into storages. The root is read at depth
    // 0, so depth 256 is still accepted and 257 refused. A failure can leave parent partly filled;
    // the caller then drops the whole tree.
    HRESULT ReadChildren(GsfInfile* dir, Element& parent, int depth)
    {
        if (depth > kMaxDepth)
            return STG_E_DOCFILECORRUPT;
        const int count = gsf_infile_num_children(dir);
        for (int i = 0; i < count; ++i) {
            const char* utf8 = gsf_infile_name_by_index(dir, i);
            GObjectRef<GsfInput> child(gsf_infile_child_by_index(dir, i));
            if (!utf8 || !child.p)
                return STG_E_DOCFILECORRUPT;
            glong n = 0;
            gunichar2* utf16 = g_utf8_to_utf16(utf8, -1, nullptr, &n, nullptr);
            // The limit counts UTF-16 units, so it is tested after the conversion. Names that do
            // not convert or are empty are refused as well.
            if (!utf16 || n <= 0 || static_cast<size_t>(n) > kMaxNameLength) {
                g_free(utf16);
                return STG_E_DOCFILECORRUPT;
            }
            std::u16string name(reinterpret_cast<const char16_t*>(utf16), static_cast<size_t>(n));
            g_free(utf16);
            // Taken before the name is moved into the new element.
            std::u16string key = FoldName(name);
            if (parent.children.count(key))
                return STG_E_DOCFILECORRUPT;  // two elements answer to one name

            GsfInfile* childDir = GSF_IS_INFILE(child.p) ? GSF_INFILE(child.p) : nullptr;
            // libgsf hands out streams as infile objects too, so the type alone does not tell them
            // apart; a negative child count marks a stream, while an empty storage has 0.
            const bool bStorage = childDir && gsf_infile_num_children(childDir) >= 0;
            ElementPtr element = NewElement(bStorage ? STGTY_STORAGE : STGTY_STREAM, std::move(name));
            HRESULT hr = S_OK;
            if (bStorage) {
                guint8 clsid[16];
                // When no class can be read, the element keeps GUID_NULL from its defaults.
                if (GSF_IS_INFILE_MSOLE(child.p)
                    && gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child.p), clsid))
                    element->clsid = ClsidFromBytes(clsid);
                hr = ReadChildren(childDir, *element, depth + 1);
            } else {
                hr = ReadStream(child.p, *element);
            }
            if (FAILED(hr))
                return hr;
            parent.children.emplace(std::move(key), std::move(element));
        }
        return S_OK;
    }

private:
    HRESULT ReadStream(GsfInput* input, Element& element)
    {
        const gsf_off_t size = gsf_input_size(input);
        // The budget is shared by the streams of the file and tested before any memory is taken.
        // In a file of 10,000 bytes, a stream of 6,000 leaves 4,000, so a second one claiming
        // 5,000 is refused even though it would fit alone.
        if (size < 0 || static_cast<uint64_t>(size) > m_nBudget)
            return STG_E_DOCFILECORRUPT;  // more than the file holds
        m_nBudget -= static_cast<size_t>(size);
        // An empty stream keeps its null data pointer, as Element expects.
        if (size == 0)
            return S_OK;
        auto data = std::make_shared<Bytes>();
        data->resize(static_cast<size_t>(size));
        if (!gsf_input_read(input, static_cast<size_t>(size), data->data()))
            return STG_E_DOCFILECORRUPT;
        element.data = std::move(data);
        return S_OK;
    }

    size_t m_nBudget;  // bytes that streams may still take
};

}  // namespace

bool HasCompoundSignature(const BYTE* pData, size_t nSize)
{
    // The length is tested first, so that shorter input is never read past its end.
    return nSize >= sizeof kSignature && std::memcmp(pData, kSignature, sizeof kSignature) == 0;
}

HRESULT ReadCompoundFile(const BYTE* pData, size_t nSize, ElementPtr& root)
{
    if (!HasCompoundSignature(pData, nSize))
        return STG_E_INVALIDHEADER;
    if (!CheckCompoundStructure(pData, nSize))
        return STG_E_DOCFILECORRUPT;
    // A static local is initialised once, on the first call that gets this far, even with several
    // threads.
    static const bool bInit = (gsf_init(), true);
    (void)bInit;

    // FALSE leaves the buffer with the caller, so pData must stay valid during this call. The tree
    // does not point into it afterwards, because ReadStream copies the bytes out.
    GObjectRef<GsfInput> input(gsf_input_memory_new(pData, static_cast<gsf_off_t>(nSize), FALSE));
    if (!input.p)
        return STG_E_INSUFFICIENTMEMORY;
    GError* error = nullptr;
    // Declared after input, so it is released before it.
    GObjectRef<GsfInfile> ole(gsf_infile_msole_new(input.p, &error));
    if (error)
        g_error_free(error);
    if (!ole.p)
        return STG_E_DOCFILECORRUPT;

    ElementPtr tree = NewElement(STGTY_STORAGE, u"Root Entry");
    guint8 clsid[16];
    if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(ole.p), clsid))
        tree->clsid = ClsidFromBytes(clsid);
    CTreeReader reader(nSize);
    const HRESULT hr = reader.ReadChildren(ole.p, *tree, 0);
    if (FAILED(hr))
        return hr;
    // Handed over only after a complete read; on an error the caller's root is unchanged.
    root = std::move(tree);
    return S_OK;
}

}  // namespace platform::storage
