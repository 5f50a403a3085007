// The tree view through the driver: its items and their relations, the
// parent's notifications in order for each operation, the label edit, keys,
// what it draws (lines, buttons, the selection) and its scroll bars, and
// trees long and deep enough that a walk per level or per item would show.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Edit.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "platform/user/TreeView.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

// Drives a tree view with messages, keys and mouse clicks, and checks its items, the notifications
// its parent receives, its label edit, its pixels and its scrolling. The fixture makes a parent
// and a tree, and its handler records the notification codes from that tree before handing them to
// a callback the test may set, whose result becomes the parent's answer. Small helpers wrap the
// tree's messages, and Fill builds the sample tree that most tests start from. Item handles belong
// to the tree that gave them, so after MakeTree or a deletion of the items Fill has to run again
// before the members are used.
constexpr int kTreeId = 1236;
// The fixture's default look. TVS_EDITLABELS is what lets the label edit tests open an edit, and
// TVS_SHOWSELALWAYS keeps the selection painted without the focus, which the drawing test turns
// off again.
constexpr DWORD kAllStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS
    | TVS_SHOWSELALWAYS;

// Public: the tables of cases below act on the fixture from lambdas.
class TreeView : public WindowTest {
public:
    using WindowTest::m_driver;

    // The handler reads m_tree at each message, not a copy taken here, so it goes on working after
    // MakeTree has put another tree in place. Messages other than this tree's WM_NOTIFY get no
    // answer from it.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent");
        MakeTree(kAllStyles);
        SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd != m_parent || message != WM_NOTIFY)
                return std::nullopt;
            const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            if (pHeader->hwndFrom != m_tree)
                return std::nullopt;
            // Recorded before the callback runs: if the callback makes the tree send more
            // notifications, those come after this one in the list.
            m_codes.push_back(pHeader->code);
            if (m_onNotify)
                return m_onNotify(pHeader);
            // Without a callback the parent answers 0, which lets selections, expansions and label
            // edits begin.
            return 0;
        });
    }

    // Destroys the former tree first, so there is one at a time and the id stays unique. The item
    // members still hold the old tree's handles until Fill sets them again.
    void MakeTree(DWORD style, RECT rc = {10, 10, 210, 160})
    {
        if (m_tree != nullptr)
            DestroyWindow(m_tree);
        m_tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rc.left,
                                rc.top, rc.right - rc.left, rc.bottom - rc.top, m_parent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kTreeId)), nullptr, nullptr);
        ASSERT_NE(m_tree, nullptr);
    }

    // Appends at the top level unless told otherwise, and returns null when the tree refuses the
    // parent. The mask names only the text, so the other item fields can stay unset.
    HTREEITEM Insert(const char* text, HTREEITEM hParent = TVI_ROOT, HTREEITEM hAfter = TVI_LAST)
    {
        // pszText is not const, so the text goes through a local copy. It ends with this call, and
        // the tree must have taken the text by then.
        std::string copy = text;
        TVINSERTSTRUCT insert;
        insert.hParent = hParent;
        insert.hInsertAfter = hAfter;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = copy.data();
        return reinterpret_cast<HTREEITEM>(
            SendMessage(m_tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    // The relation goes in wParam. The codes that ask about the tree as a whole, such as TVGN_ROOT
    // and TVGN_CARET, need no item and are called with null.
    HTREEITEM Next(HTREEITEM hItem, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(m_tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hItem)));
    }

    std::string Text(HTREEITEM hItem) const
    {
        char buffer[256] = "";
        TVITEM item;
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = hItem;
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        return SendMessage(m_tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) ? buffer : "<none>";
    }

    // Meant for items that still exist: the state is read from the struct without looking at the
    // message's result.
    bool Expanded(HTREEITEM hItem) const
    {
        TVITEM item;
        item.mask = TVIF_STATE | TVIF_HANDLE;
        item.hItem = hItem;
        SendMessage(m_tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return (item.state & TVIS_EXPANDED) != 0;
    }

    // FALSE when the parent refuses the change; an item under collapsed parents is brought into
    // sight by it.
    BOOL Select(HTREEITEM hItem)
    {
        return static_cast<BOOL>(
            SendMessage(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
    }
    // Takes TVE_EXPAND or TVE_COLLAPSE. FALSE for an item without children and when the parent
    // refuses.
    BOOL Expand(HTREEITEM hItem, UINT code)
    {
        return static_cast<BOOL>(SendMessage(m_tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(hItem)));
    }
    HTREEITEM Caret() const { return Next(nullptr, TVGN_CARET); }
    // Null while no label is being edited.
    HWND EditOf() const { return reinterpret_cast<HWND>(SendMessage(m_tree, TVM_GETEDITCONTROL, 0, 0)); }

    // The message takes the item's handle in the first bytes of the rectangle that it then
    // overwrites with the answer. TRUE asks for the label alone, without the indent and button to
    // its left. The item must be showing: one under a collapsed parent has no rectangle, and the
    // expectation fails.
    RECT LabelRect(HTREEITEM hItem) const
    {
        RECT rc{};
        *reinterpret_cast<HTREEITEM*>(&rc) = hItem;
        EXPECT_TRUE(SendMessage(m_tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }

    POINT LabelCentre(HTREEITEM hItem) const
    {
        const RECT rc = LabelRect(hItem);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    // "Main" with children "One" (with "Deep" under it) and "Two", and a
    // second top item "Other": Main expanded, One collapsed.
    void Fill()
    {
        m_main = Insert("Main");
        m_one = Insert("One", m_main);
        m_deep = Insert("Deep", m_one);
        m_two = Insert("Two", m_main);
        m_other = Insert("Other");
        // Expanding needs a child to be there already, so it comes after the inserts.
        Expand(m_main, TVE_EXPAND);
        m_driver.RunUntilIdle();
        // Drops the codes sent while building, so a test's list starts with its own action.
        m_codes.clear();
    }

    // The codes of the current tree in the order they arrived; tests clear it after their set-up
    // steps.
    std::vector<UINT> m_codes;
    // The parent's answer to a notification. A callback that captures a test's locals by reference
    // may only be called while they live.
    std::function<LRESULT(const NMHDR*)> m_onNotify;
    HWND m_parent = nullptr;
    HWND m_tree = nullptr;
    HTREEITEM m_main = nullptr, m_one = nullptr, m_deep = nullptr, m_two = nullptr, m_other = nullptr;
};

// b, then a in front, d at the end and c after b, giving a, b, c, d out of insertion order. That
// tells the three insert positions apart, which plain appending would not.
TEST_F(TreeView, InsertsFirstLastOrAfterAndWalksEveryRelation)
{
    const HTREEITEM b = Insert("b");
    const HTREEITEM a = Insert("a", TVI_ROOT, TVI_FIRST);
    const HTREEITEM d = Insert("d");
    const HTREEITEM c = Insert("c", TVI_ROOT, b);
    const HTREEITEM child = Insert("child", c);
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), a);
    std::vector<std::string> order;
    for (HTREEITEM h = Next(nullptr, TVGN_ROOT); h != nullptr; h = Next(h, TVGN_NEXT))
        order.push_back(Text(h));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Next(c, TVGN_PREVIOUS), b);
    EXPECT_EQ(Next(a, TVGN_PREVIOUS), nullptr);
    EXPECT_EQ(Next(c, TVGN_CHILD), child);
    EXPECT_EQ(Next(child, TVGN_PARENT), c);
    EXPECT_EQ(Next(a, TVGN_PARENT), nullptr) << "the top level has no parent item";
    EXPECT_EQ(Next(c, TVGN_NEXTVISIBLE), d) << "collapsed: the child is not shown";
    const HTREEITEM x = Insert("x", child);
    EXPECT_EQ(Next(child, TVGN_CHILD), x);
    // The address of a local stands in for a handle that the tree never gave out; it must be
    // refused by lookup, without being treated as an item.
    EXPECT_EQ(Insert("orphan", reinterpret_cast<HTREEITEM>(&order)), nullptr) << "no such parent";
    // The four top items, child and x; the refused orphan is not counted.
    EXPECT_EQ(SendMessage(m_tree, TVM_GETCOUNT, 0, 0), 6);

    // The item goes with its subtree; a stale handle is refused.
    EXPECT_TRUE(SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c)));
    // c takes child and x with it, so 6 - 3 = 3 remain and b and d become neighbours.
    EXPECT_EQ(SendMessage(m_tree, TVM_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Next(b, TVGN_NEXT), d);
    EXPECT_EQ(Next(d, TVGN_PREVIOUS), b);
    EXPECT_FALSE(SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child)));
    EXPECT_EQ(Text(child), "<none>");

    TVITEM item;
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = b;
    item.pszText = const_cast<char*>("renamed");
    EXPECT_TRUE(SendMessage(m_tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Text(b), "renamed");
    // TVI_ROOT stands for the whole tree and empties it.
    EXPECT_TRUE(SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(SendMessage(m_tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), nullptr);
}

// Each operation and the notifications it sends, in order.
TEST_F(TreeView, NotifiesTheParentInOrderForEachOperation)
{
    struct Case {
        const char* name;
        // The cases take the fixture as an argument and read its handles only when run, since Fill
        // replaces them for every case.
        std::function<void(TreeView&)> run;
        std::vector<UINT> codes;
    };
    const std::vector<Case> cases = {
        {"select", [](TreeView& t) { t.Select(t.m_two); }, {TVN_SELCHANGING, TVN_SELCHANGED}},
        {"select the selected",
         [](TreeView& t) {
             // Selects and clears first, so that the list shows what the second, idle selection
             // sends: nothing.
             t.Select(t.m_two);
             t.m_codes.clear();
             t.Select(t.m_two);
         },
         {}},
        {"expand", [](TreeView& t) { t.Expand(t.m_one, TVE_EXPAND); }, {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}},
        {"expand the expanded", [](TreeView& t) { t.Expand(t.m_main, TVE_EXPAND); }, {}},
        {"expand a leaf", [](TreeView& t) { EXPECT_FALSE(t.Expand(t.m_two, TVE_EXPAND)); }, {}},
        {"collapse over the selection",
         [](TreeView& t) {
             // Two disappears under Main, so the selection has to move. Its two notifications fall
             // between the expanding pair, before the collapse is reported as done.
             t.Select(t.m_two);
             t.m_codes.clear();
             t.Expand(t.m_main, TVE_COLLAPSE);
         },
         {TVN_ITEMEXPANDING, TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDED}},
        {"delete the selection",
         [](TreeView& t) {
             // The deleted item is the selected one, so the selection passes to its next sibling
             // and the parent hears of that change.
             t.Select(t.m_one);
             t.m_codes.clear();
             SendMessage(t.m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(t.m_one));
             EXPECT_EQ(t.Caret(), t.m_two) << "the next sibling";
         },
         {TVN_SELCHANGING, TVN_SELCHANGED}},
        {"delete another",
         [](TreeView& t) { SendMessage(t.m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(t.m_other)); },
         {}},
        {"click a label",
         [](TreeView& t) { t.m_driver.Click(t.m_tree, t.LabelCentre(t.m_two)); },
         {NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}},
        {"click a button",
         [](TreeView& t) {
             // The button stands to the left of the label, so 10 pixels left of it hits the
             // button, not the text. The click toggles One and leaves the selection alone, hence
             // no TVN_SELCHANGING.
             const RECT rc = t.LabelRect(t.m_one);
             t.m_driver.Click(t.m_tree, {rc.left - 10, (rc.top + rc.bottom) / 2});
             t.m_driver.RunUntilIdle();
             EXPECT_TRUE(t.Expanded(t.m_one));
         },
         {NM_CLICK, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}},
        {"key down",
         [](TreeView& t) {
             // Starts from Main so that VK_DOWN has somewhere to go; TVN_KEYDOWN comes before the
             // selection moves.
             t.Select(t.m_main);
             t.m_codes.clear();
             SetFocus(t.m_tree);
             t.m_driver.PressKey(VK_DOWN);
         },
         {TVN_KEYDOWN, TVN_SELCHANGING, TVN_SELCHANGED}},
        {"edit and end",
         [](TreeView& t) {
             // Nothing is selected yet, so editing Main first selects it, which is why the
             // selection pair comes before TVN_BEGINLABELEDIT.
             SendMessage(t.m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(t.m_main));
             SendMessage(t.m_tree, TVM_ENDEDITLABELNOW, FALSE, 0);
         },
         {TVN_SELCHANGING, TVN_SELCHANGED, TVN_BEGINLABELEDIT, TVN_ENDLABELEDIT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh tree, whatever the last one expanded, selected or
        // deleted. Fill clears the codes afterwards, so this deletion does not show in the list.
        SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        Fill();
        c.run(*this);
        // Clicks and keys are worked off here; reading the codes sooner could miss some.
        m_driver.RunUntilIdle();
        EXPECT_EQ(Names(m_codes), Names(c.codes));
    }
}

TEST_F(TreeView, TheParentMayRefuseASelectionOrAnExpansion)
{
    Fill();
    // The comparison gives 1 for the two asking codes, and a result other than 0 means no. Neither
    // the selection nor the expansion may then take place.
    m_onNotify = [](const NMHDR* p) -> LRESULT {
        return p->code == TVN_SELCHANGING || p->code == TVN_ITEMEXPANDING;
    };
    EXPECT_FALSE(Select(m_two));
    EXPECT_EQ(Caret(), nullptr);
    EXPECT_FALSE(Expand(m_one, TVE_EXPAND));
    EXPECT_FALSE(Expanded(m_one));
}

TEST_F(TreeView, SelectingAHiddenItemShowsIt)
{
    Fill();
    EXPECT_TRUE(Select(m_deep));
    EXPECT_TRUE(Expanded(m_one));
    // One was collapsed, so before the selection its next visible item was Two; Deep now stands
    // between them.
    EXPECT_EQ(Next(m_one, TVGN_NEXTVISIBLE), m_deep);
}

// The ways to end an edit fall into two groups: accepting ones hand over "typed", while Esc and a
// cancel hand over a null text. The label changes only if there is a text and the parent answers
// TRUE; the cancelled cases answer TRUE as well and still keep "Two".
TEST_F(TreeView, TheLabelEditHandsItsTextToTheParent)
{
    Fill();
    struct Case {
        const char* name;
        std::function<void(TreeView&, HWND)> end;  // given the edit
        LRESULT answer;
        const char* seen;  // the text the parent was given, null when cancelled
        const char* label;
    };
    const std::vector<Case> cases = {
        {"end now, accepted", [](TreeView& t, HWND) { SendMessage(t.m_tree, TVM_ENDEDITLABELNOW, FALSE, 0); },
         TRUE, "typed", "typed"},
        {"end now, not taken",
         [](TreeView& t, HWND) { SendMessage(t.m_tree, TVM_ENDEDITLABELNOW, FALSE, 0); }, FALSE, "typed",
         "Two"},
        {"cancelled", [](TreeView& t, HWND) { SendMessage(t.m_tree, TVM_ENDEDITLABELNOW, TRUE, 0); }, TRUE,
         nullptr, "Two"},
        {"Enter", [](TreeView& t, HWND) { t.m_driver.PressKey(VK_RETURN); }, TRUE, "typed", "typed"},
        {"Esc", [](TreeView& t, HWND) { t.m_driver.PressKey(VK_ESCAPE); }, TRUE, nullptr, "Two"},
        {"focus elsewhere", [](TreeView& t, HWND) { SetFocus(t.m_tree); }, TRUE, "typed", "typed"},
        {"click elsewhere", [](TreeView& t, HWND) { t.m_driver.Click(t.m_tree, t.LabelCentre(t.m_main)); },
         TRUE, "typed", "typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVITEM item;
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = m_two;
        // An accepted case leaves "typed" behind, so the label is put back before the next one.
        item.pszText = const_cast<char*>("Two");
        SendMessage(m_tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
        std::optional<std::string> seen;
        // Also tells a cancelled edit from one that never reported its end: both leave seen empty,
        // but only the first sets this flag.
        bool bEditAlive = false;
        m_onNotify = [&](const NMHDR* p) -> LRESULT {
            if (p->code != TVN_ENDLABELEDIT)
                return 0;
            const auto* pInfo = reinterpret_cast<const NMTVDISPINFO*>(p);
            EXPECT_EQ(pInfo->item.hItem, m_two);
            // A null text is how a cancel arrives, and it must not be made into a string.
            seen = pInfo->item.pszText != nullptr ? std::optional<std::string>(pInfo->item.pszText)
                                                  : std::nullopt;
            bEditAlive = IsWindow(EditOf()) != FALSE;
            return c.answer;
        };
        const HWND hwndEdit =
            reinterpret_cast<HWND>(SendMessage(m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_two)));
        ASSERT_NE(hwndEdit, nullptr);
        // The edit takes the focus at once, which the Enter and Esc cases need for their keys to
        // reach it.
        EXPECT_EQ(GetFocus(), hwndEdit);
        EXPECT_EQ(EditOf(), hwndEdit);
        SetWindowText(hwndEdit, "typed");
        c.end(*this, hwndEdit);
        m_driver.RunUntilIdle();
        EXPECT_EQ(seen.has_value(), c.seen != nullptr);
        if (c.seen != nullptr && seen) {
            EXPECT_EQ(*seen, c.seen);
        }
        EXPECT_TRUE(bEditAlive) << "the parent can still read the edit";
        // Alive during TVN_ENDLABELEDIT and gone afterwards, so the parent has to read it within
        // the notification.
        EXPECT_FALSE(IsWindow(hwndEdit));
        EXPECT_EQ(EditOf(), nullptr);
        EXPECT_EQ(Text(m_two), c.label);
        // The callback refers to locals of this pass, which end here.
        m_onNotify = nullptr;
    }
}

TEST_F(TreeView, TheParentShapesTheEditAndReopensItFromTheEnd)
{
    Fill();
    int nEnds = 0;
    m_onNotify = [&](const NMHDR* p) -> LRESULT {
        if (p->code == TVN_BEGINLABELEDIT) {
            const HWND hwndEdit = EditOf();
            // The edit already exists when TVN_BEGINLABELEDIT is sent, so the parent can reach it
            // through the tree. The SetWindowPos that follows moves and sizes nothing;
            // SWP_FRAMECHANGED makes the window take in its new style.
            SetWindowLong(hwndEdit, GWL_STYLE,
                          GetWindowLong(hwndEdit, GWL_STYLE) | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN);
            SetWindowPos(hwndEdit, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        // The count goes up only for end notifications, and just the first reopens the edit.
        // Without that limit each end would start another edit. The new edit begins while the old
        // one is still being ended, and that ending must not take the new one down with it.
        if (p->code == TVN_ENDLABELEDIT && ++nEnds == 1)
            SendMessage(m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_one));
        return 0;
    };
    ASSERT_NE(SendMessage(m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_one)), 0);
    EXPECT_TRUE(GetWindowLong(EditOf(), GWL_STYLE) & ES_MULTILINE);
    SendMessage(m_tree, TVM_ENDEDITLABELNOW, FALSE, 0);
    ASSERT_NE(EditOf(), nullptr) << "editing began again";
    EXPECT_EQ(GetFocus(), EditOf());
    // From here the parent refuses new edits and lets the open one end without starting another.
    m_onNotify = [](const NMHDR* p) -> LRESULT { return p->code == TVN_BEGINLABELEDIT; };
    SendMessage(m_tree, TVM_ENDEDITLABELNOW, FALSE, 0);
    EXPECT_EQ(SendMessage(m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_two)), 0) << "refused";
    EXPECT_EQ(EditOf(), nullptr);
}

// Typing widens the label edit so its first character stays in sight; past
// the tree's right edge it scrolls instead.
TEST_F(TreeView, TheLabelEditWidensWithItsTextWithinTheTree)
{
    Fill();
    const HWND hwndEdit =
        reinterpret_cast<HWND>(SendMessage(m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_two)));
    ASSERT_NE(hwndEdit, nullptr);
    // Measures the window, frame included, in screen coordinates.
    auto width = [&] {
        RECT rc{};
        GetWindowRect(hwndEdit, &rc);
        return rc.right - rc.left;
    };
    // The x of the first character within the edit. It turns negative once the text has scrolled
    // left, so the low word must be read as signed.
    auto firstCharX = [&] { return static_cast<SHORT>(LOWORD(SendMessage(hwndEdit, EM_POSFROMCHAR, 0, 0))); };
    const int cxStart = width();
    // The text is typed key by key rather than set, since growing with the input is what is
    // tested.
    m_driver.TypeText("Mountains");
    m_driver.RunUntilIdle();
    const int cxWord = width();
    EXPECT_GT(cxWord, cxStart);
    EXPECT_GE(firstCharX(), 0) << "the start is not scrolled away";
    m_driver.TypeText(" and valleys");
    m_driver.RunUntilIdle();
    EXPECT_GT(width(), cxWord);
    EXPECT_GE(firstCharX(), 0);
    // Long enough to outgrow the tree, so widening has to stop and scrolling take over.
    m_driver.TypeText(" and rivers and lakes and forests and plains");
    m_driver.RunUntilIdle();
    RECT rcEdit{};
    GetWindowRect(hwndEdit, &rcEdit);
    RECT rcTree{};
    GetClientRect(m_tree, &rcTree);
    // Treats the rectangle as two points and maps them to the screen, where the edit's rectangle
    // already is; without this the two could not be compared.
    MapWindowPoints(m_tree, nullptr, reinterpret_cast<POINT*>(&rcTree), 2);
    // One pixel of leeway for the edit's frame past the client edge.
    EXPECT_LE(rcEdit.right, rcTree.right + 1) << "no wider than the tree";
    EXPECT_LT(firstCharX(), 0) << "the rest scrolls";
    SendMessage(m_tree, TVM_ENDEDITLABELNOW, FALSE, 0);
}

// The edited item is Deep but its parent One is deleted, so the tree has to notice that the edit's
// item lies inside the subtree. Editing had selected Deep; the selection passes to the sibling
// after One.
TEST_F(TreeView, DeletingTheEditedItemEndsItsEdit)
{
    Fill();
    const HWND hwndEdit =
        reinterpret_cast<HWND>(SendMessage(m_tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_deep)));
    ASSERT_NE(hwndEdit, nullptr);
    SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_one));
    EXPECT_FALSE(IsWindow(hwndEdit));
    EXPECT_EQ(Caret(), m_two);
}

