// Rows and sections of a real path shape taken out and put back by Undo and
// Redo (a row appended or removed, a section added or deleted, a split as
// both), cell writes of its rows, and records whose indexes name nothing.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "tests/document/ShapeUndoFixture.h"
#include "tests/support/shapes/PathSections.h"

namespace {

// Takes rows and sections of one path shape out and puts them back through the document's undo
// history, and checks that the same objects return. A test builds sections, makes its change
// inside a transaction together with the matching undo record, then calls OnEditUndo and
// OnEditRedo. Comparing lists of raw pointers shows object identity, and the list helpers also
// check the indexes stored in the rows. Undo works from the newest record back, so records must be
// added in the order of the changes. The shape lives in the fixture and is shared by the cases of
// a test.
class ShapeRowSectionUndo : public ShapeUndoFixture {
protected:
    ShapeRowSectionUndo()
    {
        // The local pin is the middle of the 30 x 20 box AddLeaf gives, (15, 10). The cache is
        // refreshed afterwards because ExpectFrame compares the cache, as (-15, -10), and not the
        // cells.
        m_pShape = AddLeaf();
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.LocPinX.SetValue(15.0);
        xf.LocPinY.SetValue(10.0);
        m_pShape->UpdateLocPinCache();
    }

    // Appends a LineTo row to the section (in front of its closing row when
    // it is closed) and records it as kind 24.
    CGeometryRow* AppendRecorded(int nSection, CDPoint p)
    {
        CGeometry* pSection = m_pShape->GetSection(nSection);
        // A closing row has to stay last, so it is held here while the new row goes in. An open
        // section leaves this null.
        std::unique_ptr<CGeometryRow> pClosing = CShape::IsSectionClosed(pSection) ? pSection->RemoveLastRow()
                                                                                   : nullptr;
        // The count is taken with the closing row already out, so the new row gets that row's old
        // index: of four rows, 0 to 3, the new one becomes 3 and the closing row moves to 4.
        auto pRow = std::make_unique<CSegmentRow>(m_pShape, pSection->GetRowCount(), pSection, nSection,
                                                  ROW_KIND_LINETO);
        // Ownership goes to the section below; the raw pointer is what the tests compare after
        // undo and redo.
        CGeometryRow* pRaw = pRow.get();
        pRaw->X.Clear();
        pRaw->Y.Clear();
        pRaw->X.SetValue(p.x);
        pRaw->Y.SetValue(p.y);
        pSection->AddRow(std::move(pRow));
        if (pClosing) {
            // The stored index must follow the new position, or the check in Rows would fail for
            // the closing row.
            pClosing->SetRowIndex(pSection->GetRowCount());
            pSection->AddRow(std::move(pClosing));
        }
        // The record names just the section and has no payload, so undo must find the appended row
        // itself: the last one, or the one before the closing row.
        m_Drawing.AddUndoRecord(UNDO_KIND_ROW_APPENDED, m_pShape, nSection, nullptr);
        return pRaw;
    }

    // The rows of section n: each row's pointer, and its index as stored.
    std::vector<CGeometryRow*> Rows(int nSection)
    {
        std::vector<CGeometryRow*> rows;
        CGeometry* pSection = m_pShape->GetSection(nSection);
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            // These are EXPECT checks because the ASSERT forms return void and cannot be used in a
            // function that returns a list.
            EXPECT_EQ(pSection->GetRow(j)->GetRowIndex(), j);
            EXPECT_EQ(pSection->GetRow(j)->GetSection(), pSection);
            rows.push_back(pSection->GetRow(j));
        }
        return rows;
    }

    // Lists the section pointers in order and checks that the rows of each carry its current
    // position, which has to be renumbered whenever a section comes or goes before them.
    std::vector<CGeometry*> Sections()
    {
        std::vector<CGeometry*> sections;
        for (int i = 0; i < m_pShape->GetGeometryCount(); ++i) {
            for (int j = 0; j < m_pShape->GetSection(i)->GetRowCount(); ++j)
                EXPECT_EQ(m_pShape->GetSection(i)->GetRow(j)->GetSectionIndex(), i);
            sections.push_back(m_pShape->GetSection(i));
        }
        return sections;
    }

