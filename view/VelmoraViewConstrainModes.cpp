// The interaction modes as data the press, the moves and the release read:
// the drag mode each press mode becomes, the press mode of each handle
// kind, the gesture members a press and a release reset, and the reset of
// picked points at a tool change.
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "view/VelmoraView.h"

int CVelmoraView::DragModeOf(int nPressMode, int nTool, BOOL bNewSection)
{
    switch (nPressMode) {
    case modePressObject:
        return modeMoveObjects;
    case modePressVertex:
        return modeDragVertex;
    case modePressTextBlock:
        return modeMoveTextBlock;
    case modePressGeometryHandle:
        return modeDragGeometryHandle;
    case modePressSizeHandle:
        return modeResizeObjects;
    case modePressTextBlockSide:
        return modeResizeTextBlock;
    case modePressRotateHandle:
        return modeRotateObjects;
    case modePressRotateSelection:
        return modeRotateSelection;
    case modePressTextBlockCorner:
        return modeRotateTextBlock;
    case modePressEndPoint:
        return modeDragEndPoint;
    case modePressConnectionPoint:
        return modeMoveConnectionPoint;
    case modeAddConnectionPoint:
        return modeDragNewConnectionPoint;
    case modePressControlHandle:
        return modeDragControlHandle;
    case modePressPin:
        return modeMovePin;
    case modePressNew:
        switch (nTool) {
        case TOOL_EDIT_TEXT:
        case TOOL_TEXT_BOX:
            return modeDrawTextBox;
        case TOOL_RECTANGLE:
            return modeDrawRectangle;
        case TOOL_ELLIPSE:
            return modeDrawEllipse;
        case TOOL_SECTOR:
        case TOOL_LINE:
        case TOOL_ARC:
        case TOOL_SPLINE:
            return bNewSection ? modeDragVertex : modeDrawPath;
        case TOOL_CONNECTOR:
        case TOOL_DIRECT_CONNECTOR:
            return modeDrawConnector;
        default:
            return modePressNew;
        }
    default:
        return nPressMode;
    }
}

int CVelmoraView::PressModeOfHandle(int nHandleKind, BOOL bCtrl, int nSelected)
{
    switch (nHandleKind) {
    case HANDLE_HIT_ROTATE:
        return bCtrl && nSelected >= 2 ? modePressRotateSelection : modePressRotateHandle;
    case HANDLE_HIT_PIN:
        return modePressPin;
    case CTextBlock::kDragRotate:
        return modePressTextBlockCorner;
    case HANDLE_HIT_RESIZE:
        return modePressSizeHandle;
    case CTextBlock::kDragResize:
        return modePressTextBlockSide;
    case INTERACT_EXTEND:
        return modePressVertex;
    case HANDLE_HIT_END_POINT:
        return modePressEndPoint;
    case HANDLE_HIT_CONTROL:
        return modePressControlHandle;
    default:
        // A picked vertex or a row's control point, and any other kind.
        return modePressGeometryHandle;
    }
}

void CVelmoraView::BeginGesture(UINT nFlags, const CDPoint& pt)
{
    m_pClickedShape = nullptr;
    m_ptCur = m_ptCurRaw = m_ptDown = m_ptDownRaw = pt;
    m_ptPrev = m_ptPrevRaw = pt;
    m_nMouseFlags = nFlags;
    m_pContext->SetInteractionMode(modeIdle);
    m_pFirstUnlocked = nullptr;
    m_bMoved = 0;
    m_bFirstDraw = 1;
    m_nTrackCount = 0;
}

void CVelmoraView::EndGesture()
{
    m_pHitShape = nullptr;
    m_pClickedShape = nullptr;
    m_nHitHandle = m_nHitRow = m_nHitPoint = -1;
    m_pContext->SetInteractionMode(modeIdle);
    m_nTrackCount = 0;
    m_nPolyPoints = 0;
    m_pContext->GetExtraGlueCandidates().clear();
    // The snapshots and handle drags live from the drag's start to its
    // completion only.
    DeleteTemporaryShapes();
    m_handleDrags.clear();
    m_dragAngles.clear();
    m_dragStartAngles.clear();
    m_nAttachKind = 0;
    m_pAttachTarget = nullptr;
}

void CVelmoraView::ResetHandles()
{
    const int nTool = m_pContext->GetMode();
    const bool bRestyle = static_cast<int>(m_selection.size()) > kMaxHandleSelection;
    for (const auto& pItem : m_selection) {
        pItem->m_points.clear();
        pItem->m_nPointKind = -1;
        // Above the limit the marks were drawn per object only for the
        // picked points; they go back to plain outlines.
        if (bRestyle)
            MarkForRepaint(pItem->m_pSubShape, nTool);
    }
    m_bPointSelection = 0;
}
