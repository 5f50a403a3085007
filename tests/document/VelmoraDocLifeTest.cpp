// A map document's life: the defaults a new document starts from, the first
// page a new document gets (its id, palette, font list from the font-name
// combo and default font), a document that a file will fill, an embedded
// one, the first page when memory runs out, the pages' renumbering and
// reset, the names the drawing keeps, and what the destructor gives back.
#include <gtest/gtest.h>

#include <new>

#include "dialogs/FontCombo.h"
#include "document/DrawingDefaults.h"
#include "document/Page.h"
#include "engine/render/FontTable.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleInit.h"
#include "tests/document/DocFixture.h"

namespace doctest {
namespace {

using VelmoraDocLife = DocFixture;

// The names of the drawing's font list with their charsets: "Arial/0 ...".
std::string FontList(const CVelmoraDoc& doc)
{
    // Faces are joined by a space that is left out before the first one, so an empty list gives
    // "". The charset keeps two faces of one name apart: Alpha with charset 161 followed by Beta
    // with charset 0 gives "Alpha/161 Beta/0".
    std::string str;
    for (const CFontFace& face : *doc.GetDrawing()->GetFontList())
        str += (str.empty() ? "" : " ") + std::string(static_cast<LPCTSTR>(face.GetName())) + "/"
            + std::to_string(face.GetCharSet());
    return str;
}

TEST_F(VelmoraDocLife, ConstructionDefaults)
{
    // Set before the document is built, because the units index is read during construction; 4
    // coming back shows it was taken from the application.
    m_pApp->m_nMeasureIndex = 4;
    CProbeDoc doc;
    EXPECT_EQ(doc.GetUnitsIndex(), 4);
    EXPECT_EQ(doc.GetPaperColor(), RGB(255, 255, 255));
    EXPECT_EQ(doc.GetShowGrid(), 1);
    EXPECT_EQ(*doc.GetShowPageBreaks(), 1) << "actual-size printing shows the page breaks";
    EXPECT_EQ(doc.GetPrintPageOrder(), 1);
    EXPECT_EQ(doc.GetPrintAlign(), 2);
    EXPECT_EQ(doc.GetPrintMargin(), 0.0);
    EXPECT_EQ(doc.GetPrintCutMarks(), 0);
    EXPECT_EQ(doc.GetPrintScale(), 100);
    EXPECT_EQ(doc.GetFtpLocation(), nullptr);
    EXPECT_FALSE(doc.IsEmbeddedDoc());
    EXPECT_FALSE(doc.IsDrawing());
    doc.SetDrawing(TRUE);
    EXPECT_TRUE(doc.IsDrawing());
    // The cast gives both sides of the comparison the same base pointer type.
    EXPECT_EQ(doc.GetDrawing()->GetDocument(), static_cast<CDocumentBase*>(&doc));
    EXPECT_EQ(doc.GetDrawing()->GetPageCount(), 0) << "a document is born without a page";
    EXPECT_TRUE(doc.GetPrintPages().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.GetMarkBitmap(i)->GetSafeHandle(), nullptr) << "loaded by ResetPages";
}

TEST_F(VelmoraDocLife, PageBreaksFollowThePrintSizing)
{
    // The defaults are shared, so they are changed just for the construction and put back at once.
    // The check after the reset therefore reads what the document took when it was built, not the
    // current defaults.
    GetDrawingDefaults().nPrintSize = 1;
    CProbeDoc fitted;
    ResetDrawingDefaults();
    EXPECT_EQ(*fitted.GetShowPageBreaks(), 0) << "fit-to-pages printing";
}

TEST_F(VelmoraDocLife, PrintScaleFromThePrinter)
{
    struct Case {
        const char* id;
        bool bPrinter;
        int nScale;
        short nExpected;
    };
    // The printer's scale counts only when there is a printer and the scale is positive. So 50
    // without a printer, 0 and -5 all end at 100, while 75 is kept.
    const Case cases[] = {
        {"no-printer", false, 50, 100},
        {"printer-without-scale", true, 0, 100},
        {"printer-negative-scale", true, -5, 100},
        {"printer-scale", true, 75, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both printer fields must be in place before the document below is constructed, since no
        // later call gives it the scale.
        m_pApp->m_bHasPrinter = c.bPrinter;
        m_pApp->m_Printer.nScale = c.nScale;
        CProbeDoc doc;
        EXPECT_EQ(doc.GetPrintScale(), c.nExpected);
    }
}

TEST_F(VelmoraDocLife, ClipboardFormatRegisteredOnce)
{
    CProbeDoc first;
    // The format id is read through the class, not through a document. A second construction must
    // leave it unchanged.
    const UINT cf = CVelmoraDoc::GetDrawingClipboardFormat();
    EXPECT_NE(cf, 0u);
    CProbeDoc second;
    EXPECT_EQ(CVelmoraDoc::GetDrawingClipboardFormat(), cf);
    // Registering a name that is already registered returns the existing id, so equality here
    // proves which name the document class used.
    EXPECT_EQ(RegisterClipboardFormat("Tavolen Drawing"), cf);
}

TEST_F(VelmoraDocLife, NewDocumentHasOneFreshPage)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CDrawing* pDrawing = pDoc->GetDrawing();
    // An assertion that ends the test, because the lines below use page 0 and would otherwise go
    // on without one.
    ASSERT_EQ(pDrawing->GetPageCount(), 1);
    CPage* pPage = pDrawing->GetPage(0);
    EXPECT_EQ(pPage->GetID(), 0);
    // The page took id 0, which moves the counter for the next page to 1.
    EXPECT_EQ(pDrawing->GetNextPageID(), 1);
    EXPECT_EQ(pPage->GetPageNumber(), 0);
    EXPECT_EQ(pPage->GetName(), "");
    EXPECT_TRUE(pPage->IsInitialized());
    ASSERT_NE(pPage->GetRootGroup(), nullptr);

    // A bare drawing with its palette reset serves as the reference, so the test holds no colour
    // values of its own and follows any change to the standard palette.
    CDrawing fresh;
    fresh.ResetColorPalette();
    for (int i = 0; i < CDrawing::kPaletteSize; ++i)
        ASSERT_EQ(pDrawing->GetPaletteColor(i), fresh.GetPaletteColor(i)) << "entry " << i;

    CMapTestView* pView = View(pDoc, 0);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_nPage, 0) << "the first view shows page 0";
    EXPECT_EQ(pView->GetRootShape(), pPage->GetRootGroup());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(pDoc->GetMarkBitmap(i)->GetSafeHandle(), nullptr) << "mark bitmap " << i;

    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(m_pApp->m_OpenDocs.size(), 1u);
    EXPECT_EQ(m_pApp->m_OpenDocs[0], pDoc);
    EXPECT_EQ(pDrawing->GetTitle(), pDoc->GetTitle());
    EXPECT_EQ(pDrawing->GetDocumentTitle(), pDoc->GetTitle());
    EXPECT_EQ(pDrawing->GetDocumentPathName(), "");
    // Creating the page, filling the fonts and setting the title must not leave a new document
    // looking edited.
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(VelmoraDocLife, FontListAndDefaultFontFromTheCombo)
{
    struct Case {
        const char* id;
        bool bCombo;
        std::vector<CDocTestApp::Face> faces;
        const char* pszList;  // sorted, as the combo lists them; null: any order
        int nDefaultFont;     // -1: the entry Arial with charset 0
    };
    // The default font is an index into the sorted list, not into the order given here: Zeta,
    // Arial, Aardvark sorts to Aardvark, Arial, Zeta, which puts Arial at 1. Without an Arial the
    // index is 0, and it is also 0 when the list is empty and has no entry to point at.
    const Case cases[] = {
        {"no-combo", false, {}, "", 0},
        {"empty-combo", true, {}, "", 0},
        {"arial-second", true, {{"Zeta", 0}, {"Arial", 0}, {"Aardvark", 0}}, "Aardvark/0 Arial/0 Zeta/0", 1},
        {"no-arial", true, {{"Courier", 0}, {"Times", 0}}, "Courier/0 Times/0", 0},
        {"arial-other-charset", true, {{"Beta", 0}, {"Arial", 238}}, "Arial/238 Beta/0", 0},
        {"arial-in-two-charsets", true, {{"Arial", 238}, {"Arial", 0}, {"Alpha", 0}}, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The combo outlives a document, so the previous case's faces are dropped first; the
        // "no-combo" case also relies on this.
        m_pApp->DestroyFontCombo();
        if (c.bCombo) {
            ASSERT_NE(m_pApp->MakeFontCombo(c.faces), nullptr);
        }
        CVelmoraDoc* pDoc = NewDoc();
        ASSERT_NE(pDoc, nullptr);
        const std::vector<CFontFace>& list = *pDoc->GetDrawing()->GetFontList();
        if (c.pszList != nullptr)
            EXPECT_EQ(FontList(*pDoc), c.pszList);
        else
            EXPECT_EQ(list.size(), c.faces.size());
        // The order of two faces that share a name is not fixed, so for -1 the index is looked up
        // in the list the document really got. The loop stops at the first Arial with charset 0,
        // and a -1 that survives it means the entry is missing.
        int nExpected = c.nDefaultFont;
        for (size_t i = 0; nExpected == -1 && i < list.size(); ++i)
            if (list[i].GetName() == "Arial" && list[i].GetCharSet() == 0)
                nExpected = static_cast<int>(i);
        ASSERT_NE(nExpected, -1);
        EXPECT_EQ(pDoc->GetDrawing()->GetDefaultCharacter()->Font.GetValue(), nExpected);
        // The reference to the font list points into this document's drawing, so it must not be
        // used after the close.
        pDoc->OnCloseDocument();
    }
}

TEST_F(VelmoraDocLife, FillFontListAppendsToTheList)
{
    m_pApp->MakeFontCombo({{"Beta", 0}, {"Alpha", 161}});
    CProbeDoc doc;
    CFontFace own;
    own.Set("Own", 0, 0);
    // A face already in the list keeps its index 0, and the combo's sorted faces go in behind it.
    // Own is not sorted in among them, so indices handed out earlier still name the same face.
    doc.GetDrawing()->AppendFont(own);
    doc.FillFontListFromCombo();
    EXPECT_EQ(FontList(doc), "Own/0 Alpha/161 Beta/0");
}

TEST_F(VelmoraDocLife, NewDocumentMarksFacesTheMachineLacks)
{
    m_pApp->MakeFontCombo({{"Beta", 0}, {"Alpha", 0}});
    // An earlier document's text named a face the machine lacks: the combo
    // lists it from then on, for that document.
    CProbeDoc earlier;
    CFontTable table;
    CFontFace missing;
    missing.Set("Gamma", 0, 0);
    table.InsertEntry(0, missing);
    // The count returned is the number of faces the combo gained, here Gamma alone.
    ASSERT_EQ(earlier.AddFontsToFontCombo(table), 1);

    // A second document shows that the mark travels with the combo's entry and does not depend on
    // the document that added it.
    CProbeDoc doc;
    doc.FillFontListFromCombo();
    ASSERT_EQ(FontList(doc), "Alpha/0 Beta/0 Gamma/0");
    const std::vector<CFontFace>& list = *doc.GetDrawing()->GetFontList();
    // In this list the pitch-and-family value works as a flag: 0 for a face the machine has, 1 for
    // one it lacks.
    EXPECT_EQ(list[0].GetPitchAndFamily(), 0) << "installed";
    EXPECT_EQ(list[1].GetPitchAndFamily(), 0) << "installed";
    EXPECT_EQ(list[2].GetPitchAndFamily(), 1) << "not installed";
}

TEST_F(VelmoraDocLife, DocumentAFileWillFillGetsNoPage)
{
    // The flag has to be up before the document is created, because that is when the choice
    // between a first page and none is made.
    m_pApp->m_bLoading = TRUE;
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetDrawing()->GetPageCount(), 0);
    EXPECT_EQ(m_pApp->m_OpenDocs.size(), 1u) << "still on the open list";
}

TEST_F(VelmoraDocLife, EmbeddedNewDocumentHasASquarePage)
{
    CProbeDoc doc;
    // Must come before OnNewDocument, which picks the page size while it makes the first page.
    doc.SetClassEmbedded(TRUE);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetDrawing()->GetPageCount(), 1);
    EXPECT_EQ(doc.GetDrawing()->GetPageWidth(), 1000.0);
    EXPECT_EQ(doc.GetDrawing()->GetPageHeight(), 1000.0);

