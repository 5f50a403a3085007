// Texts and names of the HTML export's pages (see HtmlText.h).
#include "document/HtmlText.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/cells/PathUtil.h"
#include "platform/base/CodePage.h"
#include "platform/base/WideText.h"

// The code page named here must be the one AppendHtmlText converts to, or browsers would misread
// the bytes from 0x80 up.
CString HtmlCharsetMetaLine()
{
    CString strLine;
    strLine.Format("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-%u\">\r\n",
                   static_cast<unsigned>(GetACP()));
    return strLine;
}

void AppendHtmlText(std::string& out, std::string_view text, UINT nCodePage)
{
    const UINT nPageCode = GetACP();
    const UINT nFrom = nCodePage == 0 ? nPageCode : nCodePage;
    for (const char ch : text) {
        char c = ch;
        if (nFrom != nPageCode && static_cast<unsigned char>(ch) >= 0x80) {
            // Every code page here is one byte a character.
            WCHAR w = 0;
            // A byte that cannot be converted keeps its own value as the character number.
            if (MultiByteToWideChar(nFrom, 0, &ch, 1, &w, 1) != 1)
                w = static_cast<unsigned char>(ch);
            // On success c holds the converted byte and goes through the escaping below. Otherwise
            // the reference is appended and the switch skipped: byte 0xC6 of code page 1251 is
            // character 1046, which a 1252 page gets as "&#1046;".
            if (!platform::WideToAnsiChar(nPageCode, w, c)) {
                char szRef[16];
                std::snprintf(szRef, sizeof szRef, "&#%u;", static_cast<unsigned>(w));
                out += szRef;
                continue;
            }
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
}

CString HtmlText(const CString& text)
{
    std::string out;
    AppendHtmlText(out, text.view());
    return CString(std::string_view(out));
}

CString CutHtmlExtension(const CString& path)
{
    const CString strName = GetFileName(path);
    const CString strFile = strName.IsEmpty() ? path : strName;
    // The dot is sought in the name part only, so one in a folder's name is never taken for the
    // extension's.
    const int nDot = strFile.ReverseFind('.');
    if (nDot < 0)
        return path;
    CString strExt = strFile.Mid(nDot + 1);
    strExt.MakeUpper();
    if (strExt != "HTML" && strExt != "HTM")
        return path;
    // For "C:\out\plan.html" the name has 9 characters with its dot at 4, so the last 5 go. Only
    // one extension is cut: "plan.htm.html" gives "plan.htm".
    return path.Left(path.GetLength() - (strFile.GetLength() - nDot));
}

// Path and name are cut separately, so PageName matches the file at PagePath only when both
// arguments end in the same name.
CHtmlPageNames::CHtmlPageNames(const CString& strPath, const CString& strName, const char* pszExt)
    : m_strPathBase(CutHtmlExtension(strPath))
    , m_strBase(CutHtmlExtension(strName))
    , m_strExt(pszExt)
    , m_strFolder(GetFolderPart(strPath))
{
}

// Page 1 carries no number: n = 1 gives ".gif" and n = 3 gives "3.gif". Values below 1 count as
// the first page.
CString CHtmlPageNames::Suffix(int n, const CString& strExt)
{
    CString strSuffix;
    if (n <= 1)
        strSuffix.Format(".%s", static_cast<LPCTSTR>(strExt));
    else
        strSuffix.Format("%d.%s", n, static_cast<LPCTSTR>(strExt));
    return strSuffix;
}

std::vector<CString> UniqueHtmlBaseNames(const std::vector<std::pair<CString, int>>& wanted)
{
    // Page n of a base is "<base>.html" for n = 1 and "<base><n>.html"
    // after it, its picture likewise: these stems are what must not repeat.
    std::set<std::string> taken;
    // The bare base is listed even for a page count of 0 or 1.
    auto stems = [](const CString& strBase, int nPages) {
        std::vector<std::string> out = {std::string(strBase.view())};
        for (int n = 2; n <= nPages; ++n)
            out.push_back(std::string(strBase.view()) + std::to_string(n));
        return out;
    };
    std::vector<CString> names;
    for (const auto& [strWanted, nPages] : wanted) {
        // A later document's name is cut as its pages' writer cuts it, so
        // that its links name the files written.
        CString strBase = strWanted;
        // Cutting repeats until nothing changes, so "plan.htm.html" ends as "plan". While names is
        // empty, the first document is being handled and keeps its name.
        for (CString strCut = CutHtmlExtension(strBase); !names.empty() && strCut != strBase;
             strCut = CutHtmlExtension(strBase))
            strBase = strCut;
        CString strName = strBase;
        // The first round tests the plain name, and each retry builds on strBase, giving "-2",
        // then "-3". If a three-page "plan" has taken plan, plan2 and plan3, a later "plan2"
        // becomes "plan2-2".
        for (int n = 2; !names.empty(); ++n) {
            const std::vector<std::string> candidate = stems(strName, nPages);
            if (std::none_of(candidate.begin(), candidate.end(),
                             [&](const std::string& stem) { return taken.count(stem) != 0; }))
                break;
            strName.Format("%s-%d", static_cast<LPCTSTR>(strBase), n);
        }
        for (const std::string& stem : stems(strName, nPages))
            taken.insert(stem);
        // This runs once, before the first name is stored; a later document called "back" becomes
        // "back-2".
        if (names.empty()) {
            // The buttons share the pages' folder.
            taken.insert("back");
            taken.insert("next");
        }
        names.push_back(strName);
    }
    return names;
}
