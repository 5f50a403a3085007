// A new map from the program's blank template, as File/New makes it: in
// centimetres, with one central theme at the page's centre on which the
// Branch Wizard opens; once it is closed Enter and Ctrl+Space add branches at
// once, and Ctrl+Enter while a branch's text is edited ends the edit and adds
// the next branch, while Shift+Enter breaks the line. Main branches added so
// and given their text, then drawn in a boxed theme through Format Map, hold
// their text inside boxes sized to it. A branch whose typed text reaches
// into another topic moves clear of it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "app/MainFrame.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/UnitTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchTopic.h"
#include "maps/MapBranchLook.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "resources/PellomarIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/app/MapReading.h"
#include "view/TextEditCtrl.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

class BlankMapAppTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_EQ(Setting("StartUsingTemplate"), "") << "the build made no blank template";
        ASSERT_TRUE(Start());
        // The first key only hides the splash window.
        Key(VK_SHIFT);
    }
    void TearDown() override
    {
        if (CVelmoraDoc* pDoc = Doc())
            pDoc->SetModifiedFlag(FALSE);
        Stop();
        AppTest::TearDown();
    }

    CVelmoraView* View() const
    {
        CFrameWnd* pChild = MainFrame() != nullptr ? MainFrame()->GetActiveFrame() : nullptr;
        return pChild != nullptr ? dynamic_cast<CVelmoraView*>(pChild->GetActiveView()) : nullptr;
    }
    CVelmoraDoc* Doc() const { return View() != nullptr ? View()->GetDocument() : nullptr; }
    CGroup* Root() const { return Doc()->GetDrawing()->GetPage(0)->GetRootGroup(); }

    // File/New; the Branch Wizard it opens on the central theme is closed
    // with Esc. Whether the wizard showed.
    bool NewMap()
    {
        bool bWizard = false;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) {
            bWizard = true;
            m_driver.PressKey(VK_ESCAPE);
        });
        MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        m_driver.RunUntilIdle();
        return bWizard;
    }
    // The page's objects of the role.
    int Count(int nRole) const
    {
        int nCount = 0;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            nCount += Root()->GetMember(i)->GetRole() == nRole ? 1 : 0;
        return nCount;
    }
    int Branches() const
    {
        int nCount = 0;
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            const CPaint* pShape = Root()->GetMember(i);
            nCount += pShape->IsMapObject() && pShape->GetRole() != ROLE_CENTRAL_THEME ? 1 : 0;
        }
        return nCount;
    }
    void Run() { RunProgramLoop(); }
    void Key(UINT nKey, std::initializer_list<UINT> modifiers = {})
    {
        m_driver.PressKeyWith(nKey, modifiers);
        Run();
    }
    std::string EditorText()
    {
        CString str;
        View()->GetTextEditor()->GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
};

