// The test doubles of ContextDoubles.h.
#include "tests/engine/render/ContextDoubles.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/SegmentHit.h"

namespace ctxtest {

// Stands in for the drawing, pages and shapes around a view context and records what reaches the
// pages. Pages given the same log write into it in the order they are called, so a test can check
// the sequence across them. CScaledContext calls UpdateScale last, after the drawing, zoom and
// resolutions are set.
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
    // An index outside the list, negative ones included, gives null.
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
    // The call is logged before the throw, so the log shows it even when it fails.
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

void CMarkShape::SetViewContext(CViewContext* pContext)
{
    m_pContext = pContext;
    SetFormulaContext(pContext);
}

int CMarkShape::HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const
{
    // The shapes' own rule (CPaint::HitSegment).
    const double dScale = m_pContext != nullptr ? m_pContext->GetDrawingScale() : 1.0;
    const double dScaleOverZoom = m_pContext != nullptr ? m_pContext->GetScaleOverZoom() : 1.0;
    return HitSegmentWithin(p, a, b, SegmentTolerance(dScale, dScaleOverZoom, m_nLineWeight));
}

void CMarkShape::Place(double dWidth, double dHeight, double dPinX, double dPinY, double dAngle)
{
    m_Width.SetValue(dWidth);
    m_Height.SetValue(dHeight);
    // The corners are turned about the centre and then moved to the pin. With width 4, height 2,
    // pin (10, 10) and a quarter turn, the first corner goes from (-2, -1) to (1, -2) and ends at
    // (11, 8).
    const CDPoint local[4] = {CDPoint(0.0, 0.0), CDPoint(0.0, dHeight), CDPoint(dWidth, dHeight),
                              CDPoint(dWidth, 0.0)};
    for (int i = 0; i < 4; i++) {
        const double x = local[i].x - dWidth / 2;
        const double y = local[i].y - dHeight / 2;
        m_Corners[i] = CDPoint(std::cos(dAngle) * x - std::sin(dAngle) * y + dPinX,
                               std::sin(dAngle) * x + std::cos(dAngle) * y + dPinY);
    }
}

}  // namespace ctxtest
