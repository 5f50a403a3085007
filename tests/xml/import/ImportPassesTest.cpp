// The passes after the parse, on a running application's document: master
// groups keep their ids while their members take new ones, values read
// before the cells they depend on are written at the end.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Cell.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "tests/xml/import/ImportFixture.h"
#include "view/VelmoraView.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportState.h"

namespace {

// Runs single passes without a parse: each test fills m_state by hand as a parse would leave it,
// then calls one pass of m_builder on it.
class ImportPassesTest : public xmlimport::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_pDoc = App().NewDocument();
        ASSERT_NE(m_pDoc, nullptr);
        m_driver.RunUntilIdle();
        auto* pView = dynamic_cast<CVelmoraView*>(m_pDoc->GetActiveMapView());
        ASSERT_NE(pView, nullptr);
        m_pRoot = pView->GetPageGroup();
        ASSERT_NE(m_pRoot, nullptr);
        m_state.pApp = &App();
        m_state.pDoc = m_pDoc;
    }
    void TearDown() override
    {
        // Clears the modified flag before the base closes the application, so that no question
        // about saving comes up. The pointer is still null when SetUp stopped early, since
        // TearDown runs even then.
        if (m_pDoc != nullptr)
            m_pDoc->SetModifiedFlag(FALSE);
        ImportTest::TearDown();
    }
    // The parent owns the box; the pointer returned is borrowed and is taken before the move
    // empties pNew.
    CShape* AddBox(CGroup& parent)
    {
        auto pNew = std::make_unique<CShape>(&parent, CDPoint(10.0, 10.0));
        CShape* pShape = pNew.get();
        parent.AddChild(std::move(pNew));
        pShape->AllocateID();
        return pShape;
    }

    CVelmoraDoc* m_pDoc = nullptr;
    CGroup* m_pRoot = nullptr;
    CXMLImportState m_state;
    // Must stay below m_state: members are initialised in the order declared, and the builder
    // works on that same object, seeing what a test puts in later.
    CXMLImportBuilder m_builder{m_state};
};

TEST_F(ImportPassesTest, AMasterGroupKeepsItsIdAndItsMembersTakeNewOnes)
{
    auto pOwned = std::make_unique<CGroup>();
    CGroup* pGroup = pOwned.get();
    pGroup->SetParent(m_pRoot);
    pGroup->SetViewContext(m_pRoot->GetViewContext());
    m_pRoot->AddChild(std::move(pOwned));
    pGroup->SetID(12);
    // The members came from the library with the library's ids.
    CShape* pFirst = AddBox(*pGroup);
    CShape* pSecond = AddBox(*pGroup);
    // Replaces the ids AddBox allocated, so that 40 and 41 stand for ids brought along from a
    // library.
    pFirst->SetID(40);
    pSecond->SetID(41);
    // The first member is listed beside its group, as a master placed inside another; being listed
    // must not let it keep id 40.
    m_state.masterShapes = {pGroup, pFirst};

    m_builder.RenumberMasterGroups();

    EXPECT_EQ(pGroup->ObjID(), 12);
    // A set drops duplicates, so a size of 3 proves the three ids distinct.
    const std::set<int> ids = {pGroup->ObjID(), pFirst->ObjID(), pSecond->ObjID()};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_NE(pFirst->ObjID(), 40);
    EXPECT_NE(pSecond->ObjID(), 41);
    EXPECT_EQ(m_pRoot->FindByID(12), pGroup);
    EXPECT_EQ(m_pRoot->FindByID(pFirst->ObjID()), pFirst);
    EXPECT_EQ(m_pRoot->FindByID(pSecond->ObjID()), pSecond);
}

TEST_F(ImportPassesTest, AValueReadForAFormulaCellIsWrittenAtTheEnd)
{
    CShape* pShape = AddBox(*m_pRoot);
    CCell& width = *pShape->GetSizeCell(0);
    CCell& height = *pShape->GetSizeCell(1);
    // The formula alone would give 5 * 2 = 10, so the 25 expected below can only be the deferred
    // value.
    height.SetResult(5.0);
    ASSERT_EQ(width.SetAndCompileFormula("Height*2", pShape), 1);
    m_state.deferred.push_back({&width, pShape, 25.0, false});

    m_builder.ApplyDeferredValues();

    EXPECT_EQ(width.GetNumber(), 25.0);
    EXPECT_TRUE(m_state.deferred.empty());
}

