// The Branch Wizard: its tree walk, the topics it adds and removes, its
// placement in the registry and its modal loop.
#include "maps/BranchWizardDlg.h"

#include <algorithm>
#include <new>
#include <vector>

#include "dialogs/Control.h"
#include "dialogs/DialogCommon.h"
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/TextUtil.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapHelp.h"
#include "maps/MapTrees.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DataExchange.h"
#include "platform/os/Registry.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCenter.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

// Lets the user walk a map's branches one node at a time, adding and removing topics below the
// current one. RunBranchWizard builds a tree from the selection and runs the dialog on it;
// m_current is the node being shown, and SelectNode is the route by which the path box, the topic
// list and the view's active shape move to another node. Positions in the topic list are child
// indices of m_current, so each change has to reach the drawing, the list and the tree together.
// The window placement is saved on closing and restored on opening.
constexpr UINT_PTR kTimerId = 100;
// The Up and Down buttons are refreshed by this timer rather than by each action, so their state
// can lag about a second behind.
constexpr UINT kButtonUpdatePeriod = 1000;
constexpr int kButtonIconSide = 16;
// A double-click on the branch follows its hyperlink.
constexpr int kDblClickFollowLink = 5;
constexpr int kGuideType = 4;
constexpr const char* kBranchWizardHelpTopic = "::/HelpHtml/Branch.html#BrWizard";

// Allows one wizard at a time: the constructor sets it, the destructor clears it and
// RunBranchWizard tests it.
bool s_bOpen = false;

// The topic's text as the path box and the list show it: line breaks as
// blanks; bBlankWhenEmpty gives " " for an empty text, and either way a
// shape without a text block shows " ".
CString ShownText(CPaint* pShape, bool bBlankWhenEmpty)
{
    CTextBlock* pText = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
    if (pText == nullptr)
        return " ";
    CString text = pText->GetText();
    // Each character is replaced on its own, so a CR LF pair shows as two blanks.
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');
    if (text.IsEmpty() && bBlankWhenEmpty)
        return " ";
    return text;
}

// Decides which selected shape the wizard may start from. The shape must not be null.
bool MayHoldBranches(const CPaint* pShape)
{
    const int nRole = pShape->GetRole();
    return pShape->GetType() != kGuideType && nRole != ROLE_LEGEND && nRole != ROLE_ATTACHED;
}

// Covers left and right presses in client and non-client areas; PreTranslateModal closes the
// wizard on these when they fall outside it.
bool IsButtonPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_NCLBUTTONDOWN
        || message == WM_NCRBUTTONDOWN;
}

}  // namespace

// SavePlacement and LoadPlacement both use this key and value under HKEY_CURRENT_USER, so the
// placement is kept per user.
const char* const CBranchWizardDlg::kPlacementKey = "Software\\Dunmoor\\Tavolen\\Orbita";
const char* const CBranchWizardDlg::kPlacementValue = "BRANCHWIZARD";

// clang-format off
BEGIN_MESSAGE_MAP(CBranchWizardDlg, CDialog)
    ON_COMMAND(IDC_BW_REMOVE, OnRemoveTopic)
    ON_COMMAND(IDC_BW_ADD, OnAddTopic)
    ON_COMMAND(IDC_BW_DOWN, OnDown)
    ON_COMMAND(IDC_BW_UP, OnUp)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_CBN_CLOSEUP(IDC_BW_LEVEL, OnLevelCloseUp)
    ON_LBN_SELCHANGE(IDC_BW_TOPICS, OnTopicSelChange)
    ON_LBN_DBLCLK(IDC_BW_TOPICS, OnDown)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()
// clang-format on

CBranchWizardDlg::CBranchWizardDlg(CMapViewRole& view, CShapeTree& tree, CPaint* pStart, CWnd* pParent)
    : CDialog(IDD_BRANCH_WIZARD, pParent)
    , m_view(view)
    , m_tree(tree)
{
    // A start the tree does not reach starts at its root.
    if (!tree.FindShape(pStart, m_current))
        m_current = tree.GetRoot();
    // Set here rather than in OnInitDialog, so a second wizard is refused even before this one has
    // a window.
    s_bOpen = true;
}

