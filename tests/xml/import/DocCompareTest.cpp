// The comparison the round trip rests on: two documents built alike compare
// equal, and one changed field is named, whichever it is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/document/DocPages.h"
#include "tests/support/shapes/TestRow.h"
#include "tests/xml/import/DocCompare.h"
#include "tests/xml/import/RoundTripFixture.h"

namespace xmlimport {
namespace {

// Both tests build two separate documents with Build() and compare them. Build() gives the box one
// of each part that the cases change, so a case can reach its field without adding anything first.
class DocCompareTest : public RoundTripTest {
protected:
    // A page with one box carrying a text, a row, a connection point and a
    // hyperlink.
    std::unique_ptr<CSourceDoc> Build()
    {
        auto pDoc = MakeDoc();
        auto pBox = std::make_unique<CShape>();
        pBox->SetName("box");
        pBox->GetTransformCells()->Width.SetValue(100.0);
        CShape* pShape = Place(*pDoc, std::move(pBox), 7);
        SetText(*pShape, "Hi", {{2, 0}});
        // The section has to be appended before the row, because GetSection(0) on the next line is
        // dereferenced at once.
        pShape->AppendSection(std::make_unique<CGeometry>(pShape));
        pShape->GetSection(0)->AddRow(std::make_unique<CTestRow>(pShape, 0, 1.0, 2.0));
        pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = LINK_INTERNET;
        pLink->m_strAddress = "https://example.org";
        pShape->ReplaceHyperlink(std::move(pLink));
        return pDoc;
    }

    // The cast is unchecked. It holds because Build() places a single CShape as the first member
    // of the first page, so this cannot be called on a document once that member is removed.
    static CShape& Box(CVelmoraDoc& doc)
    {
        return *static_cast<CShape*>(doc.GetDrawing()->GetPage(0)->GetRootGroup()->GetMember(0));
    }
};

TEST_F(DocCompareTest, DocumentsBuiltAlikeAreEqual)
{
    // AllDifferences is used here so that a failure prints each field that differs, not just the
    // first.
    auto pLeft = Build();
    auto pRight = Build();
    EXPECT_EQ(AllDifferences(*pLeft, *pRight), "");
}

TEST_F(DocCompareTest, EachChangedFieldIsNamed)
{
    struct Case {
        const char* pszField;  // what the answer names
        void (*change)(CVelmoraDoc& doc);
    };
    // Labels count from 1 while the getters count from 0, so GetLayer(2) is "layer 3" and
    // GetRow(0) is "row 1"; palette entries keep their index, 17 for [17]. The width goes from 100
    // to 100.01, which shows that a difference of 0.01 is not taken as equal. "Ho" is as long as
    // "Hi", so the characters differ but not the length.
    const Case cases[] = {
        {"Title", [](CVelmoraDoc& d) { d.GetDrawing()->SetTitle("other"); }},
        {"PageWidth", [](CVelmoraDoc& d) { d.GetDrawing()->SetPageWidth(2000.0); }},
        {"entry 17", [](CVelmoraDoc& d) { d.GetDrawing()->GetPalette()[17] = RGB(1, 1, 1); }},
        {"layer 3: LayerName", [](CVelmoraDoc& d) { d.GetDrawing()->GetLayer(2)->LayerName = "x"; }},
        {"Character.Size", [](CVelmoraDoc& d) { d.GetDrawing()->GetDefaultCharacter()->Size.SetValue(11); }},
        {"page count", [](CVelmoraDoc& d) { doctest::AddPage(d, "more"); }},
        {"Name", [](CVelmoraDoc& d) { Box(d).SetName("other"); }},
        {"Width", [](CVelmoraDoc& d) { Box(d).GetTransformCells()->Width.SetValue(100.01); }},
        {"Fill.Color", [](CVelmoraDoc& d) { Box(d).GetFillRecord()->FillColor.SetValue(BYTE{3}); }},
        {"Protection", [](CVelmoraDoc& d) { Box(d).SetLockWidth(TRUE); }},
        {"Text", [](CVelmoraDoc& d) { Box(d).GetTextBlock(0)->SetText("Ho", nullptr); }},
        {"character run 1: Font",
         [](CVelmoraDoc& d) { Box(d).GetTextBlock(0)->GetCharacterRuns()[0]->Font.SetValue(1); }},
        {"row 1: X", [](CVelmoraDoc& d) { Box(d).GetSection(0)->GetRow(0)->GetCell(0)->SetResult(5.0); }},
        {"connection 1: Y", [](CVelmoraDoc& d) { Box(d).GetConnections()[0]->Y.SetValue(3.0); }},
        {"Hyperlink", [](CVelmoraDoc& d) { Box(d).GetHyperlink()->m_strAddress = "https://example.com"; }},
        {"page 1: members",
         [](CVelmoraDoc& d) { d.GetDrawing()->GetPage(0)->GetRootGroup()->RemoveMember(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszField);
        // A fresh pair for each case keeps an earlier change from being the first difference found
        // in a later one.
        auto pLeft = Build();
        auto pRight = Build();
        c.change(*pRight);
        const std::string difference = FirstDifference(*pLeft, *pRight);
        // The answer also holds the place and both values, so the label is searched for inside it
        // instead of being compared whole.
        EXPECT_NE(difference.find(c.pszField), std::string::npos) << difference;
    }
}

}  // namespace
}  // namespace xmlimport
