// The start of a drag of picked handles or points: where each dragged
// element lies relative to the press point, or the centre a rotation turns
// about, recorded once so that every step places the elements at the
// pointer plus their offsets.
#include <cmath>

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/HandleSet.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TransformOps.h"
#include "view/VelmoraView.h"

namespace {

// A text block has the eight handles of a frame.
constexpr int kTextHandles = static_cast<int>(CHandleSet::kCount);

// A point of the parent's space on the page: the begin and end cells of a
// one-dimensional object are kept there.
CDPoint ParentToPage(const CPaint& shape, const CDPoint& p)
{
    CTransform t(p.x, p.y, 0.0);
    ApplyTransform(t, shape.GetParentTransform());
    return CDPoint(t.x, t.y);
}

CDPoint CellPoint(const CCellPoint& point)
{
    return CDPoint(point.X.GetValue(), point.Y.GetValue());
}

}  // namespace

void CVelmoraView::PrepareHandleDrags(int nKind)
{
    m_handleDrags.clear();
    if (nKind == pointNone || nKind == pointVertex || nKind == pointNoMove)
        return;
    for (size_t i = 0; i < m_selection.size(); ++i) {
        const CSelItem& item = *m_selection[i];
        CPaint* pShape = item.m_pShape;
        if (item.m_nPointKind != nKind || item.m_points.empty() || pShape == nullptr)
            continue;
        const int nSelection = static_cast<int>(i);
        // A damaged object's cells make no point to drag from.
        const auto add = [&](int nElement, const CDPoint& pt) {
            if (std::isfinite(pt.x) && std::isfinite(pt.y))
                m_handleDrags.push_back(CHandleDrag{nSelection, nElement, pt});
        };
        const int n = item.m_points.front().nPoint;
        const CTransformCells& cells = *pShape->GetTransformCells();
        const CDPoint pin(cells.LocPinX.GetValue(), cells.LocPinY.GetValue());
        switch (nKind) {
        case pointSizeHandle:
            // A number naming no handle of the object is passed over.
            if (n >= 0 && n < static_cast<int>(pShape->GetHandles().size()))
                add(n, pShape->LocalToPage(pShape->GetHandles()[static_cast<size_t>(n)].m_Pos) - m_ptDown);
            break;
        case pointRotateHandle:
            add(n, pShape->LocalToPage(pin));
            break;
        case pointEndPoint: {
            const CDPoint end = n == 0 ? CDPoint(pShape->BeginX.GetValue(), pShape->BeginY.GetValue())
                                       : CDPoint(pShape->EndX.GetValue(), pShape->EndY.GetValue());
            add(n, ParentToPage(*pShape, end) - m_ptDown);
            break;
        }
        case pointPin:
            add(n, pShape->LocalToPage(pin) - m_ptDown);
            break;
        case pointTextBlockSide:
        case pointTextBlockCorner: {
            const CTextBlock* pText = pShape->GetTextBlock(0);
            if (pText == nullptr)
                break;
            if (nKind == pointTextBlockCorner)
                add(n, pText->TextToParent(CDPoint(pText->TextPinX.GetValue(), pText->TextPinY.GetValue())));
            else if (n >= 0 && n < kTextHandles)
                add(n, pText->TextToParent(pText->GetHandle(n).m_Pos) - m_ptDown);
            break;
        }
        case pointConnection:
        case pointControl:
            // One entry per picked point; a number past the object's list
            // (the point went with an Undo) is passed over.
            for (const CSelPoint& p : item.m_points) {
                const int j = p.nPoint;
                if (nKind == pointConnection) {
                    const CCellPointList& points = pShape->GetConnections();
                    if (j >= 0 && j < static_cast<int>(points.size()))
                        add(j, pShape->LocalToPage(CellPoint(*points[static_cast<size_t>(j)])) - m_ptDown);
                } else {
                    const CShapeControlList& controls = pShape->GetControls();
                    if (j >= 0 && j < static_cast<int>(controls.size())) {
                        const CShapeControl& control = *controls[static_cast<size_t>(j)];
                        add(j,
                            pShape->LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()))
                                - m_ptDown);
                    }
                }
            }
            break;
        default:
            break;
        }
    }
}
