// A metafile picture drawn on pixels, one page unit a device pixel: the
// metafile stretched over the box on the screen, on paper and in export
// mode; played as a Windows metafile at the box's corner at its own size
// while a metafile is recorded (on the canvas and recorded, then played
// back); nothing while dragged; a normalised box.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/VectorPicturePage.h"
#include "tests/support/PixelCanvas.h"

using namespace metapictest;
using pixeltest::kWhite;

namespace {

// A picture of 96 × 48 pixels (its left half red, its right half blue) in a
// box of 192 × 96 centred on (100, 75): the box runs from (4, 27) to
// (196, 123).
class VectorPictureDraw : public ::testing::Test {
protected:
    VectorPictureDraw()
    {
        m_pPicture = m_Page.AddPicture();
        m_pPicture->PlaceAt(100, 75);
        EXPECT_TRUE(LoadBytes(*m_pPicture,
                              PlaceableBytes({.right = 192, .bottom = 96, .nUnitsPerInch = 254})
                                  + WmfBytes(TwoHalves(96, 48))));
        m_pPicture->UpdateHandles();
    }
    pixeltest::PixelCanvas& Canvas() { return m_Page.m_Page.m_Canvas; }
    CViewContext& Context() { return m_Page.m_Page.m_Context; }
    CDrawDevice* Device() { return Context().GetDevice(); }

    // Points of the stretched picture, and of the picture at its own size
    // at the box's corner.
    void ExpectStretched()
    {
        EXPECT_EQ(Canvas().Pixel(20, 40), kRed);
        EXPECT_EQ(Canvas().Pixel(90, 110), kRed);
        EXPECT_EQ(Canvas().Pixel(110, 40), kBlue);
        EXPECT_EQ(Canvas().Pixel(180, 110), kBlue);
        EXPECT_EQ(Canvas().Pixel(100, 20), kWhite);
        EXPECT_EQ(Canvas().Pixel(1, 75), kWhite);
    }
    void ExpectAtCorner()
    {
        EXPECT_EQ(Canvas().Pixel(20, 40), kRed);
        EXPECT_EQ(Canvas().Pixel(45, 70), kRed);
        EXPECT_EQ(Canvas().Pixel(60, 40), kBlue);
        EXPECT_EQ(Canvas().Pixel(95, 70), kBlue);
        EXPECT_EQ(Canvas().Pixel(110, 40), kWhite);
        EXPECT_EQ(Canvas().Pixel(20, 90), kWhite);
        EXPECT_EQ(Canvas().Pixel(180, 110), kWhite);
    }

    CVectorPage m_Page;
    CVectorPictureMF* m_pPicture = nullptr;
};

TEST_F(VectorPictureDraw, StretchedExceptWhileRecordingOutsideExport)
{
    struct Row {
        const char* id;
        int nMode;
        int nExport;
        bool bAtCorner;
    };
    const Row rows[] = {
        {"screen", CDrawDevice::kDrawScreen, 0, false},
        {"printer", CDrawDevice::kDrawPrinter, 0, false},
        {"recording", CDrawDevice::kDrawPicture, 0, true},
        {"recording an export", CDrawDevice::kDrawPicture, 1, false},
        {"screen in export mode", CDrawDevice::kDrawScreen, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Canvas().Clear(kWhite);
        Device()->SetDrawMode(row.nMode);
        Context().SetExportMode(row.nExport);
        EXPECT_EQ(m_pPicture->Draw(), 1);
        Context().SetExportMode(0);
        Device()->SetDrawMode(CDrawDevice::kDrawScreen);
        if (row.bAtCorner)
            ExpectAtCorner();
        else
            ExpectStretched();
        // The viewport origin is put back.
        POINT origin{1, 1};
        GetViewportOrgEx(Canvas().m_hdc, &origin);
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);
    }
}

TEST_F(VectorPictureDraw, ARecordingPlaysBackAsDrawn)
{
    for (int nExport : {0, 1}) {
        SCOPED_TRACE(nExport ? "export" : "metafile");
        // The frame is the canvas in 0.01 mm at 96 dots per inch.
        const RECT frame{0, 0, 200 * 2540 / 96, 150 * 2540 / 96};
        HDC hRecording = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        ASSERT_NE(hRecording, nullptr);
        {
            CDC recording;
            recording.Attach(hRecording);
            Context().SetDC(&recording);
            Device()->SetDrawMode(CDrawDevice::kDrawPicture);
            Context().SetExportMode(nExport);
            EXPECT_EQ(m_pPicture->Draw(), 1);
            Context().SetExportMode(0);
            Device()->SetDrawMode(CDrawDevice::kDrawScreen);
            Context().SetDC(&Canvas().m_dc);
            recording.Detach();
        }
        HENHMETAFILE hMetafile = CloseEnhMetaFile(hRecording);
        ASSERT_NE(hMetafile, nullptr);
        Canvas().Clear(kWhite);
        const RECT target{0, 0, 200, 150};
        EXPECT_TRUE(PlayEnhMetaFile(Canvas().m_hdc, hMetafile, &target));
        DeleteEnhMetaFile(hMetafile);
        if (nExport)
            ExpectStretched();
        else
            ExpectAtCorner();
    }
}

TEST_F(VectorPictureDraw, AFlippedBoxIsNormalised)
{
    // The flips are locked, but a parent's flip still mirrors the box's
    // corners: the picture is drawn into the normalised rectangle, unmirrored.
    CTransform flipped = m_pPicture->GetParentTransform();
    flipped.flipX = -1;
    flipped.x = 200;
    m_pPicture->SetParentTransform(flipped);
    m_pPicture->UpdateBounds();
    m_pPicture->UpdateHandles();
    EXPECT_EQ(m_pPicture->Draw(), 1);
    ExpectStretched();
}

TEST_F(VectorPictureDraw, NothingWhileDraggedAndNoPictureWithoutAMetafile)
{
    m_pPicture->SetInteractionState(INTERACT_MOVE);
    EXPECT_EQ(m_pPicture->Draw(), 0);
    m_pPicture->SetInteractionState(INTERACT_IDLE);
    m_pPicture->ReleaseMetafile();
    EXPECT_EQ(m_pPicture->Draw(), 1);
    EXPECT_EQ(Canvas().PixelsOf(kWhite).size(), size_t(200 * 150));
}

}  // namespace
