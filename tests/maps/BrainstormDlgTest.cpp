// Brainstorming through the test driver: the key table row by row, the
// always-open label edit (eight blanks for nothing, Esc keeping the text),
// the moves and their no-op cases, the count-down on the virtual clock with
// its alarm and box, Save and Open with the question about unsaved ideas
// each way, and the trees "Generate Map" leaves, up to the map on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BrainstormDlg.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapHelp.h"
#include "maps/MindWizard.h"
#include "platform/os/Registry.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/TreeView.h"
#include "resources/BrainstormIds.h"
#include "resources/MapsIds.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

using platform::ModalKind;

// "depth:label" per topic, joined with "|".
std::string Show(const std::vector<CIdeaTopic>& topics)
{
    // The separator goes in before each topic but the first, so an empty list gives "" and a root
    // A with child B gives "0:A|1:B". Only the depth numbers carry the nesting, and labels are not
    // escaped, so a test label should hold neither "|" nor a leading number with a colon.
    std::string out;
    for (const CIdeaTopic& topic : topics) {
        if (!out.empty())
            out += '|';
        out += std::to_string(topic.nDepth) + ":" + topic.label;
    }
    return out;
}

std::string TextOf(const CPaint* pShape)
{
    // A missing shape and a shape without a text block both read as "", so a wrong tree fails a
    // comparison instead of crashing the test. The const_cast lets callers pass the const shapes
    // that tree items and page members hand out.
    CTextBlock* pText = pShape != nullptr ? const_cast<CPaint*>(pShape)->GetTextBlock(0) : nullptr;
    return pText != nullptr ? static_cast<const char*>(pText->GetText()) : "";
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps "\r\n" as two characters, so the tests compare the exact line ends
    // written. A file that cannot be opened reads as "", which is why tests that care about a
    // file's absence ask std::filesystem::exists instead.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test builds its own dialog and drives it from inside DoModal through Run. The helpers that
// look up controls need m_hDlg, and Topics needs m_pDlg; both are set only while Run is active, so
// these helpers belong in the body given to Run. Tests that call RunBrainstorm have no such handle
// and talk to the driver directly.
class BrainstormTest : public MapFixture {
protected:
    void SetUp() override
    {
        m_dir = testenv::MakeTempDir("brainstorm");
        // The library files must exist before LoadLibraries, so the order of these two lines
        // matters. A failed ASSERT here ends SetUp, and the test body is then skipped while
        // TearDown still cleans up.
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(m_dir));
        ASSERT_TRUE(LoadLibraries());
        // A count-down time stored by another test would otherwise fill the time boxes; the Ctrl+T
        // test relies on nothing being stored when it expects 540 seconds.
        RegDeleteKey(HKEY_CURRENT_USER, kBrainstormKey);
        // The counter is static and outlives each dialog, so it is put back to 1 for every test.
        // Otherwise the proposed names "Brainstorming1" and "Brainstorming2" would depend on which
        // tests ran before.
        CBrainstormDlg::s_nUnnamedOutline = 1;
    }
    void TearDown() override
    {
        // Starting a count-down stores its seconds under this key, so it is removed again and no
        // time is left in the registry after the test.
        RegDeleteKey(HKEY_CURRENT_USER, kBrainstormKey);
        std::filesystem::remove_all(m_dir);
    }

    CString MindData() const { return CString((m_dir + "/MindData").c_str()); }
    std::string Path(const char* name) const { return m_dir + "/" + name; }

    // Runs the dialog; body drives it. A dialog body left open is closed
    // without a question, so a test that forgets it cannot hang.
    INT_PTR Run(CBrainstormDlg& dlg, const std::function<void()>& body)
    {
        // The pointer is set and the answer registered before DoModal, because DoModal does not
        // return until the dialog has ended. The lambda may capture dlg and body by reference,
        // since it runs while Run is still on the stack.
        m_pDlg = &dlg;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            m_hDlg = hDlg;
            // Running to idle first lets the work queued at opening finish, so body finds the
            // label edit open and focused and can type at once.
            m_driver.RunUntilIdle();
            // An ASSERT that fails inside body returns from body alone. Control comes back here,
            // the dialog is still closed below, and a test that loops over cases goes on with its
            // next row.
            body();
            m_driver.RunUntilIdle();
            // IDABORT doubles as a signal: when Run returns it, the dialog was still open after
            // body. The tests for the unsaved question and for the missing library file compare
            // against it, so body must not end the dialog with IDABORT itself.
            if (dlg.ContinueModal())
                dlg.EndDialog(IDABORT);
        });
        const INT_PTR nResult = dlg.DoModal();
        // Both are cleared because the window is gone and dlg belongs to the caller; a helper used
        // after Run then meets a null handle, not a stale one.
        m_pDlg = nullptr;
        m_hDlg = nullptr;
        return nResult;
    }

    HWND Tree() const { return ::GetDlgItem(m_hDlg, IDC_BS_TREE); }
    // The tree is asked anew on each call and answers null while no label is being edited. Edits
    // open and close as keys are handled, so a handle returned here should not be kept across a
    // key or a click.
    HWND Edit() const { return reinterpret_cast<HWND>(::SendMessage(Tree(), TVM_GETEDITCONTROL, 0, 0)); }
    HWND Box(int nID) const { return ::GetDlgItem(m_hDlg, nID); }
    std::string WindowText(HWND hwnd) const
    {
        // Zero-filled, so a window without text gives "". A text of 512 characters or more would
        // be cut to fit the buffer.
        char text[512] = {};
        ::GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    // This reads the ideas through the dialog, while Selected reads the tree control. GetTopics
    // also counts a label still being typed, so the result can be ahead of the text stored in the
    // tree item.
    std::string Topics() const { return Show(m_pDlg->GetTopics()); }
    // The selected topic's label as the tree holds it; "" for none.
    std::string Selected() const
    {
        const auto hItem = reinterpret_cast<HTREEITEM>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (hItem == nullptr)
            return "";
        char text[256] = {};
        TVITEM item;
        // The mask tells the tree which members count. Only the text is asked for, so the members
        // left unset in item play no part; adding a mask bit means setting or reading its member
        // too.
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessage(Tree(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    void Type(const char* text)
    {
        // The characters go to whichever window has the focus, not to a named control. In an edit
        // that has just opened with its label selected whole, they replace the label.
        m_driver.TypeText(text);
        m_driver.RunUntilIdle();
    }
    // The modifiers go down in order, the key is pressed, they come up in
    // reverse order.
    void Key(UINT nKey, const std::vector<UINT>& modifiers = {})
    {
        // The driver holds the modifiers down while nKey is pressed, so {VK_MENU} with VK_UP
        // arrives as Alt+Up. Every modifier must come up again, or it would still be held for the
        // next key of the test.
        for (UINT nModifier : modifiers)
            m_driver.KeyDown(nModifier);
        m_driver.PressKey(nKey);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            m_driver.KeyUp(*it);
        m_driver.RunUntilIdle();
    }
    void Click(int nID)
    {
        const HWND hItem = ::GetDlgItem(m_hDlg, nID);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        // A client rectangle starts at 0,0, so half of right and bottom is the middle of the
        // button.
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    // The file dialog's answer: the path typed and OK, or Cancel (empty
    // path); the name it proposed is noted.
    void AnswerFile(const std::string& path)
    {
        // Call this before the click or key that opens the file dialog, since the answer has to be
        // waiting by then. The path is captured by value because the lambda runs after AnswerFile
        // has returned.
        m_driver.AnswerModal(ModalKind::Dialog, [this, path](HWND hDlg) {
            // The proposed name is read before the path is typed over it, and also on the Cancel
            // route, which the numbered names test needs.
            m_strProposed = WindowTextOf(::GetDlgItem(hDlg, edt1));
            if (path.empty()) {
                ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            ::SetDlgItemText(hDlg, edt1, path.c_str());
            const HWND hOk = ::GetDlgItem(hDlg, IDOK);
            RECT rc{};
            ::GetClientRect(hOk, &rc);
            m_driver.Click(hOk, {rc.right / 2, rc.bottom / 2});
        });
    }
    static std::string WindowTextOf(HWND hwnd)
    {
        char text[512] = {};
        ::GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    // Loads an outline through Open Outline (the ideas are saved, so no
    // question comes).
    void Load(const std::string& name, const std::string& content)
    {
        // The file lands in the test's own folder and its name becomes the dialog's outline file,
        // shown in the caption. A later Ctrl+S therefore writes to it without asking for a name.
        testenv::WriteFile(Path(name.c_str()), content);
        AnswerFile(Path(name.c_str()));
        Click(IDC_BS_OPEN);
    }
    // Selects the topic with the label (by the keyboard: Home, then Down).
    void SelectTopic(const std::string& label)
    {
        const HTREEITEM hRoot =
            reinterpret_cast<HTREEITEM>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        // An explicit stack walks the tree depth first. Each item pushes its next sibling and then
        // its first child, so the child is popped first and topics are met in the order shown: R,
        // A, A1, A2, B, C for kOutline. The first topic with the label wins, so labels should be
        // unique in an outline.
        std::vector<HTREEITEM> stack{hRoot};
        while (!stack.empty()) {
            const HTREEITEM hItem = stack.back();
            stack.pop_back();
            // Null handles are pushed for "no next sibling" and "no child" alike, and are dropped
            // here; an empty tree also ends this way.
            if (hItem == nullptr)
                continue;
            char text[256] = {};
            TVITEM item;
            item.mask = TVIF_TEXT;
            item.hItem = hItem;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessage(Tree(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
            if (label == text) {
                ::SendMessage(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
                // Selecting a topic leads to its label edit being opened. The callers type or
                // check Edit() right after, so the pending work has to be done before returning.
                m_driver.RunUntilIdle();
                return;
            }
            stack.push_back(reinterpret_cast<HTREEITEM>(
                ::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hItem))));
            stack.push_back(reinterpret_cast<HTREEITEM>(
                ::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hItem))));
        }
        // This marks the test as failed but does not stop it, so the body goes on with whatever
        // topic was selected before.
        ADD_FAILURE() << "no topic " << label;
    }

    std::string m_dir;
    std::string m_strProposed;
    CBrainstormDlg* m_pDlg = nullptr;
    HWND m_hDlg = nullptr;
};

// The outline most key and move cases start from.
constexpr const char* kOutline = "R\r\n\tA\r\n\t\tA1\r\n\t\tA2\r\n\tB\r\n\tC\r\n";

TEST_F(BrainstormTest, OpensWithTheMainIdeaBeingEditedAndTheStoredTime)
{
    // The time has to be in the registry before the dialog runs. SetUp deleted the key, so it is
    // created here, and a failed creation ends the test, since the checks on the time boxes would
    // mean nothing.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kBrainstormKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                             nullptr),
              ERROR_SUCCESS);
    // The seconds are stored as four bytes, lowest first: 0x17 is 23 and 0x0E is 14, and 23 + 14 *
    // 256 = 3607.
    const BYTE seconds[4] = {0x17, 0x0E, 0, 0};  // 3607: 01:00:07
    RegSetValueEx(hKey, kBrainstormTimeValue, 0, REG_BINARY, seconds, sizeof seconds);
    RegCloseKey(hKey);

    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        EXPECT_EQ(WindowText(m_hDlg), "Brainstorming");
        EXPECT_EQ(Topics(), "0:Main Idea");
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(m_driver.Focus(), Edit());
        EXPECT_EQ(WindowText(Box(IDC_BS_HOURS)), "01");
        EXPECT_EQ(WindowText(Box(IDC_BS_MINUTES)), "00");
        EXPECT_EQ(WindowText(Box(IDC_BS_SECONDS)), "07");
        RECT rc{};
        ::GetWindowRect(Box(IDC_BS_COLON1), &rc);
        EXPECT_EQ(rc.right - rc.left, 3);
        EXPECT_EQ(rc.bottom - rc.top, 12);
        // Every button shows its picture.
        for (int nID : {IDC_BS_OPEN, IDC_BS_SAVE, IDC_BS_ADD_TOPIC, IDC_BS_ADD_SUBTOPIC, IDC_BS_REMOVE_TOPIC,
                        IDC_BS_MOVE_LEFT, IDC_BS_MOVE_RIGHT, IDC_BS_MOVE_UP, IDC_BS_MOVE_DOWN, IDC_BS_TIMER,
                        static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
            SCOPED_TRACE(nID);
            EXPECT_NE(::SendMessage(Box(nID), BM_GETIMAGE, IMAGE_ICON, 0), 0);
        }
        EXPECT_TRUE(m_pDlg->IsSaved());
    });
}

// Enter both ends the running edit and opens the edit of a new topic. Three Enters after "Plan"
// thus make three topics; the second one is left without text and gets the eight blanks when the
// third Enter ends its edit.
TEST_F(BrainstormTest, TypedLabelsEmptyOnesAndEsc)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        // The root's label is selected whole: typing replaces it.
        Type("Plan");
        Key(VK_RETURN);  // on the root: a subtopic
        Type("First");
        Key(VK_RETURN);  // a topic after it
        Key(VK_RETURN);  // another, nothing typed in the one before
        Type("Third");
        Key(VK_ESCAPE);  // Esc ends the edit and keeps the text
        EXPECT_EQ(Edit(), nullptr);
        EXPECT_EQ(Topics(), "0:Plan|1:First|1:        |1:Third");
        EXPECT_FALSE(m_pDlg->IsSaved());
        // F2 opens it again; a cleared label becomes eight blanks.
        Key(VK_F2);
        ASSERT_NE(Edit(), nullptr);
        // F2 opens the edit with the label selected whole, so one Delete clears all of "Third".
        // The next F2 ends the edit, and only then is the empty text turned into eight blanks.
        Key(VK_DELETE);
        Key(VK_F2);
        EXPECT_EQ(Edit(), nullptr);
        EXPECT_EQ(Topics(), "0:Plan|1:First|1:        |1:        ");
    });
}

