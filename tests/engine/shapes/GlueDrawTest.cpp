// The connection points drawn with a selection and as the glue highlight
// of the shapes a dragged end passes: the glyph of each point, the marked
// one, and when nothing is drawn; a group passing the highlight on.
#include <memory>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/EndGlueFixture.h"
#include "tests/engine/shapes/HandleFixture.h"

namespace {

// The box's local origin lies at device (50, 70).
const POINT kPoints[2] = {{60, 80}, {140, 120}};

class GlueDraw : public HandleFixture {
protected:
    GlueDraw()
    {
        m_Context.SetDocument(&m_Drawing);
        m_pBox = AddBox();
        for (const CDPoint& p : {CDPoint(10, 10), CDPoint(90, 50)}) {
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(p.x);
            pPoint->Y.SetValue(p.y);
            m_pBox->GetConnections().push_back(std::move(pPoint));
        }
    }
    // The shapes outlive this drawing.
    ~GlueDraw() override { m_Context.SetDocument(&m_Page.m_Drawing); }
    // Each point's glyph in its colour (a column below 0: nothing there).
    void ExpectPoints(int nFirst, int nSecond)
    {
        const int columns[2] = {nFirst, nSecond};
        for (int i = 0; i < 2; i++)
            ExpectGlyph(kPoints[i].x, kPoints[i].y, columns[i] < 0 ? -1 : GLYPH_ROW_CONNECTION, columns[i]);
    }

    CGlueDrawing m_Drawing;
    CHandleShape* m_pBox = nullptr;
};

TEST_F(GlueDraw, ConnectionPointsByMarkStateAndSwitch)
{
    struct Case {
        const char* id;
        std::vector<CVertexRef> marks;
        bool bUseMarks;
        int nShow;
        int bHidden;
        int nState;
        int nFirst;
        int nSecond;
    };
    const Case cases[] = {
        {"plain", {}, false, 1, 0, INTERACT_IDLE, 2, 2},
        {"second-marked", {CVertexRef{-1, -1, 1}}, true, 1, 0, INTERACT_IDLE, 2, GLYPH_COLOR_MARKED},
        {"marked-among-others",
         {CVertexRef{-1, -1, 7}, CVertexRef{-1, -1, 0}},
         true,
         1,
         0,
         INTERACT_IDLE,
         GLYPH_COLOR_MARKED,
         2},
        {"empty-marks", {}, true, 1, 0, INTERACT_IDLE, 2, 2},
        {"display-off", {}, false, 0, 0, INTERACT_IDLE, -1, -1},
        {"hidden", {}, false, 1, 1, INTERACT_IDLE, -1, -1},
        {"busy", {}, false, 1, 0, INTERACT_MOVE, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Canvas.Clear(pixeltest::kWhite);
        m_Drawing.m_nShow = c.nShow;
        m_pBox->m_bHidden = c.bHidden;
        m_pBox->SetInteraction(c.nState);
        m_pBox->DrawConnectionPoints(2, c.bUseMarks ? &c.marks : nullptr);
        ExpectPoints(c.nFirst, c.nSecond);
        if (c.nFirst < 0)
            ExpectBlank();
    }
}

TEST_F(GlueDraw, TheHighlightLeavesOutTheLineBeingGlued)
{
    CHandleShape* pLine = AddLine(10);
    struct Case {
        const char* id;
        CPaint* pOther;
        int bHidden;
        int nState;
        int nShow;
        bool bDrawn;
    };
    const Case cases[] = {
        {"another-shape", pLine, 0, INTERACT_IDLE, 1, true},
        {"no-other-shape", nullptr, 0, INTERACT_IDLE, 1, true},
        {"whatever-the-display-switch", pLine, 0, INTERACT_IDLE, 0, true},
        {"the-shape-itself", m_pBox, 0, INTERACT_IDLE, 1, false},
        {"hidden", pLine, 1, INTERACT_IDLE, 1, false},
        {"busy", pLine, 0, INTERACT_END_POINT, 1, false},
    };
    pLine->SetInteraction(INTERACT_END_POINT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Canvas.Clear(pixeltest::kWhite);
        m_Drawing.m_nShow = c.nShow;
        m_pBox->m_bHidden = c.bHidden;
        m_pBox->SetInteraction(c.nState);
        m_pBox->DrawGlueHighlight(GLYPH_COLOR_GLUED, c.pOther);
        ExpectPoints(c.bDrawn ? GLYPH_COLOR_GLUED : -1, c.bDrawn ? GLYPH_COLOR_GLUED : -1);
        if (!c.bDrawn)
            ExpectBlank();
    }
}

// A group passes the highlight to its members and then draws its own
// points, each unless it is the shape being glued.
TEST_F(GlueDraw, AGroupHighlightsItsMembersAndItself)
{
    auto pOwned = std::make_unique<CGroup>();
    CTransformCells& t = *pOwned->GetTransformCells();
    t.Width.SetValue(200);
    t.Height.SetValue(200);
    t.PinX.SetValue(100);
    t.PinY.SetValue(100);
    t.LocPinX.SetValue(100);
    t.LocPinY.SetValue(100);
    pOwned->UpdateLocPinCache();
    auto* pGroup = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    pGroup->SetViewContext(&m_Context);
    auto pMemberOwned = std::make_unique<CHandleShape>();
    pMemberOwned->Place(100, 60, 100, 100);
    auto* pMember = static_cast<CHandleShape*>(m_Page.AddShape(pGroup, std::move(pMemberOwned)));
    pMember->SetViewContext(&m_Context);
    pMember->GetConnections().push_back(std::make_unique<CCellPoint>());
    pMember->SetConnectionPointTo(*pMember->GetConnections()[0], CDPoint(60, 80));
    pGroup->GetConnections().push_back(std::make_unique<CCellPoint>());
    pGroup->SetConnectionPointTo(*pGroup->GetConnections()[0], CDPoint(140, 120));
    // The box of the fixture stays out of the picture.
    m_pBox->m_bHidden = 1;
    struct Case {
        const char* id;
        CPaint* pOther;
        bool bMember;
        bool bGroup;
    };
    const Case cases[] = {
        {"both", nullptr, true, true},
        {"the-member-is-glued", pMember, false, true},
        {"the-group-is-glued", pGroup, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Canvas.Clear(pixeltest::kWhite);
        pGroup->DrawGlueHighlight(GLYPH_COLOR_GLUED, c.pOther);
        ExpectPoints(c.bMember ? GLYPH_COLOR_GLUED : -1, c.bGroup ? GLYPH_COLOR_GLUED : -1);
    }

    // A group being dragged shows no glue points, not even those of a
    // member that is idle itself.
    pGroup->SetInteractionState(INTERACT_MOVE);
    pMember->SetInteractionState(INTERACT_IDLE);
    m_Canvas.Clear(pixeltest::kWhite);
    pGroup->DrawGlueHighlight(GLYPH_COLOR_GLUED, nullptr);
    ExpectPoints(-1, -1);
}

}  // namespace
