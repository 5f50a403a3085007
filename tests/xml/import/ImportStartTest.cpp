// The import's entry and exit: what a file makes, what a failure leaves,
// the template a file names, and the ways the application imports.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/VelmoraApp.h"
#include "document/Drawing.h"
#include "document/FtpLocation.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/XmlIds.h"
#include "tests/support/TestEnv.h"
#include "tests/xml/import/ImportFixture.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportState.h"
#include "xml/XmlParse.h"

namespace {

using ImportStartTest = xmlimport::ImportTest;

// The smallest file that still makes a document: the right root element with a version, no pages
// and no template. It serves the tests where the way into the import matters and not the contents.
const char* const kEmptyDocument =
    "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n</TavolenDocument>\n";

// The paths are copied into strings, so a list taken before an import stays as it was when the
// program's list changes. Empty slots are skipped, and a program without a list gives an empty
// result.
std::vector<std::string> RecentFiles(CVelmoraApp& app)
{
    std::vector<std::string> files;
    if (app.m_pRecentFileList) {
        CRecentFileList& list = *app.m_pRecentFileList;
        for (int i = 0; i < list.GetSize(); ++i) {
            if (!list[i].IsEmpty())
                files.emplace_back(static_cast<const char*>(list[i]));
        }
    }
    return files;
}

bool RecentListHolds(CVelmoraApp& app, const std::string& path)
{
    if (!app.m_pRecentFileList)
        return false;
    CRecentFileList& list = *app.m_pRecentFileList;
    for (int i = 0; i < list.GetSize(); ++i) {
        // The comparison is exact, with no folding of case or slashes, so the path must be spelled
        // as WriteFile returned it.
        if (std::string(static_cast<const char*>(list[i])) == path)
            return true;
    }
    return false;
}

// The text is well-formed XML, so it is the name of the root element that makes the import refuse
// it and not a syntax error.
TEST_F(ImportStartTest, AFileWithoutTheExchangeRootBuildsNoDocumentAndSaysSoOnce)
{
    const std::vector<CVelmoraDoc*> before = Documents();
    EXPECT_EQ(ImportText("<?xml version='1.0'?><Other/>", "other.tvx"), nullptr);
    EXPECT_FALSE(m_bImported);
    // The lists hold pointers, so equality means the same documents in the same order and not just
    // the same number.
    EXPECT_EQ(Documents(), before);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("other.tvx"), std::string::npos) << m_boxes[0];
}

TEST_F(ImportStartTest, AnImportedDocumentStaysUntitledModifiedAndWithoutUndo)
{
    // The name has two dots on purpose. Just the last extension is cut for the title, so
    // "plan.v2.tvx" gives "plan.v2" and not "plan".
    const std::string path = WriteFile("maps/plan.v2.tvx", kEmptyDocument);
    CVelmoraDoc* pDoc = ImportFile(path);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(m_bImported);
    EXPECT_TRUE(m_boxes.empty());
    // Save must ask for a name instead of writing over the exchange file.
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(std::string(pDoc->GetTitle()), "plan.v2");
    EXPECT_TRUE(pDoc->IsModified());
    ASSERT_NE(pDoc->GetUndoHistory(), nullptr);
    // The steps that built the document must not be offered for undo, or the user could take the
    // import apart piece by piece.
    EXPECT_FALSE(pDoc->GetUndoHistory()->CanUndo());
    EXPECT_TRUE(RecentListHolds(App(), path));
}

TEST_F(ImportStartTest, AFileFromAnFtpServerKeepsWhereItCameFrom)
{
    auto pOrigin = std::make_unique<CFtpLocation>();
    pOrigin->m_strConnection1 = "host";
    pOrigin->m_strConnection4 = "folder/map.tvx";
    // The origin is handed over through the application object, so it must be in place before the
    // import begins.
    App().FtpOrigin() = std::move(pOrigin);
    CVelmoraDoc* pDoc = ImportText(kEmptyDocument, "received.tvx");
    // The reset keeps the origin from being attached to a later import. It also comes before the
    // checks, so the document must hold a location of its own that outlives the application's.
    App().FtpOrigin().reset();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pDoc->GetFtpLocation(), nullptr);
    EXPECT_EQ(std::string(pDoc->GetFtpLocation()->m_strConnection1), "host");
    EXPECT_EQ(std::string(pDoc->GetFtpLocation()->m_strConnection4), "folder/map.tvx");
}

