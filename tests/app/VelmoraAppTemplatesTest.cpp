// Templates and the open-document list: a template written with the bar's
// libraries and read back into an untitled map, also after template and
// libraries moved together; the order in which library files are looked
// for; empty and damaged templates; the blank template the build makes; the
// open list's replace rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/AppHooks.h"
#include "document/AppFileState.h"
#include "document/Page.h"
#include "engine/cells/UnitTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "tests/app/AppFilesFixture.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

using apptest::AppFilesFixture;
namespace fs = std::filesystem;

namespace {

class VelmoraAppTemplatesTest : public AppFilesFixture {
protected:
    // Writes the map as a template at the path with the bar's libraries.
    bool WriteTemplate(const std::string& path)
    {
        CVelmoraDoc* pDoc = NewDoc();
        if (pDoc == nullptr)
            return false;
        const BOOL bDone = m_pApp->WriteTemplate(*pDoc, path.c_str());
        pDoc->OnCloseDocument();
        Pump();
        return bDone != FALSE;
    }
};

TEST_F(VelmoraAppTemplatesTest, ATemplateReopensItsLibrariesAfterMovingWithThem)
{
    fs::create_directories(Path("old/libs"));
    testenv::WriteFile(Path("old/libs/One.tvl"), "one");
    testenv::WriteFile(Path("old/Two.tvl"), "two");
    m_barLibraries = {CString(Path("old/libs/One.tvl").c_str()), CString(Path("old/Two.tvl").c_str())};
    ASSERT_TRUE(WriteTemplate(Path("old/Plan.tvt")));
    EXPECT_TRUE(m_pApp->m_fileState.m_LibraryPathList.empty());
    EXPECT_EQ(std::string(m_pApp->m_strTemplateFolder), Path("old"));

    // Template and libraries move together to another folder.
    fs::rename(Path("old"), Path("new"));
    CVelmoraDoc* pDoc = m_pApp->NewDocumentFromTemplate(Path("new/Plan.tvt").c_str());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_EQ(m_hookCalls.size(), 2u);
    // One beside its old folder is found by rebasing, Two beside the template.
    EXPECT_EQ(m_hookCalls[0], "library " + Path("new/libs/One.tvl"));
    EXPECT_EQ(m_hookCalls[1], "library " + Path("new/Two.tvl"));

    // An untitled, unchanged map of one page; saving asks for a name.
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(pDoc->GetDrawing()->GetPageCount(), 1);
    EXPECT_FALSE(pDoc->IsEmbedded());
    POSITION pos = pDoc->GetFirstViewPosition();
    EXPECT_TRUE(pDoc->GetNextView(pos)->GetParentFrame()->IsWindowVisible());
    EXPECT_TRUE(m_pApp->m_fileState.m_LibraryPathList.empty());
    EXPECT_EQ(std::string(m_pApp->m_strTemplateFolder), Path("new"));
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(VelmoraAppTemplatesTest, SaveAsTemplateAsksForTheNameAndGivesItsExtension)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    struct Case {
        std::string typed;
        std::string written;
    };
    const Case cases[] = {{Path("plan"), Path("plan.tvt")},
                          {Path("Plan.TVT"), Path("Plan.TVT")},
                          {Path("plan.v2"), Path("plan.v2.tvt")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AnswerFileDialog(c.typed);
        CString strPath = "suggested";
        EXPECT_TRUE(m_pApp->SaveAsTemplate(*pDoc, strPath));
        EXPECT_EQ(std::string(strPath), c.written);
        EXPECT_TRUE(fs::exists(c.written));
    }
    // The map itself is as it was: untitled, its own title.
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());

    CancelFileDialog();
    CString strPath = "suggested";
    EXPECT_FALSE(m_pApp->SaveAsTemplate(*pDoc, strPath));
    EXPECT_TRUE(strPath.IsEmpty());
    EXPECT_EQ(m_nFileDialogs, 4);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(VelmoraAppTemplatesTest, EmptyOrDamagedTemplatesSayTheyCannotBeOpened)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty.tvt", ""}, {"short.tvt", "abc"}, {"noise.tvt", std::string(500, '\x7f')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        const std::string path = Path(c.name);
        testenv::WriteFile(path, c.bytes);
        EXPECT_EQ(m_pApp->NewDocumentFromTemplate(path.c_str()), nullptr);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "Cannot open the file " + path + ".");
        EXPECT_EQ(m_boxes[0].caption, "Open Template");
        EXPECT_EQ(OpenCount(), 0u);
    }
}

TEST_F(VelmoraAppTemplatesTest, TheDispatcherMakesAMapFromATemplate)
{
    ASSERT_TRUE(WriteTemplate(Path("t.tvt")));
    CVelmoraDoc* pDoc = m_pApp->OpenFileByType(Path("t.tvt").c_str(), nullptr, TRUE);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(m_pApp->m_bOpeningTemplate, 0);
    // A template opened twice gives two maps.
    EXPECT_NE(m_pApp->OpenFileByType(Path("t.tvt").c_str(), nullptr, TRUE), pDoc);
    EXPECT_EQ(OpenCount(), 2u);
}

