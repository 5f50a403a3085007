// The style commands of the pickers and colour popups through the real view:
// every row over a solid box, a hatched box, a group, a protected symbol, a
// box whose fill colour a guarded formula holds and a branch, all selected:
// the objects and the drawing's defaults afterwards, one undo step named as
// the Edit menu names it, Undo giving the objects back but not the
// defaults, Redo the state after; with nothing selected only the defaults;
// values their kinds refuse changing nothing; the colour swap between solid
// and hatched fills; the palette dialogs; Page Breaks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/ColorPalDlg.h"
#include "document/Drawing.h"
#include "engine/render/FillPatterns.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewStyleFixture.h"

namespace viewtest {
namespace {

// How a row changes a format. bSwap: the object swaps its fill colours
// between solid and hatched fills (a group's members do not: the group
// takes the pattern as a whole). nDecider: the fill pattern that decides
// whether a fill colour is the pattern's (the group's own for its members).
using Change = std::function<void(FormatState& f, bool bSwap, int nDecider)>;

Change Weight(int nWeight)
{
    return [nWeight](FormatState& f, bool, int) {
        if (f.line.LinePattern == 0)
            f.line.LinePattern = 1;
        f.line.LineWeight = nWeight;
    };
}

Change LinePattern(int nPattern)
{
    return [nPattern](FormatState& f, bool, int) { f.line.LinePattern = nPattern; };
}

Change Arrows(int nBegin, int nEnd)
{
    return [nBegin, nEnd](FormatState& f, bool, int) {
        f.line.LineBegin = nBegin;
        f.line.LineEnd = nEnd;
    };
}

Change FillPattern(int nCode)
{
    return [nCode](FormatState& f, bool bSwap, int) {
        const bool bSwaps = (nCode == 1 && IsHatchPattern(f.nFillPattern))
            || (IsHatchPattern(nCode) && f.nFillPattern == 1);
        if (bSwap && bSwaps)
            std::swap(f.nFillColor, f.nFillPatColor);
        f.nFillPattern = nCode;
    };
}

Change LineColor(int nColor)
{
    return [nColor](FormatState& f, bool, int) {
        if (f.line.LinePattern == 0)
            f.line.LinePattern = 1;
        f.line.LineColor = static_cast<BYTE>(nColor);
    };
}

Change FillColor(int nColor)
{
    return [nColor](FormatState& f, bool, int nDecider) {
        (IsHatchPattern(nDecider) ? f.nFillPatColor : f.nFillColor) = nColor;
        if (f.nFillPattern == 0)
            f.nFillPattern = 1;
    };
}

Change NoShadow()
{
    return [](FormatState& f, bool, int) { f.nShadowPattern = 0; };
}

Change ShadowColor(int nColor)
{
    return [nColor](FormatState& f, bool, int) {
        f.nShadowColor = nColor;
        if (f.nShadowPattern == 0)
            f.nShadowPattern = 1;
    };
}

struct Row {
    const char* name;
    UINT nID;
    int nColor;  // the high word of the command
    const char* undoName;
    Change change;
};

std::vector<Row> Rows()
{
    return {
        {"width N", ID_LINE_WIDTH_NONE, 0, "Line Style", LinePattern(0)},
        {"width 1", ID_LINE_WIDTH_1, 0, "Line Properties", Weight(1)},
        {"width 4", ID_LINE_WIDTH_4, 0, "Line Properties", Weight(4)},
        {"width 8", ID_LINE_WIDTH_8, 0, "Line Properties", Weight(8)},
        {"width 12", ID_LINE_WIDTH_12, 0, "Line Properties", Weight(12)},
        {"width 16", ID_LINE_WIDTH_16, 0, "Line Properties", Weight(16)},
        {"width 20", ID_LINE_WIDTH_20, 0, "Line Properties", Weight(20)},
        {"width 24", ID_LINE_WIDTH_24, 0, "Line Properties", Weight(24)},
        {"width 28", ID_LINE_WIDTH_28, 0, "Line Properties", Weight(28)},
        {"style N", ID_LINE_STYLE_NONE, 0, "Line Style", LinePattern(0)},
        {"style 1", ID_LINE_STYLE_1, 0, "Line Style", LinePattern(1)},
        {"style 2", ID_LINE_STYLE_2, 0, "Line Style", LinePattern(2)},
        {"style 3", ID_LINE_STYLE_3, 0, "Line Style", LinePattern(5)},
        {"style 4", ID_LINE_STYLE_4, 0, "Line Style", LinePattern(3)},
        {"style 5", ID_LINE_STYLE_5, 0, "Line Style", LinePattern(4)},
        {"arrow N", ID_ARROW_NONE, 0, "Line Properties", Arrows(0, 0)},
        {"arrow 1", ID_ARROW_1, 0, "Line Properties", Arrows(4, 0)},
        {"arrow 2", ID_ARROW_2, 0, "Line Properties", Arrows(0, 4)},
        {"arrow 3", ID_ARROW_3, 0, "Line Properties", Arrows(4, 4)},
        {"arrow 4", ID_ARROW_4, 0, "Line Properties", Arrows(3, 0)},
        {"arrow 5", ID_ARROW_5, 0, "Line Properties", Arrows(0, 3)},
        {"arrow 6", ID_ARROW_6, 0, "Line Properties", Arrows(3, 3)},
        {"arrow 7", ID_ARROW_7, 0, "Line Properties", Arrows(20, 0)},
        {"arrow 8", ID_ARROW_8, 0, "Line Properties", Arrows(0, 20)},
        {"arrow 9", ID_ARROW_9, 0, "Line Properties", Arrows(20, 20)},
        {"arrow 10", ID_ARROW_10, 0, "Line Properties", Arrows(12, 0)},
        {"arrow 11", ID_ARROW_11, 0, "Line Properties", Arrows(0, 12)},
        {"arrow 12", ID_ARROW_12, 0, "Line Properties", Arrows(12, 12)},
        {"pattern N", ID_PATTERN_NONE, 0, "Fill Style", FillPattern(0)},
        {"pattern 1", ID_PATTERN_1, 0, "Fill Properties", FillPattern(1)},
        {"pattern 2", ID_PATTERN_2, 0, "Fill Properties", FillPattern(2)},
        {"pattern 3", ID_PATTERN_3, 0, "Fill Properties", FillPattern(3)},
        {"pattern 4", ID_PATTERN_4, 0, "Fill Properties", FillPattern(4)},
        {"pattern 5", ID_PATTERN_5, 0, "Fill Properties", FillPattern(5)},
        {"pattern 6", ID_PATTERN_6, 0, "Fill Properties", FillPattern(6)},
        {"pattern 7", ID_PATTERN_7, 0, "Fill Properties", FillPattern(7)},
        {"no line colour", ID_LINE_COLOR_NONE, 0, "Line Style", LinePattern(0)},
        {"line colour 5", ID_LINE_COLOR_GRID, 5, "Line Properties", LineColor(5)},
        {"line colour 0", ID_LINE_COLOR_GRID, 0, "Line Properties", LineColor(0)},
        {"no fill colour", ID_FILL_COLOR_NONE, 0, "Fill Style", FillPattern(0)},
        {"fill colour 11", ID_FILL_COLOR_GRID, 11, "Fill Properties", FillColor(11)},
        {"no shadow", ID_SHADOW_NONE, 0, "Fill Style", NoShadow()},
        {"shadow colour 15", ID_SHADOW_GRID, 15, "Fill Properties", ShadowColor(15)},
    };
}

class ViewStyleCommands : public ViewStyleFixture {
protected:
    void Send(UINT nID, int nColor = 0)
    {
        View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(nID, nColor)));
        Pump();
    }

