// Preparing a loaded page, the steps after the cells: a page link to a page
// id the drawing lacks is switched off, a map object hands its hyperlink to the
// shape holding its text, objects attached to a branch keep their role only
// while their formulas name one shape, and the progress dialog steps once
// per prepared shape.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ProgressSink.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/GlobalMemory.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

class CCountingProgress : public CProgressSink {
public:
    void StepIt() override { m_nSteps++; }
    int m_nSteps = 0;
};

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

TEST_F(PaintPrepareLinks, PageLinksToPagesThatAreGoneAreSwitchedOff)
{
    // A link holds a page id. After a document is read the ids are the
    // indexes; pages deleted and moved later leave gaps and another order.
    struct Case {
        const char* id;
        std::vector<int> pageIDs;
        int nType;
        int nPage;
        int nTypeAfter;
    };
    const Case cases[] = {
        {"page-0-of-3", {0, 1, 2}, LINK_PAGE, 0, LINK_PAGE},
        {"page-2-of-3", {0, 1, 2}, LINK_PAGE, 2, LINK_PAGE},
        {"page-3-of-3", {0, 1, 2}, LINK_PAGE, 3, LINK_NONE},
        {"page-99", {0, 1, 2}, LINK_PAGE, 99, LINK_NONE},
        {"negative", {0, 1, 2}, LINK_PAGE, -1, LINK_NONE},
        // Page 1 deleted and page 5 added in front: the id is what counts,
        // not the position.
        {"id-5-first", {5, 0, 2}, LINK_PAGE, 5, LINK_PAGE},
        {"id-1-deleted", {5, 0, 2}, LINK_PAGE, 1, LINK_NONE},
        {"id-2-of-three-pages", {5, 0, 2}, LINK_PAGE, 2, LINK_PAGE},
        // Only page links name a page of this document.
        {"document-with-page-9", {0, 1, 2}, LINK_DOCUMENT, 9, LINK_DOCUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Drawing.m_PageIDs = c.pageIDs;
        m_Page.m_Drawing.m_nPageCount = static_cast<int>(c.pageIDs.size());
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

TEST_F(PaintPrepareLinks, AttachedObjectsKeepTheirRoleWhileTheirFormulasNameOneShape)
{
    struct Case {
        const char* id;
        bool b2D;
        const char* pszX;  // PinX or BeginX; null: a plain value
        const char* pszY;
        bool bGlueBoth;  // a line whose ends lie on the box's two points
        int nRole;
    };
    const Case cases[] = {
        {"box-on-one-branch", true, "ObjID5.OriginX+10", "ObjID5.OriginY", false, ROLE_ATTACHED},
        {"box-x-plain", true, nullptr, "ObjID5.OriginY", false, 0},
        {"box-on-two-shapes", true, "ObjID5.OriginX", "ObjID4.OriginY", false, 0},
        {"box-naming-no-shape", true, "ObjID77.OriginX", "ObjID77.OriginY", false, 0},
        {"line-begin-names-a-branch", false, "ObjID5.OriginX", "ObjID5.OriginY", false, ROLE_ATTACHED},
        {"line-begin-names-nothing", false, "Width", "Height", false, 0},
        // Glued at both ends, it belongs to what it connects.
        {"line-glued-at-both-ends", false, "ObjID5.OriginX", "ObjID5.OriginY", true, 0},
    };
    // A box with connection points at page (480, 500) and (520, 500).
    auto pBox = std::make_unique<CTestShape>();
    pBox->Place(40, 20, 500, 500);
    for (double x : {0.0, 40.0}) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(x);
        pPoint->Y.SetValue(10.0);
        pBox->GetConnections().push_back(std::move(pPoint));
    }
    m_Page.AddShape(m_Page.m_pRoot, std::move(pBox));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(10, 10, 0, 0);
        if (!c.b2D)
            pShape->MakeOneDimensional();
        CCell& x = c.b2D ? pShape->GetTransformCells()->PinX : pShape->BeginX;
        CCell& y = c.b2D ? pShape->GetTransformCells()->PinY : pShape->BeginY;
        if (c.bGlueBoth) {
            pShape->BeginX.SetValue(480.0);
            pShape->BeginY.SetValue(500.0);
            pShape->EndX.SetValue(520.0);
            pShape->EndY.SetValue(500.0);
            SetFormula(pShape->EndX, "ObjID5.OriginX");
            SetFormula(pShape->EndY, "ObjID5.OriginY");
        } else if (!c.b2D) {
            pShape->EndX.SetValue(3000.0);
            pShape->EndY.SetValue(3000.0);
        }
        if (c.pszX != nullptr)
            SetFormula(x, c.pszX);
        if (c.pszY != nullptr)
            SetFormula(y, c.pszY);
        pShape->SetRole(ROLE_ATTACHED);
        CPaint* pAdded = m_Page.AddShape(m_Page.m_pRoot, std::move(pShape));
        Prepare();
        EXPECT_EQ(pAdded->GetRole(), c.nRole);
        m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->GetMemberCount() - 1);
    }
}

TEST_F(PaintPrepareLinks, ProgressStepsOncePerPreparedShape)
{
    CCountingProgress progress;
    m_Page.m_Drawing.m_pProgress = &progress;
    Prepare();
    // The group, its two members, the geometry and the text shape; the
    // page's root group itself is not prepared.
    EXPECT_EQ(progress.m_nSteps, 5);
}

}  // namespace
