// The map view's cursor and status prompt: the tool's cursor, the resize
// cursors by the handle's angle on the page, the hover rules of the tools
// over handles, selected objects, links and guides, the connector tools'
// glue search (with glue on and off, and its frame in pixels), Space's
// open hand, the cursors of captured gestures, the status bar's text, and
// the cursor resources themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/StatusBar.h"
#include "platform/user/Cursor.h"
#include "platform/user/Icon.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

double Deg(double d)
{
    return d * kPi / 180.0;
}

TEST(ViewCursorRules, ToolCursors)
{
    struct Row {
        const char* id;
        int nTool;
        BOOL bAlt;
        int nCursor;
    };
    const Row rows[] = {
        {"select", TOOL_SELECT, FALSE, IDC_CUR_ARROW},
        {"rotate", TOOL_ROTATE, FALSE, IDC_CUR_ARROW},
        {"edit text", TOOL_EDIT_TEXT, FALSE, IDC_CUR_DRAW_TEXT},
        {"text box", TOOL_TEXT_BOX, FALSE, IDC_CUR_DRAW_TEXT},
        {"sector", TOOL_SECTOR, FALSE, IDC_CUR_DRAW_SECTOR},
        {"line", TOOL_LINE, FALSE, IDC_CUR_DRAW_LINE},
        {"arc", TOOL_ARC, FALSE, IDC_CUR_DRAW_ARC},
        {"rectangle", TOOL_RECTANGLE, FALSE, IDC_CUR_DRAW_RECTANGLE},
        {"spline", TOOL_SPLINE, FALSE, IDC_CUR_DRAW_SPLINE},
        {"ellipse", TOOL_ELLIPSE, FALSE, IDC_CUR_DRAW_ELLIPSE},
        {"zoom in", TOOL_ZOOM_BOX, FALSE, IDC_CUR_ZOOM_IN},
        {"zoom out with alt", TOOL_ZOOM_BOX, TRUE, IDC_CUR_ZOOM_OUT},
        {"connector", TOOL_CONNECTOR, FALSE, IDC_CUR_CONNECTOR},
        {"direct connector", TOOL_DIRECT_CONNECTOR, FALSE, IDC_CUR_LINE},
        {"scroll hand", TOOL_SCROLL_HAND, FALSE, IDC_CUR_HAND_OPEN},
        {"connection point", TOOL_CONNECTION_POINT, FALSE, IDC_CUR_ARROW},
        {"insert vertex", TOOL_INSERT_VERTEX, TRUE, IDC_CUR_ARROW},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CVelmoraView::GetToolCursor(row.nTool, row.bAlt), row.nCursor);
    }
}

TEST(ViewCursorRules, AngleRule)
{
    struct Row {
        const char* id;
        double a;
        int nSize;
        int nControl;
    };
    const Row rows[] = {
        {"0", 0.0, IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_NS},
        {"21.9", Deg(21.9), IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_NS},
        {"on 22", Deg(22.0), IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE},
        {"45", Deg(45.0), IDC_CUR_SIZE_NS, IDC_CUR_SIZE_NESW},
        {"on 67", Deg(67.0), IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE},
        {"90", Deg(90.0), IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE},
        {"on 112", Deg(112.0), IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE},
        {"135", Deg(135.0), IDC_CUR_SIZE_WE, IDC_CUR_SIZE_NWSE},
        {"on 157", Deg(157.0), IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE},
        {"165", Deg(165.0), IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_NS},
        // Folded by half turns: 225 is 45, -45 is 135.
        {"225", Deg(225.0), IDC_CUR_SIZE_NS, IDC_CUR_SIZE_NESW},
        {"-45", Deg(-45.0), IDC_CUR_SIZE_WE, IDC_CUR_SIZE_NWSE},
        {"far off", Deg(45.0) + 1000.0 * kPi, IDC_CUR_SIZE_NS, IDC_CUR_SIZE_NESW},
        {"not finite", std::nan(""), IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_NS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CVelmoraView::GetAngleCursor(row.a, FALSE), row.nSize);
        EXPECT_EQ(CVelmoraView::GetAngleCursor(row.a, TRUE), row.nControl);
    }
}

