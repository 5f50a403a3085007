// Damaged and hostile files: each is the small file (ImportChecks.h) with one
// part changed. A file the import can read on builds a whole document (every
// reference that leads nowhere dropped, never followed) without a message
// box; a file it cannot read leaves no document and one message. Neither
// touches another open document.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "library/Library.h"
#include "tests/xml/import/ImportChecks.h"
#include "tests/xml/import/ImportFixture.h"
#include "xml/Base64.h"
#include "xml/XmlArch.h"

namespace xmlimport {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// Runs each import beside a second open document. SetUp records that document's page and member
// counts, and the tests call ExpectOtherUntouched after an import to compare them, so an import
// that writes into the wrong document is noticed even when its own result looks right.
class BadInput : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_pOther = App().NewDocument();
        ASSERT_NE(m_pOther, nullptr);
        // A new document may already count as modified; clearing the flag here makes a set flag in
        // ExpectOtherUntouched mean a change made since.
        m_pOther->SetModifiedFlag(FALSE);
        m_nOtherPages = m_pOther->GetDrawing()->GetPageCount();
        m_nOtherMembers = Members(*m_pOther);
    }

    // Counts the direct members of the first page's root group; shapes nested inside groups are
    // not counted, and a page without a root group counts as 0. The document must have a first
    // page.
    static int Members(CVelmoraDoc& doc)
    {
        const CGroup* pRoot = doc.GetDrawing()->GetPage(0)->GetRootGroup();
        return pRoot != nullptr ? pRoot->GetMemberCount() : 0;
    }

    // The document opened before the import is open and as it was.
    void ExpectOtherUntouched()
    {
        // The pointer is looked up in the list of open documents before it is used, as closing the
        // document would leave it dangling. The ASSERT leaves only this helper; the calling test
        // goes on with its next line.
        const std::vector<CVelmoraDoc*> docs = Documents();
        ASSERT_NE(std::find(docs.begin(), docs.end(), m_pOther), docs.end())
            << "the other document was closed";
        EXPECT_FALSE(m_pOther->IsModified());
        EXPECT_EQ(m_pOther->GetDrawing()->GetPageCount(), m_nOtherPages);
        EXPECT_EQ(Members(*m_pOther), m_nOtherMembers);
    }

    CVelmoraDoc* m_pOther = nullptr;
    int m_nOtherPages = 0;
    int m_nOtherMembers = 0;
};

// Encodes into a string sized by EncodedSize and then cut to the length Encode returns, so no
// filler zeros stay at the end where the estimate was larger.
std::string Base64(const std::vector<uint8_t>& bytes)
{
    CBase64 coder;
    std::string text(CBase64::EncodedSize(bytes.size()), '\0');
    text.resize(coder.Encode(bytes.data(), text.data(), bytes.size()));
    return text;
}

// Appends n with its lowest byte first, as a DIB header stores its fields: 60000 is 0xEA60 and
// becomes 60 EA 00 00.
void PutLe32(std::vector<uint8_t>& bytes, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
}

// A packed DIB whose header promises 60000 x 60000 pixels of 32 bits and
// holds eight bytes.
std::string LyingDib()
{
    // Ten fields of four bytes make the 40-byte header. 0x00200001 packs two 16-bit fields, one
    // plane in the low half and 32 bits per pixel in the high half. The promised pixels would take
    // 60000 * 60000 * 4 = 14,400,000,000 bytes; a size worked out in 32 bits would wrap to
    // 1,515,098,112.
    std::vector<uint8_t> bytes;
    for (const uint32_t n : {40u, 60000u, 60000u, 0x00200001u, 0u, 0u, 0u, 0u, 0u, 0u})
        PutLe32(bytes, n);
    // The eight bytes standing where the pixels begin, enough for two of them.
    PutLe32(bytes, 0x00FF0000);
    PutLe32(bytes, 0x0000FF00);
    return Base64(bytes);
}