    // What the leaves should be after the change: a protected symbol keeps
    // everything, a guarded fill colour stays, a group's members change as
    // their group passes the values on.
    std::vector<FormatState> Expected(const std::vector<FormatState>& before, const Change& change) const
    {
        std::vector<FormatState> expected = before;
        const std::vector<CPaint*> leaves = Leaves();
        for (size_t i = 0; i < leaves.size(); ++i) {
            CPaint* pLeaf = leaves[i];
            FormatState& f = expected[i];
            if (pLeaf == m_pSymbol)
                continue;
            CPaint* pTop = pLeaf;
            while (m_groupFills.count(pTop) == 0 && pTop->GetParent() != nullptr && pTop != m_pSolid
                   && pTop != m_pHatched && pTop != m_pHeld)
                pTop = pTop->GetParent();
            const bool bMember = m_groupFills.count(pTop) != 0;
            const int nDecider = bMember ? m_groupFills.at(pTop) : f.nFillPattern;
            change(f, !bMember, nDecider);
            if (pLeaf == m_pHeld)
                f.nFillColor = before[i].nFillColor;
        }
        return expected;
    }
    void NoteGroupFills()
    {
        m_groupFills.clear();
        m_groupFills[m_pGroup] = m_pGroup->GetFillRecord()->FillPattern;
        m_groupFills[m_pBranch] = m_pBranch->GetFillRecord()->FillPattern;
    }

