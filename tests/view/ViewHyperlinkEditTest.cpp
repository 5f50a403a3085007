// Insert/Edit HyperLink through the real view with the dialog played: what
// the dialog is given, each kind stored with the double click kept in step
// (set to follow the link, kept, or back to the class's default), one undo
// step named "Edit HyperLink" that gives back exactly the old record and
// action, Cancel, Go To through the opener's seam, a branch with its
// symbol, and addresses of a megabyte or with control characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/cells/LinkBaseFolder.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"
#include "tests/view/FakeHyperlinkDialog.h"
#include "tests/view/ViewFixture.h"
#include "view/LinkServices.h"

namespace viewtest {
namespace {

constexpr int kPathDefault = 2;  // a path shape's own double-click action
constexpr int kOtherAction = 3;

// The browser and search settings as a test sets them.
class CSettingsLinkServices : public CMapLinkServices {
public:
    BOOL EnsureBrowserConfigured() override { return TRUE; }
    CString GetBrowserPath() const override { return CString(); }
    CString GetSearchAddress() const override { return "https://search.example.org/?q="; }
    void DoPreferences(int) override {}
};

// What an object's link and double click are, compared whole.
struct LinkState {
    bool bHasRecord = false;
    int nKind = 0;
    std::string address;
    int nPage = 0;
    int bAutoParse = 0;
    int bHasTargetPage = 0;
    int nAction = 0;
    int nTarget = 0;
    bool operator==(const LinkState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LinkState& s)
{
    return os << "{" << s.bHasRecord << ", kind " << s.nKind << ", \"" << s.address.substr(0, 40)
              << "\", page " << s.nPage << ", auto " << s.bAutoParse << ", target page " << s.bHasTargetPage
              << ", action " << s.nAction << "/" << s.nTarget << "}";
}

LinkState StateOf(const CPaint* pObject)
{
    LinkState s;
    if (const CHyperlink* pLink = pObject->GetHyperlink()) {
        s.bHasRecord = true;
        s.nKind = pLink->m_nLinkType;
        s.address = std::string(pLink->m_strAddress.view());
        s.nPage = pLink->m_nPage;
        s.bAutoParse = pLink->m_bUrlAutoParse;
        s.bHasTargetPage = pLink->m_bHasTargetPage;
    }
    s.nAction = pObject->GetDblClickAction();
    s.nTarget = pObject->GetDblClickTarget();
    return s;
}

class ViewHyperlinkEdit : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMapLinkServices(nullptr);
        ResetLinkBaseFolder();
        ViewFixture::TearDown();
    }

    static void Link(CPaint* pObject, int nKind, const char* pszAddress)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nKind;
        pLink->m_strAddress = pszAddress;
        pObject->ReplaceHyperlink(std::move(pLink));
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    CUndoHistory& History() const { return *Doc()->GetDrawing()->GetUndoHistory(); }
    std::string UndoText() const
    {
        CString strText;
        History().GetUndoText(strText);
        return std::string(strText.view());
    }
    // The kinds of the last transaction, in the order recorded.
    std::vector<int> LastKinds() const
    {
        std::vector<int> kinds;
        const CUndoTransaction* pLast = History().GetCurrent();
        if (pLast != nullptr)
            for (int i = pLast->GetCount() - 1; i >= 0; --i)
                kinds.push_back(pLast->GetAt(i)->GetKind());
        return kinds;
    }
    // A branch of the map: its symbol group (member 0) and the box holding
    // its text.
    CGroup* AddBranch(CGroup*& pSymbol, CShape*& pText)
    {
        CGroup* pRoot = Page(0)->GetRootGroup();
        auto* pBranch = static_cast<CGroup*>(AddShape(std::make_unique<CGroup>()));
        pSymbol = static_cast<CGroup*>(AddShape(std::make_unique<CGroup>()));
        pText = AddBox(300, 300, 120, 60, "topic");
        for (CPaint* pMember : std::vector<CPaint*>{pSymbol, pText}) {
            std::unique_ptr<CPaint> pOwned = pRoot->RemoveMember(pRoot->IndexOfMember(pMember));
            pOwned->SetParent(pBranch);
            pBranch->AddChild(std::move(pOwned));
        }
        pBranch->SetRole(ROLE_SUB_CURVED);
        return pBranch;
    }

