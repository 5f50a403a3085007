// The names an HTML export writes under: the chosen name's .htm or .html
// (any case, never a folder's), one page or several, the folder of its own
// numbered past names already taken with the symbolic link beside it, the
// linked documents' pages, and what the result dialog lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "document/HtmlText.h"
#include "document/Page.h"
#include "engine/shapes/Hyperlink.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "resources/PellomarIds.h"
#include "tests/document/ExportHtmlFixture.h"

namespace doctest {
namespace {

std::string ReadLink(const std::string& path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

TEST(HtmlPageNames, NamingTable)
{
    const struct {
        const char* id;
        const char* pszPath;
        const char* pszName;
        const char* pszExt;
        int n;
        const char* pszPage;
        const char* pszPicture;
        const char* pszPictureName;
    } cases[] = {
        {"htm", "/w/map.htm", "map.htm", "gif", 1, "/w/map.html", "/w/map.gif", "map.gif"},
        {"html", "/w/map.html", "map", "png", 1, "/w/map.html", "/w/map.png", "map.png"},
        {"upper-htm", "/w/MAP.HTM", "MAP", "jpg", 1, "/w/MAP.html", "/w/MAP.jpg", "MAP.jpg"},
        {"mixed-case", "/w/Map.HtMl", "Map", "gif", 2, "/w/Map2.html", "/w/Map2.gif", "Map2.gif"},
        {"several", "/w/map.html", "map", "png", 3, "/w/map3.html", "/w/map3.png", "map3.png"},
        {"dotted-folder", "/w/a.htm.d/map.html", "map", "gif", 1, "/w/a.htm.d/map.html", "/w/a.htm.d/map.gif",
         "map.gif"},
        {"htm-inside-name", "/w/my.htm.page.html", "my.htm.page", "gif", 2, "/w/my.htm.page2.html",
         "/w/my.htm.page2.gif", "my.htm.page2.gif"},
        {"no-extension", "/w/out/linked", "linked", "png", 2, "/w/out/linked2.html", "/w/out/linked2.png",
         "linked2.png"},
        {"backslash-folder", "C:\\w.htm\\map.htm", "map", "gif", 1, "C:\\w.htm\\map.html",
         "C:\\w.htm\\map.gif", "map.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CHtmlPageNames names(c.pszPath, c.pszName, c.pszExt);
        EXPECT_EQ(names.PagePath(c.n), c.pszPage);
        EXPECT_EQ(names.PicturePath(c.n), c.pszPicture);
        EXPECT_EQ(names.PictureName(c.n), c.pszPictureName);
    }
}

// The names of the documents of one export never share a page's or a
// picture's file; the exported map's name never changes.
TEST(HtmlPageNames, DocumentsOfOneExportGetFilesOfTheirOwn)
{
    const struct {
        const char* id;
        std::vector<std::pair<CString, int>> wanted;
        std::vector<std::string> names;
    } cases[] = {
        {"distinct", {{"map", 1}, {"plan", 3}}, {"map", "plan"}},
        {"one base name", {{"plan", 1}, {"plan", 2}, {"plan", 1}}, {"plan", "plan-2", "plan-3"}},
        // "plan1" page 2 would be "plan12", the twelfth page of "plan".
        {"a page's number", {{"plan", 12}, {"plan1", 2}}, {"plan", "plan1-2"}},
        {"the buttons", {{"map", 2}, {"back", 1}, {"next", 1}}, {"map", "back-2", "next-2"}},
        {"web page names", {{"map.htm", 1}, {"x.htm.html", 1}}, {"map.htm", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::string> names;
        for (const CString& strName : UniqueHtmlBaseNames(c.wanted))
            names.emplace_back(strName);
        EXPECT_EQ(names, c.names);
    }
}

class ExportHtmlNames : public ExportHtmlFixture {
protected:
    // OK in the options dialog with PNG and the whole page; the folder of
    // its own and the linked documents as asked (the dialog opens on the
    // options the last export kept).
    void AnswerPng(bool bOwnFolder, bool bLinked = false)
    {
        AnswerOptions([this, bOwnFolder, bLinked](HWND hDlg) {
            ClickItem(hDlg, IDC_HTML_PNG);
            ClickItem(hDlg, IDC_HTML_WHOLE_PAGE);
            if ((IsDlgButtonChecked(hDlg, IDC_HTML_NEW_FOLDER) == BST_CHECKED) != bOwnFolder)
                ClickItem(hDlg, IDC_HTML_NEW_FOLDER);
            if ((IsDlgButtonChecked(hDlg, IDC_HTML_LINKED_DOCS) == BST_CHECKED) != bLinked)
                ClickItem(hDlg, IDC_HTML_LINKED_DOCS);
        });
    }
};

// The chosen name through the export's own path: pages and pictures beside
// it, or in a folder of its own numbered past the names already taken,
// with the link named as the chosen file leading to the first page.
TEST_F(ExportHtmlNames, ChosenNameOwnFolderAndLink)
{
    const struct {
        const char* id;
        const char* pszChosen;
        bool bOwnFolder;
        std::vector<std::string> taken;  // folders (ending in '/') or files made first
        std::vector<std::string> result;
        const char* pszLink;  // "" without a link
    } cases[] = {
        {"htm", "one/map.htm", false, {"one/"}, {"one/map.html", "one/map.png"}, ""},
        {"upper-htm", "two/MAP.HTM", false, {"two/"}, {"two/MAP.html", "two/MAP.png"}, ""},
        {"dotted-folder",
         "a.htm.d/map.html",
         false,
         {"a.htm.d/"},
         {"a.htm.d/map.html", "a.htm.d/map.png"},
         ""},
        {"own-folder",
         "own/map.html",
         true,
         {"own/"},
         {"own/map/map.html", "own/map/map.png", "own/map.html"},
         "map/map.html"},
        {"own-folder-numbered",
         "num/map.html",
         true,
         {"num/map/", "num/map1"},
         {"num/map2/map.html", "num/map2/map.png", "num/map.html"},
         "map2/map.html"},
        {"own-folder-htm",
         "short/plan.htm",
         true,
         {"short/"},
         {"short/plan/plan.html", "short/plan/plan.png", "short/plan.htm"},
         "plan/plan.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        for (const std::string& taken : c.taken) {
            if (taken.back() == '/')
                std::filesystem::create_directories(Path(taken));
            else
                std::ofstream(Path(taken)) << "taken";
        }
        AnswerPng(c.bOwnFolder);
        AnswerResult();
        const int nResults = m_nResults;
        m_pDoc->ExportHTML(Path(c.pszChosen).c_str());
        EXPECT_EQ(m_nResults, nResults + 1);
        std::vector<std::string> expected;
        for (const std::string& file : c.result) {
            expected.push_back(Path(file));
            EXPECT_TRUE(Exists(Path(file))) << file;
        }
        EXPECT_EQ(m_Result, expected);
        if (*c.pszLink != '\0') {
            EXPECT_EQ(ReadLink(Path(c.pszChosen)), c.pszLink);
            EXPECT_EQ(ReadFile(Path(c.pszChosen)).substr(0, 8), "<HTML>\r\n");
        }
        // A taken name keeps what it held.
        for (const std::string& taken : c.taken) {
            if (taken.back() != '/') {
                EXPECT_EQ(ReadFile(Path(taken)), "taken");
            }
        }
    }
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

// Cancel in the options dialog, and a name that is no web page, write
// nothing and show no result.
TEST_F(ExportHtmlNames, CancelOrOtherExtensionWritesNothing)
{
    AnswerOptions({}, true);
    m_pDoc->ExportHTML(Path("map.html").c_str());
    m_pDoc->ExportHTML(Path("map.txt").c_str());
    m_pDoc->ExportHTML(Path("map").c_str());
    m_pDoc->ExportHTML(Path(".html").c_str());
    m_pDoc->ExportHTML(Path("map.htm.txt").c_str());
    EXPECT_EQ(m_nResults, 0);
    EXPECT_TRUE(std::filesystem::is_empty(m_strFolder));
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

// The documents the map links to are written into the same folder under
// their own names, all their pages with navigation (the exported map has
// one page), and the map's area leads to the linked document's page.
TEST_F(ExportHtmlNames, LinkedDocumentsAreWrittenBesideTheMap)
{
    CVelmoraDoc* pLinked = NewDoc();
    ASSERT_NE(pLinked, nullptr);
    const std::string linkedPath = Path("src/plan.tvd");
    pLinked->SetPathName(linkedPath.c_str(), FALSE);
    pLinked->GetDrawing()->SetPageWidth(200.0);
    pLinked->GetDrawing()->SetPageHeight(100.0);
    SetPageCount(pLinked, 3);
    // Linked documents export all objects: each page has some.
    for (int i = 0; i < 3; ++i)
        AddTextShape(pLinked->GetDrawing()->GetPage(i), "Plan");
    m_pApp->m_onOpen = [&](const CString& strPath, int, int) {
        return std::string(strPath) == linkedPath ? pLinked : nullptr;
    };
    AddTextShape(Page(0), "To the plan", LINK_DOCUMENT, linkedPath.c_str());

    AnswerPng(true, true);
    AnswerResult();
    m_pDoc->ExportHTML(Path("map.html").c_str());
    const std::vector<std::string> expected = {
        Path("map/map.html"),   Path("map/map.png"),   Path("map/plan.html"),  Path("map/plan.png"),
        Path("map/plan2.html"), Path("map/plan2.png"), Path("map/plan3.html"), Path("map/plan3.png"),
        Path("map/back.png"),   Path("map/next.png"),  Path("map.html"),
    };
    EXPECT_EQ(m_Result, expected);
    for (const std::string& file : expected)
        EXPECT_TRUE(Exists(file)) << file;
    EXPECT_NE(ReadFile(Path("map/map.html")).find("HREF=\"plan.html\""), std::string::npos);
    EXPECT_NE(ReadFile(Path("map/plan2.html")).find("<A HREF=\"plan3.html\">"), std::string::npos);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// A map linking to another map of its own base name (a/plan.tvd and
// b/plan.tvd, each linking to the other): the exported map keeps its names,
// the linked one's pages get names of their own, and every area and button
// leads to the file of the page it means.
TEST_F(ExportHtmlNames, LinkedDocumentsOfOneBaseNameKeepTheirOwnPages)
{
    const std::string mainPath = Path("a/plan.tvd");
    const std::string linkedPath = Path("b/plan.tvd");
    m_pDoc->SetPathName(mainPath.c_str(), FALSE);
    CVelmoraDoc* pLinked = NewDoc();
    ASSERT_NE(pLinked, nullptr);
    pLinked->SetPathName(linkedPath.c_str(), FALSE);
    pLinked->GetDrawing()->SetPageWidth(200.0);
    pLinked->GetDrawing()->SetPageHeight(100.0);
    SetPageCount(pLinked, 2);
    m_pApp->m_onOpen = [&](const CString& strPath, int, int) -> CVelmoraDoc* {
        if (std::string(strPath) == linkedPath)
            return pLinked;
        return std::string(strPath) == mainPath ? m_pDoc : nullptr;
    };
    AddTextShape(Page(0), "Main map", LINK_DOCUMENT, linkedPath.c_str());
    AddTextShape(pLinked->GetDrawing()->GetPage(0), "Linked map", LINK_DOCUMENT, mainPath.c_str());
    AddTextShape(pLinked->GetDrawing()->GetPage(1), "Linked second", LINK_DOCUMENT, linkedPath.c_str());

    AnswerPng(true, true);
    AnswerResult();
    m_pDoc->ExportHTML(Path("plan.html").c_str());
    const std::vector<std::string> expected = {
        Path("plan/plan.html"),  Path("plan/plan.png"),     Path("plan/plan-2.html"),
        Path("plan/plan-2.png"), Path("plan/plan-22.html"), Path("plan/plan-22.png"),
        Path("plan/back.png"),   Path("plan/next.png"),     Path("plan.html"),
    };
    EXPECT_EQ(m_Result, expected);
    const struct {
        const char* file;
        const char* text;  // the page's own shape
        std::vector<const char*> hrefs;
    } pages[] = {
        {"plan/plan.html", "Main map", {"HREF=\"plan-2.html\""}},
        {"plan/plan-2.html", "Linked map", {"HREF=\"plan.html\"", "<A HREF=\"plan-22.html\">"}},
        {"plan/plan-22.html", "Linked second", {"HREF=\"plan-2.html\"", "<A HREF=\"plan-2.html\">"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file);
        const std::string html = ReadFile(Path(page.file));
        EXPECT_NE(html.find(page.text), std::string::npos);
        for (const char* pszHref : page.hrefs)
            EXPECT_NE(html.find(pszHref), std::string::npos) << pszHref;
    }
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// Without a name the save dialog asks for one: a read-only file is
// refused with the message and the dialog comes again; Cancel there ends
// the export with nothing written.
TEST_F(ExportHtmlNames, SaveDialogRefusesReadOnlyFiles)
{
    const std::string readOnly = Path("locked.html");
    std::ofstream(readOnly) << "kept";
    ::chmod(readOnly.c_str(), 0444);
    std::vector<std::string> names;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        char szName[512] = {};
        ::GetDlgItemText(hDlg, edt1, szName, sizeof szName);
        names.emplace_back(szName);
        ::SetDlgItemText(hDlg, edt1, readOnly.c_str());
        ClickItem(hDlg, IDOK);
    });
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        char szName[512] = {};
        ::GetDlgItemText(hDlg, edt1, szName, sizeof szName);
        names.emplace_back(szName);
        ClickItem(hDlg, IDCANCEL);
    });
    m_pDoc->SetTitle("plan.tvd");
    m_pDoc->ExportHTML(nullptr);
    ASSERT_EQ(names.size(), 2u);
    // The title without its extension is proposed first, the refused name
    // next.
    EXPECT_EQ(names[0], "plan");
    EXPECT_NE(names[1].find("locked.html"), std::string::npos);
    // After the question whether to replace the file, if the dialog asks.
    ASSERT_FALSE(m_Messages.empty());
    EXPECT_EQ(m_Messages.back(), "The File " + readOnly + " is read only.");
    EXPECT_EQ(ReadFile(readOnly), "kept");
    EXPECT_EQ(m_nResults, 0);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

// A map without pages writes nothing and says so.
TEST_F(ExportHtmlNames, NoPagesWritesNothing)
{
    m_pDoc->GetDrawing()->DeleteAllPages();
    m_pDoc->ExportHTML(Path("map.html").c_str());
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0], "The map has no pages: there is nothing to export.");
    EXPECT_TRUE(std::filesystem::is_empty(m_strFolder));
    EXPECT_EQ(m_nResults, 0);
}

}  // namespace
}  // namespace doctest
