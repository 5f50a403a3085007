// CPaint: size changes that do not come from a handle drag: growing a shape
// to fit its text with one side held, taking the drawing scale when a shape
// is placed, stepping the font size of its text; and whether two shapes lie
// in the same place.
#include "engine/shapes/Paint.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/cells/Measure.h"
#include "engine/cells/ViewGeometryUtil.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TransformOps.h"

namespace {

// A side this close to 0 gives no ratio to keep.
constexpr double kAspectSide = 0.0001;
// How far two placements may differ and still count as the same.
constexpr double kSamePlacement = 0.001;

// How far the local origin moves along one axis for the side the anchor
// keeps: the whole step toward negative coordinates (-1), half of it (0),
// none (the near side).
double AnchorShift(double d, int nAnchor)
{
    if (nAnchor == -1)
        return -d;
    if (nAnchor == 0)
        return -d / 2.0;
    return 0.0;
}

}  // namespace

BOOL CPaint::IsWidthResizable() const
{
    return !m_Xform.Width.IsLocked() && m_2D && !GetLockWidth() ? TRUE : FALSE;
}

BOOL CPaint::IsHeightResizable() const
{
    return !m_Xform.Height.IsLocked() && m_2D && !GetLockHeight() ? TRUE : FALSE;
}

void CPaint::ResizeBy(double dw, double dh, int nAnchorX, int nAnchorY)
{
    bool bWidth = IsWidthResizable() != FALSE;
    bool bHeight = IsHeightResizable() != FALSE;
    if (!bWidth && !bHeight)
        return;
    CTransformCells& x = m_Xform;
    const double w = x.Width.GetValue();
    const double h = x.Height.GetValue();
    if (GetLockAspect()) {
        // The larger step decides; the other side follows at the same ratio.
        if (dw >= dh) {
            if (std::fabs(w) >= kAspectSide)
                dh = h * ((w + dw) / w) - h;
        } else if (std::fabs(h) >= kAspectSide) {
            dw = w * ((h + dh) / h) - w;
        }
    }
    // A side that may not change keeps its size whatever the step.
    if (!bWidth)
        dw = 0.0;
    if (!bHeight)
        dh = 0.0;
    bWidth = bWidth && dw != 0.0;
    bHeight = bHeight && dh != 0.0;
    if (!bWidth && !bHeight)
        return;

    auto pSaved = std::make_unique<CDPointTriple>();
    pSaved->m_Pin = CDPoint(x.PinX.GetValue(), x.PinY.GetValue());
    pSaved->m_Size = CDPoint(w, h);
    pSaved->m_Offset = m_LocPinOffset;

    // The new local origin in the parent: the old one, moved by the part of
    // the step that goes toward negative local coordinates, turned and
    // mirrored like the shape.
    CDPoint origin;
    LocalToParent(origin, CTransform(), CDPoint(0.0, 0.0));
    CDPoint shift(AnchorShift(dw, nAnchorX), AnchorShift(dh, nAnchorY));
    if (shift.x != 0.0 || shift.y != 0.0) {
        if (x.FlipX.GetValue())
            shift.x = -shift.x;
        if (x.FlipY.GetValue())
            shift.y = -shift.y;
        RotatePoint(shift, x.Angle.GetValue());
        origin = origin + shift;
    }
    // For the moment the local origin sits on the pin.
    SetPinAndSize(origin, CDPoint(w + dw, h + dh), CDPoint(0.0, 0.0));

    PlacePinAfterResize();

    // Recorded after the formulas SetPinAndSize replaced: undo runs newest
    // first, so the frame goes back before the formulas return and does not
    // turn them into values again.
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(UNDO_KIND_FRAME, this, 0, std::move(pSaved));
}

