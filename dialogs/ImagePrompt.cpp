// The picture options dialog: the members shown at initialisation, the
// format's choice of controls, each option change committed and sent to the
// owner as a preview request, the quality slider's number, and the members
// read back on OK or put back on Cancel.
#include "dialogs/ImagePrompt.h"

#include "dialogs/PictureSize.h"
#include "dialogs/RadioRow.h"
#include "engine/render/ImageExportInfo.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

namespace {

// The help topic of this dialog in the program's help file.
constexpr UINT kImageHelpTopic = 17;
constexpr int kMinQuality = 1;
constexpr int kMaxQuality = 100;
// The depths of the four depth buttons, in their order.
constexpr int32_t kDepths[] = {1, 4, 8, 24};

// The place of a depth in kDepths, which is also its button's place in the row: 8 gives 2. A depth
// without a button, such as 0 or 32, gives -1.
int DepthButton(int32_t nColorBits)
{
    for (int i = 0; i < 4; ++i) {
        if (kDepths[i] == nColorBits)
            return i;
    }
    return -1;
}

CString Number(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

}  // namespace

// Most option buttons go straight to SetImagePreview, so each click also commits all the controls.
// The width and height fields have no entry here: a typed size is taken at the next such click or
// on OK.
BEGIN_MESSAGE_MAP(CImagePrompt, CParentDlg)
ON_BN_CLICKED(IDC_IMAGE_ORIGINAL_SIZE, OnClickOriginalSize)
ON_BN_CLICKED(IDC_IMAGE_FIT_TO_SIZE, OnClickFitToSize)
ON_BN_CLICKED(IDC_IMAGE_USE_ZOOM, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_BILEVEL, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_16_COLOR, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_256_COLOR, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_24_BIT, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_SELECTED, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_ALL, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_WHOLE_PAGE, SetImagePreview)
ON_BN_CLICKED(IDC_IMAGE_SHOW_PREVIEW, SetImagePreview)
ON_WM_HSCROLL()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CImagePrompt::CImagePrompt(CWnd* pOwner)
    : CParentDlg(IDD_IMAGE_EXPORT, pOwner)
    , m_pOwner(pOwner)
{
}

CImagePrompt::~CImagePrompt() = default;

void CImagePrompt::DoDataExchange(CDataExchange* pDX)
{
    CParentDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IMAGE_PREVIEW, m_Preview);
}

BOOL CImagePrompt::OnInitDialog()
{
    // The values must be saved before anything else, since the SetImagePreview call at the end of
    // this method already writes the controls back into the members.
    m_handedIn = Current();
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pOriginalSize = std::make_unique<CControl>(this, IDC_IMAGE_ORIGINAL_SIZE, ctlButton);
        m_pFitToSize = std::make_unique<CControl>(this, IDC_IMAGE_FIT_TO_SIZE, ctlButton);
        m_pUseZoom = std::make_unique<CControl>(this, IDC_IMAGE_USE_ZOOM, ctlButton);
        m_pWidth = std::make_unique<CControl>(this, IDC_IMAGE_WIDTH, ctlEdit);
        m_pHeight = std::make_unique<CControl>(this, IDC_IMAGE_HEIGHT, ctlEdit);
        m_pFormatGroup = std::make_unique<CControl>(this, IDC_IMAGE_FORMAT_GROUP, ctlButton);
        m_pBiLevel = std::make_unique<CControl>(this, IDC_IMAGE_BILEVEL, ctlButton);
        m_p16Color = std::make_unique<CControl>(this, IDC_IMAGE_16_COLOR, ctlButton);
        m_p256Color = std::make_unique<CControl>(this, IDC_IMAGE_256_COLOR, ctlButton);
        m_p24Bit = std::make_unique<CControl>(this, IDC_IMAGE_24_BIT, ctlButton);
        m_pQuality = std::make_unique<CControl>(this, IDC_IMAGE_QUALITY, ctlSlider);
        m_pQualityValue = std::make_unique<CControl>(this, IDC_IMAGE_QUALITY_VALUE, ctlStatic);
        m_pSelected = std::make_unique<CControl>(this, IDC_IMAGE_SELECTED, ctlButton);
        m_pAll = std::make_unique<CControl>(this, IDC_IMAGE_ALL, ctlButton);
        m_pWholePage = std::make_unique<CControl>(this, IDC_IMAGE_WHOLE_PAGE, ctlButton);
        m_pShowPreview = std::make_unique<CControl>(this, IDC_IMAGE_SHOW_PREVIEW, ctlButton);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled

    m_pOriginalSize->SetValue(m_bOriginalSize ? BST_CHECKED : BST_UNCHECKED);
    m_pFitToSize->SetValue(m_bOriginalSize ? BST_UNCHECKED : BST_CHECKED);
    m_pUseZoom->SetValue(m_bUseZoom ? BST_CHECKED : BST_UNCHECKED);
    ShowSizeMode(m_bOriginalSize != 0);
    ShowSize();

    SelectRadio({m_pBiLevel.get(), m_p16Color.get(), m_p256Color.get(), m_p24Bit.get()},
                DepthButton(m_nColorBits));
    m_pQuality->SetRange(kMinQuality, kMaxQuality);
    m_pQuality->SetTicFreq(1);
    // The slider is set for every format, even those that hide it, because Commit reads it back
    // into m_nQuality each time.
    m_pQuality->SetValue(m_nQuality);
    // The template's number is a placeholder: the value handed in shows.
    ShowQuality();
    // The row runs from the whole page (0) to the selection (2).
    SelectRadio({m_pWholePage.get(), m_pAll.get(), m_pSelected.get()}, m_nObjects);
    // This must come before the first SetImagePreview, while m_nColorBits still holds the depth
    // handed in.
    ApplyFormat();

    m_pShowPreview->SetValue(m_bShowPreview ? BST_CHECKED : BST_UNCHECKED);
    // This comes last because it starts with Commit: a control not yet filled from its member
    // would overwrite that member.
    SetImagePreview();
    return TRUE;
}

