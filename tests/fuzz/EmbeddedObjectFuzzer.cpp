// Fuzz target: a map carried as an object, read into a document. The first
// byte picks the form: even, the object's stream ("Embed Source", a map of
// one page whose header says 99) read by the document as an embedding is
// opened; odd, the shapes' native record (flags, the group's record, the
// font table, the library flag, the offset when flagged, the group's extra
// record) read onto a page as a paste takes it. A refusal is an exception of
// the class library. A taken stream is served again through the map's item
// and must read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/NativeFile.h"
#include "document/Page.h"
#include "document/VelmSrvrItem.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "tests/fuzz/DocumentFuzz.h"

namespace {

using namespace fuzz_document;

// The item's stream of the document's first page.
std::string ServeFirstPage(CVelmoraDoc& doc)
{
    CPage* pPage = doc.GetDrawing()->GetPageCount() > 0 ? doc.GetDrawing()->GetPage(0) : nullptr;
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr)
        return {};
    CVelmSrvrItem item(&doc, pRoot);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        item.Serialize(ar);
        ar.Close();
    }
    return FileBytes(file);
}

void ReadStream(const uint8_t* data, size_t size)
{
    std::string served;
    {
        CVelmoraDoc doc;
        if (!LoadLibraryForm(doc, data, size))
            return;
        served = ServeFirstPage(doc);
    }
    if (served.empty())
        return;
    CVelmoraDoc again;
    if (!LoadLibraryForm(again, AsInput(served), served.size())) {
        std::fprintf(stderr, "embedded object: a served stream of %zu bytes does not read back\n",
                     served.size());
        std::abort();
    }
}

void ReadNativeRecord(const uint8_t* data, size_t size)
{
    CVelmoraDoc doc;
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    doc.GetDrawing()->AddPage(std::move(pPage));
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        int nFlags = 0;
        ar >> nFlags;
        auto pGroup = std::make_unique<CGroup>();
        if (!pGroup->SerializeCells(ar, kNativeFileVersion))
            return;
        CFontTable fonts;
        fonts.SerializeNative(ar);
        int nLibrary = 0;
        ar >> nLibrary;
        if (nLibrary != 0)
            return;  // a library item's icon record is the library bar's
        if ((nFlags & CVelmSrvrItem::kNativeHasOffset) != 0) {
            double x = 0.0;
            double y = 0.0;
            ar >> x >> y;
        }
        pGroup->SerializeMembers(ar);
        ar.Close();
        CGroup* pRoot = doc.GetDrawing()->GetPage(0)->GetRootGroup();
        pGroup->SetParent(pRoot);
        pRoot->AddChild(std::move(pGroup));
    } catch (const CException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareProcess();
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0)
        ReadStream(data + 1, size - 1);
    else
        ReadNativeRecord(data + 1, size - 1);
    return 0;
}