void CPaint::ApplyDrawingScale()
{
    m_UpdateFlags |= kUpdGlueGuard;
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    for (CDoubleCell* pSize : {&m_Xform.Width, &m_Xform.Height}) {
        if (!pSize->IsPlainValue())
            continue;
        pSize->SetValue(pSize->GetValue() * dScale);
        TouchCell(*pSize);
    }
    if (!m_2D) {
        // Along each axis the segment takes the scaled length, about its
        // middle when both ends are free to move.
        const std::pair<CDoubleCell*, CDoubleCell*> axes[] = {{&BeginX, &EndX}, {&BeginY, &EndY}};
        for (const auto& [pBegin, pEnd] : axes) {
            const double f = (pBegin->GetValue() - pEnd->GetValue()) * dScale;
            if (f == 0.0)
                continue;
            const bool bBegin = pBegin->IsPlainValue();
            const bool bEnd = pEnd->IsPlainValue();
            if (bBegin && bEnd) {
                const double dHalf = (f - (pBegin->GetValue() - pEnd->GetValue())) / 2.0;
                pBegin->SetValue(pBegin->GetValue() + dHalf);
                pEnd->SetValue(pEnd->GetValue() - dHalf);
                TouchCell(*pBegin);
                TouchCell(*pEnd);
            } else if (bEnd) {
                pEnd->SetValue(pBegin->GetValue() - f);
                TouchCell(*pEnd);
            } else if (bBegin) {
                pBegin->SetValue(pEnd->GetValue() + f);
                TouchCell(*pBegin);
            }
        }
    }
    // The ends moved by the scale, not by the user: no glue search for them.
    m_UpdateFlags &= ~(kUpdConnector | kUpdBeginGlue | kUpdEndGlue);
}

int CPaint::IsSamePlacement(const CPaint& other) const
{
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    auto same = [](double a, double b) { return CompareWithTolerance(a, b, kSamePlacement) == 0; };
    if (!same(w, other.m_Xform.Width.GetValue()) || !same(h, other.m_Xform.Height.GetValue()))
        return 0;
    for (const CDPoint& corner : {CDPoint(0.0, 0.0), CDPoint(w, 0.0), CDPoint(w, h)}) {
        const CDPoint a = LocalToPage(corner);
        const CDPoint b = other.LocalToPage(corner);
        if (!same(a.x, b.x) || !same(a.y, b.y))
            return 0;
    }
    return 1;
}

void CPaint::StepFontSize(int bLarger)
{
    CTextBlock* pText = GetTextBlock(0);
    if (pText == nullptr)
        return;
    int32_t nStart = 0;
    // Each run changes exactly its own characters, so the run list keeps
    // its shape while it is walked.
    for (int i = 0; i < pText->GetCharRunCount(); ++i) {
        const CCharacterRun* pRun = pText->GetCharacterRun(i);
        const int32_t nSize = pRun->Size.GetValue();
        const int32_t nNew = bLarger ? NextFontSize(nSize) : PrevFontSize(nSize);
        if (nNew != nSize && !pRun->Size.IsLocked())
            ApplyTextFormat(nNew, TEXT_MASK_SIZE, nStart, pRun->m_nEnd);
        nStart = pRun->m_nEnd;
    }
}

void CPaint::PlacePinAfterResize()
{
    CTransformCells& x = m_Xform;
    if (x.LocPinX.IsRelative() && x.LocPinY.IsRelative()
        && (x.PinX.IsPlainValue() || x.PinY.IsPlainValue())) {
        // The local pin follows the new size: a plain pin goes where it now
        // lies, so that the box stays where the resize left it.
        x.LocPinX.Recalculate();
        x.LocPinY.Recalculate();
        CDPoint pin;
        LocalToParent(pin, CTransform(), CDPoint(x.LocPinX.GetValue(), x.LocPinY.GetValue()));
        if (x.PinX.IsPlainValue()) {
            x.PinX.SetValue(pin.x);
            TouchCell(x.PinX);
        }
        if (x.PinY.IsPlainValue()) {
            x.PinY.SetValue(pin.y);
            TouchCell(x.PinY);
        }
        UpdateLocPinCache();
    } else {
        AddFlags(kUpdReanchor);
    }
    AddFlags(kUpdRelativeB | kUpdEndPointsDone);
}