    // Gives the rows' points in page coordinates. They depend on both the row cells and the
    // shape's frame, so equal results before and after a frame change mean the cells made up for
    // it.
    std::vector<CDPoint> PageVertices(int nSection)
    {
        std::vector<CDPoint> points;
        for (CGeometryRow* pRow : Rows(nSection))
            points.push_back(m_pShape->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue())));
        return points;
    }

    // Gives the shape a new box with its pin in the middle. The cache holds the negative half
    // size, so 40 x 30 gives (-20, -15); the LocPin cells are not written.
    void SetFrame(double w, double h, double x, double y)
    {
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.Width.SetValue(w);
        xf.Height.SetValue(h);
        xf.PinX.SetValue(x);
        xf.PinY.SetValue(y);
        m_pShape->SetLocPinCache(CDPoint(-w / 2, -h / 2));
    }

    void ExpectFrame(double w, double h, double x, double y)
    {
        const CTransformCells& xf = *m_pShape->GetTransformCells();
        EXPECT_EQ(xf.Width.GetValue(), w);
        EXPECT_EQ(xf.Height.GetValue(), h);
        EXPECT_EQ(xf.PinX.GetValue(), x);
        EXPECT_EQ(xf.PinY.GetValue(), y);
        EXPECT_EQ(m_pShape->GetLocPinCache(), CDPoint(-w / 2, -h / 2));
    }

    // Not owned: the page's root group holds the shape.
    CShape* m_pShape = nullptr;
};

TEST_F(ShapeRowSectionUndo, AppendedRowGoesAndComesBack)
{
    struct Case {
        const char* id;
        bool bClosed;
    };
    for (const Case& c : {Case{"open", false}, Case{"closed", true}}) {
        SCOPED_TRACE(c.id);
        // Both cases use the same shape, so the old sections go first and the new polyline is
        // section 0 again.
        m_pShape->DeleteAllSections();
        CGeometry* pSection = AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}, {0, 0}});
        if (c.bClosed)
            CloseSection(*pSection);
        const std::vector<CGeometryRow*> before = Rows(0);
        CGeometryRow* pNew = nullptr;
        ASSERT_TRUE(Transaction([&] { pNew = AppendRecorded(0, CDPoint(10, 15)); }));
        std::vector<CGeometryRow*> after = before;
        // With closed rows a, b, c, d the expected list is a, b, c, new, d; an open section simply
        // ends with the new row.
        after.insert(c.bClosed ? after.end() - 1 : after.end(), pNew);
        ASSERT_EQ(Rows(0), after);
        // Makes the new row the current one, so that undo has to clear this pointer when the row
        // leaves the section.
        m_pShape->m_CurSection = 0;
        m_pShape->m_pCurRow = pNew;

        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Rows(0), before);
        EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
        EXPECT_EQ(CShape::IsSectionClosed(pSection), c.bClosed ? TRUE : FALSE);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Rows(0), after);
        // The pointers already show that redo returned the same row; its coordinates must have
        // survived the stay in the record too.
        EXPECT_EQ(pNew->X.GetValue(), 10.0);
        EXPECT_EQ(pNew->Y.GetValue(), 15.0);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Rows(0), before);
    }
}

TEST_F(ShapeRowSectionUndo, RemovedRowComesBackAndGoesAgain)
{
    AddPolyline(*m_pShape, {{0, 0}, {30, 0}});
    CGeometry* pSecond = AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}, {0, 0}});
    CloseSection(*pSecond);
    // The row before the closing row leaves: the record owns it.
    const std::vector<CGeometryRow*> whole = Rows(1);
    ASSERT_TRUE(Transaction([&] {
        auto pData = std::make_unique<CUndoRowData>();
        // The record's value is 0 although the row comes from section 1, so undo has to take the
        // section from the row and not from the value.
        pData->m_pRow = m_pShape->UndoRemoveRow(1);
        // A failed ASSERT leaves only the lambda. No record is added then, and the outer check on
        // the commit stops the test.
        ASSERT_EQ(pData->m_pRow.get(), whole[2]);
        m_Drawing.AddUndoRecord(UNDO_KIND_ROW_REMOVED, m_pShape, 0, std::move(pData));
    }));
    const std::vector<CGeometryRow*> less = {whole[0], whole[1], whole[3]};
    EXPECT_EQ(Rows(1), less);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Rows(1), whole);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(Rows(1), less);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Rows(1), whole);
    // Section 0 is there to show a row put into the wrong section; it must still have its two
    // rows.
    EXPECT_EQ(m_pShape->GetRowCount(0), 2);
}

