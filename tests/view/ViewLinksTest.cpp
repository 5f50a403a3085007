// Hyperlinks from the map view: each kind followed through the opener's
// test seam (the argument vectors it would start), the user's Yes and No
// answered through the driver, every failure told once; the search
// command; Remove HyperLink and its Undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/cells/ShellServices.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "resources/ViewIds.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"
#include "tests/view/FakeHyperlinkDialog.h"
#include "tests/view/ViewFixture.h"
#include "view/LinkServices.h"

namespace viewtest {
namespace {

using Argv = std::vector<std::string>;

// The application's open dispatcher: records each request, opens what the
// test says exists.
class CFakeDocumentOpener : public CAppDocumentOpener {
public:
    BOOL OpenFileByType(const CString& path, const CString& target, int flag) override
    {
        calls.push_back(std::string(path.view()) + "|" + std::string(target.view()) + "|"
                        + std::to_string(flag));
        return std::filesystem::exists(std::string(path.view())) ? TRUE : FALSE;
    }
    std::vector<std::string> calls;
};

// The browser settings and the preferences, as a test sets them.
class CFakeLinkServices : public CMapLinkServices {
public:
    BOOL EnsureBrowserConfigured() override
    {
        log.push_back("ensure");
        return m_bConfigured;
    }
    CString GetBrowserPath() const override { return m_strBrowser; }
    CString GetSearchAddress() const override { return m_strSearch; }
    void DoPreferences(int nPage) override { log.push_back("preferences " + std::to_string(nPage)); }

    BOOL m_bConfigured = TRUE;
    CString m_strBrowser;
    CString m_strSearch = "https://search.example.org/?q=";
    std::vector<std::string> log;
};

// A message box seen: its text, caption and type.
struct Box {
    std::string text;
    std::string caption;
    UINT type = 0;
};

class ViewLinks : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_dir = testenv::MakeTempDir("viewlinks");
        Doc()->SetPathName((m_dir + "/map.tvd").c_str(), FALSE);
        SetAppDocumentOpener(&m_app);
        SetMapLinkServices(&m_links);
        // Questions get the row's answer, every other box OK.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT type) {
            m_boxes.push_back({std::string(text.view()), std::string(caption.view()), type});
            return (type & MB_TYPEMASK) == MB_YESNO ? m_nAnswer : IDOK;
        });
    }
    void TearDown() override
    {
        SetAppDocumentOpener(nullptr);
        SetMapLinkServices(nullptr);
        ViewFixture::TearDown();
    }

    // A box on the page carrying a link of the kind.
    CShape* LinkedBox(int nKind, const CString& strAddress)
    {
        CShape* pBox = AddBox(400, 400);
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nKind;
        pLink->m_strAddress = strAddress;
        pBox->ReplaceHyperlink(std::move(pLink));
        return pBox;
    }
    std::string Program(const std::string& name, mode_t mode = 0755)
    {
        const std::string path = m_dir + "/" + name;
        testenv::WriteFile(path, "#!/bin/sh\n");
        ::chmod(path.c_str(), mode);
        return path;
    }

    std::string m_dir;
    CFakeDocumentOpener m_app;
    CFakeLinkServices m_links;
    std::vector<Box> m_boxes;
    int m_nAnswer = IDNO;
};

constexpr int kNoQuestion = 0;

