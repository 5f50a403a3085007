// A file naming a template: the import starts from a new document made from
// the named document and updates its shapes by id (a shape of another type
// is replaced in its place), and a Shape with a SubID inside a library
// master's copy updates that member of the copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "library/Library.h"
#include "tests/support/TestEnv.h"
#include "tests/xml/import/ImportChecks.h"
#include "tests/xml/import/RoundTripFixture.h"

namespace xmlimport {
namespace {

using MergeMode = RoundTripTest;

// A picture without image: a saved document keeps it (a path shape without
// geometry is dropped when read).
std::unique_ptr<CRasterPicture> Box(const char* pszName, double dWidth)
{
    auto pShape = std::make_unique<CRasterPicture>();
    pShape->SetName(pszName);
    pShape->GetTransformCells()->Width.SetValue(dWidth);
    pShape->GetTransformCells()->Height.SetValue(33.0);
    return pShape;
}

// The file's page 1 holds the guides and the shapes; the template is named
// relative to the file's folder.
std::string MergeFile(const std::string& services, const std::string& shapes)
{
    return "<?xml version='1.0' encoding='utf-8' ?>\n<TavolenDocument Version='101' Template='tmpl.tvd'>\n"
           "    <Pages>\n        <Page ID='1'>\n            <Services>\n"
        + services + "\n            </Services>\n            <Shapes>\n" + shapes
        + "\n            </Shapes>\n        </Page>\n    </Pages>\n</TavolenDocument>\n";
}

class MergeTemplate : public MergeMode {
protected:
    // A document saved as tmpl.tvd in the test's folder and closed:
    // pictures 101 "one", 102 "two", 104 "four" and a guide 103.
    void SetUp() override
    {
        MergeMode::SetUp();
        CVelmoraDoc* pDoc = App().NewDocument();
        ASSERT_NE(pDoc, nullptr);
        CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        m_nMembers = pRoot->GetMemberCount();
        Place(*pDoc, Box("one", 10.0), 101, pRoot);
        Place(*pDoc, Box("two", 20.0), 102, pRoot);
        Place(*pDoc, Box("four", 40.0), 104, pRoot);
        auto pGuide = std::make_unique<CGuide>();
        pGuide->SetHorizontal(1);
        Place(*pDoc, std::move(pGuide), 103, pRoot);
        m_path = m_dir + "/tmpl.tvd";
        ASSERT_TRUE(pDoc->OnSaveDocument(m_path.c_str()));
        pDoc->OnCloseDocument();
        m_bytes = testenv::ReadFile(m_path);
        // The saved document opens as a document.
        auto* pOpened = dynamic_cast<CVelmoraDoc*>(App().OpenDocumentFile(m_path.c_str()));
        ASSERT_NE(pOpened, nullptr);
        EXPECT_EQ(m_boxes, std::vector<std::string>());
        CGroup* pSaved = pOpened->GetDrawing()->GetPage(0)->GetRootGroup();
        std::string kept;
        for (int i = 0; i < pSaved->GetMemberCount(); ++i)
            kept += std::to_string(pSaved->GetMember(i)->ObjID()) + " ";
        ASSERT_EQ(pSaved->GetMemberCount(), m_nMembers + 4) << kept;
        pOpened->OnCloseDocument();
    }

    int m_nMembers = 0;  // the new document's own members
    std::string m_path;
    std::string m_bytes;
};

TEST_F(MergeTemplate, KnownIdsAreUpdatedTypeChangesReplacedNewIdsAdded)
{
    const std::string services =
        "<ServObj ID='103' Type='Guide'><Angle>1.57</Angle><GPinX>77</GPinX></ServObj>";
    const std::string shapes = "<Shape ID='101' Type='RasterPicture' Name='one again'>"
                               "<Transform><Width>11</Width></Transform></Shape>\n"
                               "<Shape ID='102' Type='Group' Name='now a group'/>\n"
                               "<Shape ID='200' Type='Shape' Name='added'/>";
    CVelmoraDoc* pDoc = ImportText(MergeFile(services, shapes));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_boxes, std::vector<std::string>());
    EXPECT_EQ(m_nResultDialogs, 0) << m_strWarnings;
    EXPECT_EQ(testenv::ReadFile(m_path), m_bytes) << "the template file is untouched";
    EXPECT_NE(std::string(static_cast<LPCTSTR>(pDoc->GetPathName())), m_path);
    EXPECT_EQ(pDoc->GetDrawing()->GetPageCount(), 1);
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    EXPECT_EQ(pRoot->GetMemberCount(), m_nMembers + 5);

