// The drag steps: each mode's figure through the pointer's moves (exactly
// one figure on the window after every step: drawing the expected figure
// once more brings the window back to the picture), the objects following
// the pointer, turns given only their change and landing on the angle
// steps, the attach target of a move, the freehand knots of the spline
// tool, the square of the connection point a branch's start would glue to,
// and the linked drag of sibling branch starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "engine/cells/CellKinds.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawDevice.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/TransformOps.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/view/ViewDrawFixture.h"
#include "view/XorScope.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

constexpr int kViewWidth = 300;
constexpr int kViewHeight = 200;

// A page of 700 x 450 units at (10, 10), zoom 1: a unit is 0.4 pixels.
class ViewDragSteps : public ViewDrawFixture {
public:
    using ViewDrawFixture::AddBox;
    using ViewDrawFixture::AddShape;
    using ViewDrawFixture::View;

protected:
    CSize Client() const override { return CSize(kViewWidth, kViewHeight); }
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
        CVelmoraView* pView = View();
        // The moves are taken: the view shows a page with its grid worked out.
        pView->m_dRulerStepX = pView->m_dRulerStepY = 10.0;
        // Points land where the pointer is.
        pView->m_bSnap = 0;
    }
    void TearDown() override
    {
        CVelmoraView* pView = View();
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        for (CPaint* pShape : m_shapes)
            pShape->SetInteractionState(INTERACT_IDLE);
        pView->m_tempShapes.clear();
        pView->m_handleDrags.clear();
        pView->GetContext()->SetInteractionMode(modeIdle);
        pView->StopDelayTimer();
        ViewDrawFixture::TearDown();
    }

public:
    CViewContext* Context() const { return View()->GetContext(); }
    CDPoint PagePt(CPoint pt) const
    {
        CDPoint p(pt.x, pt.y);
        Context()->DeviceToPagePoint(p);
        return p;
    }
    CShape* Box(CPoint centre, double w = 60.0, double h = 40.0)
    {
        const CDPoint p = PagePt(centre);
        CShape* pBox = AddBox(p.x, p.y, w, h);
        // Filled, so that a point inside it hits it.
        pBox->GetSection(0)->Filled.SetValue(1);
        pBox->UpdateBounds();
        m_shapes.push_back(pBox);
        return pBox;
    }
    // The gesture pressed at the client point, in the mode, with the
    // pointer held by the view for the modes that hold it.
    void Press(CPoint pt, int nMode)
    {
        CVelmoraView* pView = View();
        pView->BeginGesture(0, PagePt(pt));
        pView->m_ptMouseDev = pt;
        pView->m_ptMoveOffset = CDPoint(0.0, 0.0);
        Context()->SetInteractionMode(nMode);
        if (nMode != modeMoveObjects)
            pView->SetCapture();
    }
    void MoveTo(CPoint pt)
    {
        m_driver.MoveMouse(ViewHwnd(), pt);
        Pump();
    }
    // Draws the figure the view should show now with the drags' pen.
    void DrawExpected(const std::function<void(CVelmoraView&)>& figure)
    {
        CVelmoraView* pView = View();
        CDC* pDC = pView->GetDC();
        pView->OnPrepareDC(pDC);
        CDC* pOld = Context()->GetDevice()->GetDC();
        Context()->SetDC(pDC);
        {
            CXorScope scope(Context()->GetDevice(), RGB(255, 255, 255));
            figure(*pView);
        }
        Context()->SetDC(pOld);
        pView->ReleaseDC(pDC);
    }
    // The window holds the expected figure once and nothing else.
    void ExpectOneFigure(const PixelCanvas& base, const std::function<void(CVelmoraView&)>& figure)
    {
        PixelCanvas shown(kViewWidth, kViewHeight);
        ReadWindow(shown);
        EXPECT_NE(shown.Pixels(), base.Pixels()) << "a figure shows";
        DrawExpected(figure);
        PixelCanvas without(kViewWidth, kViewHeight);
        ReadWindow(without);
        ExpectSameImage(without, base);
        DrawExpected(figure);
    }
    // A line between page points, its ends held within the device's range.
    static void Line(CVelmoraView& view, const CDPoint& a, const CDPoint& b)
    {
        CViewContext* pContext = view.GetContext();
        const auto device = [pContext](const CDPoint& p) {
            const CPoint pt = pContext->PageToDevicePoint(p);
            return CPoint(std::clamp<LONG>(pt.x, CDrawDevice::kMinX, CDrawDevice::kMaxX),
                          std::clamp<LONG>(pt.y, CDrawDevice::kMinY, CDrawDevice::kMaxY));
        };
        pContext->GetDevice()->MoveToPoint(device(a));
        pContext->GetDevice()->LineToPoint(device(b));
    }
    // A control row at the local point.
    static void AddControl(CPaint* pShape, const CDPoint& local)
    {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(local.x);
        pControl->Y.SetValue(local.y);
        pControl->XDyn.SetValue(local.x);
        pControl->YDyn.SetValue(local.y);
        pShape->GetControls().push_back(std::move(pControl));
    }

    std::vector<CPaint*> m_shapes;
};

