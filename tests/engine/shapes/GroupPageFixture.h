// Groups on the shapes' test page for the group tests: groups placed by
// their frame, box shapes whose drawn bounds reach beyond their frames (as a
// thick outline does) or that draw nothing, and guides.
#pragma once

#include <memory>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/ShapeFixture.h"

// A shape whose drawn bounds are its frame's box grown by m_dGrow on every
// side; with m_bDrawsNothing it has no drawn bounds (0).
class CBoxShape : public CTestShape {
public:
    explicit CBoxShape(int nType = SHAPE_PATH)
        : CTestShape(nType)
    {
    }

    int ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int) override
    {
        if (m_bDrawsNothing)
            return 0;
        GetTransformedBox(transform, min, max);
        min = CDPoint(min.x - m_dGrow, min.y - m_dGrow);
        max = CDPoint(max.x + m_dGrow, max.y + m_dGrow);
        return 1;
    }

    double m_dGrow = 0.0;
    bool m_bDrawsNothing = false;
};

class CGroupPage {
public:
    // A group in pParent: its frame w by h with its pin at (x, y), the local
    // pin in the middle.
    CGroup* AddGroup(CGroup* pParent, double w, double h, double x, double y, double dAngle = 0.0)
    {
        auto pGroup = std::make_unique<CGroup>();
        CTransformCells& cells = *pGroup->GetTransformCells();
        cells.Width.SetValue(w);
        cells.Height.SetValue(h);
        cells.PinX.SetValue(x);
        cells.PinY.SetValue(y);
        cells.LocPinX.SetValue(w / 2);
        cells.LocPinY.SetValue(h / 2);
        cells.Angle.SetValue(dAngle);
        pGroup->UpdateLocPinCache();
        return static_cast<CGroup*>(m_Page.AddShape(pParent, std::move(pGroup)));
    }

    CGroup* AddGroup(double w, double h, double x, double y, double dAngle = 0.0)
    {
        return AddGroup(m_Page.m_pRoot, w, h, x, y, dAngle);
    }

    // A box shape in pGroup, placed as CTestShape::Place does.
    CBoxShape* AddBox(CGroup* pGroup, double w, double h, double x, double y, int nType = SHAPE_PATH)
    {
        auto pBox = std::make_unique<CBoxShape>(nType);
        pBox->Place(w, h, x, y);
        return static_cast<CBoxShape*>(m_Page.AddShape(pGroup, std::move(pBox)));
    }

    CBoxShape* AddGuide(CGroup* pGroup, double x, double y)
    {
        return AddBox(pGroup, 10, 10, x, y, SHAPE_GUIDE);
    }

    CShapePage m_Page;
};
