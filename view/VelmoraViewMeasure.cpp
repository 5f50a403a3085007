// The status bar's two measurement panes: the size or angle of what the
// gesture draws, resizes or turns (at rest, of the first selected object)
// and the pointer's position, in the drawing's unit.
#include "view/VelmoraView.h"

#include <cmath>

#include "document/VelmoraDoc.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/Measure.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"

namespace {

// The degree sign of the ANSI code page.
constexpr char kDegreeSign = static_cast<char>(0xB0);

CString Text(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The status bar shows degrees with the engine's pi, not a full-precision one.
double ToDegrees(double dRadians)
{
    return dRadians * 180.0 / kEnginePi;
}

// Degrees as the status bar shows them: brought into (-180, 180], 0 for a
// value that is no number.
double ShownDegrees(double d)
{
    if (!std::isfinite(d))
        return 0.0;
    d = std::fmod(d, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

CString FormatAngle(double dDegrees)
{
    CString str;
    str.Format("%.1f%c ", dDegrees, kDegreeSign);
    return str;
}

// The object's angle: a line's direction from its begin to its end (half a
// turn more while it is flipped across), else its Angle cell.
double ObjectAngle(const CPaint& object)
{
    const CTransformCells& cells = *object.GetTransformCells();
    if (object.Is2D())
        return cells.Angle.GetValue();
    return std::atan2(object.EndY.GetValue() - object.BeginY.GetValue(),
                      object.EndX.GetValue() - object.BeginX.GetValue())
        + (cells.FlipX.GetValue() ? kEnginePi : 0.0);
}

// The text block's angle with its object's.
double TextBlockAngle(CPaint& object)
{
    const CTextBlock* pText = object.GetTextBlock(0);
    return (pText != nullptr ? pText->AngleValue() : 0.0) + object.GetTransformCells()->Angle.GetValue();
}

}  // namespace

void CVelmoraView::GetMeasurementTexts(CString& strSize, CString& strMouse)
{
    strSize = "    ";
    strMouse = "    ";
    if (m_pContext == nullptr)
        return;
    const CVelmoraDoc* pDoc = GetDocument();
    const int nUnit = pDoc != nullptr ? pDoc->GetUnitsIndex() : 0;
    auto measure = [nUnit](double dValue) {
        CString str;
        FormatMeasure(str, dValue, nUnit, TRUE);
        return str;
    };
    auto sizeText = [&](double w, double h) {
        return Text(IDS_MEASURE_WIDTH) + measure(w) + "," + Text(IDS_MEASURE_HEIGHT) + measure(h) + " ";
    };
    auto angleText = [&](double dRadians, bool bNormalize) {
        const double d = ToDegrees(dRadians);
        return Text(IDS_MEASURE_ANGLE) + FormatAngle(bNormalize ? ShownDegrees(d) : d);
    };

    bool bRest = false;
    switch (m_pContext->GetInteractionMode()) {
    case modeDrawRectangle:
    case modeDrawEllipse:
    case modeDrawConnector:
    case modeDrawPath:
    case modeDragVertex:
    case modeRubberBand:
        // Whole internal units, whichever way the drag went.
        strSize = sizeText(std::fabs(std::trunc(m_ptCur.x - m_ptDown.x)),
                           std::fabs(std::trunc(m_ptCur.y - m_ptDown.y)));
        break;
    case modeResizeObjects:
        // FIXME: the size the drag has reached is the object's own; until it
        // hands it out the pane shows the size before the drag.
        if (m_pHitShape != nullptr)
            strSize = sizeText(m_pHitShape->GetTransformCells()->Width.GetValue(),
                               m_pHitShape->GetTransformCells()->Height.GetValue());
        break;
    case modeResizeTextBlock:
        if (const CTextBlock* pText = m_pHitShape != nullptr ? m_pHitShape->GetTextBlock(0) : nullptr)
            strSize = sizeText(pText->GetDragSize().x, pText->GetDragSize().y);
        break;
    case modePressRotateHandle:
    case modeRotateObjects:
        if (m_pHitShape != nullptr)
            strSize = angleText(ObjectAngle(*m_pHitShape), true);
        break;
    case modeRotateSelection:
        strSize = angleText(m_dRotateAngle, false);
        break;
    case modeRotateTextBlock:
        if (m_pHitShape != nullptr)
            strSize = angleText(TextBlockAngle(*m_pHitShape), true);
        break;
    default:
        bRest = true;
        break;
    }

    CPaint* pSub = bRest && !m_selection.empty() ? GetSelectedSubShape(m_selection.front()->m_pShape)
                                                 : nullptr;
    if (pSub != nullptr) {
        const CTransformCells& cells = *pSub->GetTransformCells();
        const int nType = pSub->GetType();
        const bool bTextBox = m_pContext->GetMode() == TOOL_TEXT_BOX;
        const bool bPathLike = nType == SHAPE_PATH || nType == SHAPE_CONNECTOR;
        if (nType == SHAPE_GROUP || nType == SHAPE_RASTER || (bPathLike && !bTextBox)) {
            strSize = Text(IDS_MEASURE_WIDTH) + measure(cells.Width.GetValue()) + ","
                + Text(IDS_MEASURE_HEIGHT) + measure(cells.Height.GetValue()) + ","
                + angleText(ObjectAngle(*pSub), true);
        } else if (bPathLike) {
            CTextBlock* pText = pSub->GetTextBlock(0);
            if (pText != nullptr)
                strSize = Text(IDS_MEASURE_WIDTH) + measure(pText->GetTextWidthCell()->GetValue()) + ","
                    + Text(IDS_MEASURE_HEIGHT) + measure(pText->GetTextHeightCell()->GetValue()) + ","
                    + angleText(TextBlockAngle(*pSub), true);
        } else if (nType == SHAPE_GUIDE) {
            const auto* pGuide = dynamic_cast<const CGuide*>(pSub);
            if (pGuide != nullptr && pGuide->IsHorizontal())
                strSize = Text(IDS_MEASURE_Y) + measure(cells.PinY.GetValue()) + " ";
            else
                strSize = Text(IDS_MEASURE_X) + measure(cells.PinX.GetValue()) + " ";
        }
    }
    strMouse = Text(IDS_MEASURE_MOUSE) + "[ " + measure(m_ptCurRaw.x) + ", " + measure(m_ptCurRaw.y) + " ]";
}

void CVelmoraView::ShowMeasurements()
{
    CString strSize;
    CString strMouse;
    GetMeasurementTexts(strSize, strMouse);
    if (CMapViewServices* pServices = GetMapViewServices())
        pServices->SetMeasurementTexts(strSize, strMouse);
}
