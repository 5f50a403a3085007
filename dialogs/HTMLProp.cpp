// The HTML export options dialog: the controls show the members at start,
// the format and size choices switch their dependent controls on and off,
// the background button runs the colour dialog, and OK reads every control
// back, the picture's sides within the limits the export can draw.
#include "dialogs/HTMLProp.h"

#include "dialogs/ColorButton.h"
#include "dialogs/PictureSize.h"
#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

namespace {

constexpr UINT kHTMLHelpTopic = 16;
constexpr int kQualityMin = 1;
constexpr int kQualityMax = 100;
// m_nFormat and m_nObjects hold these numbers. A value outside them checks no button at start; OK
// then leaves such a format as it was, but turns such an object choice into the whole page.
enum : int { kFormatGIF = 0, kFormatJPEG = 1, kFormatPNG = 2 };
enum : int { kObjectsWholePage = 0, kObjectsAll = 1, kObjectsSelected = 2 };

// The field's side within the limits, shown as taken.
int TakeSide(HWND hDlg, int nID, CControl& field)
{
    // The number read, not the typed text, is what the caller gets, so the field is brought into
    // line with it. A field showing "0120" that reads as 120, for instance, is rewritten as "120";
    // one that already shows "120" is left untouched.
    const int nSide = ReadPictureSize(hDlg, nID);
    CString text;
    text.Format("%d", nSide);
    CString shown;
    field.GetText(shown);
    if (shown != text)
        field.SetText(text);
    return nSide;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHTMLProp, CParentDlg)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_HTML_GIF, OnClickGIF)
ON_BN_CLICKED(IDC_HTML_JPEG, OnClickJPEG)
ON_BN_CLICKED(IDC_HTML_PNG, OnClickPNG)
ON_BN_CLICKED(IDC_HTML_ORIGINAL_SIZE, OnClickOriginalSize)
ON_BN_CLICKED(IDC_HTML_FIT_TO_SIZE, OnClickFitToSizeSize)
ON_BN_CLICKED(IDC_HTML_BACKGROUND, OnChangeBackgnd)
ON_EN_KILLFOCUS(IDC_HTML_WIDTH, OnKillFocusSize)
ON_EN_KILLFOCUS(IDC_HTML_HEIGHT, OnKillFocusSize)
ON_WM_DRAWITEM()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CHTMLProp::CHTMLProp(CWnd* pParent)
    : CParentDlg(IDD_HTML_PROPERTIES, pParent)
{
}

CHTMLProp::~CHTMLProp() = default;