TEST_F(VelmoraAppTemplatesTest, TheBuildsBlankTemplateMakesAMapOfOneCentralThemeInCentimetres)
{
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const fs::path blank =
        fs::path(exe).parent_path().parent_path() / "app" / "Libraries" / "Blank Drawing.tvt";
    REQUIRE_BUILT_OR_SKIP(fs::exists(blank), "the blank template, made with the program: " + blank.string());
    CVelmoraDoc* pDoc = m_pApp->NewDocumentFromTemplate(blank.string().c_str());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(pDoc->GetDrawing()->GetPageCount(), 1);
    EXPECT_EQ(pDoc->GetDrawing()->GetMeasureIndex(), UNIT_CENTIMETERS);
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    ASSERT_EQ(pRoot->GetMemberCount(), 1);
    EXPECT_EQ(pRoot->GetMember(0)->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_TRUE(m_hookCalls.empty());
    // Its sheets lie as its page does, so one sheet holds it.
    EXPECT_EQ(pDoc->GetPrintOrientation(), pDoc->GetDrawing()->GetPageOrientation() == 2 ? 2 : 1);
}

TEST_F(VelmoraAppTemplatesTest, LibrariesAreLookedForInOrder)
{
    fs::create_directories(Path("stored"));
    fs::create_directories(Path("tpl"));
    fs::create_directories(Path("prog/Libraries"));
    fs::create_directories(Path("userlibs/deep/er"));
    m_pApp->m_strProgramFolder = Path("prog").c_str();
    m_pApp->m_strLibraryFolder = Path("userlibs").c_str();
    const CString strStored = Path("stored/L.tvl").c_str();
    const CString strFolder = Path("tpl").c_str();

    // Each step finds the file when the steps before it do not.
    struct Step {
        std::string file;
    };
    const Step steps[] = {
        {Path("tpl/L.tvl")},      {Path("stored/L.tvl")},           {Path("prog/Libraries/L.tvl")},
        {Path("userlibs/L.tvl")}, {Path("userlibs/deep/er/L.tvl")},
    };
    for (const Step& step : steps)
        testenv::WriteFile(step.file, "lib");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        CString strFound;
        ASSERT_TRUE(m_pApp->LocateLibraryFile(strFound, strStored, strFolder));
        EXPECT_EQ(std::string(strFound), step.file);
        fs::remove(step.file);
    }
    EXPECT_TRUE(m_boxes.empty());

    // Found nowhere: the user is asked; No gives up.
    AnswerBoxes(IDNO);
    CString strFound;
    EXPECT_FALSE(m_pApp->LocateLibraryFile(strFound, strStored, strFolder));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Cannot open the file L.tvl\nDo you want to find it yourself?");
    EXPECT_EQ(m_boxes[0].caption, "Open Workspace");
    EXPECT_EQ(m_boxes[0].type & MB_TYPEMASK, MB_YESNO);

    m_pApp->m_bOpeningTemplate = 1;
    EXPECT_FALSE(m_pApp->LocateLibraryFile(strFound, strStored, strFolder));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].caption, "Open Template");
}

TEST_F(VelmoraAppTemplatesTest, TheOpenListEndsTheReplaceRuleWhenTheStartMapIsTouched)
{
    CVelmoraDoc* pStart = NewDoc();
    ASSERT_NE(pStart, nullptr);
    ASSERT_EQ(OpenCount(), 1u);
    // Listing a document twice lists it once.
    m_pApp->AddOpenDocument(pStart);
    EXPECT_EQ(OpenCount(), 1u);

    // Another untitled map ends the rule.
    m_pApp->m_bReplaceUntouched = 1;
    CVelmoraDoc* pSecond = NewDoc();
    EXPECT_EQ(m_pApp->m_bReplaceUntouched, 0);

    // Closing any map ends it as well.
    m_pApp->m_bReplaceUntouched = 1;
    pSecond->OnCloseDocument();
    Pump();
    EXPECT_EQ(m_pApp->m_bReplaceUntouched, 0);
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_EQ(m_pApp->m_openDocuments.front(), pStart);
}

TEST_F(VelmoraAppTemplatesTest, AnEmbeddedMapsLibraryListIsReadBackAndADamagedOneIsEmpty)
{
    m_pApp->m_fileState.m_libraryPaths = {"a.tvl", "b.tvl"};
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        m_pApp->SerializeStringList(ar);
    }
    m_pApp->m_fileState.m_libraryPaths.clear();
    mem.SeekToBegin();
    {
        CArchive ar(&mem, CArchive::load);
        m_pApp->SerializeStringList(ar);
    }
    ASSERT_EQ(m_pApp->m_fileState.m_libraryPaths.size(), 2u);
    EXPECT_EQ(std::string(m_pApp->m_fileState.m_libraryPaths[1]), "b.tvl");

    // A count larger than what follows reads as no list.
    m_pApp->m_fileState.m_libraryPaths.clear();
    CMemFile bad;
    const int32_t nCount = 1000;
    bad.Write(&nCount, sizeof nCount);
    bad.SeekToBegin();
    {
        CArchive ar(&bad, CArchive::load);
        m_pApp->SerializeStringList(ar);
    }
    EXPECT_TRUE(m_pApp->m_fileState.m_libraryPaths.empty());
}

}  // namespace
