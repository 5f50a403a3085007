// The search over lists of maps: folder scans (subfolders, a link loop,
// the depth limit, case of the extension, files that are no readable map
// named, one the user may not read among them), the cycle over maps A, B, C
// both ways, Replace All over every map whatever map the press begins at,
// linked maps listed once (dotted folders, moved files, an open map searched
// in its window), Cancel in a scan and in a search, and the current
// directory left as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgressDlg.h"
#include "engine/shapes/Hyperlink.h"
#include "platform/user/Messages.h"
#include "tests/library/SearchFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace searchtest {
namespace {

std::string Cwd()
{
    char buffer[4096] = {};
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string NameOf(const CSearchDoc& doc)
{
    const std::string path = static_cast<LPCTSTR>(doc.m_strPath);
    return path.substr(path.rfind('/') + 1);
}

// A search that presses Cancel of its n-th progress window (the scan's is
// the first, the search's the second) as soon as it shows.
class CancellingSearch : public TestSearch {
public:
    using TestSearch::TestSearch;
    std::unique_ptr<CProgressDlg> CreateSearchProgress() override
    {
        std::unique_ptr<CProgressDlg> pProgress = TestSearch::CreateSearchProgress();
        if (pProgress != nullptr && ++m_nShown == m_nCancelAt) {
            EXPECT_TRUE(pProgress->GetDlgItem(IDCANCEL)->IsWindowEnabled());
            pProgress->PostMessage(WM_COMMAND, IDCANCEL, 0);
        }
        return pProgress;
    }
    int m_nCancelAt = 1;
    int m_nShown = 0;
};

class SearchDocumentsTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        m_root = testenv::MakeTempDir("search-docs");
        m_cwd = Cwd();
    }
    void TearDown() override
    {
        EXPECT_EQ(Cwd(), m_cwd) << "the current directory never changes";
        SearchFixture::TearDown();
    }
    std::string Dir(const std::string& relative)
    {
        const std::string path = m_root + "/" + relative;
        std::string made;
        for (size_t pos = m_root.size() + 1; pos != std::string::npos;) {
            pos = path.find('/', pos + 1);
            ::mkdir(path.substr(0, pos).c_str(), 0755);
        }
        return path;
    }
    template <class Search = TestSearch>
    std::unique_ptr<Search> FolderSearch(const std::string& folder, const char* pszFind,
                                         const char* pszReplace = "")
    {
        auto pSearch = std::make_unique<Search>(nullptr);
        pSearch->m_bInFolder = 1;
        pSearch->m_bSubfolders = 1;
        pSearch->m_strPath = folder.c_str();
        pSearch->m_strFind = pszFind;
        pSearch->m_strReplace = pszReplace;
        return pSearch;
    }
    static std::vector<std::string> Names(const CFindReplaceSearch& search)
    {
        std::vector<std::string> names;
        for (const auto& pDoc : search.m_arrDocs)
            names.push_back(NameOf(*pDoc));
        return names;
    }
    // The map shown in the active window's document, by file name.
    std::string ShownName(const CFindReplaceSearch& search) const
    {
        if (search.m_nCurDoc < 0)
            return "";
        const CSearchDoc& doc = *search.m_arrDocs[static_cast<size_t>(search.m_nCurDoc)];
        return doc.m_bShown ? NameOf(doc) : "(private) " + NameOf(doc);
    }

    std::string m_root;
    std::string m_cwd;
};

