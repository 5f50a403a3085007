// The documents an HTML export collects: links read against the document's
// folder (absolute paths kept), files found again after a move, links whose
// file opens nowhere passed over, cycles of links visiting each document
// once, and only the exported pages of the exported document followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/AppServices.h"
#include "document/HtmlExportInfo.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/LinkBaseFolder.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"

namespace {

// The application as the collection reaches it: OpenFileByType answers the
// document registered for the path (open already or opened), else null, and
// logs every path asked.
class CLinkOpener : public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics&) const override { return FALSE; }
    BOOL IsLoadingDocument() const override { return FALSE; }
    void AddOpenDocument(CVelmoraDoc*) override {}
    void RemoveOpenDocument(CVelmoraDoc*) override {}
    CFontCombo* GetFontNameCombo() const override { return nullptr; }
    BOOL GetPrintOutsidePage() const override { return FALSE; }
    CProgressSink* CreateProgress(CWnd*) override { return nullptr; }
    void DestroyProgress(CProgressSink*) override {}
    CVelmoraDoc* OpenFileByType(const CString& strPath, int n1, int n2) override
    {
        m_Asked.push_back(std::string(strPath));
        EXPECT_EQ(n1, 0);
        EXPECT_EQ(n2, 0);
        auto it = m_Documents.find(std::string(strPath));
        return it != m_Documents.end() ? it->second : nullptr;
    }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}

    std::map<std::string, CVelmoraDoc*> m_Documents;
    std::vector<std::string> m_Asked;
};

class DocLinkedDocuments : public ::testing::Test {
protected:
    DocLinkedDocuments() { SetAppServices(&m_App); }
    ~DocLinkedDocuments() override
    {
        m_Docs.clear();
        SetAppServices(nullptr);
    }

    // A document stored at the path (empty: never saved) with one page; the
    // opener answers it for that path.
    CVelmoraDoc& AddDocument(const std::string& strPath)
    {
        m_Docs.push_back(std::make_unique<CVelmoraDoc>());
        CVelmoraDoc& doc = *m_Docs.back();
        doctest::AddPage(doc);
        if (!strPath.empty()) {
            doc.SetPathName(strPath.c_str(), FALSE);
            m_App.m_Documents[strPath] = &doc;
        }
        return doc;
    }
    CPage* Page(CVelmoraDoc& doc, int n) { return doc.GetDrawing()->GetPage(n); }

    // An export of the document's first page.
    static CHtmlExportInfo ExportOf(CVelmoraDoc& doc)
    {
        CHtmlExportInfo info;
        info.pages = {0};
        info.pageCount = 1;
        info.documents = {&doc};
        return info;
    }

    CLinkOpener m_App;
    std::vector<std::unique_ptr<CVelmoraDoc>> m_Docs;
};