TEST_F(ShapeRowSectionUndo, UndoingASplitRestoresTheSectionAndTheFrame)
{
    CGeometry* pWhole = AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}, {0, 20}});
    // The split: the section leaves with the frame it had, two halves come
    // and the shape fits a new box.
    CGeometry* pLeft = nullptr;
    CGeometry* pRight = nullptr;
    ASSERT_TRUE(Transaction([&] {
        auto pData = std::make_unique<CUndoRowQuad>();
        pData->m_nIndex = 0;
        pData->m_Size = CDPoint(30, 20);
        pData->m_Pin = CDPoint(100, 50);
        // Read before SetFrame below overwrites the cache, as undo has to restore (-15, -10).
        pData->m_Offset = m_pShape->GetLocPinCache();
        // The payload now owns the section. The shape is left empty, so the halves become sections
        // 0 and 1.
        pData->m_pSection = m_pShape->DetachSection(0);
        m_Drawing.AddUndoRecord(UNDO_KIND_SECTION_DELETED, m_pShape, 0, std::move(pData));
        // No payload holds this new frame, so undo must keep it for the redo that expects it
        // below.
        SetFrame(40, 30, 110, 60);
        pLeft = AddPolyline(*m_pShape, {{0, 0}, {20, 0}, {20, 30}});
        m_Drawing.AddUndoRecord(UNDO_KIND_SECTION_ADDED, m_pShape, 0, nullptr);
        pRight = AddPolyline(*m_pShape, {{20, 0}, {40, 0}, {40, 30}});
        m_Drawing.AddUndoRecord(UNDO_KIND_SECTION_ADDED, m_pShape, 1, nullptr);
    }));
    // Oldest first: one section deleted, two added. Undo goes the other way, removing the right
    // half, then the left, before the whole section returns at index 0.
    EXPECT_EQ(Kinds(), "26 27 27");
    // Names a section that undo removes, so the selection must fall back to -1.
    m_pShape->m_CurSection = 1;

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Sections(), std::vector<CGeometry*>{pWhole});
    EXPECT_EQ(m_pShape->m_CurSection, -1);
    ExpectFrame(30, 20, 100, 50);
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdPathReset);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(Sections(), (std::vector<CGeometry*>{pLeft, pRight}));
    ExpectFrame(40, 30, 110, 60);

    // A second undo shows that redo left records that can be applied again.
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Sections(), std::vector<CGeometry*>{pWhole});
    ExpectFrame(30, 20, 100, 50);
}

TEST_F(ShapeRowSectionUndo, RestoredSectionKeepsTheOthersInPlace)
{
    AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}});
    SetFrame(30, 20, 100, 50);
    // The section at index 0 left while the frame was 40 x 30 about
    // (90, 40); the rows there now keep their place on the page when that
    // frame comes back.
    auto pGone = std::make_unique<CGeometry>(m_pShape);
    CGeometry* pRaw = pGone.get();
    ASSERT_TRUE(Transaction([&] {
        auto pData = std::make_unique<CUndoRowQuad>();
        pData->m_pSection = std::move(pGone);
        pData->m_nIndex = 0;
        pData->m_Size = CDPoint(40, 30);
        pData->m_Pin = CDPoint(90, 40);
        pData->m_Offset = CDPoint(-20, -15);
        m_Drawing.AddUndoRecord(UNDO_KIND_SECTION_DELETED, m_pShape, 0, std::move(pData));
    }));
    // The existing section is at index 0 now and at index 1 once the restored one is inserted
    // before it, hence PageVertices(1) below.
    const std::vector<CDPoint> before = PageVertices(0);
    ASSERT_TRUE(m_Document.OnEditUndo());
    ASSERT_EQ(m_pShape->GetGeometryCount(), 2);
    EXPECT_EQ(m_pShape->GetSection(0), pRaw);
    ExpectFrame(40, 30, 90, 40);
    const std::vector<CDPoint> after = PageVertices(1);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Pin plus offset goes from (85, 40) to (70, 25), so the row cells must be changed to hold
        // their place; the tolerance allows for rounding in that.
        EXPECT_NEAR(after[i].x, before[i].x, 1e-9);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-9);
    }
}

