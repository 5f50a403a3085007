// CPictureConverter::ConvertToShapes and the parts of its walk that every
// kind of shape shares: attaching a finished shape to the group, fitting its
// box and the nearest palette colour.
#include <algorithm>
#include <utility>

#include "engine/cells/ColorUtil.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PictureConvertWalk.h"
#include "engine/shapes/PictureConverter.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Exceptions.h"

int CPictureConverter::ConvertToShapes(CGroup* pGroup, CProgressSink* pSink)
{
    if (pGroup == nullptr || pGroup->GetViewContext() == nullptr) {
        m_bCancelled = 1;
        return 1;
    }
    try {
        CPictureConvertWalk walk(pGroup, m_dScale);
        try {
            if (pSink != nullptr) {
                pSink->SetRange(0, GetPrimitiveCount());
                pSink->SetText(CString());
            }
            for (auto& pPrimitive : m_Primitives) {
                if (pSink != nullptr)
                    pSink->StepIt();
                walk.Convert(*pPrimitive);
            }
        } catch (...) {
            // A cancel or a failure: what was finished stays in the group.
            walk.Abandon();
            throw;
        }
    } catch (const CCancelException&) {
        m_bCancelled = 1;
        m_bUserCancel = true;
        return 1;
    } catch (...) {
        m_bCancelled = 1;
        return 1;
    }
    return 0;
}

CPictureConvertWalk::CPictureConvertWalk(CGroup* pGroup, double dScale)
    : m_pGroup(pGroup)
    , m_pContext(pGroup->GetViewContext())
    , m_dScale(dScale)
{
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    m_Palette.resize(256);
    for (int i = 0; i < 256; i++)
        m_Palette[static_cast<size_t>(i)] = pDrawing != nullptr ? pDrawing->GetPaletteColor(i) : 0;
    // Before the picture sets a style: white fill on black pattern colour,
    // black line.
    m_Style.m_crFill = RGB(255, 255, 255);
    m_Style.m_crFillPattern = RGB(0, 0, 0);
    m_Style.m_crLine = RGB(0, 0, 0);
}

CPictureConvertWalk::~CPictureConvertWalk()
{
    Abandon();
}

void CPictureConvertWalk::Convert(CPicturePrimitive& primitive)
{
    switch (primitive.GetKind()) {
    case PrimitiveKind::Line:
        AddLine(static_cast<const CLinePrimitive&>(primitive));
        break;
    case PrimitiveKind::Arc:
        AddArc(static_cast<const CArcPrimitive&>(primitive));
        break;
    case PrimitiveKind::Bezier:
        AddBezier(static_cast<const CBezierPrimitive&>(primitive));
        break;
    case PrimitiveKind::BeginFigure:
        m_bNewShape = true;
        m_nSection = 0;
        break;
    case PrimitiveKind::EndFigure:
        EndFigure(static_cast<const CEndFigurePrimitive&>(primitive));
        break;
    case PrimitiveKind::Style:
        m_Style = static_cast<const CStylePrimitive&>(primitive);
        break;
    case PrimitiveKind::Text:
        AddText(static_cast<CTextPrimitive&>(primitive));
        break;
    case PrimitiveKind::PixMap:
        AddPixMap(static_cast<CPixMapPrimitive&>(primitive));
        break;
    }
}

void CPictureConvertWalk::Abandon()
{
    if (m_pAttached != nullptr) {
        CShape* pShape = m_pAttached;
        m_pAttached = nullptr;
        // Out of the member list first, so that the group never holds a
        // deleted shape.
        const int nIndex = m_pGroup->IndexOfMember(pShape);
        std::unique_ptr<CPaint> pOwned = nIndex >= 0 ? m_pGroup->RemoveMember(nIndex) : nullptr;
        // The page gets the id of the shape that never made it back.
        if (pOwned != nullptr)
            pOwned->ReleaseID();
        pOwned.reset();
    }
    DropBuilding();
}

void CPictureConvertWalk::DropBuilding()
{
    if (m_pBuilding == nullptr)
        return;
    m_pBuilding->ReleaseID();
    m_pBuilding.reset();
}

CShape* CPictureConvertWalk::Attach(std::unique_ptr<CShape> pShape)
{
    CShape* pRaw = pShape.get();
    pRaw->SetParent(m_pGroup);
    m_pGroup->AddChild(std::move(pShape));
    m_pAttached = pRaw;
    pRaw->SetViewContext(m_pContext);
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    pRaw->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);
    // The placing construction took an id from the page already.
    if (pRaw->ObjID() == 0)
        pRaw->AllocateID();
    pRaw->SetInteractionState(INTERACT_IDLE);
    return pRaw;
}

void CPictureConvertWalk::Finished()
{
    m_pAttached = nullptr;
}

void CPictureConvertWalk::FitBox(CShape* pShape)
{
    CTransformCells& x = *pShape->GetTransformCells();
    CDPoint min;
    CDPoint max;
    pShape->ComputeBounds(CTransform(), min, max, 1);
    pShape->MoveOriginToBounds(&min, &max);
    const double dUnit = m_pContext->GetDrawingScale() * 1.0;
    x.Width.SetValue(std::max(max.x - min.x, dUnit));
    x.Height.SetValue(std::max(max.y - min.y, dUnit));
}

void CPictureConvertWalk::PlaceLocPin(CShape* pShape)
{
    CTransformCells& x = *pShape->GetTransformCells();
    // The local pin follows the new size while the geometry stays put (an
    // angle set meanwhile turns the shape about its old pin).
    pShape->EvalLocPin();
    pShape->SetHotHandle(-1);
    pShape->m_CurSection = -1;
    pShape->m_pCurRow = nullptr;
    const CDPoint locPin(x.LocPinX.GetValue(), x.LocPinY.GetValue());
    CDPoint pin;
    pShape->LocalToParent(pin, CTransform(), locPin);
    x.PinX.SetValue(pin.x);
    x.PinY.SetValue(pin.y);
    pShape->ResetHandles();
    pShape->SetLocPinCache(-locPin.x, -locPin.y);
}

BYTE CPictureConvertWalk::NearestColor(COLORREF color) const
{
    const int n = FindNearestPaletteColor(color, m_Palette.data(), static_cast<int>(m_Palette.size()));
    return static_cast<BYTE>(std::clamp(n, 0, 255));
}
