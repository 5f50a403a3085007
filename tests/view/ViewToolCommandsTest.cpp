// The view's tool commands, Snap and Glue, and its activation through the
// real view: each command's tool and check marks, the picked points kept by
// Scroll Hand and Zoom Box only, the connection points shown once by their
// tool, the commands held back while a mouse gesture runs, and what
// activation and deactivation settle (the drawing toolbar's drop-down, the
// tip, a gesture, the text-note bar).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/CmdUI.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using CStateProbe = CCommandProbe;

struct ToolRow {
    const char* id;
    UINT nCommand;
    int nTool;
    UINT nDropDown;  // what activation shows on the toolbar; 0 nothing
};

const ToolRow kTools[] = {
    {"Select", ID_TOOL_SELECT, TOOL_SELECT, 0},
    {"Rotate", ID_TOOL_ROTATE, TOOL_ROTATE, 0},
    {"Sector", ID_TOOL_SECTOR, TOOL_SECTOR, ID_TOOL_SECTOR},
    {"Line", ID_TOOL_LINE, TOOL_LINE, ID_TOOL_LINE},
    {"Arc", ID_TOOL_ARC, TOOL_ARC, ID_TOOL_ARC},
    {"Rectangle", ID_TOOL_RECTANGLE, TOOL_RECTANGLE, ID_TOOL_RECTANGLE},
    {"Spline", ID_TOOL_SPLINE, TOOL_SPLINE, ID_TOOL_SPLINE},
    {"Ellipse", ID_TOOL_ELLIPSE, TOOL_ELLIPSE, ID_TOOL_ELLIPSE},
    {"Connector", ID_TOOL_CONNECTOR, TOOL_CONNECTOR, ID_TOOL_CONNECTOR},
    {"Connection Point", ID_TOOL_CONNECTION_POINT, TOOL_CONNECTION_POINT, ID_TOOL_CONNECTION_POINT},
    {"Insert Vertex", ID_INSERT_VERTEX, TOOL_INSERT_VERTEX, ID_INSERT_VERTEX},
    {"Scroll Hand", ID_TOOL_HAND, TOOL_SCROLL_HAND, 0},
    {"Direct Connector", ID_TOOL_DIRECT_CONNECTOR, TOOL_DIRECT_CONNECTOR, ID_TOOL_DIRECT_CONNECTOR},
};

class ViewToolCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    CStateProbe Probe(UINT nID, CVelmoraView* pView = nullptr)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        (pView != nullptr ? pView : View())->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    int Tool() const { return View()->GetContext()->GetMode(); }
    CPoint ClientOf(const CDPoint& pt) const { return View()->GetContext()->PageToDevicePoint(pt); }
    // A press on the page point that stays down: a gesture runs.
    void Press(const CDPoint& pt)
    {
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), ClientOf(pt));
        m_driver.ButtonDown(ViewHwnd(), ClientOf(pt));
        Pump();
    }
    void Release(const CDPoint& pt)
    {
        m_driver.ButtonUp(ViewHwnd(), ClientOf(pt));
        Pump();
    }
    // The box selected with its first vertex picked.
    CShape* PickedBox()
    {
        CShape* pBox = AddBox(300, 300);
        View()->DeselectAll(-1);
        View()->SelectShape(pBox, FALSE);
        View()->PickPoint(0, 1, 0, pBox, pointVertex);
        return pBox;
    }
    bool Picked() const
    {
        return View()->GetSelectionCount() == 1 && !View()->m_selection[0]->m_points.empty()
            && View()->m_bPointSelection != 0;
    }
};

// Every tool command sets its tool in the context and the view, and only its
// own item is checked afterwards.
TEST_F(ViewToolCommands, EachCommandSetsItsToolAndItsCheckMark)
{
    for (const ToolRow& row : kTools) {
        SCOPED_TRACE(row.id);
        Command(row.nCommand);
        EXPECT_EQ(Tool(), row.nTool);
        EXPECT_EQ(View()->m_nTool, row.nTool);
        for (const ToolRow& other : kTools) {
            SCOPED_TRACE(other.id);
            const CStateProbe probe = Probe(other.nCommand);
            EXPECT_EQ(probe.m_nChecked, other.nCommand == row.nCommand ? 1 : 0);
            EXPECT_EQ(probe.m_nEnabled, 1);
        }
    }
}

