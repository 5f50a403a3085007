// The XML writer's tests: documents with a drawing whose every setting the
// test fixes, exported into a temporary folder, each file checked by
// xmllint; the export command's fixture of the document tests gives the
// application, the main frame, the save dialog and the message boxes, with
// the real writer behind the command.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "tests/document/ExportXmlFixture.h"

namespace xmltest {

// A document outside any template, as the search and the benchmarks make.
class CXmlDoc : public CVelmoraDoc {};

// The text with every "\n" made "\r\n" (goldens are written with "\n").
std::string Crlf(const std::string& text);
// Whether xmllint runs here.
bool HaveXmlLint();
// xmllint --noout on the file: its complaints, empty when well-formed.
std::string XmlLintErrors(const std::string& path);
// The part of the text from the line holding the first `from` through the
// line holding the first `to` after it (both lines whole); empty when
// either is missing.
std::string Lines(const std::string& text, const std::string& from, const std::string& to);

class XmlFixture : public doctest::ExportXmlFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document whose drawing settings, palette, fonts and layers are
    // fixed: page 2100 x 2970 (size type 0), Mm, metric scale 1, snap 15,
    // shadow 20/-20, palette entry n = RGB(n, 255 - n, 7), the fonts
    // "Arial" (ANSI), "Arial" (Cyrillic), "Courier" (ANSI), layers "L1" to
    // "L9" in black; one page with an empty root group when bPage.
    std::unique_ptr<CXmlDoc> MakeDoc(bool bPage = true);
    // Exports the document to the file in the test folder and returns its
    // bytes; checks the export succeeded and the file is well-formed, and
    // unless told otherwise that the reader reads it whole without a
    // warning.
    std::string Export(CVelmoraDoc& doc, const char* pszName = "out.tvx", bool bReadBack = true);
    // Checks that the file is well-formed (xmllint; its absence fails only
    // under CI).
    static void ExpectWellFormed(const std::string& path);
    // Checks that the reader reads the file whole, without a warning.
    static void ExpectReadsWithoutWarning(const std::string& path);

    // Puts the shape with the id at position nAt (-1: last) of the root
    // group of the document's first page.
    template <class T>
    T* Place(CVelmoraDoc& doc, std::unique_ptr<T> pShape, int nID, int nAt = -1)
    {
        T* pRaw = pShape.get();
        PlaceShape(doc, std::move(pShape), nID, nAt);
        return pRaw;
    }
    static void PlaceShape(CVelmoraDoc& doc, std::unique_ptr<CPaint> pShape, int nID, int nAt);
    // Gives the shape's first text block the text and character runs of
    // (end, font index).
    static CTextBlock* SetText(CShape& shape, const char* pszText,
                               std::initializer_list<std::pair<int, int>> runs);
};

}  // namespace xmltest