TEST_F(TreeView, KeysMoveExpandAndCollapse)
{
    Fill();
    m_driver.Click(m_tree, {100, 140});  // below the rows: activates, focuses
    m_driver.RunUntilIdle();
    Select(m_main);
    struct Step {
        UINT vk;
        HTREEITEM* pCaret;
        bool bOneExpanded;
    };
    // Right first expands One and only then steps to Deep; left goes from Deep to One, collapses
    // it, and only then goes to Main. Up on the first item stays put, page down reaches Other
    // since the four rows fit on one page, and VK_ADD on an item without children changes nothing.
    // Each step starts where the last ended.
    const std::vector<Step> steps = {
        {VK_DOWN, &m_one, false},   {VK_RIGHT, &m_one, true},  {VK_RIGHT, &m_deep, true},
        {VK_LEFT, &m_one, true},    {VK_LEFT, &m_one, false},  {VK_LEFT, &m_main, false},
        {VK_END, &m_other, false},  {VK_HOME, &m_main, false}, {VK_UP, &m_main, false},
        {VK_NEXT, &m_other, false}, {VK_ADD, &m_other, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        m_driver.PressKey(steps[i].vk);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Text(Caret()), Text(*steps[i].pCaret));
        EXPECT_EQ(Expanded(m_one), steps[i].bOneExpanded);
    }
    // The selection is on Other by now, and F2 opens its label.
    m_driver.PressKey(VK_F2);
    m_driver.RunUntilIdle();
    EXPECT_NE(EditOf(), nullptr);
}

