// The test doubles of ContextDoubles.h.
#include "tests/engine/render/ContextDoubles.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/SegmentHit.h"

namespace ctxtest {

CScaledContext::CScaledContext(double dScale, double dZoom, double dResolutionX, double dResolutionY)
{
    m_Drawing.m_dScale = dScale;
    m_Context.SetDocument(&m_Drawing);
    m_Context.SetZoom(dZoom);
    m_Context.SetResolutionX(dResolutionX);
    m_Context.SetResolutionY(dResolutionY);
    m_Context.UpdateScale();
}

CPageBase* CMapDrawing::GetPageAt(int n) const
{
    return n >= 0 && n < GetPageCount() ? m_Pages[static_cast<size_t>(n)] : nullptr;
}

CLogPage::CLogPage(const char* pszName, std::vector<std::string>* pLog)
    : m_strName(pszName)
    , m_pLog(pLog)
{
}

int CLogPage::QueueRecalc(CCell*, CCellOwner*)
{
    m_pLog->push_back(m_strName + ":queue");
    return m_nQueueAnswer;
}

void CLogPage::BeginRecalc()
{
    m_pLog->push_back(m_strName + ":begin");
}

void CLogPage::EndRecalc()
{
    m_pLog->push_back(m_strName + ":end");
    if (m_bThrowOnEnd)
        throw std::runtime_error("formula failed");
}

void CLogPage::QueueShapeUpdate(CCellOwner*)
{
    m_pLog->push_back(m_strName + ":shape");
}

void CLogPage::SetNeedsUpdate(int nFlag)
{
    CStandInPage::SetNeedsUpdate(nFlag);
    m_pLog->push_back(m_strName + ":changed=" + std::to_string(nFlag));
}

int CMarkShape::HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const
{
    // The shapes' own rule (CPaint::HitSegment).
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    const double dScaleOverZoom = m_Context != nullptr ? m_Context->GetScaleOverZoom() : 1.0;
    return HitSegmentWithin(p, a, b, SegmentTolerance(dScale, dScaleOverZoom, m_LineFormat.LineWeight));
}

void CMarkShape::LocalToParent(CDPoint& result, const CTransform&, CDPoint p) const
{
    const double x = p.x + m_LocPinOffset.x;
    const double y = p.y + m_LocPinOffset.y;
    const double a = m_Xform.Angle.GetValue();
    result = CDPoint(std::cos(a) * x - std::sin(a) * y + m_Xform.PinX.GetValue(),
                     std::sin(a) * x + std::cos(a) * y + m_Xform.PinY.GetValue());
}

void CMarkShape::ParentToLocal(CDPoint& result, const CTransform&, CDPoint q) const
{
    const double x = q.x - m_Xform.PinX.GetValue();
    const double y = q.y - m_Xform.PinY.GetValue();
    const double a = -m_Xform.Angle.GetValue();
    result = CDPoint(std::cos(a) * x - std::sin(a) * y - m_LocPinOffset.x,
                     std::sin(a) * x + std::cos(a) * y - m_LocPinOffset.y);
}

void CMarkShape::Place(double dWidth, double dHeight, double dPinX, double dPinY, double dAngle)
{
    m_Xform.Width.SetValue(dWidth);
    m_Xform.Height.SetValue(dHeight);
    m_Xform.PinX.SetValue(dPinX);
    m_Xform.PinY.SetValue(dPinY);
    m_Xform.Angle.SetValue(dAngle);
    m_Xform.LocPinX.SetValue(dWidth / 2);
    m_Xform.LocPinY.SetValue(dHeight / 2);
    SetLocPinCache(-dWidth / 2, -dHeight / 2);
}

}  // namespace ctxtest
