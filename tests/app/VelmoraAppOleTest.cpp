// The application's side of embedding: the map's class entered in the
// process's class table at start, no new object while a shape drag hovers
// over a map, the program file's name for the profile and every child
// window invalidated.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraTemplateServer.h"
#include "document/ShapeDragState.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/OleTemplateServer.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

// Starts the application and examines the state it leaves in the template server, the process-wide
// class table, the shape drag state and the profile name. Names travel from a template's
// newline-separated document strings, through the server connected to that template, into the
// table entry found under kMapClassId. The table and the drag state are shared objects, so the
// tests that alter them clear them again. Each test calls Start before it uses App or the server.
class VelmoraAppOleTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
};

// A template whose document strings the test gives.
class CNamedTemplate : public CMultiDocTemplate {
public:
    explicit CNamedTemplate(const char* pszStrings)
        : CMultiDocTemplate(0, RUNTIME_CLASS(CVelmoraDoc), nullptr, nullptr)
    {
        // Assigned after the base constructor has run, so the given strings replace whatever it
        // set for resource id 0.
        m_strDocStrings = pszStrings;
    }
};

TEST_F(VelmoraAppOleTest, StartConnectsTheServerToTheMapTemplate)
{
    ASSERT_TRUE(Start());
    CVelmoraTemplateServer& server = App().GetTemplateServer();
    ASSERT_TRUE(server.IsConnected());
    EXPECT_EQ(server.GetClassID(), kMapClassId);
    CString strTypeId;
    server.GetDocTemplate()->GetDocString(strTypeId, CDocTemplate::regFileTypeId);
    EXPECT_EQ(strTypeId, CString("Tavolen.Document"));
    // The map's template names its registry type: maps are served here.
    const COleServerClass* pClass = COleServerClassTable::Get().Find(kMapClassId);
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->strProgId, CString("Tavolen.Document"));
    EXPECT_EQ(pClass->strLongName, CString("Tavolen Document"));
    EXPECT_EQ(pClass->strShortName, CString("Tavolen Orbita"));
}

TEST_F(VelmoraAppOleTest, RegistrationTakesTheTemplatesNamesAndDefaults)
{
    struct Case {
        const char* pszName;
        const char* pszStrings;
        bool bEntered;
        const char* pszShort;
        const char* pszLong;
    };
    // The strings are split at newlines: counting from zero, field 2 is the short name, 5 the
    // registry id and 6 the long name. In the second case fields 2 and 6 are empty, so both names
    // fall back to the id. In the third, field 5 is empty and nothing is entered, although both
    // names are given.
    const Case cases[] = {
        {"all names", "\nOrbita\nOrbita New\nFiles(*.tvd)\n.TVD\nTavolen.Document\nTavolen Document", true,
         "Orbita New", "Tavolen Document"},
        {"type name from the id", "\nOrbita\n\n\n\nTavolen.Document\n", true, "Tavolen.Document",
         "Tavolen.Document"},
        {"no registry id", "\nOrbita\nOrbita New\nFiles\n.TVD\n\nTavolen Document", false, "", ""},
    };
    ASSERT_TRUE(Start());
    CVelmoraTemplateServer& server = App().GetTemplateServer();
    CDocTemplate* pAppTemplate = server.GetDocTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Start has already entered the map class. Without clearing, that entry or the previous
        // case's would still be found, and the case without an id would fail.
        COleServerClassTable::Get().Clear();
        CNamedTemplate named(c.pszStrings);
        server.ConnectTemplate(kMapClassId, &named, FALSE);
        App().RegisterOleServer(1, TRUE, FALSE);
        const COleServerClass* pClass = COleServerClassTable::Get().Find(kMapClassId);
        ASSERT_EQ(pClass != nullptr, c.bEntered);
        if (pClass != nullptr) {
            EXPECT_EQ(pClass->strProgId, CString("Tavolen.Document"));
            EXPECT_EQ(pClass->strShortName, CString(c.pszShort));
            EXPECT_EQ(pClass->strLongName, CString(c.pszLong));
            EXPECT_EQ(pClass->pTemplate, &named);
        }
        // The server keeps a pointer to the connected template and named dies at the end of this
        // pass, so the application's own template is connected again first.
        server.ConnectTemplate(kMapClassId, pAppTemplate, FALSE);
    }
    COleServerClassTable::Get().Clear();
}

TEST_F(VelmoraAppOleTest, NoNewObjectWhileAShapeDragHoversOverAMap)
{
    ASSERT_TRUE(Start());
    CVelmoraTemplateServer& server = App().GetTemplateServer();
    CShapeDragState* pDrag = CShapeDragState::Get();
    ASSERT_NE(pDrag, nullptr);
    auto* pAnyView = reinterpret_cast<CMapViewBase*>(pDrag);  // only compared, never used
    pDrag->m_pDropView = pAnyView;
    EXPECT_EQ(server.OnCreateObject(), nullptr);
    // With the drop view cleared, the same call makes a document.
    pDrag->ClearDrag();

    COleServerDoc* pDoc = server.OnCreateObject();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_NE(dynamic_cast<CVelmoraDoc*>(pDoc), nullptr);
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->OnCloseDocument();
}

TEST_F(VelmoraAppOleTest, ExeNameIsTheProgramFilesBaseName)
{
    ASSERT_TRUE(Start());
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error);
    App().SetExeName();
    ASSERT_NE(App().m_pszExeName, nullptr);
    // stem drops the folder and the last extension: /opt/demo.bin gives demo.
    EXPECT_EQ(std::string(App().m_pszExeName), exe.stem().string());
}

}  // namespace
}  // namespace apptest
