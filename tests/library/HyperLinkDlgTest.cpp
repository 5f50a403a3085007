// The HyperLink dialog run modally through the test driver: what each kind
// opens with (the page link kept as it is), switching kinds with the typed
// text kept, the empty address refused, Go To, help, Browse for files and
// for web pages, and texts dragged onto it as global memory or a stream.
#include "library/HyperLinkDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/cells/TextUtil.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/HGlobalStream.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/os/Opener.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/TestEnv.h"

namespace {

using dialogtest::ClickItem;
using dialogtest::WindowText;

// What a message box showed.
struct Box {
    std::string text;
    std::string caption;
    UINT type;
};

class HyperLinkDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Library tests"};
    dialogtest::CHelpWindow mainWindow;
    std::vector<Box> boxes;

    void SetUp() override
    {
        driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT type) {
            boxes.push_back({static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(caption), type});
            return IDOK;
        });
    }
    void TearDown() override { driver.AnswerEveryMessageBox({}); }

    INT_PTR Run(CHyperLinkDlg& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    CString Text(HWND hDlg, int nID) const { return WindowText(Item(hDlg, nID)); }
    bool Checked(HWND hDlg, int nID) const
    {
        return SendMessage(Item(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool Enabled(HWND hDlg, int nID) const { return IsWindowEnabled(Item(hDlg, nID)) != FALSE; }
    void Click(HWND hDlg, int nID) { ClickItem(driver, hDlg, nID); }
    void SetText(HWND hDlg, int nID, const char* text) { ::SetDlgItemText(hDlg, nID, text); }
    // Which of the four kind buttons are checked, as "-DFI" letters.
    std::string CheckedKinds(HWND hDlg) const
    {
        std::string s;
        s += Checked(hDlg, IDC_HYPERLINK_NONE) ? 'N' : '-';
        s += Checked(hDlg, IDC_HYPERLINK_DOCUMENT) ? 'D' : '-';
        s += Checked(hDlg, IDC_HYPERLINK_FILE) ? 'F' : '-';
        s += Checked(hDlg, IDC_HYPERLINK_INTERNET) ? 'I' : '-';
        return s;
    }
};

// Each kind checks its button and enables the address, Browse and Go To,
// and the address has the focus; "no link" and the kinds the dialog does not
// offer leave them disabled, with the focus on the first kind. A page link
// checks nothing, and OK keeps it a page link with its address.
TEST_F(HyperLinkDlgTest, OpensWithTheKindAndKeepsAPageLink)
{
    struct Case {
        const char* id;
        int32_t nKind;
        const char* checked;
        bool bEnabled;
        int32_t nKindAfterOk;
        int nFocus;
    };
    const Case cases[] = {
        {"none", -1, "N---", false, -1, IDC_HYPERLINK_NONE},
        {"document", 1, "-D--", true, 1, IDC_HYPERLINK_ADDRESS},
        {"program or file", 2, "--F-", true, 2, IDC_HYPERLINK_ADDRESS},
        {"internet", 3, "---I", true, 3, IDC_HYPERLINK_ADDRESS},
        {"page of this document", 4, "----", false, 4, IDC_HYPERLINK_NONE},
        {"unknown kind", 7, "----", false, 7, IDC_HYPERLINK_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHyperLinkDlg dlg;
        dlg.m_nKind = c.nKind;
        dlg.m_strAddress = "the address";
        dlg.m_bUrlAutoParse = c.nKind == 2 ? 0 : 1;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(WindowText(hDlg), "HyperLink");
            EXPECT_EQ(CheckedKinds(hDlg), c.checked);
            EXPECT_EQ(Enabled(hDlg, IDC_HYPERLINK_ADDRESS), c.bEnabled);
            EXPECT_EQ(Enabled(hDlg, IDC_HYPERLINK_BROWSE), c.bEnabled);
            EXPECT_EQ(Enabled(hDlg, IDC_HYPERLINK_GOTO), c.bEnabled);
            EXPECT_EQ(Text(hDlg, IDC_HYPERLINK_ADDRESS), "the address");
            EXPECT_EQ(Checked(hDlg, IDC_HYPERLINK_AUTOPARSE), c.nKind != 2);
            // The focus: the address, all of it selected, for a link; the
            // kinds (none checked by it) otherwise.
            EXPECT_EQ(::GetFocus(), Item(hDlg, c.nFocus));
            if (c.nFocus == IDC_HYPERLINK_ADDRESS) {
                const LRESULT selection = SendMessage(Item(hDlg, IDC_HYPERLINK_ADDRESS), EM_GETSEL, 0, 0);
                EXPECT_EQ(LOWORD(selection), 0);
                EXPECT_EQ(HIWORD(selection), std::strlen("the address"));
            }
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nKind, c.nKindAfterOk);
        EXPECT_EQ(dlg.m_strAddress, "the address");
        EXPECT_EQ(dlg.m_bUrlAutoParse, c.nKind == 2 ? 0 : 1);
        EXPECT_EQ(dlg.m_bGoTo, 0);
        EXPECT_TRUE(boxes.empty());
    }
}

// Leaving a program or file for the internet keeps the typed path as the
// address and makes its alias; coming back shows that address again. The
// typed web address is kept the same way, and "no link" keeps the text of
// the kind it leaves.
TEST_F(HyperLinkDlgTest, SwitchingKindsKeepsTheTypedText)
{
    const std::string folder = testenv::MakeTempDir("hyperlink_switch");
    const std::string typed = folder + "/typed path";
    testenv::WriteFile(typed, "x");
    CHyperLinkDlg dlg;
    dlg.m_nKind = 2;
    dlg.m_strAddress = "\"/usr/bin/old\"";
    Run(dlg, [&](HWND hDlg) {
        SetText(hDlg, IDC_HYPERLINK_ADDRESS, typed.c_str());
        Click(hDlg, IDC_HYPERLINK_INTERNET);
        EXPECT_EQ(CheckedKinds(hDlg), "---I");
        EXPECT_EQ(Text(hDlg, IDC_HYPERLINK_ADDRESS), typed.c_str());
        EXPECT_EQ(dlg.m_strAddress, typed.c_str());
        EXPECT_EQ(driver.Focus(), Item(hDlg, IDC_HYPERLINK_ADDRESS));

        SetText(hDlg, IDC_HYPERLINK_ADDRESS, "www.example.org");
        Click(hDlg, IDC_HYPERLINK_FILE);
        EXPECT_EQ(Text(hDlg, IDC_HYPERLINK_ADDRESS), "www.example.org");

        Click(hDlg, IDC_HYPERLINK_NONE);
        EXPECT_EQ(CheckedKinds(hDlg), "N---");
        EXPECT_FALSE(Enabled(hDlg, IDC_HYPERLINK_ADDRESS));
        EXPECT_FALSE(Enabled(hDlg, IDC_HYPERLINK_BROWSE));
        EXPECT_FALSE(Enabled(hDlg, IDC_HYPERLINK_GOTO));
        Click(hDlg, IDC_HYPERLINK_DOCUMENT);
        EXPECT_TRUE(Enabled(hDlg, IDC_HYPERLINK_ADDRESS));
        EXPECT_TRUE(Enabled(hDlg, IDC_HYPERLINK_BROWSE));
        EXPECT_EQ(Text(hDlg, IDC_HYPERLINK_ADDRESS), "www.example.org");
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_nKind, 1);
    EXPECT_EQ(dlg.m_strAddress, "www.example.org");
}

// OK and Go To refuse an empty address for a document, a file or a web
// page, and the dialog stays; with "no link" an empty address is fine. Go
// To closes with IDOK and says so.
TEST_F(HyperLinkDlgTest, TheCheckOnOkAndGoTo)
{
    struct Case {
        const char* id;
        int nKindButton;
        int nCloseButton;
        const char* text;
        bool bRefused;
        int32_t nKind;
        int32_t bGoTo;
    };
    const Case cases[] = {
        {"empty document", IDC_HYPERLINK_DOCUMENT, IDOK, "", true, 1, 0},
        {"empty file by Go To", IDC_HYPERLINK_FILE, IDC_HYPERLINK_GOTO, "", true, 2, 0},
        {"empty web address", IDC_HYPERLINK_INTERNET, IDOK, "", true, 3, 0},
        {"no link, empty", IDC_HYPERLINK_NONE, IDOK, "", false, -1, 0},
        {"web page by Go To", IDC_HYPERLINK_INTERNET, IDC_HYPERLINK_GOTO, "www.example.org", false, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        boxes.clear();
        CHyperLinkDlg dlg;
        dlg.m_nKind = 3;
        dlg.m_strAddress = "old";
        bool bStayed = false;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            Click(hDlg, c.nKindButton);
            SetText(hDlg, IDC_HYPERLINK_ADDRESS, c.text);
            Click(hDlg, c.nCloseButton);
            // A refusal tells the user and leaves the dialog running.
            bStayed = !boxes.empty();
            if (bStayed)
                Click(hDlg, IDCANCEL);
        });
        EXPECT_EQ(bStayed, c.bRefused);
        EXPECT_EQ(result, c.bRefused ? IDCANCEL : IDOK);
        ASSERT_EQ(boxes.size(), c.bRefused ? 1u : 0u);
        if (c.bRefused) {
            EXPECT_EQ(boxes[0].text, "File Name Or Internet Address Is Not Assigned !");
            EXPECT_EQ(boxes[0].caption, "Warning");
            EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
            continue;
        }
        EXPECT_EQ(dlg.m_nKind, c.nKind);
        EXPECT_EQ(dlg.m_bGoTo, c.bGoTo);
        EXPECT_EQ(dlg.m_strAddress, c.text);
    }
}

// The Help button and F1 ask the main window for topic 19.
TEST_F(HyperLinkDlgTest, HelpAsksForItsTopic)
{
    for (bool bButton : {true, false}) {
        SCOPED_TRACE(bButton ? "Help button" : "F1");
        mainWindow.m_requests.clear();
        CHyperLinkDlg dlg;
        Run(dlg, [&](HWND hDlg) {
            if (bButton)
                Click(hDlg, ID_HELP);
            else
                driver.PressKey(VK_F1);
            driver.RunUntilIdle();
            Click(hDlg, IDCANCEL);
        });
        ASSERT_EQ(mainWindow.m_requests.size(), 1u);
        EXPECT_EQ(mainWindow.m_requests[0].dwContextId, CHyperLinkDlg::kHelpTopic);
    }
}

// Browse for a document or a file: the file dialog starts in the start
// folder with every file first for programs; the chosen path goes into the
// edit, in double quotes for a program or file. Cancel changes nothing.
TEST_F(HyperLinkDlgTest, BrowseForAFile)
{
    const std::string folder = testenv::MakeTempDir("hyperlink_browse");
    const std::string path = folder + "/target.tvd";
    testenv::WriteFile(path, "x");
    struct Case {
        const char* id;
        int nKindButton;
        bool bCancel;
        const char* firstFilter;
        std::string expected;
    };
    const Case cases[] = {
        {"document", IDC_HYPERLINK_DOCUMENT, false, "Tavolen Files (*.tvd)", path},
        {"program or file", IDC_HYPERLINK_FILE, false, "All Files (*.*)", "\"" + path + "\""},
        {"cancelled", IDC_HYPERLINK_FILE, true, "All Files (*.*)", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHyperLinkDlg dlg;
        dlg.m_nKind = 1;
        dlg.m_strAddress = "kept";
        dlg.m_strStartFolder = folder.c_str();
        Run(dlg, [&](HWND hDlg) {
            Click(hDlg, c.nKindButton);
            driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hFileDlg) {
                char szFirst[256] = {};
                SendMessage(Item(hFileDlg, cmb1), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(szFirst));
                EXPECT_STREQ(szFirst, c.firstFilter);
                if (c.bCancel) {
                    ClickItem(driver, hFileDlg, IDCANCEL);
                    return;
                }
                ::SetDlgItemText(hFileDlg, edt1, path.c_str());
                ClickItem(driver, hFileDlg, IDOK);
            });
            Click(hDlg, IDC_HYPERLINK_BROWSE);
            EXPECT_EQ(std::string(static_cast<LPCTSTR>(Text(hDlg, IDC_HYPERLINK_ADDRESS))), c.expected);
            Click(hDlg, IDCANCEL);
        });
        EXPECT_TRUE(boxes.empty());
    }
}

// Browse for a web page opens the search address in the desktop's browser;
// when it cannot be started the user hears why, then where to set one.
TEST_F(HyperLinkDlgTest, BrowseForAWebPage)
{
    struct Case {
        const char* id;
        int nResult;
        size_t nBoxes;
    };
    const Case cases[] = {{"started", platform::kOpenLaunched, 0}, {"no browser", SE_ERR_NOASSOC, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        boxes.clear();
        std::vector<std::string> argv;
        platform::OpenerForTests previous =
            platform::SetOpenerForTests([&](const std::vector<std::string>& a) {
                argv = a;
                return c.nResult;
            });
        CHyperLinkDlg dlg;
        dlg.m_nKind = 3;
        dlg.m_strAddress = "www.example.org";
        dlg.m_strSearchAddress = "https://search.example.org/";
        Run(dlg, [&](HWND hDlg) {
            Click(hDlg, IDC_HYPERLINK_BROWSE);
            Click(hDlg, IDCANCEL);
        });
        platform::SetOpenerForTests(previous);
        ASSERT_FALSE(argv.empty());
        EXPECT_EQ(argv.back(), "https://search.example.org/");
        ASSERT_EQ(boxes.size(), c.nBoxes);
        if (c.nBoxes != 0) {
            EXPECT_EQ(boxes[0].caption, "Warning");
            EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
            EXPECT_EQ(boxes[1].text.rfind("Check Default Internet Browser!", 0), 0u);
            EXPECT_EQ(boxes[1].caption, "Warning");
            EXPECT_EQ(boxes[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        }
    }
}

// The search address the caller does not replace is the dialog library's.
TEST_F(HyperLinkDlgTest, TheDefaultSearchAddressIsAWebPage)
{
    CHyperLinkDlg dlg;
    CString strAddress = dlg.m_strSearchAddress;
    EXPECT_EQ(FindUrlInText(strAddress), 1);
}

// Text dragged onto the dialog, as the desktop or another program offers
// it: a global block (any size; the text ends at its terminator) or a
// stream, read to its first 255 bytes. A text with a web address among its
// words copies, and the drop puts that word alone into the edit as an
// internet link; any other drag takes nothing and changes nothing.
TEST_F(HyperLinkDlgTest, DraggedTextBecomesAnInternetLink)
{
    const std::string big = std::string(1 << 20, 'a') + " https://example.org/end";
    const std::string longStream = "http://a.example/" + std::string(300, 'x');
    const std::string cutStream = std::string(260, 'b') + " https://example.org/late";
    struct Case {
        const char* id;
        std::string text;
        bool bStream;
        DWORD effect;
        std::string address;  // empty: the dialog is unchanged
    };
    const Case cases[] = {
        {"sentence", "see https://example.org/page now", false, DROPEFFECT_COPY, "https://example.org/page"},
        {"no address", "just words", false, DROPEFFECT_NONE, ""},
        {"empty text", "", false, DROPEFFECT_NONE, ""},
        {"a megabyte", big, false, DROPEFFECT_COPY, "https://example.org/end"},
        {"stream", "www.example.org", true, DROPEFFECT_COPY, "www.example.org"},
        {"long stream cut", longStream, true, DROPEFFECT_COPY, longStream.substr(0, 255)},
        {"address past the cut", cutStream, true, DROPEFFECT_NONE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COleDataSource source;
        HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, c.text.size() + 1);
        std::memcpy(GlobalLock(hText), c.text.c_str(), c.text.size() + 1);
        GlobalUnlock(hText);
        if (c.bStream) {
            IStream* pStream = nullptr;
            ASSERT_EQ(CreateStreamOnHGlobal(hText, TRUE, &pStream), S_OK);
            STGMEDIUM medium{};
            medium.tymed = TYMED_ISTREAM;
            medium.pstm = pStream;
            medium.pUnkForRelease = nullptr;
            FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
            source.CacheData(CF_TEXT, &medium, &format);
        } else {
            source.CacheGlobalData(CF_TEXT, hText);
        }
        CHyperLinkDlg dlg;
        dlg.m_nKind = 2;
        dlg.m_strAddress = "\"/usr/bin/tool\"";
        DWORD over = 0;
        DWORD dropped = 0;
        Run(dlg, [&](HWND hDlg) {
            POINT pt{4, 4};
            ::ClientToScreen(hDlg, &pt);
            platform::CDropTracker tracker(source.GetDataObject(), DROPEFFECT_COPY | DROPEFFECT_MOVE);
            over = tracker.Update(pt, 0);
            dropped = tracker.Drop(pt, 0);
            driver.RunUntilIdle();
            EXPECT_EQ(CheckedKinds(hDlg), c.address.empty() ? "--F-" : "---I");
            EXPECT_EQ(std::string(static_cast<LPCTSTR>(Text(hDlg, IDC_HYPERLINK_ADDRESS))),
                      c.address.empty() ? std::string("\"/usr/bin/tool\"") : c.address);
            EXPECT_TRUE(dlg.GetDroppedText().IsEmpty());
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(over, c.effect);
        // The dialog takes the text itself; the source removes nothing.
        EXPECT_EQ(dropped, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(dlg.m_nKind, c.address.empty() ? 2 : 3);
    }
}

// A dialog that scripts its drag-scroll answers and counts the entries.
class CScrollingDlg : public CHyperLinkDlg {
public:
    std::vector<DROPEFFECT> m_scrollAnswers;
    int m_nEnters = 0;

    DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point) override
    {
        if (m_scrollAnswers.empty())
            return CHyperLinkDlg::OnDragScroll(dwKeyState, point);
        const DROPEFFECT answer = m_scrollAnswers.front();
        m_scrollAnswers.erase(m_scrollAnswers.begin());
        return answer;
    }
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        ++m_nEnters;
        return CHyperLinkDlg::OnDragEnter(pDataObject, dwKeyState, point);
    }
};

// A dialog's own scroll answer stands; once it stops scrolling the drag
// enters again with the data it holds, and only once.
TEST_F(HyperLinkDlgTest, DragScrollEntersAgainWhenTheScrollEnds)
{
    COleDataSource source;
    const char text[] = "www.example.org";
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(hText), text, sizeof text);
    GlobalUnlock(hText);
    source.CacheGlobalData(CF_TEXT, hText);
    CScrollingDlg dlg;
    dlg.m_scrollAnswers = {DROPEFFECT_SCROLL | DROPEFFECT_COPY, CDropTargetDlg::kScrollNotHandled,
                           CDropTargetDlg::kScrollNotHandled};
    std::vector<DWORD> effects;
    std::vector<int> enters;
    Run(dlg, [&](HWND hDlg) {
        POINT pt{4, 4};
        ::ClientToScreen(hDlg, &pt);
        platform::CDropTracker tracker(source.GetDataObject(), DROPEFFECT_COPY);
        for (int i = 0; i < 3; ++i) {
            effects.push_back(tracker.Update(POINT{pt.x + i, pt.y}, 0));
            enters.push_back(dlg.m_nEnters);
        }
        tracker.Leave();
        Click(hDlg, IDCANCEL);
    });
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0], static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_COPY));
    EXPECT_EQ(enters[0], 0);
    EXPECT_EQ(effects[1], static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(enters[1], 1);
    EXPECT_EQ(effects[2], static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(enters[2], 1);
}

// Registered on a window that is not such a dialog, the target takes
// nothing and leaves the drop unhandled.
TEST_F(HyperLinkDlgTest, ADialogTargetOnAnotherWindowTakesNothing)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                             nullptr));
    CDialogDropTarget target;
    ASSERT_TRUE(target.Register(&wnd));
    COleDataSource source;
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, 16);
    std::memcpy(GlobalLock(hText), "www.example.org", 16);
    GlobalUnlock(hText);
    source.CacheGlobalData(CF_TEXT, hText);
    POINT pt{10, 10};
    ::ClientToScreen(wnd.GetSafeHwnd(), &pt);
    platform::CDropTracker tracker(source.GetDataObject(), DROPEFFECT_COPY);
    EXPECT_EQ(tracker.Update(pt, 0), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(tracker.Drop(pt, 0), static_cast<DWORD>(DROPEFFECT_NONE));
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    EXPECT_EQ(target.OnDropEx(&wnd, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, CPoint(10, 10)),
              static_cast<DROPEFFECT>(-1));
    EXPECT_EQ(target.OnDragScroll(&wnd, 0, CPoint(10, 10)), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    target.Revoke();
    wnd.DestroyWindow();
}

}  // namespace
