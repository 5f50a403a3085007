// The path shape's sections: construction, the closed test, copies of
// sections and shapes, line ends, and the section-list record byte for byte
// on both archives, for a current file and for the old layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/LineEnd.h"
#include "engine/shapes/Shape.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/engine/shapes/RecordBytes.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using recordtest::Int32;

// A cell takes nine bytes in the record: the eight bytes of the double as they lie in memory, then
// one tag byte.
std::string Cell(double d)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s + std::string(1, '\x04');  // a plain value
}

// A flag cell takes two bytes, the value itself in one byte and then the same tag byte as a number
// cell.
std::string BoolCell(int v)
{
    return std::string(1, static_cast<char>(v)) + std::string(1, '\x04');
}

std::string StoreSectionsEx(CShape& shape, int nVersion)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    shape.SerializeSections(ar, nVersion);
    ar.Close();
    std::string bytes(file.GetLength(), '\0');
    // Writing leaves the file position at the end, so it has to go back before the bytes can be
    // read.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// This does the same through the class library's archive, so that one expected string can be held
// against both writers.
std::string StoreSections(CShape& shape, int nVersion)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    shape.SerializeSections(ar, nVersion);
    // CArchive buffers what it writes. It has to be closed before the length is taken, or the
    // string would miss the bytes not yet flushed.
    ar.Close();
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Exceptions from the load pass through to the caller, which the test for damaged records relies
// on.
void LoadSectionsEx(CShape& shape, const std::string& bytes, int nVersion)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    // The archive is declared after the file it reads, so it is destroyed first, also when the
    // load throws.
    CArchiveEx ar(&file, CArchiveEx::load);
    shape.SerializeSections(ar, nVersion);
}

void LoadSections(CShape& shape, const std::string& bytes, int nVersion)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Without going back to the start the load would begin behind the last byte and find nothing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    shape.SerializeSections(ar, nVersion);
}

// One section: Start (0, 0), LineTo (100, 0), LineTo (100, 50).
std::string OneSectionRecord(const std::string& indexes0 = "", const std::string& indexes1 = "",
                             const std::string& indexes2 = "")
{
    // The record is the section count, two flag cells and the row count, then for each row its
    // kind, its class and the X and Y cells. The index strings stay empty for the current layout;
    // the old one puts two integers there.
    return Int32(1) + BoolCell(1) + BoolCell(0) + Int32(3)                                    //
        + Int32(ROW_KIND_START) + Int32(ROW_CLASS_START) + Cell(0) + Cell(0) + indexes0       //
        + Int32(ROW_KIND_LINETO) + Int32(ROW_CLASS_SEGMENT) + Cell(100) + Cell(0) + indexes1  //
        + Int32(ROW_KIND_LINETO) + Int32(ROW_CLASS_SEGMENT) + Cell(100) + Cell(50) + indexes2;
}

TEST(PathShape, DefaultShapeHasNoSections)
{
    CShape shape;
    EXPECT_EQ(shape.GetType(), 2);
    EXPECT_EQ(shape.GetGeometryCount(), 0);
    EXPECT_EQ(shape.GetSectionCount(), 0);
    EXPECT_EQ(shape.GetShowText(), 1);
    EXPECT_EQ(shape.m_CurSection, -1);
    EXPECT_EQ(shape.m_pCurRow, nullptr);
    EXPECT_NE(shape.GetTextBlock(0), nullptr);
    // The answer -1 means that there is no such section. In an empty shape that holds for index 0
    // as much as for -1, so callers must not take the result for a count unchecked.
    EXPECT_EQ(shape.GetRowCount(-1), -1);
    EXPECT_EQ(shape.GetRowCount(0), -1);
}

// The line ends are reached through the section but refer back to the shape. Begin and end are two
// separate objects, so a change to one does not show on the other.
TEST(PathShape, SectionsHaveLineEndsOfTheirShape)
{
    CShape shape;
    CGeometry* pSection = AddPolyline(shape, {{0, 0}, {10, 0}});
    CLineEnd* pBegin = CShape::GetBeginLineEnd(pSection);
    CLineEnd* pEnd = CShape::GetEndLineEnd(pSection);
    ASSERT_NE(pBegin, nullptr);
    ASSERT_NE(pEnd, nullptr);
    EXPECT_NE(pBegin, pEnd);
    EXPECT_EQ(pBegin->GetShape(), &shape);
    EXPECT_EQ(pBegin->GetStyle(), 0);
    EXPECT_EQ(pBegin->GetSizeClass(), 2);
    EXPECT_EQ(shape.GetRowCount(0), 2);
}

