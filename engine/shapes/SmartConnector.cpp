// The connector's construction, default formulas, copies, record and
// destruction.
#include "engine/shapes/SmartConnector.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/Archive.h"

namespace {

// The rows of a route: a start row and five segments.
constexpr int kRouteSegments = 5;
constexpr int kRouteHandles = 3;
// The text's background: colour 15 of the document's colour table.
constexpr BYTE kTextBackground = 16;
// A straight connector's box is this many page units high at scale 1.
constexpr double kStraightHeight = 100.0;
// File versions of the connector's record: glue types after the route flag
// (from 6), end points in the base record rather than here (from 19), the
// three route bytes (from 27).
constexpr int kVersionGlueTypes = 6;
constexpr int kVersionEndsInBase = 19;
constexpr int kVersionRouteBytes = 27;

// A stored flag is routed for any non-zero byte; a stored handle state
// other than 1 (X set) or 2 (Y set) is a handle the user never moved.
BYTE LoadedFlag(BYTE nStored)
{
    return nStored != 0 ? 1 : 0;
}

int32_t LoadedState(BYTE nStored)
{
    return nStored <= 2 ? nStored : 0;
}

}  // namespace

CSmartConnector::CSmartConnector()
{
    ResetGeometry(CDPoint(0.0, 0.0));
}

CSmartConnector::CSmartConnector(CPaint* pParent, CDPoint pagePoint)
    : CShape(pParent, pagePoint)
{
    ResetGeometry(pagePoint);
    m_AutoRoute = 1;
    for (int i = 0; i < kRouteSegments; ++i)
        InsertRow(pagePoint, ROW_KIND_LINETO, CDPoint());
    for (int i = 0; i < kRouteHandles; ++i)
        m_Controls.push_back(NewRouteHandle());
    WriteDefaultFormulas();
}

CSmartConnector::~CSmartConnector()
{
    ClearRouting();
}

int CSmartConnector::GetType() const
{
    return SHAPE_CONNECTOR;
}

void CSmartConnector::ResetGeometry(CDPoint pagePoint)
{
    m_2D = 0;
    const CDPoint point = m_Parent != nullptr ? m_Parent->PageToLocal(pagePoint) : pagePoint;
    BeginX.SetValue(point.x);
    BeginY.SetValue(point.y);
    EndX.SetValue(point.x);
    EndY.SetValue(point.y);
    m_ConnectBegin = nullptr;
    m_ConnectEnd = nullptr;
    for (CCell* pCell : {&m_ConnectBeginX, &m_ConnectBeginY, &m_ConnectEndX, &m_ConnectEndY})
        pCell->Clear();
    MakeTextBlock()->GetTextBkgndCell()->SetValue(kTextBackground);
    for (CUndoPointData& handle : m_RouteHandles)
        handle.m_nSection = 0;
}

std::unique_ptr<CShapeControl> CSmartConnector::NewRouteHandle()
{
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetRelative(&m_Xform.Width, 0.5);
    pControl->Y.SetRelative(&m_Xform.Height, 0.5);
    pControl->X.SetValue(m_Xform.Width.GetValue() / 2);
    pControl->Y.SetValue(m_Xform.Height.GetValue() / 2);
    pControl->XBehaviour.SetValue(0);
    pControl->YBehaviour.SetValue(0);
    pControl->m_nFlag = 0;
    return pControl;
}

void CSmartConnector::EnsureThreeControls()
{
    if (m_Controls.size() == kRouteHandles)
        return;
    ClearControls();
    for (int i = 0; i < kRouteHandles; ++i)
        m_Controls.push_back(NewRouteHandle());
}

