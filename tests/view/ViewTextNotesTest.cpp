// The text-note commands through the real view: the bar bound to the first
// selected map node with the note or the nick name's prefix, F7 opening and
// committing, Delete Text Note as one undo step named "Remove Text Note",
// the items' states and texts, nothing during a gesture; and the main
// frame's real bar shared by two views, one of them closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "library/TextNoteBar.h"
#include "library/TextNoteEdit.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/os/Registry.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using CItemProbe = CCommandProbe;

class ViewTextNotes : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_services.m_bTextNoteBar = TRUE;
        m_services.m_NoteBar.m_bShown = FALSE;
        m_pBranch = AddBox(300, 200, 120, 60, "Branch");
        m_pBox = AddBox(600, 200);
        // After the boxes: adding one recalculates the page, roles included.
        m_pBranch->SetRole(2);
    }
    CItemProbe Probe(UINT nID)
    {
        CItemProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    void Select(std::initializer_list<CPaint*> objects)
    {
        View()->DeselectAll(-1);
        for (CPaint* p : objects)
            View()->SelectShape(p, TRUE);
    }
    CFakeTextNoteBar& Bar() { return m_services.m_NoteBar; }
    std::string UndoName() const
    {
        CString strText;
        Doc()->GetUndoHistory()->GetUndoText(strText);
        return std::string(strText.view());
    }

    CShape* m_pBranch = nullptr;
    CShape* m_pBox = nullptr;
};

// The text the bar is given: the note as it is, or for an empty note the
// nick name (on one line) and ": ", nothing without a nick name.
TEST_F(ViewTextNotes, TheBarShowsTheNoteOrTheAuthorsPrefix)
{
    struct Case {
        const char* id;
        const char* note;
        const char* nick;
        const char* shown;
    };
    const Case cases[] = {
        {"empty note, nick name", "", "Ann", "Ann: "},
        {"empty note, no nick name", "", "", ""},
        {"a note stays as it is", "met Bob\r\nat noon", "Ann", "met Bob\r\nat noon"},
        {"line breaks and controls in the nick name", "", "A\r\nB\tC\x7f", "A  B C : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBranch->SetDesc(c.note);
        m_services.m_strNickName = c.nick;
        Select({m_pBranch});
        Command(ID_ADD_TEXT_NOTE);
        EXPECT_TRUE(Bar().m_bShown);
        EXPECT_EQ(Bar().m_pShape, m_pBranch);
        EXPECT_EQ(Bar().m_strText, c.shown);
        EXPECT_TRUE(Bar().m_bFocus);
        EXPECT_EQ(m_pBranch->GetDesc(), CString(c.note)) << "showing writes nothing";
    }
}

// F7 opens the bar on the branch with the focus in it; F7 again commits and
// hides it; the check mark follows and the state is saved.
TEST_F(ViewTextNotes, F7OpensThenCommitsAndHides)
{
    m_pBranch->SetDesc("note");
    Select({m_pBranch});
    EXPECT_EQ(Probe(ID_VIEW_TEXT_NOTE).m_nChecked, 0);
    Command(ID_VIEW_TEXT_NOTE);
    EXPECT_TRUE(Bar().m_bShown);
    EXPECT_EQ(Bar().m_pShape, m_pBranch);
    EXPECT_EQ(Bar().m_strText, "note");
    EXPECT_TRUE(Bar().m_bFocus);
    m_services.m_Log.clear();
    const CItemProbe probe = Probe(ID_VIEW_TEXT_NOTE);
    EXPECT_EQ(probe.m_nChecked, 1);
    EXPECT_EQ(probe.m_nEnabled, 1);
    EXPECT_EQ(m_services.m_Log, CallLog{"note save"});
    m_services.m_Log.clear();
    Command(ID_VIEW_TEXT_NOTE);
    // The command's own state is asked first.
    EXPECT_EQ(m_services.m_Log, (CallLog{"note save", "note commit", "note hide"}));
    EXPECT_FALSE(Bar().m_bShown);
}

// Delete Text Note: one step named "Remove Text Note", the note emptied and
// the bar hidden unbound (nothing written back); Undo gives the note back,
// Redo takes it again.
TEST_F(ViewTextNotes, DeleteTextNoteIsOneUndoStep)
{
    m_pBranch->SetDesc("keep me");
    m_pBranch->SetName("Branch");
    Select({m_pBranch});
    Command(ID_VIEW_TEXT_NOTE);
    ASSERT_TRUE(Bar().m_bShown);
    EXPECT_EQ(Probe(ID_DELETE_TEXT_NOTE).m_nEnabled, 1);
    const int nSteps = Doc()->GetUndoHistory()->GetCount();
    m_services.m_Log.clear();
    Command(ID_DELETE_TEXT_NOTE);
    EXPECT_TRUE(m_pBranch->GetDesc().IsEmpty());
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps + 1);
    EXPECT_NE(UndoName().find("Remove Text Note"), std::string::npos) << UndoName();
    EXPECT_EQ(m_services.m_Log, (CallLog{"note unbind", "note hide"})) << "hidden without a commit";
    EXPECT_EQ(Probe(ID_DELETE_TEXT_NOTE).m_nEnabled, 0) << "nothing left to delete";

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(m_pBranch->GetDesc(), CString("keep me"));
    EXPECT_EQ(m_pBranch->GetName(), CString("Branch"));
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_TRUE(m_pBranch->GetDesc().IsEmpty());
}

