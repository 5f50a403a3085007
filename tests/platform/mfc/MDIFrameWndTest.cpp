// The MDI frame and its children: children made by the template, activation
// (by call, by click, by the window list), the next child, maximising with
// the frame's caption, cascade and tile, closing, two windows of one
// document, the frame's menu bar following the active child, and a failed
// open that leaves nothing behind.
#include "platform/mfc/MDIFrameWnd.h"

#include <algorithm>

#include "platform/mfc/DocCommands.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/MdiFixture.h"
#include "tests/support/TestEnv.h"

namespace mfctest {
namespace {

RECT WindowRectIn(HWND hWnd, HWND hWndParent)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    POINT pt = {rc.left, rc.top};
    ::ScreenToClient(hWndParent, &pt);
    ::OffsetRect(&rc, pt.x - rc.left, pt.y - rc.top);
    return rc;
}

CFrameWnd* FirstFrameOf(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos != nullptr ? pDoc->GetNextView(pos)->GetParentFrame() : nullptr;
}

}  // namespace

TEST_F(MdiTest, ChildrenComeActivateTakeTheMenuAndGo)
{
    EXPECT_EQ(BarText(), "&File|&Test");
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App");
    EXPECT_EQ(m_pMain->GetActiveFrame(), m_pMain);

    CNoteDoc* pDocs[3] = {NewNote(), NewNote(), NewNote()};
    ASSERT_NE(pDocs[2], nullptr);
    EXPECT_EQ(CNoteChild::s_nLive, 3);
    ASSERT_EQ(Children().size(), 3u);
    // The newest is active, on top, captioned with its document, and its
    // template's menu is on the frame's bar.
    CNoteChild* pThird = Active();
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(Children().front(), pThird->m_hWnd);
    EXPECT_EQ(Caption(pThird->m_hWnd), "Note3");
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - Note3");
    EXPECT_EQ(m_pMain->GetActiveFrame(), pThird);
    EXPECT_EQ(pThird->GetActiveDocument(), pDocs[2]);
    EXPECT_EQ(BarText(), "&File|&Test|&Window");
    EXPECT_EQ(::GetMenu(m_pMain->m_hWnd), m_pMdiTemplate->m_hMenuShared);

    struct Step {
        const char* id;
        int nActivate;  // -1: MDINext
        const char* expectedActive;
    };
    const Step steps[] = {
        {"activate the first", 0, "Note1"},
        {"next goes below", -1, "Note3"},
        {"next again", -1, "Note2"},
        {"activate the active one", 1, "Note2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        if (step.nActivate >= 0) {
            m_pMain->MDIActivate(FirstFrameOf(pDocs[step.nActivate]));
        } else {
            m_pMain->MDINext();
        }
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Caption(Active()->m_hWnd), step.expectedActive);
        EXPECT_EQ(Children().front(), Active()->m_hWnd);
        EXPECT_EQ(Caption(m_pMain->m_hWnd), std::string("Note App - ") + step.expectedActive);
    }

    // Closing the active child activates another; the last one going gives
    // the frame its own menu and title back.
    Active()->SendMessage(WM_CLOSE);
    EXPECT_EQ(CNoteChild::s_nLive, 2);
    EXPECT_EQ(CNoteDoc::s_nLive, 2);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(BarText(), "&File|&Test|&Window");
    m_pApp->CloseAllDocuments(FALSE);
    EXPECT_EQ(CNoteChild::s_nLive, 0);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(BarText(), "&File|&Test");
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App");
}

TEST_F(MdiTest, AClickInAViewActivatesItsChild)
{
    ASSERT_NE(NewNote(), nullptr);
    ASSERT_NE(NewNote(), nullptr);
    m_pMain->MDICascade();
    m_driver.RunUntilIdle();
    const std::vector<HWND> children = Children();
    const HWND hWndLower = children.back();
    CWnd* pView = CWnd::FromHandlePermanent(hWndLower)->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(Active()->m_hWnd, hWndLower);
    POINT pt = {3, 3};
    ::ClientToScreen(pView->m_hWnd, &pt);
    ASSERT_EQ(::WindowFromPoint(pt), pView->m_hWnd) << "the point is not the lower view's";
    m_driver.Click(pView->m_hWnd, {3, 3});
    m_driver.RunUntilIdle();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->m_hWnd, hWndLower);
    EXPECT_EQ(Children().front(), hWndLower);
    EXPECT_EQ(Active()->GetActiveView(), pView);
}

