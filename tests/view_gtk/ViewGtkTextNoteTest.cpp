// The text-note window on an X server through the GTK host, docked at the
// bottom of the main frame beside a map view and bound to a branch: it shows
// on the server as the window manager's image holds it, its caption shaded
// from the active caption colour and the note's text drawn. A picture is
// written for a person to look at (KESTRAV_SCREENSHOT_DIR, else the test's
// folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/shapes/Shape.h"
#include "library/TextNoteBar.h"
#include "library/TextNoteEdit.h"
#include "platform/os/Registry.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

std::string PictureFolder()
{
    const char* pszDir = std::getenv("KESTRAV_SCREENSHOT_DIR");
    return pszDir != nullptr && *pszDir != '\0' ? std::string(pszDir) : testenv::MakeTempDir("text-note-gtk");
}

class ViewGtkTextNote : public ViewGtkTest {
protected:
    void SetUp() override
    {
        ViewGtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        m_strDir = PictureFolder();
        // The tests' registry store is their own.
        RegDeleteKey(HKEY_CURRENT_USER, CTextNotePlacement::kKey);
    }
    void TearDown() override
    {
        RegDeleteKey(HKEY_CURRENT_USER, CTextNotePlacement::kKey);
        ViewGtkTest::TearDown();
    }

    // Waits until the server shows the window as its image holds it.
    bool ShowsOnTheServer(HWND hwnd)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        return RunLoop([&] {
            ShowDrawn();
            return Differences(ReadScreen(rc), WindowImage(hwnd)) == 0;
        });
    }
    // The server's picture of the window, written to the file too.
    Pixels Picture(HWND hwnd, const char* pszName)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        const Pixels pixels = ReadScreen(rc);
        SavePng(pixels, rc.right - rc.left, rc.bottom - rc.top, m_strDir + "/" + pszName);
        return pixels;
    }

    std::string m_strDir;
};

TEST_F(ViewGtkTextNote, TheDockedNoteWindowShowsTheBranchNote)
{
    platform::SetHost(m_host);
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(kClientWidth, kClientHeight));
    CShape* pBranch = AddBox(400, 300, 600, 300, "Branch");
    ASSERT_NE(pBranch, nullptr);
    auto* pBar = dynamic_cast<CTextNoteBar*>(CreateTextNoteBar(*m_pMain));
    ASSERT_NE(pBar, nullptr);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pMain->EnableDocking(CBRS_ALIGN_ANY);
    m_pMain->DockControlBar(pBar, AFX_IDW_DOCKBAR_BOTTOM);
    pBar->ShowBar();
    const CString strNote("A note on the branch\r\non two lines");
    pBranch->SetDesc(strNote);
    pBar->BindShape(View(), pBranch, &strNote, FALSE);
    Pump();
    ASSERT_TRUE(pBar->HasDockedCaption());
    ASSERT_TRUE(ShowsOnTheServer(pBar->m_hWnd)) << "the note window shows on the server";
    const Pixels pixels = Picture(pBar->m_hWnd, "note-docked.png");
    RECT rc{};
    GetWindowRect(pBar->m_hWnd, &rc);
    const int cx = rc.right - rc.left;
    auto pixel = [&](int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + x]; };
    auto rgb = [](COLORREF cr) {
        return (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
    };
    // The caption's shade starts in the active caption colour.
    const CRect rcStrip = pBar->GetCaptionRect();
    EXPECT_EQ(pixel(rcStrip.left, rcStrip.top + 1), rgb(GetSysColor(COLOR_ACTIVECAPTION)))
        << "see " << m_strDir << "/note-docked.png";
    // The note's text in the edit below it.
    CRect rcEdit;
    pBar->GetEdit()->GetWindowRect(&rcEdit);
    size_t nText = 0;
    for (int y = rcEdit.top - rc.top + 1; y < rcEdit.bottom - rc.top - 1; ++y) {
        for (int x = rcEdit.left - rc.left + 1; x < rcEdit.left - rc.left + 200; ++x)
            nText += pixel(x, y) == rgb(GetSysColor(COLOR_WINDOWTEXT)) ? 1 : 0;
    }
    EXPECT_GT(nText, 50u) << "see " << m_strDir << "/note-docked.png";
    pBar->Unbind();
    pBar->DestroyWindow();
    Pump();
}

}  // namespace
}  // namespace viewgtk