    CProbeDoc plain;
    ASSERT_TRUE(plain.OnNewDocument());
    EXPECT_NE(plain.GetDrawing()->GetPageWidth(), 1000.0) << "the defaults' page";
}

// Either kind of memory failure has to end inside CreateFirstPage: one message, no exception
// reaching the caller, and a drawing left as it was, so that a second call can succeed.
TEST_F(VelmoraDocLife, FirstPageWithoutMemoryLeavesNoPage)
{
    struct Case {
        const char* id;
        CProbeDoc::Failure failure;
    };
    const Case cases[] = {
        {"bad-alloc", CProbeDoc::Failure::BadAlloc},
        {"memory-exception", CProbeDoc::Failure::MemoryException},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pApp->MakeFontCombo({{"Arial", 0}});
        CProbeDoc doc;
        doc.m_Failure = c.failure;
        int nBoxes = 0;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            ++nBoxes;
            EXPECT_EQ(text, "There is not enough memory to complete current operation.");
            return IDOK;
        });
        doc.CreateFirstPage();
        EXPECT_EQ(nBoxes, 1);
        CDrawing* pDrawing = doc.GetDrawing();
        EXPECT_EQ(pDrawing->GetPageCount(), 0);
        // Had the failed attempt used up id 0, the retry below would give its page id 1.
        EXPECT_EQ(pDrawing->GetNextPageID(), 0) << "no id was taken";
        EXPECT_TRUE(pDrawing->GetFontList()->empty()) << "nothing after the failure ran";

