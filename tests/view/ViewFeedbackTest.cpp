// The gesture figures on pixels, antialiasing off: each is compared with the
// same figure drawn with GDI (on the window itself for the rubber bands of
// new shapes, whose curves must come out alike, else on a copy of it), and
// drawing a figure a second time must leave the window as it was. The rubber band of new
// shapes and selections, the frame of the rubber band, the delayed picture
// of moved objects (twelve outlined, thirteen one frame), the image of a
// dragged text block, and the glue-target frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// The view's device drawing on a window DC for the scope of a step, as the
// mouse-move handling gives it one.
class CWindowDevice {
public:
    explicit CWindowDevice(CVelmoraView* pView)
        : m_pView(pView)
        , m_pDC(pView->GetDC())
    {
        pView->OnPrepareDC(m_pDC);
        m_pOldDC = pView->GetContext()->GetDevice()->GetDC();
        pView->GetContext()->SetDC(m_pDC);
    }
    ~CWindowDevice()
    {
        m_pView->GetContext()->SetDC(m_pOldDC);
        m_pView->ReleaseDC(m_pDC);
    }
    CWindowDevice(const CWindowDevice&) = delete;
    CWindowDevice& operator=(const CWindowDevice&) = delete;
    CDrawDevice* Device() const { return m_pView->GetContext()->GetDevice(); }

private:
    CVelmoraView* m_pView;
    CDC* m_pDC;
    CDC* m_pOldDC = nullptr;
};

// GDI figures as the view should draw them: a white XOR pen, no brush.
class CGdiXor {
public:
    explicit CGdiXor(HDC hdc, int nRop = R2_XORPEN, int nWidth = 1)
        : m_hdc(hdc)
        , m_hPen(CreatePen(PS_SOLID, nWidth, RGB(255, 255, 255)))
    {
        m_hOldPen = SelectObject(hdc, m_hPen);
        m_hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        m_nOldRop = SetROP2(hdc, nRop);
    }
    ~CGdiXor()
    {
        SetROP2(m_hdc, m_nOldRop);
        SelectObject(m_hdc, m_hOldBrush);
        SelectObject(m_hdc, m_hOldPen);
        DeleteObject(m_hPen);
    }
    CGdiXor(const CGdiXor&) = delete;
    CGdiXor& operator=(const CGdiXor&) = delete;

    void Lines(std::initializer_list<POINT> points)
    {
        bool bFirst = true;
        for (const POINT& p : points) {
            if (bFirst)
                MoveToEx(m_hdc, p.x, p.y, nullptr);
            else
                LineTo(m_hdc, p.x, p.y);
            bFirst = false;
        }
    }
    void Frame(const RECT& rc)
    {
        Lines({{rc.left, rc.top},
               {rc.right, rc.top},
               {rc.right, rc.bottom},
               {rc.left, rc.bottom},
               {rc.left, rc.top}});
    }

private:
    HDC m_hdc;
    HPEN m_hPen;
    HGDIOBJ m_hOldPen = nullptr;
    HGDIOBJ m_hOldBrush = nullptr;
    int m_nOldRop = R2_COPYPEN;
};