TEST_F(SearchDocumentsTest, ScanListsEveryMapOnceAndNamesWhatItSkips)
{
    const std::string top = Dir("scan");
    ASSERT_FALSE(WriteMap(top, "a.tvd", {"x"}).empty());
    ASSERT_FALSE(WriteMap(Dir("scan/sub.dir"), "b.TVD", {"x"}).empty());
    ASSERT_FALSE(WriteMap(Dir("scan/sub.dir/deeper"), "c.tvd", {"x"}).empty());
    WriteBytes(top + "/short.tvd", std::string(50, 'x'));
    WriteBytes(top + "/text.tvd", std::string(300, 't'));
    WriteBytes(top + "/empty.tvd", "");
    WriteBytes(top + "/notes.txt", "x");
    WriteBytes(top + "/\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.tvd", std::string(300, 'k'));
    // A loop back to the top, and a second name of a map.
    ASSERT_EQ(::symlink(top.c_str(), (top + "/sub.dir/loop").c_str()), 0);
    ASSERT_EQ(::symlink((top + "/a.tvd").c_str(), (top + "/sub.dir/alias.tvd").c_str()), 0);
    // Deeper than the scan goes.
    std::string deep = "scan/d";
    for (int i = 0; i < 40; ++i)
        deep += "/d";
    WriteBytes(Dir(deep) + "/far.tvd", std::string(300, 'f'));

    struct Row {
        const char* id;
        int subfolders;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        {"this folder", 0, {"a.tvd", "empty.tvd", "short.tvd", "text.tvd"}},
        {"with subfolders", 1, {"a.tvd", "empty.tvd", "short.tvd", "text.tvd", "b.TVD", "c.tvd"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto pSearch = FolderSearch(top, "absent");
        pSearch->m_bSubfolders = row.subfolders;
        EXPECT_EQ(Press(*pSearch, 1, 0).substr(0, 16), "No matches found");
        EXPECT_EQ(Names(*pSearch), row.names);
        EXPECT_NE(m_lastMessage.find("short.tvd\nis not a map"), std::string::npos) << m_lastMessage;
        EXPECT_NE(m_lastMessage.find("text.tvd\n"), std::string::npos) << m_lastMessage;
        EXPECT_EQ(m_lastMessage.find("empty.tvd"), std::string::npos) << "an empty map has nothing to search";
        EXPECT_NE(m_lastMessage.find("/?????.tvd\nhas a name the program's code page cannot hold."),
                  std::string::npos)
            << m_lastMessage;
        for (const auto& pDoc : pSearch->m_arrDocs)
            EXPECT_EQ(pDoc->m_pDoc, nullptr) << "maps without a match are let go";
    }
}

// A map the user may not read is named with the reason when the search
// ends, and the maps beside it are searched all the same. As a user without
// privileges: root reads every file.
TEST_F(SearchDocumentsTest, AMapTheUserMayNotReadIsNamedAndTheOthersAreSearched)
{
    const std::string folder = Dir("locked");
    ASSERT_FALSE(WriteMap(folder, "a.tvd", {"word"}).empty());
    const std::string locked = WriteMap(folder, "b.tvd", {"word"});
    ASSERT_FALSE(locked.empty());
    ASSERT_FALSE(WriteMap(folder, "c.tvd", {"word word"}).empty());
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    testenv::LetOthersSearch(folder);
    const int nResult = testenv::RunUnprivileged([&] {
        auto pSearch = FolderSearch(folder, "word", "term");
        const std::string message = Press(*pSearch, 0, 1);
        int nFault = 0;
        if (message.rfind("3 item(s) have been replaced.", 0) != 0)
            nFault = 1;
        else if (message.find("\n" + locked + "\nAccess to '" + locked + "' was denied.")
                 == std::string::npos)
            nFault = 2;
        if (nFault != 0)
            std::fprintf(stderr, "the message: %s\n", message.c_str());
        return nFault;
    });
    EXPECT_EQ(nResult, 0) << "1: not every other map searched, 2: the map not named with the reason";
}

TEST_F(SearchDocumentsTest, FolderThatNamesNothingIsReported)
{
    auto pSearch = FolderSearch(m_root + "/missing", "x");
    const std::string message = Press(*pSearch, 1, 0);
    EXPECT_EQ(message, "The folder " + m_root + "/missing cannot be found.");
    EXPECT_EQ(m_nMessages, 1);
    EXPECT_TRUE(pSearch->m_arrDocs.empty());
}

TEST_F(SearchDocumentsTest, CycleOverThreeMapsBothWays)
{
    const std::string folder = Dir("cycle");
    WriteMap(folder, "a.tvd", {"word"});
    WriteMap(folder, "b.tvd", {"word"});
    WriteMap(folder, "c.tvd", {"word"});
    struct Row {
        const char* id;
        int backwards;
        std::vector<std::string> shown;
    };
    const Row rows[] = {
        {"forward", 0, {"a.tvd", "b.tvd", "c.tvd", "a.tvd"}},
        {"backward", 1, {"a.tvd", "c.tvd", "b.tvd", "a.tvd"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto pSearch = FolderSearch(folder, "word");
        pSearch->m_bBackwards = row.backwards;
        for (const std::string& name : row.shown) {
            EXPECT_EQ(Press(*pSearch, 1, 0), "");
            EXPECT_EQ(ShownName(*pSearch), name);
        }
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
    }
}

// A press that begins at the first map and goes backwards searches every
// other map before it reports that nothing was found.
TEST_F(SearchDocumentsTest, PassEndsBackAtTheMapWhereThePressBegan)
{
    const std::string folder = Dir("pass");
    WriteMap(folder, "a.tvd", {"none"});
    WriteMap(folder, "b.tvd", {"word"});
    WriteMap(folder, "c.tvd", {"none"});
    auto pSearch = FolderSearch(folder, "word");
    pSearch->m_bBackwards = 1;
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(ShownName(*pSearch), "b.tvd");
    m_pApp->CloseAllDocuments(TRUE);
    Pump();
}

TEST_F(SearchDocumentsTest, ReplaceAllCountsEveryMapAndLeavesChangedOnesOpen)
{
    const std::string folder = Dir("all");
    WriteMap(folder, "a.tvd", {"word word"});
    WriteMap(folder, "b.tvd", {"word", "none"});
    WriteMap(folder, "c.tvd", {"none"});
    WriteMap(folder, "d.tvd", {"x word"});
    auto pSearch = FolderSearch(folder, "word", "term");
    EXPECT_EQ(Press(*pSearch, 0, 1), "4 item(s) have been replaced.");
    std::vector<std::string> shown;
    for (const auto& pDoc : pSearch->m_arrDocs) {
        if (pDoc->m_bShown)
            shown.push_back(NameOf(*pDoc));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a.tvd", "b.tvd", "d.tvd"}));
    EXPECT_EQ(m_pApp->m_OpenDocs.size(), 3u);
    // Each changed map takes its replacements back in one Undo.
    for (const auto& pDoc : pSearch->m_arrDocs) {
        if (pDoc->m_bShown) {
            EXPECT_TRUE(pDoc->m_pDoc->OnEditUndo());
            EXPECT_FALSE(pDoc->m_pDoc->GetUndoHistory()->CanUndo());
        }
    }
    m_pApp->CloseAllDocuments(TRUE);
    Pump();
}

TEST_F(SearchDocumentsTest, RelativeFolderAndTheCurrentDirectory)
{
    const std::string folder = Dir("relative/maps");
    WriteMap(folder, "a.tvd", {"word"});
    ASSERT_EQ(::chdir((m_root + "/relative").c_str()), 0);
    auto pSearch = FolderSearch("maps", "word");
    const std::string message = Press(*pSearch, 1, 0);
    const std::string cwdDuring = Cwd();
    ASSERT_EQ(::chdir(m_cwd.c_str()), 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(cwdDuring, m_root + "/relative");
    EXPECT_EQ(Names(*pSearch), std::vector<std::string>{"a.tvd"});
    m_pApp->CloseAllDocuments(TRUE);
    Pump();
}

TEST_F(SearchDocumentsTest, CancelInAScanListsNothingAndInASearchKeepsThePlace)
{
    const std::string folder = Dir("cancel");
    WriteMap(folder, "a.tvd", {"none"});
    WriteMap(folder, "b.tvd", {"none"});

    auto pScan = FolderSearch<CancellingSearch>(folder, "word");
    EXPECT_EQ(Press(*pScan, 1, 0), "") << "a cancelled scan shows nothing";
    EXPECT_TRUE(pScan->m_arrDocs.empty());

    auto pFind = FolderSearch<CancellingSearch>(folder, "word");
    pFind->m_nCancelAt = 2;
    EXPECT_EQ(Press(*pFind, 1, 0), "") << "a cancelled search shows nothing";
    EXPECT_EQ(Names(*pFind), (std::vector<std::string>{"a.tvd", "b.tvd"})) << "the list stays";
    EXPECT_EQ(Press(*pFind, 1, 0), "No matches found") << "the next press searches the kept list";

    auto pAll = FolderSearch<CancellingSearch>(folder, "none", "term");
    pAll->m_nCancelAt = 2;
    EXPECT_EQ(Press(*pAll, 0, 1), "0 item(s) have been replaced.");
}

void Link(CPaint* pShape, int nType, const std::string& address)
{
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = nType;
    pLink->m_strAddress = address.c_str();
    pShape->ReplaceHyperlink(std::move(pLink));
}

// Linked maps join the list once each, by file: a map in a dotted folder, a
// quoted address, a moved file found again beside the current map, a map
// open in a window (searched there), the map itself; other files and kinds
// of link are not followed. With In Folder nothing is followed.
TEST_F(SearchDocumentsTest, LinkedMapsJoinTheListOnce)
{
    const std::string folder = Dir("links");
    const std::string plan = WriteMap(Dir("links/my.maps"), "plan.tvd", {"word in plan"});
    WriteMap(Dir("links/sub"), "moved.tvd", {"word moved"});
    const std::string open = WriteMap(folder, "open.tvd", {"word open"});
    WriteBytes(folder + "/notes.txt", "word");
    ASSERT_NE(OpenDoc(open), nullptr);
    CVelmoraDoc* pOpenDoc = Doc();
    ASSERT_NE(NewDoc(), nullptr);
    const std::string self = folder + "/main.tvd";
    ASSERT_TRUE(Doc()->OnSaveDocument(self.c_str()));
    Doc()->SetPathName(self.c_str(), FALSE);

    Link(Box("b1"), 1, plan);
    Link(Box("b2"), 1, "\"" + plan + "\"");
    Link(Box("b3"), 2, "/gone/elsewhere/sub/moved.tvd");
    Link(Box("b4"), 1, open);
    Link(Box("b5"), 1, self);
    Link(Box("b6"), 1, folder + "/notes.txt");
    Link(Box("b7"), 3, plan);

    auto pSearch = std::make_unique<TestSearch>(View());
    pSearch->m_pActive = View();
    pSearch->m_strFind = "word";
    pSearch->m_bSearchLinked = 1;
    ASSERT_TRUE(pSearch->AddCurrentDocument());
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    // The walk visits the last box first.
    EXPECT_EQ(Names(*pSearch), (std::vector<std::string>{"main.tvd", "open.tvd", "moved.tvd", "plan.tvd"}));
    EXPECT_EQ(ShownName(*pSearch), "open.tvd");
    EXPECT_EQ(pSearch->m_arrDocs[1]->m_pDoc, pOpenDoc) << "searched in its window";
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(ShownName(*pSearch), "moved.tvd");
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(ShownName(*pSearch), "plan.tvd");
    EXPECT_EQ(pSearch->m_arrDocs.size(), 4u);

    auto pFolder = FolderSearch(Dir("links/none"), "word");
    pFolder->m_bSearchLinked = 1;
    EXPECT_EQ(Press(*pFolder, 1, 0), "No matches found");
    EXPECT_EQ(pFolder->m_bSearchLinked, 1) << "the option comes back after a folder search";
    m_pApp->CloseAllDocuments(TRUE);
    Pump();
}

}  // namespace
}  // namespace searchtest