// The states and texts by selection: the first entry decides for Edit and
// Delete Text Note, while F7 binds the first map node wherever it stands.
TEST_F(ViewTextNotes, ItemStatesAndTexts)
{
    CShape* pNoted = AddBox(300, 400, 120, 60, "Theme");
    pNoted->SetRole(ROLE_CENTRAL_THEME);
    m_pBranch->SetRole(2);
    pNoted->SetDesc("old note");
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        int nEdit;
        const char* editText;  // null: left alone
        int nDelete;
    };
    const Case cases[] = {
        {"nothing selected", {}, 0, nullptr, 0},
        {"a plain box", {m_pBox}, 0, nullptr, 0},
        {"a branch without a note", {m_pBranch}, 1, "Add Text Note", 0},
        {"a theme with a note", {pNoted}, 1, "Edit Text Note", 1},
        {"a plain box first, the branch second", {m_pBox, pNoted}, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll(-1);
        for (CPaint* p : c.selection)
            View()->SelectShape(p, TRUE);
        const CItemProbe edit = Probe(ID_ADD_TEXT_NOTE);
        EXPECT_EQ(edit.m_nEnabled, c.nEdit);
        EXPECT_EQ(edit.m_strText, c.editText != nullptr ? c.editText : "");
        EXPECT_EQ(Probe(ID_DELETE_TEXT_NOTE).m_nEnabled, c.nDelete);
    }
    // F7 with the box first binds the map node behind it.
    Select({m_pBox, pNoted});
    Command(ID_VIEW_TEXT_NOTE);
    EXPECT_EQ(Bar().m_pShape, pNoted);
    EXPECT_EQ(Bar().m_strText, "old note");
}

// During a gesture none of the three runs: committing or deleting a note
// would open a step beside the gesture's.
TEST_F(ViewTextNotes, NothingDuringAGesture)
{
    m_pBranch->SetDesc("note");
    Select({m_pBranch});
    View()->GetContext()->SetInteractionMode(modeMoveObjects);
    for (UINT nID : {ID_ADD_TEXT_NOTE, ID_VIEW_TEXT_NOTE, ID_DELETE_TEXT_NOTE})
        EXPECT_EQ(Probe(nID).m_nEnabled, 0) << nID;
    m_services.m_Log.clear();
    for (UINT nID : {ID_ADD_TEXT_NOTE, ID_VIEW_TEXT_NOTE, ID_DELETE_TEXT_NOTE})
        Command(nID);
    View()->GetContext()->SetInteractionMode(modeIdle);
    EXPECT_EQ(m_pBranch->GetDesc(), CString("note"));
    EXPECT_FALSE(Bar().m_bShown);
}

// Without a bar the commands have nothing to show: F7 and Edit Text Note
// are off and do nothing.
TEST_F(ViewTextNotes, NoBarNoCommands)
{
    m_services.m_bTextNoteBar = FALSE;
    Select({m_pBranch});
    EXPECT_EQ(Probe(ID_ADD_TEXT_NOTE).m_nEnabled, 0);
    EXPECT_EQ(Probe(ID_VIEW_TEXT_NOTE).m_nEnabled, 0);
    EXPECT_EQ(View()->ShowTextNote(TRUE), 0);
}

