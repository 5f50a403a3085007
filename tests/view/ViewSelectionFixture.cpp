// The windowless map view of ViewSelectionFixture.h.
#include "tests/view/ViewSelectionFixture.h"

#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "tests/support/shapes/PathSections.h"

namespace {

// Size and pin go straight into the transform cells, and the local pin at half the size makes (x,
// y) the shape's middle in its parent's units. A 40 x 20 box at (100, 100) covers 80..120 by
// 90..110.
void Place(CPaint* pShape, double w, double h, double x, double y)
{
    CTransformCells* t = pShape->GetTransformCells();
    t->Width.SetValue(w);
    t->Height.SetValue(h);
    t->PinX.SetValue(x);
    t->PinY.SetValue(y);
    t->LocPinX.SetValue(w / 2);
    t->LocPinY.SetValue(h / 2);
    // Comes last, since the cached local pin has to match the two cells just written.
    pShape->UpdateLocPinCache();
}

// The group takes ownership, so the raw pointer is taken before the move. Parent, context,
// transform and ID are all set before the shape joins the group.
template <class T>
T* Adopt(CGroup* pGroup, std::unique_ptr<T> pShape, CViewContext* pContext)
{
    T* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

}  // namespace

ViewSelectionFixture::ViewSelectionFixture()
{
    ResetFormulaEngine();
    ResetActionUndoSwitch();
    // The document is a member of the fixture, not a heap object, so it must not delete itself
    // when its last view goes in the destructor.
    m_Doc.m_bAutoDelete = FALSE;
    CDrawing* pDrawing = m_Doc.GetDrawing();
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    pPage->SetPageNumber(0);
    m_pPage = pPage.get();
    pDrawing->AddPage(std::move(pPage));
    pDrawing->SetCurrentPage(m_pPage);
    m_pRoot = m_pPage->GetRootGroup();

    m_pView = new CVelmoraView;
    m_Doc.AddView(m_pView);
    CViewContext& context = Context();
    context.SetDocument(pDrawing);
    context.SetPage(m_pPage);
    context.SetZoom(1.0);
    context.UpdateScale();
    m_pRoot->SetViewContext(&context);
    m_pView->m_pPageGroup = m_pRoot;
    SetCurrentViewContext(&context);
}

ViewSelectionFixture::~ViewSelectionFixture()
{
    // The document and its shapes outlive this body. The selection's raw pointers are dropped and
    // the root lets go of the view's context before the view is deleted.
    m_pView->GetSelection()->clear();
    m_pRoot->SetViewContext(nullptr);
    delete m_pView;
    ResetCurrentViewContext();
    ResetActionUndoSwitch();
    ResetFormulaEngine();
}

CShape* ViewSelectionFixture::AddBox(double x, double y, CGroup* pGroup, double w, double h)
{
    auto pBox = std::make_unique<CShape>();
    Place(pBox.get(), w, h, x, y);
    CloseSection(*AddPolyline(*pBox, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}));
    // The order fixes the index that Glue takes. For a 40 x 20 box the points are (0, 10), (20,
    // 20), (40, 10) and (20, 0), with y growing downwards.
    for (const CDPoint& p : {CDPoint(0, h / 2), CDPoint(w / 2, h), CDPoint(w, h / 2), CDPoint(w / 2, 0)}) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(p.x);
        pPoint->Y.SetValue(p.y);
        pBox->GetConnections().push_back(std::move(pPoint));
    }
    CShape* pRaw = Adopt(pGroup != nullptr ? pGroup : m_pRoot, std::move(pBox), &Context());
    Layout();
    return pRaw;
}

CGroup* ViewSelectionFixture::AddGroup(double x, double y, double w, double h)
{
    auto pGroup = std::make_unique<CGroup>();
    Place(pGroup.get(), w, h, x, y);
    CGroup* pRaw = Adopt(m_pRoot, std::move(pGroup), &Context());
    Layout();
    return pRaw;
}

CTestLine* ViewSelectionFixture::AddLine(const CDPoint& a, const CDPoint& b)
{
    // Only the ends are given. Unlike a box, the line gets no pin or size here.
    auto pLine = std::make_unique<CTestLine>();
    pLine->BeginX.SetValue(a.x);
    pLine->BeginY.SetValue(a.y);
    pLine->EndX.SetValue(b.x);
    pLine->EndY.SetValue(b.y);
    CTestLine* pRaw = Adopt(m_pRoot, std::move(pLine), &Context());
    Layout();
    return pRaw;
}

void ViewSelectionFixture::Layout()
{
    // Bounds are updated after the cells they are measured from.
    m_pRoot->Recalculate(&Context(), nullptr);
    m_pRoot->UpdateBounds();
}

bool ViewSelectionFixture::Transaction(const std::function<void()>& fChange)
{
    m_Doc.BeginUndoTransaction();
    fChange();
    return m_Doc.EndUndoTransaction() == 1;
}

CDPoint ViewSelectionFixture::Pin(const CPaint* pShape)
{
    // Parent units, not page units: a member placed at (30, 30) of its group gives (30, 30)
    // wherever the group lies.
    const CTransformCells& t = *pShape->GetTransformCells();
    return CDPoint(t.PinX.GetValue(), t.PinY.GetValue());
}

CDPoint ViewSelectionFixture::Begin(const CPaint* pLine)
{
    return CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue());
}

CDPoint ViewSelectionFixture::End(const CPaint* pLine)
{
    return CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue());
}
