// The map's in-place frame over a map of the program: its three toolbars in
// the program's own frame with ids no other bar there has, their buttons,
// combos and drop-downs, the text toolbar hidden once the tools show, Open
// Library disabled while no library bar is installed, and the bars gone with
// the frame; and a map active in place in a map through the program's
// template: its view at the item, the merged menu, the tools, and all of it
// gone on deactivation.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "app/ChildFrame.h"
#include "app/InPlaceFrame.h"
#include "app/MainFrame.h"
#include "app/PopupMessages.h"
#include "dialogs/ComboEx.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/OleDocument.h"
#include "platform/user/ImageList.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/PixelCanvas.h"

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
    // The program started with a map, and an in-place frame over its view.
    void StartInPlace(CSmallServer& server, CInPlaceFrame*& pFrame)
    {
        ASSERT_TRUE(Start());
        CView* pView = ContainerView();
        ASSERT_NE(pView, nullptr);
        pFrame = new CInPlaceFrame;
        ASSERT_TRUE(pFrame->CreateInPlace(&server, pView, IDR_VELMTYPE_SRVR_IP));
    }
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
    CSmallServer server;
    server.m_bAutoDelete = FALSE;
    CInPlaceFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartInPlace(server, pFrame));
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
    EXPECT_EQ(pLayers->GetItemData(5), 1u);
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

    // A popup request for a button the frame has no popup for.
    EXPECT_EQ(pFrame->SendMessage(PopupToolbarMessage(), ID_ZOOM_IN, 0), -1);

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

// The pixels of one image of a list, drawn over white.
std::vector<COLORREF> ImagePixels(HIMAGELIST hImages, int i)
{
    pixeltest::PixelCanvas canvas(16, 15);
    ImageList_Draw(hImages, i, canvas.m_hdc, 0, 0, ILD_TRANSPARENT);
    return canvas.Pixels();
}

// The text bar has no Text Background button: its strip holds a picture per
// button, each the main frame's text strip's picture of the same command.
TEST_F(InPlaceFrameTest, TheTextBarShowsEachCommandsPictureFromAStripOfItsOwn)
{
    CSmallServer server;
    server.m_bAutoDelete = FALSE;
    CInPlaceFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartInPlace(server, pFrame));
    CToolBarEx* pBar = pFrame->GetTextToolBar();

    // The main frame's text strip, in its buttons' order.
    const UINT mainOrder[] = {
        ID_TEXT_GROW,         ID_TEXT_SHRINK,      ID_POPUP_TEXT_COLOR, ID_POPUP_TEXT_BACKGROUND,
        ID_TEXT_BOLD,         ID_TEXT_ITALIC,      ID_TEXT_UNDERLINE,   ID_TEXT_ALIGN_LEFT,
        ID_TEXT_ALIGN_CENTER, ID_TEXT_ALIGN_RIGHT, ID_TEXT_ALIGN_TOP,   ID_TEXT_ALIGN_MIDDLE,
        ID_TEXT_ALIGN_BOTTOM};
    HIMAGELIST hMain =
        ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_TOOLBAR_TEXT), 16, 1, RGB(0xC0, 0xC0, 0xC0));
    ASSERT_NE(hMain, nullptr);
    ASSERT_EQ(ImageList_GetImageCount(hMain), int(std::size(mainOrder)));

    int nButtons = 0;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = 0;
        pBar->GetButtonInfo(i, nID, nStyle, iImage);
        if ((nStyle & TBEX_BUTTON) == 0)
            continue;  // a separator, or the combo or label in its room
        SCOPED_TRACE(nID);
        ++nButtons;
        const UINT* pMain = std::find(std::begin(mainOrder), std::end(mainOrder), nID);
        ASSERT_NE(pMain, std::end(mainOrder));
        EXPECT_NE(nID, UINT(ID_POPUP_TEXT_BACKGROUND));
        EXPECT_EQ(ImagePixels(pBar->GetImageList(), iImage), ImagePixels(hMain, int(pMain - mainOrder)));
    }
    EXPECT_EQ(nButtons, 12);
    EXPECT_EQ(ImageList_GetImageCount(pBar->GetImageList()), nButtons) << "a picture per button, no more";
    ImageList_Destroy(hMain);
    pFrame->DestroyWindow();
    EXPECT_EQ(Stop(), 0);
}

}  // namespace

namespace {

// A map served to an item of another map, as the server side hands it over.
class CServedMap : public CVelmoraDoc {
public:
    void Serve(COleClientItem* pItem)
    {
        m_pContainerItem = pItem;
        pItem->SetServerDoc(this);
    }
};

class CPlacedItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    void OnGetItemPosition(CRect& rPosition) override { rPosition = CRect(40, 30, 240, 150); }
};

std::string BarText(HMENU hMenu)
{
    std::string text;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char sz[64] = {};
        ::GetMenuString(hMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
        text += (text.empty() ? "" : " ") + std::string(sz);
    }
    return text;
}

TEST_F(InPlaceFrameTest, AMapActiveInPlaceInAMapUsesTheProgramsFrameMenuAndTools)
{
    ASSERT_TRUE(Start());
    CView* pView = ContainerView();
    ASSERT_NE(pView, nullptr);
    auto* pContainer = dynamic_cast<CVelmoraDoc*>(pView->GetDocument());
    ASSERT_NE(pContainer, nullptr);
    CMainFrame* pMain = MainFrame();
    const HMENU hMenuBefore = ::GetMenu(pMain->m_hWnd);

    auto* pServer = new CServedMap;
    pServer->m_bAutoDelete = FALSE;
    App().m_pDocTemplate->AddDocument(pServer);
    ASSERT_TRUE(pServer->OnNewDocument());
    auto* pItem = new CPlacedItem(pContainer);
    pServer->Serve(pItem);

    ASSERT_TRUE(pServer->ActivateInPlace(pView, TRUE));
    m_driver.RunUntilIdle();
    auto* pFrame = dynamic_cast<CInPlaceFrame*>(pServer->GetInPlaceFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeUIState);
    EXPECT_EQ(::GetParent(pFrame->m_hWnd), pView->m_hWnd);
    // The map's own view inside, at the item's place.
    CWnd* pPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(dynamic_cast<CView*>(pPane)->GetDocument(), pServer);
    CRect rectPane;
    pPane->GetWindowRect(&rectPane);
    pView->ScreenToClient(&rectPane);
    EXPECT_EQ(rectPane, CRect(40, 30, 240, 150));

    // The container keeps File and Window around the map's menus.
    const std::string strMenu = BarText(::GetMenu(pMain->m_hWnd));
    EXPECT_EQ(strMenu.substr(0, 12), "&File &Edit ") << strMenu;
    EXPECT_EQ(strMenu.substr(strMenu.size() - 13), "&Window &Help") << strMenu;
    EXPECT_TRUE(pFrame->GetStandardToolBar()->IsVisible());
    EXPECT_FALSE(pFrame->GetTextToolBar()->IsVisible());

    pItem->Deactivate();
    m_driver.RunUntilIdle();
    EXPECT_EQ(pServer->GetInPlaceFrame(), nullptr);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), hMenuBefore);
    EXPECT_EQ(pMain->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD), nullptr);
    // The server closes while its item lives (it tells the item), then the
    // item goes.
    pServer->m_bAutoDelete = TRUE;
    pServer->OnCloseDocument();
    pItem->SetServerDoc(nullptr);
    delete pItem;
    EXPECT_EQ(Stop(), 0);
}

}  // namespace
