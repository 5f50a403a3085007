// Fuzz target: a path shape's record (its sections with their rows, the
// show-text cell and the text block) read at the input's file version, then
// stored and read back (the stores must settle, see ArchiveFuzz.h), and the shape
// put on a page and prepared as a loaded page's shapes are: formulas
// compiled, relative cells bound, handles and transforms rebuilt.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/Shape.h"
#include "tests/fuzz/ArchiveFuzz.h"
#include "tests/support/shapes/ShapeFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_archive;
    int nVersion = 0;
    if (!SplitInput(data, size, nVersion))
        return 0;
    ResetFormulaEngine();
    auto pShape = std::make_unique<CShape>();
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { pShape->Serialize(ar, nVersion); }))
        return 0;

    const std::string first = StoreBytes([&](CArchiveEx& ar) { pShape->Serialize(ar, kStoreVersion); });
    RequireSettledStore(
        first,
        [](const std::string& bytes, std::string& stored) {
            CShape again;
            if (!ReadBytes(AsInput(bytes), bytes.size(),
                           [&](CArchiveEx& ar) { again.Serialize(ar, kStoreVersion); }))
                return false;
            stored = StoreBytes([&](CArchiveEx& ar) { again.Serialize(ar, kStoreVersion); });
            return true;
        },
        "shape");

    CShapePage page;
    CPaint* pPlaced = page.AddShape(page.m_pRoot, std::move(pShape));
    pPlaced->Recalculate(&page.m_Context, nullptr);
    return 0;
}