// The section stands first in its shape, so its number is 1 and just the texts Geometry1.X1 and
// Geometry1.Y1 count. A trailing space, lower case or a missing Y formula is enough to make it
// open.
TEST(PathShape, ClosedOnlyWithTheExactClosingFormulasOfItsNumber)
{
    struct Case {
        const char* id;
        const char* pszX;
        const char* pszY;
        BOOL bWant;
    };
    const Case cases[] = {
        {"exact", "Geometry1.X1", "Geometry1.Y1", TRUE},
        {"other-number", "Geometry2.X1", "Geometry2.Y1", FALSE},
        {"spacing", "Geometry1.X1 ", "Geometry1.Y1", FALSE},
        {"case", "geometry1.x1", "Geometry1.Y1", FALSE},
        {"only-x", "Geometry1.X1", "", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape shape;
        // The last point equals the first in each case, so position cannot be what decides; the
        // formula text is the one thing that varies.
        CGeometry* pSection = AddPolyline(shape, {{0, 0}, {10, 0}, {0, 0}});
        pSection->GetLastRow()->X.SetFormulaText(c.pszX);
        pSection->GetLastRow()->Y.SetFormulaText(c.pszY);
        EXPECT_EQ(CShape::IsSectionClosed(pSection), c.bWant);
    }
    // A null section is answered with false and not followed, so callers may ask without checking
    // first.
    EXPECT_FALSE(CShape::IsSectionClosed(nullptr));
}

// Shapes on the fixture's page, so that formulas compile and rows map.
class PathShapeOnPage : public ::testing::Test {
protected:
    CShape* AddPathShape(double dWidth, double dHeight, double dPinX, double dPinY)
    {
        auto pShape = std::make_unique<CShape>();
        // The plain pointer is taken before the move, because pShape is null afterwards and the
        // page owns the shape from then on.
        CShape* pRaw = pShape.get();
        m_Page.AddShape(m_Page.m_pRoot, std::move(pShape));
        CTransformCells* pXform = pRaw->GetTransformCells();
        pXform->Width.SetValue(dWidth);
        pXform->Height.SetValue(dHeight);
        pXform->PinX.SetValue(dPinX);
        pXform->PinY.SetValue(dPinY);
        pXform->LocPinX.SetValue(dWidth / 2);
        pXform->LocPinY.SetValue(dHeight / 2);
        // The cache holds the local pin negated and is set by hand to agree with the cells above:
        // a shape of 100 by 50 has its pin at (50, 25) and the cache at (-50, -25).
        pRaw->SetLocPinCache(-dWidth / 2, -dHeight / 2);
        return pRaw;
    }

    CShapePage m_Page;
};

// CloneInto appends one section to another shape, so everything tied to the old place has to
// change: the owner, the section and row indexes, and the number in the closing formulas.
TEST_F(PathShapeOnPage, CloneIntoThirdSectionClosesWithItsNumber)
{
    CShape* pSource = AddPathShape(100, 50, 200, 100);
    CGeometry* pSection = AddPolyline(*pSource, {{0, 0}, {100, 0}, {100, 50}, {0, 0}});
    pSection->SetClosed(TRUE);
    pSection->Filled.SetValue(1);
    // The source is hidden so that the test can tell what is carried over: the clone keeps the
    // fill and the closed flag but comes out visible.
    pSection->Visible.SetValue(0);
    pSection->GetRow(1)->X.SetFormulaText("Width*0.5");

    CShape* pTarget = AddPathShape(200, 100, 500, 500);
    // Two sections go in first, so the clone gets index 2 and its formulas must say Geometry3, not
    // the source's number 1.
    AddPolyline(*pTarget, {{0, 0}, {1, 1}});
    AddPolyline(*pTarget, {{0, 0}, {2, 2}});

    int nIndex = -1;
    CGeometry* pClone = pSection->CloneInto(pTarget, &nIndex);
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(nIndex, 2);
    EXPECT_EQ(pTarget->GetSection(2), pClone);
    EXPECT_EQ(pClone->Visible.GetValue(), 1);
    EXPECT_EQ(pClone->Filled.GetValue(), 1);
    EXPECT_TRUE(pClone->IsClosed());
    EXPECT_EQ(pClone->m_nBeginCutSample, -1);
    EXPECT_EQ(CShape::GetBeginLineEnd(pClone)->GetShape(), pTarget);
    ASSERT_EQ(pClone->GetRowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CGeometryRow* pRow = pClone->GetRow(i);
        EXPECT_EQ(pRow->GetOwner(), pTarget);
        EXPECT_EQ(pRow->GetSection(), pClone);
        EXPECT_EQ(pRow->GetSectionIndex(), 2);
        EXPECT_EQ(pRow->GetRowIndex(), i);
    }
    // Formulas of the source are gone, the local values kept relative to
    // the target's size; the closing row follows the start row.
    EXPECT_TRUE(pClone->GetRow(1)->X.IsRelative());
    // The length stays 50 and the proportion does not: that was the full height of the source, and
    // it is half of the target's 100.
    EXPECT_EQ(pClone->GetRow(2)->Y.GetValue(), 50.0);
    EXPECT_EQ(pClone->GetRow(3)->X.GetFormulaText(), "Geometry3.X1");
    EXPECT_EQ(pClone->GetRow(3)->Y.GetFormulaText(), "Geometry3.Y1");
    EXPECT_TRUE(CShape::IsSectionClosed(pClone));
    // Moving the start to 33 and recalculating the last row shows that its formula really refers
    // to the clone's own start row. The right text alone would not prove that.
    pClone->GetRow(0)->X.SetValue(33.0);
    pClone->GetRow(3)->X.Recalculate();
    EXPECT_EQ(pClone->GetRow(3)->X.GetValue(), 33.0);
}

// Copying a whole shape keeps each section's visibility, so the hidden second section stays
// hidden. CloneInto differs there, as it makes its copy visible.
TEST_F(PathShapeOnPage, CloneCopiesSectionsAndRows)
{
    CShape* pSource = AddPathShape(100, 50, 200, 100);
    CGeometry* pFirst = AddPolyline(*pSource, {{0, 0}, {100, 0}, {100, 50}});
    CGeometry* pSecond = AddPolyline(*pSource, {{10, 10}, {20, 10}, {10, 10}});
    // The two sections get different flags, so that a clone which mixed them up or used defaults
    // would be noticed.
    pFirst->Filled.SetValue(1);
    pSecond->SetClosed(TRUE);
    pSecond->Visible.SetValue(0);

    std::unique_ptr<CPaint> pCopy = pSource->Clone();
    ASSERT_NE(pCopy, nullptr);
    auto* pClone = static_cast<CShape*>(pCopy.get());
    ASSERT_EQ(pClone->GetGeometryCount(), 2);
    // The copy has section 0 as its current one, where a newly made shape without sections has -1.
    EXPECT_EQ(pClone->m_CurSection, 0);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        CGeometry* pOld = pSource->GetSection(s);
        CGeometry* pNew = pClone->GetSection(s);
        EXPECT_NE(pOld, pNew);
        EXPECT_EQ(pNew->IsClosed(), pOld->IsClosed());
        EXPECT_EQ(pNew->Visible.GetValue(), pOld->Visible.GetValue());
        EXPECT_EQ(pNew->Filled.GetValue(), pOld->Filled.GetValue());
        ASSERT_EQ(pNew->GetRowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            CGeometryRow* pRow = pNew->GetRow(r);
            // Owner and section have to lead into the copy. A row still pointing at the source
            // would work on the wrong shape.
            EXPECT_EQ(pRow->GetOwner(), pClone);
            EXPECT_EQ(pRow->GetSection(), pNew);
            EXPECT_EQ(pRow->GetFileType(), pOld->GetRow(r)->GetFileType());
            EXPECT_EQ(pRow->X.GetValue(), pOld->GetRow(r)->X.GetValue());
            EXPECT_EQ(pRow->Y.GetValue(), pOld->GetRow(r)->Y.GetValue());
        }
    }
}

