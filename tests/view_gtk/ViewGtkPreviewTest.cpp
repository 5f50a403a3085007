// The map's print preview shown once on an X server through the GTK host:
// the server shows the preview exactly as the headless host draws it for the
// same map in a frame of the same size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "tests/view_gtk/ViewGtkFixture.h"
#include "view/PrView.h"

namespace viewgtk {
namespace {

constexpr int kPreviewClientWidth = 560;
constexpr int kPreviewClientHeight = 420;
constexpr UINT kPrintPreview = 0xE109;

class ViewGtkPreview : public ViewGtkTest {
protected:
    // The map's preview opened from its view; null when it did not open.
    CPrView* OpenPreview()
    {
        InstallA4();
        if (!MakeMap(kPreviewClientWidth, kPreviewClientHeight))
            return nullptr;
        // A page of two sheets each way holds the whole map: no question
        // on shapes outside the printable area.
        CDRect margins;
        CDPoint paper;
        if (!Doc()->GetPrintLayout(&margins, &paper, nullptr, nullptr, TRUE, 1.0))
            return nullptr;
        Doc()->GetDrawing()->SetPageWidth(2 * paper.x - 1);
        Doc()->GetDrawing()->SetPageHeight(2 * paper.y - 1);
        View()->UpdateScrollSizes();
        View()->SendMessage(WM_COMMAND, kPrintPreview, 0);
        Pump();
        return dynamic_cast<CPrView*>(m_pMain->GetActiveView());
    }
};

TEST_F(ViewGtkPreview, TheServerShowsTheHeadlessPreview)
{
    CPrView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    const Pixels expected = HeadlessPicture(pPreview->GetSafeHwnd());
    ASSERT_FALSE(expected.empty());
    pPreview->ClosePreview();
    Pump();

    platform::SetHost(m_host);
    pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    const HWND hwnd = pPreview->GetSafeHwnd();
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rc), WindowImage(hwnd)) == 0;
    })) << "the preview shows on the server";
    const Pixels screen = ReadScreen(rc);
    EXPECT_EQ(Differences(screen, expected), 0u) << "the server shows the headless picture";
    if (const char* path = std::getenv("KESTRAV_PREVIEW_GTK_SHOT")) {
        EXPECT_TRUE(SavePng(screen, rc.right - rc.left, rc.bottom - rc.top, path));
    }
    pPreview->ClosePreview();
    Pump();
}

}  // namespace
}  // namespace viewgtk
