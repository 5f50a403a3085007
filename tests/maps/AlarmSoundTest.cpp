// The brainstorm alarm as the program carries it: a WAVE resource that
// passes the platform's check in the format the count-down promises, and
// that PlaySound hands to the host.
#include <gtest/gtest.h>

#include "platform/base/Resource.h"
#include "platform/base/ResourceRecords.h"
#include "platform/host/TestDriver.h"
#include "platform/os/Sound.h"
#include "resources/MapsIds.h"

namespace {

TEST(AlarmSound, IsAShortElevenKilohertzMonoEightBitWave)
{
    const platform::CustomResource* pWave =
        platform::FindCustomResource(nullptr, "WAVE", IDW_BRAINSTORM_ALARM);
    ASSERT_NE(pWave, nullptr);
    platform::WaveFormat format;
    ASSERT_TRUE(platform::CheckWaveBlock(reinterpret_cast<const BYTE*>(pWave->bytes.data), pWave->bytes.size,
                                         &format));
    EXPECT_EQ(format.nSamplesPerSec, 11025u);
    EXPECT_EQ(format.nChannels, 1u);
    EXPECT_EQ(format.nBitsPerSample, 8u);
    EXPECT_GT(format.nDataBytes, 11025u / 4) << "long enough to be heard";
    EXPECT_LT(format.nDataBytes, 11025u * 2) << "short";

    platform::CTestDriver driver;
    EXPECT_TRUE(PlaySound(MAKEINTRESOURCE(IDW_BRAINSTORM_ALARM), nullptr, SND_RESOURCE | SND_ASYNC));
    ASSERT_EQ(driver.Host().GetPlayedWaves().size(), 1u);
    EXPECT_EQ(driver.Host().GetPlayedWaves()[0].size(), pWave->bytes.size);
}

}  // namespace