    CPaint* pOne = FindShape(*pDoc, 0, 101);
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(pOne->GetName(), "one again");
    EXPECT_DOUBLE_EQ(pOne->GetTransformCells()->Width.GetNumber(), 11.0);
    EXPECT_DOUBLE_EQ(pOne->GetTransformCells()->Height.GetNumber(), 33.0)
        << "what the file does not name stays";
    CPaint* pTwo = FindShape(*pDoc, 0, 102);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pTwo->GetType(), SHAPE_GROUP);
    EXPECT_EQ(pRoot->IndexOfMember(pTwo), m_nMembers + 1) << "the replacement takes the old one's place";
    CPaint* pGuide = FindShape(*pDoc, 0, 103);
    ASSERT_NE(pGuide, nullptr);
    EXPECT_EQ(pGuide->GetType(), SHAPE_GUIDE);
    EXPECT_EQ(static_cast<CGuide*>(pGuide)->GetHorizontal(), 0);
    EXPECT_DOUBLE_EQ(pGuide->GetTransformCells()->PinX.GetNumber(), 77.0);
    ASSERT_NE(FindShape(*pDoc, 0, 104), nullptr);
    EXPECT_EQ(FindShape(*pDoc, 0, 104)->GetName(), "four");
    ASSERT_NE(FindShape(*pDoc, 0, 200), nullptr);
    ExpectWhole(*pDoc);
}

// A guide of the template named by a Shape of another type, and a shape
// named by a ServObj: each replaced in its place.
TEST_F(MergeTemplate, TypeChangesBothWays)
{
    CVelmoraDoc* pDoc = ImportText(MergeFile("<ServObj ID='104' Type='Guide'><Angle>0</Angle></ServObj>",
                                             "<Shape ID='103' Type='Shape' Name='was a guide'/>"));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_boxes, std::vector<std::string>());
    EXPECT_EQ(m_nResultDialogs, 0) << m_strWarnings;
    ASSERT_NE(FindShape(*pDoc, 0, 104), nullptr);
    EXPECT_EQ(FindShape(*pDoc, 0, 104)->GetType(), SHAPE_GUIDE);
    ASSERT_NE(FindShape(*pDoc, 0, 103), nullptr);
    EXPECT_EQ(FindShape(*pDoc, 0, 103)->GetType(), SHAPE_PATH);
    EXPECT_EQ(FindShape(*pDoc, 0, 103)->GetName(), "was a guide");
    EXPECT_EQ(pDoc->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), m_nMembers + 4);
    ExpectWhole(*pDoc);
}

// A template that cannot be had: warning 33440, the import goes on in a
// blank document.
TEST_F(MergeMode, AMissingTemplateGivesABlankDocumentAndAWarning)
{
    for (const char* pszTemplate : {"missing.tvd", "notes.txt"}) {
        SCOPED_TRACE(pszTemplate);
        m_nResultDialogs = 0;
        const std::string text = "<?xml version='1.0'?>\n<TavolenDocument Version='101' Template='"
            + std::string(pszTemplate)
            + "'><Pages><Page ID='1'><Shapes><Shape ID='1' Type='Shape'/></Shapes></Page>"
              "</Pages></TavolenDocument>\n";
        CVelmoraDoc* pDoc = ImportText(text);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(m_boxes, std::vector<std::string>());
        EXPECT_EQ(m_nResultDialogs, 1);
        EXPECT_NE(m_strWarnings.find("Specified template was not found"), std::string::npos) << m_strWarnings;
        EXPECT_EQ(pDoc->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 1);
        pDoc->OnCloseDocument();
    }
}