CBranchWizardDlg::~CBranchWizardDlg()
{
    s_bOpen = false;
}

BOOL CBranchWizardDlg::IsOpen()
{
    return s_bOpen ? TRUE : FALSE;
}

// Gives -1 when the template cannot be loaded or an exception ends the loop, otherwise the result
// of RunModalWindow.
INT_PTR CBranchWizardDlg::DoModal()
{
    const platform::DialogResource* pTemplate = LoadModalTemplate();
    if (pTemplate == nullptr)
        return -1;
    try {
        // The owner stays enabled: the map can be clicked, which closes
        // the wizard.
        return RunModalWindow(pTemplate, FindModalOwner(), FALSE);
    } catch (CException&) {
        return -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// Looks at each message before the usual translation, to tell presses on the wizard from presses
// elsewhere.
BOOL CBranchWizardDlg::PreTranslateModal(MSG* pMsg)
{
    if (IsButtonPress(pMsg->message) && m_hWnd != nullptr) {
        const HWND hWnd = pMsg->hwnd;
        const bool bOwnChild = hWnd != nullptr && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)
            && ::GetParent(hWnd) == m_hWnd;
        // The window holding the mouse capture is let through: the dropped-down list of a combo
        // box captures the mouse and is not a child of the dialog.
        if (hWnd != m_hWnd && !bOwnChild && hWnd != ::GetCapture()) {
            // A press elsewhere closes the wizard and goes no further.
            OnOK();
            return TRUE;
        }
    }
    return PreTranslateMessage(pMsg);
}

void CBranchWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BW_REMOVE, m_btnRemove);
    DDX_Control(pDX, IDC_BW_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_BW_UP, m_btnUp);
    DDX_Control(pDX, IDC_BW_DOWN, m_btnDown);
}

BOOL CBranchWizardDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the four button members used below.
    CDialog::OnInitDialog();
    const BOOL bMade = MakeControlWrappers([this] {
        m_pTopics = std::make_unique<CControl>(this, IDC_BW_TOPICS, ctlListBox);
        m_pNewTopic = std::make_unique<CControl>(this, IDC_BW_NEW_TOPIC, ctlEdit);
        m_pLevel = std::make_unique<CControl>(this, IDC_BW_LEVEL, ctlComboBox);
    });
    // Without its control wrappers the wizard cannot work, so it closes at once, before the timer
    // and icons exist.
    if (!bMade) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_nTimer = SetTimer(kTimerId, kButtonUpdatePeriod, nullptr);

    if (m_images.Create(IDB_BRANCH_WIZARD, kButtonIconSide, 1, map_support::kIconMask)) {
        // The order must match the images in the bitmap, since position i takes image i: 0 for
        // Add, 1 for Remove, 2 for Up and 3 for Down.
        CButton* buttons[] = {&m_btnAdd, &m_btnRemove, &m_btnUp, &m_btnDown};
        for (int i = 0; i < 4; i++) {
            // The handles are kept because a button does not destroy an icon set on it; OnDestroy
            // does that.
            m_icons[i] = m_images.ExtractIcon(i);
            if (buttons[i]->GetSafeHwnd() != nullptr)
                buttons[i]->SetIcon(m_icons[i]);
        }
    }

    if (m_tips.Create(this)) {
        m_tips.Activate(TRUE);
        for (CButton* pButton : {&m_btnAdd, &m_btnDown, &m_btnUp, &m_btnRemove}) {
            if (pButton->GetSafeHwnd() == nullptr)
                continue;
            CString strCaption;
            pButton->GetWindowText(strCaption);
            m_tips.AddTool(pButton, strCaption);
        }
        // Starts empty and gets its text from FillLevelCombo, so the tips have to exist before
        // SelectNode is called below.
        if (CWnd* pLevel = GetDlgItem(IDC_BW_LEVEL))
            m_tips.AddTool(pLevel, "");
    }

    SelectNode(m_current);
    // The template has no place of its own: the wizard first opens over the
    // window it belongs to, and where the user left it afterwards.
    platform::CenterWindowOn(m_hWnd);
    LoadPlacement();
    FocusNewTopic();
    return TRUE;
}