TEST_F(ImportStartTest, AFailedParseLeavesNoDocumentAndChangesNoOtherOne)
{
    CVelmoraDoc* pOther = App().NewDocument();
    ASSERT_NE(pOther, nullptr);
    // Pending messages are worked off before the list of documents is taken, so that late effects
    // of opening this one are not mistaken for effects of the import.
    m_driver.RunUntilIdle();
    // The other document is marked as modified, so a failure path that saved it or cleared the
    // wrong document's flag would show below.
    pOther->SetModifiedFlag(TRUE);
    const std::vector<CVelmoraDoc*> before = Documents();

    // The document is made by the root element, then the file breaks off.
    EXPECT_EQ(ImportText("<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n<Pages>\n", "cut.tvx"),
              nullptr);
    EXPECT_FALSE(m_bImported);
    EXPECT_EQ(Documents(), before);
    EXPECT_TRUE(pOther->IsModified());
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(ImportStartTest, ACancelledChoiceImportsNothingAndTellsNothing)
{
    const std::vector<CVelmoraDoc*> before = Documents();
    // The answer is arranged before the call, because Import runs the dialog itself and does not
    // return until it is closed.
    CancelFileDialog();
    CXMLArch arch;
    // An empty path makes Import ask for a file. The dialog count of 1 shows that the question was
    // really put, so the false result comes from the cancellation.
    EXPECT_FALSE(arch.Import(&App(), CString()));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_nFileDialogs, 1);
    EXPECT_EQ(Documents(), before);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ImportStartTest, AFailedImportFromAnOpenMapClosesOnlyItsOwnDocument)
{
    CVelmoraDoc* pSource = NewEmptyDocument();
    ASSERT_NE(pSource, nullptr);
    m_driver.RunUntilIdle();
    ASSERT_GT(pSource->CreateBox(40.0, 30.0), 0);
    const std::string source = Folder() + "/base.tvd";
    // Saving gives the map its path and clears its modified state. Both are checked again after
    // the failed import.
    ASSERT_TRUE(pSource->OnSaveDocument(source.c_str()));
    const std::vector<CVelmoraDoc*> before = Documents();

    // The file names the open map as its template and then breaks off inside Pages. The new
    // document is therefore begun from the map's file, and closing it again must not touch the
    // window that has the map open.
    EXPECT_EQ(
        ImportText("<?xml version='1.0'?>\n<TavolenDocument Version='101' Template='base.tvd'>\n<Pages>\n",
                   "cut.tvx"),
        nullptr);
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(std::string(pSource->GetPathName()), source);
    EXPECT_FALSE(pSource->IsModified());
    // The one member is the box drawn above: the failed import neither added to the open map nor
    // removed from it.
    EXPECT_EQ(pSource->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 1);
    EXPECT_EQ(m_boxes.size(), 1u);
}

// The template a file names: a .tvt or .tvd (any case, a relative name from
// the exchange file's folder) makes the new document from it; anything else
// gives a blank document and the warning.
struct TemplateCase {
    const char* name;
    const char* templateAttribute;  // %D: the folder of the written files
    // This decides two checks at once: the report must say the same, and the warning must be
    // present exactly when it is false.
    bool bUsed;
    bool bFromSource;  // made from the saved map, whose box it holds
};

