// A map view without a window over a small test page, for the snapping
// operations, which read only the view's state: one pixel a page unit at
// zoom 1 and scale 1, so that the snap distance is the sensitivity; a grid
// of 100 units and ruler steps of 100 pixels; the switches all off unless a
// test turns them on. Boxes are path shapes with an outline, connection
// points and vertices where the test puts them; guides lie on the root.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "platform/host/TestDriver.h"
#include "platform/user/Keyboard.h"
#include "tests/support/TestWindow.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "view/VelmoraView.h"

namespace snaptest {

// The drawing's snap settings and one hidden layer (5).
class CSnapDrawing : public CTestDrawing {
public:
    double GetSnapSensitive() const override { return m_dSensitive; }
    int GetShowConnectionPoints() const override { return m_nShowPoints; }
    int GetConnectionPointMode() const override { return m_nPointMode; }
    BOOL IsLayerVisible(int nLayer) const override { return nLayer != kHiddenLayer ? TRUE : FALSE; }

    static constexpr int kHiddenLayer = 5;
    double m_dSensitive = 10.0;
    int m_nShowPoints = 1;
    int m_nPointMode = 0;
};

class SnapFixture : public ::testing::Test {
public:
    SnapFixture()
    {
        m_Context.SetPage(&m_Page);
        m_Context.SetDocument(&m_Drawing);
        m_Drawing.m_nMeasureIndex = UNIT_MILLIMETERS;
        m_pRoot = m_Page.GetRootGroup();
        m_pRoot->SetViewContext(&m_Context);
        m_pView = std::make_unique<CVelmoraView>();
        CViewContext* pContext = m_pView->GetContext();
        pContext->SetPage(&m_Page);
        pContext->SetDocument(&m_Drawing);
        pContext->SetResolutionX(1.0);
        pContext->SetResolutionY(1.0);
        pContext->SetZoom(1.0);
        pContext->UpdateScale();
        m_pView->m_pPageGroup = m_pRoot;
        m_pView->m_dGridSpacingX = 100.0;
        m_pView->m_dGridSpacingY = 100.0;
        m_pView->m_dRulerStepX = 100.0;
        m_pView->m_dRulerStepY = 100.0;
        m_pView->m_snapFlags = {0, 0, 0, 0, 0, 0, 0};
        m_pView->m_bSnap = 1;
    }
    ~SnapFixture() override
    {
        m_pView->m_tempShapes.clear();
        m_pView->GetContext()->GetExtraGlueCandidates().clear();
        m_pView.reset();
        m_Page.ResetRegistry();
        m_Page.m_pRoot.reset();
    }

    CViewContext* Context() const { return m_pView->GetContext(); }
    CVelmoraView& View() const { return *m_pView; }

    // Adds a shape to a group (the root by default) as the document does.
    template <class T>
    T* Add(std::unique_ptr<T> pShape, CGroup* pGroup = nullptr)
    {
        if (pGroup == nullptr)
            pGroup = m_pRoot;
        T* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pRaw->AllocateID();
        pGroup->AddChild(std::move(pShape));
        return pRaw;
    }

    // A w x h box with its pin at (x, y) (the local pin in its middle),
    // connection points and extra vertices in local units. Its outline runs
    // round the frame from the local origin.
    CTestShape* AddBox(double x, double y, double w, double h, std::vector<CDPoint> points = {},
                       std::vector<CDPoint> vertices = {}, CGroup* pGroup = nullptr)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(w, h, x, y);
        CGeometry* pSection = pBox->AddSection();
        std::vector<CDPoint> outline = {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)};
        outline.insert(outline.end(), vertices.begin(), vertices.end());
        for (size_t i = 0; i < outline.size(); i++) {
            auto pRow = std::make_unique<CTestRow>(pBox.get(), i == 0 ? ROW_KIND_START : ROW_KIND_LINETO,
                                                   outline[i].x, outline[i].y);
            pRow->SetRowIndex(static_cast<int>(i));
            pRow->SetSectionIndex(0);
            pSection->AddRow(std::move(pRow));
        }
        for (const CDPoint& p : points) {
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(p.x);
            pPoint->Y.SetValue(p.y);
            pBox->GetConnections().push_back(std::move(pPoint));
        }
        return Add(std::move(pBox), pGroup);
    }
    // A guide on the root: horizontal at y = at, or vertical at x = at.
    CGuide* AddGuide(bool bHorizontal, double at)
    {
        const CDPoint point = bHorizontal ? CDPoint(0.0, at) : CDPoint(at, 0.0);
        CGuide* pGuide = Add(std::make_unique<CGuide>(m_pRoot, point, bHorizontal ? 1 : 0));
        pGuide->SetInteractionState(INTERACT_IDLE);
        return pGuide;
    }
    // A line from (x1, y1) to (x2, y2) on the root.
    CTestShape* AddLine(double x1, double y1, double x2, double y2, bool bConnector = false)
    {
        auto pLine = std::make_unique<CTestShape>(bConnector ? 5 : 2);
        pLine->MakeOneDimensional();
        pLine->m_bConnector = bConnector ? TRUE : FALSE;
        pLine->BeginX.SetValue(x1);
        pLine->BeginY.SetValue(y1);
        pLine->EndX.SetValue(x2);
        pLine->EndY.SetValue(y2);
        pLine->Place(std::hypot(x2 - x1, y2 - y1), 0.0, (x1 + x2) / 2, (y1 + y2) / 2);
        pLine->GetTransformCells()->Angle.SetValue(std::atan2(y2 - y1, x2 - x1));
        return Add(std::move(pLine));
    }
    void Flags(std::array<int, 7> flags) { m_pView->m_snapFlags = flags; }
    // Holds or releases Alt as the keyboard does.
    void SetAlt(bool bDown)
    {
        // The key goes to the window with the focus; the view here has none.
        HWND hwnd = testenv::TestWindow("snap keys");
        ShowWindow(hwnd, SW_SHOW);
        SetFocus(hwnd);
        if (bDown)
            m_driver.KeyDown(VK_MENU);
        else
            m_driver.KeyUp(VK_MENU);
        m_driver.RunUntilIdle();
    }

    platform::CTestDriver m_driver;
    CSnapDrawing m_Drawing;
    CTestPage m_Page;
    CTestViewContext m_Context;
    CGroup* m_pRoot = nullptr;
    std::unique_ptr<CVelmoraView> m_pView;
};

}  // namespace snaptest
