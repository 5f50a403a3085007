// The image-map areas of the HTML export, line by line and byte for byte:
// the address each kind of link becomes (documents, programs, internet
// addresses, pages exported or not, documents of the export), the link and
// title found on ancestors, truncated coordinates, the shapes that write
// nothing, groups from the top, and addresses or texts that try to inject
// markup or script.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/shapes/Guide.h"
#include "engine/shapes/HtmlExportContext.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/engine/shapes/LinkRecord.h"

namespace {

using drawtest::CDrawGroup;
using drawtest::CDrawPage;
using drawtest::CDrawShape;

using linktest::Link;

// The box of the tests: 100 x 50 about (200, 100), its corners on the page
// (150, 75), (150, 125), (250, 125), (250, 75); less the origin (100, 50):
const char kBoxCoords[] = "50,25,50,75,150,75,150,25,50,25";

// Builds the complete text expected for one area: unquoted SHAPE, quoted COORDS, one space, the
// attributes as given, then CRLF. Nothing is escaped here, so a caller passes attribute text in
// its final form, such as &amp; for an ampersand. As each line carries its own line end, the
// output of a group can be expected by joining several results.
std::string Area(const char* pszCoords, const std::string& attributes)
{
    return std::string("<AREA SHAPE=POLY COORDS=\"") + pszCoords + "\" " + attributes + ">\r\n";
}

// GoogleTest builds a new fixture for each test, so a change to the page or the context ends with
// the test that made it. Within a test the cases of a table share both, so whatever a case depends
// on has to be set again in each pass.
class ImageMapArea : public ::testing::Test {
protected:
    ImageMapArea()
    {
        // Pages 0 to 3 of the drawing have the ids 10 to 13; pages 2, 0 and 3
        // are exported, in that order.
        m_Page.m_Drawing.m_PageIDs = {10, 11, 12, 13};
        // These are page indices, while a page link holds an id. The position in this list gives
        // the file number: index 2 (id 12) is map.html, index 0 (id 10) is map2.html and index 3
        // (id 13) is map3.html. Index 1 (id 11) is absent, so links to it have no file to lead to.
        m_Context.pages = {2, 0, 3};
        // Pages One and Three of the first document are exported and Two is not. Three is second
        // in this list, yet its file is main3.html: the number follows the page's place among the
        // document's page names. A link to Two falls back to main.html.
        m_Context.firstDocumentPages = {0, 2};
        // A link finds its document here by base name and extension alone: E:\old\plan.TVD matches
        // the entry on drive D. The base name must agree in case (Plan does not match), the
        // extension need not.
        m_Context.documents = {{"C:\\out\\main.tvd", {"One", "Two", "Three"}},
                               {"D:\\maps\\plan.tvd", {"Intro", "Budget"}}};
    }

    // All boxes made here share one place, so kBoxCoords fits each of them. Boxes left over from
    // earlier cases do not matter, since a test writes the area of the one shape it asks for.
    CDrawShape* AddBox(CGroup* pGroup) { return m_Page.AddBox(pGroup, 100, 50, 200, 100); }

    // The area of the shape with the test's origin and scale: its answer and
    // what it appended.
    std::string Write(CPaint* pShape, int* pAnswer = nullptr, CDPoint origin = CDPoint(100, 50),
                      CDPoint scale = CDPoint(1, 1))
    {
        // Starts empty, so the returned text is exactly what this call appended. A test that
        // checks text already present has to call WriteImageMapArea itself.
        CString strOut;
        // The base name "map" is the stem of the file names that page links become, such as
        // map.html and map2.html.
        const int nAnswer = pShape->WriteImageMapArea(strOut, "map", "C:\\links", m_Context, origin, scale);
        if (pAnswer != nullptr)
            *pAnswer = nAnswer;
        return strOut.str();
    }