class ImportTemplateTest : public xmlimport::ImportTest,
                           public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(ImportTemplateTest, TheNamedFileServesAsTemplateOrTheWarningIsGiven)
{
    const TemplateCase& c = GetParam();
    // A saved map to start from, left open in its window.
    CVelmoraDoc* pSource = App().NewDocument();
    ASSERT_NE(pSource, nullptr);
    m_driver.RunUntilIdle();
    ASSERT_GT(pSource->CreateBox(40.0, 30.0), 0) << "a shape the new document must hold";
    const std::string source = Folder() + "/maps/base.tvd";
    std::filesystem::create_directories(Folder() + "/maps");
    ASSERT_TRUE(pSource->OnSaveDocument(source.c_str()));
    // The bytes are kept to show at the end that using the map as a template did not write to its
    // file.
    const std::string bytesBefore = testenv::ReadFile(source);
    // The program's blank template, as a template elsewhere.
    std::filesystem::copy_file(m_programFolder + "/Libraries/Blank Drawing.tvt", Folder() + "/maps/base.tvt");
    // copy_file fails when its target already exists, so every case needs a folder without these
    // copies. The upper-case copy gives the extension test a real file to find.
    std::filesystem::copy_file(source, Folder() + "/maps/UPPER.TVD");

    std::string attribute = c.templateAttribute;
    // The folder is not known when the table of cases is built, so the mark is replaced here at
    // run time; 2 is the length of "%D".
    if (const auto at = attribute.find("%D"); at != std::string::npos)
        attribute.replace(at, 2, Folder());
    const std::string text = "<?xml version='1.0'?>\n<TavolenDocument Version='101' Template='" + attribute
        + "'>\n<Pages><Page ID='1'><Shapes/></Page></Pages>\n</TavolenDocument>\n";
    CXMLArch arch;
    // The exchange file is written to maps, beside the copies. A relative name such as "base.tvd"
    // is found there and not in the folder above.
    const std::string path = WriteFile("maps/in.tvx", text);
    const std::vector<CVelmoraDoc*> before = Documents();
    std::vector<std::string> recent = RecentFiles(App());
    EXPECT_TRUE(arch.Import(&App(), CString(path.c_str())));
    // Only the exchange file enters the recent-file list.
    recent.insert(recent.begin(), path);
    // The expected list is the old one with the new path in front. If the list was already full,
    // that is one entry too many, so the oldest falls off here as it does in the program. The
    // minimum keeps resize from adding empty names.
    recent.resize(std::min<std::size_t>(recent.size(), RecentFiles(App()).size()));
    EXPECT_EQ(RecentFiles(App()), recent);
    m_driver.RunUntilIdle();

    const std::vector<CVelmoraDoc*> after = Documents();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(arch.GetImportState().report.bTemplateUsed, c.bUsed);
    CVelmoraDoc* pNew = nullptr;
    for (CVelmoraDoc* pDoc : after) {
        if (std::find(before.begin(), before.end(), pDoc) == before.end())
            pNew = pDoc;
    }
    ASSERT_NE(pNew, nullptr);
    if (c.bFromSource) {
        ASSERT_GT(pNew->GetDrawing()->GetPageCount(), 0);
        EXPECT_EQ(pNew->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 1);
    }
    const CString& warnings = arch.GetParseResult().strWarnings;
    CString strNoTemplate;
    strNoTemplate.LoadString(IDS_XML_NO_TEMPLATE);
    // The text is loaded from the resources and searched for within all the warnings, so other
    // warnings do not disturb the check. Finding it must be the opposite of the template being
    // used.
    EXPECT_EQ(warnings.Find(strNoTemplate) >= 0, !c.bUsed) << static_cast<const char*>(warnings);
    // The source stays as it was, open and unchanged.
    EXPECT_EQ(testenv::ReadFile(source), bytesBefore);
    EXPECT_EQ(std::string(pSource->GetPathName()), source);
    EXPECT_FALSE(pSource->IsModified());
}

// DotInFolderOnly names "base" without an extension although base.tvd and base.tvt lie beside it,
// so the import must not complete the name by itself. Missing has a valid extension but no file.
INSTANTIATE_TEST_SUITE_P(Names, ImportTemplateTest,
                         ::testing::Values(TemplateCase{"RelativeDocument", "base.tvd", true},
                                           TemplateCase{"AbsoluteTemplate", "%D/maps/base.tvt", true},
                                           TemplateCase{"UpperCaseExtension", "UPPER.TVD", true},
                                           TemplateCase{"Missing", "none.tvt", false},
                                           TemplateCase{"OtherExtension", "base.txt", false},
                                           TemplateCase{"DotInFolderOnly", "%D/maps/base", false}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                             return std::string(info.param.name);
                         });

