// The page of the outline-stroke tests (StrokePage.h).
#include "tests/engine/shapes/StrokePage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "platform/mfc/GdiObject.h"

namespace stroketest {

namespace {

// Sets up one path shape on a page whose view context draws into a pixel canvas, so that strokes
// can be checked pixel by pixel. AddPolyline turns points into the rows of a section and refreshes
// them, Stroke draws the shape's sections with a chosen pen, and Picture renders the canvas as
// text for ExpectPicture to compare. A test that changes a cell afterwards has to call Refresh
// before it strokes again.
void SetPlain(CDoubleCell& cell, double dValue)
{
    cell.Clear();
    cell.SetValue(dValue);
}

}  // namespace

COLORREF CStrokeDrawing::GetPaletteColor(int n) const
{
    switch (n) {
    case kPaletteRed:
        return kRed;
    case kPaletteBlue:
        return kBlue;
    default:
        return kBlack;
    }
}

StrokePage::StrokePage(int nWidth, int nHeight)
    : m_Canvas(nWidth, nHeight)
{
    m_Context.SetDocument(&m_Drawing);
    m_Context.SetPage(&m_Page.m_Page);
    m_Context.SetResolutionX(CViewContext::ResolutionFromDpi(96));
    m_Context.SetResolutionY(CViewContext::ResolutionFromDpi(96));
    m_Context.UpdateScale();
    m_Context.SetDC(&m_Canvas.m_dc);

    // Local coordinates are the page's: the pin is the local pin.
    auto pOwned = std::make_unique<CStrokeShape>();
    CTransformCells* pCells = pOwned->GetTransformCells();
    // The shape covers the whole canvas: at 0.4 pixels per unit, 120 x 80 pixels make a shape of
    // 300 x 200 units.
    const double w = nWidth / 0.4;
    const double h = nHeight / 0.4;
    pCells->Width.SetValue(w);
    pCells->Height.SetValue(h);
    pCells->PinX.SetValue(w / 2);
    pCells->PinY.SetValue(h / 2);
    pCells->LocPinX.SetValue(w / 2);
    pCells->LocPinY.SetValue(h / 2);
    pOwned->UpdateLocPinCache();
    m_pShape = static_cast<CStrokeShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    m_pShape->SetViewContext(&m_Context);
    CLineFormat& line = m_pShape->m_LineFormat;
    line.LinePattern = 1;
    line.LineWeight = 0;
    line.LineColor = kPaletteBlack;
    line.LineBegin = 0;
    line.LineEnd = 0;
    line.LineEndSize = 2;
    m_pShape->m_Fill.FillPattern = 0;
}

StrokePage::~StrokePage()
{
    // Members are destroyed only after this body, so the context lets go of the DC while the
    // canvas that owns it still exists.
    m_Context.SetDC(nullptr);
}

CGeometry* StrokePage::AddPolyline(std::initializer_list<CDPoint> points, bool bFilled, bool bClosed)
{
    auto pOwned = std::make_unique<CGeometry>(m_pShape);
    CGeometry* pSection = pOwned.get();
    // Appended before the rows are built, because their constructors take the section's index.
    const int nIndex = m_pShape->AppendSection(std::move(pOwned));
    pSection->Filled.SetValue(bFilled ? 1 : 0);
    pSection->SetClosed(bClosed ? TRUE : FALSE);
    int nRow = 0;
    for (const CDPoint& p : points) {
        std::unique_ptr<CGeometryRow> pRow;
        // Row 0 has to be the start row. Three points give a start row and two LineTo rows, while
        // an empty list leaves a section without rows.
        if (nRow == 0)
            pRow = std::make_unique<CStartRow>(m_pShape, 0, pSection, nIndex);
        else
            pRow = std::make_unique<CSegmentRow>(m_pShape, nRow, pSection, nIndex, ROW_KIND_LINETO);
        SetPlain(pRow->X, p.x);
        SetPlain(pRow->Y, p.y);
        pSection->AddRow(std::move(pRow));
        nRow++;
    }
    Refresh();
    return pSection;
}

void StrokePage::Refresh()
{
    for (int s = 0; s < m_pShape->GetGeometryCount(); s++) {
        CGeometry* pSection = m_pShape->GetSection(s);
        for (int n = 0; n < pSection->GetRowCount(); n++) {
            // The geometry is brought up to date before the samples that are computed for the same
            // row.
            pSection->GetRow(n)->UpdateGeometry();
            pSection->GetRow(n)->RecomputeSamples();
        }
    }
}

void StrokePage::Stroke(COLORREF pen, int nPenWidth, COLORREF* pLineEndColor, BOOL bMainPass)
{
    CPen solid(PS_SOLID, nPenWidth, pen);
    CDrawDevice& device = Device();
    CPen* pOld = device.SelectPenWidth(&solid);
    m_pShape->StrokeSections(pLineEndColor, bMainPass);
    // The old pen goes back before solid is destroyed at the end of the scope, since a GDI pen
    // must not be deleted while it is selected into a DC.
    device.SelectPen(pOld);
}

std::vector<std::string> Picture(const pixeltest::PixelCanvas& canvas, const Legend& legend)
{
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.m_nHeight; y++) {
        std::string row;
        for (int x = 0; x < canvas.m_nWidth; x++) {
            const auto it = legend.find(canvas.Pixel(x, y));
            row += it != legend.end() ? it->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

void ExpectPicture(const pixeltest::PixelCanvas& canvas, const Legend& legend,
                   const std::vector<std::string>& golden)
{
    const std::vector<std::string> drawn = Picture(canvas, legend);
    if (drawn == golden)
        return;
    std::ostringstream text;
    for (const std::string& row : drawn)
        text << "        \"" << row << "\",\n";
    // Records a failure without ending the test, so a test that compares several pictures reports
    // each one that differs.
    ADD_FAILURE() << "the drawing differs from its golden picture; drawn:\n" << text.str();
}

}  // namespace stroketest