// The main frame's real bar, made as the main frame makes it.
class ViewTextNotesRealBar : public ViewTextNotes {
protected:
    void SetUp() override
    {
        RegDeleteKey(HKEY_CURRENT_USER, CTextNotePlacement::kKey);
        ViewTextNotes::SetUp();
        m_pBar = dynamic_cast<CTextNoteBar*>(CreateTextNoteBar(*m_pMain));
        ASSERT_NE(m_pBar, nullptr);
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pMain->EnableDocking(CBRS_ALIGN_ANY);
        m_pMain->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_BOTTOM);
        m_pBar->HideBar();
        Pump();
        m_services.m_pNoteLink = m_pBar;
    }
    void TearDown() override
    {
        m_services.m_pNoteLink = nullptr;
        if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();
        Pump();
        RegDeleteKey(HKEY_CURRENT_USER, CTextNotePlacement::kKey);
        ViewTextNotes::TearDown();
    }
    CString EditText() const
    {
        CString strText;
        m_pBar->GetEdit()->GetWindowText(strText);
        return strText;
    }
    CTextNoteBar* m_pBar = nullptr;
};

// The view that opened the bar closes; the bar, the main frame's, serves
// the other view: F7 binds its branch, a typed note goes back with undo.
TEST_F(ViewTextNotesRealBar, ClosingTheFirstViewLeavesTheBarWorking)
{
    CVelmoraView* pFirst = View();
    CVelmoraDoc* pFirstDoc = Doc();
    Select({m_pBranch});
    Command(ID_VIEW_TEXT_NOTE);
    ASSERT_TRUE(m_pBar->IsBarWindowVisible());
    EXPECT_TRUE(m_pBar->IsBoundTo(pFirst));

    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    View()->AttachPage(0);
    Pump();
    CShape* pOther = AddBox(200, 200, 120, 60, "Other");
    pOther->SetRole(2);
    ASSERT_NE(View(), pFirst);
    pFirstDoc->OnCloseDocument();
    Pump();
    EXPECT_FALSE(m_pBar->IsBoundTo(pFirst));
    ASSERT_NE(m_pBar->GetSafeHwnd(), nullptr) << "the bar outlives the view";

    Select({pOther});
    m_pBar->HideBar();
    Command(ID_VIEW_TEXT_NOTE);
    EXPECT_TRUE(m_pBar->IsBarWindowVisible());
    EXPECT_TRUE(m_pBar->IsBoundTo(View()));
    EXPECT_EQ(m_pBar->GetShape(), pOther);
    m_pBar->GetEdit()->SetWindowText("second view");
    m_pBar->GetEdit()->SetModify(TRUE);
    Command(ID_VIEW_TEXT_NOTE);
    EXPECT_FALSE(m_pBar->IsBarWindowVisible());
    EXPECT_EQ(pOther->GetDesc(), CString("second view"));
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_TRUE(pOther->GetDesc().IsEmpty());
}

// Deleting the note while the bar holds an edit of it: the bar is hidden
// without writing that edit back, so the note stays deleted, and one Undo
// gives the stored note back.
TEST_F(ViewTextNotesRealBar, DeleteWhileEditingWritesNothingBack)
{
    m_pBranch->SetDesc("stored");
    Select({m_pBranch});
    Command(ID_ADD_TEXT_NOTE);
    ASSERT_TRUE(m_pBar->IsBoundTo(View()));
    m_pBar->GetEdit()->SetFocus();
    m_pBar->GetEdit()->SetWindowText("typed, not kept");
    m_pBar->GetEdit()->SetModify(TRUE);
    const int nSteps = Doc()->GetUndoHistory()->GetCount();
    Command(ID_DELETE_TEXT_NOTE);
    Pump();
    EXPECT_FALSE(m_pBar->IsBarWindowVisible());
    EXPECT_TRUE(m_pBranch->GetDesc().IsEmpty());
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps + 1);
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(m_pBranch->GetDesc(), CString("stored"));
}

// A note of a megabyte shows whole and is deleted and given back whole.
TEST_F(ViewTextNotesRealBar, AMegabyteNote)
{
    std::string big(1 << 20, 'x');
    for (size_t i = 100; i < big.size(); i += 101)
        big[i - 1] = '\r', big[i] = '\n';
    const CString strBig(big.c_str());
    m_pBranch->SetDesc(strBig);
    Select({m_pBranch});
    Command(ID_VIEW_TEXT_NOTE);
    EXPECT_EQ(EditText().GetLength(), strBig.GetLength());
    Command(ID_DELETE_TEXT_NOTE);
    EXPECT_TRUE(m_pBranch->GetDesc().IsEmpty());
    EXPECT_FALSE(m_pBar->IsBarWindowVisible());
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(m_pBranch->GetDesc(), strBig);
}

}  // namespace
}  // namespace viewtest