    std::map<CPaint*, int> m_groupFills;
};

TEST_F(ViewStyleCommands, EachRowChangesTheSelectionAndTheDefaultsInOneStep)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        ResetDefaults(Doc());
        SelectAllObjects();
        NoteGroupFills();
        const std::vector<FormatState> before = ReadLeaves();
        FormatState defaults = ReadDefaults(Doc());
        const int nSteps = UndoCount();

        Send(row.nID, row.nColor);
        const std::vector<FormatState> after = ReadLeaves();
        EXPECT_EQ(after, Expected(before, row.change));
        row.change(defaults, true, defaults.nFillPattern);
        EXPECT_EQ(ReadDefaults(Doc()), defaults);
        EXPECT_EQ(UndoCount(), nSteps + 1) << "one undo step";
        EXPECT_NE(UndoText().find(row.undoName), std::string::npos) << UndoText();

        ASSERT_TRUE(Undo());
        EXPECT_EQ(ReadLeaves(), before) << "the objects come back";
        EXPECT_EQ(ReadDefaults(Doc()), defaults) << "the defaults stay";
        ASSERT_TRUE(Redo());
        EXPECT_EQ(ReadLeaves(), after);
        ASSERT_TRUE(Undo());
    }
}

TEST_F(ViewStyleCommands, WithNothingSelectedOnlyTheDefaultsChange)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        ResetDefaults(Doc());
        View()->DeselectAll();
        const std::vector<FormatState> before = ReadLeaves();
        FormatState defaults = ReadDefaults(Doc());
        const int nSteps = UndoCount();
        Send(row.nID, row.nColor);
        row.change(defaults, true, defaults.nFillPattern);
        EXPECT_EQ(ReadDefaults(Doc()), defaults);
        EXPECT_EQ(ReadLeaves(), before);
        EXPECT_EQ(UndoCount(), nSteps) << "no undo step";
    }
}

// A default whose line or fill is off is switched on by a width or a colour;
// a hatched default takes a fill colour as its pattern's.
TEST_F(ViewStyleCommands, DefaultsSwitchedOnAndHatchedDefaults)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    ResetDefaults(Doc());
    Send(ID_LINE_WIDTH_NONE);
    EXPECT_EQ(pDrawing->GetDefaultLine()->LinePattern, 0);
    EXPECT_EQ(pDrawing->GetDefaultLine()->LineWeight, 1) << "N leaves the weight";
    Send(ID_LINE_WIDTH_12);
    EXPECT_EQ(pDrawing->GetDefaultLine()->LinePattern, 1);
    EXPECT_EQ(pDrawing->GetDefaultLine()->LineWeight, 12);

    Send(ID_PATTERN_NONE);
    Send(ID_FILL_COLOR_GRID, 4);
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillPattern, 1);
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillColor.GetValue(), 4);
    Send(ID_PATTERN_2);
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillPatColor, 4) << "the solid colour becomes the hatch's";
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillColor.GetValue(), 0);
    Send(ID_FILL_COLOR_GRID, 9);
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillPatColor, 9);
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillColor.GetValue(), 0);

    // A guarded default fill colour keeps its value.
    CByteCell& cell = pDrawing->GetDefaultFillRecord()->FillColor;
    cell.SetLocked(TRUE);
    Send(ID_PATTERN_1);
    EXPECT_EQ(cell.GetValue(), 0);
    EXPECT_EQ(pDrawing->GetDefaultFillRecord()->FillPattern, 1);
    Send(ID_FILL_COLOR_GRID, 3);
    EXPECT_EQ(cell.GetValue(), 0);
    cell.SetLocked(FALSE);
}