// Scroll Hand (and Zoom Box, which only changes what is shown) keep the
// picked points; every other tool drops them.
TEST_F(ViewToolCommands, OnlyScrollHandAndZoomBoxKeepThePickedPoints)
{
    std::vector<std::pair<std::string, UINT>> commands;
    for (const ToolRow& row : kTools)
        commands.emplace_back(row.id, row.nCommand);
    commands.emplace_back("Zoom Box", ID_ZOOM_BOX);
    for (const auto& [id, nCommand] : commands) {
        SCOPED_TRACE(id);
        PickedBox();
        ASSERT_TRUE(Picked());
        Command(nCommand);
        const bool bKeeps = nCommand == ID_TOOL_HAND || nCommand == ID_ZOOM_BOX;
        EXPECT_EQ(Picked(), bKeeps);
        EXPECT_EQ(View()->GetSelectionCount(), 1) << "the objects stay selected";
    }
}

// The Connection Point tool shows the connection points when they are off
// and never hides them; the document's own switch still turns the tool
// back to Select.
TEST_F(ViewToolCommands, ConnectionPointToolShowsThePointsOnce)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    pDrawing->SetShowConnectionPoints(0);
    Command(ID_TOOL_CONNECTION_POINT);
    EXPECT_EQ(pDrawing->GetShowConnectionPoints(), 1);
    EXPECT_EQ(Tool(), TOOL_CONNECTION_POINT) << "showing the points keeps the tool just chosen";
    Command(ID_TOOL_CONNECTION_POINT);
    EXPECT_EQ(pDrawing->GetShowConnectionPoints(), 1);
    EXPECT_EQ(Probe(ID_TOOL_CONNECTION_POINT).m_nEnabled, 1);

    Doc()->OnCmdMsg(ID_VIEW_CONNECTION_POINTS, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(pDrawing->GetShowConnectionPoints(), 0);
    EXPECT_EQ(Tool(), TOOL_SELECT);
}

// Snap and Glue toggle with their check marks; Show Grid Lines changes
// nothing.
TEST_F(ViewToolCommands, SnapAndGlueToggle)
{
    struct Step {
        const char* id;
        UINT nCommand;
        int nSnap, nGlue;
    };
    const Step steps[] = {
        {"Snap off", ID_SNAP_TOGGLE, 0, 1},
        {"Glue off", ID_GLUE_TOGGLE, 0, 0},
        {"Show Grid Lines", ID_SHOW_GRID_LINES, 0, 0},
        {"Snap on", ID_SNAP_TOGGLE, 1, 0},
        {"Glue on", ID_GLUE_TOGGLE, 1, 1},
    };
    EXPECT_EQ(Probe(ID_SNAP_TOGGLE).m_nChecked, 1);
    EXPECT_EQ(Probe(ID_GLUE_TOGGLE).m_nChecked, 1);
    const int nGridBefore = Doc()->GetShowGrid();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        Command(step.nCommand);
        EXPECT_EQ(View()->m_bSnap, step.nSnap);
        EXPECT_EQ(View()->GetContext()->IsGlueOn() ? 1 : 0, step.nGlue);
        EXPECT_EQ(Probe(ID_SNAP_TOGGLE).m_nChecked, step.nSnap);
        EXPECT_EQ(Probe(ID_GLUE_TOGGLE).m_nChecked, step.nGlue);
        EXPECT_EQ(Doc()->GetShowGrid(), nGridBefore);
    }
}

// While the button is down the tool commands, Undo and Redo are disabled
// and do nothing; Snap and Glue stay available.
TEST_F(ViewToolCommands, ToolsWaitForTheGesture)
{
    CShape* pBox = AddBox(300, 300);
    View()->SelectShape(pBox, FALSE);
    const CDPoint pin(300, 300);
    Press(pin);
    ASSERT_TRUE(View()->IsGestureRunning());
    for (const ToolRow& row : kTools) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Probe(row.nCommand).m_nEnabled, 0);
        Command(row.nCommand);
        EXPECT_EQ(Tool(), TOOL_SELECT);
    }
    EXPECT_EQ(Probe(ID_EDIT_UNDO).m_nEnabled, 0);
    EXPECT_EQ(Probe(ID_EDIT_REDO).m_nEnabled, 0);
    EXPECT_NE(Probe(ID_SNAP_TOGGLE).m_nEnabled, 0);
    Release(pin);
    EXPECT_FALSE(View()->IsGestureRunning());
    EXPECT_EQ(Probe(ID_TOOL_LINE).m_nEnabled, 1);
}

