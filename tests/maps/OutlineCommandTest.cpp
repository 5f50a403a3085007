// Export to Outline over a map page: the save dialog's remembered filter,
// read-only files asked again, the writer by extension, the desktop opener,
// the options step, and the outline import building a map.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapTrees.h"
#include "maps/OutlineCommand.h"
#include "maps/OutlineExport.h"
#include "maps/OutlineImport.h"
#include "platform/os/Opener.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/FileDialog.h"
#include "tests/maps/MapFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

// Drives the Outline export command and the outline import against the fixture's map page,
// answering modal windows from queued handlers. A test queues its answers first, in the order the
// windows will appear, because RunExportOutlineCommand goes through them before it returns.
// Results are then read from files in a temporary folder, from the recorded opener calls and from
// m_options, which carries the last format from one export to the next. The import tests go the
// other way: text becomes a map on the page, the map becomes a tree, and TreeText flattens the
// tree into one comparable string.
class OutlineCommand : public MapFixture {
protected:
    OutlineCommand()
    {
        // The process id in the name keeps test runs going on at the same time out of one
        // another's folder.
        m_dir = std::filesystem::temp_directory_path() / ("outline_cmd_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // The last argument is recorded as the file to open. An empty argument list still adds an
        // entry, so a call can't go unnoticed.
        m_previousOpener = platform::SetOpenerForTests([this](const std::vector<std::string>& argv) {
            m_opened.push_back(argv.empty() ? std::string() : argv.back());
            return 33;
        });
    }
    ~OutlineCommand() override
    {
        // The replacement opener captures this fixture, so it has to be taken out before the
        // fixture is gone; otherwise a later export in the same process would write into a
        // destroyed m_opened.
        platform::SetOpenerForTests(m_previousOpener);
        std::filesystem::remove_all(m_dir);
    }

    // Gives the page one theme, which gets the command past its check for a central theme. As
    // plain text this map is the single line Plan.
    void AddPlan()
    {
        CPaint* pTheme = AddTheme(CDPoint(500, 500));
        const BYTE nCharSet = 0;
        pTheme->GetTextBlock(0)->SetText("Plan", nullptr, &nCharSet);
    }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        // Client coordinates start at 0, so halving right and bottom gives the middle of the
        // control: 80 by 20 is clicked at (40, 10).
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }
    // The save dialog: its filter entry noted, the name typed, OK.
    void AnswerSave(const std::string& path)
    {
        // The path is captured by value because the handler runs later, when the argument may
        // already be gone.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, path](HWND hDlg) {
            // Read before the name is typed, so this is the entry the dialog proposes and not one
            // that follows from the typed extension. The index counts from 0.
            m_filters.push_back(static_cast<int>(::SendDlgItemMessage(hDlg, cmb1, CB_GETCURSEL, 0, 0)));
            ::SetDlgItemText(hDlg, edt1, path.c_str());
            Click(hDlg, IDOK);
        });
    }
    // Queue this after AnswerSave, since the options step follows the save dialog. IDOK lets the
    // export write, IDCANCEL stops it there.
    void AnswerOptions(int nButton)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog,
                             [this, nButton](HWND hDlg) { Click(hDlg, nButton); });
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    static std::string Read(const std::string& path)
    {
        // Binary mode leaves CR LF pairs as they are on disk, which the comparisons rely on. A
        // file that can't be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path m_dir;
    std::vector<int> m_filters;
    std::vector<std::string> m_opened;
    platform::OpenerForTests m_previousOpener;
    COutlineOptions m_options;
};

}  // namespace

TEST_F(OutlineCommand, WriterByExtensionAndOpener)
{
    AddPlan();
    struct Case {
        const char* name;
        const char* start;
        BYTE nFormat;
        bool bOpened;
    };
    // The order matters, as each case checks the format left by the one before. The mixed case of
    // b.HtM shows that letter case in the extension is ignored. For d.doc the dialog proposes RTF,
    // yet the unknown extension gives text and the file isn't opened.
    const Case cases[] = {
        {"a.txt", "Plan\r\n", kOutlineText, true},
        {"b.HtM", "<HTML>\r\n<HEAD>\r\n", kOutlineHtml, true},
        {"c.rtf", "{\\rtf1 \\ansi", kOutlineRtf, true},
        {"d.doc", "Plan\r\n", kOutlineText, false},
    };
    // Each dialog proposes the format the export before it wrote.
    int nExpectedFilter = 0;
    for (const Case& c : cases) {
        m_opened.clear();
        m_filters.clear();
        AnswerSave(Path(c.name));
        AnswerOptions(IDOK);
        RunExportOutlineCommand(m_View, m_options, CString(Path("map.tvd").c_str()), nullptr);
        // Comparing the whole vector also proves that the save dialog came up exactly once.
        EXPECT_EQ(m_filters, std::vector<int>{nExpectedFilter}) << c.name;
        // Searching backwards from position 0 can only match at the very start, so the result is 0
        // for a matching prefix and npos otherwise.
        EXPECT_EQ(Read(Path(c.name)).rfind(c.start, 0), 0u) << c.name << ": " << Read(Path(c.name));
        EXPECT_EQ(m_options.m_nLastFormat, c.nFormat);
        EXPECT_EQ(m_opened, c.bOpened ? std::vector<std::string>{Path(c.name)} : std::vector<std::string>{});
        // The format value doubles as the filter index: after b.HtM the next dialog must stand on
        // kOutlineHtml.
        nExpectedFilter = c.nFormat;
    }
}

