// CMeasurePage: the start option's two groups, the page-size kinds, the unit
// change, and the lenient checks of the default settings and the template.
#include "dialogs/MeasurePage.h"

#include <cstdlib>

#include "engine/cells/PathUtil.h"
#include "platform/base/File.h"
#include "platform/mfc/FileDialog.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/PellomarIds.h"

IMPLEMENT_DYNCREATE(CMeasurePage, COptionPage)

BEGIN_MESSAGE_MAP(CMeasurePage, COptionPage)
ON_BN_CLICKED(IDC_PREF_START_TEMPLATE, OnStartTemp)
ON_BN_CLICKED(IDC_PREF_START_DEFAULT, OnStartNew)
ON_BN_CLICKED(IDC_PREF_TEMPLATE_BROWSE, OnBrowseTemp)
ON_CBN_SELCHANGE(IDC_PREF_UNITS, OnChangeComboMeasure)
ON_CBN_SELCHANGE(IDC_PREF_STANDARD_LIST, OnChangeComboStandard)
ON_CBN_SELCHANGE(IDC_PREF_METRIC_LIST, OnChangeComboMetric)
ON_BN_CLICKED(IDC_PREF_STANDARD, OnStandart)
ON_BN_CLICKED(IDC_PREF_METRIC, OnMetric)
ON_BN_CLICKED(IDC_PREF_CUSTOM, OnCustom)
END_MESSAGE_MAP()

namespace {

// Filled by position, so the order must stay that of the members of CPageSizeChoice::Ids.
constexpr CPageSizeChoice::Ids kSizeIds = {
    IDC_PREF_STANDARD,    IDC_PREF_METRIC, IDC_PREF_CUSTOM, IDC_PREF_STANDARD_LIST,
    IDC_PREF_METRIC_LIST, IDC_PREF_WIDTH,  IDC_PREF_TIMES,  IDC_PREF_HEIGHT,
};

// Whether a name ends in the template extension, A-Z folded.
bool HasTemplateExtension(const CString& strName)
{
    // Right answers the whole name when it is shorter than four characters, so "tvt" without a dot
    // does not match. "MAP.TVT" does, while "map.tvt.bak" is judged by ".bak".
    CString strEnd = strName.Right(4);
    strEnd.MakeLower();
    return strEnd == ".tvt";
}

}  // namespace

CMeasurePage::CMeasurePage()
    : COptionPage(IDD_PREF_DEFAULT)
{
}

CMeasurePage::~CMeasurePage() = default;

// Makes the controls first, then fills them from the members, and greys the group not in use last,
// since the enabling methods use the controls without a null test.
BOOL CMeasurePage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            m_pStartTemplate = std::make_unique<CControl>(this, IDC_PREF_START_TEMPLATE, ctlButton);
            m_pStartDefault = std::make_unique<CControl>(this, IDC_PREF_START_DEFAULT, ctlButton);
            m_pTemplateGroup = std::make_unique<CControl>(this, IDC_PREF_TEMPLATE_GROUP, ctlButton);
            m_pTemplateFile = std::make_unique<CControl>(this, IDC_PREF_TEMPLATE_FILE, ctlEdit);
            m_pTemplateBrowse = std::make_unique<CControl>(this, IDC_PREF_TEMPLATE_BROWSE, ctlButton);
            m_pDefaultsGroup = std::make_unique<CControl>(this, IDC_PREF_DEFAULTS_GROUP, ctlButton);
            m_pUnitsLabel = std::make_unique<CControl>(this, IDC_PREF_UNITS_LABEL, ctlStatic);
            m_pUnits = std::make_unique<CControl>(this, IDC_PREF_UNITS, ctlComboBox);
            m_pSnapLabel = std::make_unique<CControl>(this, IDC_PREF_SNAP_LABEL, ctlStatic);
            m_pSnap = std::make_unique<CControl>(this, IDC_PREF_SNAP, ctlEdit);
            m_pSizeLabel = std::make_unique<CControl>(this, IDC_PREF_SIZE_LABEL, ctlStatic);
            m_pSize = std::make_unique<CPageSizeChoice>(this, kSizeIds);
            m_pShowStart = std::make_unique<CControl>(this, IDC_PREF_SHOW_START, ctlButton);
        }))
        return FALSE;
    m_pUnits->SetValue(m_nUnits);
    m_pSize->m_width.SetText(m_strPageWidth);
    m_pSize->m_height.SetText(m_strPageHeight);
    m_pSnap->SetText(m_strSnap);
    // Show answers the kind it put on display, and that replaces the member, so the later switch
    // on the kind agrees with what the user sees.
    m_nPageSizeKind = m_pSize->Show(m_nPageSizeKind, m_nPageSizeIndex);
    m_pShowStart->SetValue(m_bShowStartDlg != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_pTemplateFile->SetText(m_strTemplateFile);
    (m_bStartWithTemplate != 0 ? m_pStartTemplate : m_pStartDefault)->SetValue(BST_CHECKED);
    // Two separate tests, because the option can hold more than 0 and 1: 0 greys only the template
    // group, 1 only the default settings, and any other value both, with the template button
    // checked.
    if (m_bStartWithTemplate != 0)
        EnableDefaults(false);
    if (m_bStartWithTemplate != 1)
        EnableTemplate(false);
    return TRUE;
}