TEST_F(ShapeRowSectionUndo, IndexesThatNameNothingChangeNothing)
{
    AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}});
    const std::vector<CGeometryRow*> rows = Rows(0);
    struct Case {
        const char* id;
        int nKind;
        int nValue;
        bool bPayload;
    };
    const Case cases[] = {
        {"append-section-5", UNDO_KIND_ROW_APPENDED, 5, false},
        {"append-section-minus-1", UNDO_KIND_ROW_APPENDED, -1, false},
        {"added-section-3", UNDO_KIND_SECTION_ADDED, 3, false},
        {"removed-row-section-4", UNDO_KIND_ROW_REMOVED, 0, true},
        {"deleted-section-index-7", UNDO_KIND_SECTION_DELETED, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Transaction([&] {
            std::unique_ptr<CUndoPayload> pPayload;
            if (c.nKind == UNDO_KIND_ROW_REMOVED) {
                auto pData = std::make_unique<CUndoRowData>();
                // The bad index sits in the row itself: it claims section 4 of a shape that has
                // one section.
                pData->m_pRow = std::make_unique<CSegmentRow>(m_pShape, 1, nullptr, 4, ROW_KIND_LINETO);
                pPayload = std::move(pData);
            } else if (c.nKind == UNDO_KIND_SECTION_DELETED) {
                auto pData = std::make_unique<CUndoRowQuad>();
                pData->m_pSection = std::make_unique<CGeometry>(m_pShape);
                // Only index 0 exists. The payload's frame must not be applied either, which
                // ExpectFrame checks below.
                pData->m_nIndex = 7;
                pPayload = std::move(pData);
            }
            m_Drawing.AddUndoRecord(c.nKind, m_pShape, c.nValue, std::move(pPayload));
        }));
        m_Document.OnEditUndo();
        EXPECT_EQ(m_pShape->GetGeometryCount(), 1);
        EXPECT_EQ(Rows(0), rows);
        ExpectFrame(30, 20, 100, 50);
    }
}

TEST_F(ShapeRowSectionUndo, RowCellWriteIsUndoneAndRedone)
{
    CGeometryRow* pRow = AddPolyline(*m_pShape, {{0, 0}, {30, 0}})->GetRow(1);
    pRow->X.SetFormulaText("Width*0.5");
    // The formula must compile before it can be calculated; half the width of 30 gives the 15
    // checked next.
    ASSERT_EQ(pRow->X.CompileFormula(m_pShape), 1);
    pRow->X.Recalculate();
    ASSERT_EQ(pRow->X.GetValue(), 15.0);
    ASSERT_TRUE(Transaction([&] {
        // Comes before the write, while the cell still has the formula that the record must keep
        // for undo.
        m_pShape->SetCellValueUndoable(&pRow->X, 1);
        pRow->X.SetValue(25.0);
    }));
    EXPECT_EQ(Kinds(), "106");
    EXPECT_TRUE(pRow->X.IsPlainValue());
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pRow->X.GetFormulaText(), "Width*0.5");
    EXPECT_TRUE(pRow->X.IsFormula());
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_FALSE(pRow->X.IsFormula());
    EXPECT_EQ(pRow->X.GetValue(), 25.0);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pRow->X.GetFormulaText(), "Width*0.5");
}

}  // namespace
