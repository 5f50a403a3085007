// A page for the tests of drawing shapes and of the areas they repaint: a
// real view context that maps one page unit to one device pixel (at drawing
// scale 1) onto a white pixel canvas, a drawing whose layers the test hides,
// a root group, and a test shape whose handle box, drag box and branch owner
// the test sets.
#pragma once

#include <memory>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "tests/engine/shapes/LayerDrawing.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace drawtest {

// A leaf shape that answers the base's visibility test, counting the calls.
class CDrawShape : public CTestShape {
public:
    int Draw() override
    {
        ++m_nDrawCalls;
        return CPaint::Draw();
    }
    // A handle box the test sets stays: the handles' own update (which
    // Invalidate runs first) leaves it alone.
    void SetHandleBox(const CDRect& rc)
    {
        m_HandleBox = rc;
        m_bFixedHandleBox = true;
    }
    void UpdateHandles() override
    {
        if (!m_bFixedHandleBox)
            CPaint::UpdateHandles();
    }
    void SetDragBox(const CDPoint& size, const CDPoint& anchor)
    {
        m_DragSize = size;
        m_DragAnchor = anchor;
    }
    void SetOneDimensional(const CDPoint& begin, const CDPoint& end)
    {
        MakeOneDimensional();
        BeginX.SetValue(begin.x);
        BeginY.SetValue(begin.y);
        EndX.SetValue(end.x);
        EndY.SetValue(end.y);
    }

    int m_nDrawCalls = 0;
    bool m_bFixedHandleBox = false;
};

// A group that can be given a handle box.
class CDrawGroup : public CGroup {
public:
    void SetHandleBox(const CDRect& rc)
    {
        m_HandleBox = rc;
        m_bFixedHandleBox = true;
    }
    void UpdateHandles() override
    {
        if (!m_bFixedHandleBox)
            CGroup::UpdateHandles();
    }
    bool m_bFixedHandleBox = false;
};

class CDrawPage {
public:
    // A 200 x 150 canvas; the drawing scale is the test's to set before the
    // shapes are added (UpdateScale).
    explicit CDrawPage(double dScale = 1.0);
    ~CDrawPage();

    // Adds the shape to the group as the document does (parent, context,
    // parent transform).
    template <class T>
    T* Add(CGroup* pGroup, std::unique_ptr<T> pShape)
    {
        T* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pGroup->AddChild(std::move(pShape));
        return pRaw;
    }
    // A 2-D shape of w x h with its pin (at its centre) at (x, y) of the
    // group, turned by dAngle, flipped as asked.
    CDrawShape* AddBox(CGroup* pGroup, double w, double h, double x, double y, double dAngle = 0.0,
                       bool bFlipX = false, bool bFlipY = false);
    // A group of w x h whose local space is the page's (pin and local pin at
    // its centre), with the role code.
    CDrawGroup* AddMapGroup(int nRole, double w, double h);

    CLayerDrawing m_Drawing;
    CViewContext m_Context;
    pixeltest::PixelCanvas m_Canvas;
    std::unique_ptr<CGroup> m_pRoot;
};

}  // namespace drawtest
