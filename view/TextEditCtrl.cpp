// CTextEditCtrl: construction, the edit's bookkeeping and the text ranges
// read and written in the code pages of their charsets.
#include "view/TextEditCtrl.h"

#include <vector>

#include "platform/base/Locale.h"
#include "platform/base/WideText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/UnicodeInput.h"

namespace {

// Every attribute a stretch of the text must share to be written back as
// one.
constexpr DWORD kUniformMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET | CFM_BOLD
    | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;

}  // namespace

CTextEditCtrl::CTextEditCtrl() = default;

CTextEditCtrl::~CTextEditCtrl()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CTextEditCtrl::ResetEditState()
{
    m_LastRange = CHARRANGE{0, 0};
    m_ChangeRange = CHARRANGE{0, 0};
    m_nReplacedLength = 0;
    m_nLastChangeKind = 1;
    EmptyUndoBuffer();
    SetModify(FALSE);
    m_bMapObject = 0;
}

int CTextEditCtrl::GetTextTop(int h) const
{
    switch (m_nVAlign) {
    case 1:
        return m_nTextTop + (m_nTextBottom - m_nTextTop - h) / 2;
    case 2:
        return m_nTextBottom - h;
    default:
        return m_nTextTop;
    }
}

void CTextEditCtrl::SetCaretFormat(CHARFORMAT& cf)
{
    const int bBusy = m_bBusy;
    m_bBusy = 1;
    SetEditFlags(kCaretFormatPending);
    SetSelectionCharFormat(cf);
    m_bBusy = bBusy;
}

void CTextEditCtrl::DeleteCharacter(int nDelta)
{
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    if (nStart == nEnd) {
        const long nTo = nStart + nDelta;
        if (nTo < 0)
            return;
        SetSel(nDelta < 0 ? nTo : nStart, nDelta < 0 ? nStart : nTo);
    }
    Clear();
}

void CTextEditCtrl::SelectAllText()
{
    SetSel(0, -1);
}

CString CTextEditCtrl::GetTextRange(long nStart, long nEnd)
{
    if (nEnd <= nStart)
        return CString();
    // The control gives each selected character in the code page of its own
    // charset, one byte each, so the whole range reads in one message.
    SetSel(nStart, nEnd);
    return GetSelText();
}

CString CTextEditCtrl::GetSelectedText()
{
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    return GetTextRange(nStart, nEnd);
}

void CTextEditCtrl::ReplaceRange(const CString& strText, CHARFORMAT& cf, long nStart, long nEnd)
{
    CHARFORMAT cfDefault{};
    cfDefault.cbSize = sizeof(cfDefault);
    GetDefaultCharFormat(cfDefault);
    SetSel(nStart, nEnd);
    const BOOL bCharSet = (cf.dwMask & CFM_CHARSET) != 0;
    if (bCharSet) {
        SetDefaultCharFormat(cf);
        SetSelectionCharFormat(cf);
        m_nCharSet = cf.bCharSet;
    }
    // The text is read in the code page of the format's charset; without
    // one (or when it does not convert) it goes in as ANSI text.
    BOOL bDone = FALSE;
    CHARSETINFO csi{};
    if (bCharSet && TranslateCharsetInfo(platform::CharsetInfoSource(cf.bCharSet), &csi, TCI_SRCCHARSET)) {
        const int nBytes = strText.GetLength();
        std::vector<WCHAR> wide(static_cast<size_t>(nBytes) + 1, 0);
        const int nChars = nBytes == 0
            ? 0
            : MultiByteToWideChar(csi.ciACP, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS,
                                  static_cast<LPCTSTR>(strText), nBytes, wide.data(), nBytes + 1);
        if (nBytes == 0 || nChars > 0) {
            wide[static_cast<size_t>(nChars)] = 0;
            SendMessageW(m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.data()));
            bDone = TRUE;
        }
    }
    if (!bDone)
        ReplaceSel(strText, FALSE);
    if (bCharSet) {
        SetSel(nStart, nStart + strText.GetLength());
        SetSelectionCharFormat(cf);
    }
    SetDefaultCharFormat(cfDefault);
}

long CTextEditCtrl::FindUniformEnd(CHARFORMAT& cf, long nStart, long nEnd)
{
    cf.cbSize = sizeof(cf);
    auto isUniform = [&](long nTo) {
        SetSel(nStart, nTo);
        GetSelectionCharFormat(cf);
        return (cf.dwMask & kUniformMask) == kUniformMask;
    };
    if (nEnd <= nStart + 1 || isUniform(nEnd)) {
        if (nEnd <= nStart + 1)
            isUniform(nStart + 1);
        return nEnd > nStart ? nEnd : nStart + 1;
    }
    // The stretch grows while it stays uniform: by doubling steps, then by
    // halving them, so a text of many runs is not read a character at a
    // time.
    long nGood = nStart + 1;
    long nBad = nEnd;
    long nStep = 1;
    while (nGood + nStep < nBad && isUniform(nGood + nStep)) {
        nGood += nStep;
        nStep *= 2;
    }
    if (nGood + nStep < nBad)
        nBad = nGood + nStep;
    while (nBad - nGood > 1) {
        const long nMid = nGood + (nBad - nGood) / 2;
        if (isUniform(nMid))
            nGood = nMid;
        else
            nBad = nMid;
    }
    isUniform(nGood);
    return nGood;
}
