// The picture options dialog's preview through the real dialog with the map
// view as its parent: the view answers each request with the export's
// picture at the depth asked for (1, 4, 8 and 24 bits), the boxes show its
// natural size, each answer is shown and the one before it freed, and a
// request without a record is answered 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/ImagePrompt.h"
#include "document/ExportHooks.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/gdi/GuiResources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/PellomarIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr int kGradedFill = 50;

std::set<COLORREF> Colours(const std::vector<COLORREF>& pixels)
{
    return std::set<COLORREF>(pixels.begin(), pixels.end());
}

class ViewExportPreview : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        // Two boxes with graded fills, so that every depth shows.
        for (int i = 0; i < 2; ++i) {
            CShape* pBox = AddBox(300 + 250 * i, 300, 200, 120);
            pBox->GetSection(0)->Filled.SetValue(1);
            CFillRecord* pFill = pBox->GetFillRecord();
            pFill->FillPattern = kGradedFill + i;
            pFill->FillColor.SetValue(2 + i);
            pFill->FillPatColor = 15;
        }
        View()->GetPageGroup()->Recalculate(View()->GetContext(), nullptr);
        View()->GetPageGroup()->UpdateBounds();
        Pump();
    }
    HWND Item(HWND hDlg, int nID) const { return m_driver.Get({.id = nID, .hwndParent = hDlg}); }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = Item(hDlg, nID);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        m_driver.RunUntilIdle();
    }
    std::string Text(HWND hDlg, int nID) const
    {
        char sz[64] = {};
        ::GetWindowText(Item(hDlg, nID), sz, sizeof sz);
        return sz;
    }
    // What the control shows on the screen inside its sunken frame, pixel
    // by pixel.
    std::vector<COLORREF> Shown(HWND hwnd)
    {
        constexpr int kFrame = 2;
        m_driver.RunUntilIdle();
        HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(hwnd);
        std::vector<COLORREF> inside;
        BITMAP bm{};
        if (hbm != nullptr && ::GetObject(hbm, sizeof bm, &bm) != 0) {
            const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hbm);
            for (int y = kFrame; y < bm.bmHeight - kFrame; ++y)
                for (int x = kFrame; x < bm.bmWidth - kFrame; ++x)
                    inside.push_back(pixels[static_cast<size_t>(y) * bm.bmWidth + x]);
        }
        ::DeleteObject(hbm);
        return inside;
    }
    static DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }
    // The dialog as the picture export opens it for a BMP file.
    void Prepare(CImagePrompt& dlg, int nBits)
    {
        dlg.m_pOwner = View();
        dlg.m_pSource = Page(0);
        dlg.m_nFormat = 0;
        dlg.m_nColorBits = nBits;
        dlg.m_bOriginalSize = 1;
        dlg.m_nObjects = 1;
        dlg.m_bUseZoom = 0;
        dlg.m_dZoom = 2.0;
        dlg.m_bShowPreview = 1;
    }
};

