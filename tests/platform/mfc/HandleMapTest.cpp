// The handle map: objects attached before the first creation message (of
// the class library's classes and of foreign ones), temporary objects for
// windows nobody owns, Attach/Detach, subclassing and its undoing, and the
// end of a window: detached, its procedure given back, PostNcDestroy once.
#include <gtest/gtest.h>

#include "platform/mfc/GdiObject.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Logs the creation messages and one private message to the shared log and counts its
// PostNcDestroy calls. It does not delete itself, so the tests keep it on the stack and can read
// its members after the window is gone.
class CWatchedWnd : public CWnd {
public:
    int m_nPostNcDestroy = 0;
    // Makes OnCreate answer -1, which makes Windows give up the creation.
    bool m_bFailCreate = false;
    CWatchedWnd* m_pChild = nullptr;  // not owned: made in OnCreate when set

    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        // "attached" means that the permanent map already leads from the handle to this object
        // while WM_NCCREATE is being handled.
        Log().push_back(std::string("nccreate ")
                        + (FromHandlePermanent(m_hWnd) == this ? "attached" : "loose"));
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Logged before the failure is decided, so a refused creation leaves this line as well.
        Log().push_back(std::string("create ") + lpcs->lpszName);
        if (m_bFailCreate)
            return -1;
        // Creates a second window while the parent's own creation is still running. If the object
        // waiting for its window were not settled by then, the child's messages could end up with
        // the wrong object.
        if (m_pChild != nullptr
            && !m_pChild->Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 20, 20), this, 9))
            return -1;
        return CWnd::OnCreate(lpcs);
    }
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM)
    {
        Log().push_back("user " + std::to_string(wParam));
        // An unusual value, so a test can tell that the answer came from this handler and not from
        // a default.
        return 55;
    }
    // Counts without calling delete, because the objects are on the stack.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }
    DECLARE_MESSAGE_MAP()
};

// WM_USER + 5 has an entry and WM_USER + 6 has none; the subclassing test uses the pair to tell
// handled messages from passed-on ones.
BEGIN_MESSAGE_MAP(CWatchedWnd, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_MESSAGE(WM_USER + 5, OnUser)
END_MESSAGE_MAP()

// Handles WM_NCDESTROY without passing it on to CWnd's handler.
class CStubbornWnd : public CWnd {
public:
    // The counter lives outside the object, since the object no longer exists when the test reads
    // it. It must be set before the window ends, because PostNcDestroy writes through it.
    int* m_pnPostNcDestroy = nullptr;
    afx_msg void OnNcDestroy() { Log().push_back("own ncdestroy"); }
    void PostNcDestroy() override
    {
        // The count comes before the delete, and nothing may touch a member afterwards. The object
        // has to come from new.
        ++*m_pnPostNcDestroy;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStubbornWnd, CWnd)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// Keeps the font WM_SETFONT gives it.
class CFontKeeper : public CWnd {
public:
    // The window has no font of its own: WM_SETFONT stores the handle here and WM_GETFONT answers
    // from here, so the test can see what CWnd::SetFont and CWnd::GetFont send and receive.
    HFONT m_hFont = nullptr;
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM)
    {
        m_hFont = reinterpret_cast<HFONT>(wParam);
        return 0;
    }
    afx_msg LRESULT OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFontKeeper, CWnd)
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

bool Contains(const std::vector<std::string>& log, const std::string& line)
{
    // Compares whole lines, so "plain 12" is not found in "plain 129".
    return std::find(log.begin(), log.end(), line) != log.end();
}

class HandleMap : public WndTest {};

}  // namespace

