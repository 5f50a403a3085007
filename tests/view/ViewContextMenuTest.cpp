// The object context menu through the real view in its frame: the items per
// role of the first selected object, its actions (at most ten, separators
// between them, checks, hostile rows), nothing while the view holds the
// pointer, the place Shift+F10 opens it at, and a chosen item reaching the
// view through the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/Menu.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/SystemValues.h"
#include "resources/ViewIds.h"
#include "tests/view/FakeHyperlinkDialog.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using Items = std::vector<std::string>;

// One line per item: its text, "-" for a separator, "text>n" for a popup of
// n items; "[x]" before a checked item.
Items Describe(HMENU hMenu)
{
    Items items;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        // A popup's state holds its item count in the high byte.
        const HMENU hSub = ::GetSubMenu(hMenu, i);
        const UINT nState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & (hSub ? 0xFFu : ~0u);
        if ((nState & MF_SEPARATOR) != 0) {
            items.emplace_back("-");
            continue;
        }
        char szText[1024] = {};
        ::GetMenuString(hMenu, static_cast<UINT>(i), szText, sizeof(szText), MF_BYPOSITION);
        std::string strItem = (nState & MF_CHECKED) != 0 ? "[x]" : "";
        strItem += szText;
        if (hSub != nullptr)
            strItem += ">" + std::to_string(::GetMenuItemCount(hSub));
        items.push_back(strItem);
    }
    return items;
}

// The general items of menu 220 once "&Insert" and its separator are gone.
const Items kGeneral = {"Cut", "Copy",      "Paste",      "&Delete\tDel",
                        "-",   "For&mat>3", "&Figure>12", "HyperLink>2"};

Items Join(Items first, const Items& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct Row {
    const char* text;  // null: a separator row
    bool bChecked;
};

class ViewContextMenu : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }

    // Opens the menu at the screen point through WM_CONTEXTMENU and reads
    // it (the ids of its items, the popup's screen rectangle); the menu is
    // closed without a choice.
    Items Open(CPoint ptScreen, RECT* prcPopup = nullptr, std::vector<UINT>* pIds = nullptr)
    {
        Items items;
        bool bOpened = false;
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            bOpened = true;
            const HMENU hMenu = ::GetTrackedPopupMenu();
            items = Describe(hMenu);
            if (pIds != nullptr)
                for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
                    pIds->push_back(::GetMenuItemID(hMenu, i));
            const auto popups = platform::GetMenuLoopPopups();
            if (prcPopup != nullptr && !popups.empty())
                ::GetWindowRect(popups[0].hwnd, prcPopup);
            m_hOwner = platform::GetMenuLoopOwner();
            // Whether the popup's first paint reached the screen before the
            // loop first waited.
            m_bPresented = false;
            for (const auto& presented : m_driver.Host().GetPresented())
                m_bPresented = m_bPresented || (!popups.empty() && presented.hwnd == popups[0].hwnd);
            ::EndMenu();
        });
        m_driver.Host().ClearPresented();
        AskForMenu(ptScreen);
        EXPECT_TRUE(bOpened);
        return items;
    }
    void AskForMenu(CPoint ptScreen)
    {
        View()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ViewHwnd()),
                            MAKELONG(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y)));
        Pump();
    }
    Items OpenOn(CPaint* pObject, std::vector<UINT>* pIds = nullptr)
    {
        View()->DeselectAll();
        if (pObject != nullptr)
            View()->SelectShape(pObject);
        return Open(CPoint(100, 100), nullptr, pIds);
    }
    static void SetRows(CPaint* pObject, const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            auto pAction = std::make_unique<CShapeAction>();
            pAction->Action.SetValue(row.text == nullptr ? 1.0 : 0.0);
            pAction->Menu.SetText(row.text != nullptr ? row.text : "line");
            pAction->Checked.SetValue(static_cast<BYTE>(row.bChecked ? 1 : 0));
            pObject->GetActions().push_back(std::move(pAction));
        }
    }

    HWND m_hOwner = nullptr;
    bool m_bPresented = false;
};