TEST_F(PathShapeOnPage, DetachedSectionRenumbersTheLaterOnes)
{
    CShape* pShape = AddPathShape(100, 50, 200, 100);
    AddPolyline(*pShape, {{0, 0}, {1, 0}});
    AddPolyline(*pShape, {{0, 0}, {2, 0}});
    CGeometry* pThird = AddPolyline(*pShape, {{0, 0}, {3, 0}});
    // The caller owns the detached section from here on. The third section is the same object as
    // before, but moves from index 2 to 1, and each of its rows has to take the new index.
    std::unique_ptr<CGeometry> pGone = pShape->DetachSection(1);
    ASSERT_NE(pGone, nullptr);
    EXPECT_EQ(pShape->GetGeometryCount(), 2);
    EXPECT_EQ(pShape->GetSection(1), pThird);
    EXPECT_EQ(pThird->GetRow(0)->GetSectionIndex(), 1);
    EXPECT_EQ(pThird->GetRow(1)->GetSectionIndex(), 1);
    // An index past the end gives null and takes nothing out.
    EXPECT_EQ(pShape->DetachSection(5), nullptr);
}

// The constructor leaves the shape ready for drawing to go on: one section with just its start
// row, which is also the current row.
TEST_F(PathShapeOnPage, PlacedShapeStartsASectionAtThePoint)
{
    // The shape gets the page's root as its parent but is not added to the page, so the test
    // itself keeps ownership.
    auto pShape = std::make_unique<CShape>(m_Page.m_pRoot, CDPoint(300, 400));
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    CGeometry* pSection = pShape->GetSection(0);
    ASSERT_EQ(pSection->GetRowCount(), 1);
    CGeometryRow* pRow = pSection->GetRow(0);
    EXPECT_EQ(pShape->m_pCurRow, pRow);
    EXPECT_EQ(pShape->m_CurSection, 0);
    EXPECT_EQ(pShape->GetHotHandle(), 1);
    EXPECT_EQ(pRow->GetFileType(), ROW_CLASS_START);
    // The cells hold local coordinates and the samples page coordinates, so the same point is
    // checked once in each system.
    const CDPoint local = pShape->PageToLocal(CDPoint(300, 400));
    EXPECT_NEAR(pRow->X.GetValue(), local.x, 1e-9);
    EXPECT_NEAR(pRow->Y.GetValue(), local.y, 1e-9);
    EXPECT_EQ(pRow->GetSamplePoint(0), CDPoint(300, 400));

    // A further section at another point, relative to the shape's size.
    const int nIndex = pShape->AddSectionAt(CDPoint(310, 400));
    EXPECT_EQ(nIndex, 1);
    // The new section takes over as the current one, and the current row moves to its start with
    // it. Both have to change together, or later rows could go to the first section.
    EXPECT_EQ(pShape->m_CurSection, 1);
    CGeometryRow* pStart = pShape->GetSection(1)->GetRow(0);
    EXPECT_EQ(pShape->m_pCurRow, pStart);
    EXPECT_EQ(pStart->GetSectionIndex(), 1);
    EXPECT_TRUE(pStart->X.IsRelative());
}

