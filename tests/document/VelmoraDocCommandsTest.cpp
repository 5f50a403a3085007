// The commands of the whole document and their updates, through the
// document's command route with two map views open: the grid, guides and
// connection-point switches, the connection-point mode, Deselect All, and
// the file commands that an embedded document disables.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ViewContext.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocCommands.h"
#include "resources/DocumentIds.h"
#include "tests/document/DocFixture.h"

namespace doctest {
namespace {

// Checks the document's commands through SendCommand and UpdateCommand, reading the outcome in
// three places: the drawing's switches, the CmdState of an update, and the calls that the two
// views wrote to their logs. SetUp opens the second window and empties both logs, so the counts in
// a test begin at zero. The selection tests put shapes straight into a view's m_Selection instead
// of clicking. Where a document without views or an embedded one is needed, the test makes a
// CProbeDoc of its own beside the fixture's.
class VelmoraDocCommands : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_pDoc = NewDoc();
        // When this assertion fails SetUp ends and GoogleTest skips the test body, which is why
        // the tests use the pointers unchecked.
        ASSERT_NE(m_pDoc, nullptr);
        m_pView2 = NewWindow(m_pDoc);
        ASSERT_NE(m_pView2, nullptr);
        m_pView1 = View(m_pDoc, 0);
        ASSERT_NE(m_pView1, m_pView2);
        // Opening the windows may have logged calls already; left in, they would spoil the exact
        // counts.
        ClearLogs();
    }

    void ClearLogs()
    {
        m_pView1->m_Log.clear();
        m_pView2->m_Log.clear();
    }

    // Compares whole entries, argument included, so "OnUpdate 0" does not count an update sent
    // with another hint.
    static int Count(const CMapTestView* pView, const std::string& strCall)
    {
        return static_cast<int>(std::count(pView->m_Log.begin(), pView->m_Log.end(), strCall));
    }

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView1 = nullptr;
    CMapTestView* m_pView2 = nullptr;
};

TEST_F(VelmoraDocCommands, GridTogglesAndUpdatesEveryView)
{
    EXPECT_EQ(UpdateCommand(m_pDoc, ID_VIEW_GRID).nCheck, 1);
    ASSERT_TRUE(SendCommand(m_pDoc, ID_VIEW_GRID));
    EXPECT_EQ(m_pDoc->GetShowGrid(), 0);
    EXPECT_EQ(UpdateCommand(m_pDoc, ID_VIEW_GRID).nCheck, 0);
    // Read before the second send. Exactly one also means that the two UpdateCommand calls around
    // the send logged no update of their own.
    EXPECT_EQ(Count(m_pView1, "OnUpdate 0"), 1);
    EXPECT_EQ(Count(m_pView2, "OnUpdate 0"), 1);
    ASSERT_TRUE(SendCommand(m_pDoc, ID_VIEW_GRID));
    EXPECT_EQ(m_pDoc->GetShowGrid(), 1);
}

TEST_F(VelmoraDocCommands, GuidesToggleDeselectAndRefresh)
{
    CDrawing* pDrawing = m_pDoc->GetDrawing();
    const CmdState before = UpdateCommand(m_pDoc, ID_VIEW_GUIDES);
    EXPECT_TRUE(before.bEnabled);
    EXPECT_EQ(before.nCheck, 1);
    // Only the first view gets a selection, yet both must log DeselectAll below.
    m_pView1->m_Selection.push_back(m_pView1->GetRootShape());
    ASSERT_TRUE(SendCommand(m_pDoc, ID_VIEW_GUIDES));
    EXPECT_EQ(pDrawing->GetShowGuides(), 0);
    const CmdState after = UpdateCommand(m_pDoc, ID_VIEW_GUIDES);
    EXPECT_TRUE(after.bEnabled);
    EXPECT_EQ(after.nCheck, 0);
    EXPECT_TRUE(m_pView1->m_Selection.empty());
    for (const CMapTestView* pView : {m_pView1, m_pView2}) {
        EXPECT_GE(Count(pView, "DeselectAll"), 1);
        EXPECT_GE(Count(pView, "InvalidateView"), 1);
        EXPECT_EQ(Count(pView, "RedrawPage"), 0) << "refreshed without a redraw";
    }
}

TEST_F(VelmoraDocCommands, ConnectionPointsOffReturnsTheirToolToSelect)
{
    CDrawing* pDrawing = m_pDoc->GetDrawing();
    // The two views hold different tools, so one send shows both outcomes: 13 falls back to 0 and
    // 5 is kept.
    m_pView1->GetViewContext()->SetTool(13);
    m_pView2->GetViewContext()->SetTool(5);
    EXPECT_EQ(UpdateCommand(m_pDoc, ID_VIEW_CONNECTION_POINTS).nCheck, 1);
    ASSERT_TRUE(SendCommand(m_pDoc, ID_VIEW_CONNECTION_POINTS));
    EXPECT_EQ(pDrawing->GetShowConnectionPoints(), 0);
    EXPECT_EQ(UpdateCommand(m_pDoc, ID_VIEW_CONNECTION_POINTS).nCheck, 0);
    EXPECT_EQ(m_pView1->GetViewContext()->GetMode(), 0) << "the connection-point tool went";
    EXPECT_EQ(m_pView2->GetViewContext()->GetMode(), 5) << "another tool stays";
    for (const CMapTestView* pView : {m_pView1, m_pView2}) {
        EXPECT_EQ(Count(pView, "DeselectAll"), 1);
        EXPECT_EQ(Count(pView, "OnUpdate 0"), 1);
    }
}

