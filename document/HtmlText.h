// The texts of the HTML export's pages: the character set the pages
// declare (the process's ANSI code page), document texts escaped for HTML
// and converted to that code page, and the names of the pages and pictures
// one document's export writes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The META line that declares the pages' character set, after <HEAD>:
// <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">
// with the process's code page, CR LF at the end.
CString HtmlCharsetMetaLine();

// Appends text whose bytes are in nCodePage (0: the process's) as the page
// writes it: in the process's code page, a character it lacks as a numeric
// reference ("&#1046;"), and '&', '<', '>' and '"' as entities.
void AppendHtmlText(std::string& out, std::string_view text, UINT nCodePage = 0);
// A text in the process's code page, escaped as AppendHtmlText does.
CString HtmlText(const CString& text);

// The file's name with a final ".htm" or ".html" of its name part (any
// letter case) cut off; any other name is kept whole.
CString CutHtmlExtension(const CString& path);

// The names the documents of one export write their pages under, in the
// order given (the exported document first), from each one's wanted name
// and page count. The first keeps its name. A later one's ".htm"/".html" is
// cut as long as it has one, and when its pages or pictures would take a
// file of a document before it, or a Back or Next button's, "-2", "-3", ...
// is added: two maps of one base name (a/plan.tvd, b/plan.tvd) never write
// over each other's pages.
std::vector<CString> UniqueHtmlBaseNames(const std::vector<std::pair<CString, int>>& wanted);

// The files of one document's export. Page n (1-based position in the page
// list) is "<base>.html" for n = 1 and "<base><n>.html" after it; its
// picture likewise with the picture's extension.
class CHtmlPageNames {
public:
    // strPath: where the first page goes (its .htm/.html is cut); strName:
    // the name the pages refer to each other by; pszExt: "gif", "jpg",
    // "png".
    CHtmlPageNames(const CString& strPath, const CString& strName, const char* pszExt);

    // Full paths of page n and its picture.
    CString PagePath(int n) const { return m_strPathBase + Suffix(n, "html"); }
    CString PicturePath(int n) const { return m_strPathBase + Suffix(n, m_strExt); }
    // Names in the pages' folder, as written into the file list.
    CString PageName(int n) const { return m_strBase + Suffix(n, "html"); }
    CString PictureName(int n) const { return m_strBase + Suffix(n, m_strExt); }
    // The pages' folder.
    const CString& GetFolder() const { return m_strFolder; }
    const CString& GetBase() const { return m_strBase; }
    const CString& GetExtension() const { return m_strExt; }

private:
    static CString Suffix(int n, const CString& strExt);

    CString m_strPathBase;
    CString m_strBase;
    CString m_strExt;
    CString m_strFolder;
};
