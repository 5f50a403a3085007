// A map made with Add Branch holds its branch lines glued in memory as the
// saved map read back holds them, and Detach Branch does the same to both:
// the glue and the places of the controls after it agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/xml/import/RoundTripFixture.h"
#include "view/VelmoraView.h"

namespace xmlimport {
namespace {

// The id of each line of the page with the ids its ends are glued to (0:
// free).
using GlueMap = std::map<int, std::pair<int, int>>;

void CollectGlue(CPaint& shape, GlueMap& glue)
{
    for (int i = 0; i < shape.GetMemberCount(); ++i)
        CollectGlue(*shape.GetMember(i), glue);
    if (shape.Is2D())
        return;
    const CPaint* pBegin = shape.GetConnectBegin();
    const CPaint* pEnd = shape.GetConnectEnd();
    glue[shape.ObjID()] = {pBegin != nullptr ? pBegin->ObjID() : 0, pEnd != nullptr ? pEnd->ObjID() : 0};
}

class BranchGlueTrip : public RoundTripTest {
protected:
    static CVelmoraView* ViewOf(CVelmoraDoc& doc)
    {
        POSITION pos = doc.GetFirstViewPosition();
        return pos != nullptr ? dynamic_cast<CVelmoraView*>(doc.GetNextView(pos)) : nullptr;
    }
    static CGroup* Root(CVelmoraDoc& doc) { return doc.GetDrawing()->GetPage(0)->GetRootGroup(); }
    static GlueMap Glue(CVelmoraDoc& doc)
    {
        GlueMap glue;
        CollectGlue(*Root(doc), glue);
        return glue;
    }
    void Pump() { m_driver.RunUntilIdle(); }
    // A branch below the shape of the id (0: a new central theme) with its
    // text typed; the new branch's id.
    int AddBranch(CVelmoraDoc& doc, int nParent, const char* pszText)
    {
        CVelmoraView* pView = ViewOf(doc);
        pView->DeselectAll(-1);
        if (nParent != 0)
            pView->SelectShape(Root(doc)->FindByID(nParent), FALSE);
        pView->SendMessage(WM_COMMAND, ID_ADD_BRANCH);
        Pump();
        if (pView->IsEditingText()) {
            m_driver.TypeText(pszText);
            Pump();
            pView->EndTextEdit(TRUE);
            Pump();
        }
        const CGroup* pRoot = Root(doc);
        int nNewest = 0;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            if (pRoot->GetMember(i)->GetRole() != 0)
                nNewest = std::max(nNewest, pRoot->GetMember(i)->ObjID());
        return nNewest;
    }
    void Detach(CVelmoraDoc& doc, int nBranch)
    {
        CVelmoraView* pView = ViewOf(doc);
        pView->DeselectAll(-1);
        pView->SelectShape(Root(doc)->FindByID(nBranch), FALSE);
        pView->SendMessage(WM_COMMAND, ID_DETACH_BRANCH);
        Pump();
    }
    // The page places of the branch's controls, as text.
    static std::string Controls(CVelmoraDoc& doc, int nBranch)
    {
        CPaint* pBranch = Root(doc)->FindByID(nBranch);
        std::string text;
        for (const auto& pControl : pBranch->GetControls()) {
            const CDPoint p = pBranch->LocalToPage(CDPoint(pControl->X.GetValue(), pControl->Y.GetValue()));
            text += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
        }
        return text;
    }
};

TEST_F(BranchGlueTrip, NewBranchesAreGluedAsTheirReadingAndDetachAlike)
{
    CVelmoraDoc* pMade = App().NewDocument();
    ASSERT_NE(pMade, nullptr);
    ASSERT_NE(ViewOf(*pMade), nullptr);
    const int nTheme = AddBranch(*pMade, 0, "Theme");
    const int nMain = AddBranch(*pMade, nTheme, "Main");
    const int nSub = AddBranch(*pMade, nMain, "Sub");
    ASSERT_TRUE(nTheme != 0 && nMain > nTheme && nSub > nMain);

    const std::string saved = m_dir + "/made.tvd";
    const std::string copy = m_dir + "/copy.tvd";
    ASSERT_TRUE(pMade->OnSaveDocument(saved.c_str()));
    testenv::WriteFile(copy, testenv::ReadFile(saved));
    auto* pRead = dynamic_cast<CVelmoraDoc*>(App().OpenDocumentFile(copy.c_str()));
    Pump();
    ASSERT_NE(pRead, nullptr);
    ASSERT_NE(pRead, pMade);

    // Each branch line starts glued to its parent; the main branch's line,
    // with a sub-branch at its end, ends glued to its own branch.
    const GlueMap made = Glue(*pMade);
    EXPECT_EQ(made, Glue(*pRead));
    const CPaint* pMain = Root(*pMade)->FindByID(nMain);
    const CPaint* pLine = pMain->GetMember(pMain->GetMemberCount() - 1);
    ASSERT_EQ(made.count(pLine->ObjID()), 1u);
    EXPECT_EQ(made.at(pLine->ObjID()), std::make_pair(nTheme, nMain));

    Detach(*pMade, nMain);
    Detach(*pRead, nMain);
    EXPECT_EQ(Glue(*pMade), Glue(*pRead));
    EXPECT_EQ(Controls(*pMade, nMain), Controls(*pRead, nMain));
    EXPECT_EQ(Controls(*pMade, nSub), Controls(*pRead, nSub));
    App().CloseAllDocuments(TRUE);
    Pump();
}

}  // namespace
}  // namespace xmlimport
