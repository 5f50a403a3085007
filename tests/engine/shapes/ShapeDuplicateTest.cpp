// Section duplication: the path-edit shape's sections copied twice into a
// new shape, each copy bound to a control of its own; the copies' vertex
// formulas evaluated on the page inset them by the control's x.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Group.h"
#include "tests/engine/shapes/PathEditFixture.h"

namespace {

// Duplicates a path shape's sections and checks the result in two ways: as structure (flags,
// back-pointers, formula texts, controls, colours) and as evaluated geometry. Duplicate hands the
// new shape to the page, where its formulas can be compiled, and Evaluate then compiles and
// recalculates the vertex cells. A test that moves a control does so between these two calls,
// because the vertices take the control's value when they are recalculated. The source shape
// starts without sections; AddRows gives it the ones a test needs.
class ShapeDuplicate : public PathEditFixture {
protected:
    // The copy placed on the page, so that its formulas compile there.
    CShape* Duplicate()
    {
        std::unique_ptr<CPaint> pCopy = m_pShape->DuplicateSections();
        // Some shape classes answer null, as the page's root group does in the last test. The null
        // is passed on, so callers assert the pointer before using it.
        if (!pCopy)
            return nullptr;
        // The page takes ownership here; the caller gets a plain pointer that it must not delete.
        return dynamic_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pCopy)));
    }

    // Compiles and evaluates every vertex cell of the shape.
    static void Evaluate(CShape* pShape)
    {
        for (int i = 0; i < pShape->GetGeometryCount(); ++i) {
            CGeometry* pSection = pShape->GetSection(i);
            for (int r = 0; r < pSection->GetRowCount(); ++r) {
                for (CDoubleCell* pCell : {&pSection->GetRow(r)->X, &pSection->GetRow(r)->Y}) {
                    // A failed ASSERT leaves Evaluate but not the test that called it, so the
                    // checks after the call still run.
                    ASSERT_TRUE(pCell->CompileFormula(pShape)) << pCell->GetFormulaText();
                    pCell->Recalculate();
                }
            }
        }
    }
};

TEST_F(ShapeDuplicate, EverySectionTwiceWithTwoControls)
{
    // The two source sections differ in row count, in the flag passed to AddRows and in Visible,
    // so a copy paired with the wrong source fails a check below.
    AddRows({{0, 0, 0}, {1, 100, 0}, {1, 100, 50}, {1, 0, 0}}, true);
    CGeometry* pOpen = AddRows({{0, 20, 10}, {1, 80, 40}});
    pOpen->Visible.SetValue(0);
    m_pShape->GetFillRecord()->FillColor.SetValue(3);
    m_pShape->GetFillRecord()->FillPatColor = 7;

    CShape* pCopy = Duplicate();
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetGeometryCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "section " << i);
        // The copies lie in the order 0, 1, 0, 1 of the source sections: section 2 of the new
        // shape is compared with source section 0, section 3 with source section 1.
        const CGeometry* pSource = m_pShape->GetSection(i % 2);
        const CGeometry* pSection = pCopy->GetSection(i);
        EXPECT_EQ(pSection->IsClosed(), pSource->IsClosed());
        EXPECT_EQ(pSection->Visible.GetValue(), pSource->Visible.GetValue());
        EXPECT_EQ(pSection->Filled.GetValue(), pSource->Filled.GetValue());
        ASSERT_EQ(pSection->GetRowCount(), pSource->GetRowCount());
        const int nControl = i < 2 ? 1 : 2;
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const CGeometryRow* pRow = pSection->GetRow(r);
            // The back-pointers must name the new shape and its own section. The section index
            // runs over all four sections, so it is i and not i % 2.
            EXPECT_EQ(pRow->GetOwner(), pCopy);
            EXPECT_EQ(pRow->GetSection(), pSection);
            EXPECT_EQ(pRow->GetSectionIndex(), i);
            EXPECT_EQ(pRow->GetRowIndex(), r);
            // The x becomes a fraction of the width of 100. For x = 20 in section 1 the text is
            // "=(Width-2*Controls.X1)*0.200000+Controls.X1", since %f prints six decimals; the
            // same row in section 3 names X2.
            const double f = pSource->GetRow(r)->X.GetValue() / 100.0;
            CString strWant;
            strWant.Format("=(Width-2*Controls.X%d)*%f+Controls.X%d", nControl, f, nControl);
            EXPECT_EQ(pRow->X.GetFormulaText(), strWant);
        }
    }
    // The source keeps its sections.
    EXPECT_EQ(m_pShape->GetGeometryCount(), 2);
    EXPECT_EQ(m_pShape->GetSection(0)->GetRow(0)->GetOwner(), m_pShape);

    ASSERT_EQ(pCopy->GetControls().size(), 2u);
    for (const auto& pControl : pCopy->GetControls()) {
        EXPECT_TRUE(pControl->X.IsRelative());
        EXPECT_TRUE(pControl->Y.IsRelative());
        EXPECT_EQ(pControl->X.GetValue(), 0.0);
        EXPECT_EQ(pControl->Y.GetValue(), 0.0);
        EXPECT_EQ(pControl->XBehaviour.GetValue(), 0);
        EXPECT_EQ(pControl->YBehaviour.GetValue(), 1);
        EXPECT_EQ(pControl->m_nFlag, 0);
    }
    // The two colours change places: the source has 3 as FillColor and 7 as FillPatColor.
    EXPECT_EQ(pCopy->GetFillRecord()->FillColor.GetValue(), 7);
    EXPECT_EQ(pCopy->GetFillRecord()->FillPatColor, 3);
}

