// The drag feedback of a moved selection: the outlines of 100 moved shapes
// (turned boxes, lines, and points shown as crosses) drawn and erased again
// in R2_XORPEN on a 1024 x 768 headless image, against the same figures
// drawn once in R2_COPYPEN in the same run. The goal is at most three times
// the copy pass. Each benchmark reports both times per pass and their ratio.
// The pen is a solid or a dotted one of one pixel; antialiasing is off, as
// on the view.
//
// Measured (Release, median of 5, on a machine shared with other builds;
// per pass of 100 outlines):
//
//                              XOR draw + erase    copy once    ratio (goal <= 3)
//   solid pen, before          649 us              236 us       x2.75
//   dotted pen, before         727 us              254 us       x2.92
//   solid pen, now             912 us              444 us       x2.07
//   dotted pen, now            749 us              344 us       x2.16
//
// Before, every XOR line sorted its pixels to change each only once, though
// one segment never lights a pixel twice; now only figures of several
// segments are sorted. (The absolute times of the two runs differ with the
// machine's load; the ratios are taken within one run.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kShapes = 100;

class BenchShape : public CPaint {
public:
    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
    void MakeLine(const CDPoint& begin, const CDPoint& end)
    {
        m_2D = 0;
        BeginX.SetValue(begin.x);
        BeginY.SetValue(begin.y);
        EndX.SetValue(end.x);
        EndY.SetValue(end.y);
    }
};

// A 1024 x 768 image with the view context drawing on it, one device pixel
// per page unit, and a page of 100 moved shapes on a grid of 10 x 10: mostly
// turned boxes, every fifth a line, every tenth a point.
class Feedback {
public:
    explicit Feedback(int nPenStyle)
        : m_Pen(nPenStyle, 1, RGB(0, 0, 0))
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_Bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_Bitmap.GetSafeHandle());
        m_dc.SetAntialias(FALSE);
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_Context.UpdateScale();
        m_Context.SetDC(&m_dc);
        m_Root.SetViewContext(&m_Context);
        for (int i = 0; i < kShapes; ++i) {
            auto pShape = std::make_unique<BenchShape>();
            const double x = 50.0 + (i % 10) * 100.0;
            const double y = 40.0 + (i / 10) * 72.0;
            CTransformCells* pCells = pShape->GetTransformCells();
            const bool bPoint = i % 10 == 9;
            pCells->Width.SetValue(bPoint ? 0.0 : 70.0);
            pCells->Height.SetValue(bPoint ? 0.0 : 40.0);
            pCells->PinX.SetValue(x);
            pCells->PinY.SetValue(y);
            pCells->LocPinX.SetValue(bPoint ? 0.0 : 35.0);
            pCells->LocPinY.SetValue(bPoint ? 0.0 : 20.0);
            pCells->Angle.SetValue(0.05 * i);
            pShape->UpdateLocPinCache();
            if (i % 5 == 4 && !bPoint)
                pShape->MakeLine(CDPoint(x - 40.0, y - 25.0), CDPoint(x + 40.0, y + 25.0));
            pShape->SetParent(&m_Root);
            pShape->SetViewContext(&m_Context);
            pShape->SetParentTransform(m_Root.GetLocalToPageTransform());
            pShape->SetInteractionState(INTERACT_MOVE);
            m_Shapes.push_back(pShape.get());
            m_Root.AddChild(std::move(pShape));
        }
    }
    ~Feedback()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
        m_dc.DeleteDC();
    }

    // Every shape's feedback once, in the raster operation.
    void DrawAll(int nRop)
    {
        CDrawDevice* pDevice = m_Context.GetDevice();
        CPen* pOld = pDevice->SelectPen(&m_Pen);
        const int nOldRop = pDevice->SetROP2(nRop);
        for (CPaint* pShape : m_Shapes)
            pShape->DrawTracking(nullptr);
        pDevice->SetROP2(nOldRop);
        pDevice->SelectPen(pOld);
    }

private:
    CBitmap m_Bitmap;  // outlives the DC
    CDC m_dc;
    HGDIOBJ m_hOldBitmap = nullptr;
    CPen m_Pen;
    CViewContext m_Context;
    CGroup m_Root;
    std::vector<CPaint*> m_Shapes;  // held by the root
};

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DragFeedback(benchmark::State& state)
{
    Feedback feedback(static_cast<int>(state.range(0)));
    double xorSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        feedback.DrawAll(R2_XORPEN);  // drawn
        feedback.DrawAll(R2_XORPEN);  // erased
        xorSeconds += Seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        feedback.DrawAll(R2_COPYPEN);
        copySeconds += Seconds(t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["xor_draw_erase_us"] = xorSeconds * 1e6 / n;
    state.counters["copy_us"] = copySeconds * 1e6 / n;
    state.counters["ratio"] = copySeconds > 0 ? xorSeconds / copySeconds : 0;
}

BENCHMARK(BM_DragFeedback)->ArgName("pen_style")->Arg(PS_SOLID)->Arg(PS_DOT)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
