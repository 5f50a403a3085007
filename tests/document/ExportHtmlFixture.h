// The fixture of the HTML export tests: a document through the template
// with its map view and small pages, shapes with texts and links on them,
// the options dialog and the result dialog answered as a person would, and
// the files of one test in a folder of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/HtmlExportInfo.h"
#include "tests/document/DocFixture.h"

class CPage;
class CShape;

namespace doctest {

class ExportHtmlFixture : public DocFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Page n of the document; pages are added with names until it has
    // nCount.
    CPage* Page(int n) const;
    void SetPageCount(CVelmoraDoc* pDoc, int nCount);
    // A shape showing the text on the page, and a link of the kind
    // (LINK_NONE: none) to the address or page id.
    CShape* AddTextShape(CPage* pPage, const char* pszText, int nLinkKind = -1, const char* pszAddress = "",
                         int nPageID = 0);
    // A record for WriteHTMLPages: the pages given, PNG, whole page,
    // without navigation unless asked.
    CHtmlExportInfo Info(std::vector<int32_t> pages, bool bNavigation = false) const;

    // The next options dialog: adjust runs on its window (clicks), then OK
    // (or Cancel with bCancel).
    void AnswerOptions(std::function<void(HWND)> adjust, bool bCancel = false);
    // Clicks a control of a dialog as a person would.
    void ClickItem(HWND hDlg, int nID);
    // The next result dialog: its list of files is kept in m_Result, and OK
    // closes it.
    void AnswerResult();

    std::string Path(const std::string& name) const { return m_strFolder + "/" + name; }
    static std::string ReadFile(const std::string& path);
    static bool Exists(const std::string& path);

    CVelmoraDoc* m_pDoc = nullptr;
    std::string m_strFolder;
    std::vector<std::string> m_Messages;
    // The result dialog's lines; m_nResults counts the dialogs shown.
    std::vector<std::string> m_Result;
    int m_nResults = 0;
};

// The strings a list of files holds.
std::vector<std::string> Strings(const std::vector<CString>& files);

}  // namespace doctest