TEST(ViewCursorRules, StatusLineIsOneLine)
{
    EXPECT_STREQ(static_cast<LPCTSTR>(CVelmoraView::MakeStatusLine("http://a.example/\r\nnext\tline")),
                 "http://a.example/  next line");
    CString strLong;
    for (int i = 0; i < 5000; ++i)
        strLong += static_cast<char>('a' + i % 26);
    const CString strLine = CVelmoraView::MakeStatusLine(strLong);
    EXPECT_EQ(strLine.GetLength(), CVelmoraView::kMaxStatusText);
    EXPECT_EQ(strLine.Right(3), CString("..."));
    // Bytes above 0x7F stay as the code page has them.
    EXPECT_STREQ(static_cast<LPCTSTR>(CVelmoraView::MakeStatusLine("caf\xE9\x81")), "caf\xE9\x81");
}

// Every cursor of the view loads as a 32 x 32 cursor with its hot spot, and
// the hot spot lies on the figure (within its bounds).
TEST(ViewCursorResources, LoadWithTheirHotSpots)
{
    struct Row {
        int nId;
        int x;
        int y;
    };
    const Row rows[] = {{103, 0, 0},  {105, 0, 0}, {107, 5, 5},   {130, 5, 5},   {131, 6, 8},   {138, 4, 4},
                        {142, 5, 5},  {143, 6, 4}, {144, 16, 15}, {146, 16, 15}, {147, 11, 13}, {148, 15, 19},
                        {149, 10, 8}, {190, 5, 5}, {191, 5, 5},   {192, 5, 5},   {193, 5, 5},   {194, 5, 5},
                        {195, 5, 5},  {214, 5, 5}, {215, 9, 6},   {246, 6, 4},   {253, 0, 0},   {254, 5, 0},
                        {255, 5, 5},  {264, 0, 0}, {268, 3, 6},   {314, 6, 6},   {315, 6, 6},   {335, 10, 10},
                        {374, 6, 6},  {379, 0, 0}, {1195, 0, 0},  {1196, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nId);
        HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(row.nId));
        ASSERT_NE(hCursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(hCursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(static_cast<int>(info.xHotspot), row.x);
        EXPECT_EQ(static_cast<int>(info.yHotspot), row.y);
        SIZE size{};
        ASSERT_TRUE(GetIconSize(hCursor, &size));
        EXPECT_EQ(size.cx, 32);
        EXPECT_EQ(size.cy, 32);
        // The figure: the pixels the mask does not leave clear.
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hdc, info.hbmMask);
        int nLeft = 32, nTop = 32, nRight = -1, nBottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((GetPixel(hdc, x, y) & 0xFFFFFF) == 0) {
                    nLeft = std::min(nLeft, x);
                    nTop = std::min(nTop, y);
                    nRight = std::max(nRight, x);
                    nBottom = std::max(nBottom, y);
                }
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
        EXPECT_TRUE(row.x >= nLeft && row.x <= nRight && row.y >= nTop && row.y <= nBottom)
            << "figure " << nLeft << "," << nTop << " to " << nRight << "," << nBottom;
        DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
    }
}