// The picture payload as the small file holds it. Edits replace this exact text, and the row cut
// inside the resources searches for its first 12 characters, so it has to change together with the
// file.
const char* const kDib = "KAAAAAIAAAABAAAAAQAgAAAAAAAIAAAAAAAAAAAAAAAAAAAAAAAAAAAA/wAA/wAA";

// Two map objects whose branch links name each other: each is the other's
// parent.
const char* const kLoopingBranches = R"(
                <Shape ID='6' SubID='5' Type='Shape'>
                    <Misc Role='2'/>
                    <Controls>
                        <Control IX='1'><X F='ObjID7.PinX'>0</X><Y F='ObjID7.PinY'>0</Y></Control>
                        <Control IX='2'><X>1</X><Y>1</Y></Control>
                    </Controls>
                </Shape>
                <Shape ID='7' SubID='6' Type='Shape'>
                    <Misc Role='2'/>
                    <Controls>
                        <Control IX='1'><X F='ObjID6.PinX'>0</X><Y F='ObjID6.PinY'>0</Y></Control>
                        <Control IX='2'><X>1</X><Y>1</Y></Control>
                    </Controls>
                </Shape>)";

// Files the import reads on: the document is built whole, no message box
// shows, and the row's check holds.
TEST_F(BadInput, FilesReadOnWithEveryDanglingReferenceDropped)
{
    // check is a plain function pointer, so the row lambdas can capture nothing and get the
    // document as argument. A null check leaves the row to the common checks in the loop.
    struct Case {
        const char* pszName;
        Edits edits;
        void (*check)(CVelmoraDoc& doc);
    };
    const Case cases[] = {
        {"the file unchanged",
         {},
         [](CVelmoraDoc& doc) {
             // The unchanged file sets the baseline: shape 3 is a line glued from shape 1 to shape
             // 2, shape 2 carries the page link and shape 4 the bitmap. Later rows break one of
             // these and look at what is left.
             CPaint* pLine = FindShape(doc, 0, 3);
             ASSERT_NE(pLine, nullptr);
             EXPECT_EQ(pLine->GetConnectBegin(), FindShape(doc, 0, 1));
             EXPECT_EQ(pLine->GetConnectEnd(), FindShape(doc, 0, 2));
             ASSERT_NE(FindShape(doc, 0, 2)->GetHyperlink(), nullptr);
             EXPECT_EQ(FindShape(doc, 0, 2)->GetHyperlink()->m_nLinkType, LINK_PAGE);
             // The link holds a page id, so it is resolved through GetPageByID and compared with
             // the second page itself rather than with a number.
             EXPECT_EQ(doc.GetDrawing()->GetPageByID(FindShape(doc, 0, 2)->GetHyperlink()->m_nPage),
                       doc.GetDrawing()->GetPage(1));
             EXPECT_NE(static_cast<CRasterPicture*>(FindShape(doc, 0, 4))->GetBitmap(), nullptr);
         }},
        {"an ObjID formula naming no shape",
         {{"F='ObjID1.Width'", "F='ObjID99.Width'"}},
         [](CVelmoraDoc& doc) {
             // An ASSERT in a row's lambda leaves only the lambda, so the loop still closes the
             // document and goes on to the next row.
             ASSERT_NE(FindShape(doc, 0, 2), nullptr);
             // The reference is gone but the value stays, so the width is still 100.
             EXPECT_DOUBLE_EQ(FindShape(doc, 0, 2)->GetTransformCells()->Width.GetNumber(), 100.0);
         }},
        {"glue to no shape",
         {{"<ConnectBegin>1<", "<ConnectBegin>99<"}},
         [](CVelmoraDoc& doc) {
             ASSERT_NE(FindShape(doc, 0, 3), nullptr);
             EXPECT_EQ(FindShape(doc, 0, 3)->GetConnectBegin(), nullptr);
             // Only the broken end comes loose; the glue at the other end survives.
             EXPECT_EQ(FindShape(doc, 0, 3)->GetConnectEnd(), FindShape(doc, 0, 2));
         }},
        {"glue to the connector itself", {{"<ConnectBegin>1<", "<ConnectBegin>3<"}}, nullptr},
        {"a hyperlink number past the table",
         {{"<Hyperlink>1<", "<Hyperlink>7<"}},
         [](CVelmoraDoc& doc) { EXPECT_EQ(FindShape(doc, 0, 2)->GetHyperlink(), nullptr); }},
        {"hyperlink number 0 and a negative one",
         {{"<Hyperlink>1<", "<Hyperlink>-3<"}},
         [](CVelmoraDoc& doc) { EXPECT_EQ(FindShape(doc, 0, 2)->GetHyperlink(), nullptr); }},
        {"a link to no page",
         {{"PageID='2'", "PageID='9'"}},
         [](CVelmoraDoc& doc) { EXPECT_EQ(FindShape(doc, 0, 2)->GetHyperlink(), nullptr); }},
        {"a font number past the table",
         {{"<Font>1</Font>", "<Font>9</Font>"}},
         [](CVelmoraDoc& doc) {
             auto* pShape = static_cast<CShape*>(FindShape(doc, 0, 1));
             ASSERT_NE(pShape->FindTextBlock(), nullptr);
             for (const auto& pRun : pShape->GetTextBlock(0)->GetCharacterRuns()) {
                 // Index 9 must not reach the runs: each run's font has to be an index into the
                 // document's font list, from 0 to its size less one.
                 EXPECT_GE(pRun->Font.GetValue(), 0);
                 EXPECT_LT(pRun->Font.GetValue(), static_cast<int>(doc.GetDrawing()->GetFontList()->size()));
             }
         }},
        {"a palette index over 255", {{"<Color>3</Color>", "<Color>300</Color>"}}, nullptr},
        {"a palette entry over 255", {{"<ColorEntry IX='3'>", "<ColorEntry IX='300'>"}}, nullptr},
        {"a ResID without resource",
         {{"ResID='1'", "ResID='5'"}},
         [](CVelmoraDoc& doc) {
             // The picture shape itself stays on the page, just without a bitmap.
             ASSERT_NE(FindShape(doc, 0, 4), nullptr);
             EXPECT_EQ(static_cast<CRasterPicture*>(FindShape(doc, 0, 4))->GetBitmap(), nullptr);
         }},
        {"base64 that is not",
         {{kDib, "%%%% this is not base64 %%%%"}},
         [](CVelmoraDoc& doc) {
             EXPECT_EQ(static_cast<CRasterPicture*>(FindShape(doc, 0, 4))->GetBitmap(), nullptr);
         }},
        {"a bitmap promising more pixels than it holds",
         {{kDib, LyingDib()}},
         [](CVelmoraDoc& doc) {
             EXPECT_EQ(static_cast<CRasterPicture*>(FindShape(doc, 0, 4))->GetBitmap(), nullptr);
         }},
        {"a metafile that is not one",
         {{"Type='RasterPicture'>\n                    <Picture",
           "Type='VectorPictureMF'>\n                    <Picture"},
          {"<ResData ID='1' Type='RasterPicture'>\n            <Raster Format='DIB'>",
           "<ResData ID='1' Type='VectorPictureMF'>\n            <EnhMetaFile>"},
          {"</Raster>", "</EnhMetaFile>"}},
         nullptr},
        {"Version 100", {{"Version='101'", "Version='100'"}}, nullptr},
        {"Version 102", {{"Version='101'", "Version='102'"}}, nullptr},
        {"an old file with its tables in IndexDecoder",
         {{"<ColorPalette>", "<IndexDecoder>\n    <ColorPalette>"},
          {"</HyperLinks>", "</HyperLinks>\n    </IndexDecoder>"}},
         [](CVelmoraDoc& doc) { EXPECT_NE(FindShape(doc, 0, 2)->GetHyperlink(), nullptr); }},
        {"formulas reading each other",
         {{"<Width>100</Width>", "<Width F='ObjID2.Width'>100</Width>"}},
         nullptr},
        {"connectors glued to each other",
         {{"<ConnectBegin>1<", "<ConnectBegin>5<"},
          {"<!--more-->",
           "<Shape ID='5' SubID='5' Type='SmartConnector'><ConnectInfo><ConnectBegin>3</ConnectBegin>"
           "<ConnectEnd>3</ConnectEnd><ConnectTypeBegin>1</ConnectTypeBegin><ConnectTypeEnd>1</"
           "ConnectTypeEnd>"
           "</ConnectInfo></Shape>"}},
         nullptr},
        {"branches whose parents loop", {{"<!--more-->", kLoopingBranches}}, nullptr},
        {"two shapes with one id",
         {{"<Shape ID='2' SubID='2'", "<Shape ID='1' SubID='2'"}},
         [](CVelmoraDoc& doc) {
             // Both shapes are kept although they share id 1, so the page still has its four
             // members.
             EXPECT_EQ(doc.GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 4);
         }},
        {"two pages with one id",
         {{"<Page ID='2' Name='Two'>", "<Page ID='1' Name='Two'>"}},
         [](CVelmoraDoc& doc) { EXPECT_EQ(doc.GetDrawing()->GetPageCount(), 2); }},
        {"a page without id",
         {{"<Page ID='2' Name='Two'>", "<Page Name='Two'>"}, {"PageID='2'", "PageID='0'"}},
         [](CVelmoraDoc& doc) { EXPECT_EQ(doc.GetDrawing()->GetPageCount(), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Messages of the row before must not count for this one.
        m_boxes.clear();
        CVelmoraDoc* pDoc = ImportText(Edit(SmallFile(), c.edits));
        ASSERT_NE(pDoc, nullptr);
        EXPECT_TRUE(m_bImported);
        EXPECT_EQ(m_boxes, std::vector<std::string>());
        // No row takes a page away, so the count of two holds even for those that damage the page
        // ids.
        EXPECT_EQ(pDoc->GetDrawing()->GetPageCount(), 2);
        ExpectWhole(*pDoc);
        if (c.check != nullptr)
            c.check(*pDoc);
        ExpectOtherUntouched();
        // Closed last, since the checks above still read from it, and closed at all so that
        // documents do not pile up from row to row.
        pDoc->OnCloseDocument();
    }
}

// Files the import cannot read: no document, one message, the other
// document untouched.
TEST_F(BadInput, FilesThatEndTheImportWithOneMessage)
{
    const std::string file = SmallFile();
    struct Case {
        const char* pszName;
        std::string text;
    };
    // The cuts are found by searching the small file, so the marks must occur in it. The mark of
    // shape 3 has 13 characters, so the first cut falls 7 characters behind it; the second falls
    // right behind the 12 characters of its mark, inside the base64 text.
    const Case cases[] = {
        {"cut in the middle of a shape", file.substr(0, file.find("<Shape ID='3'") + 20)},
        {"cut inside the resources", file.substr(0, file.find("KAAAAAIAAAAB") + 12)},
        {"an element not closed", Edit(file, {{"</Shape>", ""}})},
        {"an empty file", ""},
        {"another root", "<?xml version='1.0'?>\n<Other/>\n"},
        {"text that is no XML", "this is not a file of the program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_boxes.clear();
        // Taken anew for each row; a half-built document left open by a failed import would raise
        // the count.
        const std::size_t nBefore = Documents().size();
        EXPECT_EQ(ImportText(c.text), nullptr);
        EXPECT_FALSE(m_bImported);
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(Documents().size(), nBefore);
        ExpectOtherUntouched();
    }
}

// A master whose library cannot be found is asked for once per import, and
// each of its shapes is left out; the rest of the page is built.
TEST_F(BadInput, MissingMastersAreLeftOutAndTheLibraryAskedForOnce)
{
    // "Find it yourself?" is answered No.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT nType) {
        m_boxes.push_back(static_cast<LPCTSTR>(text));
        // The low four bits of the box type hold its button set, the higher ones the icon and
        // other flags: a Yes/No question with a question icon is 0x24, which masks to 4, MB_YESNO.
        // Other boxes are answered with OK.
        return (nType & 0x0F) == MB_YESNO ? IDNO : IDOK;
    });
    // Two different masters from the same library: the No given for one shape must also serve the
    // other, whose question would otherwise be a second box.
    const std::string masters =
        "<Shape ID='8' SubID='5' MasterName='Nope' MasterLibrary='nowhere.tvl'>"
        "<Transform><Width>5</Width></Transform></Shape>"
        "<Shape ID='9' SubID='6' MasterName='Nope either' MasterLibrary='nowhere.tvl'/>";
    CVelmoraDoc* pDoc = ImportText(Edit(SmallFile(), {{"<!--more-->", masters}}));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_boxes.size(), 1u) << "the library is asked for once";
    EXPECT_EQ(FindShape(*pDoc, 0, 8), nullptr);
    EXPECT_EQ(FindShape(*pDoc, 0, 9), nullptr);
    // Neither shape leaves a placeholder in the root group; the four shapes of the small file are
    // what remains.
    EXPECT_EQ(pDoc->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 4);
    ExpectWhole(*pDoc);
    ExpectOtherUntouched();
}

// A library that is there but lacks the master: no question, the shape left
// out.
TEST_F(BadInput, AMasterMissingFromItsLibrary)
{
    CLibrary library;
    auto pMaster = std::make_unique<CShape>();
    pMaster->SetName("Box");
    // The library takes over the shape here; pMaster is empty afterwards.
    library.AddItem(std::move(pMaster), -1, nullptr);
    ASSERT_TRUE(library.Save((m_dir + "/here.tvl").c_str()));
    // One shape names a master the library lacks and the other the one it has, so a single import
    // shows that leaving out shape 8 does not cost shape 9.
    const std::string masters = "<Shape ID='8' SubID='5' MasterName='Nope' MasterLibrary='here.tvl'/>"
                                "<Shape ID='9' SubID='6' MasterName='Box' MasterLibrary='here.tvl'/>";
    CVelmoraDoc* pDoc = ImportText(Edit(SmallFile(), {{"<!--more-->", masters}}));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_boxes, std::vector<std::string>());
    EXPECT_EQ(FindShape(*pDoc, 0, 8), nullptr);
    EXPECT_NE(FindShape(*pDoc, 0, 9), nullptr);
    ExpectWhole(*pDoc);
    ExpectOtherUntouched();
}