        // Memory back: the same document gets its page.
        doc.m_Failure = CProbeDoc::Failure::None;
        // The retry gets through because the page count is still 0; with a page present the call
        // would do nothing.
        doc.CreateFirstPage();
        ASSERT_EQ(pDrawing->GetPageCount(), 1);
        EXPECT_EQ(pDrawing->GetPage(0)->GetID(), 0);
        EXPECT_EQ(FontList(doc), "Arial/0");
    }
}

TEST_F(VelmoraDocLife, FirstPageOnlyForADocumentWithoutPages)
{
    CProbeDoc doc;
    doc.CreateFirstPage();
    doc.CreateFirstPage();
    EXPECT_EQ(doc.GetDrawing()->GetPageCount(), 1);
    // One root made over two calls shows that the second returned before building anything, rather
    // than building a page and dropping it.
    EXPECT_EQ(doc.m_nRootsMade, 1);
}

TEST_F(VelmoraDocLife, ResetPagesRenumbersAndResetsTheRoots)
{
    CProbeDoc doc;
    CDrawing* pDrawing = doc.GetDrawing();
    CGroup outside;
    // Ids out of order and with gaps show that numbering goes by position: 7 becomes 0, 3 becomes
    // 1, and the next id falls from 8 to 2.
    const int ids[] = {7, 3};
    for (int nID : ids) {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        pPage->SetID(nID);
        CGroup* pRoot = pPage->GetRootGroup();
        CTransformCells* pCells = pRoot->GetTransformCells();
        pCells->PinX.SetValue(12.0);
        pCells->PinY.SetValue(-4.0);
        pCells->LocPinX.SetValue(3.0);
        pCells->LocPinY.SetValue(5.0);
        // The cache holds the negated local pin, (-3, -5) for (3, 5). It is stored apart from the
        // cells, so a reset must clear both or the two would disagree.
        pRoot->SetLocPinCache(-3.0, -5.0);
        pRoot->SetParent(&outside);
        // Ownership passes to the drawing here and pPage is empty afterwards, so the root is set
        // up beforehand.
        pDrawing->AddPage(std::move(pPage));
    }
    pDrawing->SetNextPageID(8);
    doc.ResetPages();
    EXPECT_EQ(pDrawing->GetPage(0)->GetID(), 0);
    EXPECT_EQ(pDrawing->GetPage(1)->GetID(), 1);
    EXPECT_EQ(pDrawing->GetNextPageID(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CGroup* pRoot = pDrawing->GetPage(i)->GetRootGroup();
        EXPECT_EQ(pRoot->GetParent(), nullptr);
        const CTransformCells* pCells = pRoot->GetTransformCells();
        EXPECT_EQ(pCells->PinX.GetValue(), 0.0);
        EXPECT_EQ(pCells->PinY.GetValue(), 0.0);
        EXPECT_EQ(pCells->LocPinX.GetValue(), 0.0);
        EXPECT_EQ(pCells->LocPinY.GetValue(), 0.0);
        EXPECT_EQ(pRoot->GetLocPinCache().x, 0.0);
        EXPECT_EQ(pRoot->GetLocPinCache().y, 0.0);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(doc.GetMarkBitmap(i)->GetSafeHandle(), nullptr);
}

TEST_F(VelmoraDocLife, DrawingKeepsTheDocumentsNames)
{
    CProbeDoc doc;
    // A title alone changes the drawing's title and leaves its path empty, as the document has not
    // been saved under a name.
    doc.SetTitle("Plan");
    EXPECT_EQ(doc.GetDrawing()->GetDocumentTitle(), "Plan");
    EXPECT_EQ(doc.GetDrawing()->GetDocumentPathName(), "");
    // Setting a path also replaces the title with the file name, so "Plan" becomes "Plan B.tvd"
    // and the drawing must follow both. FALSE keeps the path off the recent-file list.
    doc.SetPathName("/maps/2026/Plan B.tvd", FALSE);
    EXPECT_EQ(doc.GetDrawing()->GetDocumentPathName(), doc.GetPathName());
    EXPECT_EQ(doc.GetDrawing()->GetDocumentTitle(), doc.GetTitle());
    EXPECT_EQ(doc.GetDrawing()->GetDocumentTitle(), "Plan B.tvd");
}

TEST_F(VelmoraDocLife, DestructionGivesEverythingBack)
{
    // Checked before any document exists, so that the refusal below can be put down to this
    // document.
    ASSERT_TRUE(AfxOleCanExitApp());
    // Held on the heap so that the test chooses the moment of destruction and can look at the
    // application afterwards.
    auto pDoc = std::make_unique<CProbeDoc>();
    EXPECT_FALSE(AfxOleCanExitApp()) << "a document holds the application";
    ASSERT_TRUE(pDoc->OnNewDocument());
    ASSERT_EQ(m_pApp->m_OpenDocs.size(), 1u);
    // The document owns the blocks from here on; the test must not free them as well.
    for (int i = 0; i < 2; ++i)
        pDoc->KeptChunks().push_back({0x4b4e5543u, GlobalAlloc(GMEM_MOVEABLE, 64)});
    // The chunks are freed by the destructor (the leak checker watches the
    // blocks); the list entry goes.
    pDoc.reset();
    EXPECT_TRUE(m_pApp->m_OpenDocs.empty());
    EXPECT_TRUE(AfxOleCanExitApp());
}

}  // namespace
}  // namespace doctest
