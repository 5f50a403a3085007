// The popup menu's opening: a popup of 40 owner-drawn items, each a sample
// line and a label as the picker menus draw them, from TrackPopupMenu to its
// first presented paint on the headless host. Goal: under 16 ms, the median
// of 20 runs. The test driver's answer to the menu loop, which runs once the
// loop has presented what it drew and is about to wait, stops the clock and
// closes the menu. Counters: the median and the slowest run in ms, and the
// items the owner drew.
// Run from a Release build: MenuPopupBench --benchmark_filter=BM_OpenOwnerDrawnPopup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/host/TestDriver.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Menu.h"
#include "platform/user/Window.h"

namespace {

constexpr int kItems = 40;
constexpr int kRuns = 20;
int g_nDrawn = 0;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->itemWidth = 160;
        mis->itemHeight = 20;
        return TRUE;
    }
    case WM_DRAWITEM: {
        // A sample line of the item's width (its data) and a label.
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        const int width = static_cast<int>(dis->itemData);
        HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dis->hDC, pen);
        const int y = (dis->rcItem.top + dis->rcItem.bottom) / 2;
        MoveToEx(dis->hDC, dis->rcItem.left + 20, y, nullptr);
        LineTo(dis->hDC, dis->rcItem.left + 100, y);
        SelectObject(dis->hDC, old);
        DeleteObject(pen);
        char label[32];
        std::snprintf(label, sizeof label, "%d pt", width);
        RECT rc = dis->rcItem;
        rc.left += 110;
        SetBkMode(dis->hDC, TRANSPARENT);
        DrawText(dis->hDC, label, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        ++g_nDrawn;
        return TRUE;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void BM_OpenOwnerDrawnPopup(benchmark::State& state)
{
    platform::CTestDriver driver;
    WNDCLASSEX wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "MenuBenchOwner";
    RegisterClassEx(&wc);
    HWND owner = CreateWindowEx(0, "MenuBenchOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                                400, nullptr, nullptr, nullptr, nullptr);
    HMENU hMenu = CreatePopupMenu();
    for (int i = 0; i < kItems; ++i)
        AppendMenu(hMenu, MF_OWNERDRAW, UINT(100 + i),
                   reinterpret_cast<LPCTSTR>(static_cast<intptr_t>(1 + i % 8)));
    driver.RunUntilIdle();
    std::vector<double> runs;
    for (auto _ : state) {
        runs.clear();
        g_nDrawn = 0;
        for (int i = 0; i < kRuns; ++i) {
            std::chrono::steady_clock::time_point stop;
            driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
                stop = std::chrono::steady_clock::now();
                EndMenu();
            });
            const auto start = std::chrono::steady_clock::now();
            TrackPopupMenu(hMenu, TPM_RETURNCMD, 100, 50, 0, owner, nullptr);
            runs.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        }
        std::sort(runs.begin(), runs.end());
        state.SetIterationTime(runs[runs.size() / 2] / 1000.0);
    }
    state.counters["median_ms"] = runs[runs.size() / 2];
    state.counters["slowest_ms"] = runs.back();
    state.counters["items_drawn_per_run"] = double(g_nDrawn) / kRuns;
    DestroyMenu(hMenu);
    DestroyWindow(owner);
}

}  // namespace

BENCHMARK(BM_OpenOwnerDrawnPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
