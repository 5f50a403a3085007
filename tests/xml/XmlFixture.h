// The XML writer's tests: documents with a drawing whose every setting the
// test fixes, exported into a temporary folder, each file checked by
// xmllint; the document tests' fixture gives the application, the main
// frame and the message boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "tests/document/DocFixture.h"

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

class XmlFixture : public doctest::DocFixture {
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
    // bytes; checks the export succeeded and the file is well-formed.
    std::string Export(CVelmoraDoc& doc, const char* pszName = "out.tvx");
    std::string Path(const char* pszName) const { return m_strDir + "/" + pszName; }

    std::string m_strDir;
    std::vector<std::string> m_Boxes;
};

}  // namespace xmltest
