// The shapes' tests' fixture: the document made through the application,
// the page chosen by the test, the reader feeding the builder.
#include "tests/xml/import/ShapeImportFixture.h"

#include <set>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

namespace xmlimport {
namespace {

// The document level stays as the test set it up: the builder's own
// document and page operations are not part of these tests.
class ShapesOnlyBuilder : public CXMLImportBuilder {
public:
    using CXMLImportBuilder::CXMLImportBuilder;
    void CreateNewDocument() override {}
    bool CreateDocumentFromFile(const CString&) override { return true; }
    // ParsePage's text has a Page element, and with this left empty that element picks no page:
    // the current one stays what SelectPage put into m_state.
    void BeginPage(const CString&, std::optional<int>) override {}
    void EndDocument() override {}
};

}  // namespace

void ShapeImportTest::SetUp()
{
    ImportTest::SetUp();
    m_pDoc = NewEmptyDocument();
    ASSERT_NE(m_pDoc, nullptr);
    m_state.pDoc = m_pDoc;
    m_state.pApp = &App();
    m_state.strFilePath = (m_dir + "/import.tvx").c_str();
    m_state.nSection = kXmlSectionShapes;
    m_pBuilder = std::make_unique<ShapesOnlyBuilder>(m_state);
    // Fills the page, parent and shape fields of m_state, which the lines above leave alone.
    SelectPage(0);
}

void ShapeImportTest::TearDown()
{
    // The builder's lists and then the builder go before the base teardown, since m_state still
    // points at the document and the application.
    m_pBuilder->FreeShapeLists();
    m_pBuilder.reset();
    ImportTest::TearDown();
}

std::string ShapeImportTest::ParseShapes(const std::string& shapes)
{
    return ParsePage("<Shapes>" + shapes + "</Shapes>");
}

// Wraps the body as the only page of a complete document, so ParseShapes("X") is read as Pages,
// Page, Shapes, X. A failed parse is recorded without ending the test, and the warnings are still
// returned.
std::string ShapeImportTest::ParsePage(const std::string& body)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavolenDocument Version=\"101\">"
                             "<Pages><Page>"
        + body + "</Page></Pages></TavolenDocument>\n";
    const XmlParseResult result = ParseXmlText(text, m_state.strFilePath, *m_pBuilder, CXMLLog::Get());
    EXPECT_TRUE(result.bOk) << body << ": " << result.error.text;
    return static_cast<LPCTSTR>(result.strWarnings);
}

// n counts from 0. With one page present and n = 2 the loop runs twice and adds pages 1 and 2.
// Page 0 must already exist, because new roots borrow its view context.
CPage& ShapeImportTest::SelectPage(int n)
{
    CDrawing& drawing = *m_pDoc->GetDrawing();
    while (drawing.GetPageCount() <= n) {
        auto pPage = std::make_unique<CPage>();
        auto pRoot = std::make_unique<CGroup>();
        pRoot->SetViewContext(drawing.GetPage(0)->GetRootGroup()->GetViewContext());
        pPage->SetRootGroup(std::move(pRoot));
        pPage->SetID(drawing.NewPageID());
        drawing.AddPage(std::move(pPage));
    }
    // Fetched again by index because the loop gave its own pointers away to the drawing.
    CPage* pPage = drawing.GetPage(n);
    m_state.pPage = pPage;
    m_state.pParent = pPage->GetRootGroup();
    // A shape left from the page before must not stay current on this one.
    m_state.pShape = nullptr;
    return *pPage;
}

// Walks the tree with a stack of its own instead of recursion. The root is opened for its members
// but left out of the result.
std::vector<CPaint*> ShapeImportTest::ShapesOf(const CPage& page) const
{
    std::vector<CPaint*> shapes;
    std::vector<CPaint*> open{page.GetRootGroup()};
    while (!open.empty()) {
        CPaint* pShape = open.back();
        open.pop_back();
        if (pShape != page.GetRootGroup())
            shapes.push_back(pShape);
        // Members are pushed last to first, so the first is popped next. A root with A (holding
        // A1) and B gives A, A1, B.
        for (int i = pShape->GetMemberCount() - 1; i >= 0; --i)
            open.push_back(pShape->GetMember(i));
    }
    return shapes;
}

void ShapeImportTest::ExpectIdsUnique(CPage& page) const
{
    std::set<int> ids;
    for (const CPaint* pShape : ShapesOf(page)) {
        EXPECT_GT(pShape->ObjID(), 0);
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(pShape->ObjID()).second) << "id " << pShape->ObjID() << " held twice";
    }
    const int nNext = page.NewShapeID();
    EXPECT_EQ(ids.count(nNext), 0u) << "the page hands out " << nNext << " again";
}

}  // namespace xmlimport
