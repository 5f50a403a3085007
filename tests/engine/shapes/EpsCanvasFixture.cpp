// The page of the EPS canvas tests (EpsCanvasFixture.h).
#include "tests/engine/shapes/EpsCanvasFixture.h"

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/EpsCanvas.h"
#include "engine/shapes/TextBlock.h"
#include "tests/support/shapes/PathSections.h"

namespace epstest {

// Builds shapes at known page coordinates, lays out their text with fixed metrics and returns what
// the canvas writes for them. A test takes a shape from AddShape, gives it sections and text,
// changes its records and passes it to Exported. SetUp hands out a pointer to m_Metrics, so it
// must run before text is measured. It leaves m_Page alone: shapes stay on the page when a test
// calls SetUp again.
void EpsCanvasTest::SetUp()
{
    PsWriterTest::SetUp();
    SetTextMetricsSource(&m_Metrics);
}

// The metrics source points into this object, so it is cleared before the fixture goes away.
void EpsCanvasTest::TearDown()
{
    SetTextMetricsSource(nullptr);
    PsWriterTest::TearDown();
}

CShape* EpsCanvasTest::AddShape(CGroup* pGroup)
{
    CShape* pShape =
        AddPlacedPathShape(m_Page, pGroup != nullptr ? pGroup : m_Page.m_pRoot, 1000, 1000, 500, 500);
    CLineFormat& line = *pShape->GetLineFormat();
    line.LinePattern = 1;
    line.LineWeight = 0;
    line.LineColor = static_cast<BYTE>(kBlack);
    line.LineBegin = 0;
    line.LineEnd = 0;
    line.LineEndSize = 2;
    CFillRecord& fill = *pShape->GetFillRecord();
    fill.FillPattern = 0;
    fill.ShadowPattern = 0;
    CTextBlock* pText = pShape->GetTextBlock(0);
    pText->TextWidth.SetValue(600.0);
    pText->TextHeight.SetValue(300.0);
    pText->TextOriginX.SetValue(300.0);
    pText->TextOriginY.SetValue(150.0);
    pText->TextPinX.SetValue(300.0);
    pText->TextPinY.SetValue(150.0);
    pText->UpdateBox();
    return pShape;
}

CGeometry* EpsCanvasTest::AddPolyline(CShape& shape, std::initializer_list<CDPoint> points, bool bFilled)
{
    // The :: is needed: the member function of the same name would hide the free one.
    CGeometry* pSection = ::AddPolyline(shape, points);
    if (bFilled) {
        pSection->Filled.SetValue(1);
        CloseSection(*pSection);
    }
    return pSection;
}

void EpsCanvasTest::SetText(CShape& shape, const char* pszText, int nStyle, int nColor, int nSize)
{
    CTextBlock* pText = shape.GetTextBlock(0);
    pText->SetText(pszText, nullptr);
    CCharacterRun* pRun = pText->GetCharacterRun(0);
    pRun->Font.SetValue(0);
    pRun->Size.SetValue(nSize);
    pRun->CharStyle.SetValue(static_cast<BYTE>(nStyle));
    pRun->Color.SetValue(static_cast<BYTE>(nColor));
}

std::string EpsCanvasTest::Exported(CPaint* pShape, double dShadowX, double dShadowY)
{
    return Body(Export([&] { ExportShapePostScript(pShape, dShadowX, dShadowY, &m_Page.m_Drawing, 0); }));
}

}  // namespace epstest
