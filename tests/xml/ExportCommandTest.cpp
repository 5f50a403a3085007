// The XML export command (33406) with the real writer behind it, driven as a
// user drives it: the name typed in the save dialog, a read-only file that
// brings the dialog back, Cancel, and targets that fail, each told as
// "Problem in export!" with the file and the cause and leaving no file
// half-written.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "resources/DocumentIds.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"
#include "tests/xml/XmlFixture.h"

namespace xmltest {
namespace {

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* pDir = ::opendir(folder.c_str())) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string name = pEntry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(pDir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ExportCommand : public XmlFixture {
protected:
    // A document with a view whose page holds a named topic, so that the
    // file says which document it came from.
    CVelmoraDoc* NewMap()
    {
        CVelmoraDoc* pDoc = NewDocWithPage();
        if (pDoc != nullptr)
            doctest::AddShape(pDoc->GetDrawing()->GetPage(0))->SetName("Topic & <more>");
        return pDoc;
    }
    // Command 33406 with the save dialog answered by the path.
    void ExportThroughDialog(CVelmoraDoc* pDoc, const std::string& strPath)
    {
        AnswerFileDialog(strPath);
        EXPECT_TRUE(SendCommand(pDoc, ID_EXPORT_XML));
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
};

const char* const kFileStart =
    "<?xml version='1.0' encoding='utf-8' ?>\r\n\r\n<TavolenDocument Version='101'>\r\n";

// The typed name gets ".tvx" unless it has it; the file is the document's
// whole exchange file, the one the writer gives for the same document, and
// nothing else is left in the folder.
TEST_F(ExportCommand, TheChosenNameGetsTheDocumentsFile)
{
    const struct {
        const char* pszTitle;
        const char* pszProposed;
        const char* pszTyped;
        const char* pszWritten;
    } cases[] = {
        {"plan.tvd", "plan", "plan", "plan.tvx"},
        {"plan.TVD", "plan", "plan.TVX", "plan.TVX"},
        {"Untitled", "Untitled", "map.xml", "map.xml.tvx"},
    };
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        m_Proposed.clear();
        pDoc->SetTitle(c.pszTitle);
        ExportThroughDialog(pDoc, Path(c.pszTyped));
        ASSERT_EQ(m_Proposed.size(), 1u);
        EXPECT_EQ(m_Proposed[0], c.pszProposed);
        const std::string file = testenv::ReadFile(Path(c.pszWritten));
        EXPECT_EQ(file.rfind(kFileStart, 0), 0u) << file.substr(0, 200);
        EXPECT_NE(file.find("Name='Topic &amp; &lt;more&gt;'"), std::string::npos);
        ExpectWellFormed(Path(c.pszWritten));
        expected.push_back(c.pszWritten);
    }
    EXPECT_EQ(m_Boxes, std::vector<std::string>{});
    // The command writes what the writer writes for the document.
    const std::string viaCommand = testenv::ReadFile(Path("plan.tvx"));
    EXPECT_EQ(Export(*pDoc, "direct.tvx"), viaCommand);
    expected.push_back("direct.tvx");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(m_strDir), expected);
}

// Cancel writes nothing; a read-only file brings the dialog back and stays
// as it was, and the next name gets the file.
TEST_F(ExportCommand, CancelAndTheReadOnlyLoop)
{
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    ExportThroughDialog(pDoc, "");
    EXPECT_EQ(m_Proposed.size(), 1u);
    EXPECT_EQ(Names(m_strDir), std::vector<std::string>{});

    const std::string strLocked = Path("locked.tvx");
    testenv::WriteFile(strLocked, "old");
    ASSERT_EQ(::chmod(strLocked.c_str(), 0444), 0);
    AnswerFileDialog(strLocked);
    ExportThroughDialog(pDoc, Path("free"));
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"Save As|The File " + strLocked + " is read only."});
    EXPECT_EQ(testenv::ReadFile(strLocked), "old");
    EXPECT_EQ(testenv::ReadFile(Path("free.tvx")).rfind(kFileStart, 0), 0u);
    EXPECT_EQ(Names(m_strDir), (std::vector<std::string>{"free.tvx", "locked.tvx"}));

    // The read-only file chosen again and then Cancel: nothing changes.
    AnswerFileDialog(strLocked);
    ExportThroughDialog(pDoc, "");
    EXPECT_EQ(testenv::ReadFile(strLocked), "old");
    EXPECT_EQ(Names(m_strDir), (std::vector<std::string>{"free.tvx", "locked.tvx"}));
}