// Activation shows the view's tool on the drawing toolbar's drop-down
// button, except Select, Rotate and Scroll Hand, which it holds not.
TEST_F(ViewToolCommands, ActivationShowsTheToolOnTheDropDown)
{
    for (const ToolRow& row : kTools) {
        SCOPED_TRACE(row.id);
        View()->SetDrawingTool(row.nTool, TRUE);
        m_services.m_DrawingToolCommands.clear();
        View()->OnActivateView(TRUE, View(), View());
        if (row.nDropDown == 0)
            EXPECT_TRUE(m_services.m_DrawingToolCommands.empty());
        else
            EXPECT_EQ(m_services.m_DrawingToolCommands, std::vector<UINT>{row.nDropDown});
        EXPECT_EQ(View()->m_bIgnoreScrollMsg, 1);
        EXPECT_EQ(View()->m_nCursorId, IDC_CUR_ARROW);
    }
}

// Deactivation finishes the gesture under way (the button let go where it
// was) and ends the text edit; the tip goes in both directions.
TEST_F(ViewToolCommands, DeactivationSettlesTheGestureAndTheEdit)
{
    CShape* pBox = AddBox(300, 300);
    View()->SelectShape(pBox, FALSE);
    Press(CDPoint(300, 300));
    ASSERT_TRUE(View()->IsGestureRunning());
    View()->OnActivateView(FALSE, nullptr, View());
    EXPECT_FALSE(View()->IsGestureRunning());
    EXPECT_FALSE(Doc()->GetUndoHistory()->IsTransactionOpen());
    m_driver.ButtonUp(ViewHwnd(), ClientOf(CDPoint(300, 300)));
    Pump();

    ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
    View()->OnActivateView(FALSE, nullptr, View());
    EXPECT_FALSE(View()->IsEditingText());

    // The tip hides on activation and on deactivation alike.
    for (BOOL bActivate : {TRUE, FALSE}) {
        SCOPED_TRACE(bActivate ? "activation" : "deactivation");
        View()->m_tipWnd.ShowTip(CString("a tip"), 100, 100, FALSE);
        ASSERT_FALSE(View()->m_tipWnd.GetText().IsEmpty());
        View()->OnActivateView(bActivate, View(), View());
        EXPECT_TRUE(View()->m_tipWnd.GetText().IsEmpty());
        EXPECT_FALSE(::IsWindowVisible(View()->m_tipWnd.GetSafeHwnd()));
    }
}

// The text-note bar follows the active view: a view activated while the bar
// is bound elsewhere takes it for its first selected map node, or frees it
// when none is selected; the bound view's deactivation commits the note and
// frees the bar; a hidden bar is left alone.
TEST_F(ViewToolCommands, TheTextNoteBarFollowsTheActiveView)
{
    m_services.m_bTextNoteBar = TRUE;
    CFakeTextNoteBar& bar = m_services.m_NoteBar;
    CShape* pBox = AddBox(300, 300);

    struct Case {
        const char* id;
        BOOL bShown;
        bool bBoundHere;
        bool bSelectNode;
        BOOL bActivate;
        std::vector<std::string> log;
        bool bBoundAfter;  // bound to this view afterwards
    };
    const Case cases[] = {
        {"activated, nothing selected: freed", TRUE, false, false, TRUE, {"note unbind"}, false},
        {"activated, bound here already: kept", TRUE, true, false, TRUE, {}, true},
        {"deactivated while bound here", TRUE, true, false, FALSE, {"note commit", "note unbind"}, false},
        {"deactivated, not bound here", TRUE, false, false, FALSE, {}, false},
        {"hidden bar", FALSE, false, false, TRUE, {}, false},
        {"activated with a map node selected", TRUE, false, true, TRUE, {"note bind"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll(-1);
        if (c.bSelectNode) {
            pBox->SetRole(ROLE_MAIN_CURVED);
            View()->SelectShape(pBox, FALSE);
        }
        bar.m_bShown = c.bShown;
        // Not bound here: bound to another view or to none, alike for this one.
        bar.m_pBound = c.bBoundHere ? View() : nullptr;
        m_services.m_Log.clear();
        View()->OnActivateView(c.bActivate, View(), View());
        std::vector<std::string> log;
        for (const std::string& s : m_services.m_Log)
            if (s.rfind("note", 0) == 0)
                log.push_back(s);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(bar.IsBoundTo(View()) != FALSE, c.bBoundAfter);
        pBox->SetRole(0);
    }
}

}  // namespace
}  // namespace viewtest
