// The chooser's preview: its size (rounded, one pixel more, none from
// 2,000,000 pixels on) on real pictures either side of the limit, what it
// draws, and CImagePreview fitting an image into its control without ever
// enlarging it.
#include <gtest/gtest.h>

#include <string>

#include "engine/shapes/Paint.h"
#include "maps/ImagePreview.h"
#include "maps/PictureFile.h"
#include "maps/PicturePreview.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/host/HeadlessHost.h"
#include "tests/maps/PictureChooserFixture.h"
#include "tests/maps/PictureFiles.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using namespace choosertest;

namespace {

// Checks the preview from its arithmetic up to the painted control. The size and fit rules are
// tested as plain tables of numbers, then the same rules are met again through a chooser that
// browses to real files, through the rendered bitmap, and through the preview control inside a
// running host dialog. The drawing tests compare single pixels at the edges of the picture, where
// an error of one pixel would show.
TEST(PicturePreviewSize, RoundsAddsAPixelAndStopsAtTheLimit)
{
    struct Row {
        double dx, dy;
        int cx, cy;
        bool bAllowed;
    };
    // Each side is rounded, raised to at least 0 and then given its extra pixel: 9.49 becomes 9
    // and then 10, 4.5 becomes 5 and then 6, and -3 becomes 0 and then 1. The last row shows a
    // huge side held at 2,000,000,000 before the pixel is added; its area, 4,000,000,002, no
    // longer fits a signed 32-bit integer and must still be refused.
    const Row rows[] = {
        {10.0, 5.0, 11, 6, true},
        {9.49, 4.5, 10, 6, true},
        {0.0, 5.0, 1, 6, true},
        {-3.0, 5.0, 1, 6, true},
        // 1000 x 1999 pixels: 1,999,000.
        {999.4, 1998.4, 1000, 1999, true},
        // The rounding makes it 1000 x 2000 = 2,000,000.
        {999.4, 1998.5, 1000, 2000, false},
        {1999999.0, 0.0, 2000000, 1, false},
        {1.0e12, 1.0, 2000000001, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.dx) + " x " + std::to_string(row.dy));
        const CSize size = PreviewSize(row.dx, row.dy);
        EXPECT_EQ(size.cx, row.cx);
        EXPECT_EQ(size.cy, row.cy);
        EXPECT_EQ(PreviewAllowed(size), row.bAllowed);
    }
    // An area of 0 lies below the limit, yet an empty side is refused as well.
    EXPECT_FALSE(PreviewAllowed(CSize(0, 10)));
}

class PicturePreview : public ChooserTest {};

TEST_F(PicturePreview, APictureEitherSideOfTheLimit)
{
    // w x h pixels give a preview of (w + 1) x (h + 1).
    struct Row {
        int w, h;
        bool bPreview;
    };
    // The added pixel decides the outcome: 1414 x 1414 = 1,999,396 passes and 1415 x 1415 =
    // 2,002,225 does not; 2000 x 999 = 1,998,000 passes and 2000 x 1000 meets the limit exactly.
    for (const Row& row :
         {Row{1413, 1413, true}, Row{1414, 1414, false}, Row{1999, 998, true}, Row{1999, 999, false}}) {
        SCOPED_TRACE(std::to_string(row.w) + " x " + std::to_string(row.h));
        const std::string strPath = Picture("big.bmp");
        // Every round overwrites the same path. One bit per pixel keeps the file small: a row of
        // 1413 pixels takes 180 bytes.
        testenv::WriteFile(strPath, BlankBmp(row.w, row.h));
        CTestChooser chooser(m_noHost, nullptr, TRUE);
        // The answer has to be in place before the browse call, which takes it as the picked file.
        chooser.m_pictureAnswer = strPath.c_str();
        chooser.OnBrowseImage();
        // The candidate is usable either way.
        ASSERT_NE(chooser.GetCandidate(), nullptr);
        EXPECT_EQ(chooser.GetPreviewBitmap() != nullptr, row.bPreview);
        if (row.bPreview) {
            BITMAP bm{};
            ASSERT_NE(::GetObject(chooser.GetPreviewBitmap(), sizeof bm, &bm), 0);
            EXPECT_EQ(bm.bmWidth, row.w + 1);
            EXPECT_EQ(bm.bmHeight, row.h + 1);
        }
    }
    // Leaving out the preview is silent: a picture over the limit puts up no message.
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PicturePreview, DrawsThePictureOnWhite)
{
    // Left half red, right half blue, 8 x 4.
    auto pPicture = ReadPictureFile(CString(Picture("p.bmp").c_str()), kPictureBmp);
    // Reading a path with no file gives null, which also shows that the later success comes from
    // the bytes written here.
    ASSERT_EQ(pPicture, nullptr);  // not written yet
    testenv::WriteFile(Picture("p.bmp"), PictureBytes("bmp", 8, 4));
    pPicture = ReadPictureFile(CString(Picture("p.bmp").c_str()), kPictureBmp);
    ASSERT_NE(pPicture, nullptr);
    HBITMAP hPreview = RenderPicturePreview(*pPicture);
    ASSERT_NE(hPreview, nullptr);
    const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hPreview);
    // The pixels come row by row, 9 to a row: index 7 is the picture's last column, 8 the added
    // column, and 4 * 9 the start of the added row.
    ASSERT_EQ(pixels.size(), 9u * 5u);
    EXPECT_EQ(pixels[0], RGB(255, 0, 0));
    EXPECT_EQ(pixels[7], RGB(0, 0, 255));
    // The added column and row stay white.
    EXPECT_EQ(pixels[8], RGB(255, 255, 255));
    EXPECT_EQ(pixels[4 * 9], RGB(255, 255, 255));
    ::DeleteObject(hPreview);
}

