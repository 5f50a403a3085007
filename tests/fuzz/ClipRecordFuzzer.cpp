// Fuzz target: the program's own clipboard record (the shapes a map view
// copied, or a library item), read by the one reader the paste and drop
// commands share and placed on a fresh map's page as Paste in Place places
// it: each member numbered, put on the active layer, made a child of the
// page's root and recalculated, the record's faces mapped onto the map's
// font list. The first byte picks how: bit 1 reads the position and icon
// too (Paste in Place), bit 2 stops after the reading. A record the reader
// refuses must leave nothing behind; a taken one must place without a
// crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/DrawingClipRecord.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "tests/fuzz/DocumentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_document::PrepareProcess();
    if (size < 1)
        return 0;
    const uint8_t nMode = data[0];
    CVelmoraDoc doc;
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    doc.GetDrawing()->AddPage(std::move(pPage));
    CGroup* pRoot = doc.GetDrawing()->GetPage(0)->GetRootGroup();

    CDrawingClipRecord record;
    if (!record.Read(data + 1, size - 1, (nMode & 1) != 0 ? TRUE : FALSE, &doc) || (nMode & 2) != 0)
        return 0;
    std::vector<CPaint*> placed;
    while (record.m_pGroup->GetMemberCount() > 0) {
        std::unique_ptr<CPaint> pMember = record.m_pGroup->RemoveMember(0);
        if (pMember == nullptr)
            break;
        pMember->AllocateID();
        pMember->SetLayer(doc.GetDrawing()->GetActiveLayer());
        pMember->SetParent(pRoot);
        placed.push_back(pMember.get());
        pRoot->AddChild(std::move(pMember));
    }
    for (CPaint* pShape : placed)
        pShape->Recalculate(nullptr, &placed);
    doc.ImportFontMap(placed, &record.m_fonts);
    return 0;
}
