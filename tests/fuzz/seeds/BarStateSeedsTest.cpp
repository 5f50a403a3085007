// The seeds of the bar-state fuzz target: the states the frame of seven bars
// writes in its start-up layout, a rearranged one and one with a floating
// bar. The corpus must
// hold what the writer writes now: a changed layout of the state fails here
// until the seeds are written again with
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
// Files the corpus holds beyond these (a floating bar's state written by
// hand, states kept from fuzz runs) are left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/mfc/BarState.h"
#include "platform/os/ProfileFile.h"
#include "tests/fuzz/BarStateFrame.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using fuzz_bars::CSevenBarFrame;

std::string Written(CSevenBarFrame& frame)
{
    CProfileFile profile;
    platform::WriteBarState(frame, profile, fuzz_bars::kStateName);
    return profile.Text();
}

std::map<std::string, std::string> BarStateSeeds()
{
    std::map<std::string, std::string> seeds;
    {
        CSevenBarFrame frame;
        EXPECT_TRUE(frame.Make());
        seeds["startup.ini"] = Written(frame);
    }
    {
        // Drawing Tools on the right, Orbita Tools in a row of its own at
        // the bottom, Additional Tools shown beside Zoom, Main hidden.
        CSevenBarFrame frame;
        EXPECT_TRUE(frame.Make());
        frame.DockControlBar(&frame.m_bars[CSevenBarFrame::kDrawing], AFX_IDW_DOCKBAR_RIGHT);
        frame.DockControlBar(&frame.m_bars[CSevenBarFrame::kOrbita], AFX_IDW_DOCKBAR_BOTTOM);
        frame.ShowControlBar(&frame.m_bars[CSevenBarFrame::kAdditional], TRUE, FALSE);
        CRect rc;
        frame.m_bars[CSevenBarFrame::kZoom].GetWindowRect(&rc);
        rc.OffsetRect(1, 1);
        frame.DockControlBar(&frame.m_bars[CSevenBarFrame::kAdditional], AFX_IDW_DOCKBAR_TOP, &rc);
        frame.ShowControlBar(&frame.m_bars[CSevenBarFrame::kMain], FALSE, FALSE);
        frame.RecalcLayout();
        seeds["arranged.ini"] = Written(frame);
    }
    {
        // Orbita Tools floating upright, its place on the top kept.
        CSevenBarFrame frame;
        EXPECT_TRUE(frame.Make());
        frame.FloatControlBar(&frame.m_bars[CSevenBarFrame::kOrbita], CPoint(500, 200), CBRS_ALIGN_LEFT);
        seeds["floated.ini"] = Written(frame);
    }
    return seeds;
}

TEST(BarStateSeeds, TheCorpusHoldsWhatTheWriterWrites)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "BarState";
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, text] : BarStateSeeds()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text.empty());
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == text) << "write the seeds again (see the top of this file)";
    }
}

}  // namespace