// Kind 2: a program file starts with its parameters as separate arguments
// only after a Yes; any other file goes to the desktop's opener; what
// names nothing here is told once, naming it.
TEST_F(ViewLinks, ProgramsAndFilesStartThroughTheOpener)
{
    const std::string tool = Program("tool");
    const std::string spaced = Program("my tool");
    testenv::WriteFile(m_dir + "/notes.txt", "x");
    testenv::WriteFile(m_dir + "/my notes.txt", "x");
    struct Row {
        const char* id;
        std::string address;
        int answer;        // kNoQuestion: no question may come
        Argv argv;         // empty: nothing started
        const char* told;  // a text the one failure message holds; null: none
    };
    const Row rows[] = {
        {"program yes",
         "\"" + tool + "\" -a \"b c\" $HOME;x|y `id` *",
         IDYES,
         {tool, "-a", "b c", "$HOME;x|y", "`id`", "*"},
         nullptr},
        {"program no", tool + " -a", IDNO, {}, nullptr},
        {"relative program", "tool -v", IDYES, {tool, "-v"}, nullptr},
        {"quoted program with a blank", "\"" + spaced + "\" x", IDYES, {spaced, "x"}, nullptr},
        {"trimmed", "  \t" + tool + "  ", IDYES, {tool}, nullptr},
        {"open quote", "\"" + tool + " -x", kNoQuestion, {}, "-x"},
        {"plain file", "notes.txt", kNoQuestion, {"xdg-open", m_dir + "/notes.txt"}, nullptr},
        {"file with a blank",
         m_dir + "/my notes.txt",
         kNoQuestion,
         {"xdg-open", m_dir + "/my notes.txt"},
         nullptr},
        {"missing", "/nonexistent/report.pdf", kNoQuestion, {}, "/nonexistent/report.pdf"},
        {"drive", "C:\\docs\\report.pdf", kNoQuestion, {}, "C:\\docs\\report.pdf"},
        {"network share", "\\\\server\\share\\report.pdf", kNoQuestion, {}, "\\\\server\\share\\report.pdf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pBox = LinkedBox(LINK_FILE, row.address.c_str());
        testenv::RecordingOpener opener;
        m_boxes.clear();
        m_nAnswer = row.answer == kNoQuestion ? IDNO : row.answer;
        View()->OpenHyperlink(pBox);
        size_t nBox = 0;
        if (row.answer != kNoQuestion) {
            ASSERT_GE(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
            ++nBox;
        }
        if (row.told != nullptr) {
            ASSERT_EQ(m_boxes.size(), nBox + 1);
            EXPECT_NE(m_boxes[nBox].text.find(row.told), std::string::npos) << m_boxes[nBox].text;
            EXPECT_EQ(m_boxes[nBox].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
        } else {
            // After a No nothing more is said.
            EXPECT_EQ(m_boxes.size(), nBox);
        }
        if (row.argv.empty()) {
            EXPECT_TRUE(opener.calls.empty());
        } else {
            ASSERT_EQ(opener.calls.size(), 1u);
            EXPECT_EQ(opener.calls[0], row.argv);
        }
    }
}

// Kind 3 and the search: the desktop's browser or the one the settings
// name gets the address as one argument, "http://" put before an address
// without a scheme; script addresses are refused with a message.
TEST_F(ViewLinks, InternetAddressesGoToTheBrowser)
{
    const std::string browser = Program("browser");
    const std::string megabyte = "http://example.org/" + std::string(1 << 20, 'a');
    struct Row {
        const char* id;
        std::string address;
        std::string browser;  // empty: the desktop's
        int answer;
        Argv argv;
        const char* told;
    };
    const Row rows[] = {
        {"no scheme",
         " www.example.org/a b ",
         "",
         kNoQuestion,
         {"xdg-open", "http://www.example.org/a b"},
         nullptr},
        {"https",
         "https://example.org/?q=a;b",
         "",
         kNoQuestion,
         {"xdg-open", "https://example.org/?q=a;b"},
         nullptr},
        {"chosen browser",
         "example.org/$(id)",
         browser,
         kNoQuestion,
         {browser, "http://example.org/$(id)"},
         nullptr},
        {"one megabyte", megabyte, "", kNoQuestion, {"xdg-open", megabyte}, nullptr},
        {"script", "javascript:alert(1)", "", kNoQuestion, {}, "javascript:alert(1)"},
        {"script with blanks", " \tJava\nScript:alert(1)", browser, kNoQuestion, {}, "alert(1)"},
        {"other scheme no", "smb://server/share", "", IDNO, {}, nullptr},
        {"other scheme yes", "smb://server/share", browser, IDYES, {browser, "smb://server/share"}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_links.m_strBrowser = row.browser.c_str();
        CShape* pBox = LinkedBox(LINK_INTERNET, row.address.c_str());
        testenv::RecordingOpener opener;
        m_boxes.clear();
        m_nAnswer = row.answer == kNoQuestion ? IDNO : row.answer;
        View()->OpenHyperlink(pBox);
        const size_t nQuestions = row.answer == kNoQuestion ? 0u : 1u;
        EXPECT_EQ(m_boxes.size(), nQuestions + (row.told != nullptr ? 1u : 0u));
        if (row.told != nullptr && !m_boxes.empty()) {
            EXPECT_NE(m_boxes.back().text.find(row.told), std::string::npos) << m_boxes.back().text;
        }
        if (row.argv.empty()) {
            EXPECT_TRUE(opener.calls.empty());
        } else {
            ASSERT_EQ(opener.calls.size(), 1u);
            EXPECT_EQ(opener.calls[0], row.argv);
        }
    }
}

// A browser that does not start: the target and the reason, the hint to
// check the browser, then the preferences at the browser's page.
TEST_F(ViewLinks, ABrowserThatFailsSaysWhyAndOpensThePreferences)
{
    CShape* pBox = LinkedBox(LINK_INTERNET, "https://example.org/");
    const auto previous = platform::SetOpenerForTests([](const Argv&) { return SE_ERR_NOASSOC; });
    View()->OpenHyperlink(pBox);
    platform::SetOpenerForTests(previous);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_NE(m_boxes[0].text.find("https://example.org/"), std::string::npos);
    EXPECT_NE(m_boxes[0].text.find("No program is set up"), std::string::npos) << m_boxes[0].text;
    EXPECT_NE(m_boxes[1].text.find("Check Default Internet Browser!"), std::string::npos);
    EXPECT_EQ(m_boxes[1].caption, "HyperLink");
    EXPECT_EQ(m_links.log, (std::vector<std::string>{"ensure", "preferences 2"}));

    // No browser set up: nothing starts and nothing more is said.
    m_boxes.clear();
    m_links.log.clear();
    m_links.m_bConfigured = FALSE;
    testenv::RecordingOpener opener;
    View()->OpenHyperlink(pBox);
    View()->SearchInternet();
    EXPECT_TRUE(opener.calls.empty());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_links.log, (std::vector<std::string>{"ensure", "ensure"}));
}

TEST_F(ViewLinks, SearchOpensTheSettingsAddress)
{
    struct Row {
        const char* id;
        const char* search;
        Argv argv;
        size_t nBoxes;
    };
    const Row rows[] = {
        {"address", "https://search.example.org/?q=", {"xdg-open", "https://search.example.org/?q="}, 0},
        {"no scheme", "search.example.org", {"xdg-open", "http://search.example.org"}, 0},
        {"empty", "  ", {}, 0},
        {"script", "vbscript:x", {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_links.m_strSearch = row.search;
        m_boxes.clear();
        testenv::RecordingOpener opener;
        View()->SendMessage(WM_COMMAND, ID_SEARCH_INTERNET);
        EXPECT_EQ(m_boxes.size(), row.nBoxes);
        if (row.argv.empty()) {
            EXPECT_TRUE(opener.calls.empty());
        } else {
            ASSERT_EQ(opener.calls.size(), 1u);
            EXPECT_EQ(opener.calls[0], row.argv);
        }
    }
}

// Kind 1: the open dispatcher with the target page, a relative path beside
// the map; a document nowhere to be found is told with 33115.
TEST_F(ViewLinks, DocumentsOpenThroughTheDispatcher)
{
    testenv::WriteFile(m_dir + "/other.tvd", "x");
    struct Row {
        const char* id;
        std::string address;
        bool bTargetPage;
        std::vector<std::string> calls;
        size_t nBoxes;
    };
    const Row rows[] = {
        {"relative", "other.tvd", false, {m_dir + "/other.tvd||1"}, 0},
        {"with its page", " " + m_dir + "/other.tvd ", true, {m_dir + "/other.tvd|Ideas|1"}, 0},
        {"missing", "gone.tvd", false, {m_dir + "/gone.tvd||1"}, 1},
        {"drive", "C:\\maps\\gone.tvd", false, {"C:\\maps\\gone.tvd||1"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pBox = LinkedBox(LINK_DOCUMENT, row.address.c_str());
        pBox->GetHyperlink()->m_bHasTargetPage = row.bTargetPage ? 1 : 0;
        pBox->GetHyperlink()->m_strTargetPage = "Ideas";
        m_app.calls.clear();
        m_boxes.clear();
        testenv::RecordingOpener opener;
        View()->OpenHyperlink(pBox);
        EXPECT_EQ(m_app.calls, row.calls);
        ASSERT_EQ(m_boxes.size(), row.nBoxes);
        if (row.nBoxes != 0) {
            EXPECT_EQ(m_boxes[0].text, "File You Selected Could Not Be Opened.");
        }
        EXPECT_TRUE(opener.calls.empty());
    }
}

// No usable link: the HyperLink dialog on the object, nothing else.
TEST_F(ViewLinks, NoUsableLinkGoesToTheDialog)
{
    CFakeHyperlinkDialog dialog;
    dialog.m_nResult = IDCANCEL;
    CShape* pPlain = AddBox(200, 200);
    CShape* pNone = LinkedBox(LINK_NONE, "https://example.org/none");
    testenv::RecordingOpener opener;
    View()->OpenHyperlink(pPlain);
    View()->OpenHyperlink(pNone);
    // The selection's first object that is not a guide.
    pPlain->ReplaceHyperlink(std::make_unique<CHyperlink>());
    pPlain->GetHyperlink()->m_nLinkType = LINK_NONE;
    pPlain->GetHyperlink()->m_strAddress = "plain";
    View()->SelectShape(pPlain);
    View()->OpenHyperlink(nullptr);
    ASSERT_EQ(dialog.m_runs.size(), 3u);
    EXPECT_EQ(dialog.m_runs[0].address, "");
    EXPECT_EQ(dialog.m_runs[1].address, "https://example.org/none");
    EXPECT_EQ(dialog.m_runs[2].address, "plain");
    EXPECT_TRUE(opener.calls.empty());
    EXPECT_TRUE(m_boxes.empty());
}

// Remove HyperLink: one undo step takes the link and a double click that
// followed it; Undo brings both back. Without a link the user is told.
TEST_F(ViewLinks, RemoveAndItsUndo)
{
    CShape* pBox = LinkedBox(LINK_INTERNET, "https://example.org/");
    pBox->SetDblClickAction(DBLCLICK_FOLLOW_HYPERLINK);
    View()->SelectShape(pBox);
    View()->SendMessage(WM_COMMAND, ID_REMOVE_HYPERLINK);
    EXPECT_EQ(pBox->GetHyperlink(), nullptr);
    EXPECT_EQ(pBox->GetDblClickAction(), 2) << "a path shape's default";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "HyperLink is Successfully Removed.");
    EXPECT_EQ(m_boxes[0].caption, "HyperLink");

    View()->SendMessage(WM_COMMAND, 0xE12B);  // Undo
    Pump();
    ASSERT_NE(pBox->GetHyperlink(), nullptr);
    EXPECT_EQ(std::string(pBox->GetHyperlink()->m_strAddress.view()), "https://example.org/");
    EXPECT_EQ(pBox->GetDblClickAction(), DBLCLICK_FOLLOW_HYPERLINK);

    m_boxes.clear();
    View()->SendMessage(WM_COMMAND, 0xE12C);  // Redo
    Pump();
    EXPECT_EQ(pBox->GetHyperlink(), nullptr);
    EXPECT_EQ(pBox->GetDblClickAction(), 2);

    View()->RemoveHyperlink(pBox);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "HyperLink at Present Does Not Exist.");
    EXPECT_EQ(m_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

}  // namespace
}  // namespace viewtest