TEST_F(BlankMapAppTest, ANewMapHasOneCentralThemeInCentimetres)
{
    EXPECT_TRUE(NewMap()) << "the Branch Wizard opens on the central theme";
    ASSERT_NE(View(), nullptr);
    CDrawing* pDrawing = Doc()->GetDrawing();
    EXPECT_EQ(pDrawing->GetMeasureIndex(), UNIT_CENTIMETERS);
    EXPECT_EQ(Root()->GetMemberCount(), 1);
    ASSERT_EQ(Count(ROLE_CENTRAL_THEME), 1);
    CPaint* pTheme = Root()->FindCentralTheme();
    ASSERT_NE(pTheme, nullptr);
    EXPECT_FALSE(pTheme->GetText().IsEmpty());
    // In the middle of the page, where the map generation puts a theme.
    const CDPoint pin = pTheme->GetPagePin();
    EXPECT_NEAR(pin.x, pDrawing->GetPageWidth() / 2, pDrawing->GetPageWidth() / 10);
    EXPECT_NEAR(pin.y, pDrawing->GetPageHeight() / 2, pDrawing->GetPageHeight() / 10);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(BlankMapAppTest, EnterAndCtrlSpaceAddBranchesToTheThemeAtOnce)
{
    NewMap();
    ASSERT_NE(View(), nullptr);
    View()->SetFocus();
    Run();
    Key(VK_RETURN);
    EXPECT_EQ(Branches(), 1);
    // The new branch is selected; Ctrl+Space adds its sub-branch.
    Key(VK_SPACE, {VK_CONTROL});
    EXPECT_EQ(Branches(), 2);
}

TEST_F(BlankMapAppTest, CtrlEnterInABranchsTextEndsTheEditAndAddsTheNext)
{
    NewMap();
    ASSERT_NE(View(), nullptr);
    View()->SetFocus();
    Run();
    Key(VK_RETURN);
    ASSERT_EQ(Branches(), 1);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pFirst = View()->GetSelectedObject(0);

    // The new branch's text is edited at once; Shift+Enter breaks its line
    // and the edit goes on.
    ASSERT_TRUE(View()->IsEditingText());
    EXPECT_EQ(::GetFocus(), View()->GetTextEditor()->m_hWnd);
    Key('X');
    Key(VK_RETURN, {VK_SHIFT});
    EXPECT_TRUE(View()->IsEditingText());
    EXPECT_NE(EditorText().find('\n'), std::string::npos);
    EXPECT_EQ(Branches(), 1);

    // Ctrl+Enter ends it, keeping the text, and adds a branch.
    const std::string strEdited = EditorText();
    Key(VK_RETURN, {VK_CONTROL});
    EXPECT_NE(View()->IsEditingTextShape(), pFirst);
    EXPECT_EQ(Branches(), 2);
    EXPECT_EQ(std::string(pFirst->GetText()), strEdited);
}

TEST_F(BlankMapAppTest, TypedMainBranchesSitInBoxesSizedToTheirTextInARectangularMap)
{
    Stop();
    SetSetting("ShowStartDlg", "1");
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hwnd) {
        m_driver.Click(::GetDlgItem(hwnd, IDC_START_BLANK), {10, 10});
    });
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND) { m_driver.PressKey(VK_ESCAPE); });
    ASSERT_TRUE(Start());
    Run();
    ASSERT_NE(View(), nullptr);
    View()->SetFocus();
    Run();
    ASSERT_NE(Root()->FindCentralTheme(), nullptr);
    // Ctrl+Space on the theme adds a main branch, its text typed at once;
    // Enter ends the edit.
    for (const char* pszText : {"Travel", "Budget", "Places"}) {
        Key(VK_SPACE, {VK_CONTROL});
        ASSERT_TRUE(View()->IsEditingText());
        m_driver.TypeText(pszText);
        Run();
        Key(VK_RETURN);
        EXPECT_FALSE(View()->IsEditingText());
    }
    ASSERT_EQ(Branches(), 3);

    bool bChosen = false;
    m_driver.AnswerModal(
        platform::ModalKind::Dialog,
        [&](HWND hDlg) {
            const HWND hThemes = m_driver.Get({.id = IDC_FM_THEME, .hwndParent = hDlg});
            const int nItem = static_cast<int>(
                SendMessage(hThemes, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("Rectangular")));
            if (nItem >= 0) {
                bChosen = true;
                SendMessage(hThemes, CB_SETCURSEL, nItem, 0);
                SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_FM_THEME, CBN_SELCHANGE)),
                            reinterpret_cast<LPARAM>(hThemes));
                m_driver.RunUntilIdle();
            }
            SendMessage(hDlg, WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
            m_driver.RunUntilIdle();
        },
        [](HWND hDlg) {
            char szTitle[64] = {};
            ::GetWindowText(hDlg, szTitle, sizeof(szTitle));
            return std::string(szTitle) == "Format Map";
        });
    MainFrame()->SendMessage(WM_COMMAND, ID_FORMAT_MAP, 0);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(bChosen) << "the dialog offers the Rectangular theme";
    View()->Invalidate();
    View()->UpdateWindow();
    Run();

    int nMains = 0;
    for (int i = 0; i < Root()->GetMemberCount(); ++i) {
        CPaint* pBranch = Root()->GetMember(i);
        if (!IsMainBranchRole(pBranch->GetRole()))
            continue;
        ++nMains;
        CPaint* pBox = GetTopicBox(*pBranch);
        ASSERT_NE(pBox, nullptr) << "a boxed topic";
        CTextBlock& text = *pBox->GetTextBlock(0);
        const CString strText = text.GetText();
        SCOPED_TRACE(static_cast<const char*>(strText));
        ASSERT_FALSE(strText.IsEmpty());
        const CTransformCells& xf = *pBox->GetTransformCells();
        const double w = xf.Width.GetValue();
        const double h = xf.Height.GetValue();
        const double dTextWidth = text.MeasureTextWidth(strText, 0.0, 0);
        EXPECT_GT(dTextWidth, 0.0);
        EXPECT_GE(text.TextWidth.GetValue(), dTextWidth - 0.01);
        EXPECT_GE(w, dTextWidth);
        EXPECT_GE(w, text.TextWidth.GetValue());
        EXPECT_GE(h, text.TextHeight.GetValue());
        const CDPoint lo = text.GetTextExtentMin();
        const CDPoint hi = text.GetTextExtentMax();
        EXPECT_GE(h, hi.y - lo.y);
        EXPECT_GE(w, hi.x - lo.x);
        // The laid-out text stands inside the box.
        for (const CDPoint& corner : {lo, hi, CDPoint(lo.x, hi.y), CDPoint(hi.x, lo.y)}) {
            const CDPoint at = text.TextToShape(corner);
            EXPECT_TRUE(at.x >= -0.5 && at.x <= w + 0.5 && at.y >= -0.5 && at.y <= h + 0.5)
                << at.x << "," << at.y << " in " << w << " x " << h;
        }
        // As drawn, too: the outline follows the box's size.
        EXPECT_EQ(mapreading::TextsOutsideTheirOutlines(*Root(), 1.0), mapreading::Problems{});
        // The box alone carries the text.
        for (int n = 0; n < pBranch->GetMemberCount(); ++n) {
            CPaint* pMember = pBranch->GetMember(n);
            if (pMember != pBox && pMember->GetTextBlock(0) != nullptr)
                EXPECT_TRUE(pMember->GetTextBlock(0)->GetText().IsEmpty()) << n;
        }
    }
    EXPECT_EQ(nMains, 3);
}

