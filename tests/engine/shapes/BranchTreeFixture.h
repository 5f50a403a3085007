// A page for the tests of the branch tree: the shapes' test page with map
// objects added to its root group, leaf branches (a test shape with two
// controls) and branch groups (a group whose last member is its branch
// line), and control 1 glued by formulas naming a parent, as a load leaves
// it (nothing registered).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/shapes/ShapeFixture.h"

class BranchTreePage {
public:
    // A map object (role 3 unless given) with two controls, on the root.
    CTestShape* AddBranch(int nRole = ROLE_MAIN_CURVED)
    {
        auto pShape = std::make_unique<CTestShape>();
        pShape->SetRole(nRole);
        pShape->Place(40.0, 20.0, 100.0, 100.0);
        pShape->GetControls().push_back(std::make_unique<CShapeControl>());
        pShape->GetControls().push_back(std::make_unique<CShapeControl>());
        pShape->GetControls()[1]->X.SetValue(30.0);
        pShape->GetControls()[1]->Y.SetValue(5.0);
        return static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
    }
    // A branch group of the role with nMembers members, the last a line
    // ending at lineEnd (group units), and two controls; on the root.
    CGroup* AddBranchGroup(int nRole, int nMembers, CDPoint lineEnd)
    {
        auto pGroup = std::make_unique<CGroup>();
        pGroup->SetRole(nRole);
        CTransformCells* pCells = pGroup->GetTransformCells();
        pCells->Width.SetValue(80.0);
        pCells->Height.SetValue(40.0);
        pGroup->GetControls().push_back(std::make_unique<CShapeControl>());
        pGroup->GetControls().push_back(std::make_unique<CShapeControl>());
        CGroup* pAdded = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pGroup)));
        for (int i = 0; i < nMembers; i++) {
            auto pMember = std::make_unique<CTestShape>();
            pMember->Place(10.0, 10.0, 5.0, 5.0);
            if (i == nMembers - 1) {
                pMember->MakeOneDimensional();
                pMember->EndX.SetValue(lineEnd.x);
                pMember->EndY.SetValue(lineEnd.y);
            }
            m_Page.AddShape(pAdded, std::move(pMember));
        }
        return pAdded;
    }
    // Control 1 of the branch glued with formulas naming the two shapes
    // (a null shape: id 0).
    static void Glue(CPaint* pBranch, const CPaint* pByX, const CPaint* pByY)
    {
        auto write = [](CCell& cell, const CPaint* pShape, const char* pszAxis) {
            const int nID = pShape != nullptr ? pShape->ObjID() : 0;
            cell.SetFormulaText(("ObjID" + std::to_string(nID) + ".Connect." + pszAxis + "1").c_str());
            cell.SetFlag20();
        };
        write(pBranch->GetControls()[0]->X, pByX, "X");
        write(pBranch->GetControls()[0]->Y, pByY, "Y");
    }
    static void Glue(CPaint* pBranch, const CPaint* pParent) { Glue(pBranch, pParent, pParent); }

    // The registry's children of the shape, empty when it lists none.
    std::vector<CCellOwner*> Children(const CPaint* pShape)
    {
        const std::vector<CCellOwner*>* pList = m_Page.m_Context.GetConnections(pShape);
        return pList != nullptr ? *pList : std::vector<CCellOwner*>();
    }

    CShapePage m_Page;
};
