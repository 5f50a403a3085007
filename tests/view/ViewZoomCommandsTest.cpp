// The map view's zoom commands in a real frame: ladder commands and their
// update rules at the limits, presets with their check marks, Last Zoom,
// the fits to the window and to the map, the zoom combo's texts, the
// re-centring that keeps a point under its pixel and the Zoom Box click.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/ComboEx.h"
#include "document/Drawing.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What an update handler did to its item.
using CUpdateProbe = CCommandProbe;

class ViewZoomCommands : public ViewFixture {
protected:
    // A new map in a 800 x 600 client, attached to its first page (A4 at
    // 100 %: the page is taller than the window).
    void OpenMap(int cx = 800, int cy = 600)
    {
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(cx, cy));
        View()->AttachPage(0);
        Pump();
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    CUpdateProbe Update(UINT nID)
    {
        CUpdateProbe probe;
        probe.m_nID = nID;
        probe.DoUpdate(View(), FALSE);
        return probe;
    }
    // Types the text into the zoom combo as a person does (the field's
    // text replaced), then the combo loses the focus.
    void TypeInCombo(const char* pszText)
    {
        CComboEx* pCombo = m_services.GetZoomCombo();
        pCombo->SetFocus();
        pCombo->SetEditSel(0, -1);
        m_driver.PressKey(VK_DELETE);
        if (*pszText != '\0')
            m_driver.TypeText(pszText);
        Pump();
        View()->SendMessage(WM_COMMAND,
                            static_cast<WPARAM>(MAKELONG(CVelmoraView::kZoomComboId, CBN_KILLFOCUS)),
                            reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
        Pump();
    }
    // A box on the first page; the page's root takes its bounds in, as
    // the page's update after an edit does.
    void AddMapBox(double x, double y, double w, double h)
    {
        ASSERT_NE(AddBox(x, y, w, h), nullptr);
        Page()->GetRootGroup()->UpdateBounds();
    }
    double ContextZoom() { return View()->GetContext()->GetZoom(); }
    // The device point of a page point now.
    CPoint DevicePoint(const CDPoint& pt) { return View()->GetContext()->PageToDevicePoint(pt); }
    // The page point at a client pixel now.
    CDPoint PagePoint(CPoint pt)
    {
        CDPoint ptPage(pt.x, pt.y);
        View()->GetContext()->DeviceToPagePoint(ptPage);
        return ptPage;
    }
    CDrawing* Drawing() { return Doc()->GetDrawing(); }
};

TEST_F(ViewZoomCommands, LadderCommandsStepAndAreDisabledAtTheLimits)
{
    OpenMap();
    struct Case {
        const char* id;
        double from;
        UINT command;
        double to;
        int inEnabled;   // Zoom In's update at the result
        int outEnabled;  // Zoom Out's update at the result
    };
    const Case cases[] = {
        {"in from 100", 1.0, ID_ZOOM_IN, 1.25, 1, 1},
        {"out from 100", 1.0, ID_ZOOM_OUT, 0.75, 1, 1},
        {"in between steps", 0.9, ID_ZOOM_IN, 1.0, 1, 1},
        {"out between steps", 0.9, ID_ZOOM_OUT, 0.75, 1, 1},
        {"in from 16 to the limit", 16.0, ID_ZOOM_IN, 25.0, 0, 1},
        {"in at the limit", 25.0, ID_ZOOM_IN, 25.0, 0, 1},
        {"out from 0.02", 0.02, ID_ZOOM_OUT, 0.01, 1, 0},
        {"out at 0.01", 0.01, ID_ZOOM_OUT, 0.01, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->ApplyExactZoom(c.from);
        ASSERT_EQ(View()->m_dZoom, c.from);
        Command(c.command);
        EXPECT_EQ(View()->m_dZoom, c.to);
        // Ladder values are never fitted.
        EXPECT_EQ(ContextZoom(), c.to);
        EXPECT_EQ(Update(ID_ZOOM_IN).m_nEnabled, c.inEnabled);
        EXPECT_EQ(Update(ID_ZOOM_OUT).m_nEnabled, c.outEnabled);
        EXPECT_EQ(View()->m_bZoomUpdate, 1);
        EXPECT_EQ(View()->m_bExtendScroll, 1);
    }
}

TEST_F(ViewZoomCommands, PresetsZoomExactlyAndCheckTheirItem)
{
    OpenMap();
    struct Case {
        const char* id;
        UINT command;
        double zoom;
        int preset;
        const char* combo;
    };
    const Case cases[] = {
        {"400", ID_ZOOM_400, 4.0, 4, "400%"},
        {"200", ID_ZOOM_200, 2.0, 3, "200%"},
        {"150", ID_ZOOM_150, 1.5, 2, "150%"},
        {"125", ID_ZOOM_125, 1.25, 1, "125%"},
        {"75", ID_ZOOM_75, 0.75, 5, "75%"},
        {"50", ID_ZOOM_50, 0.5, 6, "50%"},
        {"100", ID_ZOOM_100, 1.0, 0, "100%"},
        {"in to 125", ID_ZOOM_IN, 1.25, 1, "125%"},
        {"actual size", ID_ZOOM_ACTUAL_SIZE, 1.0, 0, "100%"},
        {"out to 75", ID_ZOOM_OUT, 0.75, 5, "75%"},
        {"out to 50", ID_ZOOM_OUT, 0.5, 6, "50%"},
        {"out to 25", ID_ZOOM_OUT, 0.25, 10, "25%"},
    };
    // Each item's preset: it shows a check mark while that preset is current.
    const std::pair<UINT, int> items[] = {
        {ID_ZOOM_100, 0},        {ID_ZOOM_ACTUAL_SIZE, 0}, {ID_ZOOM_125, 1},       {ID_ZOOM_150, 2},
        {ID_ZOOM_200, 3},        {ID_ZOOM_400, 4},         {ID_ZOOM_75, 5},        {ID_ZOOM_50, 6},
        {ID_ZOOM_PAGE_WIDTH, 7}, {ID_ZOOM_WHOLE_PAGE, 8},  {ID_ZOOM_WHOLE_MAP, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Command(c.command);
        EXPECT_EQ(View()->m_dZoom, c.zoom);
        EXPECT_EQ(ContextZoom(), c.zoom);
        EXPECT_EQ(View()->m_nZoomPreset, c.preset);
        EXPECT_EQ(m_services.ZoomComboText(), c.combo);
        for (const auto& [nID, nPreset] : items)
            EXPECT_EQ(Update(nID).m_nChecked, nPreset == c.preset ? 1 : 0) << nID;
    }
}

TEST_F(ViewZoomCommands, ChoosingTheCurrentPresetAgainLeavesTheViewAlone)
{
    OpenMap();
    Command(ID_ZOOM_200);
    EXPECT_EQ(Update(ID_ZOOM_LAST).m_nEnabled, 1) << "the zoom before 200 % can come back";
    // Scroll somewhere, then choose 200 % again: nothing moves.
    View()->ScrollToPosition(137, 251, FALSE);
    Pump();
    const CDPoint origin = *View()->GetContext()->GetOrigin();
    const CDPoint margin = *View()->GetContext()->GetScrollOffset();
    Command(ID_ZOOM_200);
    EXPECT_EQ(View()->m_dZoom, 2.0);
    EXPECT_EQ(*View()->GetContext()->GetOrigin(), origin);
    EXPECT_EQ(*View()->GetContext()->GetScrollOffset(), margin);
    EXPECT_EQ(Update(ID_ZOOM_LAST).m_nEnabled, 0);
}

TEST_F(ViewZoomCommands, LastZoomGoesBackToTheZoomBefore)
{
    OpenMap();
    Command(ID_ZOOM_150);
    Command(ID_ZOOM_400);
    EXPECT_EQ(View()->m_dZoomPrev, 1.5);
    Command(ID_ZOOM_LAST);
    EXPECT_EQ(View()->m_dZoom, 1.5);
    EXPECT_EQ(ContextZoom(), 1.5) << "an exact factor comes back exactly";
    EXPECT_EQ(View()->m_nZoomPreset, 2);
    Command(ID_ZOOM_LAST);
    EXPECT_EQ(View()->m_dZoom, 4.0);
}

TEST_F(ViewZoomCommands, ComboTextsZoomOrRestoreThePercent)
{
    OpenMap();
    struct Case {
        const char* id;
        const char* text;
        double zoom;        // m_dZoom afterwards
        bool exact;         // the context's zoom equals it
        const char* combo;  // the combo's text afterwards
    };
    const Case cases[] = {
        {"percent", "150%", 1.5, true, "150%"},
        {"plain number", "200", 2.0, true, "200%"},
        {"75% exact", "75%", 0.75, true, "75%"},
        {"100", "100", 1.0, true, "100%"},
        {"empty", "", 1.0, true, "100%"},
        {"letters", "abc", 1.0, true, "100%"},
        {"minus", "-50", 1.0, true, "100%"},
        {"plus", "+50", 1.0, true, "100%"},
        {"exponent", "1e2", 1.0, true, "100%"},
        {"inf", "inf", 1.0, true, "100%"},
        {"nan", "nan", 1.0, true, "100%"},
        {"zero", "0", 1.0, true, "100%"},
        {"six digits", "999999", 25.0, false, "2500%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Command(ID_ZOOM_100);
        TypeInCombo(c.text);
        EXPECT_EQ(View()->m_dZoom, c.zoom);
        if (c.exact) {
            EXPECT_EQ(ContextZoom(), c.zoom);
        }
        EXPECT_EQ(m_services.ZoomComboText(), c.combo);
        EXPECT_EQ(View()->m_bZoomUpdate, 1);
        EXPECT_EQ(View()->m_bExtendScroll, 1);
    }
}

TEST_F(ViewZoomCommands, TypedFactorsOffTheLadderAreFittedToTheGrid)
{
    // A typed 90 in millimetres is drawn at a factor near 0.9 where one
    // grid step is a multiple of 10 pixels; 75 % stays exact.
    OpenMap();
    Drawing()->SetMeasureIndex(8);
    TypeInCombo("90");
    EXPECT_EQ(View()->m_dZoom, 0.9);
    EXPECT_NE(ContextZoom(), 0.9);
    EXPECT_NEAR(ContextZoom(), 0.9, 0.2);
    EXPECT_LE(ContextZoom(), 1.0);
    EXPECT_EQ(m_services.ZoomComboText(), "90%");
    TypeInCombo("75%");
    EXPECT_EQ(ContextZoom(), 0.75);
}

TEST_F(ViewZoomCommands, NamedComboEntriesRunTheirFits)
{
    OpenMap();
    AddMapBox(500, 500, 300, 200);
    struct Case {
        const char* id;
        const char* text;
        int preset;
        int entry;  // the list position that shows the percent afterwards
    };
    const Case cases[] = {
        {"width", "Width", 7, 9},
        {"page", "page", 8, 8},
        {"map", "MAP", 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Command(ID_ZOOM_400);
        TypeInCombo(c.text);
        EXPECT_EQ(View()->m_nZoomPreset, c.preset);
        const std::string strPercent = std::to_string(View()->GetZoomPercent()) + "%";
        EXPECT_EQ(m_services.ZoomComboItems().at(static_cast<size_t>(c.entry)), strPercent);
        EXPECT_EQ(m_services.ZoomComboText(), strPercent);
        // Dropping the list down brings the names back.
        View()->SendMessage(WM_COMMAND,
                            static_cast<WPARAM>(MAKELONG(CVelmoraView::kZoomComboId, CBN_DROPDOWN)),
                            reinterpret_cast<LPARAM>(m_services.GetZoomCombo()->GetSafeHwnd()));
        const std::vector<std::string> expected = {"400%", "200%", "150%", "125%",  "100%", "75%",
                                                   "50%",  "Last", "Page", "Width", "Map"};
        EXPECT_EQ(m_services.ZoomComboItems(), expected);
        EXPECT_EQ(m_services.ZoomComboText(), strPercent);
        // Closing the list up gives the focus back to the map.
        m_services.GetZoomCombo()->SetFocus();
        View()->SendMessage(WM_COMMAND,
                            static_cast<WPARAM>(MAKELONG(CVelmoraView::kZoomComboId, CBN_CLOSEUP)),
                            reinterpret_cast<LPARAM>(m_services.GetZoomCombo()->GetSafeHwnd()));
        Pump();
        EXPECT_EQ(m_driver.Focus(), ViewHwnd());
    }
    Command(ID_ZOOM_150);
    Command(ID_ZOOM_50);
    TypeInCombo("last");
    EXPECT_EQ(View()->m_dZoom, 1.5);
}

TEST_F(ViewZoomCommands, WithoutAComboTheZoomStillWorks)
{
    OpenMap();
    m_services.DestroyZoomCombo();
    Command(ID_ZOOM_200);
    EXPECT_EQ(View()->m_dZoom, 2.0);
    View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(CVelmoraView::kZoomComboId, CBN_KILLFOCUS)),
                        0);
    View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(CVelmoraView::kZoomComboId, CBN_DROPDOWN)),
                        0);
    EXPECT_EQ(View()->m_dZoom, 2.0);
}

TEST_F(ViewZoomCommands, ReCentringKeepsAVisiblePointUnderItsPixel)
{
    OpenMap();
    struct Case {
        const char* id;
        double from;
        double to;
        CPoint pixel;  // where the point is before the change
    };
    const Case cases[] = {
        {"in at the centre", 1.0, 2.0, {400, 300}},
        {"in near a corner", 1.0, 4.0, {37, 522}},
        {"out", 2.0, 0.5, {700, 80}},
        {"deep in", 4.0, 16.0, {611, 299}},
        {"far out", 1.0, 0.06, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->ApplyExactZoom(c.from);
        const CDPoint pt = PagePoint(c.pixel);
        View()->m_bExtendScroll = 0;
        ASSERT_TRUE(View()->SetZoomFactor(c.to));
        View()->ZoomCenterOn(&pt, 1);
        View()->m_bExtendScroll = 1;
        const CPoint ptAfter = DevicePoint(pt);
        // A page smaller than the window is centred instead.
        if (View()->GetContext()->GetScrollOffset()->x == 0.0) {
            EXPECT_NEAR(ptAfter.x, c.pixel.x, 1);
        }
        if (View()->GetContext()->GetScrollOffset()->y == 0.0) {
            EXPECT_NEAR(ptAfter.y, c.pixel.y, 1);
        }
    }
}

TEST_F(ViewZoomCommands, APointOutOfSightComesToTheCentre)
{
    // The landscape page is larger than the window at 100 %; a page point
    // right of and below the window comes to its centre at 400 %.
    OpenMap();
    View()->ApplyExactZoom(1.0);
    const CDPoint pt = PagePoint(CPoint(1000, 700));
    View()->m_bExtendScroll = 0;
    ASSERT_TRUE(View()->SetZoomFactor(4.0));
    View()->ZoomCenterOn(&pt, 1);
    View()->m_bExtendScroll = 1;
    const CPoint ptAfter = DevicePoint(pt);
    EXPECT_NEAR(ptAfter.x, 400, 1);
    EXPECT_NEAR(ptAfter.y, 300, 1);
}

TEST_F(ViewZoomCommands, ZoomBoxClickStepsAtTheClickPoint)
{
    OpenMap();
    Command(ID_ZOOM_BOX);
    EXPECT_EQ(View()->GetContext()->GetMode(), TOOL_ZOOM_BOX);
    EXPECT_EQ(Update(ID_ZOOM_BOX).m_nChecked, 1);
    struct Case {
        const char* id;
        double from;
        bool alt;
        double to;
    };
    const Case cases[] = {
        {"in", 1.0, false, 1.25},
        {"in between steps", 0.9, false, 1.0},
        {"out with Alt", 1.0, true, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->ApplyExactZoom(c.from);
        *View()->GetContext()->GetMarqueeRect() = CDRect();
        View()->m_ptCur = PagePoint(CPoint(600, 150));
        if (c.alt) {
            m_driver.KeyDown(VK_MENU);
            Pump();
        }
        View()->OnZoomBoxRelease();
        if (c.alt) {
            m_driver.KeyUp(VK_MENU);
            Pump();
        }
        EXPECT_EQ(View()->m_dZoom, c.to);
        EXPECT_EQ(ContextZoom(), c.to);
        EXPECT_EQ(View()->m_bZoomUpdate, 1);
        const CPoint ptAfter = DevicePoint(View()->m_ptCur);
        EXPECT_NEAR(ptAfter.x, 400, 1);
        EXPECT_NEAR(ptAfter.y, 300, 1);
    }
}

TEST_F(ViewZoomCommands, ZoomBoxDragShowsTheRectangle)
{
    OpenMap();
    // A box a quarter of the window wide and high fills it afterwards.
    const CDPoint ptA = PagePoint(CPoint(100, 100));
    const CDPoint ptB = PagePoint(CPoint(300, 250));
    *View()->GetContext()->GetMarqueeRect() = CDRect(ptB.x, ptB.y, ptA.x, ptA.y);
    View()->OnZoomBoxRelease();
    // 4 fitted to the grid.
    EXPECT_NEAR(View()->m_dZoom, 4.0, 1e-9);
    EXPECT_NEAR(ContextZoom(), 4.0, 0.4);
    EXPECT_EQ(View()->m_nZoomPreset, 4);
    const CPoint ptCenter = DevicePoint(CDPoint((ptA.x + ptB.x) / 2, (ptA.y + ptB.y) / 2));
    EXPECT_NEAR(ptCenter.x, 400, 1);
    EXPECT_NEAR(ptCenter.y, 300, 1);
}

TEST_F(ViewZoomCommands, WholeMapShowsTheContentAtMostAtActualSize)
{
    OpenMap();
    struct Case {
        const char* id;
        double x, y, w, h;  // one box
        bool fits;          // the box needs less than 100 %
        // How far from the window's centre the box's centre may be: a bar
        // stops at the map's own edge, so the margin Whole Map keeps
        // beyond an edge that reaches past the page cannot be scrolled to.
        double centred = 1.5;
    };
    const Case cases[] = {
        {"small box", 1000, 1000, 300, 200, false},
        {"wide box", 1485, 1050, 2900, 100, true},
        {"tall box", 1485, 1050, 100, 2000, true},
        // Far below one pixel per page unit, where centring rounds.
        {"very tall box", 1485, 1050, 100, 36767, true},
        {"very wide box", 1485, 1050, 48123, 100, true},
        // Shown so small that the margin around it is less than a pixel.
        {"tallest box", 1485, 1050, 100, 71001, true},
        {"widest box", 1485, 1050, 90001, 100, true},
        // Reaching far above (left of) the page, with the far edge between
        // two pixels, as a map arranged Top grows.
        {"box far above the page", 1485, -18170, 100, 38597, true, 2.5},
        {"box high above the page", 1485, -17500, 100, 37000, true, 2.5},
        {"box far left of the page", -17000, 1050, 36000, 100, true, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        AddMapBox(c.x, c.y, c.w, c.h);
        View()->AttachPage(0);
        Command(ID_ZOOM_400);
        Command(ID_ZOOM_WHOLE_MAP);
        EXPECT_EQ(View()->m_nZoomPreset, 9);
        EXPECT_EQ(Update(ID_ZOOM_WHOLE_MAP).m_nChecked, 1);
        if (!c.fits) {
            EXPECT_EQ(View()->m_dZoom, 1.0);
        } else {
            EXPECT_LT(View()->m_dZoom, 1.0);
        }
        const CPoint ptMin = DevicePoint(CDPoint(c.x - c.w / 2, c.y - c.h / 2));
        const CPoint ptMax = DevicePoint(CDPoint(c.x + c.w / 2, c.y + c.h / 2));
        EXPECT_GE(ptMin.x, 0);
        EXPECT_GE(ptMin.y, 0);
        EXPECT_LE(ptMax.x, 800);
        EXPECT_LE(ptMax.y, 600);
        EXPECT_NEAR((ptMin.x + ptMax.x) / 2.0, 400, c.centred);
        EXPECT_NEAR((ptMin.y + ptMax.y) / 2.0, 300, c.centred);
        // The map is drawn where the bars say it is.
        const CDPoint origin = *View()->GetContext()->GetOrigin();
        EXPECT_EQ(Frame()->GetScrollBarCtrl(SB_HORZ)->GetScrollPos(), -origin.x);
        EXPECT_EQ(Frame()->GetScrollBarCtrl(SB_VERT)->GetScrollPos(), -origin.y);
    }
}

TEST_F(ViewZoomCommands, WholeMapOfAnEmptyPageIsActualSize)
{
    OpenMap();
    Command(ID_ZOOM_50);
    Command(ID_ZOOM_WHOLE_MAP);
    EXPECT_EQ(View()->m_dZoom, 1.0);
    EXPECT_EQ(ContextZoom(), 1.0);
}

TEST_F(ViewZoomCommands, PageFitsFollowTheClientSize)
{
    OpenMap();
    const double px = View()->GetContext()->GetPixelsPerUnitX();
    const double py = View()->GetContext()->GetPixelsPerUnitY();
    const double w = View()->GetPageWidth();
    const double h = View()->GetPageHeight();
    Command(ID_ZOOM_PAGE_WIDTH);
    EXPECT_EQ(View()->m_nZoomPreset, 7);
    EXPECT_EQ(Update(ID_ZOOM_PAGE_WIDTH).m_nChecked, 1);
    EXPECT_DOUBLE_EQ(View()->m_dZoom, 800.0 / px / (w + 1.0));
    Command(ID_ZOOM_WHOLE_PAGE);
    EXPECT_EQ(View()->m_nZoomPreset, 8);
    const double dWhole = std::fmin(600.0 / py / (h + 1.0), 800.0 / px / (w + 1.0));
    EXPECT_DOUBLE_EQ(View()->m_dZoom, dWhole);
    // The page fits inside the window.
    const CRect rcPage(DevicePoint(CDPoint(0, 0)), DevicePoint(CDPoint(w, h)));
    EXPECT_GE(rcPage.left, 0);
    EXPECT_GE(rcPage.top, 0);
    EXPECT_LE(rcPage.right, 800);
    EXPECT_LE(rcPage.bottom, 600);
}

TEST_F(ViewZoomCommands, FitsWaitForAClientWithSize)
{
    // In a 0 x 0 client a fit keeps the zoom and becomes the preset; the
    // next size with an area applies it.
    struct Case {
        const char* id;
        UINT command;
        int preset;
    };
    const Case cases[] = {
        {"page width", ID_ZOOM_PAGE_WIDTH, 7},
        {"whole page", ID_ZOOM_WHOLE_PAGE, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        OpenMap();
        Command(ID_ZOOM_150);
        ASSERT_TRUE(SetClientSize(0, 0));
        Command(c.command);
        EXPECT_EQ(View()->m_dZoom, 1.5);
        EXPECT_EQ(ContextZoom(), 1.5);
        EXPECT_EQ(View()->m_nZoomPreset, c.preset);
        ASSERT_TRUE(SetClientSize(800, 600));
        EXPECT_EQ(View()->m_nZoomPreset, c.preset);
        const double px = View()->GetContext()->GetPixelsPerUnitX();
        EXPECT_DOUBLE_EQ(View()->m_dZoom, 800.0 / px / (View()->GetPageWidth() + 1.0));
    }
}

TEST_F(ViewZoomCommands, InThePlaceOfAContainerTheZoomLeavesTheExtentsAlone)
{
    // In the in-place frame the page is never centred and the container's
    // extents stay, whatever the zoom does.
    ASSERT_NE(NewDoc(true), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    View()->m_totalLog = CSize(1234, 567);
    const UINT commands[] = {ID_ZOOM_50, ID_ZOOM_200, ID_ZOOM_WHOLE_PAGE, ID_ZOOM_WHOLE_MAP, ID_ZOOM_OUT};
    for (UINT nID : commands) {
        SCOPED_TRACE(nID);
        Command(nID);
        EXPECT_EQ(*View()->GetContext()->GetScrollOffset(), CDPoint(0.0, 0.0));
        EXPECT_EQ(View()->m_totalLog, CSize(1234, 567));
    }
}

TEST_F(ViewZoomCommands, AZoomHidesTheEditorUntilTheNextPaint)
{
    // While a text is edited, a change of zoom marks the editor to be
    // rebuilt after the next paint and hides it; no change leaves it alone.
    OpenMap();
    CTextEditCtrl* pEditor = View()->GetTextEditor();
    ASSERT_NE(pEditor->GetEditorWindow(), nullptr);
    CShape* pBox = AddBox(500, 500);
    View()->m_pTextEditShape = pBox;
    pEditor->GetEditorWindow()->ShowWindow(SW_SHOWNA);
    Command(ID_ZOOM_100);
    EXPECT_EQ(pEditor->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint, 0);
    EXPECT_TRUE(pEditor->GetEditorWindow()->IsWindowVisible());
    // Before the paint that follows (it takes the mark off).
    View()->SendMessage(WM_COMMAND, ID_ZOOM_200);
    EXPECT_NE(pEditor->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint, 0);
    EXPECT_FALSE(pEditor->GetEditorWindow()->IsWindowVisible());
    Pump();
    View()->m_pTextEditShape = nullptr;
}

TEST_F(ViewZoomCommands, ANewDrawingScaleResetsTheZoom)
{
    // After the document's properties changed the scale, the view returns
    // to 100 % (at most its limit) and remembers the scale it came from.
    OpenMap();
    Command(ID_ZOOM_400);
    ASSERT_EQ(View()->m_dZoomSaved, 1.0);
    EXPECT_TRUE(View()->SetZoomAndScale(4.0, 2.0)) << "the scale changed";
    EXPECT_EQ(View()->m_dZoomSaved, 1.0);
    EXPECT_EQ(View()->GetContext()->GetDrawingScale(), 2.0);
    EXPECT_FALSE(View()->SetZoomAndScale(4.0, 2.0)) << "nothing changed";
    EXPECT_EQ(View()->m_dZoomSaved, 2.0);
    // A damaged scale is never written into the drawing.
    View()->SetZoomAndScale(4.0, kNaN);
    View()->SetZoomAndScale(4.0, -3.0);
    View()->SetZoomAndScale(4.0, 0.0);
    EXPECT_EQ(View()->GetContext()->GetDrawingScale(), 2.0);
    View()->ResetZoom();
    EXPECT_EQ(View()->m_dZoom, 1.0);
    EXPECT_EQ(ContextZoom(), 1.0);
    EXPECT_EQ(View()->m_nZoomPreset, 0);
    EXPECT_EQ(m_services.ZoomComboText(), "100%");
    EXPECT_DOUBLE_EQ(View()->GetContext()->GetPixelsPerScaledUnitX(),
                     View()->GetContext()->GetPixelsPerUnitX() / 2.0);
}

TEST_F(ViewZoomCommands, DamagedPageSizesNeverReachADivision)
{
    // A page of zero, negative or unbounded size zooms up to its limit and
    // back, and every fit gives a finite factor within the limits.
    struct Case {
        const char* id;
        double width;
        double height;
    };
    const Case cases[] = {
        {"zero", 0.0, 0.0},  {"negative", -2100.0, -1.0}, {"infinite", kInf, 2970.0},
        {"NaN", kNaN, kNaN}, {"huge", 1e300, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        AddMapBox(500, 500, 300, 200);
        Drawing()->SetPageWidth(c.width);
        Drawing()->SetPageHeight(c.height);
        View()->AttachPage(0);
        const double dLimit = View()->GetZoomLimit();
        EXPECT_GE(dLimit, 0.01);
        EXPECT_LE(dLimit, 25.0);
        for (int i = 0; i < 20; ++i)
            Command(ID_ZOOM_IN);
        EXPECT_EQ(View()->m_dZoom, dLimit);
        EXPECT_EQ(Update(ID_ZOOM_IN).m_nEnabled, 0);
        for (int i = 0; i < 20; ++i)
            Command(ID_ZOOM_OUT);
        EXPECT_EQ(View()->m_dZoom, 0.01);
        EXPECT_EQ(Update(ID_ZOOM_OUT).m_nEnabled, 0);
        const UINT fits[] = {ID_ZOOM_PAGE_WIDTH, ID_ZOOM_WHOLE_PAGE, ID_ZOOM_WHOLE_MAP};
        for (UINT nID : fits) {
            Command(nID);
            EXPECT_TRUE(std::isfinite(ContextZoom())) << nID;
            EXPECT_GE(View()->m_dZoom, 0.01) << nID;
            EXPECT_LE(View()->m_dZoom, dLimit) << nID;
        }
        // Whole Map still shows the whole box.
        Command(ID_ZOOM_WHOLE_MAP);
        EXPECT_EQ(View()->m_nZoomPreset, 9);
        const CRect rcBox(DevicePoint(CDPoint(350, 400)), DevicePoint(CDPoint(650, 600)));
        EXPECT_GE(rcBox.left, 0);
        EXPECT_GE(rcBox.top, 0);
        EXPECT_LE(rcBox.right, 800);
        EXPECT_LE(rcBox.bottom, 600);
    }
}

}  // namespace
}  // namespace viewtest
