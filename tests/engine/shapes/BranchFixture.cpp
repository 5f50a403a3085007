// The drawing and the shapes of BranchFixture.h.
#include "tests/engine/shapes/BranchFixture.h"

#include "engine/shapes/ShapeUndoData.h"

// Builds the page that branch tests run on and records what the shapes report to the drawing. Each
// helper makes a shape, sets its cells, hands ownership to the page and returns a raw pointer to
// it. AddTheme and AddBranch go through AddHub; AddSibling glues a finished branch to its parent.
void CBranchDrawing::AddUndoRecord(int nKind, CCellOwner* pObject, int,
                                   std::unique_ptr<CUndoPayload> pPayload)
{
    Record record{nKind, pObject, CDPoint(), -1};
    // A null payload or one of another type fails the cast, so the record keeps index -1.
    if (const auto* pPoint = dynamic_cast<const CUndoPointIndex*>(pPayload.get())) {
        record.point = pPoint->m_Point;
        record.nIndex = pPoint->m_nIndex;
    }
    m_Records.push_back(record);
}

std::string CBranchDrawing::Kinds() const
{
    std::string str;
    for (const Record& r : m_Records)
        str += (str.empty() ? "" : " ") + std::to_string(r.nKind);
    return str;
}

BranchFixture::BranchFixture()
{
    // m_Drawing is declared before m_Page, so it outlives the page whose context points to it.
    m_Page.m_Context.SetDocument(&m_Drawing);
}

CHubShape* BranchFixture::AddHub(int nRole, double w, double h, const CDPoint& centre, const CDPoint& point,
                                 CGroup* pGroup)
{
    auto pShape = std::make_unique<CHubShape>();
    // The centre is used unconverted, so inside a group it is a page point only where the group's
    // local space matches the page's.
    pShape->Place(w, h, centre.x, centre.y);
    pShape->SetRole(nRole);
    auto pPoint = std::make_unique<CCellPoint>();
    pPoint->X.SetValue(point.x);
    pPoint->Y.SetValue(point.y);
    pShape->GetConnections().push_back(std::move(pPoint));
    auto* pRaw = static_cast<CHubShape*>(
        m_Page.AddShape(pGroup != nullptr ? pGroup : m_Page.m_pRoot, std::move(pShape)));
    pRaw->UpdateBounds();
    return pRaw;
}

void BranchFixture::AddControl(CPaint* pShape, double x, double y)
{
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetValue(x);
    pControl->Y.SetValue(y);
    pShape->GetControls().push_back(std::move(pControl));
}

CHubShape* BranchFixture::AddTheme(CGroup* pGroup)
{
    return AddHub(ROLE_CENTRAL_THEME, 200.0, 100.0, CDPoint(1000, 1000), CDPoint(100, 50), pGroup);
}

CHubShape* BranchFixture::AddBranch(int nRole, const CDPoint& end, CGroup* pGroup)
{
    CHubShape* pBranch = AddHub(nRole, 40.0, 20.0, end, CDPoint(20, 10), pGroup);
    // Order matters: index 0 is the start, index 1 the end. For an end at (1150, 1030) they lie at
    // (1130, 1030) and (1150, 1030).
    AddControl(pBranch, 0.0, 10.0);
    AddControl(pBranch, 20.0, 10.0);
    return pBranch;
}

CHubShape* BranchFixture::AddSibling(CPaint* pParent, const CDPoint& end, int nRole)
{
    // The parent must already be in a group.
    CHubShape* pBranch = AddBranch(nRole, end, static_cast<CGroup*>(pParent->GetParent()));
    pBranch->GlueToParentConnection(pParent);
    return pBranch;
}

CGroup* BranchFixture::AddGroup(CGroup* pInto, const CDRect& frame)
{
    auto pGroup = std::make_unique<CGroup>();
    const double w = frame.right - frame.left;
    const double h = frame.bottom - frame.top;
    CTransformCells& cells = *pGroup->GetTransformCells();
    cells.Width.SetValue(w);
    cells.Height.SetValue(h);
    // Pin at the frame's middle and local pin at half the size put local (0, 0) at the top left:
    // for -50..250 x -20..20, pin (100, 0) minus (150, 20) gives (-50, -20).
    cells.PinX.SetValue(frame.left + w / 2);
    cells.PinY.SetValue(frame.top + h / 2);
    cells.LocPinX.SetValue(w / 2);
    cells.LocPinY.SetValue(h / 2);
    pGroup->UpdateLocPinCache();
    CPaint* pRaw = m_Page.AddShape(pInto, std::move(pGroup));
    pRaw->UpdateBounds();
    return static_cast<CGroup*>(pRaw);
}

CDPoint BranchFixture::EndOf(const CPaint* pBranch)
{
    CDPoint end;
    pBranch->GetControlOnPage(1, end);
    return end;
}
