// Font list benchmarks. Filling a sorted, owner-drawn drop-down list with
// strings (the kind a font list is) with 1,000 and with 10,000 entries in a
// scattered order; goal: the larger fill costs at most 15 times the smaller.
// Enumerating the installed faces with their charsets, the first time and
// again; goal: an enumeration after the first costs at most a fifth of it,
// since a face file's charsets are worked out once.
// Run from a Release build; the windows live on the headless host.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/ListBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

namespace {

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
    case WM_DRAWITEM:
        return TRUE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND OwnerWindow()
{
    static HWND s_hwnd = [] {
        WNDCLASSEX wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "ComboBenchOwner";
        RegisterClassEx(&wc);
        return CreateWindowEx(0, "ComboBenchOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    }();
    return s_hwnd;
}

// Names like a font list's, in a scattered order.
std::vector<std::string> Names(int n)
{
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(n));
    unsigned seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        char name[64];
        std::snprintf(name, sizeof name, "Face %05u %c", (seed >> 8) % 100000u, "aBcD"[i % 4]);
        names.emplace_back(name);
    }
    return names;
}

int CountEntry(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return 1;
}

int EnumerateAll()
{
    HDC hdc = CreateCompatibleDC(nullptr);
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    int entries = 0;
    EnumFontFamiliesEx(hdc, &lf, CountEntry, reinterpret_cast<LPARAM>(&entries), 0);
    DeleteDC(hdc);
    return entries;
}

// Registered first, so it meets the faces before anything else in the
// process has.
void BM_EnumerateFacesFirst(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["entries"] = EnumerateAll();
}
BENCHMARK(BM_EnumerateFacesFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EnumerateFacesAgain(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["entries"] = EnumerateAll();
}
BENCHMARK(BM_EnumerateFacesAgain)->Unit(benchmark::kMillisecond);

void BM_SortedOwnerDrawnFill(benchmark::State& state)
{
    const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HWND combo = CreateWindowEx(0, WC_COMBOBOX, "",
                                    WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED
                                        | CBS_HASSTRINGS | WS_VSCROLL,
                                    10, 10, 200, 300, OwnerWindow(), nullptr, nullptr, nullptr);
        for (const std::string& name : names)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        benchmark::DoNotOptimize(SendMessage(combo, CB_GETCOUNT, 0, 0));
        state.PauseTiming();
        DestroyWindow(combo);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortedOwnerDrawnFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
