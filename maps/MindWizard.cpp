// The map assistant's sheet, its tree and the program start's run of it.
#include "maps/MindWizard.h"

#include "dialogs/Control.h"
#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchList.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapHelp.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/PictureTheme.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/View.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ResourcePictures.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

constexpr const char* kHelpTopic = "::/HelpHtml/OrbitaAssistant.html#Assistant";
// A double-click on a shape with a link follows it.
constexpr int kDblClickFollowLink = 5;

// Not owned. CMindWizard's constructor sets it and RunMapAssistant sets it back to null once the
// sheet has closed. The code below tests it for null first, and without a document it builds
// shapes with no view context and no font import.
CVelmoraDoc* s_pWizardDoc = nullptr;

// Null without a document or without an active map view. Callers then leave the new shape without
// a context, and SetShapeText sets the text without a recalculation.
CViewContext* ActiveContext()
{
    CVelmoraDoc* pDoc = s_pWizardDoc;
    CMapViewBase* pView = pDoc != nullptr ? pDoc->GetActiveMapView() : nullptr;
    return pView != nullptr ? pView->GetViewContext() : nullptr;
}

// The shape's text in the locale's character set, reported to the
// context's recalculation when there is one.
void SetShapeText(CPaint& shape, const CString& strText, CViewContext* pContext)
{
    // A shape without a first text block is left as it is, with no error to the caller.
    CTextBlock* pText = shape.GetTextBlock(0);
    if (pText == nullptr)
        return;
    const BYTE nCharSet = LocaleCharSet();
    // The block can belong to a shape other than the one passed in. The recalculation and the
    // change notice go to that owner, and to the passed shape only when the block names none.
    CPaint* pHolder = pText->GetOwner() != nullptr ? pText->GetOwner() : &shape;
    if (pContext == nullptr) {
        pText->SetText(strText, nullptr, &nCharSet);
        return;
    }
    // The text is set first, then its cell is queued and the holder told, all between BeginRecalc
    // and EndRecalc, so that the context handles the change as one recalculation that already sees
    // the new text.
    pContext->BeginRecalc();
    pText->SetText(strText, nullptr, &nCharSet);
    pContext->QueueRecalc(pText->GetTextCell(), pHolder);
    pHolder->OnCellChanged(pText->GetTextCell());
    pContext->EndRecalc();
}

// The main-branch role code of a form 0-10.
int FormRole(int nForm)
{
    // Relies on the role codes of forms 1 to 10 following each other: form 1 gives
    // ROLE_MAIN_CURVED_NARROW, form 4 gives that code plus 3. Form 0 and any number out of range
    // give ROLE_MAIN_CURVED.
    return nForm >= 1 && nForm <= 10 ? ROLE_MAIN_CURVED_NARROW + nForm - 1 : ROLE_MAIN_CURVED;
}

// The branches library's master of the role, or null after a message that
// names it.
bool CheckMaster(int nRole)
{
    // nRole indexes BranchMasterNames without a range check, so callers pass only kTextBoxRole or
    // a result of FormRole.
    if (FindBranchMaster(BranchMasterNames[static_cast<size_t>(nRole)]) != nullptr)
        return true;
    CString strMessage;
    // The master's name comes before the library's, so the placeholders in the resource text have
    // to stand in that order.
    strMessage.Format(LoadText(IDS_MISSING_MASTER), BranchMasterNames[static_cast<size_t>(nRole)],
                      map_support::kBranchesLibrary);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

void LinkWebAddress(CPaint& shape, const CString& strText)
{
    // FindUrlInText works on this copy, and what it leaves there becomes the link's address. The
    // caller's text stays unchanged.
    CString strWord = strText;
    if (shape.GetHyperlink() != nullptr || !FindUrlInText(strWord))
        return;
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = LINK_INTERNET;
    pLink->m_strAddress = strWord;
    // The shape owns the link from here on. An earlier link is never lost by this, as the test
    // above returns when there is one.
    shape.ReplaceHyperlink(std::move(pLink));
    shape.SetDblClickAction(kDblClickFollowLink);
}

CVelmoraDoc* GetMindWizardDoc()
{
    return s_pWizardDoc;
}

void SetMindWizardDoc(CVelmoraDoc* pDoc)
{
    s_pWizardDoc = pDoc;
}

// Step 1 ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMindwizStep1, CPropertyPage)

// clang-format off
BEGIN_MESSAGE_MAP(CMindwizStep1, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_MW_TOPICAL_SETS, OnSelchangeTopicalSet)
    ON_STN_CLICKED(IDC_MW_PICTURE_GRID, OnPickImage)
    ON_BN_CLICKED(IDC_MW_ADD_TOPICAL_SET, OnAddTopicalSet)
    ON_BN_CLICKED(IDC_MW_REMOVE_TOPICAL_SET, OnRemoveTopicalSet)
    ON_BN_CLICKED(IDC_MW_BROWSE_PICTURE, OnBrowseImage)
END_MESSAGE_MAP()
// clang-format on

CMindwizStep1::CMindwizStep1(UINT nIDTemplate)
    : CPropertyPage(nIDTemplate != 0 ? nIDTemplate : IDD_MINDWIZ_STEP1)
    , m_chooser(*this, s_pWizardDoc, FALSE)
{
}

CMindwizStep1::~CMindwizStep1() = default;

// Runs in both directions: the text and the chooser's own data move together whenever UpdateData
// is called on the page.
void CMindwizStep1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MW_CENTRAL_TEXT, m_strCentralText);
    m_chooser.DoDataExchange(pDX);
}

