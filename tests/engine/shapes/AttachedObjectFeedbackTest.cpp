// The feedback of an object attached to a branch: while it moves, the topic
// of its branch and a line from the topic's centre to each of its points that
// follow the branch are drawn beside its own outline, and the area it
// repaints takes the topic in. The topic is whatever the branch reports
// (GetBranchAnchorDevice, GetBranchAnchor); the pictures are compared with
// the same lines drawn straight onto a second canvas.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/GdiObject.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/support/PixelSet.h"

using drawtest::CDrawPage;
using drawtest::CDrawShape;
using pixeltest::Describe;
using pixeltest::kWhite;
using pixeltest::PixelSet;

namespace {

// What fDraw puts on the page's white canvas in a black pen.
PixelSet Drawn(CDrawPage& page, const std::function<void(CDrawDevice&)>& fDraw)
{
    page.m_Canvas.Clear(kWhite);
    CDrawDevice& device = *page.m_Context.GetDevice();
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    {
        CDeviceSelectGuard guard(&device);
        guard.SelectPen(&pen);
        fDraw(device);
    }
    return page.m_Canvas.PixelsNot(kWhite);
}

// A box or line of the drawing tests whose end a test can glue too.
class CAttachedShape : public CDrawShape {
public:
    void GlueEndTo(CPaint* pTarget) { m_ConnectEnd = pTarget; }
};

struct Case {
    const char* id;
    bool b2D;
    int nGlued;  // line ends glued: bit 1 begin, bit 2 end
    bool bOwner;
    int nRole;
    std::vector<CDPoint> links;  // page points joined to the topic's centre
};

const CDPoint kPin(150, 100);
const CDPoint kBegin(120, 120);
const CDPoint kEnd(180, 60);

const Case kCases[] = {
    {"box", true, 0, true, ROLE_ATTACHED, {kPin}},
    {"line-free", false, 0, true, ROLE_ATTACHED, {kBegin, kEnd}},
    {"line-begin-glued", false, 1, true, ROLE_ATTACHED, {kEnd}},
    {"line-end-glued", false, 2, true, ROLE_ATTACHED, {kBegin}},
    {"no-owner", true, 0, false, ROLE_ATTACHED, {}},
    {"not-attached", true, 0, true, ROLE_NONE, {}},
};

// The object of the case on the page, attached to a branch group when the
// case has an owner; the branch comes back through pBranch.
CDrawShape* AddObject(CDrawPage& page, const Case& c, CPaint*& pBranch)
{
    pBranch = page.AddMapGroup(ROLE_MAIN_CURVED, 60, 40);
    // The branch's topic: its box, as a recalculation would bound it.
    pBranch->SetBounds(CDPoint(0, 0), CDPoint(60, 40));
    auto pNew = std::make_unique<CAttachedShape>();
    pNew->Place(20, 10, kPin.x, kPin.y);
    CAttachedShape* pShape = page.Add(page.m_pRoot.get(), std::move(pNew));
    if (!c.b2D)
        pShape->SetOneDimensional(kBegin, kEnd);
    if (c.nGlued & 1)
        pShape->GlueBeginTo(pBranch, 1);
    if (c.nGlued & 2)
        pShape->GlueEndTo(pBranch);
    if (c.bOwner)
        pShape->SetOwnerObject(pBranch, 0);
    pShape->SetRole(c.nRole);
    return pShape;
}

TEST(AttachedObjectFeedback, AMovedObjectIsJoinedToTheTopicOfItsBranch)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDrawPage page;
        CPaint* pBranch = nullptr;
        CDrawShape* pShape = AddObject(page, c, pBranch);
        pShape->SetInteractionState(INTERACT_MOVE);
        const PixelSet drawn = Drawn(page, [&](CDrawDevice&) { pShape->DrawTracking(nullptr); });

        // The same object, attached to nothing, gives its own outline; the
        // topic and the links are drawn beside it.
        CDrawPage plain;
        CPaint* pOther = nullptr;
        Case alone = c;
        alone.bOwner = false;
        alone.nRole = ROLE_NONE;
        CDrawShape* pAlone = AddObject(plain, alone, pOther);
        pAlone->SetInteractionState(INTERACT_MOVE);
        CRect topic;
        pBranch->GetBranchAnchorDevice(topic);
        const PixelSet expected = Drawn(plain, [&](CDrawDevice& device) {
            pAlone->DrawTracking(nullptr);
            if (c.links.empty())
                return;
            device.MoveTo(topic.left, topic.top);
            device.LineTo(topic.left, topic.bottom);
            device.LineTo(topic.right, topic.bottom);
            device.LineTo(topic.right, topic.top);
            device.LineTo(topic.left, topic.top);
            for (const CDPoint& p : c.links) {
                device.MoveTo((topic.left + topic.right) / 2, (topic.top + topic.bottom) / 2);
                device.LineTo(static_cast<int>(p.x), static_cast<int>(p.y));
            }
        });
        EXPECT_EQ(drawn, expected) << Describe(drawn) << "\n" << page.m_Canvas.Picture();
        if (!c.links.empty()) {
            // At least the link to the first point lies beyond the outline.
            EXPECT_GT(drawn.size(),
                      Drawn(plain, [&](CDrawDevice&) { pAlone->DrawTracking(nullptr); }).size());
        }
    }
}

TEST(AttachedObjectFeedback, TheRepaintedAreaTakesTheTopicIn)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDrawPage page;
        CPaint* pBranch = nullptr;
        CDrawShape* pShape = AddObject(page, c, pBranch);
        const CDRect box(140, 95, 160, 105);
        pShape->SetBounds(CDPoint(box.left, box.top), CDPoint(box.right, box.bottom));
        pShape->SetHandleBox(box);
        page.m_Context.SetInvalidRect(CDRect());
        pShape->Invalidate();

        CDRect expected = box;
        if (!c.links.empty()) {
            CDRect topic;
            pBranch->GetBranchAnchor(topic);
            expected.UnionRect(expected, topic);
        }
        const CDRect& area = page.m_Context.GetInvalidRect();
        EXPECT_DOUBLE_EQ(area.left, expected.left);
        EXPECT_DOUBLE_EQ(area.top, expected.top);
        EXPECT_DOUBLE_EQ(area.right, expected.right);
        EXPECT_DOUBLE_EQ(area.bottom, expected.bottom);
    }
}

}  // namespace