    CFakeHyperlinkDialog m_dialog;
    std::vector<std::string> m_boxes;
};

// The dialog gets the view as parent, the object's link, the settings and
// the document's folder; a map never saved offers the folder the last map
// was loaded from.
TEST_F(ViewHyperlinkEdit, TheDialogStartsFromTheObjectAndTheSettings)
{
    CSettingsLinkServices services;
    SetMapLinkServices(&services);
    SetLinkBaseFolder("/maps/last");
    m_dialog.m_nResult = IDCANCEL;
    CShape* pPlain = AddBox(200, 200);
    CShape* pLinked = AddBox(500, 200);
    Link(pLinked, LINK_FILE, "/data/report.txt");
    pLinked->GetHyperlink()->m_bUrlAutoParse = 0;

    View()->EditHyperlink(pPlain);
    const std::string strSaved = testenv::MakeTempDir("viewhyperlinkedit");
    Doc()->SetPathName((strSaved + "/map.tvd").c_str(), FALSE);
    View()->EditHyperlink(pLinked);

    ASSERT_EQ(m_dialog.m_runs.size(), 2u);
    const CFakeHyperlinkDialog::Preset& plain = m_dialog.m_runs[0];
    EXPECT_EQ(plain.pParent, View());
    EXPECT_EQ(plain.nKind, LINK_NONE);
    EXPECT_EQ(plain.address, "");
    EXPECT_EQ(plain.bAutoParse, 1);
    EXPECT_EQ(plain.browser, "");
    EXPECT_EQ(plain.search, "https://search.example.org/?q=");
    EXPECT_EQ(plain.folder, "/maps/last");
    const CFakeHyperlinkDialog::Preset& linked = m_dialog.m_runs[1];
    EXPECT_EQ(linked.nKind, LINK_FILE);
    EXPECT_EQ(linked.address, "/data/report.txt");
    EXPECT_EQ(linked.bAutoParse, 0);
    EXPECT_EQ(linked.folder, strSaved);
}

// Each answer on each kind of double click: the record is the dialog's
// (the old one's page and target page not carried over, but a page link
// the dialog leaves keeps its page), the double click follows any link and
// goes back to the class's default when "No HyperLink" takes the link it
// followed. One Undo gives back exactly what was there, Redo the edit.
TEST_F(ViewHyperlinkEdit, EachKindWithTheDoubleClickInOneStep)
{
    const std::vector<int> linkOnly = {UNDO_KIND_HYPERLINK_EDITED};
    const std::vector<int> withAction = {UNDO_KIND_HYPERLINK_EDITED, UNDO_KIND_DBL_CLICK};
    struct Case {
        const char* id;
        int nOldKind;  // 0: no record
        int nOldAction;
        int nKind;  // the answer
        const char* address;
        int bAutoParse;
        int nPage;  // of the new record
        int nAction;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"none on a followed link", LINK_INTERNET, DBLCLICK_FOLLOW_HYPERLINK, LINK_NONE, "", 1, -1,
         kPathDefault, withAction},
        {"none on another action", LINK_INTERNET, kOtherAction, LINK_NONE, "", 1, -1, kOtherAction, linkOnly},
        {"none without a record", 0, kPathDefault, LINK_NONE, "", 1, -1, kPathDefault, linkOnly},
        {"a document", 0, kPathDefault, LINK_DOCUMENT, "other.tvd", 1, -1, DBLCLICK_FOLLOW_HYPERLINK,
         withAction},
        {"a file", LINK_DOCUMENT, kOtherAction, LINK_FILE, "/usr/share/doc/notes.txt", 0, -1,
         DBLCLICK_FOLLOW_HYPERLINK, withAction},
        {"an address", LINK_FILE, DBLCLICK_FOLLOW_HYPERLINK, LINK_INTERNET, "https://example.org/a", 1, -1,
         DBLCLICK_FOLLOW_HYPERLINK, linkOnly},
        {"a page link left alone", LINK_PAGE, kPathDefault, LINK_PAGE, "Page-2", 1, 7,
         DBLCLICK_FOLLOW_HYPERLINK, withAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddBox(300, 300);
        if (c.nOldKind != 0) {
            Link(pBox, c.nOldKind, "old");
            pBox->GetHyperlink()->m_nPage = 7;
            pBox->GetHyperlink()->m_bHasTargetPage = 1;
            pBox->GetHyperlink()->m_strTargetPage = "Later";
        }
        pBox->SetDblClickAction(c.nOldAction);
        pBox->SetDblClickTarget(4);
        const LinkState before = StateOf(pBox);
        const CHyperlink* pOldRecord = pBox->GetHyperlink();
        m_dialog.m_nKind = c.nKind;
        m_dialog.m_strAddress = c.address;
        m_dialog.m_bAutoParse = c.bAutoParse;
        const int nSteps = History().GetCount();

        View()->SelectShape(pBox);
        Command(ID_EDIT_HYPERLINK);
        const LinkState after{true, c.nKind, c.address, c.nPage, c.bAutoParse, 0, c.nAction, 4};
        EXPECT_EQ(StateOf(pBox), after);
        EXPECT_EQ(History().GetCount(), nSteps + 1);
        EXPECT_EQ(LastKinds(), c.kinds);
        EXPECT_EQ(UndoText(), "&Undo Edit HyperLink \tCtrl+Z");

        Command(ID_EDIT_UNDO);
        EXPECT_EQ(StateOf(pBox), before);
        EXPECT_EQ(pBox->GetHyperlink(), pOldRecord) << "the old record itself comes back";
        Command(ID_EDIT_REDO);
        EXPECT_EQ(StateOf(pBox), after);
        View()->DeselectAll();
    }
    EXPECT_TRUE(m_boxes.empty());
}

// Cancel stores and records nothing; a dialog that cannot be made says so
// and changes nothing.
TEST_F(ViewHyperlinkEdit, CancelAndNoDialogChangeNothing)
{
    CShape* pBox = AddBox(300, 300);
    Link(pBox, LINK_INTERNET, "https://example.org/kept");
    pBox->SetDblClickAction(DBLCLICK_FOLLOW_HYPERLINK);
    const LinkState before = StateOf(pBox);
    const CHyperlink* pRecord = pBox->GetHyperlink();
    const int nSteps = History().GetCount();

    m_dialog.m_nResult = IDCANCEL;
    m_dialog.m_nKind = LINK_NONE;
    View()->EditHyperlink(pBox);
    EXPECT_EQ(m_dialog.m_runs.size(), 1u);
    EXPECT_TRUE(m_boxes.empty());

    m_dialog.m_nResult = IDOK;
    m_dialog.m_bCannotMake = true;
    View()->EditHyperlink(pBox);
    EXPECT_EQ(m_dialog.m_runs.size(), 1u);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"There is not enough memory to complete current operation."});

    EXPECT_EQ(StateOf(pBox), before);
    EXPECT_EQ(pBox->GetHyperlink(), pRecord);
    EXPECT_EQ(History().GetCount(), nSteps);
}