TEST_F(BrainstormTest, TheKeyTableRowByRow)
{
    struct Case {
        const char* id;
        const char* select;  // the topic selected (and being edited) first
        // Sets up the state of the edit: VK_HOME and VK_END drop the selection and place the
        // caret, VK_DELETE empties the box, and VK_F2 closes the edit so that the key meets the
        // tree itself.
        UINT nPreKey;        // pressed before the key (0: none)
        const char* typed;   // typed into the edit before the key
        UINT nKey;
        std::vector<UINT> modifiers;
        const char* topics;  // afterwards; a label being typed counts as its edit's end makes it
        // An empty string means the selection is not checked. The rows that add a topic use it;
        // there the position of the blank label in topics shows where the topic went.
        const char* selected;
        bool bEditing;
    };
    const char* const kNew = "        ";
    // These strings are named variables because the rows keep only their c_str() pointers. Built
    // inside the table as temporaries, they would be gone before the loop reads them.
    const std::string enterRoot = std::string("0:R|1:A|2:A1|2:A2|1:B|1:C|1:") + kNew;
    const std::string enterAfter = std::string("0:R|1:A|2:A1|2:") + kNew + "|2:A2|1:B|1:C";
    const std::string shiftEnter = std::string("0:R|1:A|2:A1|2:A2|1:B|2:") + kNew + "|1:C";
    const std::string deleted = std::string("0:R|1:A|2:A1|2:A2|1:") + kNew + "|1:C";
    // After a removal the direction decides what is selected. Delete on B hands over to the next
    // sibling C, and on A to B. Backspace on B goes back to the previous sibling A, not to the
    // nearer line A2, and on A, which has no previous sibling, to the parent R.
    const Case cases[] = {
        {"Enter on the root adds a subtopic", "R", 0, "", VK_RETURN, {}, enterRoot.c_str(), "", true},
        {"Enter adds a topic after", "A1", 0, "", VK_RETURN, {}, enterAfter.c_str(), "", true},
        {"Shift+Enter adds a subtopic", "B", 0, "", VK_RETURN, {VK_SHIFT}, shiftEnter.c_str(), "", true},
        {"Down while editing moves on", "A", 0, "", VK_DOWN, {}, "0:R|1:A|2:A1|2:A2|1:B|1:C", "A1", true},
        {"Up while editing moves back", "B", 0, "", VK_UP, {}, "0:R|1:A|2:A1|2:A2|1:B|1:C", "A2", true},
        {"Left at the start goes to the parent",
         "B",
         VK_HOME,
         "",
         VK_LEFT,
         {},
         "0:R|1:A|2:A1|2:A2|1:B|1:C",
         "R",
         true},
        {"Left with the text selected is the edit's",
         "B",
         0,
         "",
         VK_LEFT,
         {},
         "0:R|1:A|2:A1|2:A2|1:B|1:C",
         "B",
         true},
        {"Left inside the text is the edit's",
         "B",
         0,
         "xy",
         VK_LEFT,
         {},
         "0:R|1:A|2:A1|2:A2|1:xy|1:C",
         "B",
         true},
        {"Right at the end goes to the first child",
         "A",
         VK_END,
         "",
         VK_RIGHT,
         {},
         "0:R|1:A|2:A1|2:A2|1:B|1:C",
         "A1",
         true},
        {"Right at a leaf edits it again",
         "C",
         VK_END,
         "",
         VK_RIGHT,
         {},
         "0:R|1:A|2:A1|2:A2|1:B|1:C",
         "C",
         true},
        {"Delete while editing is the edit's", "B", 0, "", VK_DELETE, {}, deleted.c_str(), "B", true},
        {"Delete without an edit removes", "B", VK_F2, "", VK_DELETE, {}, "0:R|1:A|2:A1|2:A2|1:C", "C", true},
        {"Alt+Delete removes while editing", "A", 0, "", VK_DELETE, {VK_MENU}, "0:R|1:B|1:C", "B", true},
        {"Alt+Backspace removes backwards",
         "B",
         0,
         "",
         VK_BACK,
         {VK_MENU},
         "0:R|1:A|2:A1|2:A2|1:C",
         "A",
         true},
        {"Backspace in an empty box removes backwards",
         "A",
         VK_DELETE,
         "",
         VK_BACK,
         {},
         "0:R|1:B|1:C",
         "R",
         true},
        {"Backspace in a box with text is the edit's",
         "C",
         0,
         "xy",
         VK_BACK,
         {},
         "0:R|1:A|2:A1|2:A2|1:B|1:x",
         "C",
         true},
        {"F2 ends the edit", "B", 0, "", VK_F2, {}, "0:R|1:A|2:A1|2:A2|1:B|1:C", "B", false},
        {"F2 begins it again", "B", VK_F2, "", VK_F2, {}, "0:R|1:A|2:A1|2:A2|1:B|1:C", "B", true},
        {"Alt+Up moves the branch", "B", 0, "", VK_UP, {VK_MENU}, "0:R|1:B|1:A|2:A1|2:A2|1:C", "B", true},
        {"Alt+Right demotes it", "B", 0, "", VK_RIGHT, {VK_MENU}, "0:R|1:A|2:A1|2:A2|2:B|1:C", "B", true},
        {"Alt+Left promotes it", "A2", 0, "", VK_LEFT, {VK_MENU}, "0:R|1:A|2:A1|1:A2|1:B|1:C", "A2", true},
        {"Alt+Down moves it down", "A", 0, "", VK_DOWN, {VK_MENU}, "0:R|1:B|1:A|2:A1|2:A2|1:C", "A", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each row gets a new dialog and loads the outline afresh, so the changes one key makes
        // cannot reach the next row.
        CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
        Run(dlg, [&] {
            Load("keys.txt", kOutline);
            SelectTopic(c.select);
            // The pre-key and the typed text assume an open edit. If there is none, only this row
            // is given up.
            ASSERT_NE(Edit(), nullptr);
            if (c.nPreKey != 0)
                Key(c.nPreKey);
            if (*c.typed != '\0')
                Type(c.typed);
            Key(c.nKey, c.modifiers);
            EXPECT_EQ(Topics(), c.topics);
            if (*c.selected != '\0') {
                EXPECT_EQ(Selected(), c.selected);
            }
            EXPECT_EQ(Edit() != nullptr, c.bEditing);
            // An open edit that lacks the focus would swallow no keys, so for rows that end in
            // editing both are checked.
            if (c.bEditing && Edit() != nullptr) {
                EXPECT_EQ(m_driver.Focus(), Edit());
            }
        });
    }
}

TEST_F(BrainstormTest, KeysInTheTimeBoxesAreTheBoxes)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Load("keys.txt", kOutline);
        // B is selected on purpose: in the key table the same keys remove or move it. Here the
        // focus is in the minutes box, and the outline must come out untouched and still count as
        // saved.
        SelectTopic("B");
        ::SetFocus(Box(IDC_BS_MINUTES));
        m_driver.RunUntilIdle();
        Key(VK_DELETE);
        Key(VK_BACK, {VK_MENU});
        Key(VK_UP, {VK_MENU});
        EXPECT_EQ(Topics(), "0:R|1:A|2:A1|2:A2|1:B|1:C");
        EXPECT_TRUE(m_pDlg->IsSaved());
    });
}

