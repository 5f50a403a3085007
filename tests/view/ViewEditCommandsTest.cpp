// Select All, Delete, Backspace, Ctrl+Delete and Ctrl+Backspace through the
// real view: their states by selection, text edit and gesture, the editor
// forms on the stand-in editor, Select All's order and its handles drawn
// before any paint, and Delete as one undo step that Undo takes back
// exactly.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "platform/mfc/CmdUI.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewDrawFixture.h"
#include "tests/view/ViewFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

using CStateProbe = CCommandProbe;

class ViewEditCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    int State(UINT nID)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll(-1);
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject, FALSE);
    }
    CGroup* Root() { return Page()->GetRootGroup(); }
    CTextEditCtrl* Editor() { return View()->GetTextEditor(); }
    std::string EditorText()
    {
        CString str;
        Editor()->GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
    CPoint ClientOf(const CDPoint& pt) const { return View()->GetContext()->PageToDevicePoint(pt); }
    CPaint* AddGuide(double y)
    {
        return AddShape(std::make_unique<CGuide>(View()->GetPageGroup(), CDPoint(0, y), 1));
    }
    // The page's top-level objects as the undo step must give them back:
    // the object, its id, its pin and size, in drawing order.
    using Record = std::tuple<const CPaint*, int, double, double, double, double>;
    std::vector<Record> PageRecords()
    {
        std::vector<Record> records;
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            const CPaint* p = Root()->GetMember(i);
            const CTransformCells* t = p->GetTransformCells();
            records.emplace_back(p, p->ObjID(), t->PinX.GetValue(), t->PinY.GetValue(), t->Width.GetValue(),
                                 t->Height.GetValue());
        }
        return records;
    }
};

// The states of Select All and the Delete keys: the object forms need
// something to work on and no gesture under way; while a text is edited
// they act on the text and are enabled.
TEST_F(ViewEditCommands, StatesBySelectionEditAndGesture)
{
    CShape* pFree = AddBox(200, 200);
    CShape* pLocked = AddBox(400, 200);
    pLocked->SetLockDelete(TRUE);
    CShape* pHidden = AddBox(600, 200);
    Doc()->GetDrawing()->GetLayer(2)->Visible = 0;
    pHidden->SetLayer(2);
    CPaint* pGuide = AddGuide(400);

    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        bool bEdit;
        bool bGesture;
        int nSelectAll, nDelete;
    };
    const Case cases[] = {
        {"nothing selected", {}, false, false, 1, 0},
        {"a guide only", {pGuide}, false, false, 1, 1},
        {"a shape", {pFree}, false, false, 1, 1},
        {"a locked shape", {pLocked}, false, false, 1, 1},
        {"a shape on a hidden layer (not selectable)", {pHidden}, false, false, 1, 0},
        {"text edited", {pFree}, true, false, 1, 1},
        {"gesture under way", {pFree}, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        if (c.bEdit) {
            ASSERT_TRUE(View()->BeginTextEdit(pFree, nullptr, TRUE));
        }
        const CPoint pt = ClientOf(CDPoint(200, 200));
        if (c.bGesture) {
            m_driver.Advance(1000);
            m_driver.MoveMouse(ViewHwnd(), pt);
            m_driver.ButtonDown(ViewHwnd(), pt);
            Pump();
            ASSERT_TRUE(View()->IsGestureRunning());
        }
        EXPECT_EQ(State(ID_EDIT_SELECT_ALL), c.nSelectAll);
        EXPECT_EQ(State(ID_EDIT_DELETE), c.nDelete);
        EXPECT_EQ(State(ID_EDIT_BACKSPACE), c.nDelete);
        if (c.bGesture) {
            const int nMembers = Root()->GetMemberCount();
            const int nSelected = View()->GetSelectionCount();
            Command(ID_EDIT_DELETE);
            Command(ID_EDIT_SELECT_ALL);
            EXPECT_EQ(Root()->GetMemberCount(), nMembers);
            EXPECT_EQ(View()->GetSelectionCount(), nSelected);
            m_driver.ButtonUp(ViewHwnd(), pt);
            Pump();
        }
        View()->EndTextEdit(TRUE);
    }

    // An empty page has nothing to select.
    Select({});
    for (CPaint* p : std::vector<CPaint*>{pFree, pLocked, pHidden, pGuide})
        Root()->RemoveMember(Root()->IndexOfMember(p));
    EXPECT_EQ(State(ID_EDIT_SELECT_ALL), 0);
}