// Keeps copies for OnCancel, makes the controls, then loads them from the members. The handlers
// use the controls without a null check except where a message can arrive while they do not exist,
// so they rely on this having succeeded.
BOOL CHTMLProp::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    // These three members change while the dialog is still open, so their starting values are
    // kept. The copies come before the controls are made, so that they are set whenever a cancel
    // follows. The other options are written only by OnOK and need no copy.
    m_nFormatIn = m_nFormat;
    m_nQualityIn = m_nQuality;
    m_crBackgroundIn = m_crBackground;
    const BOOL bMade = MakeControls([this] {
        m_pGIF = std::make_unique<CControl>(this, IDC_HTML_GIF, ctlButton);
        m_pPNG = std::make_unique<CControl>(this, IDC_HTML_PNG, ctlButton);
        m_pJPEG = std::make_unique<CControl>(this, IDC_HTML_JPEG, ctlButton);
        m_pQualityGroup = std::make_unique<CControl>(this, IDC_HTML_QUALITY_GROUP, ctlStatic);
        m_pQualityValue = std::make_unique<CControl>(this, IDC_HTML_QUALITY_VALUE, ctlStatic);
        m_pQuality = std::make_unique<CControl>(this, IDC_HTML_QUALITY, ctlSlider);
        m_pSelected = std::make_unique<CControl>(this, IDC_HTML_SELECTED, ctlButton);
        m_pAll = std::make_unique<CControl>(this, IDC_HTML_ALL, ctlButton);
        m_pWholePage = std::make_unique<CControl>(this, IDC_HTML_WHOLE_PAGE, ctlButton);
        m_pOriginalSize = std::make_unique<CControl>(this, IDC_HTML_ORIGINAL_SIZE, ctlButton);
        m_pUseZoom = std::make_unique<CControl>(this, IDC_HTML_USE_ZOOM, ctlButton);
        m_pFitToSize = std::make_unique<CControl>(this, IDC_HTML_FIT_TO_SIZE, ctlButton);
        m_pWidth = std::make_unique<CControl>(this, IDC_HTML_WIDTH, ctlEdit);
        m_pHeight = std::make_unique<CControl>(this, IDC_HTML_HEIGHT, ctlEdit);
        m_pBackground = std::make_unique<CControl>(this, IDC_HTML_BACKGROUND, ctlOwnerDrawButton);
        m_pHyperlinks = std::make_unique<CControl>(this, IDC_HTML_HYPERLINKS, ctlButton);
        // The export switches are optional: a template without them runs
        // without them, and OK then gives them back as 0.
        if (::GetDlgItem(m_hWnd, IDC_HTML_LINKED_DOCS) != nullptr)
            m_pLinkedDocs = std::make_unique<CControl>(this, IDC_HTML_LINKED_DOCS, ctlButton);
        if (::GetDlgItem(m_hWnd, IDC_HTML_NEW_FOLDER) != nullptr)
            m_pNewFolder = std::make_unique<CControl>(this, IDC_HTML_NEW_FOLDER, ctlButton);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled

    m_pGIF->SetValue(m_nFormat == kFormatGIF);
    m_pJPEG->SetValue(m_nFormat == kFormatJPEG);
    m_pPNG->SetValue(m_nFormat == kFormatPNG);
    // The range comes before the position because a slider keeps its position inside its range:
    // with 1 to 100, a stored quality of 0 would show as 1.
    m_pQuality->SetRange(kQualityMin, kQualityMax);
    m_pQuality->SetTicFreq(1);
    m_pQuality->SetValue(m_nQuality);
    // Reads the slider rather than m_nQuality, so it must follow the SetValue above; the label
    // then shows the position the slider really took.
    ShowQuality();
    EnableQuality();

    m_pOriginalSize->SetValue(m_bOriginalSize != 0);
    m_pFitToSize->SetValue(m_bOriginalSize == 0);
    m_pUseZoom->SetValue(m_bUseZoom != 0);
    CString text;
    text.Format("%d", m_nWidth);
    m_pWidth->SetText(text);
    text.Format("%d", m_nHeight);
    m_pHeight->SetText(text);
    EnableSize(m_bOriginalSize != 0);

    m_pSelected->SetValue(m_nObjects == kObjectsSelected);
    m_pAll->SetValue(m_nObjects == kObjectsAll);
    m_pWholePage->SetValue(m_nObjects == kObjectsWholePage);
    if (m_arrPageNames.GetSize() > 1)
        m_pSelected->EnableWindow(FALSE);

    m_pHyperlinks->SetValue(m_bHyperlinks != 0);
    if (m_pLinkedDocs)
        m_pLinkedDocs->SetValue(m_bLinkedDocs != 0);
    if (m_pNewFolder)
        m_pNewFolder->SetValue(m_bNewFolder != 0);
    return TRUE;
}

void CHTMLProp::ShowQuality()
{
    CString text;
    text.Format("%d", static_cast<int>(m_pQuality->GetValue()));
    m_pQualityValue->SetText(text);
}

// Goes by m_nFormat and not by the buttons, so a click handler must store the new format before
// calling this. The slider keeps its position while disabled, and switching back to JPEG finds the
// same quality.
void CHTMLProp::EnableQuality()
{
    const BOOL bJPEG = m_nFormat == kFormatJPEG;
    m_pQuality->EnableWindow(bJPEG);
    m_pQualityValue->EnableWindow(bJPEG);
    m_pQualityGroup->EnableWindow(bJPEG);
}

// With the original size the side fields turn read-only instead of disabled, so they can still
// take and lose the focus, and OnOK still reads them. The zoom choice works the other way round:
// it is available only with the original size.
void CHTMLProp::EnableSize(BOOL bOriginalSize)
{
    m_pWidth->SetReadOnly(bOriginalSize);
    m_pHeight->SetReadOnly(bOriginalSize);
    m_pUseZoom->EnableWindow(bOriginalSize);
}

// The format is stored at the click, which is why OnOK does not read the three format buttons.
void CHTMLProp::OnClickGIF()
{
    m_nFormat = kFormatGIF;
    EnableQuality();
}

void CHTMLProp::OnClickJPEG()
{
    m_nFormat = kFormatJPEG;
    EnableQuality();
}

void CHTMLProp::OnClickPNG()
{
    m_nFormat = kFormatPNG;
    EnableQuality();
}

void CHTMLProp::OnClickOriginalSize()
{
    EnableSize(TRUE);
}

void CHTMLProp::OnClickFitToSizeSize()
{
    EnableSize(FALSE);
}

void CHTMLProp::OnChangeBackgnd()
{
    CColorDialog dlg(m_crBackground, 0, this);
    if (dlg.DoModal() != IDOK)
        return;
    // Stored at once because OnDrawItem paints the button from this member; the redraw must come
    // after it. OnCancel puts the old colour back.
    m_crBackground = dlg.GetColor();
    m_pBackground->Redraw();
}

void CHTMLProp::OnKillFocusSize()
{
    // A kill-focus can come while the window is being torn down.
    if (!m_pWidth || !m_pHeight)
        return;
    // Both sides are taken whichever field lost the focus; the results are dropped here, since
    // OnOK reads the fields again for the members.
    TakeSide(GetSafeHwnd(), IDC_HTML_WIDTH, *m_pWidth);
    TakeSide(GetSafeHwnd(), IDC_HTML_HEIGHT, *m_pHeight);
}

void CHTMLProp::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl == IDC_HTML_BACKGROUND) {
        DrawColorButton(lpDrawItemStruct, m_crBackground);
        return;
    }
    CParentDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CHTMLProp::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Scroll messages from other bars, or arriving when the slider does not exist, go to the base
    // class. The sender is matched by window handle, as the pointer passed in is not the dialog's
    // own wrapper.
    if (pScrollBar == nullptr || !m_pQuality || pScrollBar->GetSafeHwnd() != m_pQuality->GetHWND()) {
        CParentDlg::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The position is asked of the slider instead of taken from nPos, which a slider fills in only
    // for thumb drags, not for arrow keys or clicks in the channel.
    m_nQuality = static_cast<int>(m_pQuality->GetValue());
    ShowQuality();
}

