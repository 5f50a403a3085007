// Formulas bound from a template of their form, on the fixture page's real
// shapes: the list and the references handed to the page must be those the
// compiler makes of the same text in the same cell, whatever the shape the
// template was recorded in and whatever numbers and ids the text carries.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaTemplates.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

struct Compiled {
    bool bCompiled = false;
    std::vector<unsigned char> bytes;
    std::vector<CTestDependencySink::Added> added;
};

class FormulaTemplates : public ::testing::Test {
protected:
    void SetUp() override { m_Page.m_Page.m_pSink = &m_Sink; }
    void TearDown() override
    {
        CFormulaTemplates::Get().SetEnabled(true);
        CFormulaTemplates::Get().Clear();
        m_Page.m_Page.m_pSink = nullptr;
    }

    Compiled Compile(const char* pszText, CCell* pCell, CPaint* pShape)
    {
        m_Sink.m_Added.clear();
        Compiled compiled;
        std::unique_ptr<CFormulaNodeList> pList = GetFormulaEngine().Compile(pszText, pCell, pShape);
        compiled.bCompiled = pList != nullptr;
        if (pList) {
            const auto* p = reinterpret_cast<const unsigned char*>(pList->GetAt(0));
            compiled.bytes.assign(p, p + sizeof(CFormulaNode) * static_cast<size_t>(pList->GetBlockSize()));
        }
        compiled.added = m_Sink.m_Added;
        return compiled;
    }

    CShapePage m_Page;
    CTestDependencySink m_Sink;
};

struct BindCase {
    const char* pszRecorded;  // compiled first, in the recording shape
    const char* pszBound;     // of the same form, then compiled in another
    int nRecordIn;            // shapes: 0 member A, 1 member B, 2 geometry, 3 text, 4 group
    int nBindIn;
    bool bBound;  // whether the second compile comes from the template
};

TEST_F(FormulaTemplates, BoundListsAreTheCompilersOnEveryShape)
{
    CPaint* shapes[] = {m_Page.m_pMemberA, m_Page.m_pMemberB, m_Page.m_pGeometry, m_Page.m_pText,
                        m_Page.m_pGroup};
    const BindCase cases[] = {
        {"Parent.Width*0.25", "Parent.Width*0.75", 0, 1, true},
        {"ObjID3.Width+Parent.Height*2", "ObjID2.Width+Parent.Height*5", 0, 1, true},
        {"Width/2-20.000000", "Width/2-7.5", 0, 2, true},
        // Hidden operands and the extra references of calls made in
        // another shape.
        {"_LOCALX(ObjID3._WORLDX(1;2);ObjID3._WORLDY(1;2))",
         "_LOCALX(ObjID4._WORLDX(10;20);ObjID4._WORLDY(3;4))", 0, 3, true},
        {"ObjID3._CENTERX()+1", "ObjID5._CENTERX()+2", 2, 0, true},
        {"_IF(ObjID2.Width>=ObjID3.Width;Width+1;Width-2)", "_IF(ObjID4.Width>=ObjID5.Width;Width+3;Width-4)",
         3, 2, true},
        // Section cells, items, texts and the drawing's scale.
        {"Geometry1.X2*3", "Geometry1.X2*4", 2, 2, true},
        {"Item3.X+1", "Item3.X+2", 3, 0, true},
        {"ObjID5.Char2.Size*scale", "ObjID5.Char2.Size*scale", 0, 2, true},
        {"=Width*2", "=Width*3", 0, 1, true},
        // Chains of steps put the owner back for what follows them.
        {"Parent.Parent.Width+Width", "Parent.Parent.Width+Width", 0, 1, false},
        {"ObjID1.Width+ObjID2.Height+Height", "ObjID3.Width+ObjID1.Height+Height", 4, 2, true},
        // A name the other shape lacks fails there, as compiled.
        {"TextWidth*2", "TextWidth*3", 3, 4, false},
        {"TextWidth*2", "TextWidth*3", 3, 2, false},
        // A step that leads nowhere fails as compiled.
        {"ObjID3.Width+1", "ObjID9.Width+1", 0, 1, false},
        // An id with a leading zero is no id at all.
        {"ObjID3.Width+1", "ObjID03.Width+1", 0, 1, false},
    };
    CFormulaTemplates& templates = CFormulaTemplates::Get();
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.pszBound);
        CDoubleCell recordCell;
        CDoubleCell cell;
        templates.SetEnabled(false);
        const Compiled direct = Compile(c.pszBound, &cell, shapes[c.nBindIn]);
        cell.SetLocked(FALSE);

        templates.SetEnabled(true);
        templates.Clear();
        Compile(c.pszRecorded, &recordCell, shapes[c.nRecordIn]);
        const size_t nBound = templates.GetBoundCount();
        const Compiled bound = Compile(c.pszBound, &cell, shapes[c.nBindIn]);
        EXPECT_EQ(templates.GetBoundCount() - nBound, c.bBound ? 1u : 0u);

        ASSERT_EQ(bound.bCompiled, direct.bCompiled);
        EXPECT_TRUE(bound.bytes == direct.bytes);
        ASSERT_EQ(bound.added.size(), direct.added.size());
        for (size_t i = 0; i < direct.added.size(); ++i) {
            EXPECT_EQ(bound.added[i].pTarget, direct.added[i].pTarget);
            EXPECT_EQ(bound.added[i].pTargetShape, direct.added[i].pTargetShape);
            EXPECT_EQ(bound.added[i].pDependent, &cell);
            EXPECT_EQ(bound.added[i].pDependentShape, direct.added[i].pDependentShape);
        }
    }
}

TEST_F(FormulaTemplates, ValuesComeFromTheirOwnTexts)
{
    // One form, many numbers and ids: each cell evaluates its own text.
    CPaint* pA = m_Page.m_pMemberA;
    CTransformCells& group = *m_Page.m_pGroup->GetTransformCells();
    group.Width.SetValue(200.0);
    CPaint* pB = m_Page.m_pMemberB;
    pB->GetTransformCells()->Height.SetValue(40.0);
    CDoubleCell cells[3];
    const char* texts[3] = {"Parent.Width*0.25+ObjID3.Height", "Parent.Width*0.5+ObjID2.Height",
                            "Parent.Width*1.125+ObjID3.Height"};
    pA->GetTransformCells()->Height.SetValue(10.0);
    const double expected[3] = {90.0, 110.0, 265.0};
    for (int i = 0; i < 3; ++i) {
        cells[i].SetFormulaText(texts[i]);
        ASSERT_EQ(cells[i].CompileFormula(pA), 1);
        cells[i].Recalculate();
        EXPECT_DOUBLE_EQ(cells[i].GetValue(), expected[i]) << texts[i];
    }
    EXPECT_GE(CFormulaTemplates::Get().GetBoundCount(), 2u);
}

}  // namespace