TEST_F(BrainstormTest, MovesAndTheirNoOpCases)
{
    struct Case {
        // A no-op row repeats the loaded outline in topics. The checks below work out from that
        // comparison whether an edit is expected, so a row needs no flag of its own.
        const char* id;
        const char* outline;
        const char* select;
        int nCommand;
        const char* topics;
    };
    // The tree is R with A and B, A with A1 and A2, A1 with A1x, and B with B1. A1 carries a child
    // to show that a branch moves whole: moved left, A1 goes from depth 2 to 1 and A1x from 3 to
    // 2, while A2 stays under A.
    const char* const kDeep = "R\r\n\tA\r\n\t\tA1\r\n\t\t\tA1x\r\n\t\tA2\r\n\tB\r\n\t\tB1\r\n";
    const Case cases[] = {
        {"left: under the grandparent after the parent", kDeep, "A1", IDC_BS_MOVE_LEFT,
         "0:R|1:A|2:A2|1:A1|2:A1x|1:B|2:B1"},
        {"left on a child of the root", kDeep, "A", IDC_BS_MOVE_LEFT, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"left on the root", kDeep, "R", IDC_BS_MOVE_LEFT, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"right: last child of the previous sibling", kDeep, "A2", IDC_BS_MOVE_RIGHT,
         "0:R|1:A|2:A1|3:A1x|3:A2|1:B|2:B1"},
        {"right without a previous: first child of the next", kDeep, "A1", IDC_BS_MOVE_RIGHT,
         "0:R|1:A|2:A2|3:A1|4:A1x|1:B|2:B1"},
        {"right without siblings", kDeep, "B1", IDC_BS_MOVE_RIGHT, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"up: before the previous sibling", kDeep, "B", IDC_BS_MOVE_UP, "0:R|1:B|2:B1|1:A|2:A1|3:A1x|2:A2"},
        {"up as the first child: last child of the parent's previous", kDeep, "B1", IDC_BS_MOVE_UP,
         "0:R|1:A|2:A1|3:A1x|2:A2|2:B1|1:B"},
        {"up with no earlier uncle", kDeep, "A1", IDC_BS_MOVE_UP, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"down: after the next sibling", kDeep, "A1", IDC_BS_MOVE_DOWN, "0:R|1:A|2:A2|2:A1|3:A1x|1:B|2:B1"},
        {"down as the last child: first child of the parent's next", kDeep, "A2", IDC_BS_MOVE_DOWN,
         "0:R|1:A|2:A1|3:A1x|1:B|2:A2|2:B1"},
        {"down with no later uncle", kDeep, "B1", IDC_BS_MOVE_DOWN, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"up on the root", kDeep, "R", IDC_BS_MOVE_UP, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"remove on the root", kDeep, "R", IDC_BS_REMOVE_TOPIC, "0:R|1:A|2:A1|3:A1x|2:A2|1:B|2:B1"},
        {"remove takes the subtree", kDeep, "A", IDC_BS_REMOVE_TOPIC, "0:R|1:B|2:B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
        Run(dlg, [&] {
            Load("moves.txt", c.outline);
            SelectTopic(c.select);
            // Loading and selecting must leave the ideas saved, or the check after the click could
            // not tell that the command itself changed the state.
            ASSERT_TRUE(m_pDlg->IsSaved());
            Click(c.nCommand);
            EXPECT_EQ(Topics(), c.topics);
            // Every move command marks the ideas unsaved, done or not.
            const bool bMove = c.nCommand != IDC_BS_REMOVE_TOPIC;
            // Only one row may still be saved afterwards, the removal on the root, which does
            // nothing. The comparison with FALSE turns the BOOL into a bool for EXPECT_EQ.
            EXPECT_EQ(m_pDlg->IsSaved() != FALSE, !bMove && std::string(c.select) == "R");
            // A moved topic stays selected; a removed one hands over to its
            // next sibling.
            const bool bRemoved = !bMove && std::string(c.select) != "R";
            // The fixed "B" fits because the one row that really removes takes A, whose next
            // sibling is B. A new removal row for another topic needs its own expected selection.
            EXPECT_EQ(Selected(), bRemoved ? std::string("B") : std::string(c.select));
            // A move that moved opens the copy's edit.
            if (Topics() != Show(ReadIdeaOutline(c.outline))) {
                EXPECT_NE(Edit(), nullptr);
            }
        });
    }
}

TEST_F(BrainstormTest, AMoveCopiesAHundredThousandLevelsWithoutRecursion)
{
    constexpr int kLevels = 100000;
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        // The chain is put in as the tree's own requests: an outline file
        // that deep would hold billions of tabs.
        auto insert = [&](HTREEITEM hParent, const char* label) {
            // Only the text is marked valid in the mask, and TVI_LAST appends after the existing
            // children, so the order of the calls is the order of the siblings.
            TVINSERTSTRUCT request;
            request.hParent = hParent;
            request.hInsertAfter = TVI_LAST;
            request.item.mask = TVIF_TEXT;
            request.item.pszText = const_cast<char*>(label);
            return reinterpret_cast<HTREEITEM>(
                ::SendMessage(Tree(), TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&request)));
        };
        const HTREEITEM hRoot =
            reinterpret_cast<HTREEITEM>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        HTREEITEM hParent = insert(hRoot, "A");
        // Each new item becomes the parent of the next, which makes one chain and no siblings. As
        // an outline file, level n would need n tabs, about 100000 * 100001 / 2 or five billion in
        // all.
        for (int i = 0; i < kLevels; ++i)
            hParent = insert(hParent, "n");
        const HTREEITEM hB = insert(hRoot, "B");
        ::SendMessage(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hB));
        m_driver.RunUntilIdle();
        Click(IDC_BS_MOVE_UP);
        std::vector<CIdeaTopic> moved = m_pDlg->GetTopics();
        // The root, A and B come on top of the chain, hence kLevels + 3. The ASSERT guards the
        // indexed reads that follow.
        ASSERT_EQ(moved.size(), static_cast<size_t>(kLevels) + 3);
        EXPECT_EQ(moved[1].label, "B");
        EXPECT_EQ(moved[2].label, "A");
        // The chain moves down past B as a copy, every level in order.
        SelectTopic("A");
        Click(IDC_BS_MOVE_DOWN);
        moved = m_pDlg->GetTopics();
        ASSERT_EQ(moved.size(), static_cast<size_t>(kLevels) + 3);
        EXPECT_EQ(moved[1].label, "B");
        EXPECT_EQ(moved[2].label, "A");
        // A sits at depth 1 and the first "n" at depth 2, so the last of the 100000 is at 100001.
        EXPECT_EQ(moved.back().nDepth, kLevels + 1);
        EXPECT_EQ(moved.back().label, "n");
    });
}

