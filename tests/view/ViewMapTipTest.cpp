// The map view's hover tips: which tip the point under the pointer asks
// for (a selected object's control comment, a symbol's name, a map node's
// note or link address), in that order, under which tools and settings
// and on which layers; the pointer's moves over the view showing them
// after the delay and leaving hiding them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewMapTip : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
    }

    CViewContext* Context() { return View()->GetContext(); }
    // What is queued, through the application's own loop step: each
    // message is offered to the windows' pre-translation first, as the
    // program's main loop does (the driver's loop leaves that out).
    void RunAppLoop()
    {
        CWinThread* pApp = AfxGetApp();
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
            pApp->PumpMessage();
        m_driver.RunUntilIdle();
    }
    CMapTipWnd& Tip() { return View()->m_tipWnd; }
    std::string Asked() { return std::string(static_cast<LPCTSTR>(Tip().GetText())); }
    bool Shown() { return ::IsWindowVisible(Tip().GetSafeHwnd()) != FALSE; }

    // The screen point of a page point through the view.
    CPoint ScreenOf(const CDPoint& pt)
    {
        CPoint p = Context()->PageToDevicePoint(pt);
        View()->ClientToScreen(&p);
        return p;
    }
    CPoint ClientOf(const CDPoint& pt) { return Context()->PageToDevicePoint(pt); }

    // A central theme with a text and a note; its marks lie right of it.
    CShape* AddNotedTheme(double x, double y, const char* pszNote)
    {
        CShape* pTheme = AddBox(x, y, 200, 100, "Theme");
        pTheme->SetRole(ROLE_CENTRAL_THEME);
        pTheme->SetDesc(pszNote);
        return pTheme;
    }
    void SetLink(CPaint* pShape, int nKind, const char* pszAddress)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nKind;
        pLink->m_strAddress = pszAddress;
        pShape->ReplaceHyperlink(std::move(pLink));
    }
    // The centre of a node's note mark (nMark 0) or link mark (1), as the
    // marks are laid out: 5 units right of the anchor, 12 pixels wide from
    // a pixel left of the picture, from 5 pixels above the anchor to 8
    // below; the link mark further right by the gap and the note mark's
    // width when there is a note.
    CDPoint MarkCentre(CPaint* pShape, int nMark)
    {
        CDPoint anchor;
        EXPECT_TRUE(pShape->GetMarkAnchor(anchor));
        const double px = Context()->GetPixelSizeX();
        const double py = Context()->GetPixelSizeY();
        const double gap = 5.0 * Context()->GetDrawingScale();
        double x0 = anchor.x + gap;
        if (nMark == 1 && !pShape->GetDesc().IsEmpty())
            x0 += gap + 11 * px;
        return CDPoint(x0 + 5 * px, anchor.y + 1.5 * py);
    }
    // A point inside the mark, off its centre.
    CDPoint InMark(CPaint* pShape, int nMark)
    {
        const CDPoint c = MarkCentre(pShape, nMark);
        return CDPoint(c.x - 4 * Context()->GetPixelSizeX(), c.y + 4 * Context()->GetPixelSizeY());
    }
    // A special symbol with the name: a filled square of the size, its
    // bounds laid out as the page's are (the hit test reads them first).
    CShape* AddSymbol(double x, double y, const char* pszName, double dSize = 40)
    {
        CShape* pSymbol = AddBox(x, y, dSize, dSize);
        pSymbol->SetRole(ROLE_SPECIAL_SYMBOL);
        pSymbol->SetName(pszName);
        pSymbol->GetSection(0)->Filled.SetValue(1);
        pSymbol->UpdateBounds();
        return pSymbol;
    }
    // A control at the local point with the comment; the box shows its
    // control handles.
    void AddControl(CPaint* pShape, const CDPoint& local, const char* pszComment)
    {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(local.x);
        pControl->Y.SetValue(local.y);
        pControl->m_strComment = pszComment;
        pShape->GetControls().push_back(std::move(pControl));
        pShape->SetShowControlHandles(TRUE);
    }
};

TEST_F(ViewMapTip, TheTipIsOwnedByTheViewAndGoesWithIt)
{
    ASSERT_NE(Tip().GetSafeHwnd(), nullptr);
    EXPECT_EQ(Tip().GetOwner(), View());
    EXPECT_FALSE(Shown());
    const HWND hTip = Tip().GetSafeHwnd();
    Doc()->OnCloseDocument();
    Pump();
    EXPECT_FALSE(::IsWindow(hTip));
}

