// CPaint: size changes that do not come from a handle drag: growing a shape
// to fit its text with one side held, taking the drawing scale when a shape
// is placed, stepping the font size of its text; and whether two shapes lie
// in the same place.
#include "engine/shapes/Paint.h"

#include <algorithm>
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

// One axis of FitTextBlock: the shape's size dSize, the box reaching
// dBelow past its low side and dAbove past its high side. The step that
// ResizeBy takes in one go and its anchor; FALSE when the box reaches past
// both sides by different amounts, which takes one step per side.
BOOL FitStep(double dBelow, double dAbove, double dSize, double* pStep, int* pAnchor)
{
    *pStep = dBelow + dAbove;
    if (dBelow <= 0.0) {
        *pAnchor = 1;
        return TRUE;
    }
    if (dAbove <= 0.0) {
        *pAnchor = -1;
        return TRUE;
    }
    *pAnchor = 0;
    return std::fabs(dBelow - dAbove) <= 1e-9 * std::max(1.0, std::fabs(dSize)) ? TRUE : FALSE;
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

void CPaint::FitTextBlock()
{
    CTextBlock* pText = GetTextBlock(0);
    if (pText == nullptr || !m_2D)
        return;
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    const double tw = pText->TextWidth.GetValue();
    const double th = pText->TextHeight.GetValue();
    CDPoint lo = pText->TextToShape(CDPoint(0.0, 0.0));
    CDPoint hi = lo;
    for (const CDPoint corner : {CDPoint(tw, 0.0), CDPoint(tw, th), CDPoint(0.0, th)}) {
        const CDPoint p = pText->TextToShape(corner);
        lo = CDPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = CDPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    // A size given by a formula stays the formula's.
    const bool bWidth = m_Xform.Width.IsPlainValue() != FALSE;
    const bool bHeight = m_Xform.Height.IsPlainValue() != FALSE;
    const double dLeft = bWidth ? std::max(0.0, -lo.x) : 0.0;
    const double dRight = bWidth ? std::max(0.0, hi.x - w) : 0.0;
    const double dTop = bHeight ? std::max(0.0, -lo.y) : 0.0;
    const double dBottom = bHeight ? std::max(0.0, hi.y - h) : 0.0;
    if (dLeft + dRight + dTop + dBottom <= 0.0)
        return;

    // The box stays where it is on the page while the local space moves.
    const CDPoint originCells(pText->TextOriginX.GetValue(), pText->TextOriginY.GetValue());
    const CDPoint pageOrigin = LocalToPage(originCells);
    double dw = 0.0;
    double dh = 0.0;
    int nAnchorX = 1;
    int nAnchorY = 1;
    const BOOL bOneX = FitStep(dLeft, dRight, w, &dw, &nAnchorX);
    const BOOL bOneY = FitStep(dTop, dBottom, h, &dh, &nAnchorY);
    if (bOneX && bOneY) {
        ResizeBy(dw, dh, nAnchorX, nAnchorY);
    } else {
        ResizeBy(dLeft, dTop, -1, -1);
        ResizeBy(dRight, dBottom, 1, 1);
    }
    const CDPoint moved = LocalToPage(originCells);
    const CDPoint back(pageOrigin.x - moved.x, pageOrigin.y - moved.y);
    CDrawingBase* pDrawing = pText->GetRecordingDrawing();
    if (back.x != 0.0 || back.y != 0.0) {
        pText->Move(back);
        // Recorded after the frame: undone first, the box goes with the
        // frame it had, and the frame's record then takes both back.
        if (pDrawing != nullptr) {
            auto pMove = std::make_unique<CUndoRotateData>();
            pMove->m_Point = CDPoint(-back.x, -back.y);
            pDrawing->AddUndoRecord(UNDO_KIND_MOVE_TEXT, this, 0, std::move(pMove));
        }
    }
    if (pDrawing != nullptr) {
        // The box as it is now, last: redone, the box's size follows the
        // frame it was grown in until this record puts the fitted box back.
        auto pState = std::make_unique<CDPointTriple>();
        pState->m_Pin = CDPoint(pText->TextOriginX.GetValue(), pText->TextOriginY.GetValue());
        pState->m_Size = CDPoint(pText->TextWidth.GetValue(), pText->TextHeight.GetValue());
        pState->m_Offset = pText->GetOrigin();
        pDrawing->AddUndoRecord(UNDO_KIND_TEXT_FRAME, this, 0, std::move(pState));
    }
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