// What the tree draws, read back pixel by pixel.
TEST_F(TreeView, DrawsLinesButtonsAndTheSelection)
{
    Fill();
    Select(m_two);
    SetFocus(m_tree);
    m_driver.RunUntilIdle();
    // The size of the tree's window, 200 by 150, so client coordinates from LabelRect can be used
    // as pixel positions.
    pixeltest::PixelCanvas image(200, 150);
    ReadImage(m_tree, image);
    const RECT rcOne = LabelRect(m_one);
    const RECT rcTwo = LabelRect(m_two);
    const int indent = static_cast<int>(SendMessage(m_tree, TVM_GETINDENT, 0, 0));
    // The middle of the indent column just left of the label, where both the button and the line
    // of a sibling stand. With an indent of 19 it is 11 pixels left of the label: 1 + 19 - 9.
    const int xButton = rcOne.left - 1 - indent + indent / 2;
    const int yOne = (rcOne.top + rcOne.bottom) / 2;
    // One's button: a frame, the minus bar and, collapsed, the plus bar.
    EXPECT_EQ(image.Pixel(xButton - 4, yOne), GetSysColor(COLOR_GRAYTEXT));
    // Two pixels left of the centre lies on the horizontal bar, and two above it on the upright
    // one that only a plus has.
    EXPECT_EQ(image.Pixel(xButton - 2, yOne), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(image.Pixel(xButton, yOne - 2), GetSysColor(COLOR_WINDOWTEXT)) << "collapsed: a plus";
    // Two has no button: the line comes down to it and turns right.
    const int yTwo = (rcTwo.top + rcTwo.bottom) / 2;
    int nDots = 0;
    for (int y = rcTwo.top; y <= yTwo; ++y)
        nDots += image.Pixel(xButton, y) == GetSysColor(COLOR_GRAYTEXT);
    // Every other pixel is set in a dotted line, so about half the rows down to the middle of Two
    // must have the line's colour.
    EXPECT_GE(nDots, (yTwo - rcTwo.top) / 2) << "a dotted line down to Two";
    // A line running on below the middle of Two would promise another sibling.
    EXPECT_EQ(image.Pixel(xButton, rcTwo.bottom - 1), GetSysColor(COLOR_WINDOW)) << "Two is the last child";
    int nRight = 0;
    for (int x = xButton + 1; x < rcTwo.left; ++x)
        nRight += image.Pixel(x, yTwo) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_GE(nRight, 3);
    // The selected label in the highlight while the tree has the focus,
    // in the face colour without it (TVS_SHOWSELALWAYS).
    EXPECT_EQ(image.Pixel(rcTwo.right - 2, rcTwo.top + 2), GetSysColor(COLOR_HIGHLIGHT));
    // One is not selected and keeps the plain background, so the highlight is not simply painted
    // behind every label.
    EXPECT_EQ(image.Pixel(rcOne.right - 2, rcOne.top + 2), GetSysColor(COLOR_WINDOW));

    // Two changes for one picture: One gets its minus, and the tree loses the focus.
    Expand(m_one, TVE_EXPAND);
    SetFocus(m_parent);
    m_driver.RunUntilIdle();
    ReadImage(m_tree, image);
    EXPECT_EQ(image.Pixel(xButton, yOne - 2), GetSysColor(COLOR_WINDOW)) << "expanded: a minus";
    // Deep now takes the row below One and Two has moved down, so the earlier rectangle no longer
    // fits.
    const RECT rcTwoNow = LabelRect(m_two);
    EXPECT_EQ(image.Pixel(rcTwoNow.right - 2, rcTwoNow.top + 2), GetSysColor(COLOR_3DFACE));

    // A new tree without TVS_SHOWSELALWAYS, which starts empty and without the focus; Fill must
    // run again because the handles belonged to the old one.
    MakeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    Fill();
    Select(m_two);
    m_driver.RunUntilIdle();
    ReadImage(m_tree, image);
    const RECT rcPlain = LabelRect(m_two);
    EXPECT_EQ(image.Pixel(rcPlain.right - 2, rcPlain.top + 2), GetSysColor(COLOR_WINDOW))
        << "without the focus nor TVS_SHOWSELALWAYS the selection is not shown";
}

// A label's width depends on the font, so one measured before the change must not be used after
// it, not even for an item that was out of sight at the time.
TEST_F(TreeView, ANewFontMeasuresEveryLabelAgain)
{
    Fill();
    Expand(m_one, TVE_EXPAND);
    const RECT rcSmall = LabelRect(m_deep);
    Expand(m_one, TVE_COLLAPSE);  // Deep hidden while the font changes
    HFONT hFont = CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessage(m_tree, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    Expand(m_one, TVE_EXPAND);
    const RECT rcLarge = LabelRect(m_deep);
    // At least half as wide again: a width kept from the small font would fail here, though the
    // row height had grown.
    EXPECT_GT(rcLarge.right - rcLarge.left, (rcSmall.right - rcSmall.left) * 3 / 2);
    EXPECT_GT(rcLarge.bottom - rcLarge.top, rcSmall.bottom - rcSmall.top);
    // WM_SETFONT leaves the font with the caller, and the tree goes on using it, so the window is
    // destroyed first.
    DestroyWindow(m_tree);
    m_tree = nullptr;
    DeleteObject(hFont);
}

TEST_F(TreeView, ScrollBarsComeWithLongAndWideTrees)
{
    Fill();
    // Four rows fit, so the tree starts without a bar and must add it by itself later.
    EXPECT_FALSE(GetWindowLong(m_tree, GWL_STYLE) & WS_VSCROLL);
    HTREEITEM hLast = nullptr;
    for (int i = 0; i < 40; ++i)
        hLast = Insert(("Item " + std::to_string(i)).c_str());
    // This label is hidden until Two is expanded, and only then makes the tree too wide.
    Insert("A label far too long to fit in the narrow window of this tree", m_two);
    Expand(m_two, TVE_EXPAND);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(GetWindowLong(m_tree, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowLong(m_tree, GWL_STYLE) & WS_HSCROLL);
    Select(hLast);
    RECT rcClient{};
    GetClientRect(m_tree, &rcClient);
    const RECT rc = LabelRect(hLast);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, rcClient.bottom) << "the selection is scrolled into view";
    EXPECT_GT(GetScrollPos(m_tree, SB_VERT), 0);
    // Back at the top the first visible item must be Main again, so position and rows agree.
    SendMessage(m_tree, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(GetScrollPos(m_tree, SB_VERT), 0);
    EXPECT_EQ(Next(nullptr, TVGN_FIRSTVISIBLE), m_main);
    const LONG xBefore = LabelRect(m_main).left;
    // SB_LINEDOWN has the same value as SB_LINERIGHT. One step right moves the labels left by some
    // pixels.
    SendMessage(m_tree, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_GT(GetScrollPos(m_tree, SB_HORZ), 0);
    EXPECT_LT(LabelRect(m_main).left, xBefore);
}

// Sets no time limit, but a slow structure would make it crawl: walking the siblings for each
// append would take about 50000 * 49999 / 2, or 1.25 billion steps.
TEST_F(TreeView, FiftyThousandItemsStayUsable)
{
    for (int i = 0; i < 50000; ++i)
        Insert(("Node " + std::to_string(i)).c_str());
    m_driver.RunUntilIdle();
    // Activates the tree and gives it the focus, without which the keys would not arrive.
    m_driver.Click(m_tree, {5, 5});
    m_driver.RunUntilIdle();
    // Starts from the first item whatever the click selected, so VK_END has the whole list to
    // cross.
    Select(Next(nullptr, TVGN_ROOT));
    m_driver.PressKey(VK_END);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Text(Caret()), "Node 49999");
    m_driver.PressKey(VK_PRIOR);
    m_driver.RunUntilIdle();
    EXPECT_NE(Text(Caret()), "Node 49999");
    EXPECT_TRUE(SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(SendMessage(m_tree, TVM_GETCOUNT, 0, 0), 0);
}

// One item per level, each the only child of the last. Even at 100 bytes a frame, a call per level
// would need 10 MB of stack, so selecting, measuring, collapsing and freeing must work by loops.
TEST_F(TreeView, AHundredThousandLevelsNeedNoRecursion)
{
    constexpr int kLevels = 100000;
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hTop = nullptr;
    for (int i = 0; i < kLevels; ++i) {
        TVINSERTSTRUCT insert;
        insert.hParent = hParent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_STATE;
        insert.item.pszText = const_cast<char*>("Level");
        // Inserted as already expanded, so the whole chain opens without an expand message per
        // level; stateMask names the bit that counts.
        insert.item.state = TVIS_EXPANDED;
        insert.item.stateMask = TVIS_EXPANDED;
        hParent = reinterpret_cast<HTREEITEM>(
            SendMessage(m_tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
        ASSERT_NE(hParent, nullptr);
        if (hTop == nullptr)
            hTop = hParent;
    }
    // The deepest item is the worst case for anything that climbs through the parents.
    EXPECT_TRUE(Select(hParent));
    m_driver.RunUntilIdle();
    const RECT rc = LabelRect(hParent);
    RECT rcClient{};
    GetClientRect(m_tree, &rcClient);
    // At this depth the indent alone is far wider than the window, so the label is in sight only
    // if the tree scrolled sideways to it.
    EXPECT_GE(rc.left, 0);
    EXPECT_LT(rc.left, rcClient.right) << "scrolled to the deepest label";
    // The selection is at the other end of the chain, so the tree has to find that it lies under
    // the collapsed item and move it there.
    EXPECT_TRUE(Expand(hTop, TVE_COLLAPSE));
    EXPECT_EQ(Caret(), hTop) << "the collapse took the selection up";
    m_driver.RunUntilIdle();
    // Frees the chain from the top through TVM_DELETEITEM; the loop below builds it again so that
    // destroying the window has to free it as well.
    EXPECT_TRUE(SendMessage(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hTop)));
    EXPECT_EQ(SendMessage(m_tree, TVM_GETCOUNT, 0, 0), 0);
    // The last handle died with the deletion, so the first pass starts at TVI_ROOT and later ones
    // go under the item just made.
    for (int i = 0; i < kLevels; ++i)
        hParent = Insert("Again", i == 0 ? TVI_ROOT : hParent);
    DestroyWindow(m_tree);  // freed with the window
    m_tree = nullptr;
}

}  // namespace
}  // namespace wmtest
