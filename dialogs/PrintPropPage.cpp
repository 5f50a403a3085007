// CPrintPropPage: the radio groups and their members, the placement
// pictures, the margin's range and the printer set-up round trip.
#include "dialogs/PrintPropPage.h"

#include "dialogs/DocumSheet.h"
#include "dialogs/PellomarModule.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Resource.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/PellomarIds.h"

// Edits how a document is laid out on paper: placement, justification, orientation, print size,
// margin and cutting marks. OnInitDialog loads the members into the controls, and the click
// handlers update members and buttons together. OnKillActive reads back the remaining controls and
// refuses to leave while the margin is out of range. OnPageSetup carries the orientation to the
// application's printer settings and back around the set-up command. The margin is shown and
// parsed in the unit of the parent sheet.
IMPLEMENT_DYNCREATE(CPrintPropPage, COptionPage)

BEGIN_MESSAGE_MAP(CPrintPropPage, COptionPage)
ON_BN_CLICKED(IDC_PRINT_DOWN, OnPlaceTopBottom)
ON_BN_CLICKED(IDC_PRINT_ACROSS, OnPlaceLeftRight)
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_PRINT_LEFT_TOP, OnJustTopLeft)
ON_BN_CLICKED(IDC_PRINT_CENTRE, OnJustCentre)
ON_BN_CLICKED(IDC_PRINT_RIGHT_BOTTOM, OnJustRightBottom)
ON_BN_CLICKED(IDC_PRINT_PORTRAIT, OnPaperPort)
ON_BN_CLICKED(IDC_PRINT_LANDSCAPE, OnPaperLand)
ON_BN_CLICKED(IDC_PRINT_ACTUAL_SIZE, OnActualSize)
ON_BN_CLICKED(IDC_PRINT_ZOOM, OnZoom)
ON_BN_CLICKED(IDC_PRINT_FIT_TO, OnFitToSize)
ON_BN_CLICKED(IDC_PRINT_PAGE_SETUP, OnPageSetup)
END_MESSAGE_MAP()

namespace {

// These equal the values Windows uses in dmOrientation, so PrinterOrientation can store and return
// them without conversion.
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
// The numbers do not follow the order of the buttons, which is actual size, zoom, fit;
// SetPrintSize translates between them.
constexpr BYTE kActualSize = 0;
constexpr BYTE kFitToPages = 1;
constexpr BYTE kZoom = 2;

// The orientation of the application's printer, or 0 without one. With
// nSet 1 or 2 the printer takes that orientation first.
int PrinterOrientation(int nSet)
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLG pd;
    // The order of the tests matters: pd has no initial values, so its fields may be read only
    // after GetPrinterDeviceDefaults has succeeded. The size test rejects a block too short to
    // hold the DEVMODE fields used below.
    if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd) || pd.hDevMode == nullptr
        || GlobalSize(pd.hDevMode) < sizeof(DEVMODE))
        return 0;
    // The handles belong to the application, so the block is changed in place and must be unlocked
    // but not freed here.
    auto* pMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    if (nSet != 0 && pd.hDevNames != nullptr) {
        pMode->dmOrientation = static_cast<SHORT>(nSet);
        // The flag declares dmOrientation as set; without it a driver may ignore the field.
        pMode->dmFields |= DM_ORIENTATION;
    }
    // Copied out before the unlock, after which pMode must not be used.
    const int nOrientation = pMode->dmOrientation;
    GlobalUnlock(pd.hDevMode);
    return nOrientation;
}

}  // namespace

CPrintPropPage::CPrintPropPage()
    : COptionPage(IDD_DOC_PRINTING)
{
}

CPrintPropPage::~CPrintPropPage() = default;

int CPrintPropPage::Units() const
{
    // A parent that is not a CDocumSheet makes the cast give null, and the unit falls back to 0.
    const auto* pSheet = DYNAMIC_DOWNCAST(CDocumSheet, GetParentSheet());
    return pSheet != nullptr ? pSheet->GetUnits() : 0;
}