BOOL CMindwizStep1::OnInitDialog()
{
    // The base call comes first: in MFC it runs the data exchange, so the chooser has been through
    // DoDataExchange before its own OnInitDialog starts.
    CPropertyPage::OnInitDialog();
    m_chooser.OnInitDialog();
    return TRUE;
}

BOOL CMindwizStep1::OnSetActive()
{
    GetParentSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

LRESULT CMindwizStep1::OnWizardNext()
{
    // Brings the typed text into m_strCentralText while the controls exist. BuildCentralThemeFrom
    // reads the member after the sheet has closed.
    UpdateData(TRUE);
    return CPropertyPage::OnWizardNext();
}

// The message map names methods of the page, so this handler and the four after it pass the event
// on to the chooser, which keeps the state of the picture choice.
void CMindwizStep1::OnSelchangeTopicalSet()
{
    m_chooser.OnSelchangeTopicalSet();
}

void CMindwizStep1::OnPickImage()
{
    m_chooser.OnPickImage();
}

void CMindwizStep1::OnAddTopicalSet()
{
    m_chooser.OnAddTopicalSet();
}

void CMindwizStep1::OnRemoveTopicalSet()
{
    m_chooser.OnRemoveTopicalSet();
}

void CMindwizStep1::OnBrowseImage()
{
    m_chooser.OnBrowseImage();
}

std::unique_ptr<CPaint> CMindwizStep1::MakeCentralText(CGroup* pParent, const CDPoint& position)
{
    const CPaint* pMaster = FindBranchMaster(BranchMasterNames[kTextBoxRole]);
    // The library's master is cloned and stays as it was, so the next map starts from the same
    // text box.
    std::unique_ptr<CPaint> pText = pMaster != nullptr ? pMaster->Clone() : nullptr;
    if (!pText)
        return nullptr;
    pText->SetParent(pParent);
    pText->GetTransformCells()->PinX.SetValue(position.x);
    pText->GetTransformCells()->PinY.SetValue(position.y);
    CViewContext* pContext = ActiveContext();
    // The context has to be in place before the text is set, because SetShapeText then reports the
    // change to that same context.
    if (pContext != nullptr)
        pText->SetViewContext(pContext);
    SetShapeText(*pText, m_strCentralText, pContext);
    // The copy's text runs still name their fonts by the branches library's table. The import ties
    // them to the document's fonts, and is skipped when either side is absent.
    if (s_pWizardDoc != nullptr && GetBranchesFontTable() != nullptr)
        s_pWizardDoc->ImportFontMap({pText.get()}, GetBranchesFontTable());
    return pText;
}

std::unique_ptr<CPaint> CMindwizStep1::BuildCentralTheme()
{
    return BuildCentralThemeFrom(m_chooser.GetCandidate());
}

// Chooses between three builds: a candidate with a text block is copied and takes the text itself,
// one without is treated as a picture and grouped with a text box, and a null candidate leaves a
// text box alone. Null comes back when the copy or the master is not to be had.
std::unique_ptr<CPaint> CMindwizStep1::BuildCentralThemeFrom(const CPaint* pCandidate)
{
    std::unique_ptr<CPaint> pTheme;
    CViewContext* pContext = ActiveContext();
    // The cast is there for the GetTextBlock call alone. The candidate is only asked for its block
    // here and cloned below, so the chooser keeps its own shape.
    if (pCandidate != nullptr && const_cast<CPaint*>(pCandidate)->GetTextBlock(0) != nullptr) {
        // A topical set's master that carries text holds the central text.
        pTheme = pCandidate->Clone();
        if (pTheme && pContext != nullptr)
            pTheme->SetViewContext(pContext);
        if (pTheme)
            SetShapeText(*pTheme, m_strCentralText, pContext);
    } else if (pCandidate != nullptr) {
        // The picture theme gets its own copy of the candidate and a callback. BuildPictureTheme
        // decides the group and the position, and MakeCentralText supplies the text box for them.
        pTheme = BuildPictureTheme(pCandidate->Clone(), [this](CGroup& group, double x, double y) {
            return MakeCentralText(&group, CDPoint(x, y));
        });
    } else {
        // No picture chosen: the text box is the whole theme, without a parent and with its pin at
        // the origin.
        pTheme = MakeCentralText(nullptr, CDPoint(0.0, 0.0));
    }
    // The link goes on the outermost shape, so for a picture theme on the result of
    // BuildPictureTheme and not just on the text box inside it.
    if (pTheme)
        LinkWebAddress(*pTheme, m_strCentralText);
    return pTheme;
}

// Step 2 ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMindwizStep2, CPropertyPage)

// clang-format off
BEGIN_MESSAGE_MAP(CMindwizStep2, CPropertyPage)
    ON_BN_CLICKED(IDC_MW_ADD_TOPIC, OnAddTopic)
    ON_BN_CLICKED(IDC_MW_REMOVE_TOPIC, OnRemoveTopics)
END_MESSAGE_MAP()
// clang-format on

CMindwizStep2::CMindwizStep2()
    : CPropertyPage(IDD_MINDWIZ_STEP2)
{
}

BOOL CMindwizStep2::OnSetActive()
{
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

BOOL CMindwizStep2::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_hWnd != nullptr) {
        // The key counts only when the list itself has the focus. Delete pressed in the edit field
        // still goes to the edit and removes characters there.
        if (pMsg->wParam == VK_DELETE && pMsg->hwnd == ::GetDlgItem(m_hWnd, IDC_MW_TOPICS)) {
            OnRemoveTopics();
            return TRUE;
        }
        // Return in the edit would otherwise reach the dialog's default button. Answering TRUE
        // ends the message here, so the wizard stays on this page.
        if (pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, IDC_MW_TOPIC)) {
            OnAddTopic();
            return TRUE;
        }
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// Each topic goes into m_topics and the list box at the same position. OnRemoveTopics relies on
// that match, so the list box must not sort its entries.
void CMindwizStep2::OnAddTopic()
{
    const HWND hEdit = ::GetDlgItem(m_hWnd, IDC_MW_TOPIC);
    CString strTopic;
    GetDlgItemText(IDC_MW_TOPIC, strTopic);
    if (strTopic.IsEmpty()) {
        ::MessageBeep(MB_OK);
    } else {
        m_topics.push_back(strTopic);
        SendDlgItemMessage(IDC_MW_TOPICS, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strTopic)));
    }
    // Ready for the next topic.
    ::SetFocus(hEdit);
    ::SendMessage(hEdit, EM_SETSEL, 0, -1);
}