class ViewCursor : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        ASSERT_TRUE(m_statusBar.Create(m_pMain));
        static const UINT kPanes[] = {ID_SEPARATOR};
        m_statusBar.SetIndicators(kPanes, 1);
        Pump();
    }
    void TearDown() override
    {
        for (UINT vk : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_SPACE})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                m_driver.KeyUp(vk);
        m_driver.RunUntilIdle();
        if (m_statusBar.GetSafeHwnd() != nullptr)
            m_statusBar.DestroyWindow();
        ViewFixture::TearDown();
    }

    CViewContext* Context() { return View()->GetContext(); }
    void SetTool(int nTool) { Context()->SetTool(nTool); }
    CPoint ClientOf(const CDPoint& pt) { return Context()->PageToDevicePoint(pt); }
    // The cursor for the page point, as a move there chooses it.
    int CursorAt(const CDPoint& pt)
    {
        View()->UpdateCursor(pt);
        return View()->m_nCursorId;
    }
    // Keys held (as the message being handled sees them) or let go.
    void Hold(UINT vk)
    {
        m_driver.KeyDown(vk);
        m_driver.RunUntilIdle();
    }
    void Release(UINT vk)
    {
        m_driver.KeyUp(vk);
        m_driver.RunUntilIdle();
    }
    std::string Status()
    {
        CString str;
        m_statusBar.GetWindowText(str);
        return std::string(static_cast<LPCTSTR>(str));
    }
    void SetLink(CPaint* pShape, int nKind, const char* pszAddress)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nKind;
        pLink->m_strAddress = pszAddress;
        pShape->ReplaceHyperlink(std::move(pLink));
    }
    CGuide* AddGuide(bool bHorizontal, double at)
    {
        const CDPoint point = bHorizontal ? CDPoint(0.0, at) : CDPoint(at, 0.0);
        auto* pGuide = static_cast<CGuide*>(
            AddShape(std::make_unique<CGuide>(View()->GetPageGroup(), point, bHorizontal ? 1 : 0)));
        pGuide->SetInteractionState(INTERACT_IDLE);
        return pGuide;
    }
    // A box as AddBox makes it, filled (its inside hits) and with its
    // bounds laid out, as the page's are.
    CShape* Box(double x, double y, double w = 120.0, double h = 60.0)
    {
        CShape* pBox = AddBox(x, y, w, h);
        pBox->GetSection(0)->Filled.SetValue(1);
        pBox->UpdateBounds();
        return pBox;
    }
    // A page point a little inside the box, off its connection points.
    static CDPoint Inside(const CShape* pBox)
    {
        const CTransformCells& t = *pBox->GetTransformCells();
        return CDPoint(t.PinX.GetValue() - t.Width.GetValue() / 4,
                       t.PinY.GetValue() - t.Height.GetValue() / 4);
    }

    CStatusBar m_statusBar;
};

// Hover over the Select tool's page: paper, an object, a selected one, a
// linked one (locked too), a guide; Ctrl over an object copies.
TEST_F(ViewCursor, SelectHoverRules)
{
    CShape* pPlain = Box(400, 400);
    CShape* pLinked = Box(800, 400);
    SetLink(pLinked, LINK_INTERNET, "http://example.com/page");
    AddGuide(true, 1200);
    SetTool(TOOL_SELECT);

    EXPECT_EQ(CursorAt(CDPoint(1500, 900)), IDC_CUR_ARROW);
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(CursorAt(Inside(pPlain)), IDC_CUR_MOVE);
    EXPECT_EQ(CursorAt(Inside(pLinked)), IDC_CUR_LINK);
    EXPECT_EQ(Status(), "http://example.com/page");
    EXPECT_EQ(CursorAt(CDPoint(300, 1200)), IDC_CUR_SIZE_NS);
    Hold(VK_CONTROL);
    EXPECT_EQ(CursorAt(Inside(pPlain)), IDC_CUR_COPY);
    EXPECT_EQ(CursorAt(Inside(pLinked)), IDC_CUR_LINK);
    Release(VK_CONTROL);
    // The class cursor is the one chosen.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLong(ViewHwnd(), GCL_HCURSOR)),
              ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_LINK)));
}

// The size handles of a selected box by index, plain and turned by 30
// degrees, and the limit of 25 selected objects.
TEST_F(ViewCursor, SizeHandlesByAngleAndSelectionLimit)
{
    CShape* pBox = Box(600, 600, 300, 200);
    SetTool(TOOL_SELECT);
    View()->SelectShape(pBox);
    const int plain[] = {IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_WE, IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_NS,
                         IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_WE, IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_NS};
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CursorAt(pBox->GetHandlePagePoint(n)), plain[n]);
    }
    pBox->GetTransformCells()->Angle.SetValue(Deg(30.0));
    pBox->UpdateBounds();
    EXPECT_EQ(CursorAt(pBox->GetHandlePagePoint(0)), IDC_CUR_SIZE_NS);
    EXPECT_EQ(CursorAt(pBox->GetHandlePagePoint(1)), IDC_CUR_SIZE_NWSE);
    pBox->GetTransformCells()->Angle.SetValue(0.0);
    pBox->UpdateBounds();

    // 24 more selected make 25: handles still count; a 26th hides them.
    for (int i = 0; i < 24; ++i)
        View()->SelectShape(Box(2000 + 10.0 * i, 2500, 5, 5));
    EXPECT_EQ(CursorAt(pBox->GetHandlePagePoint(2)), IDC_CUR_SIZE_NESW);
    View()->SelectShape(Box(2500, 2500, 5, 5));
    EXPECT_NE(CursorAt(pBox->GetHandlePagePoint(2)), IDC_CUR_SIZE_NESW);
}