// A case's id as a test name: letters and digits, the rest dropped.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    bool bUpper = true;
    for (const char* p = info.param.id; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)) == 0) {
            bUpper = true;
            continue;
        }
        name += bUpper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        bUpper = false;
    }
    return name;
}

struct FigureCase {
    const char* id;
    // Sets the drag up (objects, selection, states, entries) and presses.
    std::function<void(ViewDragSteps&)> start;
    // The figure the view shows after a step.
    std::function<void(CVelmoraView&)> figure;
    // Whether a step back onto the press point shows nothing.
    bool bNothingAtPress;
};

void OutlinesOfMoved(CVelmoraView& view)
{
    for (const CMoveRecord& record : view.m_tempShapes)
        record.m_pShape->DrawTracking(nullptr);
}

void OutlinesOfDragged(CVelmoraView& view)
{
    for (const CHandleDrag& drag : view.m_handleDrags)
        view.GetSelectedObject(drag.nSelection)->DrawTracking(nullptr);
}

const CPoint kPress(120, 90);

std::function<void(ViewDragSteps&)> MoveOf(int nBoxes)
{
    return [nBoxes](ViewDragSteps& t) {
        std::vector<CPaint*> moved;
        CDRect band;
        for (int i = 0; i < nBoxes; ++i) {
            CShape* pBox = t.Box(CPoint(40 + (i % 7) * 35, 50 + (i / 7) * 60), 40.0, 30.0);
            moved.push_back(pBox);
            if (i == 0) {
                band = CDRect(pBox->GetBoundsMin()->x, pBox->GetBoundsMin()->y, pBox->GetBoundsMax()->x,
                              pBox->GetBoundsMax()->y);
            } else {
                band.left = std::min(band.left, pBox->GetBoundsMin()->x);
                band.top = std::min(band.top, pBox->GetBoundsMin()->y);
                band.right = std::max(band.right, pBox->GetBoundsMax()->x);
                band.bottom = std::max(band.bottom, pBox->GetBoundsMax()->y);
            }
        }
        CVelmoraView* pView = t.View();
        t.Press(kPress, modeMoveObjects);
        const CShapeSet set(moved);
        for (CPaint* pBox : moved) {
            pView->m_tempShapes.push_back(CMoveRecord{pBox});
            pBox->SetInteractionState(INTERACT_MOVE);
            pBox->BeginHandleDrag(&set);
        }
        pView->m_nTrackCount = nBoxes > 12 ? nBoxes : 0;
        pView->m_rcRubberBand = band;
    };
}