// Moves the controls' contents into the members when the page is left; FALSE keeps the user on it.
// Fields are taken one after the other, so a snap value already accepted stays in its member even
// if a page side is refused afterwards.
BOOL CMeasurePage::OnKillActive()
{
    // The default settings are not in use while the template is chosen: a
    // bad value among them is dropped, and the page may be left.
    const bool bLenient = m_bStartWithTemplate != 0;
    CString strText;
    m_pSnap->GetText(strText);
    // atoi gives 0 for empty text or text that does not start with a number, so these fail the
    // test together with 0 and negative values.
    if (std::atoi(strText) > 0)
        m_strSnap = strText;
    else if (!bLenient)
        return RefuseField(IDS_INTEGER_NOT_POSITIVE, *m_pSnap, m_strSnap);

    switch (m_nPageSizeKind) {
    case CPageSizeChoice::kMetric:
        // Without a selected row the index stays as it was, so -1 is not stored here.
        if (const int nRow = m_pSize->SelectedRow(CPageSizeChoice::kMetric); nRow >= 0)
            m_nPageSizeIndex = nRow;
        break;
    case CPageSizeChoice::kCustom:
        // Stops at the first side refused: a bad width means the height is not looked at, and the
        // user is told about one field at a time.
        if (!AcceptSide(m_pSize->m_width, m_strPageWidth) || !AcceptSide(m_pSize->m_height, m_strPageHeight))
            return FALSE;
        break;
    default:
        // Takes in the standard kind as well as any unknown value, which is turned into standard
        // here.
        m_nPageSizeKind = CPageSizeChoice::kStandard;
        if (const int nRow = m_pSize->SelectedRow(CPageSizeChoice::kStandard); nRow >= 0)
            m_nPageSizeIndex = nRow;
        break;
    }

    // A template that fails its check may bring up a message but does not hold the user on the
    // page, whichever start option is chosen.
    CheckTemplateFile();
    m_bShowStartDlg = m_pShowStart->GetValue() == BST_CHECKED ? 1 : 0;
    return TRUE;
}

// Stores the text as typed, not the number, once it parses to a positive length in the current
// unit. A bad side is refused only with the default settings in use; otherwise the old text is
// kept and the answer is TRUE.
BOOL CMeasurePage::AcceptSide(CControl& field, CString& strSide)
{
    CString strText;
    field.GetText(strText);
    if (ParseLength(strText, m_nUnits) > 0)
        strSide = strText;
    else if (m_bStartWithTemplate == 0)
        return RefuseField(IDS_VALUE_NOT_POSITIVE, field, strSide);
    return TRUE;
}

// Replaces m_strTemplateFile only if the file opens for reading and has the template extension; in
// every other case the earlier path stays. The messages appear only when the option is exactly 1,
// so a leftover name in the greyed field causes none.
void CMeasurePage::CheckTemplateFile()
{
    CString strText;
    m_pTemplateFile->GetText(strText);
    // A relative name is found in the template folder; the current
    // directory is never changed for it. The member keeps the path that was
    // checked, so that it names the same file wherever it is opened.
    const CString strPath = ResolveInFolder(strText, m_strTemplateFolder);
    CFile file;
    if (!strText.IsEmpty() && file.Open(strPath, CFile::modeRead)) {
        // The open was just a test of whether the file can be read. Abort closes it without
        // throwing, so no handler is needed here.
        file.Abort();
        if (HasTemplateExtension(strText))
            m_strTemplateFile = strPath;
        else if (m_bStartWithTemplate == 1)
            AfxMessageBox(IDS_DLG_NOT_A_TEMPLATE, MB_OK | MB_ICONINFORMATION);
    } else if (m_bStartWithTemplate == 1) {
        AfxMessageBox(IDS_TEMPLATE_NOT_OPENED, MB_OK | MB_ICONINFORMATION);
    }
}

// The enabling methods and the button and list handlers use these pointers without a null test, so
// they must not run again until OnInitDialog has made new controls.
void CMeasurePage::DeleteControls()
{
    m_pStartTemplate.reset();
    m_pStartDefault.reset();
    m_pTemplateGroup.reset();
    m_pTemplateFile.reset();
    m_pTemplateBrowse.reset();
    m_pDefaultsGroup.reset();
    m_pUnitsLabel.reset();
    m_pUnits.reset();
    m_pSnapLabel.reset();
    m_pSnap.reset();
    m_pSizeLabel.reset();
    m_pSize.reset();
    m_pShowStart.reset();
}