TEST(ImagePreviewFit, NeverEnlargedAndProportionsKept)
{
    struct Row {
        const char* id;
        int iw, ih, cw, ch;
        CRect expected;
    };
    // For 400 x 300 in 100 x 50, fitting the width gives 100 x 75, still too tall, so the height
    // becomes 50 and the width 66; the 34 left over put the left edge at 17 and the right at 83.
    // Halves are cut off, as in (100 - 21) / 2 = 39. The empty image ends as an empty rectangle at
    // the centre, with no division by its zero sides.
    const Row rows[] = {
        {"smaller: own size, centred", 20, 10, 100, 50, CRect(40, 20, 60, 30)},
        {"wide: the control's width", 200, 50, 100, 100, CRect(0, 37, 100, 62)},
        {"tall: the control's height", 50, 200, 100, 100, CRect(37, 0, 62, 100)},
        {"wide, then too tall", 400, 300, 100, 50, CRect(17, 0, 83, 50)},
        {"same size", 100, 50, 100, 50, CRect(0, 0, 100, 50)},
        {"odd leftover truncated", 21, 11, 100, 50, CRect(39, 19, 60, 30)},
        {"empty image", 0, 0, 100, 50, CRect(50, 25, 50, 25)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CImagePreview::FitRect(row.iw, row.ih, row.cw, row.ch), row.expected);
    }
}

