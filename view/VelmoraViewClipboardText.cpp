// The editor's text on the clipboard and back: copied as 8-bit text with
// the selection's locale and, beside it, as Unicode, since a selection may
// mix character sets that no one locale describes; pasted from the Unicode
// text when there is one, each stretch in a character set that holds it.
#include <string>
#include <vector>

#include "engine/render/ClipboardText.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideText.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/RichEdit.h"
#include "view/ClipboardTextSegments.h"
#include "view/VelmoraView.h"

namespace {

// The stretch's 8-bit text read as Unicode in its character set's code
// page.
std::u16string Widened(const CString& strBytes, BYTE nCharSet)
{
    const int nBytes = strBytes.GetLength();
    if (nBytes == 0)
        return std::u16string();
    std::u16string wide(static_cast<size_t>(nBytes), u'\0');
    const int nUnits = MultiByteToWideChar(platform::CharsetToCodePage(nCharSet), 0,
                                           static_cast<LPCTSTR>(strBytes), nBytes,
                                           reinterpret_cast<LPWSTR>(wide.data()), nBytes);
    wide.resize(static_cast<size_t>(nUnits > 0 ? nUnits : 0));
    return wide;
}

// The clipboard's Unicode text, when it has one.
bool ReadClipboardUnicode(HWND hWnd, std::u16string& text)
{
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(hWnd))
        return false;
    HANDLE hBlock = ::GetClipboardData(CF_UNICODETEXT);
    const bool bRead = hBlock != nullptr;
    if (bRead)
        text = UnicodeTextOfBlock(static_cast<HGLOBAL>(hBlock));
    ::CloseClipboard();
    return bRead;
}

}  // namespace

BOOL CVelmoraView::CopyEditorText()
{
    CTextEditCtrl* pEditor = GetTextEditor();
    if (pEditor == nullptr || pEditor->GetSafeHwnd() == nullptr)
        return FALSE;
    long nStart = 0;
    long nEnd = 0;
    pEditor->GetSel(nStart, nEnd);
    if (nEnd <= nStart)
        return FALSE;
    // Stretch by stretch, each in the code page of its own character set.
    CString strBytes;
    std::u16string wide;
    const int bWasBusy = pEditor->m_bBusy;
    pEditor->m_bBusy = 1;
    for (long nPos = nStart; nPos < nEnd;) {
        CHARFORMAT cf{};
        const long nStretchEnd = pEditor->FindUniformEnd(cf, nPos, nEnd);
        const BYTE nCharSet = (cf.dwMask & CFM_CHARSET) != 0 ? cf.bCharSet : pEditor->m_nCharSet;
        const CString strStretch = pEditor->GetTextRange(nPos, nStretchEnd);
        strBytes += strStretch;
        wide += Widened(strStretch, nCharSet);
        nPos = nStretchEnd;
    }
    pEditor->SetSel(nStart, nEnd);
    pEditor->m_bBusy = bWasBusy;
    m_charFormat.cbSize = sizeof(m_charFormat);
    pEditor->GetSelectionCharFormat(m_charFormat);
    const BYTE nCharSet = m_charFormat.bCharSet;
    const CString strText = WithCrLf(strBytes);
    const std::u16string wideText = WithCrLf(wide);
    return CopyTextToClipboard(GetSafeHwnd(), strText, &nCharSet,
                               reinterpret_cast<const WCHAR*>(wideText.c_str()))
        ? TRUE
        : FALSE;
}

BOOL CVelmoraView::PasteClipboardText(CPoint point)
{
    CString strText;
    BYTE nCharSet = ANSI_CHARSET;
    std::u16string wide;
    if (!ReadClipboardUnicode(GetSafeHwnd(), wide)) {
        if (!PasteTextFromClipboard(GetSafeHwnd(), &strText, &nCharSet))
            return FALSE;
        return InsertPlainText(strText, nCharSet, point);
    }
    // The locale's character set first, then the editor's.
    BYTE nPreferred = ANSI_CHARSET;
    if (CTextEditCtrl* pEditor = GetTextEditor())
        nPreferred = pEditor->m_nCharSet;
    if (::OpenClipboard(GetSafeHwnd())) {
        if (HANDLE hLocale = ::GetClipboardData(CF_LOCALE);
            hLocale != nullptr && ::GlobalSize(hLocale) >= 4) {
            if (const auto* p = static_cast<const BYTE*>(::GlobalLock(hLocale))) {
                CharsetFromLocale(static_cast<LCID>(p[0] | (p[1] << 8)), &nPreferred);
                ::GlobalUnlock(hLocale);
            }
        }
        ::CloseClipboard();
    }
    const std::vector<CTextSegment> segments = SplitByCharset(wide, nPreferred);
    if (segments.empty())
        return InsertPlainText(CString(), nPreferred, point);
    // Only the editor takes stretches of several character sets; a shape's
    // text or a new text object takes the first one's set for all.
    if (!IsEditingText() || segments.size() == 1) {
        if (segments.size() == 1)
            return InsertPlainText(segments.front().strText, segments.front().nCharSet, point);
        CString strAll;
        const UINT nCodePage = platform::CharsetToCodePage(segments.front().nCharSet);
        for (char16_t ch : wide) {
            char by = '?';
            platform::WideToAnsiChar(nCodePage, static_cast<WCHAR>(ch), by);
            strAll += by;
        }
        return InsertPlainText(strAll, segments.front().nCharSet, point);
    }
    BOOL bInserted = FALSE;
    for (const CTextSegment& segment : segments)
        bInserted = InsertPlainText(segment.strText, segment.nCharSet, point) || bInserted;
    return bInserted;
}
