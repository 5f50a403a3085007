// Spline rows in a path shape: a section of a start row, a spline start and
// knots loaded through the shape's section loader on both archives and
// stored back byte for byte, and on a turned shape in a real view context
// the samples, bounds and a move to another shape keeping the page position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/EngineMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Checks spline rows both as stored bytes and as curves on a page. The byte helpers assemble a
// section record, Load feeds it to a shape through either archive type, and Store writes the shape
// back so that the bytes can be compared. The fixture builds the same four rows cell by cell on
// turned shapes in a view context, where samples, bounds and a move between shapes are compared.
// In each test RecomputeSamples runs over the rows in ascending order before any sample is read.
std::string Int32(int32_t v)
{
    std::string s(4, '\0');
    // Lowest byte first, so 40 becomes 28 00 00 00 in hex. The shift works on the unsigned value,
    // which keeps a negative number from dragging its sign bit along.
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Nine bytes for each cell: the double's eight exactly as they lie in memory, then a byte of value
// 4. Copying the raw bytes avoids any rounding, which lets the tests compare loaded values
// exactly.
std::string Cell(double d)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s + std::string(1, '\x04');
}

// Two bytes for each cell: the value itself, then the same closing byte that Cell writes.
std::string BoolCell(int v)
{
    return std::string(1, static_cast<char>(v)) + std::string(1, '\x04');
}

// One section: Start (0, 0); SplineStart on it with its handle at (10, 20);
// a knot at (50, 40) with handles (30, 40) and (70, 40); a last knot at
// (100, 0) with its incoming handle at (80, 0). An old file also keeps each
// row's indexes after its X and Y.
std::string SplineSectionRecord(const std::string& indexes = "")
{
    // The 4 must equal the number of rows that follow. Without indexes the record is 206 bytes: 12
    // of header, 26 for the start row, 44 for the spline start and 62 for each knot. Indexes of 8
    // bytes add 32 over the four rows. The last knot still stores all six cells; its final two are
    // zero because no span leaves it.
    return Int32(1) + BoolCell(1) + BoolCell(0) + Int32(4)                                           //
        + Int32(ROW_KIND_START) + Int32(ROW_CLASS_START) + Cell(0) + Cell(0) + indexes               //
        + Int32(ROW_KIND_SPLINESTART) + Int32(ROW_CLASS_SPLINE_START) + Cell(0) + Cell(0) + indexes  //
        + Cell(10) + Cell(20)                                                                        //
        + Int32(ROW_KIND_SPLINEKNOT) + Int32(ROW_CLASS_SPLINE_KNOT) + Cell(50) + Cell(40) + indexes  //
        + Cell(30) + Cell(40) + Cell(70) + Cell(40)                                                  //
        + Int32(ROW_KIND_SPLINEKNOT) + Int32(ROW_CLASS_SPLINE_KNOT) + Cell(100) + Cell(0) + indexes  //
        + Cell(80) + Cell(0) + Cell(0) + Cell(0);
}