BOOL CPrintPropPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            m_pDown = std::make_unique<CControl>(this, IDC_PRINT_DOWN, ctlButton);
            m_pAcross = std::make_unique<CControl>(this, IDC_PRINT_ACROSS, ctlButton);
            m_pDownPicture = std::make_unique<CControl>(this, IDC_PRINT_DOWN_PICTURE, ctlStatic);
            m_pAcrossPicture = std::make_unique<CControl>(this, IDC_PRINT_ACROSS_PICTURE, ctlStatic);
            m_pLeftTop = std::make_unique<CControl>(this, IDC_PRINT_LEFT_TOP, ctlButton);
            m_pCentre = std::make_unique<CControl>(this, IDC_PRINT_CENTRE, ctlButton);
            m_pRightBottom = std::make_unique<CControl>(this, IDC_PRINT_RIGHT_BOTTOM, ctlButton);
            m_pPortrait = std::make_unique<CControl>(this, IDC_PRINT_PORTRAIT, ctlButton);
            m_pLandscape = std::make_unique<CControl>(this, IDC_PRINT_LANDSCAPE, ctlButton);
            m_pActualSize = std::make_unique<CControl>(this, IDC_PRINT_ACTUAL_SIZE, ctlButton);
            m_pZoom = std::make_unique<CControl>(this, IDC_PRINT_ZOOM, ctlButton);
            m_pFitTo = std::make_unique<CControl>(this, IDC_PRINT_FIT_TO, ctlButton);
            m_pFitPages = std::make_unique<CControl>(this, IDC_PRINT_FIT_PAGES, ctlComboBox);
            m_pMargin = std::make_unique<CControl>(this, IDC_PRINT_MARGIN, ctlEdit);
            m_pCuttingMarks = std::make_unique<CControl>(this, IDC_PRINT_CUTTING_MARKS, ctlButton);
        }))
        return FALSE;
    m_pMargin->SetText(FormatLength(m_nMargins, Units()));
    m_pCuttingMarks->SetValue(m_bCuttingMarks ? BST_CHECKED : BST_UNCHECKED);
    // The handlers are called directly to check the right button and also to normalise the member:
    // any placement other than 2 becomes 1, and below any justification other than 2 or 3 becomes
    // 1.
    if (m_nPlacement == 2)
        OnPlaceLeftRight();
    else
        OnPlaceTopBottom();
    if (m_nJustification == 2)
        OnJustCentre();
    else if (m_nJustification == 3)
        OnJustRightBottom();
    else
        OnJustTopLeft();
    if (m_nPaperOrientation != kLandscape)
        m_nPaperOrientation = kPortrait;
    CheckOne({m_pPortrait.get(), m_pLandscape.get()}, m_nPaperOrientation == kLandscape ? 1 : 0);
    ShowPicture(*m_pDownPicture, IDR_PLACEMENT_DOWN, m_hDownPicture);
    ShowPicture(*m_pAcrossPicture, IDR_PLACEMENT_ACROSS, m_hAcrossPicture);
    m_pFitPages->SetValue(m_nFitPages);
    // Comes after the page count is filled in, and enables that list only for the fit choice.
    SetPrintSize(m_nPrintSize);
    return TRUE;
}

void CPrintPropPage::ShowPicture(CControl& frame, UINT nID, HENHMETAFILE& rhPicture)
{
    // Looks in the library's own resources alone. If the picture is missing, the frame stays empty
    // and the handle keeps its value.
    const platform::CustomResource* pResource =
        platform::FindCustomResource(PellomarResourceHandle(), RT_PELLOMAR_EMF, nID);
    if (pResource == nullptr)
        return;
    // The static control does not take ownership of the metafile, so the handle is kept in a
    // member for DeleteControls to free.
    rhPicture = SetEnhMetaFileBits(static_cast<UINT>(pResource->bytes.size),
                                   reinterpret_cast<const BYTE*>(pResource->bytes.data));
    ::SendMessage(frame.GetHWND(), STM_SETIMAGE, IMAGE_ENHMETAFILE, reinterpret_cast<LPARAM>(rhPicture));
}