TEST_F(OutlineCommand, FormattingFromTheTextBlocks)
{
    AddPlan();
    // Set before the export so that the options dialog opens with it; the tests only press OK
    // there.
    m_options.m_bFormatting = 1;
    AnswerSave(Path("f.html"));
    AnswerOptions(IDOK);
    RunExportOutlineCommand(m_View, m_options, CString(), nullptr);
    const std::string html = Read(Path("f.html"));
    EXPECT_NE(html.find("<OL TYPE=I>\r\n<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0><TR><TD ALIGN=LEFT>\r\n"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("Plan"), std::string::npos) << html;
    // With CR LF throughout, even an empty line reads CR LF CR LF, so two LFs side by side would
    // mean that a CR is missing.
    EXPECT_EQ(html.find("\n\n"), std::string::npos) << "every LF is CR LF";

    AnswerSave(Path("f.rtf"));
    AnswerOptions(IDOK);
    RunExportOutlineCommand(m_View, m_options, CString(), nullptr);
    const std::string rtf = Read(Path("f.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1 \\ansi\\ansicpg", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\r\n{\\fonttbl{\\f"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\r\n{\\colortbl "), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("Plan"), std::string::npos) << rtf;
    // In RTF \f is followed by an index into the font table, so -1 would be a reference to a font
    // that isn't listed there.
    EXPECT_EQ(rtf.find("\\f-1"), std::string::npos) << rtf;
    EXPECT_EQ(m_options.m_bFormatting, 1);
}

TEST_F(OutlineCommand, OptionsCancelledWritesNothingButKeepsTheFormat)
{
    AddPlan();
    AnswerSave(Path("x.html"));
    AnswerOptions(IDCANCEL);
    // The format is remembered from the accepted save dialog, before the options step. That is why
    // cancelling the options leaves no file but still changes m_nLastFormat.
    RunExportOutlineCommand(m_View, m_options, CString(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Path("x.html")));
    EXPECT_EQ(m_options.m_nLastFormat, kOutlineHtml);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(OutlineCommand, ReadOnlyFileAskedAgain)
{
    AddPlan();
    const std::string locked = Path("locked.txt");
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // the mode changes.
    std::ofstream(locked) << "old";
    ::chmod(locked.c_str(), 0444);
    AnswerSave(locked);
    std::vector<std::string> boxes;
    const auto answer = [&](const CString& text, const CString& caption, UINT type) {
        boxes.push_back(std::string(caption) + "|" + std::string(text));
        // The mask strips the icon and default button bits, leaving the button set. One handler
        // can thus say Yes to a question and OK to a plain notice.
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    };
    // The dialog's own question (the file exists), then the refusal.
    m_driver.AnswerMessageBox(answer);
    m_driver.AnswerMessageBox(answer);
    // Answers the second save dialog, which the command opens after the refusal. The options step
    // comes only once, for the file that can be written.
    AnswerSave(Path("free.txt"));
    AnswerOptions(IDOK);
    RunExportOutlineCommand(m_View, m_options, CString(), nullptr);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Write Table|The File " + locked + " is read only.");
    EXPECT_EQ(Read(locked), "old");
    EXPECT_EQ(Read(Path("free.txt")), "Plan\r\n");
}

TEST_F(OutlineCommand, NoTopLevelThemeSaysSo)
{
    std::vector<std::string> boxes;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.push_back(std::string(text));
        return IDOK;
    });
    // No dialog answers are queued here: on a page without a theme the message takes the place of
    // the save dialog.
    RunExportOutlineCommand(m_View, m_options, CString(), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"There is no Central Image in this document."});
}

TEST_F(OutlineCommand, CancelKeepsTheCurrentFolder)
{
    AddPlan();
    // With a null buffer getcwd allocates the string itself, so it has to be released with free.
    char* pBefore = ::getcwd(nullptr, 0);
    const std::string before = pBefore;
    std::free(pBefore);
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
        // Stands for a user browsing to another folder inside the dialog. If chdir failed, the
        // folder would never change and the final check would pass without proving anything, hence
        // the explicit failure.
        if (::chdir(m_dir.c_str()) != 0) {
            ADD_FAILURE() << "chdir";
        }
        Click(hDlg, IDCANCEL);
    });
    RunExportOutlineCommand(m_View, m_options, CString(), nullptr);
    char* pAfter = ::getcwd(nullptr, 0);
    EXPECT_EQ(std::string(pAfter), before);
    std::free(pAfter);
}

