// The bar state: layouts written and read back into a frame in its start-up
// layout come out the same (in memory and through the application's profile
// file), the written form, and damaged states: each bar is placed as far as
// its entry is sound and the rest keep the start-up layout.
#include "platform/mfc/BarState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/mfc/DockContext.h"
#include "platform/os/ProfileFile.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/DockFixture.h"
#include "tests/platform/mfc/WndFixture.h"
#include "tests/support/TestEnv.h"

using namespace mfctest;

namespace {

// Checks how the docking layout of a frame's bars is written to profile text and read back. Layout
// builds a frame with four bars, Describe turns their places into one line of text, and Write and
// Read pass the state through a CProfileFile in memory. The tests compare such lines after a round
// trip, after edits to single keys, and after entries built by hand; the last test goes through
// the frame's own save and load and a file on disk. A state is read into a newly built Layout,
// because what an entry does not settle keeps its start-up value and the expected lines count on
// that.
constexpr const char* kName = "Settings\\DockToolbarsSTD";

class BarState : public WndTest {};

// A frame with four bars. At start-up 1 (100 long), 2 (80) and 3 (60, top
// or bottom only) each have a top row of their own; 4 is fixed to the
// bottom and does not dock.
struct Layout {
    DockSite site;
    CFixedBar* bars[4] = {};
    CFixedBar fixed;

    Layout()
    {
        bars[0] = &site.Bar(1, 100, 20);
        bars[1] = &site.Bar(2, 80, 20);
        bars[2] = &site.Bar(3, 60, 20, CBRS_ORIENT_HORZ);
        EXPECT_TRUE(fixed.Make(&site.frame, 4, 50, 16, CBRS_ALIGN_BOTTOM));
        bars[3] = &fixed;
        for (int i = 0; i < 3; ++i)
            site.frame.DockControlBar(bars[i], AFX_IDW_DOCKBAR_TOP);
        // The bars get their rectangles in this pass; Arrange and the tests take screen rectangles
        // from them, so it has to come before any of that.
        site.frame.RecalcLayout();
    }
    // Runs before the members are destroyed, so the frame's window goes while the bar objects it
    // holds still exist.
    ~Layout() { site.frame.DestroyWindow(); }