// A page of 700 x 450 units at (10, 10): a unit is 0.4 pixels, so points
// 2.5 units apart are a pixel apart.
class ViewFeedback : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(kWidth, kHeight); }
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
    }
    void TearDown() override
    {
        View()->GetContext()->SetInteractionMode(modeIdle);
        View()->GetContext()->SetTool(TOOL_SELECT);
        ViewDrawFixture::TearDown();
    }

    CDPoint PagePt(int x, int y) const
    {
        CDPoint pt(x, y);
        View()->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }
    // The window as it shows now, after a clean repaint.
    void Base(PixelCanvas& canvas)
    {
        Repaint();
        ReadWindow(canvas);
    }
    void CopyOf(const PixelCanvas& from, PixelCanvas& to) const
    {
        ::BitBlt(to.m_hdc, 0, 0, kWidth, kHeight, from.m_hdc, 0, 0, SRCCOPY);
    }
    void ExpectWindow(const PixelCanvas& expected)
    {
        PixelCanvas actual(kWidth, kHeight);
        ReadWindow(actual);
        ExpectSameImage(actual, expected);
    }
    // The window with a figure that GDI draws on it (the figure is taken
    // away again): curves come out exactly as they do on the window.
    void WithFigure(const std::function<void(HDC)>& draw, PixelCanvas& canvas)
    {
        HDC hdc = ::GetDC(ViewHwnd());
        draw(hdc);
        ReadWindow(canvas);
        draw(hdc);
        ::ReleaseDC(ViewHwnd(), hdc);
    }
    void TrackingStep()
    {
        CWindowDevice device(View());
        View()->DrawTrackingShape();
    }
};

// The figure of a drawing mode from a to b, as GDI draws it.
void DrawModeFigure(HDC hdc, int nMode, POINT a, POINT b)
{
    CGdiXor gdi(hdc);
    const RECT rc{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (nMode == modeRubberBand)
        Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    else if (nMode == modeDrawEllipse)
        Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
    else
        gdi.Lines({a, {a.x, b.y}, b, {b.x, a.y}, a});
}

struct TrackCase {
    const char* id;
    int nMode;
    POINT down, first, second;  // client pixels
};

TEST_F(ViewFeedback, TheNewShapesAndTheSelectionBandEraseTheirLastFigureAndDrawTheNext)
{
    const TrackCase cases[] = {
        {"rectangle-down-right", modeDrawRectangle, {40, 30}, {120, 90}, {150, 70}},
        {"rectangle-crossing-the-press", modeDrawRectangle, {100, 100}, {150, 140}, {60, 40}},
        {"text-box", modeDrawTextBox, {200, 150}, {120, 60}, {230, 170}},
        {"ellipse", modeDrawEllipse, {50, 50}, {170, 120}, {90, 160}},
        {"ellipse-upward", modeDrawEllipse, {200, 180}, {100, 40}, {260, 20}},
        {"selection-band", modeRubberBand, {30, 20}, {140, 110}, {250, 180}},
        {"selection-band-left-up", modeRubberBand, {250, 170}, {100, 60}, {20, 100}},
        {"flat-band", modeRubberBand, {30, 80}, {200, 80}, {220, 81}},
    };
    CVelmoraView* pView = View();
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.id);
        pView->GetContext()->SetInteractionMode(c.nMode);
        PixelCanvas first(kWidth, kHeight);
        WithFigure([&](HDC hdc) { DrawModeFigure(hdc, c.nMode, c.down, c.first); }, first);
        PixelCanvas second(kWidth, kHeight);
        WithFigure([&](HDC hdc) { DrawModeFigure(hdc, c.nMode, c.down, c.second); }, second);
        ExpectWindow(base);
        // The first step: the previous point is still the press point.
        pView->m_ptDown = pView->m_ptPrev = PagePt(c.down.x, c.down.y);
        pView->m_ptCur = PagePt(c.first.x, c.first.y);
        TrackingStep();
        {
            SCOPED_TRACE("first step");
            ExpectWindow(first);
        }
        // The next step takes the first figure away.
        pView->m_ptPrev = pView->m_ptCur;
        pView->m_ptCur = PagePt(c.second.x, c.second.y);
        TrackingStep();
        {
            SCOPED_TRACE("second step");
            ExpectWindow(second);
        }
        // Drawn once more from the press point, the figure goes.
        pView->m_ptPrev = pView->m_ptDown;
        TrackingStep();
        ExpectWindow(base);
    }
}