namespace {

// The tree as "text[note|link](children)".
std::string TreeText(CShapeTreeItem item)
{
    std::string out;
    // A std::function, because the lambda has to call itself by name. The order is text, note in
    // square brackets, link in angle brackets, then the children in parentheses with a blank
    // between them.
    std::function<void(CShapeTreeItem)> walk = [&](CShapeTreeItem it) {
        CPaint* p = it.GetShape();
        out += std::string(p->GetText());
        if (!p->GetDesc().IsEmpty())
            out += "[" + std::string(p->GetDesc()) + "]";
        if (const CHyperlink* pLink = p->GetEffectiveHyperlink())
            out += "<" + std::string(pLink->m_strAddress) + ">";
        if (it.GetChildCount() > 0) {
            out += "(";
            for (int n = 0; n < it.GetChildCount(); ++n) {
                CShapeTreeItem child;
                it.GetChild(n, child);
                if (n > 0)
                    out += " ";
                walk(child);
            }
            out += ")";
        }
    };
    walk(item);
    return out;
}

}  // namespace

TEST_F(OutlineCommand, ImportBuildsTheMap)
{
    const std::unique_ptr<CPaint> pTheme = minddata::NewCentralTheme();
    const std::unique_ptr<CPaint> pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED);
    const std::unique_ptr<CPaint> pSub = minddata::NewBranchMaster(ROLE_SUB_CURVED);
    // The masters hold plain pointers, so the unique_ptrs above keep ownership and must outlive
    // the import.
    COutlineMasters masters;
    masters.pTheme = pTheme.get();
    masters.pMain = pMain.get();
    masters.pSub = pSub.get();
    AddTheme(CDPoint(100, 100));  // emptied by the import
    ImportOutlineText(
        m_View, "Plan\r>>Note: n\rx\r\tGoals\r>>Link: http://a.b\r\t\tQ1\r\t\tsee www.x.org\r\tEnd", masters);
    CPaint* pRoot = nullptr;
    int nThemes = 0;
    // Counting as well as finding shows that the theme added beforehand is gone and that the
    // import made just one.
    for (int n = 0; n < Root()->GetMemberCount(); ++n)
        if (Root()->GetMember(n)->IsRole1()) {
            pRoot = Root()->GetMember(n);
            ++nThemes;
        }
    ASSERT_EQ(nThemes, 1);
    CMapTrees trees(m_View);
    const std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pRoot);
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(TreeText(pTree->GetRoot()), "Plan[n\nx](Goals<http://a.b>(Q1 see www.x.org<www.x.org>) End)");

    // Written back from the page: the same outline.
    COutlineOptions options;
    // The link found in the text is now written as its own link line, so the output has one line
    // more than the input. Lines end in LF at this stage, while the exported files have CR LF.
    EXPECT_EQ(
        FormatOutlineText(CollectOutlineMaps(m_View), options),
        "Plan\n>>Note: n\nx\n\tGoals\n>>Link: http://a.b\n\t\tQ1\n\t\tsee www.x.org\n>>Link: www.x.org\n"
        "\tEnd\n");
}

TEST_F(OutlineCommand, ImportedTreesOfTheEdgeCases)
{
    const std::unique_ptr<CPaint> pTheme = minddata::NewCentralTheme();
    const std::unique_ptr<CPaint> pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED);
    const std::unique_ptr<CPaint> pSub = minddata::NewBranchMaster(ROLE_SUB_CURVED);
    COutlineMasters masters;
    masters.pTheme = pTheme.get();
    masters.pMain = pMain.get();
    masters.pSub = pSub.get();
    struct Case {
        const char* text;
        const char* tree;
    };
    const Case cases[] = {
        {"Solo", "Solo"},
        // Without indents every line continues the theme.
        {"Root\rline 2\r", "Root\nline 2"},
        // An empty indented line is a branch with empty text.
        {"R\r\t\r\tB", "R( B)"},
        // One, three, two and one tab: levels 1, 2, 2, 1.
        {"R\r\ta\r\t\t\tb\r\t\tc\r\td", "R(a(b c) d)"},
        // Numbers read back are text; a note line beginning with a blank is a branch.
        {"1 R\r\t1.1 x\r >>Note: n", "1 R(1.1 x >>Note: n)"},
    };
    for (const Case& c : cases) {
        // The page is shared by the cases, so from the second on each import meets the map built
        // by the one before.
        ImportOutlineText(m_View, c.text, masters);
        CPaint* pRoot = nullptr;
        for (int n = 0; n < Root()->GetMemberCount(); ++n)
            if (Root()->GetMember(n)->IsRole1())
                pRoot = Root()->GetMember(n);
        ASSERT_NE(pRoot, nullptr) << c.text;
        CMapTrees trees(m_View);
        const std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pRoot);
        ASSERT_NE(pTree, nullptr);
        EXPECT_EQ(TreeText(pTree->GetRoot()), c.tree) << c.text;
    }
}
