// The picture options record: what a new record holds, and the preview
// request's message, one number per process for the name whatever the case
// it is asked with.
#include "engine/render/ImageExportInfo.h"

#include <gtest/gtest.h>

#include "platform/user/Messages.h"

namespace {

TEST(ImageExportInfoTest, NewRecordRendersNothingYet)
{
    const CImageExportInfo info;
    EXPECT_EQ(info.page, nullptr);
    EXPECT_EQ(info.objects, 0);
    EXPECT_EQ(info.originalSize, 0);
    EXPECT_EQ(info.bitsPerPixel, 0);
    EXPECT_EQ(info.zoom, 1.0);
    EXPECT_EQ(info.background, RGB(255, 255, 255));
    EXPECT_EQ(info.origin, CDPoint());
    EXPECT_EQ(info.scale, CDPoint());
}

TEST(ImageExportInfoTest, PreviewMessageIsTheRegisteredName)
{
    const UINT nMessage = ImageExportPreviewMessage();
    EXPECT_GE(nMessage, static_cast<UINT>(WM_REGISTERED_FIRST));
    EXPECT_EQ(ImageExportPreviewMessage(), nMessage);
    EXPECT_EQ(RegisterWindowMessage("ImageExport Preview Notify"), nMessage);
    EXPECT_EQ(RegisterWindowMessage("imageexport preview notify"), nMessage);
    EXPECT_NE(RegisterWindowMessage("ImageExport Preview"), nMessage);
}

}  // namespace
