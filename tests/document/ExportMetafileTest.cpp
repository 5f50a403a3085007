// The metafile export: the frame in 0.01 mm from the display's resolution,
// the header's millimetre size from its logical resolution, the description;
// played back, the same picture as the bitmap rendering, with no background
// and no guide; 1 only when the file was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ImageExportInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tests/document/ExportPictureFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace doctest {
namespace {

const std::string kOldMetafile = "an older metafile";

class ExportMetafile : public ExportPictureFixture {
protected:
    void SetUp() override
    {
        ExportPictureFixture::SetUp();
        RecordMessages();
    }

    // The metafile played onto a bitmap of w × h filled with the colour.
    static CPixels Play(const std::string& path, int w, int h, COLORREF background)
    {
        HENHMETAFILE hEmf = ::GetEnhMetaFile(path.c_str());
        if (hEmf == nullptr)
            return CPixels();
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        HDC hScreen = ::GetScreenDC();
        bitmap.Attach(::CreateCompatibleBitmap(hScreen, w, h));
        ::DeleteDC(hScreen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, background);
        const RECT rc{0, 0, w, h};
        ::PlayEnhMetaFile(dc.GetSafeHdc(), hEmf, &rc);
        dc.SelectObject(pOld);
        ::DeleteEnhMetaFile(hEmf);
        return ReadPixels(&bitmap);
    }

    static ENHMETAHEADER Header(const std::string& path)
    {
        ENHMETAHEADER header{};
        if (HENHMETAFILE hEmf = ::GetEnhMetaFile(path.c_str())) {
            ::GetEnhMetaFileHeader(hEmf, sizeof header, &header);
            ::DeleteEnhMetaFile(hEmf);
        }
        return header;
    }
};

TEST_F(ExportMetafile, FrameAndHeaderFollowTheDisplaysResolution)
{
    AddBox(100, 100, 200, 200, kRed);
    CImageExportInfo info = Info(1, 0);
    info.width = 300;
    info.height = 200;
    const std::string path = TempFolder() + "/map.emf";
    ASSERT_EQ(m_pDoc->ExportMetafile(path.c_str(), "Tavolen-map.emf", &info), 1);
    EXPECT_TRUE(m_Messages.empty());
    const ENHMETAHEADER header = Header(path);
    ASSERT_EQ(header.dSignature, ENHMETA_SIGNATURE);
    // 300 × 2540 / 96 and 200 × 2540 / 96, truncated.
    EXPECT_EQ(header.rclFrame.left, 0);
    EXPECT_EQ(header.rclFrame.top, 0);
    EXPECT_EQ(header.rclFrame.right, 7937);
    EXPECT_EQ(header.rclFrame.bottom, 5291);
    EXPECT_EQ(header.szlMillimeters.cx, static_cast<LONG>(header.szlDevice.cx / (96 / 25.4)));
    EXPECT_EQ(header.szlMillimeters.cy, static_cast<LONG>(header.szlDevice.cy / (96 / 25.4)));
    HENHMETAFILE hEmf = ::GetEnhMetaFile(path.c_str());
    ASSERT_NE(hEmf, nullptr);
    char text[64] = {};
    ::GetEnhMetaFileDescription(hEmf, sizeof text, text);
    ::DeleteEnhMetaFile(hEmf);
    EXPECT_STREQ(text, "Tavolen-map.emf");
}

TEST_F(ExportMetafile, PlaybackIsThePictureWithoutBackgroundOrGuides)
{
    AddBox(100, 50, 200, 100, kRed);
    AddBox(500, 250, 200, 100, kBlack);
    AddBox(50, 300, 900, 50, kBlue, nullptr, 4);  // a guide
    for (int nObjects : {0, 1}) {
        CImageExportInfo info = Info(nObjects);
        info.background = kGreen;
        const std::string path = TempFolder() + "/map" + std::to_string(nObjects) + ".emf";
        ASSERT_EQ(m_pDoc->ExportMetafile(path.c_str(), "", &info), 1);
        std::unique_ptr<CBitmap> pBitmap(m_pDoc->RenderToBitmap(&info, nullptr));
        const CPixels picture = ReadPixels(pBitmap.get());
        ASSERT_GT(picture.width, 0);
        // Played at the picture's size over the same colour, the metafile
        // gives the picture back pixel for pixel.
        const CPixels played = Play(path, picture.width, picture.height, kGreen);
        ASSERT_EQ(played.colors.size(), picture.colors.size());
        int nDiffer = 0;
        for (size_t i = 0; i < picture.colors.size(); ++i)
            nDiffer += picture.colors[i] != played.colors[i] ? 1 : 0;
        EXPECT_EQ(nDiffer, 0) << nObjects;
        // Over another colour, the unpainted area shows it: no background
        // was recorded; and no guide anywhere.
        const CPixels over = Play(path, picture.width, picture.height, kBlack);
        EXPECT_EQ(over.At(1, picture.height - 2), kBlack) << nObjects;
        EXPECT_EQ(std::count(over.colors.begin(), over.colors.end(), kBlue), 0) << nObjects;
        EXPECT_GT(std::count(over.colors.begin(), over.colors.end(), kRed), 0) << nObjects;
    }
}

TEST_F(ExportMetafile, AnswersOneOnlyWhenTheFileWasWritten)
{
    AddBox(100, 50, 200, 100, kRed);
    const std::string folder = TempFolder();
    const std::string path = folder + "/map.emf";
    testenv::WriteFile(path, kOldMetafile);
    ::chmod(path.c_str(), 0666);
    testenv::LetOthersSearch(folder);
    ::chmod(folder.c_str(), 0555);
    const int nResult = testenv::RunUnprivileged([&] {
        CImageExportInfo info = Info(0);
        const int n = m_pDoc->ExportMetafile(path.c_str(), "", &info);
        return n * 10 + static_cast<int>(m_Messages.size())
            + (m_Messages.size() == 1 && m_Messages[0].find(path) != std::string::npos ? 100 : 0);
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(nResult, 101);  // 0 answered, one message naming the file
    EXPECT_EQ(testenv::ReadFile(path), kOldMetafile);

    // Nothing to export, or an unknown kind of objects: 0, nothing written.
    CImageExportInfo empty = Info(2);
    EXPECT_EQ(m_pDoc->ExportMetafile((folder + "/empty.emf").c_str(), "", &empty), 0);
    CImageExportInfo unknown = Info(5);
    EXPECT_EQ(m_pDoc->ExportMetafile((folder + "/unknown.emf").c_str(), "", &unknown), 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "/empty.emf"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/unknown.emf"));
}

}  // namespace
}  // namespace doctest
