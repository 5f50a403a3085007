// The round trip's fixture.
#include "tests/xml/import/RoundTripFixture.h"

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/CodePage.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"
#include "tests/xml/import/DocCompare.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportProgress.h"

namespace xmlimport {

// Builds a source document with fixed settings, writes it with CXMLArch, imports the file again
// and reports how the two documents differ. MakeDoc, PlaceShape and SetText prepare the source;
// Trip chains ExportDoc and the import, and TripDifference adds the comparison. Trip leaves the
// palette entries found in the written file in m_palette, and AllDifferences needs them, so a test
// that compares by itself has to call Trip or fill m_palette first. SetUp fixes the code page and
// hooks the import's result, so that a test can count the results and read the last warnings.
void RoundTripTest::SetUp()
{
    ImportTest::SetUp();
    platform::SetProcessCodePage(1252);
    SetImportResultHook([this](const CXMLImportReport&, const CString& strWarnings) {
        ++m_nResultDialogs;
        m_strWarnings = static_cast<LPCTSTR>(strWarnings);
    });
}

void RoundTripTest::TearDown()
{
    platform::SetProcessCodePage(0);
    ImportTest::TearDown();
}

std::unique_ptr<CSourceDoc> RoundTripTest::MakeDoc(bool bPage)
{
    auto pDoc = std::make_unique<CSourceDoc>();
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
    // Texts the writer leaves out when empty are set: the empty ones have a
    // test of their own.
    drawing.SetTitle("Round trip");
    drawing.SetSubject("Import");
    drawing.SetAuthor("Test");
    drawing.SetCompany("Kestrav");
    drawing.SetDesc("A document made by the test");
    // A COLORREF keeps red in its lowest byte, so entry 200 becomes RGB(200, 55, 7).
    for (int i = 0; i < 256; ++i)
        drawing.GetPalette()[i] = static_cast<COLORREF>(i | ((255 - i) << 8) | (7 << 16));
    std::vector<CFontFace>& fonts = *drawing.GetFontList();
    // Emptied first, so that the positions in this list are the font numbers the tests use: 0 and
    // 1 are the two Arial faces, 2 is Courier.
    fonts.clear();
    const std::pair<const char*, BYTE> faces[] = {{"Arial", 0}, {"Arial", 204}, {"Courier", 0}};
    for (const auto& [pszName, nCharSet] : faces) {
        CFontFace face;
        face.Set(pszName, nCharSet, 0);
        fonts.push_back(face);
    }
    drawing.GetDefaultCharacter()->Font.SetValue(0);
    for (int i = 0; i < CDrawing::kLayerCount; ++i) {
        CLayer& layer = *drawing.GetLayer(i);
        layer.LayerName.Format("L%d", i + 1);
        layer.Color = 0;
        layer.Visible = 1;
        layer.Locked = 0;
        layer.Colored = 0;
    }
    if (bPage)
        doctest::AddPage(*pDoc)->SetID(drawing.NewPageID());
    return pDoc;
}

void RoundTripTest::PlaceShape(CVelmoraDoc& doc, std::unique_ptr<CPaint> pShape, int nID, CGroup* pParent)
{
    // Without a parent the shape goes to page 0, so a document made with bPage false needs a page
    // before that.
    CGroup* pGroup = pParent != nullptr ? pParent : doc.GetDrawing()->GetPage(0)->GetRootGroup();
    pShape->SetID(nID);
    pShape->SetParent(pGroup);
    // As the program adds members: guides after the other shapes.
    pGroup->AddChild(std::move(pShape));
}

CTextBlock* RoundTripTest::SetText(CShape& shape, const char* pszText,
                                   std::initializer_list<std::pair<int, int>> runs)
{
    CTextBlock* pBlock = shape.GetTextBlock(0);
    pBlock->SetText(pszText, nullptr);
    pBlock->RemoveAllCharacterRuns();
    for (const auto& [nEnd, nFont] : runs) {
        auto pRun = std::make_unique<CCharacterRun>();
        // The end is exclusive: with {6, 0}, {12, 1} the second run covers the characters 6 to 11.
        pRun->m_nEnd = nEnd;
        pRun->Font.SetValue(nFont);
        pBlock->GetCharacterRuns().push_back(std::move(pRun));
    }
    return pBlock;
}

std::string RoundTripTest::ExportDoc(CVelmoraDoc& doc, const std::string& name)
{
    const std::string path = m_dir + "/" + name;
    CXMLArch arch;
    EXPECT_TRUE(arch.Export(&doc, path.c_str()));
    return testenv::ReadFile(path);
}

CVelmoraDoc* RoundTripTest::Trip(CVelmoraDoc& doc)
{
    // The default file name of ExportDoc and the name imported below have to stay the same.
    m_palette = WrittenPaletteEntries(ExportDoc(doc));
    CVelmoraDoc* pImported = ImportFile(m_dir + "/trip.tvx");
    // EXPECT and not ASSERT: a fatal check returns without a value, which a function returning a
    // pointer cannot do. Callers test the result for null.
    EXPECT_TRUE(m_bImported);
    EXPECT_EQ(m_boxes, std::vector<std::string>());
    EXPECT_EQ(m_nResultDialogs, 0) << m_strWarnings;
    return pImported;
}

std::string RoundTripTest::TripDifference(CVelmoraDoc& doc)
{
    CVelmoraDoc* pImported = Trip(doc);
    if (pImported == nullptr)
        return "no document imported";
    return AllDifferences(doc, *pImported, m_palette);
}

}  // namespace xmlimport