// Each depth button brings a new preview of that many colours at most,
// shown in the preview control, the previous one freed; the 24-bit preview
// is the export's own picture, pixel for pixel. The boxes show its size.
TEST_F(ViewExportPreview, EachDepthIsShownAndThePreviousFreed)
{
    struct Step {
        int nButton;
        size_t nMaxColours;
    };
    const Step steps[] = {{IDC_IMAGE_BILEVEL, 2},
                          {IDC_IMAGE_16_COLOR, 16},
                          {IDC_IMAGE_256_COLOR, 256},
                          {IDC_IMAGE_24_BIT, 0}};
    CImagePrompt dlg(View());
    Prepare(dlg, 24);
    std::vector<size_t> counts;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        const DWORD nObjects = GdiObjects();
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.nButton);
            const CBitmap* pBefore = dlg.m_Preview.GetBitmapObject();
            Click(hDlg, step.nButton);
            CBitmap* pPreview = dlg.m_Preview.GetBitmapObject();
            ASSERT_NE(pPreview, nullptr);
            EXPECT_NE(pPreview, pBefore) << "a new answer";
            EXPECT_EQ(GdiObjects(), nObjects) << "the previous preview is freed";
            BITMAP bm{};
            ASSERT_NE(pPreview->GetBitmap(&bm), 0);
            EXPECT_EQ(Text(hDlg, IDC_IMAGE_WIDTH), std::to_string(bm.bmWidth));
            EXPECT_EQ(Text(hDlg, IDC_IMAGE_HEIGHT), std::to_string(bm.bmHeight));
            const std::set<COLORREF> colours =
                Colours(pixeltest::BitmapPixels(static_cast<HBITMAP>(*pPreview)));
            counts.push_back(colours.size());
            if (step.nMaxColours != 0) {
                EXPECT_LE(colours.size(), step.nMaxColours);
            } else {
                // The export's own rendering of the same options.
                CImageExportInfo info;
                info.page = Page(0);
                info.objects = 1;
                info.originalSize = 1;
                info.bitsPerPixel = 24;
                std::unique_ptr<CBitmap> pExport(Doc()->RenderToBitmap(&info, nullptr));
                ASSERT_NE(pExport, nullptr);
                EXPECT_EQ(pixeltest::BitmapPixels(static_cast<HBITMAP>(*pExport)),
                          pixeltest::BitmapPixels(static_cast<HBITMAP>(*pPreview)));
            }
            // The control shows this answer: only its colours and the face.
            size_t nPicture = 0;
            const std::vector<COLORREF> shown = Shown(Item(hDlg, IDC_IMAGE_PREVIEW));
            for (size_t i = 0; i < shown.size(); ++i) {
                const COLORREF cr = shown[i];
                if (cr == crFace)
                    continue;
                ++nPicture;
                EXPECT_TRUE(colours.count(cr) != 0) << std::hex << cr << std::dec << " at " << i;
            }
            EXPECT_GT(nPicture, 0u);
        }
        // A picture to look at, when asked for.
        if (const char* pszDir = std::getenv("KESTRAV_SNAPSHOT_DIR"))
            m_driver.SaveWindowPng(hDlg, (std::string(pszDir) + "/export-preview.png").c_str());
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_GT(counts[3], counts[1]) << "24 bits keep more colours than 16";
}

// With the map's own size the boxes follow the preview: at the view's zoom
// of 2 the picture is twice as large.
TEST_F(ViewExportPreview, NaturalSizeInTheBoxes)
{
    CImagePrompt dlg(View());
    Prepare(dlg, 8);
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        const int nWidth = std::atoi(Text(hDlg, IDC_IMAGE_WIDTH).c_str());
        const int nHeight = std::atoi(Text(hDlg, IDC_IMAGE_HEIGHT).c_str());
        EXPECT_GT(nWidth, 0);
        Click(hDlg, IDC_IMAGE_USE_ZOOM);
        BITMAP bm{};
        ASSERT_NE(dlg.m_Preview.GetBitmapObject(), nullptr);
        dlg.m_Preview.GetBitmapObject()->GetBitmap(&bm);
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_WIDTH), std::to_string(bm.bmWidth));
        EXPECT_EQ(Text(hDlg, IDC_IMAGE_HEIGHT), std::to_string(bm.bmHeight));
        EXPECT_NEAR(bm.bmWidth, 2 * nWidth, 2);
        EXPECT_NEAR(bm.bmHeight, 2 * nHeight, 2);
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// The picture export asks the map view for the preview: the dialog it
// opens shows the map.
TEST_F(ViewExportPreview, ThePictureExportAsksTheView)
{
    CExportHooks& hooks = GetExportHooks();
    int nWrites = 0;
    hooks.writerForTests = [&](const CExportWrite&) {
        ++nWrites;
        return TRUE;
    };
    const std::string strPath = testenv::MakeTempDir("viewexportpreview") + "/map.png";
    bool bShown = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        for (COLORREF cr : Shown(Item(hDlg, IDC_IMAGE_PREVIEW)))
            bShown = bShown || (cr != crFace && cr != RGB(255, 255, 255));
        m_driver.PressKey(VK_ESCAPE);
    });
    Doc()->ExportPicture(strPath.c_str());
    hooks.writerForTests = nullptr;
    EXPECT_TRUE(bShown);
    EXPECT_EQ(nWrites, 0) << "cancelled";
}

// A request without its record is answered 0.
TEST_F(ViewExportPreview, NoRecordNoPicture)
{
    EXPECT_EQ(View()->SendMessage(ImageExportPreviewMessage(), 0, 0), 0);
}

}  // namespace
}  // namespace viewtest
