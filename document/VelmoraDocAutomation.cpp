// The document's operations for scripting, as plain member functions: no
// dispatch table or registration stands behind them. ShowWindow and
// CreateBox act; the other eight are kept for their callers and answer 0.
#include <cmath>
#include <memory>

#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"

namespace {

// The first view's frame, or null.
CFrameWnd* FirstViewFrame(const CDocument& doc)
{
    POSITION pos = doc.GetFirstViewPosition();
    CView* pView = pos != nullptr ? doc.GetNextView(pos) : nullptr;
    return pView != nullptr ? pView->GetParentFrame() : nullptr;
}

}  // namespace

void CVelmoraDoc::ShowWindow()
{
    CFrameWnd* pFrame = FirstViewFrame(*this);
    if (pFrame == nullptr)
        return;
    pFrame->ActivateFrame(SW_SHOW);
    if (CFrameWnd* pOuter = AfxGetParentFrame(pFrame))
        pOuter->ActivateFrame(SW_SHOW);
}

int32_t CVelmoraDoc::CreateBox(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return -1;
    CFrameWnd* pFrame = FirstViewFrame(*this);
    auto* pView = pFrame != nullptr ? dynamic_cast<CMapViewBase*>(pFrame->GetActiveView()) : nullptr;
    auto* pRoot = pView != nullptr ? dynamic_cast<CGroup*>(pView->GetRootShape()) : nullptr;
    if (pRoot == nullptr)
        return -1;

    auto pNew = std::make_unique<CShape>(pRoot, CDPoint(0.0, 0.0));
    CShape* pShape = pNew.get();
    pShape->SetLayer(m_Drawing.GetActiveLayer());
    pRoot->AddChild(std::move(pNew));

    // The corners, each row's X and Y as factors of Width and Height. A new
    // shape's size is 0, so its rows cannot take the factors yet: each row
    // goes in at its corner of the x by y box, which the factors then keep.
    const double factors[4][2] = {{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}};
    for (int n = 0; n < 4; ++n) {
        const CDPoint corner(x * factors[n][0], y * factors[n][1]);
        if (CGeometryRow* pRow = pShape->InsertRow(corner, ROW_KIND_LINETO, corner)) {
            pRow->SetCellValue(1, factors[n][0]);
            pRow->SetCellValue(2, factors[n][1]);
        }
    }

    CViewContext* pContext = pShape->GetViewContext();
    if (pContext != nullptr)
        pContext->BeginRecalc();
    pShape->SetInteractionState(8);
    pShape->EndHandleDrag(0);
    pShape->SetInteractionState(-1);
    if (CGeometry* pSection = pShape->GetSection(0)) {
        pSection->Filled.SetValue(TRUE);
        pSection->SetClosed(TRUE);
    }
    pShape->ForEachRowRecalc();
    pShape->ResetTransformFormulas();
    pShape->ResetHandles();
    pShape->ForEachRowUpdate();
    pShape->UpdateBounds();
    pShape->Invalidate();
    if (pContext != nullptr)
        pContext->EndRecalc();
    return pShape->ObjID();
}

int32_t CVelmoraDoc::MoveObject(int32_t, double, double)
{
    return 0;
}

int32_t CVelmoraDoc::RotateObject(int32_t, double)
{
    return 0;
}

int32_t CVelmoraDoc::ResizeObject(double, double, double)
{
    return 0;
}

int32_t CVelmoraDoc::NewObject()
{
    return 0;
}

int32_t CVelmoraDoc::CreateEllipse(double, double)
{
    return 0;
}

int32_t CVelmoraDoc::RefreshWindow()
{
    return 0;
}

int32_t CVelmoraDoc::AddLine(int32_t, double, double)
{
    return 0;
}

int32_t CVelmoraDoc::AddArc(int32_t, double, double, double)
{
    return 0;
}
