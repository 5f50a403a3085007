// The tests of the import's shapes: a new document of the running
// application, one builder on it, and shape elements parsed into the
// current page as the reader hands them over. The document level (the
// document element, pages) is set up here, so the shapes' part is tested on
// its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/xml/import/ImportFixture.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportState.h"

class CPage;
class CPaint;

namespace xmlimport {

class ShapeImportTest : public ImportTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shapes (elements inside a page's Shapes) read into the current
    // page; the parse's warnings.
    std::string ParseShapes(const std::string& shapes);
    // The same for a whole page's content (Shapes, Services).
    std::string ParsePage(const std::string& body);
    // Page n of the document becomes the current one (made when missing).
    CPage& SelectPage(int n);
    CPage& Page() const { return *m_state.pPage; }
    // Every shape of the page below its root, in pre-order.
    std::vector<CPaint*> ShapesOf(const CPage& page) const;
    // The ids of the page's shapes are all different, and the page hands
    // out none of them again.
    void ExpectIdsUnique(CPage& page) const;

    CVelmoraDoc* m_pDoc = nullptr;
    CXMLImportState m_state;
    std::unique_ptr<CXMLImportBuilder> m_pBuilder;
};

}  // namespace xmlimport
