// Keys in a map view's text editor, in the program's own frame: Insert
// tells the main frame, which keeps the application's insert mode and
// repaints the status bar's overwrite indicator at once (a new edit takes
// the application's mode without telling the frame again); the clipboard
// keys are the main window's accelerators and never reach the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/MainFrame.h"
#include "app/MainStatusBar.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/PixelCanvas.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

class TextEditorKeysAppTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        m_pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        ASSERT_NE(m_pDoc, nullptr);
        ASSERT_NE(View(), nullptr);
        // The first key only hides the splash window.
        Key(VK_SHIFT);
        // The status bar may start hidden; the indicator is looked at.
        MainFrame()->ShowControlBar(MainFrame()->GetStatusBar(), TRUE, FALSE);
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        if (m_pDoc != nullptr)
            m_pDoc->SetModifiedFlag(FALSE);
        Stop();
        AppTest::TearDown();
    }

    CVelmoraView* View() const
    {
        CFrameWnd* pChild = MainFrame() != nullptr ? MainFrame()->GetActiveFrame() : nullptr;
        return pChild != nullptr ? dynamic_cast<CVelmoraView*>(pChild->GetActiveView()) : nullptr;
    }
    // The editor shown over the view with the text, the caret at its start,
    // in the application's insert mode, with the focus.
    CTextEditCtrl& ShowEditor(LPCTSTR text)
    {
        CTextEditCtrl& edit = *View()->GetTextEditor();
        edit.SetWindowPos(nullptr, 20, 20, 240, 80, SWP_NOZORDER | SWP_SHOWWINDOW);
        edit.SetWindowText(text);
        edit.SetSel(0, 0);
        edit.SetFocus();
        edit.ResetEditState();
        edit.SetInsertMode(App().GetFrameFlag());
        Run();
        return edit;
    }
    void Run() { RunProgramLoop(); }
    void Key(UINT nKey, std::initializer_list<UINT> modifiers = {})
    {
        m_driver.PressKeyWith(nKey, modifiers);
        Run();
    }
    std::string Text(CTextEditCtrl& edit)
    {
        CString str;
        edit.GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
    // The overwrite indicator as the status bar shows it now, without a
    // repaint asked for: its text black (on) or grey (off).
    std::string OverwriteInk()
    {
        CMainStatusBar& bar = *MainFrame()->GetStatusBar();
        CRect rc;
        bar.GetItemRect(CMainStatusBar::kOverwritePane, &rc);
        rc.DeflateRect(1, 1);
        CRect rcBar;
        bar.GetClientRect(&rcBar);
        pixeltest::PixelCanvas canvas(rcBar.Width(), rcBar.Height());
        EXPECT_TRUE(::CopyWindowImage(bar.m_hWnd, canvas.m_hdc, 0, 0));
        int nDarkest = 255;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                nDarkest = std::min({nDarkest, static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                                     static_cast<int>(GetBValue(c))});
            }
        }
        return nDarkest < 64 ? "black" : nDarkest <= 144 ? "grey" : "none";
    }

    CVelmoraDoc* m_pDoc = nullptr;
};

TEST_F(TextEditorKeysAppTest, InsertSwitchesTheApplicationAndItsIndicator)
{
    CTextEditCtrl& edit = ShowEditor("abc");
    ASSERT_EQ(App().GetFrameFlag(), 1);
    EXPECT_EQ(OverwriteInk(), "grey");

    Key(VK_INSERT);
    EXPECT_EQ(App().GetFrameFlag(), 0);
    EXPECT_EQ(OverwriteInk(), "black") << "repainted at once";
    m_driver.TypeText("X");
    Run();
    EXPECT_EQ(Text(edit), "Xbc");

    // The next edit starts overwriting, and the application stays so.
    ShowEditor("abc");
    EXPECT_EQ(App().GetFrameFlag(), 0);
    m_driver.TypeText("Y");
    Run();
    EXPECT_EQ(Text(edit), "Ybc");

    Key(VK_INSERT);
    EXPECT_EQ(App().GetFrameFlag(), 1);
    EXPECT_EQ(OverwriteInk(), "grey");
    m_driver.TypeText("Z");
    Run();
    EXPECT_EQ(Text(edit), "YZbc");
}

TEST_F(TextEditorKeysAppTest, ClipboardKeysNeverReachTheControl)
{
    for (UINT nKey : {'C', 'X', 'V'}) {
        SCOPED_TRACE(std::string("Ctrl+") + static_cast<char>(nKey));
        CTextEditCtrl& edit = ShowEditor("abc");
        edit.SetSel(0, -1);
        platform::ResetClipboard();
        Key(nKey, {VK_CONTROL});
        EXPECT_EQ(Text(edit), "abc");
        EXPECT_TRUE(platform::ClipboardFormatList().empty()) << "the control's own WM_COPY";
    }
}

}  // namespace
}  // namespace apptest