// The active view whose focus went elsewhere (a bar's window of the main
// frame) takes it back when clicked, as a view that was not active does.
TEST_F(MdiTest, AClickGivesTheActiveViewTheFocusBack)
{
    ASSERT_NE(NewNote(), nullptr);
    m_driver.RunUntilIdle();
    ASSERT_NE(Active(), nullptr);
    CView* pView = Active()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    // A plain child of the main frame keeps a focus it is given.
    CWnd bar;
    ASSERT_TRUE(bar.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20),
                           m_pMain, 4321));
    struct Case {
        const char* id;
        HWND hWndFocus;
    };
    const Case cases[] = {
        {"focus on a bar", bar.m_hWnd},
        {"focus already on the view", pView->m_hWnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ::SetFocus(c.hWndFocus);
        m_driver.RunUntilIdle();
        ASSERT_EQ(::GetFocus(), c.hWndFocus);
        ASSERT_EQ(Active()->GetActiveView(), pView);
        m_driver.Click(pView->m_hWnd, {3, 3});
        m_driver.RunUntilIdle();
        EXPECT_EQ(::GetFocus(), pView->m_hWnd);
        EXPECT_EQ(Active()->GetActiveView(), pView);
    }
    bar.DestroyWindow();
}

TEST_F(MdiTest, MaximisedChildrenShareTheFramesCaption)
{
    ASSERT_NE(NewNote(), nullptr);
    CNoteChild* pFirst = Active();
    m_pMain->MDIMaximize(pFirst);
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pMain->MDIGetActive(&bMaximized), pFirst);
    EXPECT_TRUE(bMaximized);
    EXPECT_TRUE(::IsZoomed(pFirst->m_hWnd));
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - [Note1]");

    // A new child opens maximised in its place.
    ASSERT_NE(NewNote(), nullptr);
    CNoteChild* pSecond = Active();
    ASSERT_NE(pSecond, pFirst);
    EXPECT_TRUE(::IsZoomed(pSecond->m_hWnd));
    EXPECT_FALSE(::IsZoomed(pFirst->m_hWnd));
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - [Note2]");
    RECT rcClient;
    ::GetClientRect(m_pMain->m_hWndMDIClient, &rcClient);
    RECT rcView;
    pSecond->GetActiveView()->GetClientRect(&rcView);
    EXPECT_GE(rcView.right, rcClient.right - 4);

    m_pMain->MDIRestore(pSecond);
    EXPECT_FALSE(::IsZoomed(pSecond->m_hWnd));
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - Note2");
}

TEST_F(MdiTest, TheWindowMenuArrangesAndListsTheChildren)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(NewNote(), nullptr);
    RECT rcClient;
    ::GetClientRect(m_pMain->m_hWndMDIClient, &rcClient);

    // Cascade: each child down and right of the one above it.
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    std::vector<HWND> children = Children();
    ASSERT_EQ(children.size(), 3u);
    for (size_t i = 1; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const RECT rcAbove = WindowRectIn(children[i - 1], m_pMain->m_hWndMDIClient);
        const RECT rcBelow = WindowRectIn(children[i], m_pMain->m_hWndMDIClient);
        EXPECT_GT(rcAbove.left, rcBelow.left);
        EXPECT_GT(rcAbove.top, rcBelow.top);
    }

    // Tile across: the children share the client, one above another.
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    children = Children();
    std::vector<RECT> rects;
    for (HWND h : children)
        rects.push_back(WindowRectIn(h, m_pMain->m_hWndMDIClient));
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    EXPECT_EQ(rects.front().top, 0);
    EXPECT_EQ(rects.back().bottom, rcClient.bottom);
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].left, 0);
        EXPECT_EQ(rects[i].right, rcClient.right);
        if (i > 0) {
            EXPECT_LE(rects[i - 1].bottom, rects[i].top);
        }
    }

    // The window list: after a separator, one item per child in the order
    // they came, the active one checked; choosing one activates it.
    const int nWindow = 2;
    const HMENU hWindow = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), nWindow);
    ASSERT_NE(hWindow, nullptr);
    const int nCount = ::GetMenuItemCount(hWindow);
    ASSERT_EQ(nCount, 3 + 1 + 3);
    EXPECT_NE(BarItemState(nWindow, 3) & MF_SEPARATOR, 0u);
    const char* expected[] = {"&1 Note1", "&2 Note2", "&3 Note3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(BarItemText(nWindow, 4 + i), expected[i]);
        EXPECT_EQ(::GetMenuItemID(hWindow, 4 + i), AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i));
        EXPECT_EQ((BarItemState(nWindow, 4 + i) & MF_CHECKED) != 0, i == 2);
    }
    m_pMain->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Caption(Active()->m_hWnd), "Note1");
    EXPECT_NE(BarItemState(nWindow, 4) & MF_CHECKED, 0u);
    EXPECT_EQ(BarItemState(nWindow, 6) & MF_CHECKED, 0u);

    // A child going leaves the list, which is not doubled by refreshes.
    Active()->SendMessage(WM_CLOSE);
    ::SendMessage(m_pMain->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    EXPECT_EQ(::GetMenuItemCount(hWindow), 3 + 1 + 2);
    EXPECT_EQ(BarItemText(nWindow, 4), "&1 Note2");
}

