// CPaint: what the view's selection and drag feedback add for the objects of
// a map: the red frame of the first selected object, the lines from an
// object attached to a branch to the branch's topic, and the reset of the
// rows of a dragged branch with everything below it.
#include "engine/shapes/Paint.h"

#include <unordered_set>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/BranchWalk.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"

namespace {

constexpr COLORREF kPrimaryFrameColor = RGB(250, 0, 0);
// The feedback mode the text box's frame is drawn in.
constexpr int kPrimaryFrameMode = 5;

}  // namespace

void CPaint::DrawPrimaryFrame()
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    CPen pen(PS_SOLID, 1, kPrimaryFrameColor);
    CDeviceSelectGuard guard(pDevice);
    guard.SelectPen(&pen);
    guard.SetLinePattern(1);
    CTextBlock* pText = IsMapObject() ? GetTextBlock(0) : nullptr;
    if (pText != nullptr)
        pText->DrawFrame(kPrimaryFrameMode);
    else
        DrawFrame();
}

void CPaint::DrawAttachmentLinks()
{
    if (GetRole() != ROLE_ATTACHED || m_Owner == nullptr)
        return;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    CRect topic(0, 0, 0, 0);
    m_Owner->GetBranchAnchorDevice(topic);
    // An owner that is no map object has no topic rectangle to draw from.
    if (topic.IsRectNull())
        return;
    const CPoint centre((topic.left + topic.right) / 2, (topic.top + topic.bottom) / 2);
    auto lineTo = [&](const CDPoint& parentPoint) {
        const CPoint pt = m_Context->PageToDevicePoint(ParentToPagePoint(parentPoint));
        pDevice->MoveTo(centre.x, centre.y);
        pDevice->LineTo(pt.x, pt.y);
    };
    if (m_2D) {
        lineTo(CDPoint(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue()));
        return;
    }
    if (m_ConnectBegin == nullptr)
        lineTo(CDPoint(BeginX.GetValue(), BeginY.GetValue()));
    if (m_ConnectEnd == nullptr)
        lineTo(CDPoint(EndX.GetValue(), EndY.GetValue()));
}

void CPaint::ResetRowsOfBranch()
{
    std::unordered_set<const CPaint*> visited;
    WalkBranchesOnce(this, m_Context, visited, [&visited](CPaint* pShape) {
        pShape->ForEachRowReset();
        for (CPaint* pAttached : pShape->GetAttachedObjects()) {
            if (visited.insert(pAttached).second)
                pAttached->ForEachRowReset();
        }
    });
}
