// Where a shape's hyperlink leads, off the image map: the link a shape
// follows (its own, its text holder's, an ancestor's), the address and the
// URL the outline export writes for each kind, links copied between shapes,
// groups and map objects, links made from outline text, and the shapes
// that link to a page or to a document of this program.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/Guide.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/engine/shapes/LinkRecord.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using drawtest::CDrawGroup;
using drawtest::CDrawPage;
using drawtest::CDrawShape;

using linktest::Link;

// The address of the shape's own link, or "<none>".
std::string AddressOf(const CPaint* pShape)
{
    return pShape->GetHyperlink() != nullptr ? pShape->GetHyperlink()->m_strAddress.str() : "<none>";
}

// A map object of the arrow style (role 12): a line, the topic box holding
// the text, and the symbol group.
struct MapObject {
    CDrawGroup* pGroup = nullptr;
    CDrawShape* pLine = nullptr;
    CDrawShape* pTopic = nullptr;
    CDrawGroup* pSymbol = nullptr;
};

MapObject AddMapObject(CDrawPage& page, int nRole = ROLE_MAIN_ARROW)
{
    MapObject object;
    object.pGroup = page.AddMapGroup(nRole, 200, 100);
    object.pLine = page.AddBox(object.pGroup, 50, 10, 30, 50);
    object.pTopic = page.AddBox(object.pGroup, 60, 20, 100, 50);
    object.pTopic->AddTextBlock();
    object.pSymbol = page.Add(object.pGroup, std::make_unique<CDrawGroup>());
    return object;
}

TEST(HyperlinkTargets, AddressAndUrlOfEachKind)
{
    CDrawPage page;
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 10, 10, 20, 20);
    struct Case {
        const char* id;
        int nKind;
        const char* pszAddress;
        const char* pszAddressAnswer;
        const char* pszUrl;
    };
    const Case cases[] = {
        {"document-drive", LINK_DOCUMENT, "C:\\maps\\plan.tvd", "C:\\maps\\plan.tvd",
         "file:///C:\\maps\\plan.tvd"},
        {"document-relative", LINK_DOCUMENT, " maps/plan.tvd ", " maps/plan.tvd ", "maps/plan.tvd"},
        {"document-blank", LINK_DOCUMENT, "  ", "  ", ""},
        {"program-argument", LINK_FILE, "\"C:\\view.exe\" \"D:\\a.txt\"", "\"C:\\view.exe\" \"D:\\a.txt\"",
         "C:\\view.exe file:///D:\\a.txt"},
        {"program-alone", LINK_FILE, "notepad.exe", "notepad.exe", "notepad.exe"},
        {"program-unmatched", LINK_FILE, "\"C:\\view.exe", "\"C:\\view.exe", ""},
        {"internet-bare", LINK_INTERNET, "www.a.org", "www.a.org", "http://www.a.org"},
        {"internet-mail", LINK_INTERNET, "me@a.org", "me@a.org", "mailto:me@a.org"},
        {"internet-relative", LINK_INTERNET, "../x.html", "../x.html", "../x.html"},
        {"internet-scheme-trimmed", LINK_INTERNET, " https://a.org ", " https://a.org ", "https://a.org"},
        {"page", LINK_PAGE, " Page-2 ", "", "Page-2"},
        {"switched-off", LINK_NONE, "x.org", "", "x.org"},
        {"script", LINK_INTERNET, "javascript:alert(1)", "javascript:alert(1)", ""},
        {"script-disguised", LINK_NONE, "\x02 JAVA\nSCRIPT:alert(1)", "", ""},
        {"script-program", LINK_FILE, "\"vbscript:x\" \"a\"", "\"vbscript:x\" \"a\"", ""},
        {"data", LINK_DOCUMENT, "data:text/html,x", "data:text/html,x", "file:///data:text/html,x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pShape->ReplaceHyperlink(Link(c.nKind, c.pszAddress));
        EXPECT_EQ(pShape->GetHyperlinkAddress(), c.pszAddressAnswer);
        EXPECT_EQ(pShape->GetHyperlinkURL(), c.pszUrl);
    }
    pShape->ReplaceHyperlink(nullptr);
    EXPECT_EQ(pShape->GetHyperlinkAddress(), "");
    EXPECT_EQ(pShape->GetHyperlinkURL(), "");

    // A map object follows the link of the shape holding its text.
    MapObject object = AddMapObject(page);
    object.pTopic->ReplaceHyperlink(Link(LINK_INTERNET, "a.org"));
    EXPECT_EQ(object.pGroup->GetHyperlinkAddress(), "a.org");
    EXPECT_EQ(object.pGroup->GetHyperlinkURL(), "http://a.org");
}