TEST_F(HandleMap, CreateExAttachesBeforeTheFirstMessage)
{
    struct Row {
        const char* id;
        const char* className;  // null: the class library's own class
        bool bForeignProcSeesMessages;
    };
    const Row rows[] = {
        {"the class library's class", nullptr, false},
        {"a foreign class keeps its procedure for the defaults", kPlainClass, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Log().clear();
        CWatchedWnd wnd;
        ASSERT_TRUE(
            wnd.CreateEx(0, row.className, "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        // Stops the test before Log()[0] is read from a log that is too short.
        ASSERT_GE(Log().size(), 2u);
        EXPECT_EQ(Log()[0], "nccreate attached");
        EXPECT_TRUE(Contains(Log(), "create top"));
        EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
        // Holds for the foreign class too: its own procedure has been replaced as the window's
        // procedure and is reached through the defaults.
        EXPECT_EQ(::GetWindowLong(wnd.m_hWnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
        // The foreign procedure logs "plain" and the number of a message it receives. OnNcCreate
        // passes the message on to CWnd, so it must turn up there for the foreign class and not
        // for the library's own.
        EXPECT_EQ(Contains(Log(), "plain " + std::to_string(WM_NCCREATE)), row.bForeignProcSeesMessages);
        Log().clear();
        EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 1), 55);
        EXPECT_EQ(Log(), std::vector<std::string>{"user 1"});  // the map first, nothing more
    }
}

TEST_F(HandleMap, WindowsMadeDuringCreationGetTheirOwnObjects)
{
    CWatchedWnd parent;
    CWatchedWnd child;
    parent.m_pChild = &child;
    // The child is made inside this call, from the parent's OnCreate.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.m_hWnd), &parent);
    EXPECT_EQ(CWnd::FromHandlePermanent(child.m_hWnd), &child);
    // Both lookups must give the child and parent objects themselves, not temporary wrappers
    // around the same handles.
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(9), &child);

    // The handles are copied first, because the objects' own are null after the window ends and
    // the map must still be asked about them.
    const HWND hParent = parent.m_hWnd;
    const HWND hChild = child.m_hWnd;
    // Windows destroys the child along with its parent, so this one call has to detach both
    // objects.
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hParent), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr);
    EXPECT_EQ(child.m_nPostNcDestroy, 1);
    EXPECT_EQ(parent.m_nPostNcDestroy, 1);
}

TEST_F(HandleMap, FailedCreationLeavesTheObjectLoose)
{
    // The two rows fail at different points: in the first a window exists and is then refused, in
    // the second there never is one.
    struct Row {
        const char* id;
        const char* className;
        bool bFailCreate;
    };
    const Row rows[] = {
        {"WM_CREATE answers -1", nullptr, true},
        {"no such class", "NoSuchClassAnywhere", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CWatchedWnd wnd;
        wnd.m_bFailCreate = row.bFailCreate;
        EXPECT_FALSE(
            wnd.CreateEx(0, row.className, "fails", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        // PostNcDestroy runs once even when no window came into being, so an object that deletes
        // itself there is freed after a failed creation too.
        EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
        // The next creation is not mistaken for this one.
        const HWND hPlain = MakePlain();
        // A plain window made next must get no object. If the failed one were still waiting for
        // its window, it would be attached here.
        EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
        ::DestroyWindow(hPlain);
    }
}

TEST_F(HandleMap, TemporaryObjectsWrapForeignWindowsUntilFreed)
{
    const HWND hPlain = MakePlain();
    CWnd* pTemp = CWnd::FromHandle(hPlain);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hPlain);
    // Asking again gives the same temporary object for as long as the temporary map is not freed.
    EXPECT_EQ(CWnd::FromHandle(hPlain), pTemp);
    // The permanent lookup does not see temporary objects, which is how the tests tell an owned
    // window from a wrapped one.
    EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
    EXPECT_EQ(pTemp->GetRuntimeClass(), RUNTIME_CLASS(CWnd));
    // A temporary object does not route the window's messages.
    EXPECT_EQ(::GetWindowLong(hPlain, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&PlainProc));

    // Frees the temporary objects, so pTemp must not be used from here on.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hPlain));  // freeing a temporary object never destroys its window
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(hPlain);
    // The handle of a window that is gone gets no wrapper.
    EXPECT_EQ(CWnd::FromHandle(hPlain), nullptr);
}

TEST_F(HandleMap, AttachAndDetachWithoutRouting)
{
    const HWND hPlain = MakePlain();
    const HWND hOther = MakePlain();
    {
        CWatchedWnd wnd;
        // Attach enters the pair in the map but leaves the window's procedure alone, which is why
        // the message below reaches PlainProc and OnUser does not run.
        ASSERT_TRUE(wnd.Attach(hPlain));
        EXPECT_EQ(CWnd::FromHandle(hPlain), &wnd);
        EXPECT_FALSE(wnd.Attach(hOther));  // holds a window already
        CWnd other;
        EXPECT_FALSE(other.Attach(hPlain));  // the window has an object already
        Log().clear();
        ::SendMessage(hPlain, WM_USER + 5, 0, 0);
        EXPECT_EQ(Log(), std::vector<std::string>{"plain " + std::to_string(WM_USER + 5)});
        // Detaching before the scope ends is what saves the window: the destructor then has no
        // handle to destroy.
        EXPECT_EQ(wnd.Detach(), hPlain);
        EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
    }
    EXPECT_TRUE(::IsWindow(hPlain));  // a detached object leaves its window alone
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(hOther));
    }
    EXPECT_FALSE(::IsWindow(hOther));  // one still attached destroys it
    EXPECT_EQ(CWnd::FromHandlePermanent(hOther), nullptr);
}