// Makes node the current one and refills both lists from it. The old shape is invalidated before
// m_current changes, while it can still be reached. A node without a shape, as in an empty wizard,
// leaves the lists and the active shape alone.
void CBranchWizardDlg::SelectNode(CShapeTreeItem node)
{
    CViewContext* pContext = m_view.GetMapContext();
    if (CPaint* pOld = m_current.GetShape()) {
        // Its mark goes at the next paint.
        pOld->SetViewContext(pContext);
        pOld->Invalidate();
    }
    m_current = node;
    if (CPaint* pShape = m_current.GetShape()) {
        m_view.SetMapActiveShape(pShape);
        pShape->SetViewContext(pContext);
        m_view.RefreshMapViews();
        FillLevelCombo();
        FillTopicList();
    }
    FocusNewTopic();
}

// Lists the current node first and then its ancestors up to the root, so an entry's position is
// the number of steps up. For a node B under A under the root, the entries are B, A and the root.
// OnLevelCloseUp relies on this.
void CBranchWizardDlg::FillLevelCombo()
{
    if (!m_pLevel)
        return;
    m_pLevel->Clear();
    CShapeTreeItem item = m_current;
    while (item.IsValid()) {
        m_pLevel->AddString(ShownText(item.GetShape(), true));
        CShapeTreeItem parent;
        if (!item.GetParent(parent))
            break;
        item = parent;
    }
    m_pLevel->SetValue(0);
    if (m_tips.GetSafeHwnd() != nullptr) {
        CString strText;
        m_pLevel->GetText(strText);
        m_tips.UpdateTipText(strText, GetDlgItem(IDC_BW_LEVEL));
    }
}

// Adds one string per child in tree order, even for a child without text, so that row i stands for
// child i. OnDown, OnTopicSelChange and OnRemoveTopic index the tree by row.
void CBranchWizardDlg::FillTopicList()
{
    if (!m_pTopics)
        return;
    m_pTopics->Clear();
    for (int i = 0; i < m_current.GetChildCount(); i++) {
        CShapeTreeItem child;
        m_current.GetChild(i, child);
        m_pTopics->AddString(ShownText(child.GetShape(), false));
    }
}

void CBranchWizardDlg::FocusNewTopic()
{
    if (!m_pNewTopic)
        return;
    m_pNewTopic->SetFocus();
    // Selects the whole text, so typing replaces the previous topic.
    m_pNewTopic->SetSelText(0, -1);
}