TEST_F(PicturePreview, TheControlFitsBitmapsAndMetafilesOnItsPixels)
{
    RunHost(TRUE, [&](CChooserHostDlg& dlg) {
        CImagePreview& preview = dlg.m_chooser.m_wndPreview;
        CRect rcClient;
        preview.GetClientRect(&rcClient);
        const int cw = rcClient.Width();
        const int ch = rcClient.Height();
        // The control must be larger than the 10 x 6 bitmap, or that bitmap would be scaled and
        // the checks of its own size and white surround would not hold.
        ASSERT_GT(cw, 20);
        ASSERT_GT(ch, 10);

        HDC hScreen = ::GetScreenDC();
        HBITMAP hSmall = ::CreateCompatibleBitmap(hScreen, 10, 6);
        // Four times as wide as the control and just as high, so the width governs and the height
        // shrinks to a quarter.
        HBITMAP hWide = ::CreateCompatibleBitmap(hScreen, cw * 4, ch);
        ::DeleteDC(hScreen);
        preview.SetImage(hSmall);
        EXPECT_EQ(preview.GetImageType(), static_cast<DWORD>(OBJ_BITMAP));
        EXPECT_EQ(preview.GetDestRect(),
                  CRect((cw - 10) / 2, (ch - 6) / 2, (cw - 10) / 2 + 10, (ch - 6) / 2 + 6));
        preview.SetImage(hWide);
        EXPECT_EQ(preview.GetDestRect(), CImagePreview::FitRect(cw * 4, ch, cw, ch));
        EXPECT_EQ(preview.GetDestRect().Width(), cw);
        EXPECT_EQ(preview.GetDestRect().Height(), ch / 4);
        // Null keeps the rectangle.
        const CRect rcKept = preview.GetDestRect();
        preview.SetImage(nullptr);
        EXPECT_EQ(preview.GetDestRect(), rcKept);

        // Painted: the small picture at its own size, white around it.
        {
            HDC hMem = ::CreateCompatibleDC(nullptr);
            // A bitmap can be selected into one memory context at a time, so it is taken out again
            // before the control has to draw it.
            HGDIOBJ hOld = ::SelectObject(hMem, hSmall);
            HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
            RECT rcAll{0, 0, 10, 6};
            ::FillRect(hMem, &rcAll, hRed);
            ::DeleteObject(hRed);
            ::SelectObject(hMem, hOld);
            ::DeleteDC(hMem);
        }
        preview.SetImage(hSmall);
        // Setting the image does not put it on the screen at once; the pending paint has to run
        // before the window's picture is taken.
        m_driver.RunUntilIdle();
        HBITMAP hShown = m_driver.Host().Screen().WindowBitmap(preview.GetSafeHwnd());
        ASSERT_NE(hShown, nullptr);
        BITMAP bm{};
        ::GetObject(hShown, sizeof bm, &bm);
        const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hShown);
        ::DeleteObject(hShown);
        // The client area's place in the window's picture.
        CRect rcWindow;
        preview.GetWindowRect(&rcWindow);
        CPoint ptClient(0, 0);
        preview.ClientToScreen(&ptClient);
        // The captured bitmap covers the whole window, borders included, while the destination
        // rectangle is in client coordinates, so each lookup is shifted by the client area's
        // offset.
        const int dx = ptClient.x - rcWindow.left;
        const int dy = ptClient.y - rcWindow.top;
        const auto at = [&](int x, int y) {
            return pixels[static_cast<size_t>((y + dy) * bm.bmWidth + x + dx)];
        };
        const CRect rcDest = preview.GetDestRect();
        EXPECT_EQ(at(rcDest.left, rcDest.top), RGB(255, 0, 0));
        // Right and bottom are exclusive: the last red pixel is one before them, and the pixel at
        // the right edge is already white.
        EXPECT_EQ(at(rcDest.right - 1, rcDest.bottom - 1), RGB(255, 0, 0));
        EXPECT_EQ(at(rcDest.left - 1, rcDest.top), RGB(255, 255, 255));
        EXPECT_EQ(at(rcDest.right, rcDest.bottom - 1), RGB(255, 255, 255));
        EXPECT_EQ(at(0, 0), RGB(255, 255, 255));

        // A metafile by its header's bounds.
        HDC hdc = ::CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
        ::Rectangle(hdc, 0, 0, 12, 8);
        HENHMETAFILE hemf = ::CloseEnhMetaFile(hdc);
        ASSERT_NE(hemf, nullptr);
        ENHMETAHEADER header{};
        ::GetEnhMetaFileHeader(hemf, sizeof header, &header);
        preview.SetImage(hemf);
        EXPECT_EQ(preview.GetImageType(), static_cast<DWORD>(OBJ_ENHMETAFILE));
        // The expected size is the plain difference of the header's bounds, without one more for
        // their inclusive edges.
        EXPECT_EQ(preview.GetDestRect(),
                  CImagePreview::FitRect(header.rclBounds.right - header.rclBounds.left,
                                         header.rclBounds.bottom - header.rclBounds.top, cw, ch));
        m_driver.RunUntilIdle();
        // The control lets go of its image before the handles are deleted, so no later paint can
        // use a dead one.
        preview.SetImage(nullptr);
        ::DeleteEnhMetaFile(hemf);
        ::DeleteObject(hSmall);
        ::DeleteObject(hWide);
    });
}

}  // namespace