TEST_F(ShapeDuplicate, CopiesAreInsetByTheirControls)
{
    const std::vector<CDPoint> outline = {{0, 0}, {100, 0}, {100, 50}, {25, 50}, {0, 0}};
    AddRows({{0, 0, 0}, {1, 100, 0}, {1, 100, 50}, {1, 25, 50}, {1, 0, 0}});
    struct Row {
        const char* id;
        double dFirst;  // control 1's x
        double dSecond;
    };
    const Row rows[] = {
        {"unmoved", 0.0, 0.0},
        {"firstInset", 10.0, 0.0},
        {"bothInset", 5.0, 20.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pCopy = Duplicate();
        ASSERT_NE(pCopy, nullptr);
        const double inset[2] = {row.dFirst, row.dSecond};
        for (int n = 0; n < 2; ++n) {
            // The list counts from 0 while the formulas count from 1, so entry 0 is the control
            // read as Controls.X1.
            CDoubleCell& x = pCopy->GetControls()[static_cast<size_t>(n)]->X;
            x.Clear();
            x.SetValue(inset[n]);
        }
        Evaluate(pCopy);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "copy " << i);
            // The control's x insets both axes. With d = 20 the point (25, 50) goes to x = 60 * 25
            // / 100 + 20 = 35 and y = 10 * 50 / 50 + 20 = 30.
            const double d = inset[i];
            std::vector<CDPoint> want;
            for (const CDPoint& p : outline)
                want.push_back(CDPoint((100 - 2 * d) * p.x / 100 + d, (50 - 2 * d) * p.y / 50 + d));
            const std::vector<CDPoint> got = Vertices(pCopy->GetSection(i));
            // Must stop the test on a mismatch, because the loop below indexes both lists with one
            // counter.
            ASSERT_EQ(got.size(), want.size());
            for (size_t v = 0; v < got.size(); ++v)
                EXPECT_TRUE(Near(got[v], want[v])) << v << ": " << got[v].x << ", " << got[v].y;
        }
    }
}

TEST_F(ShapeDuplicate, AShapeWithoutSections)
{
    m_pShape->GetFillRecord()->FillColor.SetValue(2);
    m_pShape->GetFillRecord()->FillPatColor = 9;
    std::unique_ptr<CPaint> pCopy = m_pShape->DuplicateSections();
    // The copy is not put on a page here; pCopy goes on owning it and pShape only looks at it.
    // Even with no section to bind, the two controls are made and the colours change places.
    auto* pShape = dynamic_cast<CShape*>(pCopy.get());
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetGeometryCount(), 0);
    EXPECT_EQ(pShape->GetControls().size(), 2u);
    EXPECT_EQ(pShape->GetFillRecord()->FillColor.GetValue(), 9);
    EXPECT_EQ(pShape->GetFillRecord()->FillPatColor, 2);
    // Other shape classes make none.
    EXPECT_EQ(m_Page.m_pRoot->DuplicateSections(), nullptr);
}

}  // namespace