// Clones the master that fits the parent, gives it the typed text, inserts it in an undo
// transaction and only then updates the list and the tree. An exit before the insertion leaves the
// map unchanged.
void CBranchWizardDlg::OnAddTopic()
{
    if (!m_pNewTopic || !m_pTopics)
        return;
    CString strTopic;
    m_pNewTopic->GetText(strTopic);
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    // Empty text and a missing drawing are both answered with a beep.
    if (strTopic.IsEmpty() || pDrawing == nullptr) {
        MessageBeep(static_cast<UINT>(-1));
        FocusNewTopic();
        return;
    }
    CPaint* pParent = m_current.GetShape();
    // Below an existing branch the format map's sub-topic role applies; below a theme, or with no
    // parent, its topic role.
    const bool bUnderBranch = pParent != nullptr && pParent->IsMapObject();
    const CFormatMap& map = pDrawing->GetFormatMap();
    const int nRole = bUnderBranch ? map.GetSubTopicRole() : map.GetTopicRole();
    // The role comes from the format map, so it is checked against the table before it is used as
    // an index.
    CPaint* pMaster = nRole >= 0 && static_cast<size_t>(nRole) < BranchMasterNames.size()
        ? FindBranchMaster(BranchMasterNames[static_cast<size_t>(nRole)])
        : nullptr;
    if (pMaster == nullptr) {
        // The list and the tree stay as they are.
        CString strFormat, strMessage;
        strFormat.LoadString(IDS_MISSING_MASTER);
        strMessage.Format(strFormat,
                          nRole >= 0 && static_cast<size_t>(nRole) < BranchMasterNames.size()
                              ? BranchMasterNames[static_cast<size_t>(nRole)]
                              : "",
                          map_support::kBranchesLibrary);
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        FocusNewTopic();
        return;
    }
    std::unique_ptr<CPaint> pShape;
    try {
        pShape = pMaster->Clone();
    } catch (const std::bad_alloc&) {
        pShape.reset();
    }
    if (!pShape) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        FocusNewTopic();
        return;
    }
    pShape->SetRole(nRole);
    pShape->SetViewContext(m_view.GetMapContext());
    if (CTextBlock* pText = pShape->GetTextBlock(0)) {
        const BYTE nCharSet = LocaleCharSet();
        pText->SetText(strTopic, nullptr, &nCharSet);
    }
    // A hyperlink brought along by the master is kept. Otherwise a URL found in the topic becomes
    // the shape's link, and a double-click is set to follow it.
    if (pShape->GetHyperlink() == nullptr) {
        CString strAddress = strTopic;
        if (FindUrlInText(strAddress)) {
            auto pLink = std::make_unique<CHyperlink>();
            pLink->m_nLinkType = LINK_INTERNET;
            pLink->m_strAddress = strAddress;
            pShape->ReplaceHyperlink(std::move(pLink));
            pShape->SetDblClickAction(kDblClickFollowLink);
        }
    }

    pDoc->BeginUndoTransaction();
    CPaint* pNew = pShape.get();
    // The shape changes hands only on success. After a refusal pShape still owns the clone and
    // destroys it on return.
    if (!CMapBranches(m_view).InsertBranchShape(pNew, GetBranchesFontTable(), pParent)) {
        // Refused (a parent that could not become a theme): nothing changed.
        pDoc->CancelUndoTransaction();
        FocusNewTopic();
        return;
    }
    // The map owns the shape now; keeping it here would delete it a second time.
    pShape.release();
    pDoc->EndUndoTransaction();

    m_pTopics->AddString(ShownText(pNew, false));
    m_pTopics->Redraw();
    m_view.ScrollShapeIntoView(pNew);
    m_view.RefreshMapViews();
    if (pParent != nullptr) {
        // A plain shape without text became the theme inside a new group:
        // the node holds the theme from now on (it had no children).
        CPaint* pTheme = pNew->GetParentBranch();
        if (!bUnderBranch && pTheme != nullptr && pTheme != pParent && m_current.GetChildCount() == 0) {
            m_current.ResetNode(pTheme);
            FillLevelCombo();
            m_view.SetMapActiveShape(pTheme);
        }
        // Matches the row added to the list above, so that list positions and child indices stay
        // equal.
        m_current.AddChild(pNew);
    } else {
        // The first topic of an empty wizard becomes its root.
        m_current.ResetNode(pNew);
        // Refills the list, which drops the row added above: the new topic is now the current
        // node, not one of its children.
        SelectNode(m_current);
    }
    FocusNewTopic();
}

// Deletes each selected topic with its whole branch tree, all in one undo transaction.
void CBranchWizardDlg::OnRemoveTopic()
{
    if (!m_pTopics)
        return;
    const int nCount = m_pTopics->GetSelCount();
    if (nCount <= 0) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The buffer is allocated before the transaction is opened, so a failure here leaves none
    // pending.
    std::vector<int> indices;
    try {
        indices.resize(static_cast<size_t>(nCount));
    } catch (const std::bad_alloc&) {
        return;
    }
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    if (pDoc == nullptr)
        return;
    pDoc->BeginUndoTransaction();
    const int nGot = m_pTopics->GetSelItems(nCount, indices.data());
    // An error result of -1 becomes an empty list, and a short answer drops the unused entries.
    indices.resize(static_cast<size_t>(std::clamp(nGot, 0, nCount)));
    // With rows 1 and 3 selected, row 3 goes first and row 1 still names the same topic; the other
    // way round, row 3 would have become row 2.
    std::sort(indices.begin(), indices.end());
    CMapTrees trees(m_view);
    // From the largest down, so the indices left stay valid.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        const int i = *it;
        CShapeTreeItem child;
        if (!m_current.GetChild(i, child))
            continue;
        m_pTopics->DeleteString(i);
        m_pTopics->Redraw();
        // The shape is taken from the tree node, so the node itself is removed last.
        trees.DeleteBranchTree(child.GetShape());
        m_current.DeleteChild(i);
    }
    pDoc->EndUndoTransaction();
    m_view.RefreshMapViews();
}