BOOL CPrintPropPage::OnKillActive()
{
    // Placement and justification are not read here, because their click handlers keep the members
    // current. Everything up to the cutting marks is stored before the margin is checked, so it is
    // kept even when the page refuses to close.
    m_nPaperOrientation = m_pLandscape->GetValue() == BST_CHECKED ? kLandscape : kPortrait;
    m_nFitPages = static_cast<int>(m_pFitPages->GetValue());
    if (m_pFitTo->GetValue() == BST_CHECKED)
        m_nPrintSize = kFitToPages;
    else if (m_pZoom->GetValue() == BST_CHECKED)
        m_nPrintSize = kZoom;
    else
        m_nPrintSize = kActualSize;
    m_bCuttingMarks = m_pCuttingMarks->GetValue() == BST_CHECKED ? 1 : 0;

    CString strText;
    m_pMargin->GetText(strText);
    // A bound that was formatted for display may parse to a value just outside the range. If the
    // user leaves the offered text as it is, the exact bound is taken, which avoids a second
    // refusal. The empty test matters because before any refusal an empty field would match the
    // empty string.
    if (!m_strShownBound.IsEmpty() && strText == m_strShownBound) {
        m_nMargins = m_nShownBound;
        return TRUE;
    }
    const double dMargin = ParseLength(strText, Units());
    // Both limits are allowed. The comparison uses the unrounded value, and the cast then drops
    // the fraction: 12.7 is stored as 12.
    if (dMargin >= m_nMinMargins && dMargin <= m_nMaxMargins) {
        m_nMargins = static_cast<int>(dMargin);
        return TRUE;
    }
    CString strMessage;
    // The casts are needed because Format takes variable arguments; the temporary strings live
    // until the call ends.
    strMessage.Format(IDS_MARGIN_RANGE, static_cast<LPCTSTR>(FormatLength(m_nMinMargins, Units())),
                      static_cast<LPCTSTR>(FormatLength(m_nMaxMargins, Units())));
    AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
    // The nearer limit is offered: with a range of 10 to 500, 7 gives 10 and 600 gives 500.
    // m_nMargins itself keeps its earlier value until the page is left successfully.
    m_nShownBound = dMargin < m_nMinMargins ? m_nMinMargins : m_nMaxMargins;
    m_strShownBound = FormatLength(m_nShownBound, Units());
    m_pMargin->SetText(m_strShownBound);
    m_pMargin->SetFocus();
    m_pMargin->SetSelText(0, -1);
    return FALSE;
}

void CPrintPropPage::DeleteControls()
{
    for (std::unique_ptr<CControl>* pControl :
         {&m_pDown, &m_pAcross, &m_pDownPicture, &m_pAcrossPicture, &m_pLeftTop, &m_pCentre, &m_pRightBottom,
          &m_pPortrait, &m_pLandscape, &m_pActualSize, &m_pZoom, &m_pFitTo, &m_pFitPages, &m_pMargin,
          &m_pCuttingMarks})
        pControl->reset();
    // The handles are set to null after deletion, so a repeated call does not delete them twice.
    for (HENHMETAFILE* phPicture : {&m_hDownPicture, &m_hAcrossPicture}) {
        if (*phPicture != nullptr)
            DeleteEnhMetaFile(*phPicture);
        *phPicture = nullptr;
    }
    // Forgotten so that a later run, perhaps with other limits or another unit, cannot match an
    // old text.
    m_strShownBound.Empty();
}

void CPrintPropPage::CheckOne(std::initializer_list<CControl*> buttons, size_t nChecked)
{
    // Sets every button explicitly, so it does not depend on a click to clear the others. An
    // nChecked equal to or beyond the number of buttons clears them all.
    size_t i = 0;
    for (CControl* pButton : buttons)
        pButton->SetValue(i++ == nChecked ? BST_CHECKED : BST_UNCHECKED);
}