TEST_F(BrainstormTest, TheCountDownOnTheVirtualClock)
{
    struct Case {
        const char* id;
        const char* hours;
        const char* minutes;
        const char* seconds;
        // The three boxes as one number of seconds, saved when the count-down starts. 00:99:99
        // gives 99 * 60 + 99 = 6039, and shown again that is 01:40:39, since 6039 = 3600 + 40 * 60
        // + 39.
        DWORD nStored;
        const char* firstTick;  // the boxes at the first tick
        // Besides 0, two forms work: 500 skips the checks before the alarm, and any other value
        // must be at least 1500. The subtraction further down is unsigned and would wrap for less.
        DWORD nUntilAlarm;      // milliseconds from the start; 0: not waited for
    };
    const Case cases[] = {
        {"00:00:00 sounds at the next tick", "00", "00", "00", 0, "00:00:00", 500},
        {"00:99:99 is 6039 seconds", "00", "99", "99", 6039, "01:40:39", 0},
        {"no number counts 0", "", "00", "03", 3, "00:00:03", 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The driver's host keeps its list of played waves from row to row, and the checks below
        // count exactly one, so the list starts empty for each row.
        m_driver.Host().ClearPlayedWaves();
        CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
        Run(dlg, [&] {
            ::SetWindowText(Box(IDC_BS_HOURS), c.hours);
            ::SetWindowText(Box(IDC_BS_MINUTES), c.minutes);
            ::SetWindowText(Box(IDC_BS_SECONDS), c.seconds);
            Click(IDC_BS_TIMER);
            EXPECT_TRUE(m_pDlg->IsTimerRunning());
            EXPECT_EQ(::SendMessage(Box(IDC_BS_TIMER), BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_TRUE(::GetWindowLong(Box(IDC_BS_HOURS), GWL_STYLE) & ES_READONLY);
            EXPECT_EQ(ReadBrainstormSeconds(), c.nStored);
            // Ticks come every half second. When the alarm is due at the first tick there is no
            // earlier state to look at, so that row goes straight to the alarm; its firstTick is
            // not read.
            if (c.nUntilAlarm != 500) {
                m_driver.Advance(500);
                EXPECT_EQ(WindowText(Box(IDC_BS_HOURS)) + ":" + WindowText(Box(IDC_BS_MINUTES)) + ":"
                              + WindowText(Box(IDC_BS_SECONDS)),
                          c.firstTick);
                // The colons blink with the ticks.
                EXPECT_FALSE(::IsWindowVisible(Box(IDC_BS_COLON1)));
                m_driver.Advance(500);
                EXPECT_TRUE(::IsWindowVisible(Box(IDC_BS_COLON1)));
                if (c.nUntilAlarm == 0) {
                    // Long: stopped here, the boxes keep what they show.
                    Click(IDC_BS_TIMER);
                    // One second has passed, and 6038 seconds are still 01:40 in hours and
                    // minutes, which are the boxes compared.
                    EXPECT_FALSE(m_pDlg->IsTimerRunning());
                    EXPECT_EQ(WindowText(Box(IDC_BS_HOURS)) + ":" + WindowText(Box(IDC_BS_MINUTES)), "01:40");
                    return;
                }
                // This stops half a second short of the alarm. For 3000, the two ticks above used
                // 1000 and this adds 1500, so 2500 have passed with no sound; the Advance(500)
                // below reaches 3000.
                m_driver.Advance(c.nUntilAlarm - 1000 - 500);
                EXPECT_TRUE(m_pDlg->IsTimerRunning());
                EXPECT_TRUE(m_driver.Host().GetPlayedWaves().empty());
            }
            std::string text;
            // The answer is registered before the clock moves, because the box comes up inside
            // Advance and would otherwise find no answer waiting. The text is copied out and
            // compared afterwards, so a box that never came fails the test as an empty string.
            m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT) {
                text = strText;
                // The alarm sounds while the box is shown.
                EXPECT_EQ(m_driver.Host().GetPlayedWaves().size(), 1u);
                return IDOK;
            });
            m_driver.Advance(500);
            EXPECT_EQ(text, "Time is up!");
            EXPECT_FALSE(m_pDlg->IsTimerRunning());
            EXPECT_EQ(::SendMessage(Box(IDC_BS_TIMER), BM_GETCHECK, 0, 0), BST_UNCHECKED);
            EXPECT_FALSE(::GetWindowLong(Box(IDC_BS_HOURS), GWL_STYLE) & ES_READONLY);
            EXPECT_TRUE(::IsWindowVisible(Box(IDC_BS_COLON1)));
            EXPECT_TRUE(::IsWindowVisible(Box(IDC_BS_COLON2)));
            EXPECT_EQ(WindowText(Box(IDC_BS_SECONDS)), "00");
            // Stopped, the ticks change nothing.
            m_driver.Advance(2000);
            // The count is still one, so two more seconds brought no second alarm. An unexpected
            // second box would have had no answer registered either.
            EXPECT_EQ(m_driver.Host().GetPlayedWaves().size(), 1u);
        });
    }
}

TEST_F(BrainstormTest, CtrlTStopsTheCountDownKeepingTheTimeShown)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Key('T', {VK_CONTROL});
        EXPECT_TRUE(m_pDlg->IsTimerRunning());
        // With nothing stored, the boxes start at nine minutes: 9 * 60 = 540.
        EXPECT_EQ(ReadBrainstormSeconds(), 540u);
        m_driver.Advance(3000);
        Key('T', {VK_CONTROL});
        EXPECT_FALSE(m_pDlg->IsTimerRunning());
        // Three seconds off 540 leave 537, which is 8 * 60 + 57.
        EXPECT_EQ(WindowText(Box(IDC_BS_MINUTES)) + ":" + WindowText(Box(IDC_BS_SECONDS)), "08:57");
        m_driver.Advance(3000);
        EXPECT_EQ(WindowText(Box(IDC_BS_SECONDS)), "57");
        EXPECT_TRUE(m_driver.Host().GetPlayedWaves().empty());
    });
}

