// Fuzz target: a geometry row's record as a section holds it (its kind, its
// class code, then the row's cells) read at the input's file version, then
// stored and read back (the stores must settle, see ArchiveFuzz.h). The stored row
// then becomes the second row of a path shape's only section, and that shape
// is read, put on a page and prepared as a loaded page's shapes are, so that
// the row's cells and kind meet the shape that draws them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/fuzz/ArchiveFuzz.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Reads kind, class and the row; a class no row has is refused as the
// section's reader refuses it.
std::unique_ptr<CGeometryRow> ReadRow(CArchiveEx& ar, int nVersion)
{
    const int32_t nKind = ar.ReadInt();
    const int32_t nClass = ar.ReadInt();
    std::unique_ptr<CGeometryRow> pRow = CreateRowForClass(nClass, nKind);
    if (!pRow)
        throw CArchiveException(CArchiveException::badClass);
    pRow->SerializeEx(ar, nVersion);
    return pRow;
}

void WriteRow(CArchiveEx& ar, CGeometryRow& row)
{
    ar.WriteInt(row.GetKind());
    ar.WriteInt(row.GetFileType());
    row.SerializeEx(ar, fuzz_archive::kStoreVersion);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_archive;
    int nVersion = 0;
    if (!SplitInput(data, size, nVersion))
        return 0;
    ResetFormulaEngine();
    std::unique_ptr<CGeometryRow> pRow;
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { pRow = ReadRow(ar, nVersion); }))
        return 0;

    const std::string first = StoreBytes([&](CArchiveEx& ar) { WriteRow(ar, *pRow); });
    RequireSettledStore(
        first,
        [](const std::string& bytes, std::string& stored) {
            std::unique_ptr<CGeometryRow> pAgain;
            if (!ReadBytes(AsInput(bytes), bytes.size(),
                           [&](CArchiveEx& ar) { pAgain = ReadRow(ar, kStoreVersion); }))
                return false;
            stored = StoreBytes([&](CArchiveEx& ar) { WriteRow(ar, *pAgain); });
            return true;
        },
        "row");

    // A shape record around the row: the base record of a new shape, one
    // section of a start row and this one, then its show-text cell and text
    // block.
    CShape empty;
    const std::string base = StoreBytes([&](CArchiveEx& ar) { empty.CPaint::Serialize(ar, kStoreVersion); });
    const std::string tail =
        StoreBytes([&](CArchiveEx& ar) { empty.Serialize(ar, kStoreVersion); }).substr(base.size() + 4);
    CGeometry section;
    std::unique_ptr<CGeometryRow> pStart = CreateRowForClass(ROW_CLASS_START, ROW_KIND_START);
    const std::string head = StoreBytes([&](CArchiveEx& ar) {
        ar.WriteInt(1);
        section.Visible.SerializeEx(ar);
        section.Filled.SerializeEx(ar);
        ar.WriteInt(2);
        WriteRow(ar, *pStart);
    });
    const std::string record = base + head + first + tail;
    auto pShape = std::make_unique<CShape>();
    if (!ReadBytes(AsInput(record), record.size(),
                   [&](CArchiveEx& ar) { pShape->Serialize(ar, kStoreVersion); })) {
        std::fprintf(stderr, "row: a stored row does not read back inside a shape\n");
        std::abort();
    }
    CShapePage page;
    CPaint* pPlaced = page.AddShape(page.m_pRoot, std::move(pShape));
    pPlaced->Recalculate(&page.m_Context, nullptr);
    return 0;
}