// The ways into the import: the command with three files (the middle one
// broken), File/Open and the open dispatcher.
TEST_F(ImportStartTest, TheCommandImportsEveryChosenFilePastAFailingOne)
{
    WriteFile("batch/a.tvx", kEmptyDocument);
    WriteFile("batch/b.tvx", "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n<Pages>");
    WriteFile("batch/c.tvx", kEmptyDocument);
    // The dialog's answer holds bare names, so the folder they belong to is set here.
    App().m_strDrawingFolder = CString((Folder() + "/batch").c_str());
    // Choosing files can change the process's current folder, which would break relative paths
    // elsewhere. The last check requires it to be as before.
    const std::filesystem::path cwd = std::filesystem::current_path();
    const std::vector<CVelmoraDoc*> before = Documents();

    // Several chosen files come back as quoted names separated by spaces. The broken one is in the
    // middle, so a loop that stopped at the first failure would lose "c".
    AnswerFileDialog("\"a.tvx\" \"b.tvx\" \"c.tvx\"");
    App().OnImportXml();
    m_driver.RunUntilIdle();

    EXPECT_EQ(m_nFileDialogs, 1);
    const std::vector<CVelmoraDoc*> after = Documents();
    ASSERT_EQ(after.size(), before.size() + 2);
    std::vector<std::string> titles;
    for (CVelmoraDoc* pDoc : after) {
        if (std::find(before.begin(), before.end(), pDoc) == before.end())
            titles.emplace_back(pDoc->GetTitle());
    }
    // The titles are sorted because the order in which the documents are listed is not what the
    // test is about.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
}

TEST_F(ImportStartTest, TheShortcutRunsTheCommand)
{
    ASSERT_NE(App().m_pMainWnd, nullptr);
    App().m_pMainWnd->SetFocus();
    m_driver.RunUntilIdle();
    // The dialog's answer is prepared before the key is pressed, since the shortcut opens the
    // dialog while the messages are being pumped.
    CancelFileDialog();
    // Taken through the program's loop step, where the frame's keys come
    // first.
    m_driver.PressKeyWith('X', {VK_CONTROL, VK_SHIFT});
    MSG msg;
    // The message is looked at without being removed, so PumpMessage can take it and run the
    // program's own key handling. The loop stops at WM_QUIT and leaves it in the queue.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
        App().PumpMessage();
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_nFileDialogs, 1);
}

TEST_F(ImportStartTest, FileOpenAndTheDispatcherImportExchangeFiles)
{
    const std::string one = WriteFile("open/one.tvx", kEmptyDocument);
    const std::string two = WriteFile("open/two.tvx", kEmptyDocument);
    const size_t nBefore = Documents().size();

    // The full path is given as the dialog's answer, so this does not depend on the drawing
    // folder.
    AnswerFileDialog(one);
    App().OnFileOpen();
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_nFileDialogs, 1);
    EXPECT_EQ(Documents().size(), nBefore + 1);

    // The dispatcher gets the path directly. The count of two new documents shows that both ways
    // recognise the exchange file and import it.
    App().OpenDocumentFile(two.c_str());
    m_driver.RunUntilIdle();
    EXPECT_EQ(Documents().size(), nBefore + 2);
    EXPECT_TRUE(m_boxes.empty());
}

// The desktop starts the program with the file's path on the command line.
TEST_F(ImportStartTest, AnExchangeFileOnTheCommandLineIsImported)
{
    const std::string path = WriteFile("desktop/plan.tvx", kEmptyDocument);
    // The running program is stopped first, because the command line is read at the start. The
    // file is written beforehand so that it exists when the program comes up.
    Stop();
    ASSERT_TRUE(Start({path}));
    const std::vector<CVelmoraDoc*> docs = Documents();
    // Exactly one document: the start must not open a blank one beside the imported file.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(std::string(docs.front()->GetTitle()), "plan");
    EXPECT_TRUE(docs.front()->GetPathName().IsEmpty());
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