void CMindwizStep2::OnRemoveTopics()
{
    // A list box without multiple selection answers LB_ERR, which is negative, so the test below
    // covers that case as well as an empty selection.
    const int nCount = static_cast<int>(SendDlgItemMessage(IDC_MW_TOPICS, LB_GETSELCOUNT, 0, 0));
    if (nCount <= 0) {
        ::MessageBeep(MB_OK);
        return;
    }
    std::vector<int> selected(static_cast<size_t>(nCount));
    // The buffer holds exactly the count asked for above. Should this call fail, nRead is negative
    // and the loop does not run.
    const int nRead = static_cast<int>(
        SendDlgItemMessage(IDC_MW_TOPICS, LB_GETSELITEMS, nCount, reinterpret_cast<LPARAM>(selected.data())));
    // Last first, so the indices still to come stay good.
    for (int i = nRead - 1; i >= 0; --i) {
        // With topics A, B, C, D and entries 1 and 3 selected, 3 goes first and then 1, leaving A
        // and C. In rising order, removing 1 would have moved D to index 2.
        const int nIndex = selected[static_cast<size_t>(i)];
        SendDlgItemMessage(IDC_MW_TOPICS, LB_DELETESTRING, nIndex, 0);
        // The list entry goes in any case, but the vector is only touched inside its own bounds.
        if (nIndex >= 0 && nIndex < static_cast<int>(m_topics.size()))
            m_topics.erase(m_topics.begin() + nIndex);
    }
}