void CMeasurePage::EnableDefaults(bool bEnable)
{
    // The size controls are members of m_pSize and the rest are objects of their own, so the array
    // mixes both kinds of address. A control added to the group has to be listed here, its label
    // too, or it stays usable while the template is chosen.
    CControl* const controls[] = {
        m_pUnits.get(),     &m_pSize->m_times,        &m_pSize->m_width,      &m_pSize->m_height,
        m_pSnap.get(),      &m_pSize->m_standardList, &m_pSize->m_metricList, &m_pSize->m_standard,
        &m_pSize->m_metric, &m_pSize->m_custom,       m_pDefaultsGroup.get(), m_pUnitsLabel.get(),
        m_pSnapLabel.get(), m_pSizeLabel.get(),
    };
    for (CControl* pControl : controls) {
        if (bEnable)
            pControl->Enable();
        else
            pControl->Disable();
    }
}

void CMeasurePage::EnableTemplate(bool bEnable)
{
    for (CControl* pControl : {m_pTemplateGroup.get(), m_pTemplateFile.get(), m_pTemplateBrowse.get()}) {
        if (bEnable)
            pControl->Enable();
        else
            pControl->Disable();
    }
}

void CMeasurePage::OnStartTemp()
{
    // The flag also decides how strict OnKillActive is: from here on, bad default settings are
    // dropped silently and template problems are reported.
    m_bStartWithTemplate = 1;
    EnableDefaults(false);
    EnableTemplate(true);
}

void CMeasurePage::OnStartNew()
{
    // Makes the checks of the default settings strict again, so a bad snap value or page side left
    // in a field now keeps the page from being left.
    m_bStartWithTemplate = 0;
    EnableTemplate(false);
    EnableDefaults(true);
}

void CMeasurePage::OnBrowseTemp()
{
    CString strFilter;
    strFilter.LoadString(IDS_TEMPLATE_FILTER);
    // The loaded string is the description; the pattern follows after a bar, and two bars end the
    // list as MFC expects.
    strFilter += "|*.tvt||";
    // A file whose extension is not the template's is refused and the
    // dialog opens again; Cancel leaves the template file as it was.
    for (;;) {
        // A new dialog for each round, so a refused choice does not carry over. lpstrInitialDir
        // only points at the text of m_strTemplateFolder, which therefore must not change while
        // the dialog runs.
        CFileDialog dialog(TRUE, "tvt", nullptr, kBrowseFlags, strFilter, this);
        // Starts in the template folder; the current directory never moves.
        if (!m_strTemplateFolder.IsEmpty())
            dialog.m_ofn.lpstrInitialDir = m_strTemplateFolder;
        if (dialog.DoModal() != IDOK)
            return;
        CString strExt = dialog.GetFileExt();
        strExt.MakeLower();
        // GetFileExt leaves out the dot, hence "tvt" here and ".tvt" in HasTemplateExtension.
        if (strExt == "tvt") {
            m_strTemplateFile = dialog.GetPathName();
            break;
        }
        AfxMessageBox(IDS_DLG_NOT_A_TEMPLATE, MB_OK | MB_ICONINFORMATION);
    }
    // Reached only after a template was chosen. The field has to show the new path, because
    // CheckTemplateFile reads the name from there when the page is left.
    m_pTemplateFile->SetText(m_strTemplateFile);
}

void CMeasurePage::OnChangeComboMeasure()
{
    const int nRow = static_cast<int>(m_pUnits->GetValue());
    if (nRow < 0)
        return;
    // Both sides must be parsed before m_nUnits changes. If the unit goes from inches to
    // centimetres, for instance, 10 has to be read as 10 inches to become 25.4; read after the
    // change it would stay 10.
    const double dWidth = ParseLength(m_strPageWidth, m_nUnits);
    const double dHeight = ParseLength(m_strPageHeight, m_nUnits);
    m_nUnits = nRow;
    m_strPageWidth = FormatLength(dWidth, m_nUnits);
    m_strPageHeight = FormatLength(dHeight, m_nUnits);
    m_pSize->m_width.SetText(m_strPageWidth);
    m_pSize->m_height.SetText(m_strPageHeight);
}

void CMeasurePage::OnChangeComboStandard()
{
    // Both lists share this one index, so it means something only together with m_nPageSizeKind.
    m_nPageSizeIndex = m_pSize->SelectedRow(CPageSizeChoice::kStandard);
}

void CMeasurePage::OnChangeComboMetric()
{
    m_nPageSizeIndex = m_pSize->SelectedRow(CPageSizeChoice::kMetric);
}

void CMeasurePage::OnStandart()
{
    // The index is left alone and may still be a row of the other list. OnKillActive then takes
    // the row selected in the list of the new kind, if there is one.
    m_nPageSizeKind = CPageSizeChoice::kStandard;
    m_pSize->ShowPlace(CPageSizeChoice::kStandard);
}

void CMeasurePage::OnMetric()
{
    m_nPageSizeKind = CPageSizeChoice::kMetric;
    m_pSize->ShowPlace(CPageSizeChoice::kMetric);
}

void CMeasurePage::OnCustom()
{
    // The sides typed here reach the members in OnKillActive, which reads the two fields only for
    // this kind.
    m_nPageSizeKind = CPageSizeChoice::kCustom;
    m_pSize->ShowPlace(CPageSizeChoice::kCustom);
}