// Serves both the Down button and a double-click in the list. No current row, or one past the
// children, does nothing.
void CBranchWizardDlg::OnDown()
{
    if (!m_pTopics)
        return;
    const int i = static_cast<int>(m_pTopics->GetValue());
    CShapeTreeItem child;
    if (i < 0 || i >= m_current.GetChildCount() || !m_current.GetChild(i, child))
        return;
    SelectNode(child);
}

void CBranchWizardDlg::OnUp()
{
    CShapeTreeItem parent;
    if (m_current.GetParent(parent))
        SelectNode(parent);
}

void CBranchWizardDlg::OnLevelCloseUp()
{
    if (!m_pLevel)
        return;
    // The chosen position is the number of parents to climb; position 0 is the current node, so
    // nothing has to change.
    int n = static_cast<int>(m_pLevel->GetValue());
    if (n <= 0)
        return;
    CShapeTreeItem item = m_current;
    for (; n > 0; n--) {
        CShapeTreeItem parent;
        if (!item.GetParent(parent))
            break;
        item = parent;
    }
    // SelectNode rebuilds the path, which puts the chosen node at position 0.
    SelectNode(item);
}

void CBranchWizardDlg::OnTopicSelChange()
{
    if (!m_pTopics || !m_pNewTopic)
        return;
    const int i = static_cast<int>(m_pTopics->GetValue());
    CShapeTreeItem child;
    // In a multiple-selection list box the current row need not be selected, so the selection
    // count is checked as well.
    if (i == -1 || m_pTopics->GetSelCount() <= 0 || !m_current.GetChild(i, child))
        return;
    // A topic without a text block leaves the box empty.
    CTextBlock* pText = child.GetShape() != nullptr ? child.GetShape()->GetTextBlock(0) : nullptr;
    // Takes the topic's own text, not the list's version with its line breaks turned into blanks.
    m_pNewTopic->SetText(pText != nullptr ? pText->GetText() : CString());
}

void CBranchWizardDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nTimer)
        UpdateButtons();
    CDialog::OnTimer(nIDEvent);
}

// Down needs at least one selected topic, and Up a parent to go to.
void CBranchWizardDlg::UpdateButtons()
{
    if (m_btnDown.GetSafeHwnd() != nullptr)
        m_btnDown.EnableWindow(m_pTopics && m_pTopics->GetSelCount() > 0);
    CShapeTreeItem parent;
    if (m_btnUp.GetSafeHwnd() != nullptr)
        m_btnUp.EnableWindow(m_current.GetParent(parent) ? TRUE : FALSE);
}

// Mouse messages are relayed to the tooltips first. Delete and Enter are then taken only when the
// topic list or the edit box, respectively, receives them, so Delete still edits text in the box.
BOOL CBranchWizardDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tips.GetSafeHwnd() != nullptr)
        m_tips.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_DELETE && m_pTopics && pMsg->hwnd == m_pTopics->GetHWND()) {
            OnRemoveTopic();
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN && m_pNewTopic && pMsg->hwnd == m_pNewTopic->GetHWND()) {
            OnAddTopic();
            // Keeps Enter from the dialog's default handling, which could press the default button
            // instead of adding a topic.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CBranchWizardDlg::OnOK()
{
    // Has to come before the base call, while the window and its placement still exist.
    SavePlacement();
    CDialog::OnOK();
}

void CBranchWizardDlg::OnCancel()
{
    // However the wizard closes, its placement is kept.
    OnOK();
}

void CBranchWizardDlg::OnHelp()
{
    ShowMapHelpTopic(kBranchWizardHelpTopic);
}

BOOL CBranchWizardDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    if (HelpKeysModified())
        return static_cast<BOOL>(Default());
    OnHelp();
    return TRUE;
}

// Drops the control wrappers first; handlers that test these pointers then return early. The timer
// and icons follow, and at the end the view forgets the active shape, so its mark goes with the
// next paint.
void CBranchWizardDlg::OnDestroy()
{
    m_pTopics.reset();
    m_pNewTopic.reset();
    m_pLevel.reset();
    CDialog::OnDestroy();
    if (m_nTimer != 0) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    for (HICON& hIcon : m_icons) {
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
        hIcon = nullptr;
    }
    if (CPaint* pShape = m_current.GetShape())
        pShape->Invalidate();
    m_view.SetMapActiveShape(nullptr);
    m_view.RefreshMapViews();
}