void CMindwizStep2::AddMainTopics(CShapeTreeItem root)
{
    CVelmoraDoc* pDoc = s_pWizardDoc;
    // The form comes from the format map, not from step 3, so BuildMapTree has to store the choice
    // in the map before it calls this. Without a document the curved form is used.
    const int nRole = pDoc != nullptr ? pDoc->GetDrawing()->GetFormatMap().GetTopicRole() : ROLE_MAIN_CURVED;
    const CPaint* pMaster = FindBranchMaster(BranchMasterNames[static_cast<size_t>(nRole)]);
    if (pMaster == nullptr)
        return;
    CViewContext* pContext = ActiveContext();
    std::vector<CPaint*> added;
    for (const CString& strTopic : m_topics) {
        std::unique_ptr<CPaint> pShape = pMaster->Clone();
        if (!pShape)
            continue;
        if (pContext != nullptr)
            pShape->SetViewContext(pContext);
        // The text is set after the context, as in MakeCentralText, so that the recalculation sees
        // each topic's change.
        SetShapeText(*pShape, strTopic, pContext);
        LinkWebAddress(*pShape, strTopic);
        // The tree holds the shape until the map generation places it.
        root.AddChild(pShape.get());
        // From here the raw pointer in the tree is what keeps track of the shape. The vector
        // serves only the font import below, and DeleteUnplacedTreeShapes frees what is never
        // placed.
        added.push_back(pShape.release());
    }
    // One import for all the copies together, since they share the branches library's font table.
    if (pDoc != nullptr && GetBranchesFontTable() != nullptr && !added.empty())
        pDoc->ImportFontMap(added, GetBranchesFontTable());
}

// Step 3 ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMindwizStep3, CPropertyPage)

// clang-format off
BEGIN_MESSAGE_MAP(CMindwizStep3, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_MW_FORM, OnSelchangeForm)
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CMindwizStep3::CMindwizStep3()
    : CPropertyPage(IDD_MINDWIZ_STEP3)
{
}

CMindwizStep3::~CMindwizStep3()
{
    FreeBitmaps();
}

BOOL CMindwizStep3::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The bitmaps' resource numbers must follow each other in form order: form 4's preview is
    // IDB_MINDWIZ_FORM_FIRST + 4.
    for (int i = 0; i < kFormCount; ++i)
        m_bitmaps[i] = ::LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_MINDWIZ_FORM_FIRST + i));
    ShowFormBitmap();
    try {
        m_pFormCombo = std::make_unique<CControl>(static_cast<CDialog*>(this), IDC_MW_FORM, ctlComboBox);
    } catch (CException&) {
        // m_pFormCombo stays null in this case, which OnSelchangeForm checks before it asks for a
        // value.
        return FALSE;
    }
    // The forms' names: the lines of both strings, in order.
    const CString strNames = LoadText(IDS_MAIN_BRANCH_FORMS) + "\n" + LoadText(IDS_MAIN_BRANCH_FORMS_MORE);
    SendDlgItemMessage(IDC_MW_FORM, CB_RESETCONTENT, 0, 0);
    int nStart = 0;
    // The test allows nStart to equal the length so that an empty last line still gets its entry.
    // For "A\nB", length 3, the first pass adds A and sets nStart to 2, the second finds no break,
    // adds B and sets it to 4, which ends the loop.
    while (nStart <= strNames.GetLength()) {
        int nEnd = strNames.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strNames.GetLength();
        const CString strLine = strNames.Mid(nStart, nEnd - nStart);
        SendDlgItemMessage(IDC_MW_FORM, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strLine)));
        nStart = nEnd + 1;
    }
    // Selecting comes after filling, when the entries exist. An entry's position is its form
    // number, so the order of the lines in the resource strings matters.
    m_pFormCombo->SetValue(m_nForm);
    return TRUE;
}