TEST_F(ImportPassesTest, ARecalculationOnlyEntryEvaluatesItsFormula)
{
    CShape* pShape = AddBox(*m_pRoot);
    CCell& width = *pShape->GetSizeCell(0);
    CCell& height = *pShape->GetSizeCell(1);
    height.SetResult(6.0);
    ASSERT_EQ(width.SetAndCompileFormula("Height*2", pShape), 1);
    // Overwrites the result with a wrong one: 12 = 6 * 2 can then come only from evaluating the
    // formula, neither from the 1 left here nor from the entry's 99, which the true flag makes the
    // pass ignore.
    width.SetResult(1.0);
    m_state.deferred.push_back({&width, pShape, 99.0, true});

    m_builder.ApplyDeferredValues();

    EXPECT_EQ(width.GetNumber(), 12.0);
}

// A box whose corner lies near a guide it was not glued to keeps its plain
// pin through the recalculation of the values read; the view glues to
// guides again afterwards.
TEST_F(ImportPassesTest, DeferredValuesGlueNoShapeToANearbyGuide)
{
    auto pOwned = std::make_unique<CGuide>();
    CGuide* pGuide = pOwned.get();
    pGuide->SetParent(m_pRoot);
    pGuide->SetViewContext(m_pRoot->GetViewContext());
    pGuide->SetHorizontal(1);
    pGuide->GetTransformCells()->PinY.SetValue(376.0);
    m_pRoot->AddChild(std::move(pOwned));
    pGuide->AllocateID();
    auto pOwnedBox = std::make_unique<CShape>();
    CShape* pShape = pOwnedBox.get();
    pShape->SetParent(m_pRoot);
    pShape->SetViewContext(m_pRoot->GetViewContext());
    CTransformCells& xform = *pShape->GetTransformCells();
    xform.Width.SetValue(100.0);
    xform.Height.SetValue(50.0);
    xform.LocPinX.SetValue(50.0);
    // With the pin at 400 and the local pin at 25, the box's edge lies at 400 - 25 = 375, against
    // the guide's 376.
    xform.LocPinY.SetValue(25.0);
    xform.Angle.SetValue(0.0);
    xform.PinX.SetValue(200.0);
    xform.PinY.SetValue(400.0);  // the lower corner one unit from the guide
    m_pRoot->AddChild(std::move(pOwnedBox));
    pShape->AllocateID();
    // Height * 2 is 100, the width already set and the value deferred, so the size stays put and a
    // moved pin could only come from glue.
    ASSERT_EQ(xform.Width.SetAndCompileFormula("Height*2", pShape), 1);
    m_state.deferred.push_back({&xform.Width, pShape, 100.0, false});
    CViewContext* pContext = m_pRoot->GetViewContext();
    ASSERT_NE(pContext, nullptr);
    // Without guide glue switched on, the checks below would pass without proving anything.
    ASSERT_TRUE(pContext->IsGuideGlueOn());

    m_builder.ApplyDeferredValues();

    EXPECT_FALSE(xform.PinY.IsFormula());
    EXPECT_EQ(xform.PinY.GetValue(), 400.0);
    // Whatever the pass does to hold glue off must not outlast it.
    EXPECT_TRUE(pContext->IsGuideGlueOn());
}

TEST_F(ImportPassesTest, DeferredValuesWithoutAnyViewAreAnError)
{
    // The shape has no parent and no view context, and the document is taken away too, which
    // leaves the pass no view to find.
    CShape loose;
    CCell& width = *loose.GetSizeCell(0);
    m_state.pDoc = nullptr;
    m_state.deferred.push_back({&width, &loose, 3.0, false});
    EXPECT_THROW(m_builder.ApplyDeferredValues(), ErrInternalError);
    // The entry points into a shape local to this test, so the list has to be emptied after the
    // failed pass as well.
    m_builder.FreeImportLists();
    EXPECT_TRUE(m_state.deferred.empty());
}

}  // namespace