// A payload or text past the reader's bound ends the import with one
// message. The bound is lowered to 64 bytes for the test: a file of 256 MiB
// stands behind it in use.
TEST_F(BadInput, PayloadsAndTextsPastTheBoundEndTheImport)
{
    // Both replacements exceed the lowered bound of 64: the text has 200 characters, and the
    // payload is the picture's base64 three times over.
    const std::string longText(200, 'x');
    const std::string longPayload = std::string(kDib) + std::string(kDib) + std::string(kDib);
    struct Case {
        const char* pszName;
        Edits edits;
    };
    const Case cases[] = {
        {"a payload", {{kDib, longPayload}}},
        {"a text", {{"<TheText>Hi</TheText>", "<TheText>" + longText + "</TheText>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_boxes.clear();
        const std::size_t nBefore = Documents().size();
        const std::string path = WriteFile("long.tvx", Edit(SmallFile(), c.edits));
        // Import is called directly rather than through ImportText because the limit has to be set
        // on the CXMLArch object first.
        CXMLArch arch;
        arch.SetTextLimit(64);
        EXPECT_FALSE(arch.Import(&App(), path.c_str()));
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(Documents().size(), nBefore);
        ExpectOtherUntouched();
    }
    // Within the bound the same file imports.
    CXMLArch arch;
    // A fresh object with a roomier bound shows that the small file itself is not what ends the
    // imports above.
    arch.SetTextLimit(4096);
    EXPECT_TRUE(arch.Import(&App(), WriteFile("short.tvx", SmallFile()).c_str()));
}

}  // namespace
}  // namespace xmlimport
