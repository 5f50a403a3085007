// Undo and Redo read the page's branch tree back from the glue formulas:
// a branch glued by formulas the registry was never told of is listed under
// its parent after either step, once, with its level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/document/DocumentUndoFixture.h"

namespace {

class ParentLinkUndo : public DocumentFixture {
protected:
    // Makes the shape a branch whose control 1 is glued by formulas naming
    // the parent, as a file or a restored cell leaves it.
    static void MakeGluedBranch(CPaint* pBranch, const CPaint* pParent)
    {
        pBranch->SetRole(ROLE_MAIN_CURVED);
        pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
        pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
        const std::string strID = "ObjID" + std::to_string(pParent->ObjID());
        CShapeControl& control = *pBranch->GetControls()[0];
        control.X.SetFormulaText((strID + ".Connect.X1").c_str());
        control.Y.SetFormulaText((strID + ".Connect.Y1").c_str());
        control.X.SetFlag20();
        control.Y.SetFlag20();
    }

    std::vector<CCellOwner*> Children(const CPaint* pShape)
    {
        const std::vector<CCellOwner*>* pList = m_Context.GetConnections(pShape);
        return pList != nullptr ? *pList : std::vector<CCellOwner*>();
    }

    // One transaction changing an unrelated cell of A.
    void ChangeSomething()
    {
        m_Document.BeginUndoTransaction();
        m_pA->RecordCellChange(&m_pA->GetTransformCells()->Angle);
        m_pA->GetTransformCells()->Angle.SetValue(0.5);
        ASSERT_EQ(m_Document.EndUndoTransaction(), 1);
    }
};

TEST_F(ParentLinkUndo, UndoAndRedoListTheBranchUnderItsParentOnce)
{
    m_pA->SetRole(ROLE_CENTRAL_THEME);
    MakeGluedBranch(m_pB, m_pA);
    m_pB->SetLevel(7);
    ChangeSomething();
    ASSERT_EQ(Children(m_pA), std::vector<CCellOwner*>{}) << "nobody told the registry yet";

    struct Step {
        const char* id;
        BOOL (CDocumentBase::*step)();
    };
    for (const Step& s : {Step{"undo", &CDocumentBase::OnEditUndo}, Step{"redo", &CDocumentBase::OnEditRedo},
                          Step{"undo again", &CDocumentBase::OnEditUndo}}) {
        SCOPED_TRACE(s.id);
        ASSERT_TRUE((m_Document.*s.step)());
        EXPECT_EQ(Children(m_pA), std::vector<CCellOwner*>{m_pB});
        EXPECT_EQ(m_pB->GetLevel(), 1);
        EXPECT_EQ(m_pA->GetLevel(), 0);
    }
}

TEST_F(ParentLinkUndo, APageNotShownIsLeftForItsFirstShowing)
{
    // Page 2's shapes have no context: nothing reads them, nothing fails.
    auto pTheme = std::make_unique<CGroup>();
    auto pBranch = std::make_unique<CGroup>();
    CGroup* pRawTheme = pTheme.get();
    CGroup* pRawBranch = pBranch.get();
    m_pPage2->GetRootGroup()->AddChild(std::move(pTheme));
    m_pPage2->GetRootGroup()->AddChild(std::move(pBranch));
    pRawTheme->SetID(2);
    MakeGluedBranch(pRawBranch, pRawTheme);
    pRawBranch->SetLevel(7);
    ChangeSomething();
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pRawBranch->GetLevel(), 7);
}

}  // namespace