namespace {

// Gives 0 when no screen DC is available; that value is stored and compared like any other.
int ScreenLogPixelsX()
{
    HDC hdc = GetScreenDC();
    const int nDpi = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSX) : 0;
    if (hdc != nullptr)
        DeleteDC(hdc);
    return nDpi;
}

// A placement saved on a larger screen comes back onto this one.
void PullOntoScreen(RECT& rc)
{
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    // On a screen 1024 wide, a window 300 wide saved at 1500 moves to 724. One wider than the
    // screen would get a negative position, so it starts at 0.
    const int x = std::max(0, std::min(static_cast<int>(rc.left), cxScreen - cx));
    const int y = std::max(0, std::min(static_cast<int>(rc.top), cyScreen - cy));
    rc = {x, y, x + cx, y + cy};
}

}  // namespace

void CBranchWizardDlg::SavePlacement()
{
    if (m_hWnd == nullptr)
        return;
    WINDOWPLACEMENT placement;
    if (!::GetWindowPlacement(m_hWnd, &placement))
        return;
    // The length field carries the screen's resolution in the stored data, where LoadPlacement
    // compares it with the current one.
    placement.length = static_cast<UINT>(ScreenLogPixelsX());
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kPlacementKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                       nullptr)
        != ERROR_SUCCESS)
        return;
    RegSetValueEx(hKey, kPlacementValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&placement),
                  sizeof placement);
    RegCloseKey(hKey);
}

// Every early return leaves the window where OnInitDialog centred it.
void CBranchWizardDlg::LoadPlacement()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kPlacementKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    WINDOWPLACEMENT placement;
    DWORD nType = 0;
    DWORD nBytes = sizeof placement;
    const LONG nResult =
        RegQueryValueEx(hKey, kPlacementValue, nullptr, &nType, reinterpret_cast<BYTE*>(&placement), &nBytes);
    RegCloseKey(hKey);
    // Another type or length is not a placement; another resolution's
    // would put the wizard elsewhere than it was.
    if (nResult != ERROR_SUCCESS || nType != REG_BINARY || nBytes != sizeof placement)
        return;
    if (placement.length != static_cast<UINT>(ScreenLogPixelsX()))
        return;
    // Puts the structure size back in place of the stored resolution, as SetWindowPlacement
    // expects it; nBytes was just checked to equal that size.
    placement.length = nBytes;
    placement.flags &= ~WPF_SETMINPOSITION;
    // A wizard closed minimised or maximised opens again at its normal size.
    if (placement.showCmd != SW_SHOWNORMAL && placement.showCmd != SW_SHOW)
        placement.showCmd = SW_SHOWNORMAL;
    PullOntoScreen(placement.rcNormalPosition);
    ::SetWindowPlacement(m_hWnd, &placement);
}

// Starts from the first selected shape that may hold branches. Text editing is ended before the
// selection is read and the tree built.
void RunBranchWizard(CMapViewRole& view)
{
    if (CBranchWizardDlg::IsOpen())
        return;
    view.EndMapTextEdit();
    CPaint* pStart = nullptr;
    for (int i = 0; i < view.GetMapSelectionCount() && pStart == nullptr; i++) {
        CPaint* pShape = view.GetMapSelected(i);
        if (pShape != nullptr && MayHoldBranches(pShape))
            pStart = pShape;
    }
    std::unique_ptr<CShapeTree> pTree;
    try {
        // With no suitable shape the tree begins with a null root, and the first topic added takes
        // that place.
        pTree = pStart != nullptr ? CMapTrees(view).BuildMapTree(pStart)
                                  : std::make_unique<CShapeTree>(nullptr);
    } catch (const std::bad_alloc&) {
        pTree.reset();
    }
    if (!pTree)
        return;
    {
        // The dialog refers to the tree, so this inner scope destroys it before the tree is
        // released below.
        CBranchWizardDlg dlg(view, *pTree, pStart);
        dlg.DoModal();
    }
    pTree.reset();
    view.RefreshMapViews();
}