TEST_F(ViewMapTip, AKeyOrAPressInTheViewHidesTheTipAtOnce)
{
    using platform::MouseButton;
    const CPoint pt(20, 20);
    struct Case {
        const char* id;
        std::function<void()> press;
        std::function<void()> release;
    };
    const Case cases[] = {
        {"a key", [&] { m_driver.KeyDown(VK_SHIFT); }, [&] { m_driver.KeyUp(VK_SHIFT); }},
        {"the left button", [&] { m_driver.ButtonDown(ViewHwnd(), pt); },
         [&] { m_driver.ButtonUp(ViewHwnd(), pt); }},
        {"the right button", [&] { m_driver.ButtonDown(ViewHwnd(), pt, MouseButton::Right); },
         [&] {
             // The release asks for the context menu, closed unchosen.
             m_driver.CancelMenu();
             m_driver.ButtonUp(ViewHwnd(), pt, MouseButton::Right);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->SetFocus();
        Tip().ShowTip("Note", 100, 200, FALSE);
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        c.press();
        RunAppLoop();
        EXPECT_FALSE(Shown());
        c.release();
        RunAppLoop();
    }
}

TEST_F(ViewMapTip, ANoteShowsAsLinesAtItsMarksCentre)
{
    CShape* pTheme = AddNotedTheme(800, 800, "Remember\r\nthis");
    View()->UpdateMapTip(InMark(pTheme, 0));
    EXPECT_EQ(Asked(), "Remember\r\nthis");
    EXPECT_TRUE(Tip().IsMultiLine());
    EXPECT_EQ(Tip().GetTipPoint(), ScreenOf(MarkCentre(pTheme, 0)));
    // Off the mark, on the theme itself: no tip.
    View()->UpdateMapTip(CDPoint(800, 800));
    EXPECT_EQ(Asked(), "");
}

TEST_F(ViewMapTip, ALinkShowsItsAddressForTheKindsThatHaveOne)
{
    struct Case {
        const char* id;
        int nKind;
        const char* note;
        std::string asked;
    };
    const Case cases[] = {
        {"a document", LINK_DOCUMENT, "", "maps/plan.tvd"},
        {"a file", LINK_FILE, "", "maps/plan.tvd"},
        {"an internet address", LINK_INTERNET, "", "maps/plan.tvd"},
        {"beside a note", LINK_INTERNET, "Note", "maps/plan.tvd"},
        {"a page has no mark", LINK_PAGE, "", ""},
        {"no link", LINK_NONE, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pTheme = AddNotedTheme(800, 800, c.note);
        SetLink(pTheme, c.nKind, "maps/plan.tvd");
        Tip().Hide();
        View()->UpdateMapTip(InMark(pTheme, 1));
        EXPECT_EQ(Asked(), c.asked);
        if (!c.asked.empty()) {
            EXPECT_TRUE(Tip().IsMultiLine());
            EXPECT_EQ(Tip().GetTipPoint(), ScreenOf(MarkCentre(pTheme, 1)));
        }
        View()->DeleteAllShapes();
    }
}

TEST_F(ViewMapTip, ALinkWithAnEmptyAddressLetsTheNodesBelowAnswer)
{
    CShape* pBelow = AddNotedTheme(800, 800, "");
    SetLink(pBelow, LINK_INTERNET, "http://below.example");
    CShape* pAbove = AddNotedTheme(800, 800, "");
    SetLink(pAbove, LINK_INTERNET, "");
    // Both lie in one place; the empty address on top gives way.
    View()->UpdateMapTip(InMark(pAbove, 1));
    EXPECT_EQ(Asked(), "http://below.example");
}

TEST_F(ViewMapTip, ASymbolShowsItsNameAtThePointOnOneLine)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    pDrawing->GetLayer(2)->Visible = 0;
    pDrawing->GetLayer(3)->Locked = 1;
    struct Case {
        const char* id;
        int nRole;
        int nLayer;
        const char* name;
        std::string asked;
    };
    const Case cases[] = {
        {"a special symbol", ROLE_SPECIAL_SYMBOL, 0, "Important", "Important"},
        {"a quick symbol", ROLE_FIRST_QUICK_SYMBOL + 3, 0, "Priority 1", "Priority 1"},
        {"on a locked layer", ROLE_SPECIAL_SYMBOL, 3, "Locked", "Locked"},
        {"on a hidden layer", ROLE_SPECIAL_SYMBOL, 2, "Hidden", ""},
        {"a plain object", ROLE_NONE, 0, "Plain", ""},
        {"an attached object", ROLE_ATTACHED, 0, "Attached", ""},
        {"a symbol without a name", ROLE_SPECIAL_SYMBOL, 0, "", ""},
    };
    const CDPoint pt(510, 505);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pSymbol = AddSymbol(500, 500, c.name);
        pSymbol->SetRole(c.nRole);
        pSymbol->SetLayer(c.nLayer);
        Tip().Hide();
        View()->UpdateMapTip(pt);
        EXPECT_EQ(Asked(), c.asked);
        if (!c.asked.empty()) {
            EXPECT_FALSE(Tip().IsMultiLine());
            EXPECT_EQ(Tip().GetTipPoint(), ScreenOf(pt));
        }
        View()->DeleteAllShapes();
    }
}

TEST_F(ViewMapTip, TheTopmostSymbolAnswers)
{
    // Two squares of 100 overlapping by 40; the outline counts within 10
    // pixels, so the point on the lower one alone keeps further off.
    AddSymbol(500, 500, "Lower", 100);
    AddSymbol(560, 500, "Upper", 100);
    const double px = Context()->GetPixelSizeX();
    View()->UpdateMapTip(CDPoint(530, 500));
    EXPECT_EQ(Asked(), "Upper");
    View()->UpdateMapTip(CDPoint(510 - 15 * px, 500));
    EXPECT_EQ(Asked(), "Lower");
}

TEST_F(ViewMapTip, ControlCommentsShowUnderTheSelectionAndShapeToolsOnly)
{
    CShape* pBox = AddBox(500, 500, 200, 100);
    AddControl(pBox, CDPoint(50, 25), "Drag to bend");
    View()->SelectShape(pBox, TRUE);
    const CDPoint control = pBox->LocalToPage(CDPoint(50, 25));
    struct Case {
        const char* id;
        int nTool;
        bool bShows;
    };
    const Case cases[] = {
        {"select", TOOL_SELECT, true},
        {"rotate", TOOL_ROTATE, true},
        {"rectangle", TOOL_RECTANGLE, true},
        {"ellipse", TOOL_ELLIPSE, true},
        {"connector", TOOL_CONNECTOR, true},
        {"direct connector", TOOL_DIRECT_CONNECTOR, true},
        {"spline", TOOL_SPLINE, false},
        {"line", TOOL_LINE, false},
        {"text box", TOOL_TEXT_BOX, false},
        {"zoom box", TOOL_ZOOM_BOX, false},
        {"scroll hand", TOOL_SCROLL_HAND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Context()->SetTool(c.nTool);
        Tip().Hide();
        // Near the control, not on it: the tip stands at the control.
        View()->UpdateMapTip(CDPoint(control.x + 1, control.y - 1));
        EXPECT_EQ(Asked(), c.bShows ? "Drag to bend" : "");
        if (c.bShows) {
            EXPECT_FALSE(Tip().IsMultiLine());
            EXPECT_EQ(Tip().GetTipPoint(), ScreenOf(control));
        }
    }
    // An object that is not selected shows none.
    Context()->SetTool(TOOL_SELECT);
    View()->DeselectAll();
    View()->UpdateMapTip(control);
    EXPECT_EQ(Asked(), "");
}

TEST_F(ViewMapTip, TheSearchesAnswerInTheirOrder)
{
    // A symbol over a theme's note mark, a selected box's controls over
    // the symbol: one with a comment, one without. A control answers within
    // 10 pixels, so the bare one lies on the mark (12 pixels wide) and the
    // commented one 16 pixels left of it.
    CShape* pTheme = AddNotedTheme(800, 800, "The note");
    const CDPoint centre = MarkCentre(pTheme, 0);
    const double px = Context()->GetPixelSizeX();
    const CDPoint mark(centre.x - 12 * px, centre.y);
    const CDPoint bare(centre.x + 4 * px, centre.y);
    AddSymbol(centre.x, centre.y, "The symbol");
    CShape* pBox = AddBox(centre.x + 100, centre.y + 50, 200, 100);
    AddControl(pBox, pBox->PageToLocal(mark), "The comment");
    AddControl(pBox, pBox->PageToLocal(bare), "");
    View()->SelectShape(pBox, TRUE);
    struct Case {
        const char* id;
        CDPoint pt;
        BOOL bSymbols;
        BOOL bNotes;
        std::string asked;
    };
    const Case cases[] = {
        {"the comment first", mark, TRUE, TRUE, "The comment"},
        {"the comment whatever the settings", mark, FALSE, FALSE, "The comment"},
        {"an empty comment: the symbol", bare, TRUE, TRUE, "The symbol"},
        {"symbols off: the note", bare, FALSE, TRUE, "The note"},
        {"notes off too: nothing", bare, FALSE, FALSE, ""},
        {"notes off: the symbol still", bare, TRUE, FALSE, "The symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_services.m_bSymbolTips = c.bSymbols;
        m_services.m_bNoteTips = c.bNotes;
        Tip().Hide();
        View()->UpdateMapTip(c.pt);
        EXPECT_EQ(Asked(), c.asked);
    }
}

TEST_F(ViewMapTip, WithNoteTipsOffNeitherMarkShowsATip)
{
    CShape* pTheme = AddNotedTheme(800, 800, "Note");
    SetLink(pTheme, LINK_INTERNET, "http://example.com");
    m_services.m_bNoteTips = FALSE;
    for (int nMark : {0, 1}) {
        SCOPED_TRACE(nMark);
        View()->UpdateMapTip(InMark(pTheme, nMark));
        EXPECT_EQ(Asked(), "");
    }
}

TEST_F(ViewMapTip, NothingUnderThePointHidesTheTipAtOnce)
{
    CShape* pTheme = AddNotedTheme(800, 800, "Note");
    View()->UpdateMapTip(InMark(pTheme, 0));
    m_driver.Advance(500);
    ASSERT_TRUE(Shown());
    View()->UpdateMapTip(CDPoint(100, 100));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Asked(), "");
}

TEST_F(ViewMapTip, AMegabyteNoteAsksForItsFirstThousandCharacters)
{
    std::string note(1024 * 1024, 'n');
    note[10] = '\n';
    CShape* pTheme = AddNotedTheme(800, 800, note.c_str());
    View()->UpdateMapTip(InMark(pTheme, 0));
    EXPECT_EQ(Asked(), note.substr(0, 1000) + "...");
    // A move within the mark asks for the same tip at the same place: the
    // delay goes on.
    m_driver.Advance(300);
    View()->UpdateMapTip(MarkCentre(pTheme, 0));
    m_driver.Advance(200);
    EXPECT_TRUE(Shown());
}

TEST_F(ViewMapTip, ThePointerRestingOnAMarkShowsTheTipAndLeavingHidesIt)
{
    CShape* pTheme = AddNotedTheme(800, 800, "Resting");
    m_driver.MoveMouse(ViewHwnd(), ClientOf(InMark(pTheme, 0)));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Asked(), "Resting");
    EXPECT_FALSE(Shown());
    m_driver.Advance(500);
    EXPECT_TRUE(Shown());
    // The current point follows the pointer.
    const CPoint dev = ClientOf(InMark(pTheme, 0));
    CDPoint page(dev.x, dev.y);
    Context()->DeviceToPagePoint(page);
    EXPECT_DOUBLE_EQ(View()->m_ptCur.x, page.x);
    EXPECT_DOUBLE_EQ(View()->m_ptCur.y, page.y);
    // Off the view: the leave notification hides it.
    m_driver.MoveMouseOnScreen(CPoint(1, 1));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(View()->m_bTrackingLeave, 0);
}

TEST_F(ViewMapTip, MovesDuringAButtonOperationAskForNoTip)
{
    CShape* pTheme = AddNotedTheme(800, 800, "Busy");
    View()->SetCapture();
    m_driver.MoveMouse(ViewHwnd(), ClientOf(InMark(pTheme, 0)));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Asked(), "");
    ::ReleaseCapture();
    m_driver.MoveMouse(ViewHwnd(), ClientOf(MarkCentre(pTheme, 0)));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Asked(), "Busy");
}

}  // namespace
}  // namespace viewtest