// Each target the writer cannot write: one message, "Problem in export!"
// over a line naming the file and the cause; the old file as it was and no
// temporary file beside it. Rights are refused to an unprivileged child;
// a file-size limit (SIGXFSZ ignored) stands in for a full disk.
TEST_F(ExportCommand, FailingTargetsAreToldAndLeaveNothingHalfWritten)
{
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    testenv::LetOthersSearch(m_strDir);
    const std::string closed = Path("closed");
    ASSERT_EQ(::mkdir(closed.c_str(), 0555), 0);
    const std::string folderTarget = Path("taken.tvx");
    ASSERT_EQ(::mkdir(folderTarget.c_str(), 0777), 0);
    const std::string full = Path("full.tvx");
    testenv::WriteFile(full, "old");
    const std::string locked = Path("locked.tvx");
    testenv::WriteFile(locked, "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string longName = Path((std::string(300, 'n') + ".tvx").c_str());

    // The command on the path; in a child the answer is the exit status:
    // 0 the expected message, 1 none, 2 another message (printed).
    auto exportAndCheck = [&](const std::string& path, const char* pszCause) {
        m_Boxes.clear();
        pDoc->ExportXML(path.c_str());
        Pump();
        if (m_Boxes.empty())
            return 1;
        const std::string& box = m_Boxes.front();
        const std::string prefix = "|Problem in export!\n";
        const std::size_t nText = box.find(prefix);
        const std::string second = nText == std::string::npos ? "" : box.substr(nText + prefix.size());
        // The cause names the file; a cut one gets the path in front.
        const bool bNamed = second.find(path.substr(0, 200)) != std::string::npos;
        if (m_Boxes.size() != 1 || !bNamed || second.find(pszCause) == std::string::npos) {
            std::fprintf(stderr, "messages: %zu, first: %s\n", m_Boxes.size(), box.c_str());
            return 2;
        }
        return 0;
    };
    const struct {
        const char* id;
        std::string path;
        const char* pszCause;
        std::function<int(const std::function<int()>&)> run;  // null: in this process
    } cases[] = {
        {"read-only file", locked, "was denied", testenv::RunUnprivileged},
        {"folder refusing files", closed + "/new.tvx", "was denied", testenv::RunUnprivileged},
        {"a folder of that name", folderTarget, "was denied", nullptr},
        {"name too long", longName, "The path of", nullptr},
        {"missing folder", Path("missing/a.tvx"), "could not be found", nullptr},
        {"disk that fills", full, "The disk is full",
         [](const std::function<int()>& body) {
             return testenv::RunInChild([&body] {
                 std::signal(SIGXFSZ, SIG_IGN);
                 // Below the size of any exchange file.
                 const rlimit limit{1024, 1024};
                 ::setrlimit(RLIMIT_FSIZE, &limit);
                 return body();
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto body = [&] { return exportAndCheck(c.path, c.pszCause); };
        EXPECT_EQ(c.run ? c.run(body) : body(), 0);
        EXPECT_EQ(testenv::ReadFile(locked), "old");
        EXPECT_EQ(testenv::ReadFile(full), "old");
        EXPECT_EQ(Names(m_strDir),
                  (std::vector<std::string>{"closed", "full.tvx", "locked.tvx", "taken.tvx"}));
        EXPECT_EQ(Names(closed), std::vector<std::string>{});
        EXPECT_EQ(Names(folderTarget), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace xmltest