TEST_F(ViewContextMenu, ItemsFollowTheRoleOfTheFirstSelectedObject)
{
    const Items kMainForms = {"Change Branch Form>11"};
    const Items kSubForms = {"Change Branch Form>4"};
    const Items kBranchMiddle = {"-", "Add Branch", "Detach", "-"};
    const Items kBranchEnd = {"-", "Remove Symbols", "-"};
    struct Case {
        const char* id;
        int nRole;
        const char* pszNote;
        int nKind;  // 0 a box, 1 a guide, 2 an OLE object
        Items expected;
    };
    const Case cases[] = {
        {"main branch with a note", 3, "note", 0,
         Join(Join(Join(kMainForms, kBranchMiddle), {"Edit Text Note", "Delete Text Note"}),
              Join(kBranchEnd, kGeneral))},
        {"sub-branch without a note", 5, nullptr, 0,
         Join(Join(Join(kSubForms, kBranchMiddle), {"Add Text Note"}), Join(kBranchEnd, kGeneral))},
        {"arrow sub-branch", 17, nullptr, 0,
         Join(Join(Join(kSubForms, kBranchMiddle), {"Add Text Note"}), Join(kBranchEnd, kGeneral))},
        {"star main branch", 16, nullptr, 0,
         Join(Join(Join(kMainForms, kBranchMiddle), {"Add Text Note"}), Join(kBranchEnd, kGeneral))},
        {"central theme", 1, nullptr, 0,
         Join({"Add Branch", "Change Image...", "-", "Add Text Note", "-"}, kGeneral)},
        {"central theme with a note", 1, "n", 0,
         Join({"Add Branch", "Change Image...", "-", "Edit Text Note", "Delete Text Note", "-"}, kGeneral)},
        {"plain object", 0, nullptr, 0, Join({"Add Branch", "Turn Into Central Theme", "-"}, kGeneral)},
        {"legend", 23, nullptr, 0, Join({"Refresh Legend", "-"}, kGeneral)},
        {"attached object", 24, nullptr, 0, Join({"Detach Object From Branch", "-"}, kGeneral)},
        {"text box (a map object)", 4, nullptr, 0,
         Join(Join(Join(kMainForms, kBranchMiddle), {"Add Text Note"}), Join(kBranchEnd, kGeneral))},
        {"guide", 0, nullptr, 1, kGeneral},
        {"OLE object", 0, nullptr, 2,
         Join(Join({"Add Branch", "Turn Into Central Theme", "-"}, kGeneral),
              {"-", "<<OLE VERBS GO HERE>>"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pObject = nullptr;
        if (c.nKind == 1)
            pObject = AddShape(std::make_unique<CGuide>(View()->GetPageGroup(), CDPoint(0, 300), 1));
        else if (c.nKind == 2)
            pObject = AddShape(std::make_unique<COleObj>());
        else
            pObject = AddBox(300, 300);
        ASSERT_NE(pObject, nullptr);
        pObject->SetRole(c.nRole);
        if (c.pszNote != nullptr)
            pObject->SetDesc(c.pszNote);
        EXPECT_EQ(OpenOn(pObject), c.expected);
    }
}

TEST_F(ViewContextMenu, NothingSelectedShowsTheWholeMenuAndItsIds)
{
    std::vector<UINT> ids;
    const Items items = OpenOn(nullptr, &ids);
    EXPECT_EQ(items,
              (Items{"Cut", "Copy", "Paste", "&Delete\tDel", "-", "&Insert>3", "-", "For&mat>3", "&Figure>12",
                     "HyperLink>2"}));
    EXPECT_EQ(ids[0], 57635u);
    EXPECT_EQ(ids[1], 57634u);
    EXPECT_EQ(ids[2], 33166u);
    EXPECT_EQ(ids[3], 32775u);
    // The menu goes to the view's top-level owner, the main frame.
    EXPECT_EQ(m_hOwner, m_pMain->GetSafeHwnd());

    // The texts reach the program in its ANSI code page.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_OBJECT_MENU));
    const HMENU hFigure = ::GetSubMenu(::GetSubMenu(menu.m_hMenu, 0), 8);
    char szText[64] = {};
    ::GetMenuString(hFigure, 3, szText, sizeof(szText), MF_BYPOSITION);
    EXPECT_STREQ(szText, "Rotate &Left (90\xB0)\t Ctrl+L");
    EXPECT_EQ(::GetMenuItemID(hFigure, 3), 32785u);
}

TEST_F(ViewContextMenu, TenActionsWithTheirSeparatorsComeFirst)
{
    CShape* pBox = AddBox(300, 300);
    SetRows(pBox,
            {{nullptr, false},
             {"one", false},
             {nullptr, false},
             {"two", true},
             {"three", false},
             {nullptr, false},
             {nullptr, false},
             {"four", false},
             {"five", false},
             {"six", false},
             {"seven", false},
             {"eight", false},
             {"nine", false},
             {"ten", false},
             {nullptr, false},
             {"eleven", false},
             {"twelve", false}});
    std::vector<UINT> ids;
    const Items items = OpenOn(pBox, &ids);
    const Items expected = Join({"one", "-", "[x]two", "three", "-", "four", "five", "six", "seven", "eight",
                                 "nine", "ten", "-", "Add Branch", "Turn Into Central Theme", "-"},
                                kGeneral);
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(m_bPresented) << "the popup is on the screen when the loop waits";
    // Numbered as the Action commands run them: separators not counted.
    ASSERT_GE(ids.size(), 12u);
    EXPECT_EQ(ids[0], UINT(ID_ACTION_FIRST));
    EXPECT_EQ(ids[2], UINT(ID_ACTION_FIRST + 1));
    EXPECT_EQ(ids[3], UINT(ID_ACTION_FIRST + 2));
    EXPECT_EQ(ids[11], UINT(ID_ACTION_FIRST + 9));
}

TEST_F(ViewContextMenu, HostileActionRowsGiveABoundedMenuOnTheScreen)
{
    // Thousands of separators, texts of a megabyte with control characters.
    CShape* pBox = AddBox(300, 300);
    std::string strHuge(1 << 20, 'x');
    strHuge[3] = '\n';
    strHuge[5] = '\t';
    strHuge[7] = '\x01';
    std::vector<Row> rows;
    for (int i = 0; i < 4000; ++i)
        rows.push_back({nullptr, false});
    for (int i = 0; i < 12; ++i) {
        rows.push_back({strHuge.c_str(), false});
        rows.push_back({nullptr, false});
    }
    SetRows(pBox, rows);
    RECT rcPopup{};
    View()->SelectShape(pBox);
    const Items items = Open(CPoint(700, 500), &rcPopup);
    int nActions = 0;
    for (size_t i = 0; i < items.size() && items[i] != "Add Branch"; ++i) {
        if (items[i] == "-")
            continue;
        ++nActions;
        EXPECT_LE(items[i].size(), size_t(CVelmoraView::kMaxMenuActionText));
        EXPECT_EQ(items[i].find_first_of("\n\t\x01"), std::string::npos);
        EXPECT_EQ(items[i].substr(0, 8), "xxx x x ");
    }
    EXPECT_EQ(nActions, CVelmoraView::kMaxMenuActions);
    // The popup stays on the screen.
    EXPECT_GE(rcPopup.left, 0);
    EXPECT_GE(rcPopup.top, 0);
    EXPECT_LE(rcPopup.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(rcPopup.bottom, ::GetSystemMetrics(SM_CYSCREEN));

    // Only separators: no action items and no separator for them.
    CShape* pOther = AddBox(500, 300);
    SetRows(pOther, std::vector<Row>(3000, Row{nullptr, false}));
    EXPECT_EQ(OpenOn(pOther), Join({"Add Branch", "Turn Into Central Theme", "-"}, kGeneral));
}

TEST_F(ViewContextMenu, NoMenuWhileTheViewHoldsThePointer)
{
    CShape* pBox = AddBox(300, 300);
    View()->SelectShape(pBox);
    // A menu loop no answer takes would fail the test.
    View()->SetCapture();
    AskForMenu(CPoint(100, 100));
    ::ReleaseCapture();
    EXPECT_FALSE(Open(CPoint(100, 100)).empty());
}

TEST_F(ViewContextMenu, KeysOpenItAtTheTopLeftOfTheView)
{
    CPoint ptCorner(0, 0);
    View()->ClientToScreen(&ptCorner);
    const CPoint ptExpected(ptCorner.x + 5, ptCorner.y + 5);
    EXPECT_EQ(View()->GetContextMenuKeyPoint(), ptExpected);
    // The menu key's request carries no point.
    RECT rcPopup{};
    Open(CPoint(-1, -1), &rcPopup);
    EXPECT_EQ(rcPopup.left, ptExpected.x);
    EXPECT_EQ(rcPopup.top, ptExpected.y);

    // Shift+F10 with the focus on the view.
    View()->SetFocus();
    Pump();
    RECT rcKey{};
    bool bKeyOpened = false;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        bKeyOpened = true;
        const auto popups = platform::GetMenuLoopPopups();
        if (!popups.empty())
            ::GetWindowRect(popups[0].hwnd, &rcKey);
        ::EndMenu();
    });
    m_driver.PressKeyWith(VK_F10, {VK_SHIFT});
    Pump();
    ASSERT_TRUE(bKeyOpened);
    EXPECT_EQ(rcKey.left, ptExpected.x);
    EXPECT_EQ(rcKey.top, ptExpected.y);
}

TEST_F(ViewContextMenu, AChosenItemReachesTheViewThroughTheFrame)
{
    CShape* pBox = AddBox(300, 300);
    CFakeHyperlinkDialog dialog;
    dialog.m_nResult = IDCANCEL;
    const CPoint ptBox = View()->GetContext()->PageToDevicePoint(CDPoint(300, 300));
    // The right press selects the box, the release asks for the menu.
    // Filled, so that a press inside hits it.
    pBox->GetSection(0)->Filled.SetValue(1);
    View()->GetPageGroup()->Recalculate(View()->GetContext(), nullptr);
    View()->GetPageGroup()->UpdateBounds();
    View()->GetContext()->SetTool(TOOL_SELECT);
    m_driver.ChooseMenuCommand(ID_EDIT_HYPERLINK);
    m_driver.Click(ViewHwnd(), ptBox, platform::MouseButton::Right);
    Pump();
    EXPECT_TRUE(View()->IsSelected(pBox));
    ASSERT_EQ(dialog.m_runs.size(), 1u);
    EXPECT_EQ(dialog.m_runs[0].pParent, View());
}

}  // namespace
}  // namespace viewtest
