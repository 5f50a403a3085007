// The document level of the import without the import around it: a file's
// text parsed straight into a builder that fills the fixture's document.
// The shapes the file begins are plain test shapes with a text block, so
// texts, runs and links are checked apart from how shapes are built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/shapes/ShapeFixture.h"
#include "tests/xml/import/ImportFixture.h"
#include "xml/XmlImportState.h"
#include "xml/XmlParse.h"

class CDrawing;

namespace xmlimport {

class BuilderTest : public ImportTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The body inside the document element, parsed into the document.
    XmlParseResult Parse(const std::string& body);
    CDrawing& Drawing();
    // The text block of the n-th shape the file began.
    CTextBlock& Block(std::size_t n);
    // The character runs' ends of a block.
    static std::vector<int> CharEnds(CTextBlock& block);

    CVelmoraDoc* m_pDoc = nullptr;
    std::unique_ptr<CXMLImportState> m_pState;
    std::vector<std::unique_ptr<CTestShape>> m_shapes;
};

}  // namespace xmlimport