TEST_F(HandleMap, SubclassingRoutesThroughTheMapAndCanBeUndone)
{
    const HWND hParent = MakePlain();
    const HWND hPlain = MakePlain(hParent, 12);
    CWatchedWnd wnd;
    ASSERT_TRUE(wnd.SubclassDlgItem(12, CWnd::FromHandle(hParent)));
    EXPECT_EQ(wnd.m_hWnd, hPlain);
    Log().clear();
    EXPECT_EQ(::SendMessage(hPlain, WM_USER + 5, 2, 0), 55);
    ::SendMessage(hPlain, WM_USER + 6, 0, 0);
    // OnUser answers the first message and keeps it; the second has no map entry and goes on to
    // the window's former procedure.
    EXPECT_EQ(Log(), (std::vector<std::string>{"user 2", "plain " + std::to_string(WM_USER + 6)}));

    EXPECT_EQ(wnd.UnsubclassWindow(), hPlain);
    EXPECT_EQ(::GetWindowLong(hPlain, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&PlainProc));
    EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
    Log().clear();
    ::SendMessage(hPlain, WM_USER + 5, 0, 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"plain " + std::to_string(WM_USER + 5)});

    // Subclassed again, the window's end gives its own procedure back
    // before the object lets go.
    ASSERT_TRUE(wnd.SubclassWindow(hPlain));
    ::DestroyWindow(hPlain);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The count is one, so undoing the subclassing earlier did not count as the end of the window.
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    // Looks for one line and does not compare the whole log, because the window's other closing
    // messages are logged as well.
    EXPECT_TRUE(Contains(Log(), "plain " + std::to_string(WM_NCDESTROY)));
}

TEST_F(HandleMap, AnObjectThatKeepsWmNcDestroyIsStillDetached)
{
    int nPostNcDestroy = 0;
    auto* pWnd = new CStubbornWnd;
    pWnd->m_pnPostNcDestroy = &nPostNcDestroy;
    ASSERT_TRUE(
        pWnd->CreateEx(0, nullptr, "stubborn", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    // Saved now, since pWnd is a dangling pointer after DestroyWindow.
    const HWND hWnd = pWnd->m_hWnd;
    Log().clear();
    ::DestroyWindow(hWnd);  // the object deletes itself in PostNcDestroy
    // CWnd's own handler is never reached, yet the checks below find the object detached and
    // PostNcDestroy called once. The detaching therefore cannot depend on that handler.
    EXPECT_EQ(Log(), std::vector<std::string>{"own ncdestroy"});
    EXPECT_EQ(nPostNcDestroy, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(HandleMap, OperationsGoThroughTheWindow)
{
    CFontKeeper wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "first", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr));
    wnd.SetWindowText("Caf\xE9 text");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "Caf\xE9 text");
    // The accented letter is a single byte, so the text counts nine characters.
    EXPECT_EQ(wnd.GetWindowTextLength(), 9);

    CFont font;
    // The size is in tenths of a point, so 90 is nine points.
    ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
    wnd.SetFont(&font);
    EXPECT_EQ(wnd.m_hFont, static_cast<HFONT>(font));
    // GetFont asks with WM_GETFONT, gets back the stored handle and finds the CFont in the map, so
    // the result is the same object and not a temporary one.
    EXPECT_EQ(wnd.GetFont(), &font);  // the wrapper that owns the handle

    const HWND hChild = MakePlain(wnd.m_hWnd, 7);
    wnd.SetDlgItemText(7, "child text");
    CString childText;
    EXPECT_EQ(wnd.GetDlgItemText(7, childText), 10);
    EXPECT_EQ(childText, "child text");
    EXPECT_EQ(wnd.GetDlgItem(7)->m_hWnd, hChild);
    EXPECT_EQ(wnd.GetDlgItem(7)->GetTopLevelParent(), &wnd);

    wnd.EnableWindow(FALSE);
    EXPECT_FALSE(wnd.IsWindowEnabled());
    wnd.MoveWindow(CRect(30, 40, 230, 190));
    CRect rc;
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(30, 40, 230, 190));
    // The first argument holds the styles to remove, the second those to add. The result tells
    // whether the style changed.
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_VSCROLL));
    EXPECT_TRUE(wnd.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_VSCROLL));  // nothing to change
}