TEST(HyperlinkTargets, LinkedShapeIsTheNearestFollowedLinkBelowTheStop)
{
    CDrawPage page;
    CDrawGroup* pOuter = page.AddMapGroup(ROLE_NONE, 300, 300);
    CDrawGroup* pInner = page.Add(pOuter, std::make_unique<CDrawGroup>());
    CDrawShape* pShape = page.AddBox(pInner, 10, 10, 20, 20);

    EXPECT_EQ(CPaint::FindLinkedShape(pShape, page.m_pRoot.get()), nullptr);
    pOuter->ReplaceHyperlink(Link(LINK_INTERNET, "outer.org"));
    EXPECT_EQ(CPaint::FindLinkedShape(pShape, page.m_pRoot.get()), pOuter);
    // The stop group itself is not asked.
    EXPECT_EQ(CPaint::FindLinkedShape(pShape, pOuter), nullptr);
    // Page links and switched-off links are passed over.
    pShape->ReplaceHyperlink(Link(LINK_PAGE, "", 3));
    pInner->ReplaceHyperlink(Link(LINK_NONE, "inner.org"));
    EXPECT_EQ(CPaint::FindLinkedShape(pShape, page.m_pRoot.get()), pOuter);
    pShape->ReplaceHyperlink(Link(LINK_FILE, "x.exe"));
    EXPECT_EQ(CPaint::FindLinkedShape(pShape, page.m_pRoot.get()), pShape);
    // Without a stop the climb goes to the top, the root group included.
    pShape->ReplaceHyperlink(nullptr);
    pOuter->ReplaceHyperlink(nullptr);
    page.m_pRoot->ReplaceHyperlink(Link(LINK_INTERNET, "root.org"));
    EXPECT_EQ(CPaint::FindLinkedShape(pShape, nullptr), page.m_pRoot.get());
    EXPECT_EQ(CPaint::FindLinkedShape(nullptr, nullptr), nullptr);

    // A map object starts at the shape holding its text.
    MapObject object = AddMapObject(page);
    object.pTopic->ReplaceHyperlink(Link(LINK_INTERNET, "topic.org"));
    EXPECT_EQ(CPaint::FindLinkedShape(object.pGroup, page.m_pRoot.get()), object.pTopic);
    object.pTopic->ReplaceHyperlink(nullptr);
    object.pGroup->ReplaceHyperlink(Link(LINK_INTERNET, "group.org"));
    EXPECT_EQ(CPaint::FindLinkedShape(object.pGroup, page.m_pRoot.get()), object.pGroup);
}

TEST(HyperlinkTargets, CopyingAShapesLink)
{
    CDrawPage page;
    CDrawShape* pSource = page.AddBox(page.m_pRoot.get(), 10, 10, 20, 20);
    CDrawShape* pTarget = page.AddBox(page.m_pRoot.get(), 10, 10, 20, 20);
    pSource->ReplaceHyperlink(Link(LINK_PAGE, "p", 7));
    pSource->GetHyperlink()->m_bHasTargetPage = 1;
    pSource->GetHyperlink()->m_strTargetPage = "Budget";
    pTarget->CopyHyperlinkFrom(*pSource);
    ASSERT_NE(pTarget->GetHyperlink(), nullptr);
    EXPECT_NE(pTarget->GetHyperlink(), pSource->GetHyperlink());
    EXPECT_EQ(pTarget->GetHyperlink()->m_nLinkType, LINK_PAGE);
    EXPECT_EQ(pTarget->GetHyperlink()->m_nPage, 7);
    EXPECT_EQ(pTarget->GetHyperlink()->m_strTargetPage, "Budget");
    // From a shape without a link the link goes.
    pSource->ReplaceHyperlink(nullptr);
    pTarget->CopyHyperlinkFrom(*pSource);
    EXPECT_EQ(pTarget->GetHyperlink(), nullptr);
}