TEST_F(DocLinkedDocuments, RelativeLinksAreReadInTheDocumentsFolderAbsoluteOnesKept)
{
    const std::string strWork = testenv::MakeTempDir("links-work");
    const struct {
        const char* id;
        const char* pszLink;
        std::string strAsked;
    } cases[] = {
        {"relative", "Maps/b.tvd", strWork + "/Maps/b.tvd"},
        {"relative-backslash", "Maps\\b.tvd", strWork + "/Maps\\b.tvd"},
        {"bare-name", "b.tvd", strWork + "/b.tvd"},
        {"absolute", "/srv/maps/b.tvd", "/srv/maps/b.tvd"},
        {"drive", "C:\\Work\\Maps\\b.tvd", "C:\\Work\\Maps\\b.tvd"},
        {"share", "\\\\server\\maps\\b.tvd", "\\\\server\\maps\\b.tvd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_Docs.clear();
        m_App.m_Documents.clear();
        m_App.m_Asked.clear();
        CVelmoraDoc& a = AddDocument(strWork + "/a.tvd");
        CVelmoraDoc& b = AddDocument(c.strAsked);
        doctest::AddDocumentLink(Page(a, 0), c.pszLink);

        CHtmlExportInfo info = ExportOf(a);
        a.CollectLinkedDocuments(info);
        EXPECT_EQ(m_App.m_Asked, std::vector<std::string>{c.strAsked});
        EXPECT_EQ(info.documents, (std::vector<CVelmoraDoc*>{&a, &b}));
    }
}

TEST_F(DocLinkedDocuments, UnsavedDocumentReadsLinksInTheLastDocumentsFolder)
{
    const std::string strWork = testenv::MakeTempDir("links-unsaved");
    CVelmoraDoc& a = AddDocument("");
    CVelmoraDoc& b = AddDocument(strWork + "/Maps/b.tvd");
    doctest::AddDocumentLink(Page(a, 0), "Maps/b.tvd");
    SetLinkBaseFolder(strWork.c_str());

    CHtmlExportInfo info = ExportOf(a);
    a.CollectLinkedDocuments(info);
    ResetLinkBaseFolder();
    EXPECT_EQ(m_App.m_Asked, std::vector<std::string>{strWork + "/Maps/b.tvd"});
    EXPECT_EQ(info.documents, (std::vector<CVelmoraDoc*>{&a, &b}));
}

TEST_F(DocLinkedDocuments, MovedFilesAreFoundAgainUnopenableOnesPassedOver)
{
    // Paths below the work folder; a link starting with '/' is absolute
    // below it.
    const struct {
        const char* id;
        const char* pszLink;
        std::vector<std::string> files;
        std::string strOpens;  // the path the opener answers; empty: none
        std::vector<std::string> asked;
        bool bCollected;
    } cases[] = {
        // The link says Maps/b.tvd; the file now lies beside the document.
        {"moved-beside", "Maps/b.tvd", {"b.tvd"}, "/b.tvd", {"/Maps/b.tvd", "/b.tvd"}, true},
        // The folders were moved from Old to here: the stored path's
        // trailing parts lead to the file below the document's folder.
        {"moved-absolute",
         "/Old/Maps/b.tvd",
         {"Maps/b.tvd"},
         "/Maps/b.tvd",
         {"/Old/Maps/b.tvd", "/Maps/b.tvd"},
         true},
        // There, but the application cannot open it: asked once only.
        {"there-unopenable", "Maps/b.tvd", {"Maps/b.tvd"}, "", {"/Maps/b.tvd"}, false},
        {"nowhere", "Maps/b.tvd", {}, "", {"/Maps/b.tvd"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_Docs.clear();
        m_App.m_Documents.clear();
        m_App.m_Asked.clear();
        const std::string strWork = testenv::MakeTempDir("links-moved");
        for (const std::string& strFile : c.files) {
            std::filesystem::create_directories(std::filesystem::path(strWork + "/" + strFile).parent_path());
            testenv::WriteFile(strWork + "/" + strFile, "map");
        }
        CVelmoraDoc& a = AddDocument(strWork + "/a.tvd");
        CVelmoraDoc* pB = c.strOpens.empty() ? nullptr : &AddDocument(strWork + c.strOpens);
        const std::string strLink = c.pszLink[0] == '/' ? strWork + c.pszLink : std::string(c.pszLink);
        doctest::AddDocumentLink(Page(a, 0), strLink.c_str());

        CHtmlExportInfo info = ExportOf(a);
        a.CollectLinkedDocuments(info);
        std::vector<std::string> asked;
        for (const std::string& strTail : c.asked)
            asked.push_back(strWork + strTail);
        EXPECT_EQ(m_App.m_Asked, asked);
        std::vector<CVelmoraDoc*> expected{&a};
        if (c.bCollected)
            expected.push_back(pB);
        EXPECT_EQ(info.documents, expected);
    }
}

TEST_F(DocLinkedDocuments, CyclesOfLinksVisitEachDocumentOnce)
{
    const std::string strWork = testenv::MakeTempDir("links-cycle");
    CVelmoraDoc& a = AddDocument(strWork + "/a.tvd");
    CVelmoraDoc& b = AddDocument(strWork + "/b.tvd");
    CVelmoraDoc& c = AddDocument(strWork + "/c.tvd");
    doctest::AddDocumentLink(Page(a, 0), "b.tvd");
    doctest::AddDocumentLink(Page(b, 0), "a.tvd");
    doctest::AddDocumentLink(Page(b, 0), "c.tvd");
    doctest::AddDocumentLink(Page(c, 0), "b.tvd");
    doctest::AddDocumentLink(Page(c, 0), "c.tvd");

    CHtmlExportInfo info = ExportOf(a);
    a.CollectLinkedDocuments(info);
    EXPECT_EQ(info.documents, (std::vector<CVelmoraDoc*>{&a, &b, &c}));
    // a asks b; b asks a and c; c asks b and itself: each link once.
    EXPECT_EQ(m_App.m_Asked.size(), 5u);
}

TEST_F(DocLinkedDocuments, OnlyTheExportedPagesOfTheExportedDocumentAreFollowed)
{
    const std::string strWork = testenv::MakeTempDir("links-pages");
    CVelmoraDoc& a = AddDocument(strWork + "/a.tvd");
    doctest::AddPage(a);
    doctest::AddPage(a);
    CVelmoraDoc& b = AddDocument(strWork + "/b.tvd");
    doctest::AddPage(b);
    CVelmoraDoc& c = AddDocument(strWork + "/c.tvd");
    CVelmoraDoc& d = AddDocument(strWork + "/d.tvd");
    doctest::AddDocumentLink(Page(a, 0), "b.tvd");
    doctest::AddDocumentLink(Page(a, 2), "c.tvd");
    // A linked document is followed on all its pages.
    doctest::AddDocumentLink(Page(b, 1), "d.tvd");

    const struct {
        const char* id;
        std::vector<int32_t> pages;
        int32_t pageCount;
        std::vector<CVelmoraDoc*> expected;
    } cases[] = {
        {"page-0", {0}, 1, {&a, &b, &d}},    {"page-2", {2}, 1, {&a, &c}},
        {"page-1-none", {1}, 1, {&a}},       {"both-in-order", {2, 0}, 2, {&a, &c, &b, &d}},
        {"count-cuts", {2, 0}, 1, {&a, &c}}, {"count-past-list", {0}, 5, {&a, &b, &d}},
        {"negative-count", {0}, -1, {&a}},   {"indexes-outside", {-1, 3, 0}, 3, {&a, &b, &d}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.id);
        CHtmlExportInfo info;
        info.pages = cs.pages;
        info.pageCount = cs.pageCount;
        info.documents = {&a};
        a.CollectLinkedDocuments(info);
        EXPECT_EQ(info.documents, cs.expected);
    }
}

TEST_F(DocLinkedDocuments, ShapesOtherThanDocumentLinksAreNotFollowed)
{
    const std::string strWork = testenv::MakeTempDir("links-kinds");
    CVelmoraDoc& a = AddDocument(strWork + "/a.tvd");
    AddDocument(strWork + "/b.tvd");
    AddDocument(strWork + "/b.txt");
    doctest::AddDocumentLink(Page(a, 0), "b.txt");
    CGroup* pFileLink = doctest::AddDocumentLink(Page(a, 0), "b.tvd");
    pFileLink->GetHyperlink()->m_nLinkType = LINK_FILE;
    doctest::AddShape(Page(a, 0));

    CHtmlExportInfo info = ExportOf(a);
    a.CollectLinkedDocuments(info);
    EXPECT_TRUE(m_App.m_Asked.empty());
    EXPECT_EQ(info.documents, std::vector<CVelmoraDoc*>{&a});
}

}  // namespace