// A template (.tvt) named by the file, the extension taken after the file
// name's last "." in any case and a relative name from the file's folder:
// the new document is made from it and the template file stays as it was.
TEST_F(MergeMode, TemplatesByAnyNameOfTheirs)
{
    const std::string blank = testenv::ReadFile(m_programFolder + "/Libraries/Blank Drawing.tvt");
    ASSERT_FALSE(blank.empty());
    WriteFile("plain.tvt", blank);
    WriteFile("UPPER.TVT", blank);
    WriteFile("a.folder/inner.tvt", blank);
    const std::string absolute = m_programFolder + "/Libraries/Blank Drawing.tvt";
    for (const std::string& name :
         {std::string("plain.tvt"), std::string("UPPER.TVT"), std::string("a.folder/inner.tvt"), absolute}) {
        SCOPED_TRACE(name);
        m_boxes.clear();
        m_nResultDialogs = 0;
        const std::string text = "<?xml version='1.0'?>\n<TavolenDocument Version='101' Template='" + name
            + "'><Pages><Page ID='1'><Shapes><Shape ID='900' Type='Shape' Name='mine'/>"
              "</Shapes></Page></Pages></TavolenDocument>\n";
        CVelmoraDoc* pDoc = ImportText(text);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(m_boxes, std::vector<std::string>());
        EXPECT_EQ(m_nResultDialogs, 0) << m_strWarnings;
        ASSERT_NE(FindShape(*pDoc, 0, 900), nullptr);
        EXPECT_EQ(FindShape(*pDoc, 0, 900)->GetName(), "mine");
        EXPECT_EQ(testenv::ReadFile(absolute), blank);
        pDoc->OnCloseDocument();
    }
}

// A Shape with a SubID inside a master's copy updates that member of the
// copy and keeps its id.
TEST_F(MergeMode, SubIdsInsideAMasterCopy)
{
    CLibrary library;
    auto pPair = std::make_unique<CGroup>();
    pPair->SetName("Pair");
    // Pictures, not boxes: a library keeps no path shape without geometry.
    for (const char* pszName : {"a", "b"}) {
        auto pMember = std::make_unique<CRasterPicture>();
        pMember->SetName(pszName);
        pMember->GetTransformCells()->Width.SetValue(5.0);
        pMember->SetParent(pPair.get());
        pPair->AddChild(std::move(pMember));
    }
    pPair->GetMember(0)->SetID(1);
    pPair->GetMember(1)->SetID(2);
    library.AddItem(std::move(pPair), -1, nullptr);
    ASSERT_EQ(library.FindMasterByName("Pair")->GetMemberCount(), 2);
    ASSERT_TRUE(library.Save((m_dir + "/lib.tvl").c_str()));
    CLibrary loaded;
    ASSERT_TRUE(loaded.Load((m_dir + "/lib.tvl").c_str()));
    ASSERT_NE(loaded.FindMasterByName("Pair"), nullptr);
    ASSERT_EQ(loaded.FindMasterByName("Pair")->GetMemberCount(), 2);

    const std::string text =
        "<?xml version='1.0'?>\n<TavolenDocument Version='101'><Pages><Page ID='1'><Shapes>"
        "<Shape ID='50' MasterName='Pair' MasterLibrary='lib.tvl'><Shapes>"
        "<Shape SubID='2' Type='RasterPicture' Name='second'><Transform><Width>42</Width></Transform></Shape>"
        "</Shapes></Shape></Shapes></Page></Pages></TavolenDocument>\n";
    CVelmoraDoc* pDoc = ImportText(text);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_boxes, std::vector<std::string>());
    EXPECT_EQ(m_nResultDialogs, 0) << m_strWarnings;
    CPaint* pCopy = FindShape(*pDoc, 0, 50);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetType(), SHAPE_GROUP);
    ASSERT_EQ(pCopy->GetMemberCount(), 2);
    EXPECT_EQ(pCopy->GetMember(0)->GetName(), "a");
    EXPECT_EQ(pCopy->GetMember(1)->GetName(), "second");
    EXPECT_DOUBLE_EQ(pCopy->GetMember(1)->GetTransformCells()->Width.GetNumber(), 42.0);
    EXPECT_DOUBLE_EQ(pCopy->GetMember(0)->GetTransformCells()->Width.GetNumber(), 5.0);
    ExpectWhole(*pDoc);
}

}  // namespace
}  // namespace xmlimport