TEST_F(BrainstormTest, SaveWritesTheOutlineAndNamesItInTheCaption)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Load("start.txt", "A\r\n\tB\r\n\t\tC\r\n\tD\r\n");
        EXPECT_EQ(WindowText(m_hDlg), "Brainstorming - [start.txt]");
        SelectTopic("D");
        Type("Dee");
        // Saved to the file it came from, the label being typed included.
        Key('S', {VK_CONTROL});
        // The depth is written as leading tabs and every line ends in "\r\n". "Dee" replaced "D"
        // because the edit opens with the label selected whole, and no file dialog had to be
        // answered because the outline already has a name.
        EXPECT_EQ(ReadFile(Path("start.txt")), "A\r\n\tB\r\n\t\tC\r\n\tDee\r\n");
        EXPECT_TRUE(m_pDlg->IsSaved());
        EXPECT_NE(Edit(), nullptr) << "the edit stays open";
    });
}

TEST_F(BrainstormTest, SaveProposesNumberedNamesAlsoAfterACancel)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Type("Idea");
        // The cancelled dialog has already used up number 1, so the next one proposes 2. The
        // outline still has no file name after the Cancel, which is why the second click asks
        // again.
        AnswerFile("");
        Click(IDC_BS_SAVE);
        EXPECT_EQ(m_strProposed, "Brainstorming1");
        EXPECT_TRUE(m_pDlg->GetOutlineFile().IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(Path("Brainstorming1.txt")));
        AnswerFile(Path("ideas.txt"));
        Click(IDC_BS_SAVE);
        EXPECT_EQ(m_strProposed, "Brainstorming2");
        EXPECT_EQ(ReadFile(Path("ideas.txt")), "Idea\r\n");
        EXPECT_EQ(WindowText(m_hDlg), "Brainstorming - [ideas.txt]");
        EXPECT_TRUE(m_pDlg->IsSaved());
    });
}