BOOL CMindwizStep3::OnSetActive()
{
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}

void CMindwizStep3::OnSelchangeForm()
{
    // A missing combo reads as -1. That and any other value outside the forms leave the earlier
    // choice and its preview in place.
    const LONG nForm = m_pFormCombo != nullptr ? m_pFormCombo->GetValue() : -1;
    if (nForm < 0 || nForm >= kFormCount)
        return;
    m_nForm = static_cast<int>(nForm);
    ShowFormBitmap();
}

void CMindwizStep3::ShowFormBitmap()
{
    // m_nForm is public and indexes the bitmap array here, so a value outside 0 to 10 shows form
    // 0's picture without changing the member.
    const int nForm = m_nForm >= 0 && m_nForm < kFormCount ? m_nForm : 0;
    // The static control only displays the handle. The bitmap still belongs to the page, which
    // frees it in FreeBitmaps.
    SendDlgItemMessage(IDC_MW_FORM_PREVIEW, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_bitmaps[nForm]));
}

// Only window resources go here. m_nForm stays, because BuildMapTree reads it after the sheet's
// window is gone.
void CMindwizStep3::OnDestroy()
{
    CPropertyPage::OnDestroy();
    m_pFormCombo.reset();
    FreeBitmaps();
}

// Runs from OnDestroy and again from the destructor, which also covers a page whose window was
// never made. Setting the handles to null makes the second run do nothing.
void CMindwizStep3::FreeBitmaps()
{
    for (HBITMAP& hBitmap : m_bitmaps) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
}

// The sheet ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMindWizard, CPropertySheet)

// clang-format off
BEGIN_MESSAGE_MAP(CMindWizard, CPropertySheet)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()
// clang-format on

// The document is set before the first page is made: its chooser keeps it.
CMindWizard::CMindWizard(CWnd* pParent, UINT nStartPage, CVelmoraDoc* pDoc)
    : CPropertySheet(IDS_MINDWIZ_CAPTION, pParent, nStartPage)
    , m_step1((SetMindWizardDoc(pDoc), 0u))
{
    // The order of adding is the order of the steps, and each page's OnSetActive fits it: the
    // first offers only Next, the last offers Finish.
    AddPage(&m_step1);
    AddPage(&m_step2);
    AddPage(&m_step3);
    SetWizardMode();
    // A style outside the forms (a damaged file's) reads as the curved one,
    // as the map's topic role does.
    if (pDoc != nullptr) {
        const int nForm = pDoc->GetDrawing()->GetFormatMap().topic_shape.Get();
        m_step3.m_nForm = nForm >= 0 && nForm < CMindwizStep3::kFormCount ? nForm : 0;
    }
}

CMindWizard::~CMindWizard() = default;

void CMindWizard::OnHelp()
{
    ShowMapHelpTopic(kHelpTopic);
}

BOOL CMindWizard::OnHelpInfo(HELPINFO* pHelpInfo)
{
    // The high bit of GetKeyState means the key is down. F1 together with Shift, Ctrl or Alt is
    // left to the base class, and F1 alone opens the assistant's topic.
    if ((::GetKeyState(VK_SHIFT) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000)
        || (::GetKeyState(VK_MENU) & 0x8000))
        return CPropertySheet::OnHelpInfo(pHelpInfo);
    OnHelp();
    return TRUE;
}

