// The import's result dialog: the wrappers of its seventeen controls, the
// figures written into them and the warnings' text.
#include "xml/XmlResultDlg.h"

#include "resources/XmlIds.h"
#include "xml/XmlImportState.h"

namespace {

// Every control the dialog wraps: the log, the figures and the labels of
// the figures below the statistic's row.
constexpr struct {
    UINT nID;
    controls kind;
} kWrapped[] = {
    {IDC_XML_RESULT_LOG, ctlEdit},
    {IDC_XML_RESULT_TOTAL_LINES, ctlStatic},
    {IDC_XML_RESULT_TIME, ctlStatic},
    {IDC_XML_RESULT_STATE, ctlStatic},
    {IDC_XML_RESULT_TITLE, ctlStatic},
    {IDC_XML_RESULT_PAGES, ctlStatic},
    {IDC_XML_RESULT_SHAPES, ctlStatic},
    {IDC_XML_RESULT_LINES, ctlStatic},
    {IDC_XML_RESULT_TEMPLATE, ctlStatic},
    {IDC_XML_RESULT_WARNINGS, ctlStatic},
    {IDC_XML_RESULT_INVALID, ctlStatic},
    {IDC_XML_RESULT_PAGES_LABEL, ctlStatic},
    {IDC_XML_RESULT_SHAPES_LABEL, ctlStatic},
    {IDC_XML_RESULT_LINES_LABEL, ctlStatic},
    {IDC_XML_RESULT_WARNINGS_LABEL, ctlStatic},
    {IDC_XML_RESULT_TEMPLATE_LABEL, ctlStatic},
    {IDC_XML_RESULT_INVALID_LABEL, ctlStatic},
};

CString Decimal(int nValue)
{
    CString strText;
    strText.Format("%d", nValue);
    return strText;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXMLResultDlg, CParentDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CXMLResultDlg::CXMLResultDlg(const CXMLImportReport& report, CString& strWarnings, CWnd* pParent)
    : CParentDlg(IDD_XML_RESULT, pParent)
    , m_report(report)
    , m_strWarnings(strWarnings)
{
}

CXMLResultDlg::~CXMLResultDlg() = default;

CString CXMLResultDlg::FormatTime(int nHours, int nMinutes, int nSeconds)
{
    CString strTime;
    // Pads each figure to two digits, so 0, 5 and 42 give "00:05:42". Nothing is carried over: 75
    // seconds print as "75", and 100 hours take three digits.
    strTime.Format("%02d:%02d:%02d", nHours, nMinutes, nSeconds);
    return strTime;
}

// The wrappers have to exist before any text is set: SetLogText and FillStatistics use what Item
// returns without a null check, so every id they write to must also stand in kWrapped.
BOOL CXMLResultDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        for (const auto& wrapped : kWrapped)
            m_controls.push_back(std::make_unique<CControl>(this, wrapped.nID, wrapped.kind));
    });
    // On this path the warnings are not emptied, so the caller's string keeps its text.
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    SetLogText(m_strWarnings);
    FillStatistics();
    Item(IDC_XML_RESULT_LOG)->SetControlFontFamily();
    // Must follow SetLogText, which reads this same string; the member is a reference, so the
    // caller's own text is cleared.
    m_strWarnings.Empty();
    // Close takes the focus: the log would select all its text.
    if (CWnd* pClose = GetDlgItem(IDOK)) {
        pClose->SetFocus();
        // FALSE tells the framework that the focus is already set; TRUE would let it move the
        // focus to the first control in the tab order.
        return FALSE;
    }
    return TRUE;
}

void CXMLResultDlg::OnDestroy()
{
    // The wrappers go while the child windows still exist, since WM_DESTROY reaches the parent
    // before its children are destroyed. From here on Item finds nothing.
    m_controls.clear();
    CParentDlg::OnDestroy();
}

void CXMLResultDlg::SetLogText(const CString& strText)
{
    Item(IDC_XML_RESULT_LOG)->SetText(strText);
}

void CXMLResultDlg::FillStatistics()
{
    const CXMLImportReport& r = m_report;
    CString strState;
    // One of two string resources, picked by the import's success flag, so the state's wording
    // stays out of the code.
    strState.LoadString(r.bSucceeded ? IDS_XML_READY : IDS_XML_ERROR);
    Item(IDC_XML_RESULT_TOTAL_LINES)->SetText(Decimal(r.nTotalLines));
    Item(IDC_XML_RESULT_TIME)->SetText(FormatTime(r.nHours, r.nMinutes, r.nSeconds));
    Item(IDC_XML_RESULT_STATE)->SetText(strState);
    Item(IDC_XML_RESULT_WARNINGS)->SetText(Decimal(r.nWarnings));
    Item(IDC_XML_RESULT_INVALID)->SetText(Decimal(r.nInvalidObjects));
    Item(IDC_XML_RESULT_PAGES)->SetText(Decimal(r.nPages));
    Item(IDC_XML_RESULT_SHAPES)->SetText(Decimal(r.nShapes));
    Item(IDC_XML_RESULT_LINES)->SetText(Decimal(r.nTotalLines));
    Item(IDC_XML_RESULT_TEMPLATE)->SetText(r.bTemplateUsed ? "YES" : "NO");
    Item(IDC_XML_RESULT_TITLE)->SetText(r.strTitle);
}

// A linear search over the wrappers. It gives null for an id not in kWrapped, and for every id
// before OnInitDialog has made the controls or after OnDestroy has cleared them.
CControl* CXMLResultDlg::Item(UINT nID) const
{
    for (const auto& pControl : m_controls) {
        if (pControl->GetID() == nID)
            return pControl.get();
    }
    return nullptr;
}
