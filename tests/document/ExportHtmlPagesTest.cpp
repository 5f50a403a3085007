// The pages of an HTML export: the template byte for byte with CR LF, the
// declared character set and texts converted to it, navigation by the
// page's position, texts and names escaped, the image map, a cancel half
// way and a page that cannot be written (the export stops, listing only
// what it wrote).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "document/HtmlButtons.h"
#include "document/HtmlExportInfo.h"
#include "document/HtmlText.h"
#include "document/Page.h"
#include "engine/render/FontTable.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "resources/DocumentIds.h"
#include "tests/document/ExportHtmlFixture.h"

namespace doctest {
namespace {

const char kMeta[] = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n";
const char kGenerator[] = "<META NAME=\"GENERATOR\" CONTENT=\"Tavolen ORBITA 1.0.5\">\r\n";

// The part of a page between its picture's centred block and the image
// map or the body's end: the navigation block, if any.
std::string NavigationOf(const std::string& page)
{
    const size_t nStart = page.find("</CENTER>\r\n");
    if (nStart == std::string::npos)
        return "?";
    const size_t nFrom = nStart + 11;
    size_t nEnd = page.find("<MAP", nFrom);
    if (nEnd == std::string::npos)
        nEnd = page.find("</BODY>", nFrom);
    return page.substr(nFrom, nEnd - nFrom);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

using ExportHtmlPages = ExportHtmlFixture;

// One page: every line of the template in its order, with the charset
// line after <HEAD>, the title from the document's name, the shapes'
// texts from the top of the stacking order down, and no map without links.
TEST_F(ExportHtmlPages, OnePageTemplateByteForByte)
{
    m_pDoc->SetTitle("plan.tvd");
    m_pDoc->GetDrawing()->SetTitle("");
    AddTextShape(Page(0), "Lower");
    AddTextShape(Page(0), "A & <b> \"q\"");
    CHtmlExportInfo info = Info({0});
    EXPECT_TRUE(m_pDoc->WriteHTMLPages(Path("map.htm").c_str(), "map.htm", &info));

    const std::string expected = std::string("<HTML>\r\n<HEAD>\r\n") + kMeta + "<TITLE>plan</TITLE>\r\n"
        + kGenerator
        + "<META NAME=\"Keywords\" content=\"plan\">\r\n"
          "<META NAME=\"Description\" content=\"\r\nA &amp; &lt;b&gt; &quot;q&quot;\r\nLower\">\r\n"
          "</HEAD>\r\n"
          "<BODY BGCOLOR=\"#FFFFFF\" LEFTMARGIN=0 TOPMARGIN=0>\r\n"
          "<CENTER>\r\n"
          "<IMG SRC=\"map.png\" vspace =10 ALT=\"plan\" BORDER=\"0\">\r\n"
          "</CENTER>\r\n"
          "</BODY>\r\n"
          "</HTML>\r\n";
    EXPECT_EQ(ReadFile(Path("map.html")), expected);
    EXPECT_TRUE(Exists(Path("map.png")));
    EXPECT_FALSE(Exists(Path("map.htm")));
    EXPECT_EQ(Strings(info.files), (std::vector<std::string>{Path("map.html"), "map.png"}));
    EXPECT_TRUE(m_Messages.empty());
}

// Several pages with navigation: page 1 links Next only, the pages
// between Back and Next, the last Back only, the second's Back going to
// the first page's file; the buttons are written once and listed last.
TEST_F(ExportHtmlPages, NavigationByPosition)
{
    const std::string kNext2 = "<P>\r\n<HR>\r\n<BR>\r\n<CENTER>\r\n<A HREF=\"map2.html\"><IMG "
                               "SRC=\"next.png\" ALT=\"[Next]\"BORDER=\"0\">"
                               "</A>\r\n</CENTER>\r\n";
    const struct {
        const char* id;
        int nPages;
        std::vector<std::string> navigation;
    } cases[] = {
        {"two",
         2,
         {kNext2,
          "<P>\r\n<HR>\r\n<CENTER>\r\n<A HREF=\"map.html\"><IMG SRC=\"back.png\" ALT=\"[Back]\"BORDER=\"0\">"
          "</A>\r\n</CENTER>\r\n<BR>\r\n"}},
        {"three",
         3,
         {kNext2,
          "<P>\r\n<HR>\r\n<CENTER>\r\n<A HREF=\"map.html\"><IMG SRC=\"back.png\" ALT=\"[Back]\"BORDER=\"0\">"
          "</A>\r\n<A HREF=\"map3.html\"><IMG SRC=\"next.png\" "
          "ALT=\"[Next]\"BORDER=\"0\"></A>\r\n</CENTER>\r\n"
          "<BR>\r\n",
          "<P>\r\n<HR>\r\n<CENTER>\r\n<A HREF=\"map2.html\"><IMG SRC=\"back.png\" ALT=\"[Back]\"BORDER=\"0\">"
          "</A>\r\n</CENTER>\r\n<BR>\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string folder = Path(c.id);
        std::filesystem::create_directory(folder);
        SetPageCount(m_pDoc, c.nPages);
        std::vector<int32_t> pages;
        for (int i = 0; i < c.nPages; ++i)
            pages.push_back(i);
        CHtmlExportInfo info = Info(pages, true);
        EXPECT_TRUE(m_pDoc->WriteHTMLPages((folder + "/map.html").c_str(), "map", &info));
        std::vector<std::string> files;
        for (int n = 1; n <= c.nPages; ++n) {
            const std::string suffix = n == 1 ? "" : std::to_string(n);
            files.push_back(folder + "/map" + suffix + ".html");
            files.push_back("map" + suffix + ".png");
            const std::string page = ReadFile(folder + "/map" + suffix + ".html");
            EXPECT_EQ(NavigationOf(page), c.navigation[n - 1]) << "page " << n;
            // The title and the picture's ALT carry the page's name.
            EXPECT_TRUE(Contains(page, ":Page " + std::to_string(n) + "</TITLE>") || n == 1);
        }
        files.push_back("back.png");
        files.push_back("next.png");
        EXPECT_EQ(Strings(info.files), files);
        EXPECT_TRUE(Exists(folder + "/back.png"));
        EXPECT_TRUE(Exists(folder + "/next.png"));
    }
    // Without navigation: no block and no buttons.
    const std::string folder = Path("plain");
    std::filesystem::create_directory(folder);
    CHtmlExportInfo info = Info({0, 1}, false);
    EXPECT_TRUE(m_pDoc->WriteHTMLPages((folder + "/map.html").c_str(), "map", &info));
    EXPECT_EQ(NavigationOf(ReadFile(folder + "/map.html")), "");
    EXPECT_FALSE(Exists(folder + "/back.png"));
    EXPECT_EQ(info.files.size(), 4u);
}

// All objects of several pages: a page without an object to bound shows
// whole, and the pages after it are written as usual.
TEST_F(ExportHtmlPages, EmptyPageAmongOthersShowsWhole)
{
    SetPageCount(m_pDoc, 3);
    AddTextShape(m_pDoc->GetDrawing()->GetPage(0), "first");
    AddTextShape(m_pDoc->GetDrawing()->GetPage(2), "third");
    const std::string folder = Path("empty-middle");
    std::filesystem::create_directory(folder);
    CHtmlExportInfo info = Info({0, 1, 2}, false);
    info.objects = CHtmlExportInfo::kAllObjects;
    EXPECT_TRUE(m_pDoc->WriteHTMLPages((folder + "/map.html").c_str(), "map", &info));
    EXPECT_TRUE(m_Messages.empty()) << (m_Messages.empty() ? "" : m_Messages[0]);
    EXPECT_EQ(info.files.size(), 6u);
    for (const char* name : {"map.png", "map2.png", "map3.png", "map3.html"})
        EXPECT_TRUE(Exists(folder + "/" + name)) << name;
}

// Texts from the document are escaped where they stand, names are
// percent-encoded in SRC and HREF and still lead to the files written.
TEST_F(ExportHtmlPages, TextsEscapedNamesEncoded)
{
    SetPageCount(m_pDoc, 2);
    m_pDoc->GetDrawing()->SetTitle("R&D <draft> \"x\" 'y'");
    Page(0)->SetName("a#b?c% d");
    Page(1)->SetName("\xDC"
                     "ber javascript:alert(1)");
    AddTextShape(Page(0), "x<script>alert('1')</script>");
    CHtmlExportInfo info = Info({0, 1}, true);
    const std::string base = "my map #1%&\xE9";
    const std::string baseUtf8 = "my map #1%&\xC3\xA9";
    const std::string encoded = "my%20map%20%231%25%26%C3%A9";
    EXPECT_TRUE(m_pDoc->WriteHTMLPages((m_strFolder + "/" + base + ".html").c_str(), base.c_str(), &info));

    const std::string first = ReadFile(Path(baseUtf8 + ".html"));
    const std::string second = ReadFile(Path(baseUtf8 + "2.html"));
    const struct {
        const char* id;
        const std::string& page;
        std::string line;
    } cases[] = {
        {"title", first, "<TITLE>R&amp;D &lt;draft&gt; &quot;x&quot; 'y':a#b?c% d</TITLE>\r\n"},
        {"keywords", first,
         "<META NAME=\"Keywords\" content=\"R&amp;D &lt;draft&gt; &quot;x&quot; 'y', a#b?c% d\">\r\n"},
        {"description", first,
         "<META NAME=\"Description\" content=\"\r\nx&lt;script&gt;alert('1')&lt;/script&gt;\">\r\n"},
        {"img", first,
         "<IMG SRC=\"" + encoded
             + ".png\" vspace =10 ALT=\"R&amp;D &lt;draft&gt; &quot;x&quot; 'y':a#b?c% d\" "
               "BORDER=\"0\">\r\n"},
        {"next", first, "<A HREF=\"" + encoded + "2.html\"><IMG SRC=\"next.png\""},
        {"second-title", second,
         "<TITLE>R&amp;D &lt;draft&gt; &quot;x&quot; 'y':\xDC"
         "ber javascript:alert(1)</TITLE>"},
        {"second-img", second, "<IMG SRC=\"" + encoded + "2.png\""},
        {"back", second, "<A HREF=\"" + encoded + ".html\"><IMG SRC=\"back.png\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(Contains(c.page, c.line)) << c.page;
    }
    // The pictures the pages name are there under the names' file-system
    // form; the list gives program paths.
    EXPECT_TRUE(Exists(Path(baseUtf8 + ".png")));
    EXPECT_TRUE(Exists(Path(baseUtf8 + "2.png")));
    EXPECT_EQ(info.files.at(0), CString((m_strFolder + "/" + base + ".html").c_str()));
    EXPECT_EQ(info.files.at(1), CString((base + ".png").c_str()));
}

// The pages declare the process's code page; texts of runs in another code
// page are converted, characters the page's code page lacks written as
// numeric references.
TEST(HtmlText, ConvertedToTheProcessCodePageAndEscaped)
{
    const struct {
        const char* id;
        const char* pszText;
        UINT nCodePage;
        const char* pszOut;
    } cases[] = {
        {"plain", "a & b < c > d \"e\" 'f'", 0, "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'"},
        {"process-bytes-kept", "\xE9\x80", 0, "\xE9\x80"},
        {"same-code-page", "\xE9", 1252, "\xE9"},
        {"central-european-held", "\x8A\xE9", 1250, "\x8A\xE9"},
        {"central-european-lacking", "\xB9", 1250, "&#261;"},
        {"cyrillic", "\xC6<", 1251, "&#1046;&lt;"},
        {"greek", "\xE1\xE2", 1253, "&#945;&#946;"},
        {"ascii-in-other-page", "A&B", 1251, "A&amp;B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string out;
        AppendHtmlText(out, c.pszText, c.nCodePage);
        EXPECT_EQ(out, c.pszOut);
    }
    EXPECT_EQ(HtmlCharsetMetaLine(), kMeta);
}

// The image map: shapes with links give areas and the picture uses the
// map; without links, or with the image map off, the picture has its ALT
// text and there is no map.
TEST_F(ExportHtmlPages, ImageMapOnlyWithLinks)
{
    m_pDoc->GetDrawing()->SetTitle("Plan");
    AddTextShape(Page(0), "Linked", LINK_INTERNET, "example.org/?a=1&b=2");
    const struct {
        const char* id;
        int nHyperlinks;
        bool bMap;
    } cases[] = {{"links", 1, true}, {"links-off", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CHtmlExportInfo info = Info({0});
        info.hyperlinks = c.nHyperlinks;
        const std::string path = Path(std::string(c.id) + ".html");
        EXPECT_TRUE(m_pDoc->WriteHTMLPages(path.c_str(), c.id, &info));
        const std::string page = ReadFile(path);
        const std::string img = std::string("<IMG SRC=\"") + c.id + ".png\" vspace =10 ";
        if (c.bMap) {
            EXPECT_TRUE(Contains(page, img + "USEMAP=\"#TavolenMap\" ALT=\"\" BORDER=\"0\">\r\n")) << page;
            EXPECT_TRUE(Contains(page, "<MAP NAME=\"TavolenMap\">\r\n<AREA SHAPE=POLY COORDS=")) << page;
            EXPECT_TRUE(Contains(page, "HREF=\"http://example.org/?a=1&amp;b=2\"")) << page;
            EXPECT_TRUE(Contains(page, "</MAP>\r\n</BODY>\r\n</HTML>\r\n")) << page;
        } else {
            EXPECT_TRUE(Contains(page, img + "ALT=\"Plan\" BORDER=\"0\">\r\n")) << page;
            EXPECT_FALSE(Contains(page, "<MAP")) << page;
        }
    }
}

// A cancel in the progress ends the writing at once: the pages written
// stay whole and are listed, the rest never starts.
TEST_F(ExportHtmlPages, CancelHalfWayKeepsTheEarlierPages)
{
    SetPageCount(m_pDoc, 3);
    // Steps: one before the first page, one after each page but the last.
    m_pApp->m_nCancelAt = 3;
    CHtmlExportInfo info = Info({0, 1, 2});
    EXPECT_FALSE(m_pDoc->WriteHTMLPages(Path("map.html").c_str(), "map", &info));
    EXPECT_EQ(Strings(info.files),
              (std::vector<std::string>{Path("map.html"), "map.png", Path("map2.html"), "map2.png"}));
    EXPECT_TRUE(Contains(ReadFile(Path("map2.html")), "</HTML>\r\n"));
    EXPECT_FALSE(Exists(Path("map3.html")));
    EXPECT_FALSE(Exists(Path("map3.png")));
    EXPECT_EQ(m_pApp->m_nProgressMade, m_pApp->m_nProgressDestroyed);
    EXPECT_EQ(m_pApp->m_LastProgress.m_strText, "Converting, please wait...");
    EXPECT_EQ(m_pApp->m_LastProgress.m_nUpper, 4);
}

// A page that cannot be written (its name is taken by a folder) is
// reported once, naming it; the export stops there and lists only the
// files it wrote.
TEST_F(ExportHtmlPages, WriteFailureStopsAndListsOnlyWrittenFiles)
{
    SetPageCount(m_pDoc, 3);
    std::filesystem::create_directory(Path("map2.html"));
    CHtmlExportInfo info = Info({0, 1, 2});
    EXPECT_FALSE(m_pDoc->WriteHTMLPages(Path("map.html").c_str(), "map", &info));
    EXPECT_EQ(Strings(info.files), (std::vector<std::string>{Path("map.html"), "map.png", "map2.png"}));
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_TRUE(Contains(m_Messages[0], Path("map2.html"))) << m_Messages[0];
    EXPECT_TRUE(std::filesystem::is_directory(Path("map2.html")));
    EXPECT_FALSE(Exists(Path("map3.png")));
    EXPECT_FALSE(Exists(Path("map3.html")));
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// The Back and Next buttons go straight from the bitmaps into each format:
// PNG reads back pixel for pixel, GIF and JPEG at the bitmap's size; no
// other file appears beside them, and a name taken by a folder is refused
// with one message.
TEST_F(ExportHtmlPages, ButtonsStraightFromTheBitmaps)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_HTML_NEXT));
    BITMAP bm{};
    ASSERT_NE(bitmap.GetBitmap(&bm), 0);
    const struct {
        const char* id;
        int nFormat;
        const char* pszFile;
        bool bExact;
    } cases[] = {
        {"gif", 0, "next.gif", false},
        {"png", CHtmlExportInfo::kFormatPng, "next.png", true},
        {"jpeg", CHtmlExportInfo::kFormatJpeg, "next.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string folder = Path(c.id);
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/" + c.pszFile;
        EXPECT_TRUE(WriteHtmlButton(IDB_HTML_NEXT, path.c_str(), c.nFormat, nullptr));
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
        if (!c.bExact) {
            CImageFile image(path.c_str());
            ASSERT_NE(image.GetImpl(), nullptr);
            EXPECT_EQ(image.GetWidth(), bm.bmWidth);
            EXPECT_EQ(image.GetHeight(), bm.bmHeight);
            continue;
        }
        // The PNG reader's DIB against the bitmap's pixels.
        FILE* pFile = std::fopen(path.c_str(), "rb");
        ASSERT_NE(pFile, nullptr);
        BITMAPINFOHEADER* pDib = ReadPNGFile(pFile);
        std::fclose(pFile);
        ASSERT_NE(pDib, nullptr);
        ASSERT_EQ(DibBitCount(pDib), 24);
        ASSERT_EQ(DibWidth(pDib), bm.bmWidth);
        ASSERT_EQ(DibHeight(pDib), bm.bmHeight);
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* pOld = memory.SelectObject(&bitmap);
        int nDiffer = 0;
        for (int y = 0; y < bm.bmHeight; ++y) {
            const BYTE* pRow = DibRow(pDib, bm.bmHeight - 1 - y);
            for (int x = 0; x < bm.bmWidth; ++x)
                nDiffer += memory.GetPixel(x, y) != RGB(pRow[3 * x + 2], pRow[3 * x + 1], pRow[3 * x]) ? 1
                                                                                                       : 0;
        }
        memory.SelectObject(pOld);
        GlobalFree(pDib);
        EXPECT_EQ(nDiffer, 0);
    }
    std::filesystem::create_directory(Path("taken.png"));
    EXPECT_FALSE(
        WriteHtmlButton(IDB_HTML_BACK, Path("taken.png").c_str(), CHtmlExportInfo::kFormatPng, nullptr));
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_TRUE(Contains(m_Messages[0], Path("taken.png"))) << m_Messages[0];
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// A shape's text whose run has a Cyrillic font is read in code page 1251:
// its letters, which the page's 1252 lacks, become numeric references; a
// run in the ANSI character set keeps its bytes.
TEST_F(ExportHtmlPages, DescriptionConvertsRunsOfOtherCodePages)
{
    CFontFace cyrillic;
    cyrillic.Set("Liberation Sans", RUSSIAN_CHARSET, 0);
    CFontFace western;
    western.Set("Liberation Sans", ANSI_CHARSET, 0);
    // The application's table, as the program lends it to its drawings.
    CFontTable table;
    CFontTable* pTable = &table;
    m_pDoc->GetDrawing()->SetFontTable(pTable);
    const WORD nCyrillic = pTable->GetOrAddID(0, cyrillic);
    const WORD nWestern = pTable->GetOrAddID(0, western);
    CViewContext* pContext = View(m_pDoc, 0)->GetViewContext();
    const struct {
        const char* id;
        WORD nFont;
        const char* pszDescription;
    } cases[] = {
        {"cyrillic", nCyrillic, "\r\n&#1046;&#1072; &amp; b"},
        {"western", nWestern, "\r\n\xC6\xE0 &amp; b"},
    };
    SetPageCount(m_pDoc, 2);
    int nPage = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddTextShape(Page(nPage), "\xC6\xE0 & b");
        pShape->SetViewContext(pContext);
        pShape->GetTextBlock(0)->GetCharacterRuns().at(0)->Font.SetValue(c.nFont);
        CHtmlExportInfo info = Info({nPage++});
        const std::string path = Path(std::string(c.id) + ".html");
        EXPECT_TRUE(m_pDoc->WriteHTMLPages(path.c_str(), c.id, &info));
        EXPECT_TRUE(
            Contains(ReadFile(path),
                     std::string("<META NAME=\"Description\" content=\"") + c.pszDescription + "\">\r\n"))
            << ReadFile(path);
    }
    m_pDoc->GetDrawing()->SetFontTable(nullptr);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// The process's file-size limit for the scope (SIGXFSZ ignored, so a write
// past it fails with EFBIG as on a full disk).
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t nBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = nBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A page that does not fit (the disk fills while it is written): one
// message naming it and the cause, the older file of that name as it was,
// nothing half-written, and the export stops listing what it wrote.
TEST_F(ExportHtmlPages, FullDiskKeepsTheOlderPage)
{
    SetPageCount(m_pDoc, 2);
    // A page far larger than its small picture.
    AddTextShape(Page(0), std::string(64 * 1024, 'x').c_str());
    std::ofstream(Path("map.html")) << "old";
    CHtmlExportInfo info = Info({0, 1});
    BOOL bWritten = TRUE;
    {
        CFileSizeLimit limit(32 * 1024);
        bWritten = m_pDoc->WriteHTMLPages(Path("map.html").c_str(), "map", &info);
    }
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ReadFile(Path("map.html")), "old");
    EXPECT_EQ(Strings(info.files), std::vector<std::string>{"map.png"});
    EXPECT_FALSE(Exists(Path("map2.png")));
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_TRUE(Contains(m_Messages[0], Path("map.html"))) << m_Messages[0];
    EXPECT_TRUE(Contains(m_Messages[0], "\n")) << m_Messages[0];
    // No temporary file is left beside the pages.
    for (const auto& entry : std::filesystem::directory_iterator(m_strFolder))
        EXPECT_NE(entry.path().filename().string().rfind(".~", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace doctest