TEST_F(BrainstormTest, AFailedSaveSaysSoAndStaysUnsaved)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Type("New");
        // A folder that does not exist cannot take the file.
        AnswerFile(Path("missing/new.txt"));
        std::string text;
        // Two answers are waiting in the order they will be needed: first the file dialog, then
        // the box that reports the failure.
        m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT) {
            text = strText;
            return IDOK;
        });
        Click(IDC_BS_SAVE);
        EXPECT_NE(text.find("new.txt"), std::string::npos) << text;
        // The failed save must not create the folder on its own, and the ideas must stay marked
        // unsaved so that closing still asks.
        EXPECT_FALSE(std::filesystem::exists(Path("missing")));
        EXPECT_FALSE(m_pDlg->IsSaved());
    });
}

TEST_F(BrainstormTest, TheUnsavedQuestionEachWay)
{
    struct Case {
        const char* id;
        int nAnswer;
        bool bSaveWorks;
        // IDCANCEL means the dialog closed itself; IDABORT comes from Run, which found it still
        // open after the keys.
        INT_PTR nResult;  // of the run; IDABORT: still open
        bool bWritten;
    };
    const Case cases[] = {
        {"Yes saves and closes", IDYES, true, IDCANCEL, true},
        {"Yes with a failed save stays", IDYES, false, IDABORT, false},
        {"No closes", IDNO, true, IDCANCEL, false},
        {"Cancel stays", IDCANCEL, true, IDABORT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The "Yes" row writes this file and later rows check that it is absent, so it goes before
        // each row. Removing a file that does not exist is no error here.
        std::filesystem::remove(Path("q.txt"));
        CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
        const INT_PTR nResult = Run(dlg, [&] {
            Type("Unsaved");
            std::string question;
            m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT nType) {
                question = strText;
                // The type argument also carries icon and default button bits; the mask leaves
                // only the set of buttons to compare.
                EXPECT_EQ(nType & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
                return c.nAnswer;
            });
            // Only Yes leads on to a file dialog, as these ideas have no file name yet, and only a
            // failed save to a further box. Registering these answers for the other rows would
            // leave them unused.
            if (c.nAnswer == IDYES) {
                AnswerFile(c.bSaveWorks ? Path("q.txt") : Path("missing/q.txt"));
                if (!c.bSaveWorks)
                    m_driver.AnswerMessageBox(IDOK);
            }
            Key(VK_ESCAPE);  // ends the edit
            Key(VK_ESCAPE);  // Cancel
            EXPECT_EQ(question,
                      "The results of brainstorming have not been saved.\nDo you wish to save them?");
        });
        EXPECT_EQ(nResult, c.nResult);
        EXPECT_EQ(std::filesystem::exists(Path("q.txt")), c.bWritten);
    }
}