TEST_F(MdiTest, TwoWindowsOfOneDocument)
{
    const std::string path = WriteNote("two.tmdi", "text");
    CDocument* pDoc = m_pMdiTemplate->OpenDocumentFile(path.c_str());
    ASSERT_NE(pDoc, nullptr);
    CNoteChild* pFirst = Active();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Caption(pFirst->m_hWnd), "two.tmdi");

    // Window/New Window makes a second frame on the active document.
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CNoteChild* pSecond = Active();
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(pSecond->GetActiveDocument(), pDoc);
    EXPECT_EQ(Caption(pFirst->m_hWnd), "two.tmdi:1");
    EXPECT_EQ(Caption(pSecond->m_hWnd), "two.tmdi:2");
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - two.tmdi");

    static_cast<CNoteView*>(pFirst->GetActiveView())->m_strName = "first";
    static_cast<CNoteView*>(pSecond->GetActiveView())->m_strName = "second";
    Log().clear();
    pDoc->UpdateAllViews(nullptr, 7);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"update first from none hint 7", "update second from none hint 7"}));

    // Closing one of the two asks nothing; closing the last asks to save.
    pDoc->SetModifiedFlag();
    m_driver.AnswerEveryMessageBox([](const CString& text, const CString&, UINT) {
        ADD_FAILURE() << "unexpected box: " << static_cast<LPCTSTR>(text);
        return IDCANCEL;
    });
    pFirst->SendMessage(WM_CLOSE);
    m_driver.AnswerEveryMessageBox({});
    EXPECT_EQ(CNoteChild::s_nLive, 1);
    EXPECT_EQ(Caption(pSecond->m_hWnd), "two.tmdi");
    CString strAsked;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strAsked = text;
        return IDNO;
    });
    pSecond->SendMessage(WM_CLOSE);
    EXPECT_STREQ(strAsked, "Save changes to two.tmdi?");
    EXPECT_EQ(CNoteChild::s_nLive, 0);
    EXPECT_EQ(CNoteDoc::s_nLive, 0);
    EXPECT_EQ(testenv::ReadFile(path), "text\r\n");
}

TEST_F(MdiTest, AFailedOpenLeavesNoChildAndTheOthersUntouched)
{
    ASSERT_NE(NewNote(), nullptr);
    CNoteChild* pActive = Active();
    const std::string bad = WriteNote("bad.tmdi", "BAD");
    m_driver.AnswerMessageBox(IDOK);
    EXPECT_EQ(m_pMdiTemplate->OpenDocumentFile(bad.c_str()), nullptr);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_EQ(CNoteChild::s_nLive, 1);
    EXPECT_EQ(CNoteDoc::s_nLive, 1);
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_EQ(Active(), pActive);
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - Note1");
    EXPECT_EQ(BarText(), "&File|&Test|&Window");
}

}  // namespace mfctest

namespace mfctest {

TEST_F(MdiTest, ARaisedChildBecomesTheActiveOne)
{
    ASSERT_NE(NewNote(), nullptr);
    ASSERT_NE(NewNote(), nullptr);
    const HWND hWndLower = Children().back();
    ::BringWindowToTop(hWndLower);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->m_hWnd, hWndLower);
    EXPECT_EQ(Caption(m_pMain->m_hWnd), "Note App - Note1");
}

TEST_F(MdiTest, ClosingTheMainFrameAsksForEveryModifiedDocument)
{
    CNoteDoc* pFirst = NewNote();
    CNoteDoc* pSecond = NewNote();
    ASSERT_NE(pSecond, nullptr);
    pFirst->SetModifiedFlag();
    pSecond->SetModifiedFlag();
    // Cancel on the first question keeps everything open.
    std::vector<std::string> asked;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        asked.emplace_back(static_cast<LPCTSTR>(text));
        return IDCANCEL;
    });
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, (std::vector<std::string>{"Save changes to Note1?"}));
    EXPECT_TRUE(::IsWindow(m_pMain->m_hWnd));
    EXPECT_EQ(CNoteChild::s_nLive, 2);
    // No to both closes the documents, their children and the frame.
    asked.clear();
    for (int i = 0; i < 2; ++i) {
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            asked.emplace_back(static_cast<LPCTSTR>(text));
            return IDNO;
        });
    }
    const HWND hWndMain = m_pMain->m_hWnd;
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, (std::vector<std::string>{"Save changes to Note1?", "Save changes to Note2?"}));
    EXPECT_FALSE(::IsWindow(hWndMain));
    EXPECT_EQ(CNoteChild::s_nLive, 0);
    EXPECT_EQ(CNoteDoc::s_nLive, 0);
}

}  // namespace mfctest
