// CGuide: construction, copy, identity, its record (the base record, then
// the orientation), moves and the line hit test.
#include "engine/shapes/Guide.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Archive.h"

// Keeps a guide as one meaningful pin coordinate plus m_Horizontal, which decides whether PinY or
// PinX places the line. Moves and the hit test both branch on that orientation: MoveBy turns a
// page offset into parent units for MoveAlongAxis, and HitTest compares in those same parent
// coordinates. Both forms of the record put the base part first and the orientation after it, so
// reading has to follow that order.
CGuide::CGuide()
{
    m_Xform.PinX.SetValue(0.0);
    m_Xform.PinY.SetValue(0.0);
}

CGuide::CGuide(CPaint* pParent, CDPoint pagePoint, int nHorizontal)
    : CPaint(pParent, pagePoint)
    , m_Horizontal(nHorizontal)
{
    const CDPoint local = pParent != nullptr ? pParent->PageToLocal(pagePoint) : pagePoint;
    m_Xform.PinX.SetValue(m_Horizontal != 0 ? 0.0 : local.x);
    m_Xform.PinY.SetValue(m_Horizontal != 0 ? local.y : 0.0);
}

std::unique_ptr<CPaint> CGuide::Clone() const
{
    return CloneByCopy(*this);
}

void CGuide::CopyFrom(const CGuide& source)
{
    CPaint::CopyFrom(source);
    m_Horizontal = source.m_Horizontal;
}

void CGuide::Serialize(CArchiveEx& ar, int nVersion)
{
    CPaint::Serialize(ar, nVersion);
    if (ar.IsStoring())
        ar.WriteInt(m_Horizontal);
    else
        m_Horizontal = ar.ReadInt();
}

int CGuide::SerializeCells(CArchive& ar, int nVersion)
{
    // A 0 from the base ends the record here, and the orientation is then neither written nor
    // read.
    if (CPaint::SerializeCells(ar, nVersion) == 0)
        return 0;
    if (ar.IsStoring())
        ar << m_Horizontal;
    else
        ar >> m_Horizontal;
    return 1;
}

int CGuide::GetType() const
{
    return SHAPE_GUIDE;
}

BOOL CGuide::IsActive() const
{
    return m_Parent != nullptr && m_Parent->ObjID() == 0 ? TRUE : FALSE;
}

int CGuide::IsDisplayed() const
{
    const CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    return pDrawing != nullptr && pDrawing->GetShowGuides() != 0 ? 1 : 0;
}

void CGuide::MoveBy(const CDPoint& offset)
{
    // Subtracting the mapped origin cancels any shift in the point mapping: if the offset maps to
    // (5, 4) and the origin to (3, 4), the guide receives (2, 0).
    MoveAlongAxis(PageToParentPoint(offset) - PageToParentPoint(CDPoint(0.0, 0.0)));
}

void CGuide::MoveAlongAxis(const CDPoint& d)
{
    if (IsHorizontal()) {
        if (!IsLocked(4))
            m_Xform.PinY.SetValue(m_Xform.PinY.GetValue() + d.y);
    } else if (!IsLocked(3)) {
        m_Xform.PinX.SetValue(m_Xform.PinX.GetValue() + d.x);
    }
}

CPaint* CGuide::HitTest(const CDPoint& point, int nKind)
{
    // This test has to come first: IsActive rules out a null m_Parent and IsDisplayed a null
    // m_Context, and both are dereferenced below.
    if (!IsActive() || IsDisplayed() == 0 || CheckLayer(nKind) != 0)
        return nullptr;
    // With a scale over zoom of 0.5 the tolerance is 5, so a line at 20 is hit between 15 and 25,
    // both ends excluded.
    const double t = 10.0 * m_Context->GetScaleOverZoom();
    const CDPoint local = m_Parent->PageToLocal(point);
    const double dAt = IsHorizontal() ? local.y : local.x;
    const double dLine = IsHorizontal() ? m_Xform.PinY.GetValue() : m_Xform.PinX.GetValue();
    return dLine - t < dAt && dAt < dLine + t ? this : nullptr;
}
