// The path shape as a line: the construction that the line tool and the
// direct-connect command use, a one-dimensional shape whose box follows its
// two ends through formulas.
#include "engine/render/PageBase.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"

namespace {

// A line's box is one unit high; its outline runs along the box's middle.
constexpr double kLineHeight = 1.0;
constexpr double kMiddle = 0.5;

}  // namespace

CShape::CShape(CPaint* pParent, CDPoint begin, CDPoint end)
{
    if (pParent != nullptr) {
        m_Context = pParent->GetViewContext();
        if (m_Context != nullptr) {
            CPageBase* pPage = GetContextPage();
            SetID(pPage != nullptr ? pPage->NewShapeID() : 0);
        }
        m_Parent = pParent;
        begin = pParent->PageToLocal(begin);
        end = pParent->PageToLocal(end);
    }
    BeginX.SetValue(begin.x);
    BeginY.SetValue(begin.y);
    EndX.SetValue(end.x);
    EndY.SetValue(end.y);

    // Neither end is glued yet.
    for (CCell* pCell : {&m_ConnectBeginX, &m_ConnectBeginY, &m_ConnectEndX, &m_ConnectEndY})
        pCell->Clear();
    m_ConnectBegin = nullptr;
    m_ConnectEnd = nullptr;
    m_ConnectTypeEnd = 0;

    // The box follows the ends.
    m_Xform.Width.SetAndCompileFormula("_HYP(EndX-BeginX;EndY-BeginY)", this);
    m_Xform.Angle.SetAndCompileFormula("FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)", this);
    m_Xform.PinX.SetAndCompileFormula("(BeginX+EndX)/2", this);
    m_Xform.PinY.SetAndCompileFormula("(BeginY+EndY)/2", this);
    m_Xform.Height.SetValue(kLineHeight);
    for (CCell* pCell : {&m_Xform.Width, &m_Xform.Angle, &m_Xform.PinX, &m_Xform.PinY})
        pCell->Recalculate();
    m_Xform.LocPinX.SetRelative(&m_Xform.Width, kMiddle);
    m_Xform.LocPinY.SetRelative(&m_Xform.Height, kMiddle);
    m_Xform.LocPinX.Recalculate();
    m_Xform.LocPinY.Recalculate();
    SetLocPinCache(0.0 - m_Xform.LocPinX.GetValue(), 0.0 - m_Xform.LocPinY.GetValue());

    m_pTextBlock = std::make_unique<CTextBlock>(this, TRUE);
    if (pParent != nullptr)
        SetParentTransform(pParent->GetLocalToPageTransform());
    PlaceTextTransform();

    SetShowText(TRUE);
    m_InteractionState = INTERACT_DRAW_1D;
    // Now that the view context is known the drawing's line and fill
    // formats apply; then the shape is one-dimensional.
    SetDefaults();
    m_2D = 0;
    m_ConnectTypeBegin = 0;
    m_ConnectTypeEnd = 0;

    auto pOwnedSection = std::make_unique<CGeometry>(this);
    CGeometry* pSection = pOwnedSection.get();
    m_CurSection = AppendSection(std::move(pOwnedSection));
    auto pStart = std::make_unique<CStartRow>(this, 0, pSection, m_CurSection);
    pStart->X.SetValue(0.0);
    pStart->Y.SetValue(kMiddle);
    auto pLine = std::make_unique<CSegmentRow>(this, 1, pSection, m_CurSection, ROW_KIND_LINETO);
    pLine->X.SetValue(m_Xform.Width.GetValue());
    pLine->Y.SetValue(kMiddle);
    CStartRow* pStartRow = pStart.get();
    CSegmentRow* pLineRow = pLine.get();
    pSection->AddRow(std::move(pStart));
    pSection->AddRow(std::move(pLine));
    pStartRow->X.SetFactor(0.0);
    pStartRow->Y.SetFactor(kMiddle);
    pLineRow->X.SetFactor(1.0);
    pLineRow->Y.SetFactor(kMiddle);

    m_HotHandle = -1;
    m_CurSection = -1;
    SetLockHeight(TRUE);
    SetShowAlignBox(FALSE);
}