TEST_F(VelmoraDocCommands, ConnectionPointModeOnlyWhileTheyShow)
{
    CDrawing* pDrawing = m_pDoc->GetDrawing();
    // Enabling follows nShow alone and the check mark follows nMode alone: "hidden-on" (0, 1) is
    // disabled but still checked.
    struct Case {
        const char* id;
        int nShow;
        int nMode;
        bool bEnabled;
    };
    const Case cases[] = {
        {"shown-off", 1, 0, true},
        {"shown-on", 1, 1, true},
        {"hidden-off", 0, 0, false},
        {"hidden-on", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pDrawing->SetShowConnectionPoints(c.nShow);
        pDrawing->SetConnectionPointMode(c.nMode);
        const CmdState state = UpdateCommand(m_pDoc, ID_CONNECTION_POINT_MODE);
        EXPECT_EQ(state.bEnabled, c.bEnabled);
        EXPECT_EQ(state.nCheck, c.nMode);
    }
    // The loop ended with the points hidden and the mode on; starting from shown and off lets the
    // send be seen as 0 turning into 1.
    pDrawing->SetShowConnectionPoints(1);
    pDrawing->SetConnectionPointMode(0);
    ClearLogs();
    ASSERT_TRUE(SendCommand(m_pDoc, ID_CONNECTION_POINT_MODE));
    EXPECT_EQ(pDrawing->GetConnectionPointMode(), 1);
    EXPECT_EQ(Count(m_pView2, "DeselectAll"), 1);
    EXPECT_EQ(Count(m_pView2, "OnUpdate 0"), 1);
}

TEST_F(VelmoraDocCommands, DeselectAllFollowsTheFirstViewsSelection)
{
    EXPECT_FALSE(UpdateCommand(m_pDoc, ID_DESELECT_ALL).bEnabled) << "nothing selected";
    m_pView2->m_Selection.push_back(m_pView2->GetRootShape());
    EXPECT_FALSE(UpdateCommand(m_pDoc, ID_DESELECT_ALL).bEnabled) << "only the first view counts";
    m_pView1->m_Selection.push_back(m_pView1->GetRootShape());
    EXPECT_TRUE(UpdateCommand(m_pDoc, ID_DESELECT_ALL).bEnabled);
    // The first view's selection decides whether the command is enabled, but the command itself
    // empties both views.
    ASSERT_TRUE(SendCommand(m_pDoc, ID_DESELECT_ALL));
    EXPECT_TRUE(m_pView1->m_Selection.empty());
    EXPECT_TRUE(m_pView2->m_Selection.empty());
}

// Runs without the fixture, so it makes its own driver, declared before the document and therefore
// destroyed after it.
TEST(VelmoraDocCommandsNoView, DeselectAllDisabledWithoutAView)
{
    platform::CTestDriver driver;
    CProbeDoc doc;
    // Keeps the last state passed to Enable. It starts as TRUE, so FALSE at the end proves that
    // Enable was called.
    struct CRecord : CCmdUI {
        void Enable(BOOL bOn) override { m_bOn = bOn; }
        BOOL m_bOn = TRUE;
    } record;
    record.m_nID = ID_DESELECT_ALL;
    // FALSE tells DoUpdate not to disable a command that lacks a handler, so the recorded state
    // comes from the document's own update handler.
    EXPECT_TRUE(record.DoUpdate(&doc, FALSE));
    EXPECT_FALSE(record.m_bOn);
}

TEST_F(VelmoraDocCommands, FileCommandsDisabledWhenEmbedded)
{
    struct Case {
        const char* id;
        UINT nID;
        bool bEmbeddedEnabled;
    };
    // "send" is the one row that stays enabled in an embedded document, which shows that embedding
    // does not switch off file commands wholesale.
    const Case cases[] = {
        {"save", ID_FILE_SAVE, false},
        {"save-as", ID_FILE_SAVE_AS, false},
        {"save-as-template", ID_FILE_SAVE_AS_TEMPLATE, false},
        {"document-properties", ID_DOCUMENT_PROPERTIES, false},
        {"save-workspace", ID_FILE_SAVE_WORKSPACE, false},
        {"send", ID_FILE_SEND, true},
    };
    CProbeDoc embedded;
    embedded.SetEmbeddedDoc(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CmdState plain = UpdateCommand(m_pDoc, c.nID);
        // Checked apart from bEnabled, so that a command no handler answered cannot pass for one
        // the document enabled or disabled.
        EXPECT_TRUE(plain.bHandled);
        EXPECT_TRUE(plain.bEnabled);
        const CmdState held = UpdateCommand(&embedded, c.nID);
        EXPECT_TRUE(held.bHandled);
        EXPECT_EQ(held.bEnabled, c.bEmbeddedEnabled);
    }
}

}  // namespace
}  // namespace doctest