TEST(SectionRecord, CurrentLayoutByteForByte)
{
    CShape shape;
    // These are the three points that OneSectionRecord spells out. The two flag cells come from
    // the section as AddPolyline leaves it, so a change to its defaults would show up here as a
    // difference in bytes.
    AddPolyline(shape, {{0, 0}, {100, 0}, {100, 50}});
    EXPECT_EQ(StoreSectionsEx(shape, 40), OneSectionRecord());
    // The class library's archive writes the same fields.
    EXPECT_EQ(StoreSections(shape, 40), OneSectionRecord());
}

TEST(SectionRecord, LoadsCurrentAndVersion34Files)
{
    struct Case {
        const char* id;
        int nVersion;
        std::string bytes;
    };
    // Version 34 keeps each row's section and row index after its cells;
    // the loader numbers the rows itself.
    const Case cases[] = {
        {"current", 40, OneSectionRecord()},
        {"v34", 34, OneSectionRecord(Int32(7) + Int32(9), Int32(7) + Int32(9), Int32(7) + Int32(9))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Pass 0 reads through the engine's archive and pass 1 through the class library's; both
        // must build the same section.
        for (int nArchive = 0; nArchive < 2; ++nArchive) {
            CShape shape;
            if (nArchive == 0)
                LoadSectionsEx(shape, c.bytes, c.nVersion);
            else
                LoadSections(shape, c.bytes, c.nVersion);
            ASSERT_EQ(shape.GetGeometryCount(), 1);
            CGeometry* pSection = shape.GetSection(0);
            ASSERT_EQ(pSection->GetRowCount(), 3);
            const int wantKind[] = {ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_LINETO};
            const CDPoint wantPoint[] = {{0, 0}, {100, 0}, {100, 50}};
            for (int r = 0; r < 3; ++r) {
                CGeometryRow* pRow = pSection->GetRow(r);
                EXPECT_EQ(pRow->GetKind(), wantKind[r]);
                EXPECT_EQ(pRow->GetOwner(), &shape);
                EXPECT_EQ(pRow->GetSection(), pSection);
                // The v34 rows claim section 7 and row 9. Those integers have to be read, or the
                // next row would begin with 7 as its kind, but their values are dropped in favour
                // of the real places.
                EXPECT_EQ(pRow->GetSectionIndex(), 0);
                EXPECT_EQ(pRow->GetRowIndex(), r);
                EXPECT_EQ(pRow->X.GetValue(), wantPoint[r].x);
                EXPECT_EQ(pRow->Y.GetValue(), wantPoint[r].y);
            }
            // Stored again, it is the current layout.
            EXPECT_EQ(StoreSectionsEx(shape, 40), OneSectionRecord());
        }
    }
}

TEST(SectionRecord, Version13KeepsOneFilledByte)
{
    // In this layout one bare byte without a tag stands where the two flag cells are now, and each
    // row ends with its two indexes, here 5 and 6.
    const std::string bytes = Int32(1) + std::string(1, '\x01') + Int32(2)  //
        + Int32(0) + Int32(1) + Cell(1) + Cell(2) + Int32(5) + Int32(6)     //
        + Int32(1) + Int32(2) + Cell(3) + Cell(4) + Int32(5) + Int32(6);
    CShape shape;
    LoadSectionsEx(shape, bytes, 13);
    ASSERT_EQ(shape.GetGeometryCount(), 1);
    EXPECT_EQ(shape.GetSection(0)->Filled.GetValue(), 1);
    // The old record has no visible flag, so a loaded section has to come out visible.
    EXPECT_EQ(shape.GetSection(0)->Visible.GetValue(), 1);
    // This is the last cell in the record. It reads 4 just when the single byte and the first
    // row's indexes were taken at their right sizes; a slip earlier would shift it.
    EXPECT_EQ(shape.GetSection(0)->GetRow(1)->Y.GetValue(), 4.0);
}

// A section with fewer than two rows cannot draw a line. The engine's stream leaves it out on
// loading, while the class library's archive keeps it, so the same bytes give one section or two.
TEST(SectionRecord, ShortSectionsAreDroppedOnTheEnginesStreamOnly)
{
    const std::string lone = BoolCell(1) + BoolCell(0) + Int32(1) + Int32(0) + Int32(1) + Cell(5) + Cell(6);
    const std::string pair = BoolCell(1) + BoolCell(1) + Int32(2) + Int32(0) + Int32(1) + Cell(1)
        + Cell(2)  //
        + Int32(1) + Int32(2) + Cell(3) + Cell(4);
    // The short section stands first on purpose: dropping it moves the pair from index 1 to 0,
    // which shows whether the rows are numbered after the drop.
    const std::string bytes = Int32(2) + lone + pair;

    CShape fromEx;
    LoadSectionsEx(fromEx, bytes, 40);
    ASSERT_EQ(fromEx.GetGeometryCount(), 1);
    EXPECT_EQ(fromEx.GetSection(0)->Filled.GetValue(), 1);
    // The remaining section is numbered by its place.
    EXPECT_EQ(fromEx.GetSection(0)->GetRow(1)->GetSectionIndex(), 0);

    CShape fromArchive;
    LoadSections(fromArchive, bytes, 40);
    ASSERT_EQ(fromArchive.GetGeometryCount(), 2);
    EXPECT_EQ(fromArchive.GetSection(1)->GetRow(0)->GetSectionIndex(), 1);
}

TEST(SectionRecord, DamagedRecordsFailAndLeaveNoSections)
{
    struct Case {
        const char* id;
        std::string bytes;
    };
    // The head promises one section with two rows, so the cases built on it fail inside the rows
    // and not at a count.
    const std::string head = Int32(1) + BoolCell(1) + BoolCell(0) + Int32(2);
    const Case cases[] = {
        {"class-3", head + Int32(0) + Int32(3) + Cell(0) + Cell(0) + Int32(1) + Int32(2) + Cell(1) + Cell(1)},
        {"class-0", head + Int32(0) + Int32(0) + Cell(0) + Cell(0) + Int32(1) + Int32(2) + Cell(1) + Cell(1)},
        {"short", head + Int32(0) + Int32(1) + Cell(0)},
        {"huge-rows", Int32(1) + BoolCell(1) + BoolCell(0) + Int32(0x7FFFFFFF)},
        {"negative-sections", Int32(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int nArchive = 0; nArchive < 2; ++nArchive) {
            CShape shape;
            // The shape holds a section before the load. A count of 0 afterwards shows that the
            // old content goes as well as anything read before the failure.
            AddPolyline(shape, {{0, 0}, {1, 1}});
            if (nArchive == 0)
                EXPECT_THROW(LoadSectionsEx(shape, c.bytes, 40), CArchiveException);
            else
                EXPECT_THROW(LoadSections(shape, c.bytes, 40), CArchiveException);
            // This holds for the bad counts too: the huge row count has no rows behind it and must
            // end in the archive exception like the others, and -1 sections must not pass for an
            // empty list.
            EXPECT_EQ(shape.GetGeometryCount(), 0);
        }
    }
}

}  // namespace
