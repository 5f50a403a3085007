// The text exchanges (DDX_Text for numbers and strings) and the range and
// length checks (DDV_*): numbers read without the locale, and the boxes that
// tell the user what a field takes before the pass fails.
#include "platform/mfc/DataExchange.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/base/NumberText.h"
#include "platform/base/Printf.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

CString ControlText(HWND hWndCtrl)
{
    CString text;
    const int nLength = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, text.GetBuffer(nLength + 1), nLength + 1);
    text.ReleaseBuffer();
    return text;
}

// Sets the text only when it changes, so an unchanged field does not
// flicker or lose its selection.
void SetControlText(HWND hWndCtrl, LPCTSTR lpszText)
{
    if (ControlText(hWndCtrl) != lpszText)
        ::SetWindowText(hWndCtrl, lpszText);
}

// A decimal integer with blanks around it, within [minVal, maxVal].
bool ParseInteger(LPCTSTR text, long long minVal, long long maxVal, long long& value)
{
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return false;
    long long nMagnitude = 0;
    bool bTooLarge = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nMagnitude = nMagnitude * 10 + (*p - '0');
        // Stops growing once past every range a member can have.
        if (nMagnitude > (1LL << 40)) {
            bTooLarge = true;
            nMagnitude = 1LL << 40;
        }
    }
    while (IsBlank(*p))
        ++p;
    if (*p != '\0' || bTooLarge)
        return false;
    value = bNegative ? -nMagnitude : nMagnitude;
    // "-0" is zero even for an unsigned member.
    return value >= minVal && value <= maxVal;
}

// A decimal number with blanks around it; infinities and overflows refused.
bool ParseReal(LPCTSTR text, double maxMagnitude, double& value)
{
    char* end = nullptr;
    value = platform::StrToDouble(text, &end);
    if (end == text)
        return false;
    while (IsBlank(*end))
        ++end;
    return *end == '\0' && std::isfinite(value) && std::fabs(value) <= maxMagnitude;
}

// The prompt of that id with %1 and %2 replaced.
CString FormatPrompt(UINT nIDPrompt, const CString& first, const CString& second = CString())
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    prompt.Replace("%1", first);
    prompt.Replace("%2", second);
    return prompt;
}

[[noreturn]] void FailWithBox(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

[[noreturn]] void FailWithBox(CDataExchange* pDX, const CString& prompt, UINT nIDPrompt)
{
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// One integer exchange: read within the member's range, or written in
// decimal.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal,
                     UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(ControlText(hWndCtrl), minVal, maxVal, parsed))
            FailWithBox(pDX, nIDPrompt);
        value = static_cast<T>(parsed);
        return;
    }
    SetControlText(hWndCtrl, platform::Format("%lld", static_cast<long long>(value)).c_str());
}

template <typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int nDigits, double maxMagnitude)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(ControlText(hWndCtrl), maxMagnitude, parsed))
            FailWithBox(pDX, AFX_IDP_PARSE_REAL);
        value = static_cast<T>(parsed);
        return;
    }
    SetControlText(hWndCtrl, platform::Format("%.*g", nDigits, static_cast<double>(value)).c_str());
}

CString IntegerText(long long value)
{
    return platform::Format("%lld", value).c_str();
}

CString RealText(double value, int nDigits)
{
    return platform::Format("%.*g", nDigits, value).c_str();
}

void CheckIntegerRange(CDataExchange* pDX, long long value, long long minVal, long long maxVal)
{
    // Writing, a member out of range is the program's business: the user
    // sees it and is told when the dialog reads it back.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailWithBox(pDX, FormatPrompt(AFX_IDP_PARSE_INT_RANGE, IntegerText(minVal), IntegerText(maxVal)),
                AFX_IDP_PARSE_INT_RANGE);
}

void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailWithBox(pDX,
                FormatPrompt(AFX_IDP_PARSE_REAL_RANGE, RealText(minVal, nDigits), RealText(maxVal, nDigits)),
                AFX_IDP_PARSE_REAL_RANGE);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UINT32_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_DIG, FLT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        SetControlText(hWndCtrl, value);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars)
            FailWithBox(pDX, FormatPrompt(AFX_IDP_PARSE_STRING_SIZE, IntegerText(nChars)),
                        AFX_IDP_PARSE_STRING_SIZE);
        return;
    }
    // Writing: the edit control takes no more than that.
    if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
