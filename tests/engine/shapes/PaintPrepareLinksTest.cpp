// Preparing a loaded page, the steps after the cells: a page link to a page
// the drawing lacks is switched off, and a map object hands its hyperlink to
// the shape holding its text.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/GlobalMemory.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

class PaintPrepareLinks : public ::testing::Test {
protected:
    static std::unique_ptr<CHyperlink> Link(int nType, int nPage = -1)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nType;
        pLink->m_strAddress = "target";
        pLink->m_nPage = nPage;
        return pLink;
    }
    void Prepare() { m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr); }
    void SetFormula(CCell& cell, const char* pszText) { cell.SetFormulaText(pszText); }

    CShapePage m_Page;
};

TEST_F(PaintPrepareLinks, PageLinksBeyondTheLastPageAreSwitchedOff)
{
    struct Case {
        const char* id;
        int nType;
        int nPage;
        int nTypeAfter;
    };
    const Case cases[] = {
        {"page-0-of-3", LINK_PAGE, 0, LINK_PAGE},
        {"page-2-of-3", LINK_PAGE, 2, LINK_PAGE},
        {"page-3-of-3", LINK_PAGE, 3, LINK_NONE},
        {"page-99", LINK_PAGE, 99, LINK_NONE},
        // Only page links name a page of this document.
        {"document-with-page-9", LINK_DOCUMENT, 9, LINK_DOCUMENT},
    };
    m_Page.m_Drawing.m_nPageCount = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_pMemberA->ReplaceHyperlink(Link(c.nType, c.nPage));
        Prepare();
        ASSERT_NE(m_Page.m_pMemberA->GetHyperlink(), nullptr);
        EXPECT_EQ(m_Page.m_pMemberA->GetHyperlink()->m_nLinkType, c.nTypeAfter);
    }
}

TEST_F(PaintPrepareLinks, MapObjectHandsItsLinkToItsText)
{
    // A branch: a group of role 2 with its two controls, whose member holds
    // the text.
    auto pBranch = std::make_unique<CGroup>();
    pBranch->SetRole(2);
    pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
    pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
    CGroup* pGroup = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pBranch)));
    auto* pTopic = static_cast<CTestShape*>(m_Page.AddShape(pGroup, std::make_unique<CTestShape>()));
    pTopic->AddTextBlock();
    // The text holder keeps its own file alias.
    pTopic->ReplaceHyperlink(Link(LINK_FILE));
    HGLOBAL hOwn = GlobalAlloc(GMEM_FIXED, 4);
    pTopic->GetHyperlink()->m_FileAlias.SetFileAlias(hOwn);
    std::unique_ptr<CHyperlink> pLink = Link(LINK_INTERNET);
    pLink->m_strAddress = "http://example.org";
    pLink->m_bHasTargetPage = 1;
    pLink->m_strTargetPage = "Start";
    pGroup->ReplaceHyperlink(std::move(pLink));
    Prepare();
    EXPECT_EQ(pGroup->GetRole(), 2);
    EXPECT_EQ(pGroup->GetHyperlink(), nullptr);
    const CHyperlink* pHeld = pTopic->GetHyperlink();
    ASSERT_NE(pHeld, nullptr);
    EXPECT_EQ(pHeld->m_nLinkType, LINK_INTERNET);
    EXPECT_EQ(pHeld->m_strAddress, "http://example.org");
    EXPECT_EQ(pHeld->m_strTargetPage, "Start");
    EXPECT_EQ(pTopic->GetHyperlink()->m_FileAlias.GetFileAlias(), hOwn);

    // A link the user switched off stays on the branch.
    pGroup->ReplaceHyperlink(Link(LINK_NONE));
    Prepare();
    ASSERT_NE(pGroup->GetHyperlink(), nullptr);
    EXPECT_EQ(pGroup->GetHyperlink()->m_nLinkType, LINK_NONE);
}

}  // namespace