// Select All selects every top-level object in drawing order, the one
// selected first staying first; objects on hidden layers stay out.
TEST_F(ViewEditCommands, SelectAllKeepsTheFirstSelectedFirst)
{
    CShape* pA = AddBox(200, 200);
    CShape* pB = AddBox(400, 200);
    CShape* pC = AddBox(600, 200);
    CShape* pHidden = AddBox(600, 400);
    Doc()->GetDrawing()->GetLayer(2)->Visible = 0;
    pHidden->SetLayer(2);
    struct Case {
        const char* id;
        std::vector<CPaint*> before;
        std::vector<CPaint*> after;
    };
    const Case cases[] = {
        {"nothing selected", {}, {pA, pB, pC}},
        {"the last selected", {pC}, {pC, pA, pB}},
        {"two selected", {pB, pA}, {pB, pA, pC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.before);
        Command(ID_EDIT_SELECT_ALL);
        std::vector<CPaint*> selected;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            selected.push_back(View()->GetSelectedObject(i));
        EXPECT_EQ(selected, c.after);
    }
}

// The editor forms act on the edited text: Select All selects it whole;
// Delete and Backspace take the selection, or one character next to the
// caret, and nothing past either end; the Ctrl forms do the same and
// nothing at all without a text edit.
TEST_F(ViewEditCommands, EditorFormsActOnTheText)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "abcd");
    Select({pBox});
    ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
    ASSERT_NE(Editor(), nullptr);
    Editor()->SetSel(2, 2);
    Command(ID_EDIT_SELECT_ALL);
    long nStart = -1;
    long nEnd = -1;
    Editor()->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 4);
    EXPECT_EQ(View()->GetSelectionCount(), 1) << "the objects' selection is left alone";

    struct Case {
        const char* id;
        UINT nCommand;
        long nStart, nEnd;
        const char* text;
    };
    const Case cases[] = {
        {"Delete at the caret", ID_EDIT_DELETE, 1, 1, "acd"},
        {"Backspace at the caret", ID_EDIT_BACKSPACE, 1, 1, "bcd"},
        {"Backspace at the start", ID_EDIT_BACKSPACE, 0, 0, "abcd"},
        {"Delete at the end", ID_EDIT_DELETE, 4, 4, "abcd"},
        {"Delete a selection", ID_EDIT_DELETE, 1, 3, "ad"},
        {"Backspace a reversed selection", ID_EDIT_BACKSPACE, 3, 1, "ad"},
        {"Ctrl+Delete at the caret", ID_EDIT_CTRL_DELETE, 2, 2, "abd"},
        {"Ctrl+Backspace at the caret", ID_EDIT_CTRL_BACKSPACE, 2, 2, "acd"},
        {"Ctrl+Backspace at the start", ID_EDIT_CTRL_BACKSPACE, 0, 0, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Editor()->SetWindowText("abcd");
        Editor()->SetSel(c.nStart, c.nEnd);
        const int nMembers = Root()->GetMemberCount();
        Command(c.nCommand);
        EXPECT_EQ(EditorText(), c.text);
        EXPECT_EQ(Root()->GetMemberCount(), nMembers) << "no object goes";
        EXPECT_TRUE(View()->IsEditingText());
    }
    View()->EndTextEdit(TRUE);

    // Without an edit the Ctrl forms leave the selected objects alone.
    Select({pBox});
    const int nMembers = Root()->GetMemberCount();
    // (The edit's own text steps are in the history by now.)
    const int nSteps = Doc()->GetUndoHistory()->GetCount();
    Command(ID_EDIT_CTRL_DELETE);
    Command(ID_EDIT_CTRL_BACKSPACE);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    EXPECT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps);
}

// Delete and Backspace remove the selection in one undo step named in the
// Edit menu; Undo gives the page back exactly, Redo takes the objects again.
TEST_F(ViewEditCommands, DeleteIsOneStepUndoneExactly)
{
    for (UINT nCommand : {static_cast<UINT>(ID_EDIT_DELETE), static_cast<UINT>(ID_EDIT_BACKSPACE)}) {
        SCOPED_TRACE(nCommand == ID_EDIT_DELETE ? "Delete" : "Backspace");
        Select({});
        while (Root()->GetMemberCount() > 0)
            Root()->RemoveMember(0);
        Doc()->GetUndoHistory()->RemoveAll();
        CShape* pA = AddBox(200, 200);
        AddBox(400, 200);
        CShape* pC = AddBox(600, 200);
        AddBox(400, 400);
        const std::vector<Record> before = PageRecords();
        Select({pC, pA});
        Command(nCommand);
        EXPECT_EQ(Root()->GetMemberCount(), 2);
        EXPECT_EQ(View()->GetSelectionCount(), 0);
        CUndoHistory* pHistory = Doc()->GetUndoHistory();
        EXPECT_EQ(pHistory->GetCount(), 1) << "one step";
        CString strUndo;
        pHistory->GetUndoText(strUndo);
        EXPECT_EQ(std::string(strUndo.view()).rfind("&Undo Delete Object", 0), 0u) << strUndo.view();
        const std::vector<Record> after = PageRecords();

        Command(ID_EDIT_UNDO);
        EXPECT_EQ(PageRecords(), before);
        Command(ID_EDIT_REDO);
        EXPECT_EQ(PageRecords(), after);
    }
}

// Select All shows the new handles on the window at once, with no message
// pumped, as the next full paint draws them.
class ViewSelectAllDraw : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(300, 200); }
};

TEST_F(ViewSelectAllDraw, HandlesShowBeforeThePaint)
{
    ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
    const CDPoint centres[] = {{100.0, 100.0}, {300.0, 100.0}, {500.0, 300.0}};
    std::vector<CRect> rects;
    for (const CDPoint& c : centres) {
        ASSERT_NE(AddLaidOutBox(c.x, c.y, 40.0, 30.0), nullptr);
        rects.push_back(DeviceRect(CDRect(c.x - 20.0, c.y - 15.0, c.x + 20.0, c.y + 15.0)));
    }
    Repaint();
    PixelCanvas plain(Client().cx, Client().cy);
    ReadWindow(plain);

    View()->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);  // no message pumped
    ASSERT_EQ(View()->GetSelectionCount(), 3);
    PixelCanvas now(Client().cx, Client().cy);
    ReadWindow(now);
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        int nChanged = 0;
        const CRect& rc = rects[i];
        for (int y = rc.top - 6; y <= rc.bottom + 6; ++y)
            for (int x = rc.left - 6; x <= rc.right + 6; ++x)
                if (x >= 0 && y >= 0 && x < now.m_nWidth && y < now.m_nHeight)
                    nChanged += now.Pixel(x, y) != plain.Pixel(x, y) ? 1 : 0;
        EXPECT_GT(nChanged, 0) << "the box's handles show at once";
    }

    // The paint that follows shows the same marks.
    Repaint();
    PixelCanvas painted(Client().cx, Client().cy);
    ReadWindow(painted);
    ExpectSameImage(now, painted);
}

}  // namespace
}  // namespace viewtest
