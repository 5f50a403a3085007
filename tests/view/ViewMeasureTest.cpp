// The status bar's measurements: the size of what a drag draws, the angle
// of what it turns, the first selected object's size, angle or guide
// position at rest, and the pointer, in the drawing's unit; the view's
// invalidations hand them to the application's status bar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/cells/Measure.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// The document's unit: centimetres (100 units), so whole values read "2 cm".
constexpr int kCentimetres = 7;

// A line shape: one-dimensional, its ends as set.
class CTestLine : public CShape {
public:
    CTestLine() { m_2D = 0; }
};

class ViewMeasure : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Doc()->SetUnitsIndex(kCentimetres);
        Pump();
    }

    std::string Size()
    {
        CString strSize;
        CString strMouse;
        View()->GetMeasurementTexts(strSize, strMouse);
        return std::string(static_cast<LPCTSTR>(strSize));
    }
    static std::string F(double d)
    {
        CString str;
        FormatMeasure(str, d, kCentimetres, TRUE);
        return std::string(static_cast<LPCTSTR>(str));
    }
};

TEST_F(ViewMeasure, DragsShowTheirSizeOrAngle)
{
    CVelmoraView* pView = View();
    CViewContext* pContext = pView->GetContext();
    auto pLine = std::make_unique<CTestLine>();
    pLine->BeginX.SetValue(500);
    pLine->BeginY.SetValue(500);
    // Straight above its begin on the page (y grows downwards), flipped
    // across: -90 degrees and half a turn.
    pLine->EndX.SetValue(500);
    pLine->EndY.SetValue(300);
    pLine->GetTransformCells()->FlipX.SetValue(1);
    CPaint* pLineShape = AddShape(std::move(pLine));

    struct Row {
        const char* id;
        int nMode;
        CDPoint down;
        CDPoint cur;
        double dRotate;
        std::string expected;
    };
    const Row rows[] = {
        {"rectangle right to left",
         modeDrawRectangle,
         {300, 300},
         {100, 500.9},
         0.0,
         "Width: 2 cm,Height: 2 cm "},
        {"rubber band", modeRubberBand, {100, 100}, {400, 150}, 0.0, "Width: 3 cm,Height: " + F(50) + " "},
        {"tiny drag", modeDrawEllipse, {100, 100}, {100.5, 100.4}, 0.0, "Width: 0 cm,Height: 0 cm "},
        {"selection turned 200 degrees",
         modeRotateSelection,
         {},
         {},
         200.0 * kPi / 180.0,
         "Angle: 200.0\xB0 "},
        {"flipped line turned", modeRotateObjects, {}, {}, 0.0, "Angle: 90.0\xB0 "},
        {"text box drag shows the rest", modeDrawTextBox, {0, 0}, {500, 500}, 0.0, "    "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        pContext->SetInteractionMode(row.nMode);
        pView->m_ptDown = row.down;
        pView->m_ptCur = row.cur;
        pView->m_dRotateAngle = row.dRotate;
        pView->m_pHitShape = pLineShape;
        EXPECT_EQ(Size(), row.expected);
    }
    pView->m_pHitShape = nullptr;
    pContext->SetInteractionMode(modeIdle);
}

TEST_F(ViewMeasure, RestShowsTheFirstSelectedObject)
{
    CVelmoraView* pView = View();
    EXPECT_EQ(Size(), "    ");
    CShape* pBox = AddBox(600, 600, 300, 200);
    pBox->GetTransformCells()->Angle.SetValue(-190.0 * kPi / 180.0);
    pView->SelectShape(pBox);
    EXPECT_EQ(Size(), "Width: 3 cm,Height: 2 cm,Angle: 170.0\xB0 ");
    pView->DeselectAll();

    auto pGuide = std::make_unique<CGuide>(pView->GetPageGroup(), CDPoint(0.0, 1200.0), 1);
    pGuide->SetInteractionState(INTERACT_IDLE);
    CPaint* pGuideShape = AddShape(std::move(pGuide));
    pView->SelectShape(pGuideShape);
    EXPECT_EQ(Size(), " Y: 12 cm ");
}

// The pointer pane, and the invalidations passing both texts on.
TEST_F(ViewMeasure, PointerPaneAndInvalidation)
{
    CVelmoraView* pView = View();
    pView->m_ptCurRaw = CDPoint(1234.0, 50.0);
    pView->InvalidateView();
    EXPECT_EQ(m_services.m_strMeasureSize, "    ");
    EXPECT_EQ(m_services.m_strMeasureMouse, " Mouse: [ " + F(1234.0) + ", " + F(50.0) + " ]");
    pView->m_ptCurRaw = CDPoint(100.0, 200.0);
    pView->InvalidateChanged();
    EXPECT_EQ(m_services.m_strMeasureMouse, " Mouse: [ 1 cm, 2 cm ]");
}

}  // namespace
}  // namespace viewtest
