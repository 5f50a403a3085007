// The embedded-object shape's extent updates on the real drawing and undo
// engine: a change outside any transaction is one undoable step of its own,
// one inside an open transaction joins it, and a side whose cell holds a
// formula of the user or is locked keeps its value (a generated formula
// gives way and comes back on Undo).
#include <gtest/gtest.h>

#include <memory>

#include "engine/cells/CellKinds.h"
#include "engine/shapes/OleObj.h"
#include "tests/document/DocumentUndoFixture.h"
#include "tests/support/render/TestEmbeddedItem.h"

namespace {

class OleObjUndo : public DocumentFixture {
protected:
    // An object of 60 x 40 on page 1 with the tests' item.
    COleObj* AddObject()
    {
        auto pObject = std::make_unique<COleObj>();
        m_pItem = m_Items.NewItem(CString("data"), SIZE{600, 400});
        pObject->SetClientItem(m_pItem);
        COleObj* pRaw = pObject.get();
        CGroup* pRoot = m_pPage1->GetRootGroup();
        pRaw->SetParent(pRoot);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pRoot->AddChild(std::move(pObject));
        pRaw->ResetTransformFormulas();
        return pRaw;
    }
    CUndoHistory& History() { return *m_Drawing.GetUndoHistory(); }
    // Gives the cell a formula compiled for the shape and evaluated.
    static void SetFormula(CCell& cell, CPaint* pShape, const char* pszText)
    {
        cell.SetFormulaText(pszText);
        ASSERT_EQ(cell.CompileFormula(pShape), 1);
        cell.Recalculate();
    }

    CTestItemHost m_Items;
    CTestEmbeddedItem* m_pItem = nullptr;
};

TEST_F(OleObjUndo, EachChangeOutsideATransactionIsOneStep)
{
    COleObj* pObject = AddObject();
    CTransformCells& x = *pObject->GetTransformCells();
    ASSERT_EQ(History().GetCount(), 0);
    m_pItem->m_Extent = SIZE{800, 500};
    pObject->UpdateObjectView();
    EXPECT_EQ(x.Width.GetValue(), 80.0);
    EXPECT_EQ(x.Height.GetValue(), 50.0);
    EXPECT_FALSE(History().IsTransactionOpen());
    ASSERT_EQ(History().GetCount(), 1);
    const CUndoTransaction* pStep = History().GetCurrent();
    ASSERT_EQ(pStep->GetCount(), 2);
    EXPECT_EQ(pStep->GetAt(0)->GetKind(), UNDO_KIND_CELL);
    EXPECT_EQ(pStep->GetAt(1)->GetKind(), UNDO_KIND_CELL);
    EXPECT_TRUE(m_Document.m_bModified);

    m_pItem->m_Extent = SIZE{900, 500};
    pObject->UpdateObjectView();
    ASSERT_EQ(History().GetCount(), 2);
    EXPECT_EQ(History().GetCurrent()->GetCount(), 1) << "only the side that changed";
    // Nothing changed: no step.
    pObject->UpdateObjectView();
    EXPECT_EQ(History().GetCount(), 2);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(x.Width.GetValue(), 80.0);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(x.Width.GetValue(), 60.0);
    EXPECT_EQ(x.Height.GetValue(), 40.0);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(x.Width.GetValue(), 80.0);
    EXPECT_EQ(x.Height.GetValue(), 50.0);
}

TEST_F(OleObjUndo, AChangeInsideATransactionJoinsIt)
{
    COleObj* pObject = AddObject();
    m_Document.BeginUndoTransaction();
    m_pItem->m_Extent = SIZE{700, 400};
    pObject->UpdateObjectView();
    EXPECT_TRUE(History().IsTransactionOpen());
    ASSERT_EQ(m_Document.EndUndoTransaction(), 1);
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetCurrent()->GetCount(), 1);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pObject->GetTransformCells()->Width.GetValue(), 60.0);
}

TEST_F(OleObjUndo, WhichWidthCellsTakeTheNewExtent)
{
    struct Row {
        const char* id;
        const char* pszFormula;  // null: a plain value
        bool bGenerated;
        double dWidth;  // after the update
    };
    const Row rows[] = {
        {"plain", nullptr, false, 90.0},
        {"user-formula", "Height*1.5", false, 60.0},
        {"generated-formula", "Height*1.5", true, 90.0},
        {"locked", "=Height*1.5", false, 60.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        COleObj* pObject = AddObject();
        CDoubleCell& width = pObject->GetTransformCells()->Width;
        if (row.pszFormula != nullptr)
            SetFormula(width, pObject, row.pszFormula);
        if (row.bGenerated)
            width.SetKind(CELL_KIND_GENERATED);
        const BYTE nKind = width.GetKind();
        ASSERT_EQ(width.GetValue(), 60.0);
        const int nStep = History().GetCurrentIndex();
        m_pItem->m_Extent = SIZE{900, 400};
        pObject->UpdateObjectView();
        EXPECT_EQ(width.GetValue(), row.dWidth);
        EXPECT_EQ(History().GetCurrentIndex(), nStep + (row.dWidth != 60.0 ? 1 : 0));
        if (row.dWidth == 60.0)
            continue;
        // Undo gives the cell back as it was, formula and all.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(width.GetValue(), 60.0);
        EXPECT_EQ(width.GetKind(), nKind);
        EXPECT_EQ(width.GetFormulaText(), row.pszFormula != nullptr ? row.pszFormula : "");
    }
}

}  // namespace