    // Bar 2 beside bar 1 at 150, bar 3 at the bottom, bar 4 hidden, bar 1
    // with a floating width.
    void Arrange()
    {
        // The wanted rectangle is bar 1's own moved right by 150, at the same height, so bar 2
        // joins bar 1's row instead of opening a new one. Bar 1 is 100 long, which leaves a gap
        // from 100 to 150 that a state has to keep.
        CRect rc = site.ScreenRect(*bars[0]);
        rc.OffsetRect(150, 0);
        site.frame.DockControlBar(bars[1], AFX_IDW_DOCKBAR_TOP, &rc);
        site.frame.DockControlBar(bars[2], AFX_IDW_DOCKBAR_BOTTOM);
        site.frame.ShowControlBar(bars[3], FALSE, FALSE);
        // Differs from the 32767 the other bars have, so the written form shows that the width
        // comes from the bar.
        bars[0]->m_nMRUWidth = 120;
        site.frame.RecalcLayout();
    }
    // The rows of each side, then each bar's place (or "hidden").
    std::string Describe()
    {
        // Rows names the bars row by row, with a bar sign after each row: "T:1 2 |3 |" is bars 1
        // and 2 side by side with bar 3 below them. A hidden docked bar is still listed in its
        // row.
        std::string str = "T:" + site.Rows(AFX_IDW_DOCKBAR_TOP) + " B:" + site.Rows(AFX_IDW_DOCKBAR_BOTTOM)
            + " L:" + site.Rows(AFX_IDW_DOCKBAR_LEFT) + " R:" + site.Rows(AFX_IDW_DOCKBAR_RIGHT);
        for (CFixedBar* pBar : bars) {
            str += " " + std::to_string(pBar->GetDlgCtrlID());
            // The floating place is added before the visibility, so a hidden floating bar shows
            // both, and a state that loses either one is noticed.
            if (pBar->IsFloating()) {
                // Where its mini-frame is on the screen, and how it lies.
                CRect rc;
                AfxGetParentFrame(pBar)->GetWindowRect(&rc);
                str += " floating at " + std::to_string(rc.left) + "," + std::to_string(rc.top)
                    + ((pBar->GetBarStyle() & CBRS_ORIENT_HORZ) ? " across" : " upright");
            }
            str += pBar->IsVisible() ? site.Where(*pBar) : " hidden";
        }
        return str;
    }
    std::string Write()
    {
        CProfileFile profile;
        platform::WriteBarState(site.frame, profile, kName);
        return profile.Text();
    }
    void Read(const std::string& strText)
    {
        CProfileFile profile;
        profile.LoadText(strText);
        platform::ReadBarState(site.frame, profile, kName);
    }
};

// The rectangles are left, top, right, bottom within the frame. The top rows are 20 high and stack
// at 0, 20 and 40; bar 4 is 16 high and spans the 392 wide frame at its lower edge, 257 to 273.
constexpr const char* kStartUp =
    "T:1 |2 |3 | B: L: R: 1{0,0,100,20} 2{0,20,80,40} 3{0,40,60,60} 4{0,257,392,273}";
// With bar 4 hidden its strip is free, so bar 3's row reaches the lower edge: 273 less 20 is 253.
constexpr const char* kArranged =
    "T:1 2 | B:3 | L: R: 1{0,0,100,20} 2{150,0,230,20} 3{0,253,60,273} 4 hidden";

// Each case is arranged in one frame, written, and read into a second frame still in its start-up
// layout. The places are compared as text, and then the second frame's written state with the
// first's, which also covers what Describe leaves out, such as widths and remembered docking
// places.
TEST_F(BarState, LayoutsWrittenAndReadBackComeOutTheSame)
{
    struct Case {
        const char* id;
        std::function<void(Layout&)> arrange;
    };
    const Case cases[] = {
        {"start-up", [](Layout&) {}},
        {"beside, bottom and hidden", [](Layout& l) { l.Arrange(); }},
        {"a left column and a hidden docked bar",
         [](Layout& l) {
             l.site.frame.DockControlBar(l.bars[0], AFX_IDW_DOCKBAR_LEFT);
             // Bar 2's rectangle is derived from bar 1's place on the left side, so the layout has
             // to run before ScreenRect is asked.
             l.site.frame.RecalcLayout();
             CRect rc = l.site.ScreenRect(*l.bars[0]);
             rc.OffsetRect(1, 30);
             l.site.frame.DockControlBar(l.bars[1], AFX_IDW_DOCKBAR_LEFT, &rc);
             l.site.frame.ShowControlBar(l.bars[2], FALSE, FALSE);
         }},
        {"floating across and upright",
         [](Layout& l) {
             // The alignment decides how the floating bar lies: top gives one that lies across,
             // left an upright one.
             l.site.frame.FloatControlBar(l.bars[1], CPoint(100, 120), CBRS_ALIGN_TOP);
             l.site.frame.FloatControlBar(l.bars[0], CPoint(300, 40), CBRS_ALIGN_LEFT);
         }},
        {"a hidden floating bar, and its place kept on another side",
         [](Layout& l) {
             // Docked on the left first and floated from there, so the bar has a docking place on
             // a side other than its start-up one.
             l.site.frame.DockControlBar(l.bars[1], AFX_IDW_DOCKBAR_LEFT);
             l.site.frame.FloatControlBar(l.bars[1], CPoint(100, 120), CBRS_ALIGN_TOP);
             l.site.frame.ShowControlBar(l.bars[1], FALSE, FALSE);
         }},
        {"rows in another order",
         [](Layout& l) {
             CRect rc = l.site.ScreenRect(*l.bars[0]);
             // Bar 1's row spans 0 to 20, so the moved rectangle spans -30 to -10, wholly above
             // it: bar 3 is to get a row ahead of bar 1's.
             rc.OffsetRect(40, -30);
             l.site.frame.DockControlBar(l.bars[2], AFX_IDW_DOCKBAR_TOP, &rc);
             l.site.frame.DockControlBar(l.bars[1], AFX_IDW_DOCKBAR_RIGHT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string strSaved, strLayout;
        {
            Layout saved;
            c.arrange(saved);
            // Some arrangements end with a docking or floating call and no layout pass, and the
            // places described and written next depend on one.
            saved.site.frame.RecalcLayout();
            strLayout = saved.Describe();
            strSaved = saved.Write();
        }
        Layout restored;
        restored.Read(strSaved);
        EXPECT_EQ(restored.Describe(), strLayout);
        // Written again, the state is the same.
        EXPECT_EQ(restored.Write(), strSaved);
    }
}

// Pins the written text key by key, so that a change of the form, which would make stored states
// unreadable, shows up here even when writing and reading still agree with each other.
TEST_F(BarState, TheStateIsWrittenByBarIdInSectionsOfItsOwn)
{
    Layout layout;
    layout.Arrange();
    // No bar floats in this layout, so the floating place is set by hand; otherwise these keys
    // would be 0, as they are for bars 2 and 3. CBRS_ALIGN_TOP is written as the number 8192.
    layout.bars[0]->m_pDockContext->m_ptMRUFloatPos = CPoint(30, 40);
    layout.bars[0]->m_pDockContext->m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
    const std::string strText = layout.Write();
    // Docked rectangles count from the corner of the side's dock bar, not the frame's: bar 3 lies
    // at 253 in the frame but is written with a top of 0. Place repeats the left edge, 150 for bar
    // 2. The fixed bar has no row, place or remembered docking, just its visibility, side and
    // width.
    const std::string strExpected =
        "[Settings\\DockToolbarsSTD-Summary]\nVersion=1\nBars=4\n\n"
        "[Settings\\DockToolbarsSTD-Bar0]\nBarID=1\nVisible=1\nSide=Top\nRow=0\nPlace=0\nWidth=120\n"
        "MRUDockID=0\nMRUDockLeft=0\nMRUDockTop=0\nMRUDockRight=100\nMRUDockBottom=20\nMRUFloatStyle=8192\n"
        "MRUFloatX=30\nMRUFloatY=40\n\n"
        "[Settings\\DockToolbarsSTD-Bar1]\nBarID=2\nVisible=1\nSide=Top\nRow=0\nPlace=150\nWidth=32767\n"
        "MRUDockID=0\nMRUDockLeft=150\nMRUDockTop=0\nMRUDockRight=230\nMRUDockBottom=20\nMRUFloatStyle=0\n"
        "MRUFloatX=0\nMRUFloatY=0\n\n"
        "[Settings\\DockToolbarsSTD-Bar2]\nBarID=3\nVisible=1\nSide=Bottom\nRow=0\nPlace=0\nWidth=32767\n"
        "MRUDockID=0\nMRUDockLeft=0\nMRUDockTop=0\nMRUDockRight=60\nMRUDockBottom=20\nMRUFloatStyle=0\n"
        "MRUFloatX=0\nMRUFloatY=0\n\n"
        "[Settings\\DockToolbarsSTD-Bar3]\nBarID=4\nVisible=0\nSide=Fixed\nWidth=32767\n";
    EXPECT_EQ(strText, strExpected);
}

// Each case edits some keys of a sound state and names the layout that must come out. An unusable
// docking entry costs that one bar its place, while an unusable summary leaves the whole start-up
// layout standing.
TEST_F(BarState, DamagedStatesPlaceTheBarsAsFarAsTheyAreSound)
{
    // Edits of the arranged layout's state.
    struct Edit {
        const char* section;  // "Summary" or "Bar<n>"
        const char* key;
        const char* value;  // null removes the key
    };
    struct Case {
        const char* id;
        std::vector<Edit> edits;
        const char* expected;
    };
    const std::string strStartUp = kStartUp;
    // Bar 3's entry places nothing, so it stays in its own top row. That row moves up from 40 to
    // 20, since bar 2 has left the row between for bar 1's.
    const char* kBar3Stays = "T:1 2 |3 | B: L: R: 1{0,0,100,20} 2{150,0,230,20} 3{0,20,60,40} 4 hidden";
    // Bar 2's entry places nothing, so it keeps the second top row, at 20, while bars 3 and 4
    // still follow their entries.
    const char* kBar2Stays = "T:1 |2 | B:3 | L: R: 1{0,0,100,20} 2{0,20,80,40} 3{0,253,60,273} 4 hidden";
    // Some values are chosen to catch a particular slip. 65539 is 65536 + 3, so an id cut to 16
    // bits would pass for bar 3. The place 99999999 ends at 312, the 392 wide side less bar 2's
    // 80. The place -500 counts as the row's start, where bar 1 already lies, so bar 2 is pushed
    // along to 100. A count of 2 leaves the last two entries unread, so bar 3 stays on top and bar
    // 4 shown.
    const Case cases[] = {
        {"as written", {}, kArranged},
        {"an entry for a bar the frame lacks",
         {{"Summary", "Bars", "5"},
          {"Bar4", "BarID", "99"},
          {"Bar4", "Side", "Left"},
          {"Bar4", "Row", "0"},
          {"Bar4", "Place", "0"},
          {"Bar4", "Visible", "1"}},
         kArranged},
        {"a side that is none of the four", {{"Bar2", "Side", "Middle"}}, kBar3Stays},
        {"a side the bar may not dock on", {{"Bar2", "Side", "Left"}}, kBar3Stays},
        {"no side", {{"Bar2", "Side", nullptr}}, kBar3Stays},
        {"a bar in two rows: its first entry holds",
         {{"Summary", "Bars", "5"},
          {"Bar4", "BarID", "1"},
          {"Bar4", "Side", "Bottom"},
          {"Bar4", "Row", "3"},
          {"Bar4", "Place", "0"}},
         kArranged},
        {"a count beyond the entries", {{"Summary", "Bars", "50"}}, kArranged},
        {"a huge count", {{"Summary", "Bars", "2147483647"}}, kArranged},
        {"a count short of the entries",
         {{"Summary", "Bars", "2"}},
         "T:1 2 |3 | B: L: R: 1{0,0,100,20} 2{150,0,230,20} 3{0,20,60,40} 4{0,257,392,273}"},
        {"a negative count", {{"Summary", "Bars", "-3"}}, kStartUp},
        {"a place that is not a number", {{"Bar1", "Place", "abc"}}, kBar2Stays},
        {"a row with trailing text", {{"Bar1", "Row", "0x"}}, kBar2Stays},
        {"a negative row", {{"Bar1", "Row", "-1"}}, kBar2Stays},
        {"a bar id that is not a number", {{"Bar2", "BarID", "3.0"}}, kBar3Stays},
        {"a bar id out of range", {{"Bar2", "BarID", "65539"}}, kBar3Stays},
        {"a visibility that is neither 0 nor 1",
         {{"Bar3", "Visible", "yes"}},
         "T:1 2 | B:3 | L: R: 1{0,0,100,20} 2{150,0,230,20} 3{0,253,60,273} 4{0,237,392,253}"},
        {"a huge place: pulled back onto the side",
         {{"Bar1", "Place", "99999999"}},
         "T:1 2 | B:3 | L: R: 1{0,0,100,20} 2{312,0,392,20} 3{0,253,60,273} 4 hidden"},
        {"a negative place starts the row",
         {{"Bar1", "Place", "-500"}},
         "T:1 2 | B:3 | L: R: 1{0,0,100,20} 2{100,0,180,20} 3{0,253,60,273} 4 hidden"},
        {"rows far apart keep their order",
         {{"Bar2", "Side", "Top"}, {"Bar2", "Row", "1000000"}, {"Bar2", "Place", "10"}},
         "T:1 2 |3 | B: L: R: 1{0,0,100,20} 2{150,0,230,20} 3{10,20,70,40} 4 hidden"},
        {"another version", {{"Summary", "Version", "2"}}, kStartUp},
        {"no version", {{"Summary", "Version", nullptr}}, kStartUp},
        {"no summary", {{"Summary", "Bars", nullptr}}, kStartUp},
    };
    std::string strArranged;
    {
        Layout layout;
        layout.Arrange();
        // An assertion that ends the test: were the arranged layout itself wrong, all the cases
        // below would fail for a reason that is not theirs.
        ASSERT_EQ(layout.Describe(), kArranged);
        strArranged = layout.Write();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CProfileFile profile;
        // Loaded afresh for each case, so that one case's edits do not carry over into the next.
        profile.LoadText(strArranged);
        for (const Edit& edit : c.edits) {
            const std::string strSection = std::string(kName) + "-" + edit.section;
            if (edit.value != nullptr)
                profile.Set(strSection, edit.key, edit.value);
            else
                profile.RemoveKey(strSection, edit.key);
        }
        Layout layout;
        layout.Read(profile.Text());
        EXPECT_EQ(layout.Describe(), c.expected);
    }
    // Empty text has no summary, hence no version and no count, and nothing is moved.
    Layout empty;
    empty.Read("");
    EXPECT_EQ(empty.Describe(), strStartUp);
}

// Reads the same two entries in both orders and compares what the frame writes afterwards. Hiding
// one bar and showing another both change the room in a row, so applying the entries one by one
// could let the first influence the second.
TEST_F(BarState, WhatABarHiddenByTheStateKeepsDoesNotHangOnTheOrderOfTheEntries)
{
    // Bar 2 hidden beyond the top's end beside bar 1; bar 4 (hidden at the
    // start) shown. Either order of the entries gives one state.
    auto state = [](bool bHiddenFirst) {
        CProfileFile profile;
        const std::string strSummary = std::string(kName) + "-Summary";
        profile.Set(strSummary, "Version", "1");
        profile.Set(strSummary, "Bars", "2");
        const std::string strHidden = std::string(kName) + (bHiddenFirst ? "-Bar0" : "-Bar1");
        const std::string strShown = std::string(kName) + (bHiddenFirst ? "-Bar1" : "-Bar0");
        profile.Set(strHidden, "BarID", "2");
        profile.Set(strHidden, "Visible", "0");
        profile.Set(strHidden, "Side", "Top");
        profile.Set(strHidden, "Row", "0");
        profile.Set(strHidden, "Place", "99999");
        // The shown bar's entry is just an id and a visibility: bar 1 is to appear without the
        // state naming a side for it.
        profile.Set(strShown, "BarID", "1");
        profile.Set(strShown, "Visible", "1");
        return profile.Text();
    };
    std::string strWritten[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Layout layout;
        // Bar 1 is hidden beforehand, so that reading the state really has to show it.
        layout.site.frame.ShowControlBar(layout.bars[0], FALSE, FALSE);
        // The first pass puts the hidden bar's entry first, the second pass puts it last.
        layout.Read(state(i == 0));
        strWritten[i] = layout.Write();
        // Laid out before it was hidden: pulled back onto the side.
        EXPECT_NE(strWritten[i].find("BarID=2\nVisible=0\nSide=Top\nRow=0\nPlace=312\n"), std::string::npos);
    }
    EXPECT_EQ(strWritten[0], strWritten[1]);
}

// A floating place is moved just far enough for 32 pixels to remain between the mini-frame's
// corner and the right or lower edge of the work area, and not past its left or upper edge.
// Numbers too large for any screen, and text that is not a plain whole number, leave the bar
// docked.
TEST_F(BarState, FloatingBarsArePulledBackSoTheirCaptionsCanBeReached)
{
    // Asked of the system, because the expected corners depend on the screen the test runs on.
    CRect rectWork;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0));
    struct Case {
        const char* id;
        const char* x;
        const char* y;
        CPoint expected;  // the mini-frame's top-left corner; (-1, -1): not floating
    };
    const Case cases[] = {
        {"on the screen", "100", "120", CPoint(100, 120)},
        {"left of and above the screen", "-4000", "-50", CPoint(rectWork.left, rectWork.top)},
        {"from a larger screen", "5000", "3000", CPoint(rectWork.right - 32, rectWork.bottom - 32)},
        {"beyond any screen", "5000000", "10", CPoint(-1, -1)},
        {"not a number", "1e3", "10", CPoint(-1, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CProfileFile profile;
        const std::string strSummary = std::string(kName) + "-Summary";
        const std::string strEntry = std::string(kName) + "-Bar0";
        profile.Set(strSummary, "Version", "1");
        profile.Set(strSummary, "Bars", "1");
        // The number in a section's name is just the entry's position; the bar is found by BarID,
        // here bar 2 in entry 0.
        profile.Set(strEntry, "BarID", "2");
        profile.Set(strEntry, "Side", "Floating");
        profile.Set(strEntry, "XPos", c.x);
        profile.Set(strEntry, "YPos", c.y);
        Layout layout;
        layout.Read(profile.Text());
        // Stays (-1, -1) when the bar does not float, which is what the rejected cases expect.
        CPoint pt(-1, -1);
        if (layout.bars[1]->IsFloating()) {
            CRect rc;
            // A floating bar's parent frame is its mini-frame, not the main frame.
            AfxGetParentFrame(layout.bars[1])->GetWindowRect(&rc);
            pt = rc.TopLeft();
        }
        EXPECT_EQ(pt.x, c.expected.x);
        EXPECT_EQ(pt.y, c.expected.y);
    }
}

// Covers the values that do not show in the layout: the floating width, the remembered docking
// side and rectangle, and the remembered floating style and corner. Each is judged apart from the
// others, and one that is refused leaves what the bar had at start-up.
TEST_F(BarState, WidthsAndMRUPlacesAreTakenOnlyWhenSound)
{
    CRect rectWork;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0));
    struct Case {
        const char* id;
        std::vector<std::pair<const char*, const char*>> values;  // keys of bar 1's entry
        int nWidth;
        UINT nDockID;
        CRect rectDock;
        DWORD dwFloatStyle;
        CPoint ptFloat;
    };
    // A refused value shows as its start-up one: width 32767, docking id 0, rectangle 0,0,100,20,
    // floating corner 0,0. Widths 0 and 40000 are both refused, and the rectangle is taken whole
    // or not at all: running from 105 back to 5, or lacking its bottom, it is dropped with its
    // good edges too. In the sound case 59419 is AFX_IDW_DOCKBAR_TOP and 16384 is
    // CBRS_ALIGN_RIGHT. Floating corners follow the same 32 pixel rule as floating bars.
    const Case cases[] = {
        {"sound values",
         {{"Width", "200"},
          {"MRUDockID", "59419"},
          {"MRUDockLeft", "5"},
          {"MRUDockTop", "0"},
          {"MRUDockRight", "105"},
          {"MRUDockBottom", "20"},
          {"MRUFloatStyle", "16384"},
          {"MRUFloatX", "100"},
          {"MRUFloatY", "120"}},
         200,
         AFX_IDW_DOCKBAR_TOP,
         CRect(5, 0, 105, 20),
         CBRS_ALIGN_RIGHT,
         CPoint(100, 120)},
        {"zero width, no dock bar id, an inside-out rectangle",
         {{"Width", "0"},
          {"MRUDockID", "5"},
          {"MRUDockLeft", "105"},
          {"MRUDockTop", "0"},
          {"MRUDockRight", "5"},
          {"MRUDockBottom", "20"}},
         32767,
         0,
         CRect(0, 0, 100, 20),
         0,
         CPoint(0, 0)},
        {"a huge width and a rectangle that is not all there",
         {{"Width", "40000"}, {"MRUDockLeft", "1"}, {"MRUDockTop", "2"}, {"MRUDockRight", "x"}},
         32767,
         0,
         CRect(0, 0, 100, 20),
         0,
         CPoint(0, 0)},
        {"a floating place off the screen: pulled back",
         {{"MRUFloatX", "-5000"}, {"MRUFloatY", "99999"}},
         32767,
         0,
         CRect(0, 0, 100, 20),
         0,
         CPoint(rectWork.left, rectWork.bottom - 32)},
        {"a floating place from a larger screen",
         {{"MRUFloatX", "3000"}, {"MRUFloatY", "50"}},
         32767,
         0,
         CRect(0, 0, 100, 20),
         0,
         CPoint(rectWork.right - 32, 50)},
        {"a floating place beyond any screen",
         {{"MRUFloatX", "5000000"}, {"MRUFloatY", "50"}},
         32767,
         0,
         CRect(0, 0, 100, 20),
         0,
         CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CProfileFile profile;
        const std::string strSummary = std::string(kName) + "-Summary";
        const std::string strEntry = std::string(kName) + "-Bar0";
        profile.Set(strSummary, "Version", "1");
        profile.Set(strSummary, "Bars", "1");
        profile.Set(strEntry, "BarID", "1");
        // Hidden, so that no layout records its docked place over the one read.
        profile.Set(strEntry, "Visible", "0");
        for (const auto& [pszKey, pszValue] : c.values)
            profile.Set(strEntry, pszKey, pszValue);
        Layout layout;
        layout.Read(profile.Text());
        const CDockContext* pContext = layout.bars[0]->m_pDockContext;
        EXPECT_EQ(layout.bars[0]->m_nMRUWidth, c.nWidth);
        EXPECT_EQ(pContext->m_uMRUDockID, c.nDockID);
        EXPECT_EQ(RectText(pContext->m_rectMRUDockPos), RectText(c.rectDock));
        EXPECT_EQ(pContext->m_dwMRUFloatStyle, c.dwFloatStyle);
        EXPECT_EQ(pContext->m_ptMRUFloatPos.x, c.ptFloat.x);
        // Hidden, bar 1 keeps its row but the row takes no height, so bars 2 and 3 each move up by
        // 20.
        EXPECT_EQ(pContext->m_ptMRUFloatPos.y, c.ptFloat.y);
        // Nothing else moved.
        EXPECT_EQ(layout.Describe(),
                  "T:1 |2 |3 | B: L: R: 1 hidden 2{0,0,80,20} 3{0,20,60,40} 4{0,257,392,273}");
    }
}

// Uses SaveBarState and LoadBarState, which are given just a section name; the state goes to the
// profile file of the CWinApp made here, so that object has to exist throughout.
TEST_F(BarState, TheFramesSaveAndLoadGoThroughTheApplicationsProfile)
{
    CWinApp app("Bar State Test");
    const std::string strPath(static_cast<LPCTSTR>(app.GetProfilePath()));
    // A file left by an earlier run could satisfy the checks below, so it goes first.
    std::remove(strPath.c_str());
    {
        Layout saved;
        saved.Arrange();
        saved.site.frame.SaveBarState(kName);
    }
    const std::string strFile = testenv::ReadFile(strPath);
    EXPECT_NE(strFile.find("[Settings\\DockToolbarsSTD-Summary]\nVersion=1\nBars=4\n"), std::string::npos);
    {
        Layout restored;
        restored.site.frame.LoadBarState(kName);
        EXPECT_EQ(restored.Describe(), kArranged);
    }
    // Saved again with fewer bars, the entries of the former state go.
    {
        Layout fewer;
        // Without its window bar 4 no longer counts among the frame's bars, so three entries are
        // written where the file holds four.
        fewer.bars[3]->DestroyWindow();
        fewer.site.frame.SaveBarState(kName);
    }
    const std::string strAgain = testenv::ReadFile(strPath);
    EXPECT_NE(strAgain.find("Bars=3\n"), std::string::npos);
    // The count of 3 would already keep a reader away from a stale fourth entry, so the file's
    // text is searched for the section itself.
    EXPECT_EQ(strAgain.find("DockToolbarsSTD-Bar3]"), std::string::npos);
    // The checks above do not end the test when they fail, so the file is removed in that case
    // too.
    std::remove(strPath.c_str());
}

}  // namespace
