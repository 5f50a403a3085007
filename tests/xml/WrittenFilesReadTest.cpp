// What the export writes reads back without a warning, and the reader hands
// on what the document held.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/support/TestEnv.h"
#include "tests/support/shapes/TestRow.h"
#include "tests/support/xml/RecordingXmlBuilder.h"
#include "tests/xml/XmlFixture.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

namespace xmltest {
namespace {

// Checks the way from a document through the export and back into parser calls. A test gets its
// file text from Export or from a stored sample and hands it to ExpectReadsBack, which parses it
// twice with separate builders. The whole-text parse fills the members builder and result, and the
// test then picks out recorded calls by name and compares them. The builder collects calls for the
// life of the fixture, so a test should call ExpectReadsBack once and look at the builder only
// afterwards.
class WrittenFilesRead : public XmlFixture {
protected:
    // The file parsed whole and in 3-byte pieces: the same calls both ways,
    // no warning, nothing invalid.
    void ExpectReadsBack(const std::string& file)
    {
        CRecordingXmlBuilder pieces;
        XmlParseOptions options;
        // At three bytes a piece, every tag name, attribute or entity longer than that is split
        // between pieces, so the parser has to carry its state across them.
        options.nPiece = 3;
        const XmlParseResult inPieces = ParseXmlText(file, "in.tvx", pieces, CXMLLog::Get(), options);
        result = ParseXmlText(file, "in.tvx", builder, CXMLLog::Get(), XmlParseOptions());
        CXMLLog::Get().Close();
        // A failed ASSERT leaves only this helper; the calling test still runs its own checks on
        // whatever the builder holds.
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(std::string(result.strWarnings), "");
        EXPECT_EQ(result.nInvalidObjects, 0);
        EXPECT_TRUE(inPieces.bOk);
        EXPECT_EQ(pieces.calls, builder.calls);
    }

    CRecordingXmlBuilder builder;
    XmlParseResult result;
};

TEST_F(WrittenFilesRead, ShapesRowsLinksAndGuides)
{
    auto pDoc = MakeDoc();
    auto pShape = std::make_unique<CShape>();
    pShape->SetName("R&D <1>");
    CTransformCells& xform = *pShape->GetTransformCells();
    xform.Width.SetValue(100.0);
    xform.Height.SetValue(50.0);
    xform.PinX.SetFormulaText("Parent.Width*0.5");
    xform.PinX.SetValue(2.5);
    pShape->SetLockRotate(TRUE);
    pShape->SetRole(3);
    pShape->AppendSection(std::make_unique<CGeometry>(pShape.get()));
    CGeometry* pSection = pShape->GetSection(0);
    double v = 1.0;
    // One row of each kind, with coordinates that never repeat: (1, 2), (3, 4) and so on up to
    // (13, 14). The seven row calls counted below come from these.
    for (const int nKind : {0, 1, 2, 3, 4, 5, 6}) {
        pSection->AddRow(std::make_unique<CTestRow>(pShape.get(), nKind, v, v + 1.0));
        v += 2.0;
    }
    auto pAction = std::make_unique<CShapeAction>();
    pAction->Menu.SetFormulaText("\"Go\"");
    std::unique_ptr<CShapeAction> pOwned = std::move(pAction);
    pShape->InsertActionAt(pOwned, 0);
    Place(*pDoc, std::move(pShape), 12);

    int nID = 20;
    for (const int nType : {LINK_DOCUMENT, LINK_FILE, LINK_INTERNET}) {
        // The counter rises before use, so the three linked shapes get the ids 21, 22 and 23.
        CShape* pLinked = Place(*pDoc, std::make_unique<CShape>(), ++nID);
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nType;
        pLink->m_strAddress = "map.tvd";
        pLink->m_bUrlAutoParse = nType != LINK_INTERNET;
        pLinked->ReplaceHyperlink(std::move(pLink));
    }
    auto pGuide = std::make_unique<CGuide>();
    pGuide->SetHorizontal(1);
    pGuide->SetLayer(2);
    Place(*pDoc, std::move(pGuide), 30);
    Place(*pDoc, std::make_unique<CGroup>(), 31);
    // The first five characters use font 0 and the rest, up to 11, font 2. Font 1 of MakeDoc's
    // three stays unused, and two font entries are expected back.
    SetText(*Place(*pDoc, std::make_unique<CShape>(), 32), "Hello world", {{5, 0}, {11, 2}});

    ExpectReadsBack(Export(*pDoc));
    EXPECT_EQ(builder.Calls({"BeginGeometry"}), std::vector<std::string>{"BeginGeometry(1)"});
    EXPECT_EQ(builder
                  .Calls({"AddStartRow", "AddLineToRow", "AddArcToRow", "AddEllipseToRow",
                          "AddSplineStartRow", "AddSplineKnotRow"})
                  .size(),
              7u);
    EXPECT_EQ(builder.Calls({"BeginAction"}).size(), 1u);
    const auto misc = builder.Calls({"ApplyMisc"});
    // Stops the test here when nothing was recorded, because front() on an empty vector is
    // undefined. The first call belongs to the shape with role 3, which was placed first.
    ASSERT_FALSE(misc.empty());
    EXPECT_NE(misc.front().find("role 3"), std::string::npos) << misc.front();
    // The links share one address but differ in type, and each gets an entry of its own. The
    // entry's second argument is the number that AddHyperlinkReference repeats, in the order the
    // shapes were placed.
    EXPECT_EQ(builder.Calls({"AddHyperlinkEntry"}),
              (std::vector<std::string>{"AddHyperlinkEntry('map.tvd', 0, 1, -, document)",
                                        "AddHyperlinkEntry('map.tvd', 1, 1, -)",
                                        "AddHyperlinkEntry('map.tvd', 2, 2, -, no autoparse)"}));
    EXPECT_EQ(builder.Calls({"AddHyperlinkReference"}),
              (std::vector<std::string>{"AddHyperlinkReference(0)", "AddHyperlinkReference(1)",
                                        "AddHyperlinkReference(2)"}));
    EXPECT_EQ(builder.Calls({"BeginGuide", "SetGuideValue"}),
              (std::vector<std::string>{"BeginGuide(30)", "SetGuideValue(1)"}));
    EXPECT_EQ(builder.Calls({"BeginLayer"}).size(), 9u);
    EXPECT_EQ(builder.Calls({"AddFontEntry"}).size(), 2u);
}

// The sample map of the damaged-file tests as the export writes it (the fuzz
// target's seed, behind the byte that picks its piece size).
TEST_F(WrittenFilesRead, SampleMap)
{
    const std::string seed = testenv::ReadFile(testenv::DataPath("../fuzz/corpus/XmlReader/sample"));
    // An empty string would make substr(1) throw, and a single byte would leave no document to
    // parse.
    ASSERT_GT(seed.size(), 1u);
    ExpectReadsBack(seed.substr(1));
    // These counts describe the stored sample, so a changed sample needs new numbers.
    EXPECT_EQ(builder.Calls({"BeginShape"}).size(), 8u);
    EXPECT_EQ(builder.Calls({"AddConnectionPoint"}).size(), 20u);
    EXPECT_EQ(builder.Calls({"BeginLayer"}).size(), 9u);
}

}  // namespace
}  // namespace xmltest
