// The map editing commands' tests: a small map on MapFixture's page (a
// central theme with its own text and branches inserted as Add Branch
// inserts them) and the readings the tests compare before and after Undo.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapViewRole.h"
#include "tests/maps/MapFixture.h"

class MapEdit : public MapFixture {
protected:
    // A central theme with its own text at the page point.
    CPaint* Theme(const CDPoint& at)
    {
        CPaint* pTheme = AddBox(at, true);
        m_Doc.BeginUndoTransaction();
        m_Branches.MakeCentralTheme(pTheme);
        m_Doc.EndUndoTransaction();
        return pTheme;
    }
    void Select(std::vector<CPaint*> shapes) { m_View.m_selection = std::move(shapes); }
    // Control n of the shape on the page.
    static CDPoint Control(const CPaint* pShape, int n)
    {
        CDPoint point;
        pShape->GetControlOnPage(n, point);
        return point;
    }
    static std::string Formula(const CCell& cell) { return static_cast<const char*>(cell.GetFormulaText()); }
    // The formulas of the shape's two first controls, "X1;Y1;X2;Y2".
    static std::string ControlFormulas(CPaint* pShape)
    {
        std::string text;
        for (int i = 0; i < 2 && i < static_cast<int>(pShape->GetControls().size()); i++)
            text += Formula(pShape->GetControls()[i]->X) + ";" + Formula(pShape->GetControls()[i]->Y) + ";";
        return text;
    }
    // Moves the shape by the page offset inside one recalculation.
    void Move(CPaint* pShape, const CDPoint& offset)
    {
        m_Context.BeginRecalc();
        pShape->MoveWithGlue(offset, {pShape});
        m_Context.EndRecalc();
    }
    static void ExpectNear(const CDPoint& a, const CDPoint& b, double d = 1e-6)
    {
        EXPECT_NEAR(a.x, b.x, d);
        EXPECT_NEAR(a.y, b.y, d);
    }
    int UndoCount() { return History().GetCount(); }
};
