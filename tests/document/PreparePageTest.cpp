// A document page prepared for output through a view context (printing,
// exports): the first preparation lays the page out once (its branch tree
// read back from the glue formulas, the root's box at its bounds, the
// context's page given back), a later one only hands over the context; the
// page walks and names of the document.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/AppServices.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "tests/support/render/StandInContext.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A shape, and a group, that count how often they take their glue to the
// page's guides.
class CGluingShape : public CTestShape {
public:
    void GlueToGuide() override { ++m_nGlued; }
    int m_nGlued = 0;
};
class CGluingGroup : public CGroup {
public:
    void GlueToGuide() override { ++m_nGlued; }
    int m_nGlued = 0;
};

class PreparePage : public ::testing::Test {
protected:
    PreparePage()
    {
        CDrawing* pDrawing = m_Doc.GetDrawing();
        for (int i = 0; i < 2; ++i) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            pPage->SetID(i);
            m_pPages[i] = pPage.get();
            pDrawing->AddPage(std::move(pPage));
        }
        m_Context.SetDocument(pDrawing);
        m_Context.SetPage(m_pPages[1]);
    }
    ~PreparePage() override
    {
        for (CPage* pPage : m_pPages)
            pPage->GetRootGroup()->SetViewContext(nullptr);
        ResetCurrentViewContext();
    }

    CGroup* Root() const { return m_pPages[0]->GetRootGroup(); }

    // A shape (or group) placed in pParent on page 0 with the next id, as
    // a load leaves it (no context).
    template <class T>
    T* Add(CGroup* pParent)
    {
        auto pShape = std::make_unique<T>();
        T* pRaw = pShape.get();
        CTransformCells& cells = *pRaw->GetTransformCells();
        cells.Width.SetValue(40.0);
        cells.Height.SetValue(20.0);
        cells.PinX.SetValue(100.0 + 60.0 * m_nShapes);
        cells.PinY.SetValue(100.0);
        pRaw->SetParent(pParent);
        pRaw->SetID(++m_nShapes);
        pParent->AddChild(std::move(pShape));
        return pRaw;
    }
    CGluingShape* AddShape(CGroup* pParent) { return Add<CGluingShape>(pParent); }

    int m_nShapes = 0;
    CVelmoraDoc m_Doc;
    CStandInContext m_Context;
    CPage* m_pPages[2] = {};
};

TEST_F(PreparePage, FirstPreparationLaysThePageOutOnce)
{
    CGluingShape* pA = AddShape(Root());
    CGluingGroup* pB = Add<CGluingGroup>(Root());
    CGluingShape* pNested = AddShape(pB);
    for (CPaint* p : {static_cast<CPaint*>(pA), static_cast<CPaint*>(pB), static_cast<CPaint*>(pNested)})
        p->SetLevel(7);
    ASSERT_FALSE(m_pPages[0]->IsInitialized());

    m_Doc.PreparePageForRendering(m_pPages[0], &m_Context);

    EXPECT_TRUE(m_pPages[0]->IsInitialized());
    EXPECT_EQ(Root()->GetViewContext(), &m_Context);
    EXPECT_EQ(pNested->GetViewContext(), &m_Context);
    EXPECT_EQ(GetCurrentViewContext(), &m_Context);
    // The context shows the page it showed before.
    EXPECT_EQ(m_Context.GetPage(), m_pPages[1]);
    // Each top-level shape takes its glue to the guides, once.
    EXPECT_EQ(pA->m_nGlued, 1);
    EXPECT_EQ(pB->m_nGlued, 1);
    EXPECT_EQ(pNested->m_nGlued, 0);
    // The branch tree is read back: shapes of the root without a parent
    // branch are roots of level 0; a nested shape keeps its own.
    EXPECT_EQ(pA->GetLevel(), 0);
    EXPECT_EQ(pB->GetLevel(), 0);
    EXPECT_EQ(pNested->GetLevel(), 7);
    // The root's box is what UpdateHandles makes without its margin of 2.
    const CDRect box = Root()->GetHandleBox();
    Root()->UpdateHandles();
    const CDRect& handles = Root()->GetHandleBox();
    EXPECT_DOUBLE_EQ(box.left, handles.left + 2.0);
    EXPECT_DOUBLE_EQ(box.top, handles.top + 2.0);
    EXPECT_DOUBLE_EQ(box.right, handles.right - 2.0);
    EXPECT_DOUBLE_EQ(box.bottom, handles.bottom - 2.0);
    EXPECT_LT(box.left, box.right);

    // A later preparation hands the context over and lays nothing out.
    CStandInContext other;
    other.SetDocument(m_Doc.GetDrawing());
    pA->SetLevel(7);
    m_Doc.PreparePageForRendering(m_pPages[0], &other);
    EXPECT_EQ(Root()->GetViewContext(), &other);
    EXPECT_EQ(pNested->GetViewContext(), &other);
    EXPECT_EQ(pA->GetLevel(), 7);
    EXPECT_EQ(pA->m_nGlued, 1);
    EXPECT_EQ(other.GetPage(), nullptr);
    Root()->SetViewContext(&m_Context);
}

TEST_F(PreparePage, MissingPageOrContextChangesNothing)
{
    m_Doc.PreparePageForRendering(nullptr, &m_Context);
    m_Doc.PreparePageForRendering(m_pPages[0], nullptr);
    EXPECT_FALSE(m_pPages[0]->IsInitialized());
    EXPECT_EQ(Root()->GetViewContext(), nullptr);
    EXPECT_EQ(m_Context.GetPage(), m_pPages[1]);
}

TEST_F(PreparePage, PageNamesAndWalks)
{
    m_pPages[1]->SetName("Second");
    EXPECT_EQ(m_Doc.GetPageName(1), CString("Second"));
    EXPECT_EQ(m_Doc.GetPageName(0), m_Doc.GetDrawing()->GetPageName(0));
    EXPECT_TRUE(m_Doc.GetPageName(2).IsEmpty());
    EXPECT_TRUE(m_Doc.GetPageName(-1).IsEmpty());

    // Without a map view there is no active context.
    EXPECT_EQ(m_Doc.GetActiveViewContext(), nullptr);

    // The bounds of every page root are brought up to date, and each root
    // joins its area into its context's update rectangle.
    CGluingShape* pShape = AddShape(Root());
    for (CPage* pPage : m_pPages)
        pPage->GetRootGroup()->SetViewContext(&m_Context);
    pShape->SetViewContext(&m_Context);
    pShape->UpdateBounds();
    pShape->UpdateHandles();
    m_Doc.InvalidateAllPages();
    EXPECT_EQ(*Root()->GetBoundsMax(), *pShape->GetBoundsMax());
    EXPECT_FALSE(m_Context.GetInvalidRect().IsNull());
}

}  // namespace