// A control handle moving along one axis takes the control column of the
// angle rule; on both axes the four-headed arrow.
TEST_F(ViewCursor, ControlHandles)
{
    CShape* pBox = Box(600, 600, 300, 200);
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetValue(150);
    pControl->Y.SetValue(50);
    CShapeControl* pRow = pControl.get();
    pBox->GetControls().push_back(std::move(pControl));
    SetTool(TOOL_SELECT);
    View()->SelectShape(pBox);
    const CDPoint at = pBox->LocalToPage(CDPoint(150, 50));
    struct Row {
        const char* id;
        int x;
        int y;
        int nCursor;
    };
    const Row rows[] = {{"x only", 1, 0, IDC_CUR_SIZE_NS},
                        {"y only", 0, 1, IDC_CUR_SIZE_WE},
                        {"both", 1, 1, IDC_CUR_MOVE_POINT},
                        {"neither", 0, 0, IDC_CUR_MOVE_POINT}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        pRow->XBehaviour.SetValue(static_cast<BYTE>(row.x));
        pRow->YBehaviour.SetValue(static_cast<BYTE>(row.y));
        EXPECT_EQ(CursorAt(at), row.nCursor);
    }
}

// The other tools' groups over a selected box, an unselected one and the
// paper, with the keys that change them.
TEST_F(ViewCursor, ToolGroups)
{
    CShape* pSelected = Box(600, 600, 300, 200);
    CShape* pOther = Box(1400, 600, 300, 200);
    View()->SelectShape(pSelected);
    // A point on the selected box's top outline, between its handles.
    const CDPoint ptOutline = pSelected->LocalToPage(CDPoint(75, 0));
    const CDPoint ptPaper(2000, 2000);
    struct Row {
        const char* id;
        int nTool;
        UINT vkHeld;
        CDPoint pt;
        int nCursor;
    };
    const Row rows[] = {
        {"line on paper", TOOL_LINE, 0, ptPaper, IDC_CUR_DRAW_LINE},
        // The path tools take a selected object by its frame only.
        {"line on the selected frame", TOOL_LINE, 0, ptOutline, IDC_CUR_MOVE},
        {"line with ctrl", TOOL_LINE, VK_CONTROL, ptOutline, IDC_CUR_COPY},
        {"line inside the selected", TOOL_LINE, 0, Inside(pSelected), IDC_CUR_DRAW_LINE},
        {"line over another", TOOL_LINE, 0, Inside(pOther), IDC_CUR_DRAW_LINE},
        {"rectangle over the selected", TOOL_RECTANGLE, 0, Inside(pSelected), IDC_CUR_MOVE},
        {"rectangle over another", TOOL_RECTANGLE, 0, Inside(pOther), IDC_CUR_DRAW_RECTANGLE},
        {"ellipse with ctrl", TOOL_ELLIPSE, VK_CONTROL, Inside(pSelected), IDC_CUR_COPY},
        {"edit text with ctrl selects", TOOL_EDIT_TEXT, VK_CONTROL, Inside(pOther), IDC_CUR_COPY},
        {"edit text on paper", TOOL_EDIT_TEXT, 0, ptPaper, IDC_CUR_DRAW_TEXT},
        {"insert vertex on the outline", TOOL_INSERT_VERTEX, 0, ptOutline, IDC_CUR_INSERT_VERTEX},
        {"split with ctrl", TOOL_INSERT_VERTEX, VK_CONTROL, ptOutline, IDC_CUR_SPLIT_VERTEX},
        {"insert vertex on paper", TOOL_INSERT_VERTEX, 0, ptPaper, IDC_CUR_ARROW},
        {"zoom box", TOOL_ZOOM_BOX, 0, Inside(pSelected), IDC_CUR_ZOOM_IN},
        {"scroll hand", TOOL_SCROLL_HAND, 0, Inside(pSelected), IDC_CUR_HAND_OPEN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetTool(row.nTool);
        if (row.vkHeld != 0)
            Hold(row.vkHeld);
        EXPECT_EQ(CursorAt(row.pt), row.nCursor);
        if (row.vkHeld != 0)
            Release(row.vkHeld);
    }
}

// Space held shows the open hand without a button; a pan under capture
// shows the closed hand at once.
TEST_F(ViewCursor, SpaceAndPan)
{
    CShape* pBox = Box(400, 400);
    SetTool(TOOL_SELECT);
    Hold(VK_SPACE);
    EXPECT_EQ(CursorAt(Inside(pBox)), IDC_CUR_HAND_OPEN);
    ::SetCapture(ViewHwnd());
    Context()->SetInteractionMode(modePan);
    EXPECT_EQ(CursorAt(Inside(pBox)), IDC_CUR_HAND_CLOSED);
    EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_HAND_CLOSED)));
    ::ReleaseCapture();
    Context()->SetInteractionMode(modeIdle);
    Release(VK_SPACE);
    EXPECT_EQ(CursorAt(Inside(pBox)), IDC_CUR_MOVE);
}

