// The set-up of the tests of line-end glue: the page of shapes with a
// drawing whose two glue settings a test switches, a 100 x 60 box and a line
// in the root group (away from the page's other shapes), and a group of its
// own holding a small box. The shapes here let a test hide them and count
// the checks of shape-glued ends, which stay put (unless the test asks for a
// stand-in side choice) so that each test sees exactly where the search
// left an end.
//
// The box: pin (1000, 800), its local origin at (950, 770); centre
// (1000, 800); side middles 1 (950, 800), 3 (1000, 830), 5 (1050, 800),
// 7 (1000, 770); connection point 0 at local (20, 10), page (970, 780).
// The group: 200 x 200, its local origin at (1400, 700); its member box is
// 40 x 20 with its origin at page (1430, 740), centre (1450, 750), connection
// point 0 on its origin. The hit squares have a half side of 10.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/EditDoubles.h"

// A drawing whose connection-point display and second connection-point
// switch the test sets (both on by default here).
class CGlueDrawing : public CRecordingDrawing {
public:
    int GetShowConnectionPoints() const override { return m_nShow; }
    int GetConnectionPointMode() const override { return m_nMode; }
    int m_nShow = 1;
    int m_nMode = 1;
};

class CGlueShape : public CEditShape {
public:
    int CheckLayer(int nKind) const override { return nKind == 1 ? m_bHidden : 0; }
    // Counts the checks; with m_bToLeftSide a stand-in of the side choice
    // puts every shape-glued end on its target's left side middle.
    void CheckEndGlue() override
    {
        m_nChecks++;
        if (!m_bToLeftSide)
            return;
        for (int nEnd = 0; nEnd < 2; nEnd++) {
            CPaint* pTarget = nEnd == 0 ? m_ConnectBegin : m_ConnectEnd;
            if (pTarget == nullptr || (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) != 1)
                continue;
            const CTransformCells& t = *pTarget->GetTransformCells();
            const CDPoint p = PageToParentPoint(
                pTarget->LocalToPage(FramePoint(1, t.Width.GetValue(), t.Height.GetValue())));
            (nEnd == 0 ? BeginX : EndX).SetValue(p.x);
            (nEnd == 0 ? BeginY : EndY).SetValue(p.y);
        }
    }
    void SetState(int nState) { m_InteractionState = nState; }
    // Both ends free again.
    void Unglue()
    {
        for (int nEnd = 0; nEnd < 2; nEnd++) {
            (nEnd == 0 ? m_ConnectBegin : m_ConnectEnd) = nullptr;
            (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) = 0;
            (nEnd == 0 ? m_ConnectBeginX : m_ConnectEndX).SetTarget(nullptr);
            (nEnd == 0 ? m_ConnectBeginY : m_ConnectEndY).SetTarget(nullptr);
        }
    }
    void SetType(int nEnd, int nType) { (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) = nType; }

    int m_bHidden = 0;
    int m_nChecks = 0;
    bool m_bToLeftSide = false;
};

class GlueFixture : public ::testing::Test {
protected:
    GlueFixture();

    CGlueShape* Add(CGroup* pGroup);
    // A box of w x h at the pin, with connection point 0 at local (px, py).
    CGlueShape* AddBox(CGroup* pGroup, double w, double h, CDPoint pin, CDPoint point);
    // A line from b to e in the group.
    CGlueShape* AddLine(CGroup* pGroup, CDPoint b, CDPoint e);
    static void SetEnd(CPaint* pLine, int nEnd, const CDPoint& p);
    static CDPoint EndOf(const CPaint* pLine, int nEnd);
    // The connection point whose X and Y cells the end follows; null when
    // it follows none.
    static const CCellPoint* FollowedPoint(CPaint* pLine, int nEnd);
    // Whether the page's registry lists the line as glued to the target.
    bool IsRegistered(const CPaint* pLine, const CPaint* pTarget) const;

    CGlueDrawing m_Drawing;
    CShapePage m_Page;
    CGlueShape* m_pBox = nullptr;
    CGlueShape* m_pLine = nullptr;
    CGroup* m_pOwnGroup = nullptr;
    CGlueShape* m_pInner = nullptr;
};

// Expects the point where it should be, within 1e-7 on each axis.
inline void ExpectAt(const CDPoint& got, const CDPoint& want, const char* what)
{
    constexpr double kTol = 1e-7;
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}