// Stores as version 40 whatever version the shape was loaded from, so an old section comes out in
// the current layout.
std::string Store(CShape& shape, bool bEngineStream)
{
    CMemFile file;
    if (bEngineStream) {
        CArchiveEx ar(&file, CArchiveEx::store);
        shape.SerializeSections(ar, 40);
        ar.Close();
    } else {
        CArchive ar(&file, CArchive::store);
        shape.SerializeSections(ar, 40);
        // The archive buffers its writes, so it is closed before the file's length is taken;
        // otherwise the tail of the record could be missing.
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Load(CShape& shape, const std::string& bytes, int nVersion, bool bEngineStream)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing left the position at the end of the file, so a load without this rewind would find
    // nothing to read.
    file.SeekToBegin();
    if (bEngineStream) {
        CArchiveEx ar(&file, CArchiveEx::load);
        shape.SerializeSections(ar, nVersion);
    } else {
        CArchive ar(&file, CArchive::load);
        shape.SerializeSections(ar, nVersion);
    }
}

TEST(SplineSectionRecord, LoadsThroughTheShapesLoaderAndStoresBack)
{
    struct Case {
        const char* id;
        int nVersion;
        std::string bytes;
    };
    // The old record puts 7 and 9 after the X and Y of each row. The loader has to read past them
    // and drop them: the rows still report section 0 and their own row number, and storing gives
    // the record without them.
    const Case cases[] = {
        {"current", 40, SplineSectionRecord()},
        {"v34", 34, SplineSectionRecord(Int32(7) + Int32(9))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int nArchive = 0; nArchive < 2; ++nArchive) {
            SCOPED_TRACE(nArchive == 0 ? "engine stream" : "class library archive");
            CShape shape;
            Load(shape, c.bytes, c.nVersion, nArchive == 0);
            ASSERT_EQ(shape.GetGeometryCount(), 1);
            CGeometry* pSection = shape.GetSection(0);
            ASSERT_EQ(pSection->GetRowCount(), 4);
            auto* pSpline = dynamic_cast<CSplineStartRow*>(pSection->GetRow(1));
            auto* pKnot = dynamic_cast<CSplineKnotRow*>(pSection->GetRow(2));
            auto* pLast = dynamic_cast<CSplineKnotRow*>(pSection->GetRow(3));
            // The casts prove that the class numbers in the record produced the right row types.
            // This has to be a fatal check, since the lines below dereference all three pointers.
            ASSERT_TRUE(pSpline != nullptr && pKnot != nullptr && pLast != nullptr);
            EXPECT_EQ(pSpline->GetKind(), ROW_KIND_SPLINESTART);
            EXPECT_EQ(pKnot->GetKind(), ROW_KIND_SPLINEKNOT);
            // The current record holds no owner, section or index, so the loader must set these
            // links from where each row stands.
            for (int r = 0; r < 4; ++r) {
                const CGeometryRow* pRow = pSection->GetRow(r);
                EXPECT_EQ(pRow->GetOwner(), &shape);
                EXPECT_EQ(pRow->GetSection(), pSection);
                EXPECT_EQ(pRow->GetSectionIndex(), 0);
                EXPECT_EQ(pRow->GetRowIndex(), r);
            }
            EXPECT_EQ(CDPoint(pSpline->A.GetValue(), pSpline->B.GetValue()), CDPoint(10, 20));
            EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), CDPoint(70, 40));
            EXPECT_EQ(CDPoint(pLast->A.GetValue(), pLast->B.GetValue()), CDPoint(80, 0));

            // The loaded rows make one curve: the last span leaves the first
            // knot along its outgoing handle.
            for (int r = 0; r < 4; ++r)
                pSection->GetRow(r)->RecomputeSamples();
            CDPoint polygon[4];
            // The span that ends at the last knot takes its first two points from the row before
            // it: the knot's X and Y, then its C and D. Changing one knot's outgoing handle
            // therefore also changes the samples of the next row.
            pLast->GetControlPolygon(polygon);
            EXPECT_EQ(polygon[0], CDPoint(50, 40));
            EXPECT_EQ(polygon[1], CDPoint(70, 40));
            EXPECT_EQ(pKnot->GetSamplePoint(0), CDPoint(0, 0));
            EXPECT_EQ(pLast->GetEndSample(), CDPoint(100, 0));

            EXPECT_EQ(Store(shape, true), SplineSectionRecord());
            EXPECT_EQ(Store(shape, false), SplineSectionRecord());
        }
    }
}

// A turned path shape on a page in a real view context.
class SplineOnPage : public ::testing::Test {
protected:
    SplineOnPage()
    {
        m_Context.SetDocument(&m_Page.m_Drawing);
        m_Context.SetPage(&m_Page.m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        // Called after the document, the page and both resolutions are in place, so that the scale
        // is worked out from the final settings.
        m_Context.UpdateScale();
    }

    // The local pin (50, 25) is the centre of the 100 x 50 box, so the shape turns about its
    // centre and that centre lies at the given page point.
    CShape* AddShape(double dPinX, double dPinY, double dAngle)
    {
        auto pOwned = std::make_unique<CShape>();
        CTransformCells* pCells = pOwned->GetTransformCells();
        pCells->Width.SetValue(100.0);
        pCells->Height.SetValue(50.0);
        pCells->PinX.SetValue(dPinX);
        pCells->PinY.SetValue(dPinY);
        pCells->Angle.SetValue(dAngle);
        pCells->LocPinX.SetValue(50.0);
        pCells->LocPinY.SetValue(25.0);
        pOwned->UpdateLocPinCache();
        // The page takes ownership here; the returned pointer is good for as long as m_Page holds
        // the shape.
        auto* pShape = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        pShape->SetViewContext(&m_Context);
        return pShape;
    }

    // The section of SplineSectionRecord, built row by row.
    CGeometry* AddSpline(CShape* pShape)
    {
        auto pOwned = std::make_unique<CGeometry>(pShape);
        CGeometry* pSection = pOwned.get();
        // The section joins the shape before any row exists, because each row's constructor needs
        // the index returned here. The raw pointer was taken first, as the move empties pOwned.
        const int nIndex = pShape->AppendSection(std::move(pOwned));
        auto set = [](CCell* pCell, double d) {
            pCell->Clear();
            static_cast<CDoubleCell*>(pCell)->SetValue(d);
        };
        auto pStart = std::make_unique<CStartRow>(pShape, 0, pSection, nIndex);
        set(&pStart->X, 0);
        set(&pStart->Y, 0);
        pSection->AddRow(std::move(pStart));
        auto pSpline = std::make_unique<CSplineStartRow>(pShape, 1, pSection, nIndex);
        // The values follow the order of GetCell: X, Y, then the handle in A and B. A knot
        // continues with C and D for its outgoing handle.
        const double spline[4] = {0, 0, 10, 20};
        for (int n = 0; n < 4; ++n)
            set(pSpline->GetCell(n), spline[n]);
        pSection->AddRow(std::move(pSpline));
        const double knots[2][6] = {{50, 40, 30, 40, 70, 40}, {100, 0, 80, 0, 0, 0}};
        for (int k = 0; k < 2; ++k) {
            auto pKnot = std::make_unique<CSplineKnotRow>(pShape, 2 + k, pSection, nIndex);
            for (int n = 0; n < 6; ++n)
                set(pKnot->GetCell(n), knots[k][n]);
            pSection->AddRow(std::move(pKnot));
        }
        // Runs once all four rows are in the section, since a knot's span also depends on the row
        // before it.
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            pSection->GetRow(r)->UpdateGeometry();
            pSection->GetRow(r)->RecomputeSamples();
        }
        return pSection;
    }

    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
};