// Between solid and hatched fills the colours change places; between two
// patterns, to or from no fill and graded fills nothing is swapped.
TEST_F(ViewStyleCommands, FillColoursSwapOnlyBetweenSolidAndHatched)
{
    struct Step {
        int nCode;
        int nFill;
        int nPattern;
    };
    const Step steps[] = {
        {2, 7, 4},   // solid red (4) to a hatch: red draws the hatch
        {1, 4, 7},   // back: red fills again
        {2, 7, 4},   //
        {3, 7, 4},   // hatch to hatch
        {0, 7, 4},   // off
        {1, 7, 4},   // on again: 0 was not a hatch
        {50, 7, 4},  // graded
        {2, 7, 4},   // graded to hatch
        {38, 7, 4},
    };
    CFillRecord& red = *m_pSolid->GetFillRecord();
    red.FillPattern = 1;
    red.FillColor.SetValue(4);
    red.FillPatColor = 7;
    View()->DeselectAll();
    View()->SelectShape(m_pSolid, TRUE);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.nCode);
        View()->ApplyFillPattern(step.nCode);
        const CFillRecord& fill = *m_pSolid->GetFillRecord();
        EXPECT_EQ(fill.FillPattern, step.nCode);
        EXPECT_EQ(fill.FillColor.GetValue(), step.nFill);
        EXPECT_EQ(fill.FillPatColor, step.nPattern);
    }
}

// Values their kinds refuse change neither the objects nor the defaults nor
// the history; the edges of the ranges are taken.
TEST_F(ViewStyleCommands, ValuesBeyondTheirKindsChangeNothing)
{
    SelectAllObjects();
    const std::vector<FormatState> before = ReadLeaves();
    const FormatState defaults = ReadDefaults(Doc());
    const int nSteps = UndoCount();
    const std::function<void()> refused[] = {
        [&] { Send(ID_LINE_COLOR_GRID, 256); },  [&] { Send(ID_FILL_COLOR_GRID, 300); },
        [&] { Send(ID_SHADOW_GRID, 0xFFFF); },   [&] { View()->ApplyLineWeight(501); },
        [&] { View()->ApplyLineWeight(-1); },    [&] { View()->ApplyLinePattern(17); },
        [&] { View()->ApplyArrowheads(61, 0); }, [&] { View()->ApplyArrowheads(0, 61); },
        [&] { View()->ApplyFillPattern(39); },   [&] { View()->ApplyFillPattern(49); },
        [&] { View()->ApplyFillPattern(55); },   [&] { View()->ApplyFillPattern(-1); },
        [&] { View()->ApplyFillColor(256); },
    };
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(i);
        refused[i]();
        EXPECT_EQ(ReadLeaves(), before);
        EXPECT_EQ(ReadDefaults(Doc()), defaults);
        EXPECT_EQ(UndoCount(), nSteps);
    }

    View()->ApplyLineWeight(500);
    EXPECT_EQ(m_pSolid->GetLineFormat()->LineWeight, 500);
    EXPECT_EQ(Doc()->GetDrawing()->GetDefaultLine()->LineWeight, 500);
    View()->ApplyArrowheads(60, 60);
    EXPECT_EQ(m_pSolid->GetLineFormat()->LineEnd, 60);
    Send(ID_LINE_COLOR_GRID, 255);
    EXPECT_EQ(m_pSolid->GetLineFormat()->LineColor, 255);
    View()->ApplyFillPattern(54);
    EXPECT_EQ(m_pSolid->GetFillRecord()->FillPattern, 54);
}

// A group entry whose member is active changes that member only; the colour
// of the grid comes through the frame as the popups send it.
TEST_F(ViewStyleCommands, ActiveMemberIsTheTargetAndTheFramePassesTheColour)
{
    CPaint* pFirst = m_pGroup->GetMember(0);
    CPaint* pSecond = m_pGroup->GetMember(1);
    View()->DeselectAll();
    View()->SelectShape(m_pGroup, TRUE);
    ASSERT_TRUE(View()->SetSelectedSubShape(m_pGroup, pSecond));
    const FormatState first = ReadFormat(pFirst);
    Frame()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(ID_LINE_COLOR_GRID, 9)));
    Pump();
    EXPECT_EQ(pSecond->GetLineFormat()->LineColor, 9);
    EXPECT_EQ(ReadFormat(pFirst), first);
    EXPECT_EQ(Doc()->GetDrawing()->GetDefaultLine()->LineColor, 9);
}