// The cursors of captured gestures by mode; a mode without its own keeps
// the cursor the press left.
TEST_F(ViewCursor, CapturedModes)
{
    CGuide* pGuide = AddGuide(false, 700);
    SetTool(TOOL_SELECT);
    ::SetCapture(ViewHwnd());
    struct Row {
        const char* id;
        int nMode;
        int nTool;
        int nCursor;
    };
    const Row rows[] = {
        {"connection point", modeMoveConnectionPoint, TOOL_CONNECTION_POINT, IDC_CUR_MOVE_POINT},
        {"rubber band", modeRubberBand, TOOL_SELECT, IDC_CUR_RUBBER_BAND},
        {"zoom box", modeRubberBand, TOOL_ZOOM_BOX, IDC_CUR_ZOOM_IN},
        {"move", modeMoveObjects, TOOL_SELECT, IDC_CUR_MOVE},
        {"new guide", modeDragNewGuide, TOOL_SELECT, IDC_CUR_SIZE_WE},
        {"pan", modePan, TOOL_SELECT, IDC_CUR_HAND_CLOSED},
        {"resize keeps it", modeResizeObjects, TOOL_SELECT, IDC_CUR_HAND_CLOSED},
    };
    View()->m_pHitShape = pGuide;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetTool(row.nTool);
        Context()->SetInteractionMode(row.nMode);
        EXPECT_EQ(CursorAt(CDPoint(100, 100)), row.nCursor);
        EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(row.nCursor)));
    }
    // A control drag that began on the four-headed arrow shows the cross.
    Context()->SetInteractionMode(modeDragControlHandle);
    View()->m_nCursorId = IDC_CUR_MOVE_POINT;
    EXPECT_EQ(CursorAt(CDPoint(100, 100)), IDC_CUR_CROSS_CONTROL);
    // A cursor that does not load leaves the one shown (the id is taken).
    View()->m_nCursorId = 9999;
    EXPECT_EQ(CursorAt(CDPoint(100, 100)), 9999);
    EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_CROSS_CONTROL)));
    EXPECT_EQ(View()->m_hCursor, ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_CROSS_CONTROL)));
    View()->m_pHitShape = nullptr;
    Context()->SetInteractionMode(modeIdle);
    ::ReleaseCapture();
}

