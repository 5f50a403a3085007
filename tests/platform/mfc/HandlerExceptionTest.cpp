// A class-library exception escaping a handler: reported with the message
// box (the exception's own text, or the class library's when it has none),
// the message answered as the window procedure would, and dispatching going
// on; a user exception is silent and any other exception goes to the caller.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Throws a different kind of exception for each wParam, and can throw while its window is being
// created.
class CThrowingWnd : public CWnd {
public:
    bool m_bFailCreate = false;
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (m_bFailCreate)
            AfxThrowResourceException();
        return 0;
    }
    afx_msg LRESULT OnThrow(WPARAM wParam, LPARAM)
    {
        // The cases need no break: each of them leaves by throwing.
        switch (wParam) {
        case 1:
            AfxThrowFileException(CFileException::fileNotFound, 2, "notes.txt");
        case 2:
            AfxThrowUserException();
        case 3:
            AfxThrowNotSupportedException();
        case 4:
            // Not derived from CException, so the dispatch that reports the library's exceptions
            // must let it through.
            throw std::runtime_error("not the class library's");
        default:
            return 1;
        }
    }
    afx_msg LRESULT OnAfter(WPARAM, LPARAM)
    {
        // Tells whether a current message is known while the handler runs. After an earlier throw
        // this shows that the next message is set up afresh.
        Log().push_back(GetCurrentMessage() != nullptr ? "after, inside a message" : "after, outside");
        return 33;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_USER + 1, OnThrow)
ON_MESSAGE(WM_USER + 2, OnAfter)
END_MESSAGE_MAP()

struct Box {
    CString text;
    UINT type = 0;
};

class HandlerException : public WndTest {};

}  // namespace

TEST_F(HandlerException, IsReportedAndDispatchGoesOn)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    struct Row {
        const char* id;
        WPARAM wParam;
        bool bBox;
        CString expectedText;
    };
    // The first expected text is asked of an exception built with the same arguments, so the row
    // does not depend on the wording of the library's message.
    const Row rows[] = {
        {"file exception: its own text", 1, true,
         CFileException(CFileException::fileNotFound, 2, "notes.txt").GetErrorMessage()},
        {"user exception: already reported", 2, false, ""},
        {"no text of its own", 3, true,
         "The operation could not be completed because of an unexpected error."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<Box> boxes;
        // The silent row gets no answer prepared, as no box should open for it.
        if (row.bBox) {
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
                boxes.push_back({text, type});
                return IDOK;
            });
        }
        Log().clear();
        // OnThrow itself would answer 1 for an unknown wParam, so 0 comes from the default answer
        // given after the exception.
        EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_USER + 1, row.wParam, 0), 0);
        // Must hold before boxes[0] is read.
        ASSERT_EQ(boxes.size(), row.bBox ? 1u : 0u);
        if (row.bBox) {
            EXPECT_EQ(boxes[0].text, row.expectedText);
            EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        }
        // The window still works, and the message state was unwound.
        EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_USER + 2, 0, 0), 33);
        EXPECT_EQ(Log(), std::vector<std::string>{"after, inside a message"});
        // Outside any message there is no current one. A leftover here would mean that the throw
        // skipped the restoring.
        EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);
    }
}

TEST_F(HandlerException, PostedMessagesKeepFlowingThroughTheLoop)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    int nBoxes = 0;
    m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
        ++nBoxes;
        return IDOK;
    });
    Log().clear();
    // The first message throws the file exception and the second must still be fetched and
    // handled, so one box and one log line are expected.
    wnd.PostMessage(WM_USER + 1, 1);
    wnd.PostMessage(WM_USER + 2);
    m_driver.RunUntilIdle();
    EXPECT_EQ(nBoxes, 1);
    EXPECT_EQ(Log(), std::vector<std::string>{"after, inside a message"});
}

TEST_F(HandlerException, OtherExceptionsReachTheCaller)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    EXPECT_THROW(::SendMessage(wnd.m_hWnd, WM_USER + 1, 4, 0), std::runtime_error);
    // The message state is restored even when the exception travels on through SendMessage to the
    // caller.
    EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_USER + 2, 0, 0), 33);
}

TEST_F(HandlerException, InCreationFailsTheWindow)
{
    CThrowingWnd wnd;
    // Has to be set before CreateEx, because OnCreate runs inside that call.
    wnd.m_bFailCreate = true;
    std::vector<Box> boxes;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
        boxes.push_back({text, type});
        return IDOK;
    });
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // A throw in OnCreate counts as a refused creation: CreateEx answers FALSE, the object is left
    // without a handle, and the box shows the resource exception's own text.
    EXPECT_EQ(boxes[0].text, CResourceException().GetErrorMessage());
}
