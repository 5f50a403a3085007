// The map's in-place frame over a map of the program: its three toolbars in
// the program's own frame with ids no other bar there has, their buttons,
// combos and drop-downs, the text toolbar hidden once the tools show, Open
// Library disabled while no library bar is installed, and the bars gone with
// the frame.
#include <gtest/gtest.h>

#include <set>

#include "app/ChildFrame.h"
#include "app/InPlaceFrame.h"
#include "app/MainFrame.h"
#include "dialogs/ComboEx.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/OleDocument.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"

namespace {

class CSmallServer : public COleServerDoc {};

class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bOn = bOn;
        m_bEnableChanged = TRUE;
    }
    BOOL m_bOn = TRUE;
};

class InPlaceFrameTest : public apptest::AppTest {
protected:
    CView* ContainerView()
    {
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        if (pDoc == nullptr)
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    }
};

TEST_F(InPlaceFrameTest, ToolbarsGoIntoTheProgramsFrameWithTheirOwnIds)
{
    ASSERT_TRUE(Start());
    CView* pView = ContainerView();
    ASSERT_NE(pView, nullptr);
    CSmallServer server;
    server.m_bAutoDelete = FALSE;
    auto* pFrame = new CInPlaceFrame;
    ASSERT_TRUE(pFrame->CreateInPlace(&server, pView, IDR_VELMTYPE_SRVR_IP));
    CMainFrame* pMain = MainFrame();
    EXPECT_EQ(pFrame->GetContainerFrame(), pMain);

    struct Case {
        const char* id;
        CToolBarEx* pBar;
        UINT nID;
        int nButtons;
    };
    const Case cases[] = {
        {"standard", pFrame->GetStandardToolBar(), ID_INPLACE_TOOLBAR_STANDARD, 36},
        {"drawing", pFrame->GetDrawingToolBar(), ID_INPLACE_TOOLBAR_DRAWING, 29},
        {"text", pFrame->GetTextToolBar(), ID_INPLACE_TOOLBAR_TEXT, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.pBar->GetSafeHwnd(), nullptr);
        EXPECT_EQ(c.pBar->GetParent(), pMain);
        EXPECT_EQ(c.pBar->GetDlgCtrlID(), static_cast<int>(c.nID));
        EXPECT_EQ(pMain->GetControlBar(c.nID), c.pBar);
        EXPECT_EQ(c.pBar->GetCount(), c.nButtons);
        EXPECT_NE(c.pBar->GetBarStyle() & CBRS_HIDE_INPLACE, 0u);
    }
    // No two bars of the frame share an id.
    std::set<int> ids;
    int nBars = 0;
    for (POSITION pos = pMain->m_listControlBars.GetHeadPosition(); pos != nullptr; ++nBars) {
        auto* pBar = static_cast<CControlBar*>(pMain->m_listControlBars.GetNext(pos));
        if (pBar->IsDockBar())
            --nBars;
        else
            ids.insert(pBar->GetDlgCtrlID());
    }
    EXPECT_EQ(static_cast<int>(ids.size()), nBars);

    // The combos and their places.
    EXPECT_EQ(pFrame->GetStandardToolBar()->GetItemID(29), static_cast<UINT>(IDC_ZOOM_COMBO));
    EXPECT_EQ(pFrame->GetStandardToolBar()->GetItemID(34), static_cast<UINT>(IDC_LAYER_COMBO));
    CComboEx* pLayers = pFrame->GetLayerCombo();
    ASSERT_NE(pLayers, nullptr);
    ASSERT_EQ(pLayers->GetCount(), 9);
    CString strText;
    pLayers->GetLBText(0, strText);
    EXPECT_EQ(strText, "Layer 1");
    pLayers->GetLBText(8, strText);
    EXPECT_EQ(strText, "Layer 9");
    EXPECT_EQ(pLayers->GetCurSel(), 0);
    ASSERT_NE(pFrame->GetZoomCombo(), nullptr);
    EXPECT_EQ(pFrame->GetZoomCombo()->GetCurSel(), 4);
    EXPECT_NE(pFrame->GetFontNameCombo(), nullptr);
    ASSERT_NE(pFrame->GetFontSizeCombo(), nullptr);
    EXPECT_EQ(pFrame->GetFontSizeCombo()->GetCount(), 17);

    // A drop-down alternative becomes its button's command.
    CToolBarEx* pDrawing = pFrame->GetDrawingToolBar();
    const int nAlign = pDrawing->CommandToIndex(ID_ALIGN_FIGURES);
    ASSERT_GE(nAlign, 0);
    EXPECT_TRUE(pDrawing->SelectDropDownCommand(ID_ALIGN_RIGHT));
    EXPECT_EQ(pDrawing->GetItemID(nAlign), static_cast<UINT>(ID_ALIGN_RIGHT));

    // The tools come: standard and drawing shown, text kept hidden.
    pFrame->OnShowControlBars(TRUE);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(pFrame->GetStandardToolBar()->IsVisible());
    EXPECT_TRUE(pFrame->GetDrawingToolBar()->IsVisible());
    EXPECT_FALSE(pFrame->GetTextToolBar()->IsVisible());

    // No library bar installed: Open Library is disabled.
    EXPECT_EQ(pFrame->GetLibraryBar(), nullptr);
    CRecordingCmdUI ui;
    ui.m_nID = ID_LIBRARY_OPEN_DIALOG;
    ui.DoUpdate(pFrame, FALSE);
    EXPECT_TRUE(ui.m_bEnableChanged);
    EXPECT_FALSE(ui.m_bOn);

    pFrame->DestroyWindow();
    EXPECT_EQ(pMain->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD), nullptr);
    EXPECT_EQ(pMain->GetControlBar(ID_INPLACE_TOOLBAR_TEXT), nullptr);
    EXPECT_EQ(Stop(), 0);
}

}  // namespace
