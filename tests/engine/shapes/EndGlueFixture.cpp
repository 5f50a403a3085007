// The line-end glue tests' set-up: the box, the line, the group of their
// own, and what the tests ask of an end.
#include "tests/engine/shapes/EndGlueFixture.h"

#include <algorithm>

#include "engine/cells/DependencyRegistry.h"

GlueFixture::GlueFixture()
{
    // The drawing is handed over by address, and m_Drawing is declared before m_Page, so it is
    // destroyed after the page that points to it.
    m_Page.m_Context.SetDocument(&m_Drawing);
    m_pBox = AddBox(m_Page.m_pRoot, 100, 60, CDPoint(1000, 800), CDPoint(20, 10));
    m_pLine = AddLine(m_Page.m_pRoot, CDPoint(1200, 1000), CDPoint(1300, 1000));

    auto pGroup = std::make_unique<CGroup>();
    CTransformCells& g = *pGroup->GetTransformCells();
    g.Width.SetValue(200.0);
    g.Height.SetValue(200.0);
    g.PinX.SetValue(1500.0);
    g.PinY.SetValue(800.0);
    g.LocPinX.SetValue(100.0);
    g.LocPinY.SetValue(100.0);
    // Runs after both LocPin cells are written, so that the cache takes up 100, 100 rather than
    // earlier values.
    pGroup->UpdateLocPinCache();
    m_pOwnGroup = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pGroup)));
    // The pin is in the group's coordinates: x is 1400 + 50 - 40 / 2 = 1430, y is 700 + 50 - 20 /
    // 2 = 740.
    m_pInner = AddBox(m_pOwnGroup, 40, 20, CDPoint(50, 50), CDPoint(0, 0));
}

CGlueShape* GlueFixture::Add(CGroup* pGroup)
{
    // The page takes ownership; the returned pointer is only borrowed and must not be deleted.
    return static_cast<CGlueShape*>(m_Page.AddShape(pGroup, std::make_unique<CGlueShape>()));
}

CGlueShape* GlueFixture::AddBox(CGroup* pGroup, double w, double h, CDPoint pin, CDPoint point)
{
    CGlueShape* pBox = Add(pGroup);
    pBox->Place(w, h, pin.x, pin.y);
    auto pPoint = std::make_unique<CCellPoint>();
    pPoint->X.SetValue(point.x);
    pPoint->Y.SetValue(point.y);
    pBox->GetConnections().push_back(std::move(pPoint));
    return pBox;
}

CGlueShape* GlueFixture::AddLine(CGroup* pGroup, CDPoint b, CDPoint e)
{
    CGlueShape* pLine = Add(pGroup);
    pLine->MakeOneDimensional();
    // The width is the x distance alone, so b should lie left of e. The fixture's line gets width
    // 100 and pin (1250, 1000).
    pLine->Place(e.x - b.x, 10, (b.x + e.x) / 2, (b.y + e.y) / 2);
    SetEnd(pLine, 0, b);
    SetEnd(pLine, 1, e);
    return pLine;
}

void GlueFixture::SetEnd(CPaint* pLine, int nEnd, const CDPoint& p)
{
    (nEnd == 0 ? pLine->BeginX : pLine->EndX).SetValue(p.x);
    (nEnd == 0 ? pLine->BeginY : pLine->EndY).SetValue(p.y);
}

CDPoint GlueFixture::EndOf(const CPaint* pLine, int nEnd)
{
    return nEnd == 0 ? CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue())
                     : CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue());
}

const CCellPoint* GlueFixture::FollowedPoint(CPaint* pLine, int nEnd)
{
    const CPaint* pTarget = nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd();
    // Each end has two consecutive connect cells, X then Y: 0 and 1 for the begin, 2 and 3 for the
    // end.
    const CCell* pX = pLine->GetConnectCell(2 * nEnd)->GetTarget();
    const CCell* pY = pLine->GetConnectCell(2 * nEnd + 1)->GetTarget();
    if (pTarget == nullptr || pX == nullptr)
        return nullptr;
    // Compares cell addresses, not coordinates, so two points on the same place stay distinct.
    for (const auto& pPoint : pTarget->GetConnections())
        if (&pPoint->X == pX && &pPoint->Y == pY)
            return pPoint.get();
    ADD_FAILURE() << "the end follows cells that are no connection point of its target";
    return nullptr;
}

bool GlueFixture::IsRegistered(const CPaint* pLine, const CPaint* pTarget) const
{
    const CShapePtrList* pList = m_Page.m_Page.GetDependencyRegistry()->GetReferences(pTarget);
    // A target without a list counts as not registered. A match does not tell which end is glued.
    return pList != nullptr && std::find(pList->begin(), pList->end(), pLine) != pList->end();
}