TEST(HyperlinkTargets, GroupsCopyMemberLinksFromTheTopAndMapObjectsTheirParts)
{
    struct Case {
        const char* id;
        int nRole;
        // The links of the target's four members after the copy.
        const char* expected[4];
    };
    const Case cases[] = {
        // Paired from the top: the target's members 3, 2, 1 take the
        // source's 2, 1, 0; member 0 keeps its own.
        {"plain-groups", ROLE_NONE, {"own-0", "<none>", "topic", "symbol"}},
        // Map objects: then the text holder and the symbol group take
        // their partners' links.
        {"map-objects", ROLE_MAIN_ARROW, {"own-0", "topic", "symbol", "symbol"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawPage page;
        MapObject source = AddMapObject(page, c.nRole);
        source.pGroup->ReplaceHyperlink(Link(LINK_INTERNET, "group"));
        source.pTopic->ReplaceHyperlink(Link(LINK_INTERNET, "topic"));
        source.pSymbol->ReplaceHyperlink(Link(LINK_INTERNET, "symbol"));
        MapObject target = AddMapObject(page, c.nRole);
        CDrawShape* pExtra = page.AddBox(target.pGroup, 5, 5, 10, 10);
        for (int i = 0; i < 4; ++i)
            target.pGroup->GetMember(i)->ReplaceHyperlink(
                Link(LINK_FILE, ("own-" + std::to_string(i)).c_str()));
        ASSERT_EQ(target.pGroup->GetMember(3), pExtra);

        target.pGroup->CopyHyperlinkFrom(*source.pGroup);
        EXPECT_EQ(AddressOf(target.pGroup), "group");
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(AddressOf(target.pGroup->GetMember(i)), c.expected[i]);
        }
        // The source keeps its own.
        EXPECT_EQ(AddressOf(source.pTopic), "topic");
    }

    // From a shape that is no group only the group's own link changes.
    CDrawPage page;
    MapObject target = AddMapObject(page, ROLE_NONE);
    target.pTopic->ReplaceHyperlink(Link(LINK_FILE, "own"));
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 10, 10, 20, 20);
    pShape->ReplaceHyperlink(Link(LINK_INTERNET, "shape"));
    target.pGroup->CopyHyperlinkFrom(*pShape);
    EXPECT_EQ(AddressOf(target.pGroup), "shape");
    EXPECT_EQ(AddressOf(target.pTopic), "own");
}

TEST(HyperlinkTargets, LinkFromOutlineTextGuessesItsKind)
{
    struct Case {
        const char* id;
        const char* pszAddress;
        int nKind;
        int nExpectedKind;
    };
    const Case cases[] = {
        {"url", "http://a.org/x", LINK_NONE, LINK_INTERNET},
        {"url-in-text", "see www.a.org today", LINK_NONE, LINK_INTERNET},
        {"mail", "mailto:me@a.org", LINK_NONE, LINK_INTERNET},
        {"document", "C:\\maps\\plan.TVD", LINK_NONE, LINK_DOCUMENT},
        {"template", "plan.tvt", LINK_NONE, LINK_DOCUMENT},
        {"workspace", "work.tvw", LINK_NONE, LINK_DOCUMENT},
        {"library", "shapes.Tvl", LINK_NONE, LINK_DOCUMENT},
        {"other-file", "notes.txt", LINK_NONE, LINK_FILE},
        {"short", "x", LINK_NONE, LINK_FILE},
        {"url-inside-word", "xhttp://a.org", LINK_NONE, LINK_FILE},
        {"given-kind", "www.a.org", LINK_PAGE, LINK_PAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawPage page;
        CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 10, 10, 20, 20);
        pShape->ReplaceHyperlink(Link(LINK_FILE, "old"));
        pShape->SetHyperlinkFromText(c.pszAddress, c.nKind);
        ASSERT_NE(pShape->GetHyperlink(), nullptr);
        EXPECT_EQ(pShape->GetHyperlink()->m_nLinkType, c.nExpectedKind);
        EXPECT_EQ(pShape->GetHyperlink()->m_strAddress, c.pszAddress);
        EXPECT_EQ(pShape->GetHyperlink()->m_bUrlAutoParse, 1);
        EXPECT_EQ(pShape->GetDblClickAction(), DBLCLICK_FOLLOW_HYPERLINK);
    }

    // A map object's link goes to its text holder, a copy to its symbol.
    CDrawPage page;
    MapObject object = AddMapObject(page);
    object.pSymbol->ReplaceHyperlink(Link(LINK_FILE, "old"));
    object.pGroup->SetHyperlinkFromText("www.a.org", LINK_NONE);
    EXPECT_EQ(object.pGroup->GetHyperlink(), nullptr);
    EXPECT_EQ(AddressOf(object.pTopic), "www.a.org");
    EXPECT_EQ(AddressOf(object.pSymbol), "www.a.org");
    EXPECT_NE(object.pSymbol->GetHyperlink(), object.pTopic->GetHyperlink());
    EXPECT_EQ(object.pSymbol->GetHyperlink()->m_nLinkType, LINK_INTERNET);
    EXPECT_EQ(object.pLine->GetHyperlink(), nullptr);
    EXPECT_EQ(object.pGroup->GetDblClickAction(), DBLCLICK_FOLLOW_HYPERLINK);
}

