// Fuzz target: a saved bar state (the profile's text) loaded into a frame of
// seven docking bars. Whatever the text holds, every bar ends in exactly
// one place (a row of the dock bar it names, or none), the rows stay well
// formed, and the layout read settles: written, read into a fresh frame and
// written again, it is the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/mfc/BarState.h"
#include "platform/os/ProfileFile.h"
#include "tests/fuzz/BarStateFrame.h"

namespace {

using fuzz_bars::CSevenBarFrame;

// Each bar is in the rows of the dock bar it names, once, and no other; the
// rows start and end with a row end and none is empty.
void RequireSoundRows(CSevenBarFrame& frame)
{
    for (UINT nID = AFX_IDW_DOCKBAR_TOP; nID <= AFX_IDW_DOCKBAR_BOTTOM; ++nID) {
        auto* pDockBar = dynamic_cast<CDockBar*>(frame.GetControlBar(nID));
        if (pDockBar == nullptr)
            std::abort();
        const CPtrArray& arr = pDockBar->m_arrBars;
        if (arr.GetSize() < 1 || arr[0] != nullptr || arr[arr.GetSize() - 1] != nullptr)
            std::abort();
        for (int nPos = 1; nPos < arr.GetSize(); ++nPos) {
            if (arr[nPos] == nullptr && arr[nPos - 1] == nullptr)
                std::abort();
        }
    }
    for (fuzz_bars::CSizedBar& bar : frame.m_bars) {
        int nFound = 0;
        for (UINT nID = AFX_IDW_DOCKBAR_TOP; nID <= AFX_IDW_DOCKBAR_BOTTOM; ++nID) {
            auto* pDockBar = static_cast<CDockBar*>(frame.GetControlBar(nID));
            const int nPos = pDockBar->FindBar(&bar);
            if (nPos > 0) {
                ++nFound;
                if (pDockBar->FindBar(&bar, nPos) > 0 || bar.m_pDockBar != pDockBar
                    || bar.GetParent() != pDockBar)
                    std::abort();
            }
        }
        if (nFound != (bar.m_pDockBar != nullptr && !bar.IsFloating() ? 1 : 0))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProfileFile profile;
    profile.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string strFirst;
    {
        CSevenBarFrame frame;
        if (!frame.Make())
            return 0;
        platform::ReadBarState(frame, profile, fuzz_bars::kStateName);
        RequireSoundRows(frame);
        CProfileFile written;
        platform::WriteBarState(frame, written, fuzz_bars::kStateName);
        strFirst = written.Text();
    }
    CSevenBarFrame again;
    if (!again.Make())
        return 0;
    CProfileFile first;
    first.LoadText(strFirst);
    platform::ReadBarState(again, first, fuzz_bars::kStateName);
    RequireSoundRows(again);
    CProfileFile second;
    platform::WriteBarState(again, second, fuzz_bars::kStateName);
    if (second.Text() != strFirst)
        std::abort();
    return 0;
}