TEST_F(ViewFeedback, FiguresFarOutsideOrWithoutExtentEraseExactly)
{
    const CDPoint farPoints[] = {CDPoint(1e12, 1e12), CDPoint(-1e12, -1e12), CDPoint(-1e12, 100.0),
                                 CDPoint(1e7, -3e5)};
    const int modes[] = {modeDrawRectangle, modeDrawTextBox, modeDrawEllipse, modeRubberBand};
    CVelmoraView* pView = View();
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    for (int nMode : modes) {
        pView->GetContext()->SetInteractionMode(nMode);
        pView->m_ptDown = pView->m_ptPrev = PagePt(150, 100);
        for (const CDPoint& far : farPoints) {
            SCOPED_TRACE(testing::Message() << "mode " << nMode << " to " << far.x << ", " << far.y);
            pView->m_ptCur = far;
            TrackingStep();
            PixelCanvas once(kWidth, kHeight);
            ReadWindow(once);
            // (An ellipse that large passes nowhere near its corner.)
            if (nMode != modeDrawEllipse) {
                EXPECT_NE(once.Pixels(), base.Pixels()) << "the part inside the window shows";
            }
            TrackingStep();
            ExpectWindow(base);
        }
        // Without extent: the press point itself, twice.
        SCOPED_TRACE(testing::Message() << "mode " << nMode << " without extent");
        pView->m_ptCur = pView->m_ptDown;
        TrackingStep();
        TrackingStep();
        ExpectWindow(base);
    }
}

TEST_F(ViewFeedback, OtherModesDrawNoBand)
{
    CVelmoraView* pView = View();
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    for (int nMode : {modeIdle, modeMoveObjects, modeDrawConnector, modeResizeObjects, modePan}) {
        SCOPED_TRACE(nMode);
        pView->GetContext()->SetInteractionMode(nMode);
        pView->m_ptDown = pView->m_ptPrev = PagePt(20, 20);
        pView->m_ptCur = PagePt(200, 150);
        TrackingStep();
        ExpectWindow(base);
    }
}

struct BandCase {
    const char* id;
    CDRect rc;   // page units
    int nShape;  // 0 closed, 1 vertical line, 2 horizontal line
};

TEST_F(ViewFeedback, TheFrameOfTheRubberBandIsALineBelowHalfAPixel)
{
    // A unit is 0.4 pixels: 1.25 units are exactly half a pixel.
    const BandCase cases[] = {
        {"box", CDRect(100.0, 100.0, 400.0, 300.0), 0},
        {"narrow", CDRect(100.0, 50.0, 101.0, 300.0), 1},
        {"half-pixel-wide", CDRect(200.0, 50.0, 201.25, 300.0), 1},
        {"just-over-half-a-pixel", CDRect(200.0, 50.0, 201.5, 300.0), 0},
        {"flat", CDRect(50.0, 200.0, 500.0, 201.0), 2},
        {"half-pixel-high", CDRect(50.0, 120.0, 500.0, 121.25), 2},
        {"far-beyond-the-window", CDRect(-1e9, -1e9, 300.0, 200.0), 0},
    };
    CVelmoraView* pView = View();
    CViewContext* pContext = pView->GetContext();
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.id);
        pView->m_rcRubberBand = c.rc;
        {
            CWindowDevice device(pView);
            CDrawDevice* pDev = device.Device();
            CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
            CDeviceSelectGuard guard(pDev);
            guard.SelectPen(&pen);
            const int nOldRop = pDev->SetROP2(R2_XORPEN);
            // A dashed pattern left on the device: the frame is solid and
            // the pattern is put back.
            const int nOldPattern = pDev->SetLinePattern(3);
            pView->DrawRubberBand();
            EXPECT_EQ(pDev->GetLinePattern(), 3);
            pDev->SetLinePattern(nOldPattern);
            pDev->SetROP2(nOldRop);
        }
        PixelCanvas expected(kWidth, kHeight);
        CopyOf(base, expected);
        {
            POINT tl = pContext->PageToDevicePoint(CDPoint(c.rc.left, c.rc.top));
            POINT br = pContext->PageToDevicePoint(CDPoint(c.rc.right, c.rc.bottom));
            // The device keeps its lines within its range.
            tl.x = std::max<LONG>(tl.x, CDrawDevice::kMinX);
            tl.y = std::max<LONG>(tl.y, CDrawDevice::kMinY);
            CGdiXor gdi(expected.m_hdc);
            if (c.nShape == 0)
                gdi.Lines({tl, {tl.x, br.y}, br, {br.x, tl.y}, tl});
            else if (c.nShape == 1)
                gdi.Lines({tl, {tl.x, br.y}});
            else
                gdi.Lines({tl, {br.x, tl.y}});
        }
        ExpectWindow(expected);
        {
            CWindowDevice device(pView);
            CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
            CDeviceSelectGuard guard(device.Device());
            guard.SelectPen(&pen);
            const int nOldRop = device.Device()->SetROP2(R2_XORPEN);
            pView->DrawRubberBand();
            device.Device()->SetROP2(nOldRop);
        }
        ExpectWindow(base);
    }
}

