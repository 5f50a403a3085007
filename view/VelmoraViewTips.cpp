// The hover tips of the map view: what the pointer rests on asks the view's
// tooltip window for a control's comment, a symbol's name, a note or a
// link's address; the tip window itself keeps the delay.
#include "view/VelmoraView.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/MapViewServices.h"

namespace {

// The tools under which a control of a selected object shows its comment.
bool ShowsControlComments(int nTool)
{
    switch (nTool) {
    case TOOL_SELECT:
    case TOOL_ROTATE:
    case TOOL_RECTANGLE:
    case TOOL_ELLIPSE:
    case TOOL_CONNECTOR:
    case TOOL_DIRECT_CONNECTOR:
        return true;
    default:
        return false;
    }
}

bool SymbolTipsOn()
{
    CMapViewServices* pServices = GetMapViewServices();
    return pServices == nullptr || pServices->ShowsSymbolTips();
}

bool NoteTipsOn()
{
    CMapViewServices* pServices = GetMapViewServices();
    return pServices == nullptr || pServices->ShowsNoteTips();
}

}  // namespace

void CVelmoraView::HideMapTip()
{
    m_tipWnd.Hide();
}

void CVelmoraView::UpdateMapTip(const CDPoint& pt)
{
    if (m_pContext == nullptr)
        return;
    // Each search shows the first tip it finds at a client point of the
    // view, which the tip takes in screen coordinates.
    auto show = [this](const CString& strText, CPoint ptClient, BOOL bMultiLine) {
        ClientToScreen(&ptClient);
        m_tipWnd.ShowTip(strText, ptClient.x, ptClient.y, bMultiLine);
    };

    if (ShowsControlComments(m_pContext->GetMode())) {
        for (const auto& pItem : m_selection) {
            CPaint* pShape = pItem->m_pShape;
            if (pShape == nullptr)
                continue;
            // The control test takes the point in the parent's units.
            const CPaint* pParent = pShape->GetParent();
            const int nControl = pShape->FindControlAt(pParent != nullptr ? pParent->PageToLocal(pt) : pt);
            if (nControl < 0)
                continue;
            const CShapeControl& control = *pShape->GetControls()[static_cast<size_t>(nControl)];
            if (control.m_strComment.IsEmpty())
                continue;
            const POINT ptDev = pShape->LocalToDevice(CDPoint(control.X.GetValue(), control.Y.GetValue()));
            show(control.m_strComment, CPoint(ptDev.x, ptDev.y), FALSE);
            return;
        }
    }

    CGroup* pPage = m_pPageGroup;
    const int nCount = pPage != nullptr ? pPage->GetMemberCount() : 0;
    if (SymbolTipsOn()) {
        for (int i = nCount - 1; i >= 0; --i) {
            CPaint* pSymbol = pPage->GetMember(i)->HitIfProtected(pt);
            // A symbol without a name has no tip; one below it may.
            if (pSymbol == nullptr || pSymbol->GetName().IsEmpty())
                continue;
            show(pSymbol->GetName(), m_pContext->PageToDevicePoint(pt), FALSE);
            return;
        }
    }

    if (NoteTipsOn()) {
        for (int i = nCount - 1; i >= 0; --i) {
            CPaint* pShape = pPage->GetMember(i);
            CDPoint ptMark = pt;
            if (CPaint* pNoted = pShape->HitNoteMark(ptMark, 1)) {
                show(pNoted->GetDesc(), m_pContext->PageToDevicePoint(ptMark), TRUE);
                return;
            }
            ptMark = pt;
            if (CPaint* pLinked = pShape->HitHyperlinkMark(ptMark, 1)) {
                const CString strAddress = pLinked->GetHyperlinkAddress();
                if (!strAddress.IsEmpty()) {
                    show(strAddress, m_pContext->PageToDevicePoint(ptMark), TRUE);
                    return;
                }
            }
        }
    }
    m_tipWnd.Hide();
}
