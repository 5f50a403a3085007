// DIB sections of a device's size (1800 x 1350) in the layouts a picture
// drawing makes: the caller writes every pixel and the section is blitted
// 1:1 to a memory DC; a blit of an unchanged section (the check alone); and
// a blit from the device into the section (the write-back). The top-down
// 32-bit section shares the surface's memory and is the reference.
//
// The write-back rows start with a PatBlt of the whole device in BLACKNESS
// or WHITENESS: 2.5M instructions under callgrind (141M, about 30 ms, while
// it went through the per-pixel raster code). Release, loaded machine: top-
// down 32 bits 0.8 ms, bottom-up 32 bits 5.7, 24 bits 4.2, 8 bits 28.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi/GdiDib.h"

namespace {

constexpr int kW = 1800;
constexpr int kH = 1350;

struct Layout {
    int bpp;
    bool topDown;
};
const Layout kLayouts[] = {{32, true}, {32, false}, {24, false}, {8, false}};

class Fixture {
public:
    explicit Fixture(const Layout& l)
    {
        std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
        info->bmiHeader = {
            sizeof(BITMAPINFOHEADER), kW, l.topDown ? -kH : kH, 1, WORD(l.bpp), BI_RGB, 0, 0, 0, 0, 0};
        for (int i = 0; i < 256; ++i)
            info->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
        m_section = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        m_rowBytes = ((size_t(kW) * size_t(l.bpp) + 31) / 32) * 4;
        m_sectionDC = CreateCompatibleDC(nullptr);
        m_oldSection = SelectObject(m_sectionDC, m_section);
        m_device = CreateBitmap(kW, kH, 1, 32, nullptr);
        m_deviceDC = CreateCompatibleDC(nullptr);
        m_oldDevice = SelectObject(m_deviceDC, m_device);
    }
    ~Fixture()
    {
        SelectObject(m_sectionDC, m_oldSection);
        SelectObject(m_deviceDC, m_oldDevice);
        DeleteDC(m_sectionDC);
        DeleteDC(m_deviceDC);
        DeleteObject(m_section);
        DeleteObject(m_device);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    void WriteAll(BYTE seed)
    {
        auto* bits = static_cast<BYTE*>(m_pBits);
        for (int y = 0; y < kH; ++y)
            std::memset(bits + m_rowBytes * size_t(y), BYTE(seed + y), m_rowBytes);
    }

    HBITMAP m_section = nullptr;
    void* m_pBits = nullptr;
    size_t m_rowBytes = 0;
    HDC m_sectionDC = nullptr;
    HGDIOBJ m_oldSection = nullptr;
    HBITMAP m_device = nullptr;
    HDC m_deviceDC = nullptr;
    HGDIOBJ m_oldDevice = nullptr;
};

void SetLabel(benchmark::State& state, const Layout& l)
{
    state.SetLabel(std::to_string(l.bpp) + (l.topDown ? " bits top-down" : " bits bottom-up"));
}

void BM_WriteThenBlitToDevice(benchmark::State& state)
{
    const Layout& l = kLayouts[state.range(0)];
    Fixture f(l);
    BYTE seed = 0;
    for (auto _ : state) {
        f.WriteAll(seed++);
        BitBlt(f.m_deviceDC, 0, 0, kW, kH, f.m_sectionDC, 0, 0, SRCCOPY);
    }
    SetLabel(state, l);
}
BENCHMARK(BM_WriteThenBlitToDevice)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_BlitUnchangedToDevice(benchmark::State& state)
{
    const Layout& l = kLayouts[state.range(0)];
    Fixture f(l);
    f.WriteAll(7);
    for (auto _ : state)
        BitBlt(f.m_deviceDC, 0, 0, kW, kH, f.m_sectionDC, 0, 0, SRCCOPY);
    SetLabel(state, l);
}
BENCHMARK(BM_BlitUnchangedToDevice)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_BlitDeviceIntoSection(benchmark::State& state)
{
    const Layout& l = kLayouts[state.range(0)];
    Fixture f(l);
    int i = 0;
    for (auto _ : state) {
        // A different device picture each time, so every pixel changes.
        PatBlt(f.m_deviceDC, 0, 0, kW, kH, (i++ % 2) ? WHITENESS : BLACKNESS);
        BitBlt(f.m_sectionDC, 0, 0, kW, kH, f.m_deviceDC, 0, 0, SRCCOPY);
    }
    SetLabel(state, l);
}
BENCHMARK(BM_BlitDeviceIntoSection)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
