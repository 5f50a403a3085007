// The view's Format Map command through the real view: the dialog opens on
// the drawing's format map with its palette and the stock patterns, and OK
// with a change makes the change the drawing's, as one undo step.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "maps/FormatMapDlg.h"
#include "maps/FormatMapList.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Sends the ID_FORMAT_MAP command to a live view and checks both ends of the trip: what the dialog
// starts with and what the drawing holds afterwards. The global format map list and the dialog's
// static section outlive a single test, so SetUp resets both once the document and view exist. The
// test marks the drawing's map with a known colour, works the dialog from a callback, and reads
// the map and undo text after the command returns.
class ViewFormatMapDlg : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        g_FormatMaps.RemoveAll();
        CFormatMapDlg::s_FormatMapSection = 0;
    }
    void TearDown() override
    {
        g_FormatMaps.RemoveAll();
        ViewFixture::TearDown();
    }
};

TEST_F(ViewFormatMapDlg, CommandOpensOnTheDrawingsMapAndOkAppliesIt)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    pDrawing->GetFormatMap().topic_line_color.Set(5);
    pDrawing->GetFormatMap().ClearChanged();
    LRESULT nPatterns = 0;
    // The answer is queued before the command is sent, because SendMessage does not return until
    // the modal dialog has closed.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        nPatterns = ::SendDlgItemMessage(hDlg, IDC_FM_FILL_PATTERN, CB_GETCOUNT, 0, 0);
        // FromHandlePermanent makes no temporary wrapper, so a null result means that no dialog
        // object is attached to this handle.
        auto* pDlg = static_cast<CFormatMapDlg*>(CWnd::FromHandlePermanent(hDlg));
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->m_pPalette, pDrawing->GetPalette());
        EXPECT_EQ(pDlg->m_PatternCount, 37);
        EXPECT_EQ(pDlg->m_WorkMap.topic_line_color.Get(), 5);
        // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the test sends that notification
        // itself to let the dialog learn of style 6.
        const HWND hStyle = ::GetDlgItem(hDlg, IDC_FM_LINE_STYLE);
        ::SendMessage(hStyle, CB_SETCURSEL, 6, 0);
        ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_FM_LINE_STYLE, CBN_SELCHANGE)),
                      reinterpret_cast<LPARAM>(hStyle));
        m_driver.RunUntilIdle();
        m_driver.PressKey(VK_RETURN);
    });
    View()->SendMessage(WM_COMMAND, ID_FORMAT_MAP);
    Pump();
    EXPECT_EQ(nPatterns, 43);
    EXPECT_EQ(pDrawing->GetFormatMap().topic_line_style.Get(), 6);
    EXPECT_EQ(pDrawing->GetFormatMap().topic_line_color.Get(), 5);
    CString strUndo;
    pDrawing->GetUndoHistory()->GetUndoText(strUndo);
    EXPECT_NE(strUndo.Find("Format Map"), -1) << strUndo;
}

}  // namespace
}  // namespace viewtest
