// New documents and the command line's file on the real application: the
// template setting (off, a relative name in the templates folder, a missing
// file), and the command line's names by extension, relative to the
// starting folder, with the rules for a map already open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "document/VelmoraDoc.h"
#include "platform/user/Window.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

std::string CurrentDirectory()
{
    char buffer[4096] = "";
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

class VelmoraAppNewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
    // Starts, then closes the map the start may have opened, so the test
    // counts its own maps.
    bool StartWithoutMaps()
    {
        if (!Start())
            return false;
        while (!App().m_openDocuments.empty())
            App().m_openDocuments.front()->OnCloseDocument();
        m_driver.RunUntilIdle();
        return true;
    }

    // Answers every box, recording "caption: text".
    void RecordBoxes(int nAnswer = IDOK)
    {
        m_driver.AnswerEveryMessageBox([this, nAnswer](const CString& text, const CString& caption, UINT) {
            m_boxes.push_back(std::string(caption) + ": " + std::string(text));
            return nAnswer;
        });
    }
    // A map saved at the path and closed again.
    std::string SavedMap(const std::string& relative)
    {
        const std::string path = m_dir + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        CVelmoraDoc* pDoc = App().NewDocument();
        EXPECT_NE(pDoc, nullptr);
        if (pDoc != nullptr) {
            EXPECT_TRUE(pDoc->OnSaveDocument(path.c_str()));
            pDoc->OnCloseDocument();
        }
        m_driver.RunUntilIdle();
        return path;
    }
    CVelmoraDoc* OpenDoc(const std::string& path)
    {
        for (CVelmoraDoc* pDoc : App().m_openDocuments) {
            if (std::string(pDoc->GetPathName()) == path)
                return pDoc;
        }
        return nullptr;
    }

    std::vector<std::string> m_boxes;
};

// With the setting off a new map never looks at the template file, even a
// missing one.
TEST_F(VelmoraAppNewTest, WithoutTheTemplateSettingNoTemplateIsRead)
{
    SetSetting("TemplateFile", "no such template.tvt");
    ASSERT_TRUE(StartWithoutMaps());
    const size_t nBefore = App().m_openDocuments.size();
    CVelmoraDoc* pDoc = App().NewDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(App().m_openDocuments.size(), nBefore + 1);
    EXPECT_FALSE(App().CheckFreeResources());
    EXPECT_EQ(App().GetFreeResourcesPercent(1), 99);
}

// A relative template name is found in the templates folder; the current
// folder is the same before and after; a missing one is explained, the
// preferences open, and a plain map follows.
TEST_F(VelmoraAppNewTest, TemplateComesFromTheTemplatesFolderOrIsExplained)
{
    const std::string templates = m_dir + "/templates";
    std::filesystem::create_directories(templates);
    SetSetting("PathTemplate", templates);
    ASSERT_TRUE(StartWithoutMaps());
    CVelmoraDoc* pSource = App().NewDocument();
    ASSERT_NE(pSource, nullptr);
    ASSERT_TRUE(App().WriteTemplate(*pSource, (templates + "/Start.tvt").c_str()));
    pSource->OnCloseDocument();
    m_driver.RunUntilIdle();

    CAppOptions& options = GetAppOptions();
    options.m_bStartUsingTemplate = 1;
    options.m_strTemplateFile = "Start.tvt";
    const std::string cwd = CurrentDirectory();
    const int bOpening = App().m_bOpeningTemplate;
    CVelmoraDoc* pDoc = App().NewDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(CurrentDirectory(), cwd);
    EXPECT_EQ(App().m_bOpeningTemplate, bOpening);
    // A copy: untitled.
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    pDoc->OnCloseDocument();
    m_driver.RunUntilIdle();

    options.m_strTemplateFile = "Gone.tvt";
    RecordBoxes();
    int nSheets = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        ++nSheets;
        ::SendMessage(hSheet, WM_COMMAND, IDCANCEL, 0);
    });
    pDoc = App().NewDocument();
    EXPECT_NE(pDoc, nullptr);
    EXPECT_EQ(nSheets, 1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(
        m_boxes[0],
        "Open Template: Cannot open the file Gone.tvt.\nTo set the right path, choose Preferences from the "
        "Edit menu and specify the path in the Template File area.");
    EXPECT_EQ(CurrentDirectory(), cwd);
}