TEST_F(BrainstormTest, OpenAsksFirstAndAFileThatCannotBeReadChangesNothing)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Type("Keep");
        // No: the file is read in place of the ideas.
        m_driver.AnswerMessageBox(IDNO);
        // The lines end in a bare "\n" here, unlike those Save writes, and are read just as well.
        testenv::WriteFile(Path("other.txt"), "Other\n\tOne\n");
        AnswerFile(Path("other.txt"));
        Key('O', {VK_CONTROL});
        EXPECT_EQ(Topics(), "0:Other|1:One");
        EXPECT_TRUE(m_pDlg->IsSaved());

        SelectTopic("One");
        Type("Changed");
        // A file that cannot be read: said, naming it; the tree, the file
        // name and the unsaved state stay.
        m_driver.AnswerMessageBox(IDNO);
        // The length is given because a plain C string would end at the zero byte. The file really
        // holds three bytes, and the zero among them makes it unreadable as an outline.
        testenv::WriteFile(Path("nul.txt"), std::string("A\0B", 3));
        AnswerFile(Path("nul.txt"));
        std::string text;
        // This is the second box of the step: the IDNO registered above answers the question about
        // unsaved ideas, and this one catches the message about the file.
        m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT) {
            text = strText;
            return IDOK;
        });
        Click(IDC_BS_OPEN);
        EXPECT_NE(text.find("nul.txt"), std::string::npos);
        EXPECT_EQ(Topics(), "0:Other|1:Changed");
        EXPECT_FALSE(m_pDlg->IsSaved());
        EXPECT_EQ(WindowText(m_hDlg), "Brainstorming - [other.txt]");

        // An empty file leaves the main idea to build on.
        m_driver.AnswerMessageBox(IDNO);
        testenv::WriteFile(Path("empty.txt"), "");
        AnswerFile(Path("empty.txt"));
        Click(IDC_BS_OPEN);
        EXPECT_EQ(Topics(), "0:Main Idea");
        // Enter adds a subtopic to the restored root, which shows that the tree can still be
        // edited. The new label is still open and empty, and Topics counts it as the eight blanks
        // it would get.
        Key(VK_RETURN);
        EXPECT_EQ(Topics(), "0:Main Idea|1:        ");
    });
}

TEST_F(BrainstormTest, GenerateMapLeavesTheOutlinesTree)
{
    struct Case {
        const char* id;
        const char* outline;
        const char* tree;  // "text(role)" depth first, children in brackets
    };
    // The document's own central theme is the root's master.
    AddTheme(CDPoint(500, 500));
    // The role numbers come from the document's format map, so they are looked up instead of
    // written into the table, where "m" and "s" stand for them.
    const std::string main = std::to_string(Drawing().GetFormatMap().GetTopicRole());
    const std::string sub = std::to_string(Drawing().GetFormatMap().GetSubTopicRole());
    const Case cases[] = {
        {"only the root", "Alone\r\n", "Alone(1)"},
        {"levels", "A\r\n\tB\r\n\t\tC\r\n\tD\r\n", "A(1)[B(m)[C(s)]D(m)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
        const INT_PTR nResult = Run(dlg, [&] {
            Load("gen.txt", c.outline);
            Key('G', {VK_CONTROL});
        });
        // This ASSERT stands in the test itself, not in a body lambda, so a failure ends the whole
        // test including the rows to come.
        ASSERT_EQ(nResult, IDOK);
        // The tree is moved out of the dialog into the test's hands, so a second DetachResult
        // gives null.
        std::unique_ptr<CShapeTree> pTree = dlg.DetachResult();
        ASSERT_NE(pTree, nullptr);
        EXPECT_EQ(dlg.DetachResult(), nullptr) << "handed over once";
        // Written out depth first.
        std::function<std::string(CShapeTreeItem)> show = [&](CShapeTreeItem item) {
            const CPaint* pShape = item.GetShape();
            std::string role = std::to_string(pShape->GetRole());
            // Role 1 always stays a number, even if the format map should give 1 for main or sub
            // topics, so the root's "(1)" cannot turn into a letter.
            if (role == main && pShape->GetRole() != 1)
                role = "m";
            else if (role == sub && pShape->GetRole() != 1)
                role = "s";
            std::string out = TextOf(pShape) + "(" + role + ")";
            // Siblings follow each other without a separator: A with children B and D, and C under
            // B, gives "A(1)[B(m)[C(s)]D(m)]".
            if (item.GetChildCount() > 0) {
                out += "[";
                for (int i = 0; i < item.GetChildCount(); ++i) {
                    CShapeTreeItem child;
                    item.GetChild(i, child);
                    out += show(child);
                }
                out += "]";
            }
            return out;
        };
        std::string expected = c.tree;
        EXPECT_EQ(show(pTree->GetRoot()), expected);
        // A copy of the page's theme is no member of the page until placed.
        EXPECT_EQ(pTree->GetRoot().GetShape()->GetParent(), nullptr);
        CTransformCells* pXform = pTree->GetRoot().GetShape()->GetTransformCells();
        EXPECT_EQ(pXform->PinX.GetValue(), 0.0);
        EXPECT_EQ(pXform->PinY.GetValue(), 0.0);
        // The shapes were never put on a page and have no parent there, so the test has to delete
        // them itself, and before pTree is gone, since the tree is the way to reach them.
        DeleteUnplacedTreeShapes(pTree->GetRoot());
    }
}

TEST_F(BrainstormTest, AWebAddressInATopicMakesALink)
{
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Type("Root");
        Key(VK_RETURN);
        // The address stands between other words on purpose: the label keeps the whole text, while
        // the link takes only the address.
        Type("see www.example.org today");
        Key('G', {VK_CONTROL});
    });
    std::unique_ptr<CShapeTree> pTree = dlg.DetachResult();
    ASSERT_NE(pTree, nullptr);
    CShapeTreeItem child;
    ASSERT_TRUE(pTree->GetRoot().GetChild(0, child));
    CPaint* pShape = child.GetShape();
    EXPECT_EQ(TextOf(pShape), "see www.example.org today");
    ASSERT_NE(pShape->GetHyperlink(), nullptr);
    EXPECT_EQ(pShape->GetHyperlink()->m_nLinkType, LINK_INTERNET);
    EXPECT_EQ(std::string(pShape->GetHyperlink()->m_strAddress), "www.example.org");
    // The link belongs to the topic that holds the address; the root's text has none and so gets
    // no link.
    EXPECT_EQ(pTree->GetRoot().GetShape()->GetHyperlink(), nullptr);
    DeleteUnplacedTreeShapes(pTree->GetRoot());
}