std::unique_ptr<CShapeTree> CMindWizard::BuildMapTree()
{
    // nForm selects the role and indexes kPresets below, so it is brought into 0 to 10 first.
    const int nForm = m_step3.m_nForm >= 0 && m_step3.m_nForm < CMindwizStep3::kFormCount ? m_step3.m_nForm
                                                                                          : 0;
    // Every master the tree copies is there, or nothing changes.
    if (!CheckMaster(kTextBoxRole) || (!m_step2.m_topics.empty() && !CheckMaster(FormRole(nForm))))
        return nullptr;
    std::unique_ptr<CPaint> pTheme = m_step1.BuildCentralTheme();
    if (!pTheme)
        return nullptr;
    // The tree holds the theme by raw pointer. Whoever receives the tree has to place its shapes
    // or free them with DeleteUnplacedTreeShapes.
    auto pTree = std::make_unique<CShapeTree>(pTheme.release());

    if (CVelmoraDoc* pDoc = GetMindWizardDoc()) {
        CFormatMap& map = pDoc->GetDrawing()->GetFormatMap();
        map.topic_shape.Set(nForm);
        // The straight forms take angled sub-branches, the others curved.
        map.sub_shape.Set(nForm >= 3 && nForm <= 5 ? 1 : 0);
        // The forms with a theme of their own take all of it.
        constexpr int kPresets[CMindwizStep3::kFormCount] = {0, -1, -1, 1, -1, -1, 2, 3, 4, 5, 6};
        // -1 means the form has no preset: form 4 keeps the rest of the map as it was, while form
        // 6 applies preset 2. Applied last, a preset has the final say over the values set above.
        if (kPresets[nForm] >= 0)
            map.ApplyPreset(kPresets[nForm]);
    }
    // Has to follow the changes to the format map, since AddMainTopics takes the master from the
    // map's topic role.
    m_step2.AddMainTopics(pTree->GetRoot());
    return pTree;
}

// The program start's run ---------------------------------------------------

void DeleteUnplacedTreeShapes(CShapeTreeItem root)
{
    if (!root.IsValid())
        return;
    // An explicit stack replaces recursion, so a deep tree costs heap and not call stack. The
    // children are read from an item before its shape is deleted.
    std::vector<CShapeTreeItem> stack{root};
    while (!stack.empty()) {
        CShapeTreeItem item = stack.back();
        stack.pop_back();
        for (int i = item.GetChildCount() - 1; i >= 0; --i) {
            CShapeTreeItem child;
            if (item.GetChild(i, child))
                stack.push_back(child);
        }
        CPaint** pSlot = item.GetShapeSlot();
        // A shape with a parent belongs to that parent and stays. The slot is the tree's own
        // pointer, so clearing it keeps the tree from naming a deleted shape, and a second run
        // passes over it.
        if (pSlot != nullptr && *pSlot != nullptr && (*pSlot)->GetParent() == nullptr) {
            delete *pSlot;
            *pSlot = nullptr;
        }
    }
}

BOOL RunMapAssistant(CVelmoraDoc& doc, CMapViewRole& view)
{
    std::unique_ptr<CShapeTree> pTree;
    {
        CMapViewBase* pView = doc.GetActiveMapView();
        CMindWizard wizard(pView != nullptr ? pView->GetViewWindow() : nullptr, 0, &doc);
        // The tree is built while the wizard still exists, because the pages hold the text, the
        // topics and the form. Any other end of the dialog leaves pTree null.
        if (wizard.DoModal() == ID_WIZFINISH)
            pTree = wizard.BuildMapTree();
        // Cleared only after BuildMapTree, which reaches the document through this pointer.
        SetMindWizardDoc(nullptr);
    }
    // Returns before any shape is deleted, so a cancelled wizard or a missing master leaves the
    // page's shapes alone.
    if (!pTree)
        return FALSE;
    BOOL bBuilt = TRUE;
    try {
        // The old shapes are gone before the generation starts, and a cancel does not bring them
        // back. That is why the caller closes the document on FALSE.
        branch_list::DeleteAllShapes(view);
        CMapBranches(view).GenerateMap(pTree->GetRoot(), TRUE);
    } catch (CCancelException&) {
        bBuilt = FALSE;
    }
    // What the generation did not place (all of it after a Cancel early on)
    // is still the tree's.
    DeleteUnplacedTreeShapes(pTree->GetRoot());
    return bBuilt;
}