// The connector tools' glue search: a connection point and the whole
// object, with their frames in device pixels; nothing while glue is off.
TEST_F(ViewCursor, GlueSearchOnAndOff)
{
    CShape* pBox = Box(600, 600, 300, 200);
    SetTool(TOOL_CONNECTOR);
    // The box's right side has a connection point.
    const CDPoint ptRight = pBox->LocalToPage(CDPoint(300, 100));
    EXPECT_EQ(CursorAt(ptRight), IDC_CUR_CONNECTOR_GLUE);
    EXPECT_EQ(View()->m_pGlueTarget, pBox);
    const CPoint dev = ClientOf(ptRight);
    EXPECT_EQ(View()->m_rcGlueFeedback, CRect(dev.x - 5, dev.y - 5, dev.x + 5, dev.y + 5));
    // The centre glues the whole object: its corners' frame.
    EXPECT_EQ(CursorAt(CDPoint(600, 600)), IDC_CUR_CONNECTOR_GLUE);
    const CPoint tl = ClientOf(CDPoint(450, 500));
    const CPoint br = ClientOf(CDPoint(750, 700));
    EXPECT_EQ(View()->m_rcGlueFeedback, CRect(tl.x, tl.y, br.x, br.y));
    SetTool(TOOL_DIRECT_CONNECTOR);
    EXPECT_EQ(CursorAt(ptRight), IDC_CUR_LINE_GLUE);

    // Glue off: no target, no frame, the tool's cursor.
    Context()->SetGlueOn(FALSE);
    SetTool(TOOL_CONNECTOR);
    EXPECT_EQ(CursorAt(ptRight), IDC_CUR_CONNECTOR);
    EXPECT_EQ(View()->m_pGlueTarget, nullptr);
    EXPECT_TRUE(View()->m_rcGlueFeedback.IsRectEmpty());
    EXPECT_EQ(CursorAt(CDPoint(600, 600)), IDC_CUR_CONNECTOR);
    Context()->SetGlueOn(TRUE);
    // Away from anything: nothing either.
    EXPECT_EQ(CursorAt(CDPoint(2000, 2000)), IDC_CUR_CONNECTOR);
    EXPECT_EQ(View()->m_pGlueTarget, nullptr);
}

// The Connection Point tool: a point under the pointer, an object, and
// empty paper with one object selected.
TEST_F(ViewCursor, ConnectionPointTool)
{
    CShape* pBox = Box(600, 600, 300, 200);
    CShape* pOther = Box(1400, 600, 300, 200);
    SetTool(TOOL_CONNECTION_POINT);
    EXPECT_EQ(CursorAt(pBox->LocalToPage(CDPoint(300, 100))), IDC_CUR_MOVE_POINT);
    EXPECT_EQ(View()->m_pGlueTarget, pBox);
    EXPECT_EQ(CursorAt(Inside(pOther)), IDC_CUR_CONNECTION_POINT);
    EXPECT_EQ(View()->m_pGlueTarget, pOther);
    EXPECT_EQ(CursorAt(CDPoint(2000, 2000)), IDC_CUR_ARROW);
    View()->SelectShape(pBox);
    EXPECT_EQ(CursorAt(CDPoint(2000, 2000)), IDC_CUR_CONNECTION_POINT);
    EXPECT_EQ(View()->m_pGlueTarget, pBox);
}

// Through the driver: a move over a linked box shows the pointing hand
// (the class cursor shows from the next move on) and the address in the
// status bar, one line however long and broken.
TEST_F(ViewCursor, MovesOverALink)
{
    CShape* pLinked = Box(600, 600);
    CString strAddress = "http://example.com/";
    for (int i = 0; i < 300; ++i)
        strAddress += "segment/";
    strAddress += "\r\nsecond line";
    SetLink(pLinked, LINK_INTERNET, strAddress);
    SetTool(TOOL_SELECT);
    const CPoint pt = ClientOf(Inside(pLinked));
    // Each move runs alone: queued moves merge into one.
    m_driver.MoveMouse(ViewHwnd(), pt);
    m_driver.RunUntilIdle();
    m_driver.MoveMouse(ViewHwnd(), CPoint(pt.x + 1, pt.y));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_LINK)));
    const std::string strStatus = Status();
    EXPECT_EQ(strStatus.size(), static_cast<size_t>(CVelmoraView::kMaxStatusText));
    EXPECT_EQ(strStatus.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(strStatus.rfind("http://example.com/segment/", 0), 0u);
    // Off the box: the arrow and "Ready".
    m_driver.MoveMouse(ViewHwnd(), CPoint(5, 5));
    m_driver.RunUntilIdle();
    m_driver.MoveMouse(ViewHwnd(), CPoint(6, 5));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_ARROW)));
    EXPECT_EQ(Status(), "Ready");
}

}  // namespace
}  // namespace viewtest