// Format and background are already in their members by now; everything else is read here, before
// the base class ends the dialog. The sides and the quality are taken even when the current
// choices leave them unused.
void CHTMLProp::OnOK()
{
    m_nWidth = TakeSide(GetSafeHwnd(), IDC_HTML_WIDTH, *m_pWidth);
    m_nHeight = TakeSide(GetSafeHwnd(), IDC_HTML_HEIGHT, *m_pHeight);
    m_bOriginalSize = m_pOriginalSize->GetValue() == BST_CHECKED ? 1 : 0;
    m_nQuality = static_cast<int>(m_pQuality->GetValue());
    if (m_pSelected->GetValue() == BST_CHECKED)
        m_nObjects = kObjectsSelected;
    else if (m_pAll->GetValue() == BST_CHECKED)
        m_nObjects = kObjectsAll;
    else
        m_nObjects = kObjectsWholePage;
    m_bUseZoom = m_pUseZoom->GetValue() == BST_CHECKED ? 1 : 0;
    m_bHyperlinks = m_pHyperlinks->GetValue() == BST_CHECKED ? 1 : 0;
    // The null test comes first, so a switch the template lacks gives 0 without its wrapper being
    // touched.
    m_bLinkedDocs = m_pLinkedDocs && m_pLinkedDocs->GetValue() == BST_CHECKED ? 1 : 0;
    m_bNewFolder = m_pNewFolder && m_pNewFolder->GetValue() == BST_CHECKED ? 1 : 0;
    CParentDlg::OnOK();
}

void CHTMLProp::OnCancel()
{
    m_nFormat = m_nFormatIn;
    m_nQuality = m_nQualityIn;
    m_crBackground = m_crBackgroundIn;
    CParentDlg::OnCancel();
}

void CHTMLProp::OnDestroy()
{
    // The wrappers go before the base class handles the message. Once they are null,
    // OnKillFocusSize and OnHScroll see that the controls are gone and leave them alone. A control
    // added in OnInitDialog belongs in this list too.
    for (auto* pWrapper :
         {&m_pGIF, &m_pPNG, &m_pJPEG, &m_pQualityGroup, &m_pQualityValue, &m_pQuality, &m_pSelected, &m_pAll,
          &m_pWholePage, &m_pOriginalSize, &m_pUseZoom, &m_pFitToSize, &m_pWidth, &m_pHeight, &m_pBackground,
          &m_pHyperlinks, &m_pLinkedDocs, &m_pNewFolder})
        pWrapper->reset();
    CParentDlg::OnDestroy();
}

UINT CHTMLProp::GetHelpTopic() const
{
    return kHTMLHelpTopic;
}
