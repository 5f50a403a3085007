// The builder's fixture: the shape operations replaced by test shapes, the
// document made by the fixture, not by the file.
#include "tests/xml/import/BuilderFixture.h"

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlLog.h"

namespace xmlimport {

namespace {

// Takes the parser's calls but builds no real shapes: BeginShape makes a CTestShape and points the
// shared state at it, so that what follows in the file lands in that shape. The fixture owns the
// shapes, so they outlive the builder, which exists for one Parse only.
class TestBuilder : public CXMLImportBuilder {
public:
    TestBuilder(CXMLImportState& state, std::vector<std::unique_ptr<CTestShape>>& shapes)
        : CXMLImportBuilder(state)
        , m_shapes(shapes)
    {
    }

    void CreateNewDocument() override {}

    bool BeginShape(std::optional<int> /*id*/, std::optional<int> /*subId*/, int /*nType*/) override
    {
        auto pShape = std::make_unique<CTestShape>();
        pShape->AddTextBlock();
        // The raw pointer stays valid after the move below, since moving the unique_ptr does not
        // move the shape.
        State().pShape = pShape.get();
        m_shapes.push_back(std::move(pShape));
        return true;
    }

    void EndShape() override {}

    // Only noted with the current shape; the number is not looked up here.
    void AddHyperlinkReference(int nIndex) override { State().linkRefs.push_back({State().pShape, nIndex}); }

    void SetDblClick(int nAction, const CString& /*strFormula*/,
                     const std::optional<std::string>& /*error*/) override
    {
        State().pShape->SetDblClickAction(nAction);
    }

private:
    std::vector<std::unique_ptr<CTestShape>>& m_shapes;
};

}  // namespace

void BuilderTest::SetUp()
{
    ImportTest::SetUp();
    m_pDoc = NewEmptyDocument();
    ASSERT_NE(m_pDoc, nullptr);
    m_pState = std::make_unique<CXMLImportState>();
    m_pState->pDoc = m_pDoc;
    m_pState->pApp = &App();
}

void BuilderTest::TearDown()
{
    // The runs and links of the test shapes go before the document.
    m_pState.reset();
    // Null if the ASSERT in SetUp ended it early.
    if (m_pDoc != nullptr)
        m_pDoc->SetModifiedFlag(FALSE);
    m_shapes.clear();
    ImportTest::TearDown();
}

XmlParseResult BuilderTest::Parse(const std::string& body)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavolenDocument Version=\"101\">\n"
        + body + "\n</TavolenDocument>\n";
    // State and shapes are borrowed from the fixture, so a second Parse adds to what the first one
    // left.
    TestBuilder builder(*m_pState, m_shapes);
    return ParseXmlText(text, "builder.tvx", builder, CXMLLog::Get());
}

CDrawing& BuilderTest::Drawing()
{
    return *m_pDoc->GetDrawing();
}

CTextBlock& BuilderTest::Block(std::size_t n)
{
    // at() throws for a shape the file did not begin.
    return *m_shapes.at(n)->GetTextBlock(1);
}

std::vector<int> BuilderTest::CharEnds(CTextBlock& block)
{
    std::vector<int> ends;
    for (const auto& pRun : block.GetCharacterRuns())
        ends.push_back(pRun->m_nEnd);
    return ends;
}

}  // namespace xmlimport