const FigureCase kFigureCases[] = {
    {"move of three objects: their outlines", MoveOf(3), OutlinesOfMoved, true},
    {"move of thirteen objects: one frame", MoveOf(13), [](CVelmoraView& view) { view.DrawRubberBand(); },
     true},
    {"new guide",
     [](ViewDragSteps& t) {
         CVelmoraView* pView = t.View();
         auto pNew = std::make_unique<CGuide>(pView->m_pPageGroup, t.PagePt(kPress), 0);
         CPaint* pGuide = t.AddShape(std::move(pNew));
         t.m_shapes.push_back(pGuide);
         t.Press(kPress, modeDragNewGuide);
         pView->m_pHitShape = pGuide;
         pGuide->SetInteractionState(INTERACT_MOVE);
         pGuide->BeginHandleDrag(nullptr);
     },
     [](CVelmoraView& view) { view.m_pHitShape->DrawTracking(nullptr); }, true},
    {"size handle",
     [](ViewDragSteps& t) {
         CShape* pBox = t.Box(CPoint(100, 80), 100.0, 60.0);
         CVelmoraView* pView = t.View();
         pView->SelectShape(pBox, TRUE);
         t.Press(kPress, modeResizeObjects);
         // The lower right corner, taken at the press point.
         pView->m_handleDrags.push_back(CHandleDrag{0, 4, CDPoint(0.0, 0.0)});
         pBox->SetHotHandle(4);
         pBox->SetInteractionState(INTERACT_RESIZE);
         pBox->BeginHandleDrag(nullptr);
     },
     OutlinesOfDragged, false},
    {"turn by a rotation handle",
     [](ViewDragSteps& t) {
         CShape* pBox = t.Box(CPoint(100, 100), 100.0, 60.0);
         CVelmoraView* pView = t.View();
         pView->SelectShape(pBox, TRUE);
         t.Press(kPress, modeRotateObjects);
         pView->m_handleDrags.push_back(CHandleDrag{0, 0, t.PagePt(CPoint(100, 100))});
         pView->m_dragAngles.assign(1, 0.0);
         pBox->SetInteractionState(INTERACT_ROTATE);
         pBox->BeginHandleDrag(nullptr);
     },
     [](CVelmoraView& view) {
         const CHandleDrag& drag = view.m_handleDrags.front();
         ViewDragSteps::Line(view, drag.pt, view.m_ptCur);
         OutlinesOfDragged(view);
     },
     false},
    {"turn of the selection",
     [](ViewDragSteps& t) {
         CVelmoraView* pView = t.View();
         pView->SelectShape(t.Box(CPoint(80, 80)), TRUE);
         pView->SelectShape(t.Box(CPoint(160, 120)), TRUE);
         t.Press(kPress, modeRotateSelection);
         pView->m_ptPivot = t.PagePt(CPoint(120, 100));
     },
     [](CVelmoraView& view) {
         ViewDragSteps::Line(view, view.m_ptPivot, view.m_ptCur);
         const auto& f = view.m_ptFrame;
         ViewDragSteps::Line(view, f[3], f[0]);
         ViewDragSteps::Line(view, f[0], f[1]);
         ViewDragSteps::Line(view, f[1], f[2]);
         ViewDragSteps::Line(view, f[2], f[3]);
     },
     false},
    {"control handle",
     [](ViewDragSteps& t) {
         CShape* pBox = t.Box(CPoint(100, 100), 100.0, 60.0);
         ViewDragSteps::AddControl(pBox, CDPoint(20.0, 20.0));
         CVelmoraView* pView = t.View();
         pView->SelectShape(pBox, TRUE);
         t.Press(kPress, modeDragControlHandle);
         pView->m_handleDrags.push_back(CHandleDrag{0, 0, CDPoint(5.0, -5.0)});
     },
     [](CVelmoraView& view) {
         const CHandleDrag& drag = view.m_handleDrags.front();
         CPaint* pShape = view.GetSelectedObject(0);
         const CShapeControl& control = *pShape->GetControls().front();
         CDPoint b;
         pShape->ConstrainControlPoint(b, view.m_ptCur + drag.pt, 0);
         ViewDragSteps::Line(
             view, pShape->LocalToPage(CDPoint(control.XDyn.GetValue(), control.YDyn.GetValue())), b);
     },
     false},
    {"turn of a selection reaching far off the window",
     [](ViewDragSteps& t) {
         CVelmoraView* pView = t.View();
         pView->SelectShape(t.Box(CPoint(80, 80)), TRUE);
         CShape* pFar = t.AddBox(4.0e7, -3.0e7, 60.0, 40.0);
         pFar->UpdateBounds();
         t.m_shapes.push_back(pFar);
         pView->SelectShape(pFar, TRUE);
         t.Press(kPress, modeRotateSelection);
         pView->m_ptPivot = t.PagePt(CPoint(120, 100));
     },
     [](CVelmoraView& view) {
         ViewDragSteps::Line(view, view.m_ptPivot, view.m_ptCur);
         const auto& f = view.m_ptFrame;
         ViewDragSteps::Line(view, f[3], f[0]);
         ViewDragSteps::Line(view, f[0], f[1]);
         ViewDragSteps::Line(view, f[1], f[2]);
         ViewDragSteps::Line(view, f[2], f[3]);
     },
     false},
    {"end point of a line",
     [](ViewDragSteps& t) {
         CVelmoraView* pView = t.View();
         CPaint* pLine =
             t.AddShape(CShape::CShapeLine(pView->m_pPageGroup, t.PagePt(CPoint(60, 150)), t.PagePt(kPress)));
         t.m_shapes.push_back(pLine);
         pLine->SetInteractionState(INTERACT_IDLE);
         pView->SelectShape(pLine, TRUE);
         t.Press(kPress, modeDragEndPoint);
         pView->m_handleDrags.push_back(CHandleDrag{0, 1, CDPoint(0.0, 0.0)});
         pLine->SetHotHandle(1);
         pLine->SetInteractionState(INTERACT_END_POINT);
         pLine->BeginHandleDrag(nullptr);
     },
     OutlinesOfDragged, false},
    {"new connector",
     [](ViewDragSteps& t) {
         CVelmoraView* pView = t.View();
         t.Press(kPress, modeDrawConnector);
         CPaint* pLine =
             t.AddShape(CShape::CShapeLine(pView->m_pPageGroup, t.PagePt(kPress), t.PagePt(kPress)));
         t.m_shapes.push_back(pLine);
         pView->m_pHitShape = pLine;
         pLine->SetHotHandle(1);
         pLine->SetInteractionState(INTERACT_DRAW_1D);
         pLine->BeginHandleDrag(nullptr);
     },
     [](CVelmoraView& view) { view.m_pHitShape->DrawTracking(nullptr); }, false},
    {"new path of lines",
     [](ViewDragSteps& t) {
         CVelmoraView* pView = t.View();
         t.Context()->SetTool(TOOL_LINE);
         t.Press(kPress, modeDrawPath);
         auto pNew = std::make_unique<CShape>(pView->m_pPageGroup, t.PagePt(kPress));
         CShape* pPath = pNew.get();
         pView->m_pPageGroup->AddChild(std::move(pNew));
         t.m_shapes.push_back(pPath);
         pPath->InsertRow(t.PagePt(kPress), ROW_KIND_LINETO, t.PagePt(kPress));
         pView->m_pHitShape = pPath;
         pPath->SetInteractionState(INTERACT_CREATE);
         pPath->BeginHandleDrag(nullptr);
     },
     [](CVelmoraView& view) { view.m_pHitShape->DrawTracking(nullptr); }, false},
};