// Fits the controls to m_nFormat once, at initialisation. It only hides and disables, so running
// it again for another format would not bring back what the first run took away.
void CImagePrompt::ApplyFormat()
{
    CControl* const depths[] = {m_pBiLevel.get(), m_p16Color.get(), m_p256Color.get(), m_p24Bit.get()};
    switch (m_nFormat) {
    case 0:
    case 8:
        m_pQuality->Hide();
        m_pQualityValue->Hide();
        break;
    // Format 1 has a quality instead of a depth: the depth buttons go, and their group box takes
    // the quality caption.
    case 1: {
        for (CControl* pDepth : depths)
            pDepth->Hide();
        CString strCaption;
        strCaption.LoadString(IDS_IMAGE_QUALITY);
        m_pFormatGroup->SetText(strCaption);
        break;
    }
    // Formats 2 and 3 offer neither depth nor quality. The depth buttons stay visible but
    // disabled, while the slider and its number disappear.
    case 2:
    case 3:
        for (CControl* pControl : {m_pQuality.get(), m_pQualityValue.get()}) {
            pControl->EnableWindow(FALSE);
            pControl->Hide();
        }
        for (CControl* pDepth : depths)
            pDepth->EnableWindow(FALSE);
        m_pFormatGroup->EnableWindow(FALSE);
        // Disabling does not clear a check, so Commit still reads these two buttons as they were
        // set.
        if (m_nFormat == 3) {
            m_pFitToSize->EnableWindow(FALSE);
            m_pWholePage->EnableWindow(FALSE);
        }
        break;
    default:
        break;
    }
    // A depth of 0 switches the depth buttons off whatever the format. Commit stores only 1, 4, 8
    // or 24, so this can be true only before the first commit.
    if (m_nColorBits == 0) {
        for (CControl* pDepth : depths)
            pDepth->EnableWindow(FALSE);
    }
}

void CImagePrompt::ShowSizeMode(BOOL bOriginalSize)
{
    // The fields are read-only rather than disabled, as they still show the size that
    // SetImagePreview takes from the picture.
    m_pWidth->SetReadOnly(bOriginalSize);
    m_pHeight->SetReadOnly(bOriginalSize);
    m_pUseZoom->EnableWindow(bOriginalSize);
}

void CImagePrompt::OnClickOriginalSize()
{
    ShowSizeMode(TRUE);
    SetImagePreview();
}

void CImagePrompt::OnClickFitToSize()
{
    // The fields keep the numbers last shown, so fitting starts from that size.
    ShowSizeMode(FALSE);
    SetImagePreview();
}

void CImagePrompt::ShowSize()
{
    m_pWidth->SetText(Number(m_nWidth));
    m_pHeight->SetText(Number(m_nHeight));
}

void CImagePrompt::ShowQuality()
{
    m_pQualityValue->SetText(Number(m_nQuality));
}

// Copies every control into its member. It needs the wrappers, so it can run only between
// OnInitDialog and OnDestroy.
void CImagePrompt::Commit()
{
    m_nWidth = ReadPictureSize(GetSafeHwnd(), IDC_IMAGE_WIDTH);
    m_nHeight = ReadPictureSize(GetSafeHwnd(), IDC_IMAGE_HEIGHT);
    // Writes the sizes back, so the fields show the numbers actually taken.
    ShowSize();
    // The 24-bit button is left out because it is the fallback: with the 256-colour button checked
    // the index is 2 and the depth 8, and with none of these three checked the depth is 24.
    const int nDepth = SelectedRadio({m_pBiLevel.get(), m_p16Color.get(), m_p256Color.get()});
    m_nColorBits = nDepth < 0 ? 24 : kDepths[nDepth];
    m_bOriginalSize = m_pOriginalSize->GetValue() == BST_CHECKED ? 1 : 0;
    const int nObjects = SelectedRadio({m_pWholePage.get(), m_pAll.get(), m_pSelected.get()});
    // No checked button counts as 0, the whole page.
    m_nObjects = nObjects < 0 ? 0 : nObjects;
    m_bUseZoom = m_pUseZoom->GetValue() == BST_CHECKED ? 1 : 0;
    m_nQuality = m_pQuality->GetValue();
    m_bShowPreview = m_pShowPreview->GetValue() == BST_CHECKED ? 1 : 0;
}