// Names are taken from the starting folder; what cannot be read, or is not
// a map, is refused with its message and the program runs on.
TEST_F(VelmoraAppNewTest, CommandLineNamesAreCheckedAndChosenByExtension)
{
    ASSERT_TRUE(StartWithoutMaps());
    const std::string map = SavedMap("start/maps/plan.tvd");
    const std::string upper = SavedMap("start/maps/OLD.VlR");
    WriteFile("start/notes.txt", "Topic\n");
    WriteFile("start/bad.tvd", "this is no map");
    std::filesystem::create_directories(m_dir + "/start/folder.tvd");
    App().m_strStartFolder = (m_dir + "/start").c_str();
    App().m_bReplaceUntouched = 0;
    RecordBoxes();

    struct Case {
        const char* id;
        const char* name;
        std::string box;  // the last box shown; empty: none
        std::string opened;
    };
    const Case cases[] = {
        {"missing", "gone.tvd", "Open: Cannot open the file gone.tvd.", ""},
        {"unknown switch", "/x", "Open: Cannot open the file /x.", ""},
        {"folder", "folder.tvd", "Open: Cannot open the file folder.tvd.", ""},
        // The reader says why first.
        {"not a map", "bad.tvd", "Open: Cannot open the file bad.tvd.", ""},
        {"outline", "notes.txt", "Open: Tavolen Orbita cannot open the file because it's not a Tavolen file",
         ""},
        {"relative map", "maps/plan.tvd", "", map},
        {"other case", "maps/OLD.VlR", "", upper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_boxes.clear();
        const size_t nBefore = App().m_openDocuments.size();
        EXPECT_TRUE(App().OpenFromCommandLine(c.name));
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_boxes.empty() ? std::string() : m_boxes.back(), c.box);
        EXPECT_EQ(App().m_openDocuments.size(), nBefore + (c.opened.empty() ? 0 : 1));
        if (!c.opened.empty()) {
            EXPECT_NE(OpenDoc(c.opened), nullptr);
        }
    }
}

// Libraries go to the library bar, templates make an untitled map, no name
// makes a new map; a map replaces the untouched start-up map.
TEST_F(VelmoraAppNewTest, CommandLineLibrariesTemplatesAndTheStartUpMap)
{
    ASSERT_TRUE(StartWithoutMaps());
    std::vector<std::string> libraries;
    GetAppHooks().openLibrary = [&](const CString& strPath) {
        libraries.emplace_back(strPath);
        return FALSE;
    };
    const std::string library = WriteFile("shapes.TVL", "library");
    EXPECT_TRUE(App().OpenFromCommandLine(library.c_str()));
    EXPECT_EQ(libraries, std::vector<std::string>{library});
    EXPECT_TRUE(App().m_openDocuments.empty());

    CVelmoraDoc* pSource = App().NewDocument();
    ASSERT_NE(pSource, nullptr);
    const std::string templ = m_dir + "/start.tvt";
    ASSERT_TRUE(App().WriteTemplate(*pSource, templ.c_str()));
    pSource->OnCloseDocument();
    m_driver.RunUntilIdle();
    EXPECT_TRUE(App().OpenFromCommandLine(templ.c_str()));
    ASSERT_EQ(App().m_openDocuments.size(), 1u);
    EXPECT_TRUE(App().m_openDocuments[0]->GetPathName().IsEmpty());

    EXPECT_TRUE(App().OpenFromCommandLine(nullptr));
    m_driver.RunUntilIdle();
    ASSERT_EQ(App().m_openDocuments.size(), 2u);

    // The first map stands for the untouched start-up map.
    const std::string map = SavedMap("plan.tvd");
    CVelmoraDoc* pUntouched = App().m_openDocuments.front();
    App().m_bReplaceUntouched = 1;
    EXPECT_TRUE(App().OpenFromCommandLine(map.c_str()));
    m_driver.RunUntilIdle();
    EXPECT_NE(OpenDoc(map), nullptr);
    EXPECT_EQ(App().m_openDocuments.size(), 2u);
    EXPECT_NE(App().m_openDocuments.front(), pUntouched);
}

// A map already open is brought forward, not opened twice; a modified one
// is reopened only when the user gives up its changes.
TEST_F(VelmoraAppNewTest, MapAlreadyOpenIsShownOrReopened)
{
    ASSERT_TRUE(StartWithoutMaps());
    const std::string map = SavedMap("plan.tvd");
    App().m_bReplaceUntouched = 0;
    ASSERT_TRUE(App().OpenFromCommandLine(map.c_str()));
    App().NewDocument();
    m_driver.RunUntilIdle();
    ASSERT_EQ(App().m_openDocuments.size(), 2u);
    CVelmoraDoc* pMap = OpenDoc(map);
    ASSERT_NE(pMap, nullptr);

    // Not modified: its frame comes forward, maximised.
    ASSERT_TRUE(App().OpenFromCommandLine(map.c_str()));
    m_driver.RunUntilIdle();
    EXPECT_EQ(App().m_openDocuments.size(), 2u);
    CFrameWnd* pActive = MainFrame()->GetActiveFrame();
    ASSERT_NE(pActive, nullptr);
    EXPECT_EQ(pActive->GetActiveDocument(), pMap);
    EXPECT_TRUE(::IsZoomed(pActive->GetSafeHwnd()));

    // Modified, Cancel: the modified copy stays.
    pMap->SetModifiedFlag(TRUE);
    RecordBoxes(IDCANCEL);
    ASSERT_TRUE(App().OpenFromCommandLine(map.c_str()));
    m_driver.RunUntilIdle();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("File was modified. By reopening it you'll lose recent changes."),
              std::string::npos);
    EXPECT_EQ(OpenDoc(map), pMap);
    EXPECT_TRUE(pMap->IsModified());

    // Modified, OK: opened anew from the file.
    m_boxes.clear();
    RecordBoxes(IDOK);
    ASSERT_TRUE(App().OpenFromCommandLine(map.c_str()));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(App().m_openDocuments.size(), 2u);
    CVelmoraDoc* pReopened = OpenDoc(map);
    ASSERT_NE(pReopened, nullptr);
    EXPECT_FALSE(pReopened->IsModified());
}

}  // namespace
}  // namespace apptest