// Thirteen boxes of 30 x 20 units (12 x 8 pixels) in rows of seven.
class ViewMoveFeedback : public ViewFeedback {
protected:
    void AddBoxes(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            const double x = 50.0 + 90.0 * (i % 7);
            const double y = 50.0 + 100.0 * (i / 7);
            CShape* pBox = AddLaidOutBox(x, y, 30.0, 20.0);
            ASSERT_NE(pBox, nullptr);
            m_boxes.push_back(pBox);
            m_frames.push_back(CDRect(x - 15.0, y - 10.0, x + 15.0, y + 10.0));
        }
    }
    // The move as its start leaves it, then one step of (dx, dy) units:
    // above twelve objects the frame of all of them stands for them.
    void StartMove(const CDPoint& offset)
    {
        CVelmoraView* pView = View();
        pView->GetContext()->SetInteractionMode(modeMoveObjects);
        std::vector<CPaint*> list(m_boxes.begin(), m_boxes.end());
        const CShapeSet moving(list);
        pView->m_nTrackCount = 0;
        for (CShape* pBox : m_boxes) {
            pView->m_tempShapes.push_back(CMoveRecord{pBox, pBox->SavePositionFormulas()});
            if (m_boxes.size() > 12) {
                pView->m_nTrackCount++;
            }
        }
        CDRect band = m_frames.front();
        for (const CDRect& rc : m_frames) {
            band.left = std::min(band.left, rc.left);
            band.top = std::min(band.top, rc.top);
            band.right = std::max(band.right, rc.right);
            band.bottom = std::max(band.bottom, rc.bottom);
        }
        pView->m_rcRubberBand =
            CDRect(band.left + offset.x, band.top + offset.y, band.right + offset.x, band.bottom + offset.y);
        for (CShape* pBox : m_boxes) {
            pBox->SetInteractionState(INTERACT_MOVE);
            pBox->BeginHandleDrag(&moving);
        }
        for (CShape* pBox : m_boxes) {
            CDPoint step = offset;
            pBox->TrackHandleDrag(step, 0);
        }
    }
    // The step's figure, as the move's steps draw it.
    void StepFigure()
    {
        CWindowDevice device(View());
        CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
        CDeviceSelectGuard guard(device.Device());
        guard.SelectPen(&pen);
        const int nOldRop = device.Device()->SetROP2(R2_XORPEN);
        View()->DrawAutoScrollFeedback(device.Device());
        device.Device()->SetROP2(nOldRop);
    }
    void EndMove()
    {
        for (CShape* pBox : m_boxes) {
            pBox->EndHandleDrag(0);
            pBox->SetInteractionState(INTERACT_IDLE);
        }
        View()->DeleteTemporaryShapes();
        View()->m_nTrackCount = 0;
    }
    CRect Moved(const CDRect& rc, const CDPoint& offset) const
    {
        return DeviceRect(
            CDRect(rc.left + offset.x, rc.top + offset.y, rc.right + offset.x, rc.bottom + offset.y));
    }

    // The move of nCount boxes by 10 and 5 pixels: a step's figure, the
    // paused picture over it and the step's figure back.
    void CheckMove(int nCount)
    {
        CVelmoraView* pView = View();
        AddBoxes(nCount);
        PixelCanvas base(kWidth, kHeight);
        Base(base);
        const CDPoint offset(25.0, 12.5);
        StartMove(offset);

        // What a move's step leaves on the window.
        StepFigure();
        PixelCanvas stepped(kWidth, kHeight);
        CopyOf(base, stepped);
        {
            CGdiXor gdi(stepped.m_hdc);
            if (nCount > 12) {
                gdi.Frame(DeviceRect(pView->m_rcRubberBand));
            } else {
                for (const CDRect& rc : m_frames)
                    gdi.Frame(Moved(rc, offset));
            }
        }
        ExpectWindow(stepped);

        // The paused picture: the step's figure goes, the objects are
        // brought to where the drag took them and their paths show there.
        pView->m_bDragFeedback = 1;
        pView->DrawDragFeedback(TRUE);
        PixelCanvas paused(kWidth, kHeight);
        CopyOf(base, paused);
        {
            CGdiXor gdi(paused.m_hdc);
            for (const CDRect& rc : m_frames)
                gdi.Frame(Moved(rc, offset));
        }
        ExpectWindow(paused);
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            SCOPED_TRACE(i);
            const CDPoint centre = m_boxes[i]->LocalToPage(CDPoint(15.0, 10.0));
            EXPECT_DOUBLE_EQ(centre.x, (m_frames[i].left + m_frames[i].right) / 2 + offset.x);
            EXPECT_DOUBLE_EQ(centre.y, (m_frames[i].top + m_frames[i].bottom) / 2 + offset.y);
            EXPECT_EQ(m_boxes[i]->GetInteraction(), INTERACT_MOVE) << "the drag goes on";
        }

        // The next move erases the paused picture: the step's figure is back.
        pView->DrawDragFeedback(FALSE);
        ExpectWindow(stepped);
        StepFigure();
        ExpectWindow(base);
        EndMove();
    }

    std::vector<CShape*> m_boxes;
    std::vector<CDRect> m_frames;
};

