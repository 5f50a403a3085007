// Addresses of hyperlink records made into URLs (see HyperlinkAddress.h).
#include "engine/shapes/HyperlinkAddress.h"

// Turns the address text of a hyperlink record into the URL an exported link carries.
// SplitProgramAddress cuts a command line at its quotes, and ProgramLinkUrl joins the parts again
// with the file prefix before the argument. The other functions each work on the address alone,
// and nothing here keeps state between calls.
CString TrimLinkAddress(const CString& strAddress)
{
    CString strTrimmed(strAddress);
    strTrimmed.TrimLeft();
    strTrimmed.TrimRight();
    return strTrimmed;
}

bool IsDocumentAddress(const CString& strAddress)
{
    CString strExtension = strAddress.Right(3);
    strExtension.MakeUpper();
    return strExtension == "TVD";
}

// The outputs are emptied before the address is read, so neither may be the same object as
// strAddress.
bool SplitProgramAddress(const CString& strAddress, CString& strProgram, CString& strArgument)
{
    strProgram.Empty();
    strArgument.Empty();
    const int nOpen = strAddress.Find('"');
    if (nOpen < 0) {
        strProgram = strAddress;
        return true;
    }
    const int nClose = strAddress.Find('"', nOpen + 1);
    if (nClose < 0)
        return false;
    const CString strRest = strAddress.Mid(nClose + 1);
    const int nArgOpen = strRest.Find('"');
    if (nArgOpen >= 0) {
        const int nArgClose = strRest.Find('"', nArgOpen + 1);
        if (nArgClose < 0)
            return false;
        strArgument = strRest.Mid(nArgOpen + 1, nArgClose - nArgOpen - 1);
    } else {
        strArgument = strRest;
    }
    // Set only once the argument's quotes have matched too, so a failure leaves both outputs
    // empty. For "a.exe" "b.txt" the quotes lie at 0 and 6, and Mid(1, 5) gives a.exe.
    strProgram = strAddress.Mid(nOpen + 1, nClose - nOpen - 1);
    return true;
}

bool ProgramLinkUrl(const CString& strAddress, const char* pszFilePrefix, CString& strUrl)
{
    CString strProgram, strArgument;
    if (!SplitProgramAddress(strAddress, strProgram, strArgument)) {
        strUrl.Empty();
        return false;
    }
    strUrl = strProgram;
    if (!strArgument.IsEmpty())
        strUrl += pszFilePrefix + strArgument;
    return true;
}

CString InternetLinkUrl(const CString& strAddress)
{
    // Tested before the '@', so that mailto:a@b does not get a second scheme.
    if (strAddress.Find(':') >= 0)
        return strAddress;
    if (strAddress.Find('@') >= 0)
        return "mailto:" + strAddress;
    if (strAddress.Left(1) == "/" || strAddress.Left(2) == "./" || strAddress.Left(3) == "../")
        return strAddress;
    return "http://" + strAddress;
}