// Go To stores the link, then follows it through the opener; after "No
// HyperLink" there is nothing to follow and the dialog does not come back.
TEST_F(ViewHyperlinkEdit, GoToFollowsTheStoredLink)
{
    CShape* pBox = AddBox(300, 300);
    m_dialog.m_nKind = LINK_INTERNET;
    m_dialog.m_strAddress = "https://example.org/go";
    m_dialog.m_bGoTo = 1;
    {
        testenv::RecordingOpener opener;
        View()->EditHyperlink(pBox);
        ASSERT_EQ(opener.calls.size(), 1u);
        EXPECT_EQ(opener.calls[0].back(), "https://example.org/go");
    }
    EXPECT_EQ(StateOf(pBox).address, "https://example.org/go");
    EXPECT_EQ(History().GetCount(), 1);

    m_dialog.m_nKind = LINK_NONE;
    m_dialog.m_strAddress = "";
    {
        testenv::RecordingOpener opener;
        View()->EditHyperlink(pBox);
        EXPECT_TRUE(opener.calls.empty());
    }
    EXPECT_EQ(m_dialog.m_runs.size(), 2u);
    EXPECT_EQ(StateOf(pBox).nKind, LINK_NONE);
    EXPECT_EQ(StateOf(pBox).nAction, kPathDefault);
    EXPECT_TRUE(m_boxes.empty());
}