// Commits the controls, sends the owner a request built from the members and shows the bitmap it
// answers with. With the preview off, or without an owner window, nothing is asked and the picture
// is set to null.
void CImagePrompt::SetImagePreview()
{
    Commit();
    // The request lives on the stack. That is enough because SendMessage returns only when the
    // owner has handled it, but the owner must not keep the pointer.
    CImageExportOptions options;
    options.page = m_pSource;
    options.objects = m_nObjects;
    options.originalSize = m_bOriginalSize;
    options.bitsPerPixel = static_cast<uint16_t>(m_nColorBits & 0xFFFF);
    options.width = m_nWidth;
    options.height = m_nHeight;
    options.zoom = m_bUseZoom ? m_dZoom : 1.0;
    options.background = RGB(255, 255, 255);

    CBitmap* pPicture = nullptr;
    if (m_bShowPreview && m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) {
        // The answer is a bitmap made for this request, ours from now on.
        pPicture = reinterpret_cast<CBitmap*>(
            m_pOwner->SendMessage(ImageExportPreviewMessage(), 0, reinterpret_cast<LPARAM>(&options)));
    }
    // At original size the picture decides the size: a bitmap of 640 x 480 puts 640 and 480 into
    // the members. They must go into the fields too, or the next Commit would read the old numbers
    // back. When fitting to a size, the size asked for stands.
    if (pPicture != nullptr && m_bOriginalSize) {
        BITMAP bm{};
        if (pPicture->GetBitmap(&bm) != 0) {
            m_nWidth = bm.bmWidth;
            m_nHeight = bm.bmHeight;
            ShowSize();
        }
    }
    m_Preview.SetBitmap(pPicture);
    if (m_Preview.GetSafeHwnd() != nullptr)
        m_Preview.Invalidate();
}

void CImagePrompt::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Scrolling from any other bar goes to the base class, as does a message that comes while the
    // slider's wrapper does not exist.
    if (pScrollBar == nullptr || m_pQuality == nullptr
        || pScrollBar->GetSafeHwnd() != m_pQuality->GetHWND()) {
        CParentDlg::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The number follows the slider at once; only an option change asks for
    // a new preview.
    m_nQuality = m_pQuality->GetValue();
    ShowQuality();
}

BOOL CImagePrompt::IsShowPreview() const
{
    // Without the wrapper, before the controls are made or after OnDestroy, the member answers
    // instead of the button.
    if (m_pShowPreview == nullptr)
        return m_bShowPreview != 0;
    return m_pShowPreview->GetValue() == BST_CHECKED;
}

void CImagePrompt::OnOK()
{
    // The commit comes first, while the controls are still there to read; it also picks up a size
    // typed since the last option click.
    Commit();
    CParentDlg::OnOK();
}

void CImagePrompt::OnCancel()
{
    // Option clicks and slider moves have already changed the members, so closing alone would
    // leave the caller with the abandoned choices.
    Restore(m_handedIn);
    CParentDlg::OnCancel();
}

CImagePrompt::Values CImagePrompt::Current() const
{
    // The list is positional and must follow the order of Values. A new option needs a place here
    // and a line in Restore, or Cancel will not put it back.
    return {m_nWidth,   m_nHeight,  m_nColorBits, m_bOriginalSize,
            m_nObjects, m_bUseZoom, m_nQuality,   m_bShowPreview};
}

void CImagePrompt::Restore(const Values& values)
{
    m_nWidth = values.nWidth;
    m_nHeight = values.nHeight;
    m_nColorBits = values.nColorBits;
    m_bOriginalSize = values.bOriginalSize;
    m_nObjects = values.nObjects;
    m_bUseZoom = values.bUseZoom;
    m_nQuality = values.nQuality;
    m_bShowPreview = values.bShowPreview;
}

void CImagePrompt::OnDestroy()
{
    // The emptied pointers are what OnHScroll and IsShowPreview test for. A wrapper added in
    // OnInitDialog belongs in this list too.
    for (std::unique_ptr<CControl>* pWrapper :
         {&m_pOriginalSize, &m_pFitToSize, &m_pUseZoom, &m_pWidth, &m_pHeight, &m_pFormatGroup, &m_pBiLevel,
          &m_p16Color, &m_p256Color, &m_p24Bit, &m_pQuality, &m_pQualityValue, &m_pSelected, &m_pAll,
          &m_pWholePage, &m_pShowPreview})
        pWrapper->reset();
    CParentDlg::OnDestroy();
}

UINT CImagePrompt::GetHelpTopic() const
{
    return kImageHelpTopic;
}