class HyperlinkCollect : public ::testing::Test {
protected:
    // Root (0): group (1) with A (2) and B (3), geometry (4), text (5).
    CShapePage m_Page;

    static std::vector<int> Ids(const std::vector<CPaint*>& shapes)
    {
        std::vector<int> ids;
        for (const CPaint* pShape : shapes)
            ids.push_back(pShape->ObjID());
        return ids;
    }
};

TEST_F(HyperlinkCollect, ShapesLinkingToAPage)
{
    constexpr int kPage = 7;
    m_Page.m_pRoot->ReplaceHyperlink(Link(LINK_PAGE, "", kPage));
    m_Page.m_pGroup->ReplaceHyperlink(Link(LINK_PAGE, "", kPage));
    m_Page.m_pMemberA->ReplaceHyperlink(Link(LINK_PAGE, "", kPage));
    m_Page.m_pMemberA->SetDblClickAction(DBLCLICK_GO_TO_PAGE);
    m_Page.m_pMemberA->SetDblClickTarget(kPage);
    m_Page.m_pMemberB->SetDblClickAction(DBLCLICK_GO_TO_PAGE);
    m_Page.m_pMemberB->SetDblClickTarget(kPage + 1);
    m_Page.m_pGeometry->ReplaceHyperlink(Link(LINK_PAGE, "", kPage + 1));
    m_Page.m_pText->SetDblClickAction(DBLCLICK_GO_TO_PAGE);
    m_Page.m_pText->SetDblClickTarget(kPage);
    // A jump target kept under another action counts for nothing.
    m_Page.m_pGeometry->SetDblClickTarget(kPage);
    auto pGuide = std::make_unique<CGuide>();
    pGuide->ReplaceHyperlink(Link(LINK_PAGE, "", kPage));
    pGuide->SetDblClickAction(DBLCLICK_GO_TO_PAGE);
    pGuide->SetDblClickTarget(kPage);
    m_Page.AddShape(m_Page.m_pRoot, std::move(pGuide));

    std::vector<CPaint*> shapes;
    m_Page.m_pRoot->CollectLinksTo(kPage, shapes);
    // The root group's own link is the page's, not a shape's; A counts twice.
    EXPECT_EQ(Ids(shapes), (std::vector<int>{1, 2, 2, 5}));
}

TEST_F(HyperlinkCollect, ShapesLinkingToDocuments)
{
    m_Page.m_pGroup->ReplaceHyperlink(Link(LINK_DOCUMENT, "C:\\a.TVD"));
    m_Page.m_pMemberA->ReplaceHyperlink(Link(LINK_DOCUMENT, "b.tvd"));
    m_Page.m_pMemberB->ReplaceHyperlink(Link(LINK_DOCUMENT, "c.txt"));
    m_Page.m_pGeometry->ReplaceHyperlink(Link(LINK_FILE, "d.tvd"));
    m_Page.m_pText->ReplaceHyperlink(Link(LINK_DOCUMENT, "e.Tvd"));
    std::vector<CPaint*> shapes;
    m_Page.m_pRoot->CollectFileLinks(shapes);
    // A group first, then its members from the top.
    EXPECT_EQ(Ids(shapes), (std::vector<int>{5, 1, 2}));
}

TEST_F(HyperlinkCollect, LargestIdOfAShapeAndWhatItHolds)
{
    EXPECT_EQ(m_Page.m_pRoot->GetMaxID(), 5);
    EXPECT_EQ(m_Page.m_pGroup->GetMaxID(), 3);
    EXPECT_EQ(m_Page.m_pMemberA->GetMaxID(), 2);
    // Two groups deep, and above every id the page handed out before.
    auto pInner = std::make_unique<CGroup>();
    CGroup* pInnerRaw = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pGroup, std::move(pInner)));
    CPaint* pDeep = m_Page.AddShape(pInnerRaw, std::make_unique<CTestShape>());
    EXPECT_EQ(m_Page.m_pRoot->GetMaxID(), pDeep->ObjID());
    EXPECT_GT(pDeep->ObjID(), pInnerRaw->ObjID());
    EXPECT_EQ(m_Page.m_pGeometry->GetMaxID(), 4);
}

}  // namespace