TEST_F(BrainstormTest, WithoutTheTopicalSetNothingIsMadeAndTheIdeasStay)
{
    // SetUp has already loaded the libraries by now, so this file is missing only for what
    // "Generate Map" itself reads. The message must name it.
    std::filesystem::remove(m_dir + "/MindData/0.tvl");
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    const INT_PTR nResult = Run(dlg, [&] {
        Type("Kept");
        std::string text;
        m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT) {
            text = strText;
            return IDOK;
        });
        Key('G', {VK_CONTROL});
        EXPECT_NE(text.find("0.tvl"), std::string::npos) << text;
        EXPECT_EQ(Topics(), "0:Kept");
    });
    // The failed generation did not close the dialog: the result is the one Run gives when it has
    // to close it, and there is no tree to detach.
    EXPECT_EQ(nResult, IDABORT);
    EXPECT_EQ(dlg.DetachResult(), nullptr);
}

TEST_F(BrainstormTest, TheRunPutsTheMapOnThePageOrLeavesIt)
{
    // Cancel: the page as it was.
    AddTheme(CDPoint(500, 500));
    const int nBefore = Root()->GetMemberCount();
    // RunBrainstorm makes its own dialog, so Run cannot be used and the answer is registered
    // directly with the driver, before the call that shows the dialog.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        m_driver.RunUntilIdle();
        ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(RunBrainstorm(m_Doc, m_View, MindData()));
    EXPECT_EQ(Root()->GetMemberCount(), nBefore);

    // Generate Map: the page holds the theme (a copy of the document's own)
    // and its two branches.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
        m_driver.RunUntilIdle();
        // "Goal" replaces the label of the root being edited. The first Enter adds a subtopic to
        // it and the second a sibling after that, so "One" and "Two" are both children of the
        // root.
        m_driver.TypeText("Goal");
        m_driver.PressKey(VK_RETURN);
        m_driver.TypeText("One");
        m_driver.PressKey(VK_RETURN);
        m_driver.TypeText("Two");
        m_driver.PressKeyWith('G', {VK_CONTROL});
        m_driver.RunUntilIdle();
    });
    EXPECT_TRUE(RunBrainstorm(m_Doc, m_View, MindData()));
    std::vector<std::string> texts;
    // The texts are gathered first and then searched, so the test does not depend on the order in
    // which the shapes were added to the page.
    for (int i = 0; i < Root()->GetMemberCount(); ++i)
        texts.push_back(TextOf(Root()->GetMember(i)));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Goal"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "One"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Two"), texts.end());
}

// F1 opens the dialog's page unless Shift, Ctrl or Alt is held.
TEST_F(BrainstormTest, FOneOpensItsHelpPage)
{
    std::vector<std::string> topics;
    // The handler captures the local list by reference, so the previous one is kept and put back
    // before the test ends; left in place, it would write to a vector that no longer exists.
    const MapHelpHandler previous =
        SetMapHelpHandler([&](const CString& strTopic) { topics.emplace_back(strTopic); });
    CBrainstormDlg dlg(nullptr, &m_Doc, MindData());
    Run(dlg, [&] {
        Key(VK_F1);
        Key(VK_F1, {VK_CONTROL});
        Key(VK_F1, {VK_SHIFT});
    });
    SetMapHelpHandler(previous);
    // Three presses and one entry: the presses with Ctrl and Shift opened nothing.
    EXPECT_EQ(topics, (std::vector<std::string>{"::/HelpHtml/BrainStorm.html"}));
}

// A generation that is cancelled, or fails before it placed anything,
// leaves no shape behind: the run deletes what was not placed (the
// sanitizer's leak check sees any left).
TEST_F(BrainstormTest, AGenerationEndedEarlyLeavesNoShapeBehind)
{
    class CFailingView : public CFakeMapView {
    public:
        // Throwing where the run asks for its progress makes it fail after the dialog has
        // delivered a tree but before any shape is placed.
        CProgressSink* CreateMapProgress() override { throw std::runtime_error("no progress window"); }
    };
    AddTheme(CDPoint(500, 500));
    // Each call registers the answer for one dialog only, so it is repeated before every run.
    // Shift+Enter puts "Two" under "One", so the unplaced tree has three levels to clean up.
    auto typeOutline = [&] {
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
            m_driver.RunUntilIdle();
            m_driver.TypeText("Goal");
            m_driver.PressKey(VK_RETURN);
            m_driver.TypeText("One");
            m_driver.PressKeyWith(VK_RETURN, {VK_SHIFT});
            m_driver.TypeText("Two");
            m_driver.PressKeyWith('G', {VK_CONTROL});
            m_driver.RunUntilIdle();
        });
    };

    typeOutline();
    m_View.m_Progress.m_nCancelAt = 1;
    EXPECT_FALSE(RunBrainstorm(m_Doc, m_View, MindData()));
    // No answer is left over, so the dialog did open and the run ended by the cancelled progress,
    // not by skipping the dialog.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);

    // The first failing run empties the page; the second makes its copies
    // anew and must leave as many shapes alive as there were.
    CFailingView failing;
    // The failing view gets the same document, page and context as m_View, so the run differs only
    // in the exception.
    failing.m_pDoc = m_View.m_pDoc;
    failing.m_pPageGroup = m_View.m_pPageGroup;
    failing.m_pContext = m_View.m_pContext;
    typeOutline();
    EXPECT_THROW(RunBrainstorm(m_Doc, failing, MindData()), std::runtime_error);
    // The baseline is taken after the first failure, and only then is the same run repeated.
    // Shapes hold formula handles, so one left behind by the second run would raise the count.
    const int nAlive = CFormulaHandles::GetLiveCount();
    typeOutline();
    EXPECT_THROW(RunBrainstorm(m_Doc, failing, MindData()), std::runtime_error);
    EXPECT_EQ(CFormulaHandles::GetLiveCount(), nAlive);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

}  // namespace
