// A page rendered into a bitmap for the picture exports: the whole page, all
// objects (guides left out, though the region is the root's), the selected
// objects (a group's whole box, the page's order); original size with its
// extra pixel, fit and stretch; origin and scale; the picture section; an
// empty region and a picture too large, told and not rendered; the shapes
// drawing through the view's context again afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "bench/BenchBoxMap.h"
#include "document/Page.h"
#include "engine/render/DibBuffer.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/RenderContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tests/document/ExportPictureFixture.h"

namespace doctest {
namespace {

constexpr COLORREF kPaper = RGB(250, 240, 200);

class ExportPictureRender : public ExportPictureFixture {
protected:
    std::unique_ptr<CBitmap> Render(CImageExportInfo& info, CDibBuffer* pDib = nullptr)
    {
        return std::unique_ptr<CBitmap>(m_pDoc->RenderToBitmap(&info, pDib));
    }
};

TEST_F(ExportPictureRender, WholePageAtOriginalSizeIsThePagePlusOnePixel)
{
    AddBox(100, 50, 200, 100, kRed);
    CImageExportInfo info = Info(0);
    info.background = kPaper;
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    // 1000 × 500 units at 0.4 pixels a unit, and one more each way.
    EXPECT_EQ(px.width, 401);
    EXPECT_EQ(px.height, 201);
    EXPECT_EQ(px.At(40, 20), kRed);
    EXPECT_EQ(px.At(119, 59), kRed);
    EXPECT_EQ(px.At(39, 20), kPaper);
    EXPECT_EQ(px.At(120, 60), kPaper);
    EXPECT_EQ(px.At(400, 200), kPaper);
    EXPECT_EQ(info.origin.x, 0.0);
    EXPECT_EQ(info.origin.y, 0.0);
    EXPECT_DOUBLE_EQ(info.scale.x, 0.4);
    EXPECT_DOUBLE_EQ(info.scale.y, 0.4);
}

TEST_F(ExportPictureRender, ZoomScalesTheOriginalSize)
{
    AddBox(100, 50, 200, 100, kRed);
    CImageExportInfo info = Info(1);
    info.zoom = 2.0;
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    EXPECT_EQ(px.width, 161);
    EXPECT_EQ(px.height, 81);
    EXPECT_EQ(px.At(0, 0), kRed);
    EXPECT_EQ(px.At(159, 79), kRed);
    EXPECT_EQ(px.At(160, 80), kWhite);
    EXPECT_DOUBLE_EQ(info.scale.x, 0.8);
}

TEST_F(ExportPictureRender, AllObjectsLeaveGuidesOutButTakeTheRootsBox)
{
    CColourBox* pBox = AddBox(100, 50, 200, 100, kRed);
    // A guide-typed shape reaching further right and down: the region is
    // the root's union with it, but it is not drawn.
    CColourBox* pGuide = AddBox(250, 100, 250, 150, kBlue, nullptr, 4);
    CImageExportInfo info = Info(1);
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    // The region is (100, 50)-(500, 250): 160 × 80 pixels and one more.
    EXPECT_EQ(px.width, 161);
    EXPECT_EQ(px.height, 81);
    EXPECT_EQ(info.origin.x, 100.0);
    EXPECT_EQ(info.origin.y, 50.0);
    EXPECT_EQ(px.At(0, 0), kRed);
    EXPECT_EQ(px.At(79, 39), kRed);
    EXPECT_EQ(px.At(80, 40), kWhite);
    EXPECT_EQ(px.At(150, 70), kWhite);
    EXPECT_EQ(pGuide->m_nDraws, 0);
    EXPECT_EQ(pBox->m_nDraws, 1);
}

TEST_F(ExportPictureRender, SelectionInsideAGroupDrawsTheWholeGroup)
{
    CGroup* pGroup = AddGroup(100, 100, 300, 200);
    CColourBox* pInner = AddBox(0, 0, 100, 100, kRed, pGroup);
    CColourBox* pOther = AddBox(200, 100, 100, 100, kGreen, pGroup);
    CColourBox* pOutside = AddBox(200, 100, 100, 100, kBlue);
    // The user picked a member: the selection entry names the group.
    m_pView->SelectTopShape(pGroup);
    CImageExportInfo info = Info(2);
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    EXPECT_EQ(px.width, 121);
    EXPECT_EQ(px.height, 81);
    EXPECT_EQ(info.origin.x, 100.0);
    EXPECT_EQ(info.origin.y, 100.0);
    EXPECT_EQ(px.At(10, 10), kRed);
    EXPECT_EQ(px.At(90, 50), kGreen);
    // The unselected box overlaps the region but is not drawn.
    EXPECT_EQ(px.At(60, 20), kWhite);
    EXPECT_EQ(pOutside->m_nDraws, 0);
    EXPECT_EQ(pInner->m_nDraws, 1);
    EXPECT_EQ(pOther->m_nDraws, 1);
}

TEST_F(ExportPictureRender, SelectedObjectsDrawInThePagesOrder)
{
    CColourBox* pBottom = AddBox(100, 100, 200, 200, kRed);
    CColourBox* pTop = AddBox(200, 200, 200, 200, kGreen);
    m_pView->SelectShape(pTop);
    m_pView->SelectShape(pBottom);
    CImageExportInfo info = Info(2);
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    // The overlap shows the box that stands later on the page.
    EXPECT_EQ(px.At(60, 60), kGreen);
    EXPECT_EQ(px.At(10, 10), kRed);
}

struct FitCase {
    const char* name;
    double dScale;  // the drawing's scale
    int width;
    int height;
};

class ExportPictureFit : public ExportPictureRender, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ExportPictureFit, RegionStretchesToTheAskedSize)
{
    const FitCase& c = GetParam();
    m_pDoc->GetDrawing()->SetScaleValue(c.dScale);
    // A square region: red top-left quarter, blue bottom-right quarter.
    AddBox(100, 100, 100, 100, kRed);
    AddBox(200, 200, 100, 100, kBlue);
    CImageExportInfo info = Info(1, 0);
    info.width = c.width;
    info.height = c.height;
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    ASSERT_EQ(px.width, c.width);
    ASSERT_EQ(px.height, c.height);
    // Each quarter of the picture, whatever its aspect, holds its box.
    EXPECT_EQ(px.At(1, 1), kRed);
    EXPECT_EQ(px.At(c.width / 2 - 2, c.height / 2 - 2), kRed);
    EXPECT_EQ(px.At(c.width / 2 + 1, c.height / 2 + 1), kBlue);
    EXPECT_EQ(px.At(c.width - 2, c.height - 2), kBlue);
    EXPECT_EQ(px.At(c.width - 2, 1), kWhite);
    EXPECT_EQ(px.At(1, c.height - 2), kWhite);
    EXPECT_NEAR(info.scale.x, double(c.width) / 200.0, 1e-9);
    EXPECT_NEAR(info.scale.y, double(c.height) / 200.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExportPictureFit,
                         ::testing::Values(FitCase{"Wide", 1.0, 400, 100}, FitCase{"Tall", 1.0, 50, 300},
                                           FitCase{"Square", 1.0, 64, 64},
                                           FitCase{"DrawingScaleTwo", 2.0, 400, 100}),
                         [](const ::testing::TestParamInfo<FitCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(ExportPictureRender, ZeroWidthRegionFitsWithoutDividingByZero)
{
    CColourBox* pLine = AddBox(100, 100, 0, 200, kRed);
    m_pView->SelectShape(pLine);
    CImageExportInfo info = Info(2, 0);
    info.width = 40;
    info.height = 80;
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
    const CPixels px = ReadPixels(pBitmap.get());
    EXPECT_EQ(px.width, 40);
    EXPECT_EQ(px.height, 80);
    EXPECT_NEAR(info.scale.x, 40.0 / 0.1, 1e-6);
}

TEST_F(ExportPictureRender, SectionHoldsThePicturesPixelsBottomRowFirst)
{
    AddBox(0, 0, 100, 50, kRed);       // top-left
    AddBox(900, 450, 100, 50, kBlue);  // bottom-right
    CImageExportInfo info = Info(0);
    CDibBuffer dib;
    auto pBitmap = Render(info, &dib);
    ASSERT_TRUE(pBitmap);
    ASSERT_NE(dib.bits, nullptr);
    ASSERT_EQ(dib.width, 401);
    ASSERT_EQ(dib.height, 201);
    auto at = [&](int x, int y) {
        return dib.bits[size_t(dib.height - 1 - y) * size_t(dib.width) + size_t(x)] & 0xFFFFFF;
    };
    EXPECT_EQ(at(1, 1), 0xFF0000u);      // red: 0x00RRGGBB
    EXPECT_EQ(at(398, 198), 0x0000FFu);  // blue
    EXPECT_EQ(at(200, 100), 0xFFFFFFu);
}

TEST_F(ExportPictureRender, ShapesDrawThroughTheirOwnContextAgain)
{
    CGroup* pGroup = AddGroup(100, 100, 300, 200);
    CColourBox* pInner = AddBox(0, 0, 100, 100, kRed, pGroup);
    CColourBox* pBox = AddBox(500, 100, 100, 100, kGreen);
    CViewContext* pViewContext = m_pView->GetViewContext();
    m_pView->SelectShape(pGroup);
    for (int nObjects : {0, 1, 2}) {
        CImageExportInfo info = Info(nObjects);
        auto pBitmap = Render(info);
        ASSERT_TRUE(pBitmap) << nObjects;
        EXPECT_NE(pInner->m_pDrawnWith, pViewContext) << nObjects;
        EXPECT_EQ(Root()->GetViewContext(), pViewContext) << nObjects;
        EXPECT_EQ(pGroup->GetViewContext(), pViewContext) << nObjects;
        EXPECT_EQ(pInner->GetViewContext(), pViewContext) << nObjects;
        EXPECT_EQ(pBox->GetViewContext(), pViewContext) << nObjects;
    }
}

TEST_F(ExportPictureRender, NothingToBoundIsToldAndNotRendered)
{
    RecordMessages();
    // Only a hidden (non-printing) box on the page, and nothing selected.
    CColourBox* pHidden = AddBox(100, 100, 100, 100, kRed);
    pHidden->SetNonPrinting(TRUE);
    for (int nObjects : {1, 2}) {
        m_Messages.clear();
        CImageExportInfo info = Info(nObjects);
        EXPECT_FALSE(Render(info)) << nObjects;
        ASSERT_EQ(m_Messages.size(), 1u) << nObjects;
        EXPECT_NE(m_Messages[0].find("nothing to export"), std::string::npos) << m_Messages[0];
    }
    // The whole page always renders.
    m_Messages.clear();
    CImageExportInfo info = Info(0);
    EXPECT_TRUE(Render(info));
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(ExportPictureRender, ObjectsOutsideTheThreeKindsRenderNothingSilently)
{
    RecordMessages();
    AddBox(100, 100, 100, 100, kRed);
    for (int nObjects : {-1, 3}) {
        CImageExportInfo info = Info(nObjects);
        EXPECT_FALSE(Render(info));
    }
    EXPECT_TRUE(m_Messages.empty());
}

struct SizeCase {
    const char* name;
    int originalSize;
    double zoom;
    int width;
    int height;
    const char* size;  // as the message names it
};

class ExportPictureTooLarge : public ExportPictureRender, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ExportPictureTooLarge, IsToldWithItsSizeAndNotRendered)
{
    const SizeCase& c = GetParam();
    RecordMessages();
    AddBox(100, 100, 100, 100, kRed);
    CImageExportInfo info = Info(0, c.originalSize);
    info.zoom = c.zoom;
    info.width = c.width;
    info.height = c.height;
    EXPECT_FALSE(Render(info));
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_NE(m_Messages[0].find(c.size), std::string::npos) << m_Messages[0];
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExportPictureTooLarge,
                         ::testing::Values(SizeCase{"SideAtZoom", 1, 100.0, 0, 0, "40001 x 20001"},
                                           SizeCase{"PixelsAtZoom", 1, 60.0, 0, 0, "24001 x 12001"},
                                           SizeCase{"FitSide", 0, 1.0, 32768, 10, "32768 x 10"},
                                           SizeCase{"FitPixels", 0, 1.0, 20000, 20000, "20000 x 20000"},
                                           SizeCase{"FitEmpty", 0, 1.0, 0, 10, "0 x 10"}),
                         [](const ::testing::TestParamInfo<SizeCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(ExportPictureRender, LargestAllowedSideRenders)
{
    AddBox(0, 0, 1000, 500, kRed);
    CImageExportInfo info = Info(0, 0);
    info.width = 32767;
    info.height = 2;
    auto pBitmap = Render(info);
    ASSERT_TRUE(pBitmap);
}

// The page drawn straight onto an image through a render context mapped by
// hand: the reference of a whole-page picture at the zoom.
CPixels DrawStraight(CVelmoraDoc& doc, CPage& page, double dZoom)
{
    CRenderContext context;
    context.SetPage(&page);
    context.SetDocument(doc.GetDrawing());
    context.SetZoom(dZoom);
    context.UpdateScale();
    const double s = context.GetDrawingScale();
    const CDPoint size = context.PageToDeviceSize(
        CDPoint(doc.GetDrawing()->GetPageWidth() * s, doc.GetDrawing()->GetPageHeight() * s));
    const int cx = static_cast<int>(size.x + 0.5) + 1;
    const int cy = static_cast<int>(size.y + 0.5) + 1;
    HDC hScreen = ::GetScreenDC();
    CBitmap bitmap;
    bitmap.Attach(::CreateCompatibleBitmap(hScreen, cx, cy));
    ::DeleteDC(hScreen);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, cx, cy, kWhite);
    context.SetDC(&dc);
    context.SetExportMode(1);
    context.SetInvalidRect(context.DeviceToPageRect(CRect(0, 0, cx, cy)));
    CGroup* pRoot = page.GetRootGroup();
    CViewContext* pBack = pRoot->GetViewContext();
    pRoot->SetViewContext(&context);
    pRoot->Draw();
    pRoot->SetViewContext(pBack);
    context.SetDC(nullptr);
    dc.SelectObject(pOld);
    return ReadPixels(&bitmap);
}

TEST_F(ExportPictureRender, MapOfRealShapesIsTheDrawingDevicesPicture)
{
    // Boxes with texts and connectors with arrowheads, as the program draws
    // them.
    CBoxMap map(Root(), m_pView->GetViewContext(), 24, 4, true);
    const CDPoint size = map.GetPageSize();
    m_pDoc->GetDrawing()->SetPageWidth(size.x);
    m_pDoc->GetDrawing()->SetPageHeight(size.y);
    for (double dZoom : {1.0, 0.5}) {
        CImageExportInfo info = Info(0);
        info.zoom = dZoom;
        auto pBitmap = Render(info);
        ASSERT_TRUE(pBitmap);
        const CPixels picture = ReadPixels(pBitmap.get());
        const CPixels straight = DrawStraight(*m_pDoc, *m_pDoc->GetDrawing()->GetPage(0), dZoom);
        ASSERT_EQ(picture.width, straight.width);
        ASSERT_EQ(picture.height, straight.height);
        size_t nDiffer = 0;
        size_t nInk = 0;
        for (size_t i = 0; i < picture.colors.size(); ++i) {
            nDiffer += picture.colors[i] != straight.colors[i] ? 1 : 0;
            nInk += picture.colors[i] != kWhite ? 1 : 0;
        }
        EXPECT_EQ(nDiffer, 0u) << dZoom;
        EXPECT_GT(nInk, picture.colors.size() / 50) << dZoom;
    }
    // The test view does not outlive the document: glued shapes must not
    // reach its context while the document goes.
    Root()->SetViewContext(nullptr);
}

}  // namespace
}  // namespace doctest