TEST_F(SplineOnPage, SamplesAndBoundsOfATurnedShape)
{
    CShape* pShape = AddShape(300.0, 200.0, kEngineHalfPi / 3);
    CGeometry* pSection = AddSpline(pShape);
    auto* pKnot = static_cast<CSplineKnotRow*>(pSection->GetRow(2));
    CDPoint polygon[4];
    pKnot->GetControlPolygon(polygon);
    // Turning is affine, so the page samples are the local curve turned.
    for (int i = 0; i <= kSplineSteps; i += 8) {
        SCOPED_TRACE(i);
        const CDPoint want = pShape->LocalToPage(CSplineKnotRow::CurvePoint(polygon, i));
        // Curve step i sits at sample i + 1, because sample 0 holds the point where the span
        // begins.
        EXPECT_NEAR(pKnot->GetSamplePoint(i + 1).x, want.x, 1e-9);
        EXPECT_NEAR(pKnot->GetSamplePoint(i + 1).y, want.y, 1e-9);
    }
    // The exact bounds through the shape's own placement agree with the
    // page samples.
    CDPoint minSamples(1e9, 1e9);
    CDPoint maxSamples(-1e9, -1e9);
    // Both boxes start inverted, so the first point that is added replaces minimum and maximum
    // alike. The exact pair is copied before anything widens the sampled one.
    CDPoint minExact = minSamples;
    CDPoint maxExact = maxSamples;
    for (int r = 2; r < 4; ++r) {
        pSection->GetRow(r)->ExtendBounds(pShape->GetParentTransform(), &minSamples, &maxSamples, 0);
        pSection->GetRow(r)->ExtendBounds(pShape->GetParentTransform(), &minExact, &maxExact, 1);
    }
    EXPECT_NEAR(minExact.x, minSamples.x, 1e-9);
    EXPECT_NEAR(minExact.y, minSamples.y, 1e-9);
    EXPECT_NEAR(maxExact.x, maxSamples.x, 1e-9);
    EXPECT_NEAR(maxExact.y, maxSamples.y, 1e-9);
}

TEST_F(SplineOnPage, MovedToAnotherShapeTheCurveStaysOnThePage)
{
    CShape* pFrom = AddShape(300.0, 200.0, kEngineHalfPi / 3);
    // Both shapes are 100 x 50, but their pins and turns differ, so the rows' local coordinates
    // must change for the curve to stay put on the page.
    CShape* pTo = AddShape(150.0, 400.0, -kEngineHalfPi);
    CGeometry* pSection = AddSpline(pFrom);
    // Each row is copied for its own shape and then moved to the other one.
    auto pOwned = std::make_unique<CGeometry>(pTo);
    CGeometry* pCopy = pOwned.get();
    const int nIndex = pTo->AppendSection(std::move(pOwned));
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        std::unique_ptr<CGeometryRow> pRow = pSection->GetRow(r)->Clone(pFrom);
        ASSERT_TRUE(pRow);
        pRow->Reparent(pTo);
        // The clone was made from a row of the other shape's section, so its index is set to the
        // place of the new section in pTo.
        pRow->SetSectionIndex(nIndex);
        pCopy->AddRow(std::move(pRow));
    }
    for (int r = 0; r < pCopy->GetRowCount(); ++r) {
        pCopy->GetRow(r)->UpdateRelativeFactors();
        pCopy->GetRow(r)->RecomputeSamples();
    }
    for (int r = 2; r < 4; ++r) {
        SCOPED_TRACE(r);
        const CGeometryRow* pOld = pSection->GetRow(r);
        const CGeometryRow* pNew = pCopy->GetRow(r);
        for (int i = 0; i < kSplineSampleCount; ++i) {
            EXPECT_NEAR(pNew->GetSamplePoint(i).x, pOld->GetSamplePoint(i).x, 1e-9) << i;
            EXPECT_NEAR(pNew->GetSamplePoint(i).y, pOld->GetSamplePoint(i).y, 1e-9) << i;
        }
        // The cells now follow the new shape's size.
        auto* pKnot = static_cast<const CSplineKnotRow*>(pNew);
        // AddSpline gave this cell a plain value, so a relative cell here shows that the move
        // rewrote it and did not merely copy it.
        EXPECT_TRUE(pKnot->C.IsRelative());
    }
}

}  // namespace