class ViewDragFigure : public ViewDragSteps, public testing::WithParamInterface<FigureCase> {};

TEST_P(ViewDragFigure, EveryStepLeavesExactlyOneFigure)
{
    const FigureCase& c = GetParam();
    PixelCanvas base(kViewWidth, kViewHeight);
    {
        c.start(*this);
        Repaint();
        ReadWindow(base);
        for (const CPoint& pt : {CPoint(150, 110), CPoint(170, 70), CPoint(90, 140)}) {
            SCOPED_TRACE(testing::Message() << "at " << pt.x << ", " << pt.y);
            MoveTo(pt);
            ExpectOneFigure(base, c.figure);
        }
        if (c.bNothingAtPress) {
            // Back on the press point the objects are where they were: no
            // figure, and the next step draws without erasing.
            MoveTo(kPress);
            PixelCanvas shown(kViewWidth, kViewHeight);
            ReadWindow(shown);
            ExpectSameImage(shown, base);
            MoveTo(CPoint(60, 60));
            ExpectOneFigure(base, c.figure);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ViewDragFigure, testing::ValuesIn(kFigureCases), CaseName<FigureCase>);

// A move's objects follow the pointer by the whole way it went; those on a
// locked layer stay.
TEST_F(ViewDragSteps, MovedObjectsFollowThePointer)
{
    CShape* pBox = Box(CPoint(100, 100));
    CShape* pLocked = Box(CPoint(200, 60));
    Doc()->GetDrawing()->GetLayer(3)->Locked = 1;
    pLocked->SetLayer(3);
    const CDPoint pin(pBox->GetTransformCells()->PinX.GetValue(), pBox->GetTransformCells()->PinY.GetValue());
    const double dLockedX = pLocked->GetTransformCells()->PinX.GetValue();
    Press(CPoint(100, 100), modeMoveObjects);
    for (CShape* pShape : {pBox, pLocked}) {
        View()->m_tempShapes.push_back(CMoveRecord{pShape});
        pShape->SetInteractionState(INTERACT_MOVE);
        pShape->BeginHandleDrag(nullptr);
    }
    for (const CPoint& pt : {CPoint(110, 100), CPoint(140, 120), CPoint(130, 90)})
        MoveTo(pt);
    const CDPoint way = PagePt(CPoint(130, 90)) - PagePt(CPoint(100, 100));
    EXPECT_NEAR(pBox->GetTransformCells()->PinX.GetValue(), pin.x + way.x, 1e-9);
    EXPECT_NEAR(pBox->GetTransformCells()->PinY.GetValue(), pin.y + way.y, 1e-9);
    EXPECT_EQ(pLocked->GetTransformCells()->PinX.GetValue(), dLockedX) << "on a locked layer: stays";
}

// A guide pulled out of a ruler is dragged by the new guide's step: it
// follows the pointer across its own axis.
TEST_F(ViewDragSteps, AGuidePulledFromARulerFollowsThePointer)
{
    CVelmoraView* pView = View();
    CGuide* pGuide = pView->BeginGuideFromRuler(100, 80, FALSE);
    ASSERT_NE(pGuide, nullptr);
    m_shapes.push_back(pGuide);
    const double dPinX = pGuide->GetTransformCells()->PinX.GetValue();
    MoveTo(CPoint(110, 90));
    MoveTo(CPoint(135, 70));
    EXPECT_NEAR(pGuide->GetTransformCells()->PinX.GetValue(),
                dPinX + PagePt(CPoint(135, 70)).x - PagePt(CPoint(100, 80)).x, 1e-9);
    m_driver.ButtonUp(ViewHwnd(), CPoint(135, 70));
    Pump();
    EXPECT_EQ(Context()->GetInteractionMode(), modeIdle);
}

// A guide on a locked layer is not dragged: it stays and shows nothing.
TEST_F(ViewDragSteps, AGuideOnALockedLayerStays)
{
    CVelmoraView* pView = View();
    CPaint* pGuide = AddShape(std::make_unique<CGuide>(pView->m_pPageGroup, PagePt(CPoint(120, 90)), 0));
    m_shapes.push_back(pGuide);
    Doc()->GetDrawing()->GetLayer(3)->Locked = 1;
    pGuide->SetLayer(3);
    const double dPinX = pGuide->GetTransformCells()->PinX.GetValue();
    Press(CPoint(120, 90), modeDragNewGuide);
    pView->m_pHitShape = pGuide;
    pGuide->SetInteractionState(INTERACT_MOVE);
    pGuide->BeginHandleDrag(nullptr);
    PixelCanvas base(kViewWidth, kViewHeight);
    Repaint();
    ReadWindow(base);
    MoveTo(CPoint(150, 100));
    MoveTo(CPoint(170, 60));
    EXPECT_EQ(pGuide->GetTransformCells()->PinX.GetValue(), dPinX);
    PixelCanvas shown(kViewWidth, kViewHeight);
    ReadWindow(shown);
    ExpectSameImage(shown, base);
}

// Each step gives the object only the change of the stepped angle, so
// that its angle lands on a multiple of the step whatever it started at.
struct TurnCase {
    const char* id;
    double dStart;  // the object's angle before the turn (radians)
};

class ViewDragTurn : public ViewDragSteps, public testing::WithParamInterface<TurnCase> {};

TEST_P(ViewDragTurn, TurnsPassOnlyTheChangeAndLandOnSteps)
{
    const TurnCase& c = GetParam();
    CVelmoraView* pView = View();
    const CPoint centre(150, 100);
    CShape* pBox = Box(centre, 100.0, 60.0);
    pBox->GetTransformCells()->Angle.SetValue(c.dStart);
    pView->SelectShape(pBox, TRUE);
    Press(CPoint(230, 100), modeRotateObjects);
    const CDPoint pivot = PagePt(centre);
    pView->m_handleDrags.assign(1, CHandleDrag{0, 0, pivot});
    const double dCorrection = pView->GetAngleSnapCorrection(pBox, pivot, pView->m_ptCur);
    pView->m_dragAngles.assign(1, dCorrection);
    pBox->SetInteractionState(INTERACT_ROTATE);
    pBox->BeginHandleDrag(nullptr);
    std::vector<double> angles;
    for (const CPoint& pt : {CPoint(220, 50), CPoint(180, 30), CPoint(220, 50)}) {
        SCOPED_TRACE(testing::Message() << "at " << pt.x << ", " << pt.y);
        MoveTo(pt);
        const CDPoint cur = PagePt(pt);
        const double dStep = pView->GetRotationStep(pivot, cur);
        const double dAngle = pBox->GetTransformCells()->Angle.GetValue();
        const double dSteps = dAngle / dStep;
        EXPECT_NEAR(dSteps, std::round(dSteps), 1e-6) << "on a step";
        const double dWant = c.dStart - dCorrection + pView->SnapRotationAngle(pivot, cur, pView->m_ptDown);
        EXPECT_NEAR(std::remainder(dAngle - dWant, 2.0 * 3.14159265358979), 0.0, 1e-9);
        angles.push_back(dAngle);
    }
    EXPECT_NEAR(angles[2], angles[0], 1e-9) << "back where it was";
}

INSTANTIATE_TEST_SUITE_P(Angles, ViewDragTurn,
                         testing::Values(TurnCase{"upright", 0.0}, TurnCase{"off a step", 0.1234},
                                         TurnCase{"negative", -2.0}),
                         CaseName<TurnCase>);

// A turn of the selection moves only its frame: the objects stay.
TEST_F(ViewDragSteps, TheSelectionsTurnMovesOnlyItsFrame)
{
    CVelmoraView* pView = View();
    CShape* pA = Box(CPoint(80, 80));
    CShape* pB = Box(CPoint(160, 120));
    pView->SelectShape(pA, TRUE);
    pView->SelectShape(pB, TRUE);
    const double dPinX = pA->GetTransformCells()->PinX.GetValue();
    Press(CPoint(200, 60), modeRotateSelection);
    pView->m_ptPivot = PagePt(CPoint(120, 100));
    MoveTo(CPoint(120, 20));
    EXPECT_NE(pView->m_dRotateAngle, 0.0);
    EXPECT_EQ(pA->GetTransformCells()->PinX.GetValue(), dPinX);
    EXPECT_EQ(pA->GetTransformCells()->Angle.GetValue(), 0.0);
    CDPoint ptMin;
    CDPoint ptMax;
    pView->GetSelectionExtents(ptMin, ptMax);
    const CDPoint want = RotatePointAbout(pView->m_ptPivot, ptMin, pView->m_dRotateAngle);
    EXPECT_NEAR(pView->m_ptFrame[0].x, want.x, 1e-9);
    EXPECT_NEAR(pView->m_ptFrame[0].y, want.y, 1e-9);
}

// Picked points of every selected object move together, by the step.
TEST_F(ViewDragSteps, PickedPointsOfAllSelectedObjectsMoveTogether)
{
    CVelmoraView* pView = View();
    CShape* pA = Box(CPoint(80, 80));
    CShape* pB = Box(CPoint(200, 120));
    std::vector<CDPoint> before;
    for (CShape* pBox : {pA, pB}) {
        pView->SelectShape(pBox, TRUE);
        CSelItem& item = *pView->m_selection.back();
        item.m_nPointKind = pointVertex;
        item.m_points.assign(1, CSelPoint{0, 1, 0});
        CDPoint vertex;
        pBox->GetVertex(&vertex, 0, 1, 0);
        before.push_back(vertex);
        const std::vector<CVertexRef> marks{CVertexRef{0, 1, 0}};
        pBox->SetInteractionState(INTERACT_VERTEX);
        pBox->BeginHandleDrag(nullptr, &marks);
    }
    Press(CPoint(80, 80), modeDragGeometryHandle);
    pView->m_pHitShape = pA;
    MoveTo(CPoint(90, 70));
    MoveTo(CPoint(100, 75));
    const CDPoint way = PagePt(CPoint(100, 75)) - PagePt(CPoint(80, 80));
    int i = 0;
    for (CShape* pBox : {pA, pB}) {
        CDPoint vertex;
        pBox->GetVertex(&vertex, 0, 1, 0);
        EXPECT_NEAR(vertex.x, before[i].x + way.x, 1e-6);
        EXPECT_NEAR(vertex.y, before[i].y + way.y, 1e-6);
        EXPECT_EQ(pBox->GetInteraction(), INTERACT_VERTEX) << "its own state back";
        ++i;
    }
}

// Plain objects dragged over a branch take it as their attach target;
// objects attached to a branch only while Ctrl is held, and letting Ctrl go
// keeps the target. The moved objects under the pointer are looked through.
struct AttachStep {
    CPoint pt;
    bool bCtrl;
    bool bTarget;
};
struct AttachCase {
    const char* id;
    BYTE nAttachKind;
    std::vector<AttachStep> steps;
    CPoint press = CPoint(200, 150);  // where the moved object lies and is pressed
};

class ViewDragAttach : public ViewDragSteps, public testing::WithParamInterface<AttachCase> {};

TEST_P(ViewDragAttach, TheAttachTargetOfAMove)
{
    const AttachCase& c = GetParam();
    CVelmoraView* pView = View();
    CShape* pBranch = Box(CPoint(70, 60), 80.0, 50.0);
    // A plain object lying on the branch's right part.
    Box(CPoint(95, 60), 20.0, 20.0);
    // The moved object, topmost, follows the pointer.
    CShape* pMoved = Box(c.press, 30.0, 30.0);
    // (A shape added recalculates the page, which takes roles back.)
    pBranch->SetRole(3);
    Press(c.press, modeMoveObjects);
    pView->m_tempShapes.push_back(CMoveRecord{pMoved});
    pMoved->SetInteractionState(INTERACT_MOVE);
    pMoved->BeginHandleDrag(nullptr);
    pView->m_nAttachKind = c.nAttachKind;
    for (const AttachStep& s : c.steps) {
        SCOPED_TRACE(testing::Message() << s.pt.x << ", " << s.pt.y << (s.bCtrl ? " with Ctrl" : ""));
        if (s.bCtrl)
            m_driver.KeyDown(VK_CONTROL);
        MoveTo(s.pt);
        if (s.bCtrl)
            m_driver.KeyUp(VK_CONTROL);
        EXPECT_EQ(pView->m_pAttachTarget, s.bTarget ? pBranch : nullptr);
        CRect want(0, 0, 0, 0);
        if (s.bTarget)
            pBranch->GetBranchAnchorDevice(want);
        EXPECT_EQ(pView->m_rcGlueFeedback, want);
        EXPECT_EQ(s.bTarget, !want.IsRectEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ViewDragAttach,
    testing::Values(
        AttachCase{"plain objects over the branch", 2, {{{60, 60}, false, true}, {{250, 160}, false, false}}},
        AttachCase{"plain objects over an object on the branch", 2, {{{95, 60}, false, false}}},
        AttachCase{"attached objects without Ctrl", 1, {{{60, 60}, false, false}}},
        AttachCase{"attached objects with Ctrl then let go",
                   1,
                   {{{60, 60}, true, true}, {{250, 160}, false, true}, {{240, 160}, true, false}}},
        AttachCase{"nothing to attach", 0, {{{60, 60}, true, false}}},
        AttachCase{"plain objects moved a little on the branch", 2, {{{66, 64}, false, true}}, {62, 62}}),
    CaseName<AttachCase>);

// The spline tool's stroke gets a knot where it bends 20 or more away from
// the line between its last knot and the pointer, and at the latest once
// 100 points are buffered.
TEST_F(ViewDragSteps, FreehandKnots)
{
    struct Case {
        const char* id;
        std::function<CDPoint(int)> stroke;  // point i of the stroke (page units)
        int nPoints;
        int nKnotAt;  // the move that adds the first knot; -1 none
    };
    const Case cases[] = {
        {"straight, short", [](int i) { return CDPoint(100.0 + i, 100.0); }, 60, -1},
        {"straight, long: a knot at 100 points", [](int i) { return CDPoint(100.0 + i, 100.0); }, 150, 100},
        {"within the bend", [](int i) { return CDPoint(100.0 + i, 100.0 + (i < 30 ? i * 0.5 : 15.0)); }, 60,
         -1},
        // 30 along x, then up: the corner lies 20 off the line from the
        // start to the pointer once the pointer is 27 up (30 m / hypot (30,
        // m) >= 20).
        {"a sharp bend",
         [](int i) { return i <= 30 ? CDPoint(100.0 + i, 100.0) : CDPoint(130.0, 100.0 + (i - 30)); }, 60,
         57},
    };
    CVelmoraView* pView = View();
    Context()->SetTool(TOOL_SPLINE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pNew = std::make_unique<CShape>(pView->m_pPageGroup, c.stroke(0));
        CShape* pPath = pNew.get();
        pView->m_pPageGroup->AddChild(std::move(pNew));
        m_shapes.push_back(pPath);
        ASSERT_NE(pPath->InsertRow(c.stroke(0), ROW_KIND_SPLINESTART, c.stroke(0)), nullptr);
        ASSERT_NE(pPath->InsertRow(c.stroke(1), ROW_KIND_SPLINEKNOT, c.stroke(1)), nullptr);
        const int nRows = pPath->GetSection(0)->GetRowCount();
        pView->m_pHitShape = pPath;
        pView->m_pPolyPoints[0] = c.stroke(0);
        pView->m_pPolyPoints[1] = c.stroke(1);
        pView->m_nPolyPoints = 2;
        pView->m_nTrackCount = 0;
        int nKnotAt = -1;
        for (int i = 2; i < c.nPoints; ++i) {
            pView->m_ptCur = c.stroke(i);
            pView->AddFreehandKnot();
            ASSERT_LE(pView->m_nPolyPoints, CVelmoraView::kPolyPoints);
            if (nKnotAt == -1 && pPath->GetSection(0)->GetRowCount() > nRows) {
                nKnotAt = i;
                EXPECT_EQ(pView->m_nPolyPoints, 1);
                EXPECT_EQ(pView->m_pPolyPoints[0], c.stroke(i));
                EXPECT_EQ(pView->m_nTrackCount, 1);
                const CGeometryRow* pKnot = pPath->GetSection(0)->GetLastRow();
                EXPECT_EQ(pKnot->GetKind(), ROW_KIND_SPLINEKNOT);
            }
        }
        EXPECT_EQ(nKnotAt, c.nKnotAt);
        pView->m_pHitShape = nullptr;
    }
}

// Dragging the start of a branch shows the square of the connection point
// it would glue to; not while glue is off, not for other controls or other
// objects.
struct SquareCase {
    const char* id;
    int nRole;
    int nControl;
    bool bGlue;
    CPoint to;  // where the control goes (client pixels)
    bool bSquare;
};

class ViewDragSquare : public ViewDragSteps, public testing::WithParamInterface<SquareCase> {};

TEST_P(ViewDragSquare, TheSquareOfTheConnectionPointABranchStartGluesTo)
{
    const SquareCase& c = GetParam();
    CVelmoraView* pView = View();
    // The target box's left connection point lies at (200, 100): 10 units
    // are 4 pixels.
    Box(CPoint(220, 100), 100.0, 60.0);
    CShape* pBranch = Box(CPoint(80, 100), 60.0, 40.0);
    pBranch->SetRole(c.nRole);
    AddControl(pBranch, CDPoint(0.0, 20.0));
    AddControl(pBranch, CDPoint(60.0, 20.0));
    Context()->SetGlueOn(c.bGlue ? TRUE : FALSE);
    pView->SelectShape(pBranch, TRUE);
    Press(CPoint(50, 100), modeDragControlHandle);
    pView->m_handleDrags.assign(1, CHandleDrag{0, c.nControl, CDPoint(0.0, 0.0)});
    const CRect untouched(1, 1, 2, 2);
    pView->m_rcGlueFeedback = untouched;
    MoveTo(c.to);
    const CDPoint point = PagePt(CPoint(200, 100));
    if (c.bSquare)
        EXPECT_EQ(pView->m_rcGlueFeedback, pView->GetGlueSquareRect(point));
    else if (c.nRole != 0 && c.nControl == 0)
        EXPECT_TRUE(pView->m_rcGlueFeedback.IsRectEmpty());
    else
        EXPECT_EQ(pView->m_rcGlueFeedback, untouched) << "no search";
    Context()->SetGlueOn(TRUE);
}

INSTANTIATE_TEST_SUITE_P(Targets, ViewDragSquare,
                         testing::Values(SquareCase{"on the point", 3, 0, true, {200, 100}, true},
                                         SquareCase{"within reach", 3, 0, true, {203, 96}, true},
                                         SquareCase{"out of reach", 3, 0, true, {206, 100}, false},
                                         SquareCase{"glue off", 3, 0, false, {200, 100}, false},
                                         SquareCase{"the tip", 3, 1, true, {200, 100}, false},
                                         SquareCase{"a plain object", 0, 0, true, {200, 100}, false}),
                         CaseName<SquareCase>);

// With Ctrl, a drag of a branch's start takes the starts of the other
// selected branches on the same parent along.
struct SiblingCase {
    const char* id;
    UINT nFlags;
    int nPressedControl;
    bool bLinked;
};

class ViewDragSiblings : public ViewDragSteps, public testing::WithParamInterface<SiblingCase> {};

TEST_P(ViewDragSiblings, SiblingStartsJoinACtrlDrag)
{
    const SiblingCase& c = GetParam();
    CVelmoraView* pView = View();
    CShape* pParent = Box(CPoint(150, 40), 60.0, 30.0);
    std::vector<CShape*> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(Box(CPoint(60 + i * 60, 140), 40.0, 20.0));
    // (A shape added recalculates the page, which takes roles back.)
    pParent->SetRole(3);
    AddControl(pParent, CDPoint(0.0, 15.0));
    AddControl(pParent, CDPoint(60.0, 15.0));
    const CString strId = CString("ObjID") + std::to_string(pParent->ObjID()).c_str();
    for (CShape* pChild : children) {
        pChild->SetRole(2);
        AddControl(pChild, CDPoint(0.0, 10.0));
        AddControl(pChild, CDPoint(40.0, 10.0));
        CShapeControl& start = *pChild->GetControls()[0];
        start.X.SetFormulaTextRaw(strId + ".Controls.X2");
        start.Y.SetFormulaTextRaw(strId + ".Controls.Y2");
        for (CCell* pCell : {static_cast<CCell*>(&start.X), static_cast<CCell*>(&start.Y)})
            pCell->SetKind(static_cast<BYTE>(pCell->GetKindBits() | CELL_KIND_FORMULA | CELL_KIND_MANAGED));
        ASSERT_EQ(pChild->GetParentBranch(), pParent);
        Context()->AddConnection(pParent, pChild, 0);
    }
    // The pressed branch, two selected siblings and one not selected.
    for (int i = 0; i < 3; ++i)
        pView->SelectShape(children[static_cast<size_t>(i)], TRUE);
    pView->m_selection[0]->m_nPointKind = pointControl;
    pView->m_selection[0]->m_points.assign(1, CSelPoint{-1, -1, c.nPressedControl});
    pView->m_selection[1]->m_nPointKind = pointVertex;
    pView->m_selection[1]->m_points.assign(1, CSelPoint{0, 1, 0});
    pView->m_pHitShape = children[0];
    // The control was picked before the press: the hit numbers are gone.
    pView->m_nHitPoint = -1;
    pView->m_nMouseFlags = c.nFlags;
    pView->LinkSiblingControls();
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "sibling " << i);
        const CSelItem& item = *pView->m_selection[i];
        if (c.bLinked) {
            EXPECT_EQ(item.m_nPointKind, pointControl);
            ASSERT_EQ(item.m_points.size(), 1u);
            EXPECT_EQ(item.m_points.front().nHandle, -1);
            EXPECT_EQ(item.m_points.front().nRow, -1);
            EXPECT_EQ(item.m_points.front().nPoint, 0);
        } else {
            EXPECT_NE(item.m_nPointKind, pointControl);
        }
    }
    EXPECT_EQ(pView->FindPickEntry(children[3]), nullptr) << "not selected: untouched";
    EXPECT_EQ(pView->m_selection[0]->m_points.front().nPoint, c.nPressedControl) << "the pressed one kept";
    pView->m_pHitShape = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Presses, ViewDragSiblings,
                         testing::Values(SiblingCase{"Ctrl on the start", MK_CONTROL, 0, true},
                                         SiblingCase{"without Ctrl", 0, 0, false},
                                         SiblingCase{"Ctrl on the tip", MK_CONTROL, 1, false}),
                         CaseName<SiblingCase>);

}  // namespace
}  // namespace viewtest