// More Colors opens the palette on the first target's colour (the
// defaults' with nothing selected); the cell clicked colours every target
// in one step; Cancel changes nothing.
TEST_F(ViewStyleCommands, MoreColoursRunThePalette)
{
    struct Case {
        const char* name;
        UINT nID;
        CPaint* pFirst;  // null: nothing selected
        int nShown;
        int nCell;  // -1: Cancel
    };
    CDrawing* pDrawing = Doc()->GetDrawing();
    const Case cases[] = {
        {"line, first solid", ID_LINE_COLOR_MORE, m_pSolid, 2, 40},
        {"line, first hatched", ID_LINE_COLOR_MORE, m_pHatched, 6, 41},
        {"line, cancelled", ID_LINE_COLOR_MORE, m_pSolid, 2, -1},
        {"line, nothing selected", ID_LINE_COLOR_MORE, nullptr, 21, 42},
        {"fill, first solid", ID_FILL_COLOR_MORE, m_pSolid, 4, 43},
        {"fill, first hatched shows the pattern's", ID_FILL_COLOR_MORE, m_pHatched, 10, 44},
        {"fill, cancelled", ID_FILL_COLOR_MORE, m_pHatched, 10, -1},
        {"fill, nothing selected", ID_FILL_COLOR_MORE, nullptr, 15, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDefaults(Doc());
        pDrawing->GetDefaultLine()->LineColor = 21;
        View()->DeselectAll();
        if (c.pFirst != nullptr) {
            View()->SelectShape(c.pFirst, TRUE);
            View()->SelectShape(c.pFirst == m_pSolid ? m_pHatched : m_pSolid, TRUE);
        }
        const FormatState solid = ReadFormat(m_pSolid);
        const FormatState hatched = ReadFormat(m_pHatched);
        const FormatState defaults = ReadDefaults(Doc());
        const int nSteps = UndoCount();
        int nShown = -2;
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [&](HWND hDlg) {
                auto* pDlg = dynamic_cast<CColorPalDlg*>(CWnd::FromHandlePermanent(hDlg));
                ASSERT_NE(pDlg, nullptr);
                nShown = pDlg->m_pPalette->GetCurColor();
                EXPECT_EQ(pDlg->m_pPalette->m_Colors[200], pDrawing->GetPalette()[200]);
                if (c.nCell < 0) {
                    m_driver.PressKey(VK_ESCAPE);
                    return;
                }
                const HWND hPalette = m_driver.Get({.id = 0xFFFF, .hwndParent = hDlg});
                m_driver.Click(hPalette, {4 + (c.nCell % 16) * 18 + 8, 4 + (c.nCell / 16) * 18 + 8});
                m_driver.RunUntilIdle();
            },
            [](HWND hDlg) { return dialogtest::WindowText(hDlg) == "Choose Color"; });
        Send(c.nID);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_EQ(nShown, c.nShown);
        if (c.nCell < 0) {
            EXPECT_EQ(ReadFormat(m_pSolid), solid);
            EXPECT_EQ(ReadFormat(m_pHatched), hatched);
            EXPECT_EQ(ReadDefaults(Doc()), defaults);
            EXPECT_EQ(UndoCount(), nSteps);
            continue;
        }
        const bool bLine = c.nID == ID_LINE_COLOR_MORE;
        const Change change = bLine ? LineColor(c.nCell) : FillColor(c.nCell);
        FormatState expectedDefaults = defaults;
        change(expectedDefaults, true, defaults.nFillPattern);
        EXPECT_EQ(ReadDefaults(Doc()), expectedDefaults);
        if (c.pFirst == nullptr) {
            EXPECT_EQ(UndoCount(), nSteps);
            continue;
        }
        FormatState expectedSolid = solid;
        change(expectedSolid, true, solid.nFillPattern);
        FormatState expectedHatched = hatched;
        change(expectedHatched, true, hatched.nFillPattern);
        EXPECT_EQ(ReadFormat(m_pSolid), expectedSolid);
        EXPECT_EQ(ReadFormat(m_pHatched), expectedHatched);
        EXPECT_EQ(UndoCount(), nSteps + 1);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(ReadFormat(m_pSolid), solid);
        EXPECT_EQ(ReadFormat(m_pHatched), hatched);
    }
}

TEST_F(ViewStyleCommands, PageBreaksSwitchTheDocumentsFlag)
{
    int32_t& rShow = *Doc()->GetShowPageBreaks();
    for (const int nStart : {1, 0, 5}) {
        SCOPED_TRACE(nStart);
        rShow = nStart;
        Doc()->SetModifiedFlag(FALSE);
        Send(ID_DRAW_PAGE_BREAKS);
        EXPECT_EQ(rShow, nStart == 0 ? 1 : 0);
        EXPECT_TRUE(Doc()->IsModified());
        CCommandProbe probe;
        probe.m_nID = ID_DRAW_PAGE_BREAKS;
        View()->OnCmdMsg(ID_DRAW_PAGE_BREAKS, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_EQ(probe.m_nChecked, rShow);
    }
}

}  // namespace
}  // namespace viewtest