// A branch: the dialog shows the link of the shape holding its text, which
// takes the new link; its symbol gets a copy and the branch's own double
// click follows the link. One Undo takes all of it back.
TEST_F(ViewHyperlinkEdit, ABranchLinksItsTextAndItsSymbol)
{
    CGroup* pSymbol = nullptr;
    CShape* pText = nullptr;
    CGroup* pBranch = AddBranch(pSymbol, pText);
    ASSERT_TRUE(pBranch->IsMapObject());
    ASSERT_EQ(pBranch->GetSymbolGroup(), pSymbol);
    ASSERT_EQ(pBranch->GetTextHolder(), pText);
    Link(pText, LINK_FILE, "/old/file.txt");
    pBranch->SetDblClickAction(kOtherAction);
    const LinkState branch = StateOf(pBranch), text = StateOf(pText), symbol = StateOf(pSymbol);

    m_dialog.m_nKind = LINK_INTERNET;
    m_dialog.m_strAddress = "https://example.org/branch";
    View()->SelectShape(pBranch);
    Command(ID_EDIT_HYPERLINK);
    ASSERT_EQ(m_dialog.m_runs.size(), 1u);
    EXPECT_EQ(m_dialog.m_runs[0].address, "/old/file.txt");
    EXPECT_EQ(StateOf(pText).address, "https://example.org/branch");
    EXPECT_EQ(StateOf(pText).nAction, DBLCLICK_FOLLOW_HYPERLINK);
    EXPECT_EQ(StateOf(pSymbol).address, "https://example.org/branch");
    EXPECT_EQ(StateOf(pSymbol).nKind, LINK_INTERNET);
    EXPECT_NE(pSymbol->GetHyperlink(), pText->GetHyperlink()) << "a copy of its own";
    EXPECT_EQ(pBranch->GetHyperlink(), nullptr);
    EXPECT_EQ(StateOf(pBranch).nAction, DBLCLICK_FOLLOW_HYPERLINK);
    EXPECT_EQ(LastKinds(),
              (std::vector<int>{UNDO_KIND_HYPERLINK_EDITED, UNDO_KIND_DBL_CLICK, UNDO_KIND_HYPERLINK_EDITED,
                                UNDO_KIND_DBL_CLICK}));

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(StateOf(pBranch), branch);
    EXPECT_EQ(StateOf(pText), text);
    EXPECT_EQ(StateOf(pSymbol), symbol);
    EXPECT_EQ(pSymbol->GetHyperlink(), nullptr);
}

// Addresses of a megabyte, with control characters, are stored as the
// dialog gives them; the view still paints and shows its tip, and Go To
// hands the address to the opener as one argument.
TEST_F(ViewHyperlinkEdit, HugeAndControlCharacterAddresses)
{
    std::string strHuge = "https://example.org/";
    strHuge.append(1 << 20, 'a');
    const std::string strControls = "https://example.org/\x01\t\r\nx\x1b[2J\x7f;rm -rf /";
    for (const std::string& strAddress : {strHuge, strControls}) {
        SCOPED_TRACE(strAddress.size());
        CShape* pBox = AddBox(300, 300, 120, 60, "topic");
        m_dialog.m_nKind = LINK_INTERNET;
        m_dialog.m_strAddress = strAddress.c_str();
        m_dialog.m_bGoTo = 1;
        testenv::RecordingOpener opener;
        View()->EditHyperlink(pBox);
        EXPECT_EQ(StateOf(pBox).address, strAddress);
        ASSERT_EQ(opener.calls.size(), 1u);
        EXPECT_EQ(opener.calls[0].back(), strAddress);
        View()->SelectShape(pBox);
        View()->UpdateMapTip(CDPoint(300, 300));
        View()->Invalidate();
        View()->UpdateWindow();
        Pump();
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(pBox->GetHyperlink(), nullptr);
        View()->DeselectAll();
    }
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
}  // namespace viewtest
