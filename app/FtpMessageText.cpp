// Splitting, reading and building the text of the FTP thread messages.
#include "app/FtpMessageText.h"

#include <cstring>

#include "platform/base/GlobalMemory.h"

CFtpMessageText SplitFtpMessageText(const CString& strText)
{
    CFtpMessageText text;
    int nStart = 0;
    for (CString& strField : text.m_strFields) {
        const int nEnd = strText.Find('\n', nStart);
        if (nEnd < 0)
            return text;
        strField = strText.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
    }
    text.m_strRest = strText.Mid(nStart);
    return text;
}

CString TakeFtpMessageText(HGLOBAL hText)
{
    if (hText == nullptr)
        return CString();
    CString strText;
    const size_t nSize = GlobalSize(hText);
    if (const auto* pBytes = static_cast<const char*>(GlobalLock(hText))) {
        // The sender's terminator is not trusted: a block without one ends
        // at its last byte.
        const auto* pZero = static_cast<const char*>(std::memchr(pBytes, 0, nSize));
        const size_t nLength = pZero != nullptr ? static_cast<size_t>(pZero - pBytes) : nSize;
        strText = CString(std::string_view(pBytes, nLength));
        GlobalUnlock(hText);
    }
    // The message handed the block over: nobody else frees it.
    GlobalFree(hText);
    return strText;
}

HGLOBAL MakeFtpMessageBlock(const CFtpMessageText& text)
{
    CString strText;
    for (const CString& strField : text.m_strFields) {
        if (strField.Find('\n') >= 0)
            return nullptr;
        strText += strField + '\n';
    }
    strText += text.m_strRest;
    const size_t nLength = static_cast<size_t>(strText.GetLength());
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, nLength + 1);
    if (hText == nullptr)
        return nullptr;
    auto* pBytes = static_cast<char*>(GlobalLock(hText));
    std::memcpy(pBytes, static_cast<LPCTSTR>(strText), nLength + 1);
    GlobalUnlock(hText);
    return hText;
}