void CPrintPropPage::OnPlaceTopBottom()
{
    m_nPlacement = 1;
    CheckOne({m_pDown.get(), m_pAcross.get()}, 0);
}

void CPrintPropPage::OnPlaceLeftRight()
{
    m_nPlacement = 2;
    CheckOne({m_pDown.get(), m_pAcross.get()}, 1);
}

void CPrintPropPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rcAcross;
    CRect rcDown;
    m_pAcrossPicture->GetWindowRect(&rcAcross);
    m_pDownPicture->GetWindowRect(&rcDown);
    // The window rectangles are in screen coordinates while the point is in the page's client
    // coordinates, so they are converted before the test. A click on a picture then acts like a
    // click on its radio button.
    ScreenToClient(&rcAcross);
    ScreenToClient(&rcDown);
    if (rcAcross.PtInRect(point))
        OnPlaceLeftRight();
    else if (rcDown.PtInRect(point))
        OnPlaceTopBottom();
    COptionPage::OnLButtonDown(nFlags, point);
}

void CPrintPropPage::OnJustTopLeft()
{
    m_nJustification = 1;
    CheckOne({m_pLeftTop.get(), m_pCentre.get(), m_pRightBottom.get()}, 0);
}

void CPrintPropPage::OnJustCentre()
{
    m_nJustification = 2;
    CheckOne({m_pLeftTop.get(), m_pCentre.get(), m_pRightBottom.get()}, 1);
}

void CPrintPropPage::OnJustRightBottom()
{
    m_nJustification = 3;
    CheckOne({m_pLeftTop.get(), m_pCentre.get(), m_pRightBottom.get()}, 2);
}

void CPrintPropPage::OnPaperPort()
{
    m_nPaperOrientation = kPortrait;
    CheckOne({m_pPortrait.get(), m_pLandscape.get()}, 0);
}

void CPrintPropPage::OnPaperLand()
{
    m_nPaperOrientation = kLandscape;
    CheckOne({m_pPortrait.get(), m_pLandscape.get()}, 1);
}

void CPrintPropPage::SetPrintSize(BYTE nPrintSize)
{
    m_nPrintSize = nPrintSize;
    // Zoom, stored as 2, checks button 1, and fit, stored as 1, checks button 2. An unknown size
    // gives 3, which checks none, and OnKillActive then stores the actual size.
    const size_t nChecked = nPrintSize == kActualSize ? 0
        : nPrintSize == kZoom                         ? 1
        : nPrintSize == kFitToPages                   ? 2
                                                      : 3;
    CheckOne({m_pActualSize.get(), m_pZoom.get(), m_pFitTo.get()}, nChecked);
    m_pFitPages->EnableWindow(nPrintSize == kFitToPages);
}

void CPrintPropPage::OnActualSize()
{
    SetPrintSize(kActualSize);
}

void CPrintPropPage::OnZoom()
{
    SetPrintSize(kZoom);
}

void CPrintPropPage::OnFitToSize()
{
    SetPrintSize(kFitToPages);
}

void CPrintPropPage::OnPageSetup()
{
    // Called for its write alone, so that the set-up dialog starts from the orientation chosen on
    // this page.
    PrinterOrientation(m_nPaperOrientation);
    if (CWnd* pMainWnd = AfxGetMainWnd(); pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr)
        pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    // SendMessage returns only after the command has been handled, so this reads the user's
    // result. If landscape went in and portrait was picked, 1 comes back and the portrait button
    // is checked; 0 means no printer settings, and the page keeps its own choice.
    const int nOrientation = PrinterOrientation(0);
    if (nOrientation != 0)
        m_nPaperOrientation = nOrientation == kLandscape ? kLandscape : kPortrait;
    CheckOne({m_pPortrait.get(), m_pLandscape.get()}, m_nPaperOrientation == kLandscape ? 1 : 0);
}