void CSmartConnector::WriteDefaultFormulas()
{
    CDoubleCell* placement[] = {&m_Xform.Height, &m_Xform.Width,   &m_Xform.Angle,  &m_Xform.PinX,
                                &m_Xform.PinY,   &m_Xform.LocPinX, &m_Xform.LocPinY};
    for (CDoubleCell* pCell : placement)
        DropCellReference(pCell);
    m_Xform.PinX.SetFormulaText("(BeginX+EndX)/2");
    m_Xform.PinY.SetFormulaText("(BeginY+EndY)/2");
    if (m_AutoRoute == 0) {
        SetCellValueUndoable(&m_Xform.Height, 1);
        m_Xform.Width.SetFormulaText("_HIP(EndX-BeginX;EndY-BeginY)");
        m_Xform.Angle.SetFormulaText("FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)");
        const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
        m_Xform.Height.SetValue(kStraightHeight * dScale);
        SetLockHeight(FALSE);
        SetShowAlignBox(TRUE);
    } else {
        SetCellValueUndoable(&m_Xform.Angle, 1);
        m_Xform.Angle.SetValue(0.0);
        m_Xform.Width.SetFormulaText("_FABS(BeginX-EndX)");
        m_Xform.Height.SetFormulaText("_FABS(BeginY-EndY)");
        SetLockHeight(TRUE);
        SetShowAlignBox(FALSE);
    }
    m_Xform.LocPinX.SetRelative(&m_Xform.Width, 0.5);
    m_Xform.LocPinY.SetRelative(&m_Xform.Height, 0.5);

    {
        CTextBlock& text = *MakeTextBlock();
        for (CCell* pCell : {&text.TextWidth, &text.TextHeight, &text.TextOriginX, &text.TextOriginY})
            DropCellReference(pCell);
        text.TextWidth.SetFormulaText("_Max(_TextWidth(TheText);0.5 in)");
        text.TextHeight.SetFormulaText("_TextHeight(TheText;TextWidth)");
        text.TextOriginX.SetFormulaText("_CenterX()");
        text.TextOriginY.SetFormulaText("_CenterY()");
        text.TextWidth.CompileFormula(this);
        text.TextHeight.CompileFormula(this);
        AddFlags(kUpdTextFollows);
        text.TextWidth.Recalculate();
        text.TextHeight.Recalculate();
        // The size just worked out is announced as any change of it is: the
        // pin (half the size) moves along and the text is laid out again,
        // rather than keep what a box of no size gave them.
        text.OnCellChanged(&text.TextWidth);
        text.OnCellChanged(&text.TextHeight);
    }
    for (CDoubleCell* pCell : placement)
        pCell->CompileFormula(this);
}

std::unique_ptr<CPaint> CSmartConnector::Clone() const
{
    return CloneByCopy(*this);
}

void CSmartConnector::CopyFrom(const CSmartConnector& source)
{
    CShape::CopyFrom(source);
    m_AutoRoute = source.m_AutoRoute;
    m_SegmentCount = source.m_SegmentCount;
}

void CSmartConnector::Serialize(CArchiveEx& ar, int nVersion)
{
    CShape::Serialize(ar, nVersion);
    // Older layouts keep the end points and the glue types here rather than
    // in the base record; the writer follows the version it is given.
    const bool bOldEnds = nVersion < kVersionEndsInBase;
    if (bOldEnds) {
        for (CDoubleCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
            pCell->SerializeEx(ar);
    }
    const bool bRouteBytes = nVersion >= kVersionRouteBytes;
    if (ar.IsStoring()) {
        ar.WriteByte(m_AutoRoute);
        if (m_AutoRoute != 0 && bRouteBytes)
            for (const CUndoPointData& handle : m_RouteHandles)
                ar.WriteByte(static_cast<BYTE>(handle.m_nSection));
    } else {
        m_AutoRoute = LoadedFlag(ar.ReadByte());
        if (m_AutoRoute != 0 && bRouteBytes)
            for (CUndoPointData& handle : m_RouteHandles)
                handle.m_nSection = LoadedState(ar.ReadByte());
    }
    if (!bOldEnds)
        return;
    if (nVersion >= kVersionGlueTypes) {
        if (ar.IsStoring()) {
            ar.WriteInt(m_ConnectTypeBegin);
            ar.WriteInt(m_ConnectTypeEnd);
        } else {
            m_ConnectTypeBegin = ar.ReadInt();
            m_ConnectTypeEnd = ar.ReadInt();
        }
    } else if (ar.IsLoading()) {
        m_ConnectTypeBegin = 0;
        m_ConnectTypeEnd = 0;
    }
    // A connector of these files is one-dimensional, though the base record
    // had no flag to say so.
    if (ar.IsLoading())
        m_2D = 0;
}

int CSmartConnector::SerializeCells(CArchive& ar, int nVersion)
{
    if (CShape::SerializeCells(ar, nVersion) == 0)
        return 0;
    if (ar.IsStoring()) {
        ar << m_AutoRoute;
        if (m_AutoRoute != 0)
            for (const CUndoPointData& handle : m_RouteHandles)
                ar << static_cast<BYTE>(handle.m_nSection);
        return 1;
    }
    BYTE nStored = 0;
    ar >> nStored;
    m_AutoRoute = LoadedFlag(nStored);
    if (m_AutoRoute != 0)
        for (CUndoPointData& handle : m_RouteHandles) {
            ar >> nStored;
            handle.m_nSection = LoadedState(nStored);
        }
    return 1;
}
