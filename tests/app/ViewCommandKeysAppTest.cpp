// The map view's commands by their keys in the program's own frame: the
// program started as it starts, a new map in its child frame, and the keys
// pressed through the main window's accelerator table reach the active
// view. Each changing key is one undo step, named in the Edit menu and
// taken back by Ctrl+Z; the tool keys choose their tools; Tab, the arrows
// and the scroll keys change the selection or the place, never the map.
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/MainFrame.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/app/AppTestFixture.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

class ViewCommandKeysAppTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        m_pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        ASSERT_NE(m_pDoc, nullptr);
        ASSERT_NE(View(), nullptr);
        View()->SetFocus();
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // Nothing is saved: the map is closed without the question.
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
    CGroup* Root() const { return View()->GetPageGroup(); }
    CUndoHistory& History() const { return *m_pDoc->GetUndoHistory(); }
    // The key queued, then taken through the program's loop step, where the
    // windows' pre-translation (the frame's accelerators) comes first.
    void Key(UINT nKey, std::initializer_list<UINT> modifiers = {})
    {
        m_driver.PressKeyWith(nKey, modifiers);
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
            App().PumpMessage();
        m_driver.RunUntilIdle();
    }
    // A box drawn with the Rectangle tool (Ctrl+7), the Select tool (Ctrl+1)
    // chosen again afterwards.
    CPaint* DrawBox(POINT ptFrom, POINT ptTo)
    {
        Key('7', {VK_CONTROL});
        const int nBefore = Root()->GetMemberCount();
        m_driver.Drag(View()->GetSafeHwnd(), ptFrom, ptTo);
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
        Key('1', {VK_CONTROL});
        return Root()->GetMemberCount() == nBefore + 1 ? Root()->GetMember(nBefore) : nullptr;
    }
    CString UndoText() const
    {
        CString strText;
        History().GetUndoText(strText);
        return strText;
    }

    CVelmoraDoc* m_pDoc = nullptr;
};

TEST_F(ViewCommandKeysAppTest, TheToolKeysChooseTheirTools)
{
    struct ToolKey {
        UINT nKey;
        int nTool;
    };
    const ToolKey keys[] = {{'2', 1}, {'3', 6},  {'4', 5},  {'5', 7},  {'6', 9},
                            {'7', 8}, {'8', 10}, {'9', 12}, {'0', 13}, {'1', 0}};
    for (const ToolKey& k : keys) {
        Key(k.nKey, {VK_CONTROL});
        EXPECT_EQ(View()->GetContext()->GetMode(), k.nTool) << "Ctrl+" << char(k.nKey);
    }
}