// A text typed after its branch was placed grows back from the branch's end
// and may reach into a neighbour's topic or back over the branch's start:
// once the text is in, the branch stands ahead of its start and clear of
// every other topic, and one Undo takes that move back alone.
TEST_F(BlankMapAppTest, EachTypedBranchEndsClearOfTheOthers)
{
    NewMap();
    ASSERT_NE(View(), nullptr);
    View()->SetFocus();
    Run();
    CPaint* pTheme = Root()->FindCentralTheme();
    ASSERT_NE(pTheme, nullptr);
    int nMoved = 0;
    // Long texts on the steep lines of the last branches.
    for (const char* pszText : {"One", "Two", "Three", "Four", "Five", "Six", "Seven and more",
                                "Eight and more", "Nine and more", "Ten and more"}) {
        SCOPED_TRACE(pszText);
        View()->DeselectAll();
        View()->SelectShape(pTheme);
        Key(VK_RETURN);
        ASSERT_TRUE(View()->IsEditingText());
        ASSERT_EQ(View()->GetSelectionCount(), 1);
        CPaint* pAdded = View()->GetSelectedObject(0);
        m_driver.TypeText(pszText);
        Run();
        CDPoint typed;
        pAdded->GetControlOnPage(1, typed);
        Key(VK_ESCAPE);
        EXPECT_FALSE(View()->IsEditingText());
        EXPECT_EQ(mapreading::OverlappingTopics(*Root()), mapreading::Problems{});

        CDPoint end;
        pAdded->GetControlOnPage(1, end);
        if (end.x == typed.x && end.y == typed.y)
            continue;
        // On along its side or down or up it, away from its start.
        ++nMoved;
        CDPoint start;
        pAdded->GetControlOnPage(0, start);
        EXPECT_TRUE(end.x == typed.x || end.y == typed.y);
        EXPECT_GE(std::abs(end.x - start.x), std::abs(typed.x - start.x));
        EXPECT_GE(std::abs(end.y - start.y), std::abs(typed.y - start.y));
        MainFrame()->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
        Run();
        pAdded->GetControlOnPage(1, end);
        EXPECT_NEAR(end.x, typed.x, 1e-6);
        EXPECT_NEAR(end.y, typed.y, 1e-6);
        EXPECT_EQ(std::string(pAdded->GetText()), pszText);
        MainFrame()->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
        Run();
        EXPECT_EQ(mapreading::OverlappingTopics(*Root()), mapreading::Problems{});
    }
    EXPECT_GT(nMoved, 0) << "no text reached a neighbour: the case tests nothing";
}

// A sub-branch's text stands on the underline at its free end and grows
// back towards the parent as it is typed: once a long text is in, the
// branch's end has gone out along its side, so that the topic stays ahead
// of where the branch starts (the parent's end) and the line has room to
// come into it; one Undo takes that move back alone.
TEST_F(BlankMapAppTest, ALongTypedTextKeepsAheadOfItsBranchsStart)
{
    NewMap();
    ASSERT_NE(View(), nullptr);
    View()->SetFocus();
    Run();
    Key(VK_RETURN);
    m_driver.TypeText("Places");
    Key(VK_ESCAPE);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    Key(VK_SPACE, {VK_CONTROL});
    ASSERT_TRUE(View()->IsEditingText());
    // The text being edited is the new branch's line's.
    CPaint* pAdded = View()->IsEditingTextShape();
    ASSERT_NE(pAdded, nullptr);
    if (!pAdded->IsMapObject())
        pAdded = pAdded->GetParent();
    ASSERT_TRUE(pAdded->IsMapObject());
    ASSERT_NE(pAdded->GetParentBranch(), nullptr);
    CDPoint placed;
    pAdded->GetControlOnPage(1, placed);
    m_driver.TypeText("A much longer idea than the branch was placed for");
    Run();
    Key(VK_ESCAPE);
    EXPECT_FALSE(View()->IsEditingText());

    CDPoint start;
    CDPoint end;
    pAdded->GetControlOnPage(0, start);
    pAdded->GetControlOnPage(1, end);
    const CDRect topic = pAdded->GetTopicOrBounds();
    if (end.x > start.x)
        EXPECT_GT(topic.left, start.x + 1.0);
    else
        EXPECT_LT(topic.right, start.x - 1.0);
    EXPECT_NE(end.x, placed.x) << "the text did not reach back: the case tests nothing";
    EXPECT_EQ(end.y, placed.y);
    EXPECT_EQ(mapreading::TextsOnLines(*Root(), 1.0), mapreading::Problems{});
    EXPECT_EQ(mapreading::OverlappingTopics(*Root()), mapreading::Problems{});

    MainFrame()->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    Run();
    pAdded->GetControlOnPage(1, end);
    EXPECT_NEAR(end.x, placed.x, 1e-6);
    EXPECT_EQ(std::string(pAdded->GetText()), "A much longer idea than the branch was placed for");
}

}  // namespace
}  // namespace apptest
