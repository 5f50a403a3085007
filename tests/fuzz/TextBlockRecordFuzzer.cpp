// Fuzz target: a text block's record (its cells, box placement, text,
// character and paragraph runs, laid-out extent) read at the input's file
// version, then stored and read back (the stores must settle, see ArchiveFuzz.h); the
// record is also read into the text shape of a page, which is then prepared
// as a loaded page's shapes are, so that the runs meet the text they format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/TextBlock.h"
#include "tests/fuzz/ArchiveFuzz.h"
#include "tests/support/shapes/ShapeFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_archive;
    int nVersion = 0;
    if (!SplitInput(data, size, nVersion))
        return 0;
    ResetFormulaEngine();
    CTextBlock block;
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { block.Serialize(ar, nVersion); }))
        return 0;

    const std::string first = StoreBytes([&](CArchiveEx& ar) { block.Serialize(ar, kStoreVersion); });
    RequireSettledStore(
        first,
        [](const std::string& bytes, std::string& stored) {
            CTextBlock again;
            if (!ReadBytes(AsInput(bytes), bytes.size(),
                           [&](CArchiveEx& ar) { again.Serialize(ar, kStoreVersion); }))
                return false;
            stored = StoreBytes([&](CArchiveEx& ar) { again.Serialize(ar, kStoreVersion); });
            return true;
        },
        "text block");

    CShapePage page;
    CTextBlock* pPlaced = page.m_pText->GetTextBlock(0);
    if (pPlaced != nullptr
        && ReadBytes(data, size, [&](CArchiveEx& ar) { pPlaced->Serialize(ar, nVersion); }))
        page.m_pText->Recalculate(&page.m_Context, nullptr);
    return 0;
}
