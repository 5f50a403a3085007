// Fuzz target: a cell's record (its value, kind byte and formula text) for
// each of the seven typed cells: the input's first byte chooses the type,
// the rest is the record. It is read, stored and read back (the bytes must
// settle, see ArchiveFuzz.h); a number or text cell is also read into a cell of a
// shape on a page, whose formula is compiled and evaluated as a loaded
// page's are.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/TypedCells.h"
#include "tests/fuzz/ArchiveFuzz.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

std::unique_ptr<CCell> NewCell(int nType)
{
    switch (nType % 7) {
    case 0:
        return std::make_unique<CDoubleCell>();
    case 1:
        return std::make_unique<CIntCell>();
    case 2:
        return std::make_unique<CByteCell>();
    case 3:
        return std::make_unique<CBoolCell>();
    case 4:
        return std::make_unique<CStringCell>();
    case 5:
        return std::make_unique<CConnectCell>();
    default:
        return std::make_unique<CNoDataCell>();
    }
}

// Reads the record into a cell of the shape and compiles and evaluates it
// as a loaded page does; a formula that does not compile is refused.
void UseOnShape(CCell& cell, CPaint* pShape, const uint8_t* data, size_t size)
{
    if (!fuzz_archive::ReadBytes(data, size, [&](CArchiveEx& ar) { cell.SerializeEx(ar); }))
        return;
    if (cell.CompileFormula(pShape) == 1)
        cell.Recalculate();
    (void)cell.GetValueText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_archive;
    int nType = 0;
    if (!SplitInput(data, size, nType))
        return 0;
    ResetFormulaEngine();
    std::unique_ptr<CCell> pCell = NewCell(nType);
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { pCell->SerializeEx(ar); }))
        return 0;

    const std::string first = StoreBytes([&](CArchiveEx& ar) { pCell->SerializeEx(ar); });
    RequireSettledStore(
        first,
        [nType](const std::string& bytes, std::string& stored) {
            std::unique_ptr<CCell> pAgain = NewCell(nType);
            if (!ReadBytes(AsInput(bytes), bytes.size(), [&](CArchiveEx& ar) { pAgain->SerializeEx(ar); }))
                return false;
            stored = StoreBytes([&](CArchiveEx& ar) { pAgain->SerializeEx(ar); });
            return true;
        },
        "cell");
    (void)pCell->GetValueText();

    if (nType % 7 == 0 || nType % 7 == 4) {
        CShapePage page;
        CTestShape* pShape = page.m_pGeometry;
        if (nType % 7 == 0)
            UseOnShape(pShape->GetVariables()[0]->X, pShape, data, size);
        else
            UseOnShape(pShape->GetActions()[0]->Prompt, pShape, data, size);
    }
    return 0;
}
