// The writer tests' fixture.
#include "tests/xml/XmlFixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/CodePage.h"
#include "tests/document/DocPages.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/xml/RecordingXmlBuilder.h"
#include "xml/XmlArch.h"
#include "xml/XmlExportHook.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

namespace xmltest {

// Builds documents with known settings, exports them to a temporary folder and checks the files
// from outside. A test calls MakeDoc, adds shapes through Place and SetText, and passes the
// document to Export, which writes the file, runs xmllint on it, reads it back through the parser
// and returns its bytes. Crlf and Lines prepare expected text and cut out the part to compare.
// SetUp fixes the process code page for all of this, and TearDown has to release it.
std::string Crlf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The shell answers with a non-zero status when it cannot find the program, so no separate search
// of the path is needed.
bool HaveXmlLint()
{
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

std::string XmlLintErrors(const std::string& path)
{
    // --huge: the parser's default bound of 256 levels is a guard of its
    // own, not a rule of XML, and maps of nested groups go deeper.
    const std::string command = "xmllint --noout --huge '" + path + "' 2>&1";
    // The pipe carries standard output only, so the command sends the error stream there too;
    // xmllint puts its complaints on that stream.
    FILE* pPipe = ::popen(command.c_str(), "r");
    if (pPipe == nullptr)
        return "cannot run xmllint";
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
        out.append(buffer, n);
    const int nStatus = ::pclose(pPipe);
    // An empty answer means well-formed, so a run that fails without a word has to be given some
    // text.
    if (out.empty() && nStatus != 0)
        out = "xmllint failed";
    return out;
}

// Finds both marks, then widens to whole lines. In "a\nb1\nc\nd2\n" with "b" and "d", the marks
// are at 2 and 7 and the line feeds around them at 1 and 9, so 8 characters from position 2 come
// back. The search for `to` starts where `from` was found, so both may be on one line. The npos
// cases cover a first line with no line feed before it and a last line with none after it.
std::string Lines(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t nFrom = text.find(from);
    if (nFrom == std::string::npos)
        return std::string();
    const std::size_t nTo = text.find(to, nFrom);
    if (nTo == std::string::npos)
        return std::string();
    const std::size_t nStart = text.rfind('\n', nFrom);
    const std::size_t nEnd = text.find('\n', nTo);
    return text.substr(nStart == std::string::npos ? 0 : nStart + 1,
                       (nEnd == std::string::npos ? text.size() : nEnd + 1)
                           - (nStart == std::string::npos ? 0 : nStart + 1));
}

void XmlFixture::SetUp()
{
    // The base fixture goes first here and last in TearDown, so the hook and the code page are set
    // on top of a finished base.
    ExportXmlFixture::SetUp();
    InstallXmlExportHook();
    platform::SetProcessCodePage(1252);
}

void XmlFixture::TearDown()
{
    platform::SetProcessCodePage(0);
    ExportXmlFixture::TearDown();
}

std::unique_ptr<CXmlDoc> XmlFixture::MakeDoc(bool bPage)
{
    auto pDoc = std::make_unique<CXmlDoc>();
    CDrawing& drawing = *pDoc->GetDrawing();
    drawing.SetPageSizeType(0);
    drawing.SetPageWidth(2100.0);
    drawing.SetPageHeight(2970.0);
    drawing.SetPageOrientation(1);  // portrait
    drawing.SetMeasureIndex(8);
    drawing.SetScaleType(1);
    drawing.SetScaleValue(1.0);
    drawing.SetSnapSensitive(15.0);
    drawing.SetShadowOffsetX(20.0);
    drawing.SetShadowOffsetY(-20.0);
    drawing.GetUndoHistory()->SetMaxDepth(30);
    // Red rises while green falls, so all 256 entries differ and a misplaced one shows. Entry 16
    // is red 16, green 239, blue 7, or 0x0007EF10.
    for (int i = 0; i < 256; ++i)
        drawing.GetPalette()[i] = static_cast<COLORREF>(i | ((255 - i) << 8) | (7 << 16));
    std::vector<CFontFace>& fonts = *drawing.GetFontList();
    // Emptied first so that the font indexes 0 to 2 used by the tests mean these three faces. The
    // two Arial entries differ only in character set.
    fonts.clear();
    const std::pair<const char*, BYTE> faces[] = {{"Arial", 0}, {"Arial", 204}, {"Courier", 0}};
    for (const auto& [pszName, nCharSet] : faces) {
        CFontFace face;
        face.Set(pszName, nCharSet, 0);
        fonts.push_back(face);
    }
    for (int i = 0; i < CDrawing::kLayerCount; ++i) {
        CLayer& layer = *drawing.GetLayer(i);
        layer.LayerName.Format("L%d", i + 1);
        layer.Color = 0;
        layer.Visible = 1;
        layer.Locked = 0;
        layer.Colored = 0;
    }
    // The page gets its id the way the document numbers new pages.
    if (bPage)
        doctest::AddPage(*pDoc)->SetID(drawing.NewPageID());
    return pDoc;
}

std::string XmlFixture::Export(CVelmoraDoc& doc, const char* pszName, bool bReadBack)
{
    const std::string path = Path(pszName);
    CXMLArch arch;
    // An EXPECT, like the checks below it, so the bytes are returned even after a failure and the
    // caller can still compare them.
    EXPECT_TRUE(arch.Export(&doc, path.c_str()));
    ExpectWellFormed(path);
    if (bReadBack)
        ExpectReadsWithoutWarning(path);
    return testenv::ReadFile(path);
}

void XmlFixture::ExpectReadsWithoutWarning(const std::string& path)
{
    CRecordingXmlBuilder builder;
    const XmlParseResult result = ParseXmlFile(path.c_str(), builder, CXMLLog::Get());
    EXPECT_TRUE(result.bOk) << path << ": " << result.error.text << " at line " << result.error.nLine;
    EXPECT_EQ(std::string(result.strWarnings), "") << path;
    EXPECT_EQ(result.nInvalidObjects, 0) << path;
}

void XmlFixture::ExpectWellFormed(const std::string& path)
{
    // Without xmllint the check passes silently on a developer's machine but fails under CI, so it
    // cannot go missing there unnoticed.
    if (HaveXmlLint())
        EXPECT_EQ(XmlLintErrors(path), "") << path;
    else if (testenv::RunningInCi())
        ADD_FAILURE() << "xmllint is missing under CI (scripts/setup installs it)";
}

void XmlFixture::PlaceShape(CVelmoraDoc& doc, std::unique_ptr<CPaint> pShape, int nID, int nAt)
{
    // The document needs a page already, so one made with bPage false must be given a page first.
    CGroup* pRoot = doc.GetDrawing()->GetPage(0)->GetRootGroup();
    pShape->SetID(nID);
    pShape->SetParent(pRoot);
    // A negative position becomes the member count: with three members, -1 inserts at 3, behind
    // them all. The group owns the shape from here on.
    pRoot->InsertMember(nAt < 0 ? pRoot->GetMemberCount() : nAt, std::move(pShape));
}

CTextBlock* XmlFixture::SetText(CShape& shape, const char* pszText,
                                std::initializer_list<std::pair<int, int>> runs)
{
    CTextBlock* pBlock = shape.GetTextBlock(0);
    pBlock->SetText(pszText, nullptr);
    // Clears whatever runs the block has after SetText, so that the given ones are its only runs.
    // They are added as they come, so the caller lists them with rising ends.
    pBlock->RemoveAllCharacterRuns();
    for (const auto& [nEnd, nFont] : runs) {
        auto pRun = std::make_unique<CCharacterRun>();
        pRun->m_nEnd = nEnd;
        pRun->Font.SetValue(nFont);
        pBlock->GetCharacterRuns().push_back(std::move(pRun));
    }
    return pBlock;
}

}  // namespace xmltest