TEST_F(ViewCommandKeysAppTest, EachChangingKeyIsOneStepThatCtrlZTakesBack)
{
    CPaint* pA = DrawBox({100, 100}, {200, 160});
    CPaint* pB = DrawBox({260, 100}, {360, 160});
    CPaint* pC = DrawBox({100, 240}, {200, 300});
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(pC, nullptr);
    Key('A', {VK_CONTROL});
    ASSERT_EQ(View()->GetSelection()->size(), 3u) << "Ctrl+A selects every object";

    struct StepKey {
        const char* pszName;
        UINT nKey;
        std::initializer_list<UINT> modifiers;
        const char* pszUndo;  // the Edit menu's Undo item afterwards
    };
    const StepKey keys[] = {
        {"Ctrl+H", 'H', {VK_CONTROL}, "&Undo Flip Horizontal"},
        {"Ctrl+J", 'J', {VK_CONTROL}, "&Undo Flip Vertical"},
        {"Ctrl+R", 'R', {VK_CONTROL}, "&Undo Rotate Object"},
        {"Ctrl+L", 'L', {VK_CONTROL}, "&Undo Rotate Object"},
        {"Ctrl+G", 'G', {VK_CONTROL}, "&Undo Group"},
    };
    for (const StepKey& k : keys) {
        SCOPED_TRACE(k.pszName);
        Key('A', {VK_CONTROL});
        const int nCurrent = History().GetCurrentIndex();
        Key(k.nKey, k.modifiers);
        EXPECT_EQ(History().GetCurrentIndex(), nCurrent + 1);
        EXPECT_TRUE(UndoText().Find(k.pszUndo) == 0) << static_cast<LPCTSTR>(UndoText());
        Key('Z', {VK_CONTROL});
        EXPECT_EQ(Root()->GetMemberCount(), 3);
        EXPECT_EQ(History().GetCurrentIndex(), nCurrent);
    }

    // Drawing order: the bottom box brought a step up and back.
    View()->DeselectAll();
    View()->SelectShape(pA, TRUE);
    Key('F', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Root()->IndexOfMember(pA), 1);
    Key(VK_BACK, {VK_MENU});
    EXPECT_EQ(Root()->IndexOfMember(pA), 0) << "Alt+Backspace undoes";
    View()->DeselectAll();
    View()->SelectShape(pA, TRUE);
    Key('F', {VK_CONTROL});
    EXPECT_EQ(Root()->IndexOfMember(pA), 2);
    Key('B', {VK_CONTROL});
    EXPECT_EQ(Root()->IndexOfMember(pA), 0);

    // Delete and its undo.
    Key(VK_DELETE);
    EXPECT_EQ(Root()->GetMemberCount(), 2);
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(Root()->GetMemberCount(), 3);

    // Group by key, Ungroup by key.
    Key('A', {VK_CONTROL});
    Key('G', {VK_CONTROL});
    ASSERT_EQ(Root()->GetMemberCount(), 1);
    Key('U', {VK_CONTROL});
    EXPECT_EQ(Root()->GetMemberCount(), 3);
    EXPECT_TRUE(UndoText().Find("&Undo Ungroup") == 0) << static_cast<LPCTSTR>(UndoText());
}

TEST_F(ViewCommandKeysAppTest, TabArrowsAndScrollKeysMoveTheSelectionOrThePlaceOnly)
{
    ASSERT_NE(DrawBox({100, 100}, {200, 160}), nullptr);
    ASSERT_NE(DrawBox({300, 100}, {400, 160}), nullptr);
    View()->DeselectAll();
    m_driver.RunUntilIdle();
    const int nSteps = History().GetCount();

    Key(VK_TAB);
    ASSERT_EQ(View()->GetSelection()->size(), 1u);
    EXPECT_EQ(View()->GetSelectedObject(0), Root()->GetMember(0)) << "Tab takes the bottom object first";
    Key(VK_TAB);
    EXPECT_EQ(View()->GetSelectedObject(0), Root()->GetMember(1));
    Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(View()->GetSelectedObject(0), Root()->GetMember(0));
    Key(VK_RIGHT);
    EXPECT_EQ(View()->GetSelectedObject(0), Root()->GetMember(1)) << "Right goes to the box on the right";
    Key(VK_LEFT);
    EXPECT_EQ(View()->GetSelectedObject(0), Root()->GetMember(0));

    const CDPoint origin = *View()->GetContext()->GetOrigin();
    Key(VK_END, {VK_CONTROL});
    Key(VK_NEXT);
    Key(VK_HOME, {VK_CONTROL});
    EXPECT_EQ(View()->GetContext()->GetOrigin()->x, origin.x) << "Ctrl+Home goes back to the left edge";
    EXPECT_EQ(History().GetCount(), nSteps) << "nothing of these is an undo step";
}

TEST_F(ViewCommandKeysAppTest, CtrlShiftGOpensTheGridDialogAndItsCancelChangesNothing)
{
    bool bShown = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hwnd) {
        bShown = true;
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    const int nSteps = History().GetCount();
    Key('G', {VK_CONTROL, VK_SHIFT});
    EXPECT_TRUE(bShown);
    EXPECT_EQ(History().GetCount(), nSteps);
}

}  // namespace
}  // namespace apptest