TEST_F(ViewMoveFeedback, TwelveMovedObjectsAreOutlined)
{
    CheckMove(12);
}

TEST_F(ViewMoveFeedback, ThirteenMovedObjectsShowOneFrame)
{
    CheckMove(13);
}

// The release takes the step's figure off the window before anything moves
// on it: the outlines of up to twelve objects or the frame of more, for a
// move and for a copy (whose originals go back).
TEST_F(ViewMoveFeedback, TheReleaseTakesTheMovesFigureOff)
{
    struct Case {
        const char* id;
        int nCount;
        UINT nFlags;
    };
    const Case cases[] = {{"twelve moved", 12, 0},
                          {"thirteen moved", 13, 0},
                          {"twelve copied", 12, MK_CONTROL},
                          {"thirteen copied", 13, MK_CONTROL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_boxes.clear();
        m_frames.clear();
        AddBoxes(c.nCount);
        CVelmoraView* pView = View();
        PixelCanvas base(kWidth, kHeight);
        Base(base);
        Doc()->BeginUndoTransaction();
        const CDPoint offset(25.0, 12.5);
        StartMove(offset);
        StepFigure();
        PixelCanvas stepped(kWidth, kHeight);
        ReadWindow(stepped);
        ASSERT_NE(stepped.Pixels(), base.Pixels());
        pView->m_bFirstDraw = 0;
        pView->m_nMouseFlags = c.nFlags;
        {
            CWindowDevice device(pView);
            pView->CompleteMoveObjects(offset);
        }
        ExpectWindow(base);
        EXPECT_TRUE(pView->m_tempShapes.empty());
        Doc()->EndUndoTransaction();
        pView->EndGesture();
    }
}

TEST_F(ViewMoveFeedback, APausedResizeShowsTheNewSizeAndGivesTheStepsFigureBack)
{
    CVelmoraView* pView = View();
    AddBoxes(1);
    CShape* pBox = m_boxes.front();
    pView->SelectShape(pBox, TRUE);
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    const double dWidth = pBox->GetTransformCells()->Width.GetValue();
    pView->GetContext()->SetInteractionMode(modeResizeObjects);
    pView->m_handleDrags.push_back(CHandleDrag{0, 4, CDPoint()});
    pBox->SetHotHandle(4);
    pBox->SetInteractionState(INTERACT_RESIZE);
    pBox->BeginHandleDrag(nullptr);
    CDPoint corner = pBox->GetHandlePagePoint(4);
    corner.x += 50.0;
    corner.y += 25.0;
    pBox->TrackHandleDrag(corner, 0);
    StepFigure();
    PixelCanvas stepped(kWidth, kHeight);
    ReadWindow(stepped);
    ASSERT_NE(stepped.Pixels(), base.Pixels());

    pView->m_bDragFeedback = 1;
    pView->DrawDragFeedback(TRUE);
    PixelCanvas paused(kWidth, kHeight);
    ReadWindow(paused);
    EXPECT_NE(paused.Pixels(), stepped.Pixels());
    EXPECT_NE(pBox->GetTransformCells()->Width.GetValue(), dWidth) << "brought to the dragged size";
    EXPECT_EQ(pBox->GetInteraction(), INTERACT_RESIZE) << "the drag goes on";
    pView->DrawDragFeedback(FALSE);
    ExpectWindow(stepped);
    StepFigure();
    ExpectWindow(base);

    pBox->EndHandleDrag(0);
    pBox->SetInteractionState(INTERACT_IDLE);
    pView->m_handleDrags.clear();
}

TEST_F(ViewFeedback, NoTextImageMeansNoFeedbackAndAnImageIsInvertedWhereItShows)
{
    CVelmoraView* pView = View();
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    pView->GetContext()->SetInteractionMode(modeMoveTextBlock);
    pView->m_pHitShape = nullptr;
    pView->m_nTrackCount = 0;

    // No picture can be made: nothing shows until the operation ends.
    pView->m_bDragFeedback = 1;
    pView->DrawDragFeedback(TRUE);
    EXPECT_EQ(pView->m_bDragFeedback, 0);
    ExpectWindow(base);
    pView->DrawDragFeedback(FALSE);
    ExpectWindow(base);

    // A picture of 40 x 30 pixels whose left quarter lies left of the
    // window: only the part inside is inverted, from the matching part.
    pView->m_bDragFeedback = 1;
    PixelCanvas image(40, 30);
    image.Paint([](int x, int y) { return RGB(x * 6, y * 8, (x + y) % 2 ? 255 : 0); });
    {
        CDC* pDC = pView->GetDC();
        pView->m_pTextDragBitmap = std::make_unique<CBitmap>();
        ASSERT_TRUE(pView->m_pTextDragBitmap->CreateCompatibleBitmap(pDC, 40, 30));
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        CBitmap* pOld = memDC.SelectObject(pView->m_pTextDragBitmap.get());
        ::BitBlt(memDC.GetSafeHdc(), 0, 0, 40, 30, image.m_hdc, 0, 0, SRCCOPY);
        memDC.SelectObject(pOld);
        pView->ReleaseDC(pDC);
    }
    pView->m_sizeTextDrag = CSize(40, 30);
    pView->m_ptTextDragOrigin = PagePt(0, 50);
    pView->m_ptMoveOffset = CDPoint(25.0, -25.0);  // 10 pixels right, 10 up
    pView->DrawDragFeedback(TRUE);
    EXPECT_EQ(pView->m_ptTextDragPos, CPoint(-10, 60));
    PixelCanvas expected(kWidth, kHeight);
    CopyOf(base, expected);
    ::BitBlt(expected.m_hdc, -10, 60, 40, 30, image.m_hdc, 0, 0, SRCINVERT);
    ExpectWindow(expected);
    pView->DrawDragFeedback(FALSE);
    ExpectWindow(base);
    pView->m_pTextDragBitmap.reset();
}

// A device that notes where each figure starts.
class CRecordingDevice : public CDrawDevice {
public:
    explicit CRecordingDevice(CDC* pDC)
        : CDrawDevice(pDC)
    {
    }
    void MoveTo(int x, int y) override
    {
        m_starts.push_back(CPoint(x, y));
        CDrawDevice::MoveTo(x, y);
    }
    int m_nLines = 0;
    void LineTo(int x, int y) override
    {
        m_nLines++;
        CDrawDevice::LineTo(x, y);
    }
    std::vector<CPoint> m_starts;
};

TEST_F(ViewFeedback, TheGlueFrameMovesWithoutFlicker)
{
    CVelmoraView* pView = View();
    PixelCanvas base(kWidth, kHeight);
    Base(base);
    pView->GetContext()->SetTool(TOOL_CONNECTOR);
    const CRect a(40, 30, 110, 80);
    const CRect b(150, 90, 260, 170);
    auto frames = [&](std::initializer_list<CRect> list) {
        PixelCanvas expected(kWidth, kHeight);
        CopyOf(base, expected);
        CGdiXor gdi(expected.m_hdc, R2_NOT, 3);
        for (const CRect& rc : list)
            gdi.Frame(rc);
        ExpectWindow(expected);
    };
    auto step = [&](const CRect& rc, CRecordingDevice& device) {
        pView->m_rcGlueFeedback = rc;
        CDC* pDC = pView->GetDC();
        device.SetDC(pDC);
        pView->DrawGlueTargetFeedback(&device);
        device.SetDC(nullptr);
        pView->ReleaseDC(pDC);
    };
    auto plainStep = [&](const CRect& rc) {
        CRecordingDevice device(nullptr);
        step(rc, device);
    };
    pView->m_rcGlueFeedbackPrev.SetRectEmpty();
    plainStep(a);
    frames({a});
    EXPECT_EQ(pView->m_rcGlueFeedbackPrev, a);
    // The same target draws nothing at all.
    CRecordingDevice same(nullptr);
    step(a, same);
    EXPECT_EQ(same.m_nLines, 0);
    EXPECT_TRUE(same.m_starts.empty());
    frames({a});
    // A new target: its frame first, then the old one taken away.
    CRecordingDevice moved(nullptr);
    step(b, moved);
    ASSERT_EQ(moved.m_starts.size(), 2u);
    EXPECT_EQ(moved.m_starts[0], b.TopLeft());
    EXPECT_EQ(moved.m_starts[1], a.TopLeft());
    frames({b});
    // No target: the frame goes.
    plainStep(CRect(0, 0, 0, 0));
    frames({});

    // After a full paint the frame shows again over the new picture.
    pView->m_rcGlueFeedback = b;
    Repaint();
    frames({b});
    EXPECT_EQ(pView->m_rcGlueFeedbackPrev, b);

    // With the selection tool and no drag, no frame.
    pView->GetContext()->SetTool(TOOL_SELECT);
    pView->m_rcGlueFeedback = a;
    CRecordingDevice idle(nullptr);
    step(a, idle);
    EXPECT_EQ(idle.m_nLines, 0);
    EXPECT_EQ(pView->m_rcGlueFeedbackPrev, b);
    // The drags that glue or attach show it with any tool.
    for (int nMode : {modeDragEndPoint, modeMoveObjects, modeDragControlHandle}) {
        SCOPED_TRACE(nMode);
        pView->GetContext()->SetInteractionMode(nMode);
        pView->m_rcGlueFeedbackPrev.SetRectEmpty();
        Repaint();
        plainStep(a);
        frames({a});
        plainStep(CRect(0, 0, 0, 0));
        frames({});
    }
}

}  // namespace
}  // namespace viewtest