    CDrawPage m_Page;
    CHtmlExportContext m_Context;
};

// Runs every kind of link through the same box, so that only the HREF can differ. Each case adds a
// new shape, which keeps a target page set for one case from reaching the next.
TEST_F(ImageMapArea, EachKindOfLinkBecomesItsAddress)
{
    struct Case {
        const char* id;
        int nKind;
        const char* pszAddress;
        // A page id, not an index; -1 in the rows that are not page links.
        int nPage;
        bool bLinkedDocuments;
        const char* pszTargetPage;  // null: the link names no page
        // Compared as written in the markup, so an ampersand of the address stands here as &amp;.
        const char* pszHref;        // null: no area at all
    };
    const Case cases[] = {
        {"document-with-drive", LINK_DOCUMENT, "C:\\maps\\notes.txt", -1, false, nullptr,
         "file://C:\\maps\\notes.txt"},
        {"document-relative", LINK_DOCUMENT, "maps/notes.txt", -1, false, nullptr, "maps/notes.txt"},
        {"document-trimmed", LINK_DOCUMENT, "  maps/notes.txt \t", -1, false, nullptr, "maps/notes.txt"},
        {"document-empty", LINK_DOCUMENT, "   ", -1, false, nullptr, nullptr},
        {"document-not-exported", LINK_DOCUMENT, "E:\\old\\plan.TVD", -1, false, nullptr,
         "file://E:\\old\\plan.TVD"},
        {"document-exported", LINK_DOCUMENT, "E:\\old\\plan.TVD", -1, true, nullptr, "plan.html"},
        {"document-named-page", LINK_DOCUMENT, "E:\\old\\plan.tvd", -1, true, "Budget", "plan2.html"},
        {"document-missing-page", LINK_DOCUMENT, "E:\\old\\plan.tvd", -1, true, "Annex", "plan.html"},
        // A bare name has no base name to match.
        {"document-bare-name", LINK_DOCUMENT, "main.tvd", -1, true, "Three", "main.tvd"},
        {"first-document-page", LINK_DOCUMENT, "X:\\main.tvd", -1, true, "Three", "main3.html"},
        {"first-document-page-not-exported", LINK_DOCUMENT, "X:\\main.tvd", -1, true, "Two", "main.html"},
        {"document-base-name-case", LINK_DOCUMENT, "E:\\old\\Plan.tvd", -1, true, nullptr,
         "file://E:\\old\\Plan.tvd"},
        {"document-other-extension", LINK_DOCUMENT, "E:\\old\\plan.tvt", -1, true, nullptr,
         "file://E:\\old\\plan.tvt"},
        {"program-and-quoted-argument", LINK_FILE, "\"C:\\Tools\\view.exe\" \"D:\\docs\\a.txt\"", -1, false,
         nullptr, "C:\\Tools\\view.exe file://D:\\docs\\a.txt"},
        {"program-and-rest", LINK_FILE, "\"C:\\Tools\\view.exe\" -x", -1, false, nullptr,
         "C:\\Tools\\view.exe file:// -x"},
        {"program-alone-quoted", LINK_FILE, "\"C:\\Tools\\view.exe\"", -1, false, nullptr,
         "C:\\Tools\\view.exe"},
        {"program-unquoted", LINK_FILE, "notepad.exe readme.txt", -1, false, nullptr,
         "notepad.exe readme.txt"},
        {"program-unmatched-quote", LINK_FILE, "\"C:\\Tools\\view.exe", -1, false, nullptr, nullptr},
        {"argument-unmatched-quote", LINK_FILE, "\"a.exe\" \"b.txt", -1, false, nullptr, nullptr},
        {"program-empty", LINK_FILE, "", -1, false, nullptr, nullptr},
        {"internet-bare", LINK_INTERNET, "www.example.org", -1, false, nullptr, "http://www.example.org"},
        {"internet-mail", LINK_INTERNET, "someone@example.org", -1, false, nullptr,
         "mailto:someone@example.org"},
        {"internet-scheme", LINK_INTERNET, "ftp://example.org/a", -1, false, nullptr, "ftp://example.org/a"},
        {"internet-up", LINK_INTERNET, "../up.html", -1, false, nullptr, "../up.html"},
        {"internet-here", LINK_INTERNET, "./here.html", -1, false, nullptr, "./here.html"},
        {"internet-root", LINK_INTERNET, "/root.html", -1, false, nullptr, "/root.html"},
        {"internet-query", LINK_INTERNET, "example.org/?a=1&b=2", -1, false, nullptr,
         "http://example.org/?a=1&amp;b=2"},
        {"internet-empty", LINK_INTERNET, "", -1, false, nullptr, nullptr},
        {"page-first-exported", LINK_PAGE, "", 12, false, nullptr, "map.html"},
        {"page-second-exported", LINK_PAGE, "", 10, false, nullptr, "map2.html"},
        {"page-third-exported", LINK_PAGE, "", 13, false, nullptr, "map3.html"},
        {"page-not-exported", LINK_PAGE, "", 11, false, nullptr, nullptr},
        {"page-unknown", LINK_PAGE, "", 99, false, nullptr, nullptr},
        {"no-link", LINK_NONE, "www.example.org", -1, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawShape* pShape = AddBox(m_Page.m_pRoot.get());
        pShape->ReplaceHyperlink(Link(c.nKind, c.pszAddress, c.nPage));
        // The helper Link has no parameter for a target page, so flag and name are set on the
        // record after the shape has taken it.
        if (c.pszTargetPage != nullptr) {
            pShape->GetHyperlink()->m_bHasTargetPage = 1;
            pShape->GetHyperlink()->m_strTargetPage = c.pszTargetPage;
        }
        // Set in every pass, because the context keeps the value of the case before.
        m_Context.bLinkedDocuments = c.bLinkedDocuments;
        int nAnswer = -1;
        const std::string written = Write(pShape, &nAnswer);
        // The answer and the text are checked together: 0 goes with nothing appended, 1 with one
        // full line.
        if (c.pszHref == nullptr) {
            EXPECT_EQ(nAnswer, 0);
            EXPECT_EQ(written, "");
        } else {
            EXPECT_EQ(nAnswer, 1);
            EXPECT_EQ(written, Area(kBoxCoords, std::string("HREF=\"") + c.pszHref + "\""));
        }
    }
}

// The title is looked for in a fixed order: the shape's own name in braces, its own note, then the
// same two on the group. Empty or unclosed braces count as no title, so the search goes on to the
// note. One shape and one group serve all cases, which is why all four texts are set each time.
TEST_F(ImageMapArea, TitlesFromBracesNotesAndAncestors)
{
    CDrawGroup* pBranch = m_Page.AddMapGroup(ROLE_NONE, 400, 300);
    CDrawShape* pShape = AddBox(pBranch);
    struct Case {
        const char* id;
        const char* pszName;
        const char* pszDesc;
        const char* pszGroupName;
        const char* pszGroupDesc;
        const char* pszAttributes;  // null: no area
    };
    const Case cases[] = {
        {"braces", "Budget {Q3 plan} draft", "a note", "", "", "TITLE=\"Q3 plan\" ALT=\"Q3 plan\""},
        {"first-braces", "{one} {two}", "", "", "", "TITLE=\"one\" ALT=\"one\""},
        {"note-without-braces", "Budget", "a note", "", "", "TITLE=\"a note\" ALT=\"a note\""},
        {"empty-braces-note", "{}", "a note", "", "", "TITLE=\"a note\" ALT=\"a note\""},
        {"unclosed-brace", "{open", "", "", "", nullptr},
        {"group-braces", "", "", "x {group} y", "group note", "TITLE=\"group\" ALT=\"group\""},
        {"group-note", "", "", "", "group note", "TITLE=\"group note\" ALT=\"group note\""},
        {"own-before-group", "{own}", "", "{group}", "", "TITLE=\"own\" ALT=\"own\""},
        {"none", "plain name", "", "plain", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pShape->SetName(c.pszName);
        pShape->SetDesc(c.pszDesc);
        pBranch->SetName(c.pszGroupName);
        pBranch->SetDesc(c.pszGroupDesc);
        const std::string written = Write(pShape);
        // An area needs a link or a title. This shape has no link yet, so a case without a title
        // expects no output at all.
        EXPECT_EQ(written, c.pszAttributes == nullptr ? "" : Area(kBoxCoords, c.pszAttributes));
    }
    // The root group never titles its members.
    m_Page.m_pRoot->SetName("{page}");
    m_Page.m_pRoot->SetDesc("page note");
    // The last case left both notes empty and the shape's name without braces, so now only the
    // root group has a title to offer.
    pBranch->SetName("");
    EXPECT_EQ(Write(pShape), "");
    // A link and a title together.
    pShape->SetDesc("note");
    pShape->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    // Link and title are found independently and both are written, HREF first. ALT repeats the
    // title.
    EXPECT_EQ(Write(pShape), Area(kBoxCoords, "HREF=\"http://a.org\" TITLE=\"note\" ALT=\"note\""));
}

// The search for a link goes from the shape to pInner to pOuter and stops before the root group.
// The links are put on from the outside in, so each step shows which level wins.
TEST_F(ImageMapArea, LinksOfAncestorsButNeverTheRootGroups)
{
    CDrawGroup* pOuter = m_Page.AddMapGroup(ROLE_NONE, 400, 300);
    // The inner group's pin and local pin are both (200, 150), so its local coordinates equal its
    // parent's. The box therefore keeps kBoxCoords although it sits two groups deep.
    auto pInnerOwned = std::make_unique<CDrawGroup>();
    pInnerOwned->GetTransformCells()->Width.SetValue(400);
    pInnerOwned->GetTransformCells()->Height.SetValue(300);
    pInnerOwned->GetTransformCells()->PinX.SetValue(200);
    pInnerOwned->GetTransformCells()->PinY.SetValue(150);
    pInnerOwned->GetTransformCells()->LocPinX.SetValue(200);
    pInnerOwned->GetTransformCells()->LocPinY.SetValue(150);
    pInnerOwned->UpdateLocPinCache();
    CDrawGroup* pInner = m_Page.Add(pOuter, std::move(pInnerOwned));
    CDrawShape* pShape = AddBox(pInner);
    const std::string outer = Area(kBoxCoords, "HREF=\"http://outer.org\"");

    // No link anywhere but the root group's: nothing.
    m_Page.m_pRoot->ReplaceHyperlink(Link(LINK_INTERNET, "root.org"));
    EXPECT_EQ(Write(pShape), "");
    // Two levels up.
    pOuter->ReplaceHyperlink(Link(LINK_INTERNET, "outer.org"));
    EXPECT_EQ(Write(pShape), outer);
    // A switched-off link and a link to a page that is not exported are
    // passed over; the nearest usable one wins.
    pShape->ReplaceHyperlink(Link(LINK_NONE, "own.org"));
    pInner->ReplaceHyperlink(Link(LINK_PAGE, "", 11));
    EXPECT_EQ(Write(pShape), outer);
    // Id 13 is the third exported page. The inner group's link has become usable, and being nearer
    // it now hides the one of pOuter.
    pInner->ReplaceHyperlink(Link(LINK_PAGE, "", 13));
    EXPECT_EQ(Write(pShape), Area(kBoxCoords, "HREF=\"map3.html\""));
    // A usable link that yields no address still ends the search.
    pShape->ReplaceHyperlink(Link(LINK_INTERNET, ""));
    // Passing over a link depends on its kind and on whether its page is exported, not on the
    // address it yields. The empty internet address therefore stops the search, and neither
    // map3.html nor outer.org is used.
    EXPECT_EQ(Write(pShape), "");
    // The root group itself lends nothing to a top-level shape.
    CDrawShape* pTop = AddBox(m_Page.m_pRoot.get());
    EXPECT_EQ(Write(pTop), "");
}

// A coordinate is the page corner less the origin, times the scale, with the fraction then
// dropped.
TEST_F(ImageMapArea, CoordinatesAreScaledAndTruncatedTowardZero)
{
    CDrawShape* pShape = AddBox(m_Page.m_pRoot.get());
    pShape->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    const std::string attributes = "HREF=\"http://a.org\"";
    struct Case {
        const char* id;
        CDPoint origin;
        // Separate factors for x and y.
        CDPoint scale;
        const char* pszCoords;
    };
    // In the scaled row the first corner (150, 75) gives (150 - 100) * 0.5 = 25 and (75 - 50) * 2
    // = 50. The negative row tells truncation from rounding down: 150 - 260.5 = -110.5 becomes
    // -110, not -111.
    const Case cases[] = {
        {"plain", CDPoint(100, 50), CDPoint(1, 1), kBoxCoords},
        {"scaled", CDPoint(100, 50), CDPoint(0.5, 2), "25,50,25,150,75,150,75,50,25,50"},
        // 10.9 becomes 10, -0.5 becomes 0, 49.5 becomes 49.
        {"truncated", CDPoint(139.1, 75.5), CDPoint(1, 1), "10,0,10,49,110,49,110,0,10,0"},
        {"negative", CDPoint(260.5, 130), CDPoint(1, 1), "-110,-55,-110,-5,-10,-5,-10,-55,-110,-55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Write(pShape, nullptr, c.origin, c.scale), Area(c.pszCoords, attributes));
    }
    // A turned shape gives its turned corners, in the same order (half a
    // unit off the origin keeps rounding noise away from whole numbers).
    CDrawShape* pTurned = m_Page.AddBox(m_Page.m_pRoot.get(), 100, 50, 200, 100, 1.5707963267948966);
    pTurned->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    // With this origin 225 becomes 225.5 before truncation. Without the half, a result a hair
    // under 225 from the sine and cosine would be cut to 224.
    EXPECT_EQ(Write(pTurned, nullptr, CDPoint(-0.5, -0.5)),
              Area("225,50,175,50,175,150,225,150,225,50", attributes));
}

// Each of the three shapes carries a link that would give an area on an ordinary box, so the empty
// result comes from the shape's state or type alone.
TEST_F(ImageMapArea, HiddenNonPrintingAndGuidesWriteNothing)
{
    CDrawShape* pHidden = AddBox(m_Page.m_pRoot.get());
    pHidden->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    pHidden->SetLayer(drawtest::kHiddenLayer);
    CDrawShape* pNonPrinting = AddBox(m_Page.m_pRoot.get());
    pNonPrinting->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    pNonPrinting->SetNonPrinting(TRUE);
    auto pGuide = m_Page.Add(m_Page.m_pRoot.get(), std::make_unique<CGuide>());
    pGuide->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    pGuide->SetDesc("guide");
    // The casts give the list one element type, as the shapes are of different classes; the call
    // goes through their common base.
    for (CPaint* pShape :
         {static_cast<CPaint*>(pHidden), static_cast<CPaint*>(pNonPrinting), static_cast<CPaint*>(pGuide)}) {
        // Text already in the string must survive, which shows that a shape without an area
        // neither clears nor extends it.
        CString strOut = "kept";
        const int nAnswer = pShape->WriteImageMapArea(strOut, "map", "", m_Context, CDPoint(), CDPoint(1, 1));
        EXPECT_EQ(nAnswer, 0);
        EXPECT_EQ(strOut, "kept");
    }
}

// Members added later lie on top and are written first. In an HTML image map the first matching
// area wins where areas overlap, so the order of the lines keeps the upper shape clickable.
TEST_F(ImageMapArea, GroupsWriteTheirMembersFromTheTop)
{
    CDrawGroup* pGroup = m_Page.AddMapGroup(ROLE_NONE, 400, 300);
    CDrawShape* pBottom = m_Page.AddBox(pGroup, 100, 50, 200, 100);
    // Has neither link nor title, so it adds no line between the two others.
    CDrawShape* pPlain = m_Page.AddBox(pGroup, 10, 10, 105, 55);
    // Its corners run from (100, 50) to (120, 70) on the page, which less the origin gives 0 to 20
    // both ways.
    CDrawShape* pTop = m_Page.AddBox(pGroup, 20, 20, 110, 60);
    pBottom->ReplaceHyperlink(Link(LINK_INTERNET, "bottom.org"));
    pTop->SetDesc("top");
    (void)pPlain;
    int nAnswer = -1;
    EXPECT_EQ(Write(pGroup, &nAnswer),
              Area("0,0,0,20,20,20,20,0,0,0", "TITLE=\"top\" ALT=\"top\"")
                  + Area(kBoxCoords, "HREF=\"http://bottom.org\""));
    // Two areas were written and the answer is still 1: it says whether anything was written, not
    // how many.
    EXPECT_EQ(nAnswer, 1);
    // The whole page through its root group; a group whose members write
    // nothing answers 0.
    EXPECT_EQ(Write(m_Page.m_pRoot.get()), Write(pGroup));
    // With the link and then the note taken away, no member has anything to write, and the root
    // group passes on the 0 of its only member.
    pBottom->ReplaceHyperlink(nullptr);
    pTop->SetDesc("");
    EXPECT_EQ(Write(m_Page.m_pRoot.get(), &nAnswer), "");
    EXPECT_EQ(nAnswer, 0);
}

// Markup characters in addresses and titles come out as entities. An address with a javascript,
// vbscript or data scheme gives no HREF, but the title is still looked for, so a shape with a note
// keeps its area.
TEST_F(ImageMapArea, InjectionAttemptsAreEscapedOrLeftOut)
{
    struct Case {
        const char* id;
        int nKind;
        const char* pszAddress;
        const char* pszDesc;
        const char* pszAttributes;
    };
    const Case cases[] = {
        {"quote-in-address", LINK_INTERNET, "a.org/\" onmouseover=\"alert(1)", "",
         "HREF=\"http://a.org/&quot; onmouseover=&quot;alert(1)\""},
        {"tag-in-address", LINK_INTERNET, "a.org/<script>", "", "HREF=\"http://a.org/&lt;script&gt;\""},
        {"apostrophe", LINK_DOCUMENT, "it's.txt", "", "HREF=\"it&#39;s.txt\""},
        {"script-scheme", LINK_INTERNET, "javascript:alert(1)", "note", "TITLE=\"note\" ALT=\"note\""},
        {"script-scheme-disguised", LINK_INTERNET, " \x01JaVa\tScRiPt:alert(1)", "", nullptr},
        {"vbscript", LINK_INTERNET, "VBScript:msgbox(1)", "", nullptr},
        {"data", LINK_INTERNET, "data:text/html,<script>alert(1)</script>", "", nullptr},
        {"script-program", LINK_FILE, "\"javascript:alert(1)\"", "", nullptr},
        {"script-document-gets-file-scheme", LINK_DOCUMENT, "data:x.txt", "", "HREF=\"file://data:x.txt\""},
        {"title-markup", LINK_INTERNET, "a.org", "\"><script>alert('x')</script>",
         "HREF=\"http://a.org\" TITLE=\"&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\" "
         "ALT=\"&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\""},
        {"title-ampersand", LINK_NONE, "", "R&D", "TITLE=\"R&amp;D\" ALT=\"R&amp;D\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawShape* pShape = AddBox(m_Page.m_pRoot.get());
        pShape->ReplaceHyperlink(Link(c.nKind, c.pszAddress));
        pShape->SetDesc(c.pszDesc);
        EXPECT_EQ(Write(pShape), c.pszAttributes == nullptr ? "" : Area(kBoxCoords, c.pszAttributes));
    }
}

// The answer is 1 just for a page link whose id belongs to no exported page, including an id the
// drawing does not have. Another kind of link answers 0 even when its page field names the
// unexported page 11.
TEST_F(ImageMapArea, PageLinksExportedOrNot)
{
    CDrawShape* pShape = AddBox(m_Page.m_pRoot.get());
    struct Case {
        const char* id;
        int nKind;
        int nPage;
        int nExpected;
    };
    const Case cases[] = {
        {"exported", LINK_PAGE, 12, 0},
        {"not-exported", LINK_PAGE, 11, 1},
        {"unknown-page", LINK_PAGE, 77, 1},
        {"other-kind", LINK_INTERNET, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The link stays with the test and is not put on the shape: the method judges the record
        // it is given.
        auto pLink = Link(c.nKind, "", c.nPage);
        EXPECT_EQ(pShape->IsLinkToUnexportedPage(pLink.get(), m_Context.pages), c.nExpected);
    }
    // No link at all counts as not leading to an unexported page.
    EXPECT_EQ(pShape->IsLinkToUnexportedPage(nullptr, m_Context.pages), 0);
}

}  // namespace

// Exported pages are named after files that may hold any character: the
// area's HREF percent-encodes the name's UTF-8 bytes, so that '#', '?',
// '%', '&', spaces and non-ASCII letters still lead to the file written.
TEST_F(ImageMapArea, ExportedNamesArePercentEncoded)
{
    // The byte DC is U with diaeresis in the Western code page, and its UTF-8 form is the two
    // bytes C3 9C, hence %C3%9C in the expected names.
    m_Context.documents.push_back({"D:\\maps\\Plan & \xDC #2?.tvd", {"Intro"}});
    m_Context.bLinkedDocuments = true;
    const struct {
        const char* id;
        int nKind;
        const char* pszAddress;
        int nPage;
        // The stem for page links only; the document row is named after the document instead. The
        // page number follows the encoded stem directly: "my map#1" for the second exported page
        // gives my%20map%231 and then 2, so "%2312" reads as %23, 1, 2.
        const char* pszBase;
        const char* pszHref;
    } cases[] = {
        {"page-plain", LINK_PAGE, "", 10, "map", "map2.html"},
        {"page-space-hash", LINK_PAGE, "", 10, "my map#1", "my%20map%2312.html"},
        {"page-percent-query", LINK_PAGE, "", 12, "50%?", "50%25%3F.html"},
        {"page-non-ascii", LINK_PAGE, "", 12,
         "\xDC"
         "bersicht",
         "%C3%9Cbersicht.html"},
        {"document", LINK_DOCUMENT, "E:\\x\\Plan & \xDC #2?.tvd", -1, "map",
         "Plan%20%26%20%C3%9C%20%232%3F.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawShape* pShape = AddBox(m_Page.m_pRoot.get());
        pShape->ReplaceHyperlink(Link(c.nKind, c.pszAddress, c.nPage));
        CString strOut;
        // Called directly because Write always passes "map" as the base name.
        pShape->WriteImageMapArea(strOut, c.pszBase, "C:\\links", m_Context, CDPoint(100, 50), CDPoint(1, 1));
        EXPECT_EQ(strOut.str(), Area(kBoxCoords, std::string("HREF=\"") + c.pszHref + "\""));
    }
}
