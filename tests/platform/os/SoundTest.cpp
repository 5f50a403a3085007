// PlaySound: the WAVE check over sound and damaged blocks, and what reaches
// the host (the headless host records the blocks it is handed).
#include "platform/os/Sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"

namespace {

// Writes v lowest byte first, the byte order of a RIFF file, whatever the order of the machine:
// 11025 (0x2B11) becomes 11 2B 00 00. The vector is indexed unchecked, so at + 4 must not pass its
// end.
void Put32(std::vector<BYTE>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// The two-byte counterpart of Put32, with the same order and the same demand that both bytes
// already exist in the vector.
void Put16(std::vector<BYTE>& out, size_t at, uint16_t v)
{
    out[at] = static_cast<BYTE>(v);
    out[at + 1] = static_cast<BYTE>(v >> 8);
}

// A small sound WAVE file: "fmt " at 12 (its record at 20), "data" at 36
// (its samples at 44).
std::vector<BYTE> MakeWave(uint16_t channels = 1, uint16_t bits = 8, uint32_t rate = 11025,
                           uint32_t frames = 6)
{
    // Bytes in one frame, that is one sample for each channel: two channels of 16 bits give 4, so
    // six frames make 24 data bytes.
    const uint32_t align = channels * bits / 8;
    const uint32_t dataBytes = frames * align;
    // An odd data length gets one pad byte that dataBytes does not count. The fill of 0x80 is the
    // middle level of unsigned 8-bit samples. With the defaults the block is 44 + 6 = 50 bytes.
    std::vector<BYTE> w(44 + dataBytes + (dataBytes & 1), 0x80);
    std::memcpy(w.data(), "RIFF", 4);
    // The RIFF size leaves out its own 8-byte header, so the default block of 50 bytes stores 42.
    Put32(w, 4, static_cast<uint32_t>(w.size() - 8));
    std::memcpy(w.data() + 8, "WAVEfmt ", 8);
    Put32(w, 16, 16);
    Put16(w, 20, 1);
    Put16(w, 22, channels);
    Put32(w, 24, rate);
    Put32(w, 28, rate * align);
    Put16(w, 32, static_cast<uint16_t>(align));
    Put16(w, 34, bits);
    std::memcpy(w.data() + 36, "data", 4);
    Put32(w, 40, dataBytes);
    return w;
}

// Each case goes through MakeWave and must come back with the same numbers, which shows that the
// check reads the header and does not merely accept it.
TEST(WaveCheck, TakesPcmOfEightOrSixteenBitsInOneOrTwoChannels)
{
    struct Case {
        uint16_t channels, bits;
        uint32_t rate;
    };
    for (const Case& c : {Case{1, 8, 11025}, Case{2, 8, 22050}, Case{1, 16, 44100}, Case{2, 16, 48000}}) {
        SCOPED_TRACE(std::to_string(c.channels) + "x" + std::to_string(c.bits));
        const std::vector<BYTE> w = MakeWave(c.channels, c.bits, c.rate);
        platform::WaveFormat format;
        ASSERT_TRUE(platform::CheckWaveBlock(w.data(), w.size(), &format));
        EXPECT_EQ(format.nChannels, c.channels);
        EXPECT_EQ(format.nBitsPerSample, c.bits);
        EXPECT_EQ(format.nSamplesPerSec, c.rate);
        EXPECT_EQ(format.nDataOffset, 44u);
        EXPECT_EQ(format.nDataBytes, 6u * c.channels * c.bits / 8);
    }
    // A chunk the check does not know is stepped over, padded to even.
    std::vector<BYTE> w = MakeWave();
    // The chunk declares 3 bytes but carries a fourth as padding, so it takes 8 + 4 = 12 bytes. A
    // reader that stepped by the declared size alone would look for "data" one byte early.
    const std::vector<BYTE> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Goes in right after the fmt record, so "data" moves from 36 to 48 and its samples from 44 to
    // 56.
    w.insert(w.begin() + 36, extra.begin(), extra.end());
    // The block has grown by 12 bytes, so the RIFF size is written again to keep the unknown chunk
    // the one thing that differs.
    Put32(w, 4, static_cast<uint32_t>(w.size() - 8));
    platform::WaveFormat format;
    ASSERT_TRUE(platform::CheckWaveBlock(w.data(), w.size(), &format));
    EXPECT_EQ(format.nDataOffset, 56u);
}

// Every case damages a fresh default wave, so a refusal can be put down to the named damage and
// not to an earlier one.
TEST(WaveCheck, RefusesDamagedBlocks)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
    };
    const std::vector<Case> cases = {
        {"not RIFF", [](auto& w) { w[0] = 'X'; }},
        {"not WAVE", [](auto& w) { w[8] = 'X'; }},
        {"RIFF size past the block", [](auto& w) { Put32(w, 4, static_cast<uint32_t>(w.size())); }},
        {"RIFF size of 4 GiB", [](auto& w) { Put32(w, 4, 0xFFFFFFFFu); }},
        {"cut short", [](auto& w) { w.resize(40); }},
        {"header only",
         [](auto& w) {
             // The RIFF size is set to 4, just the "WAVE" tag, so it agrees with the 12 bytes left
             // and the refusal must come from the lack of chunks.
             w.resize(12);
             Put32(w, 4, 4);
         }},
        {"fmt size past the end", [](auto& w) { Put32(w, 16, 0x7FFFFFF0u); }},
        {"fmt too small", [](auto& w) { Put32(w, 16, 14); }},
        {"not PCM", [](auto& w) { Put16(w, 20, 3); }},
        {"three channels", [](auto& w) { Put16(w, 22, 3); }},
        {"no channels", [](auto& w) { Put16(w, 22, 0); }},
        {"twelve bits", [](auto& w) { Put16(w, 34, 12); }},
        {"rate zero", [](auto& w) { Put32(w, 24, 0); }},
        {"block alignment wrong", [](auto& w) { Put16(w, 32, 2); }},
        {"bytes a second wrong", [](auto& w) { Put32(w, 28, 1); }},
        {"data size past the end", [](auto& w) { Put32(w, 40, 0xFFFFFFFFu); }},
        {"data empty", [](auto& w) { Put32(w, 40, 0); }},
        {"data before fmt", [](auto& w) { std::memcpy(w.data() + 12, "junk", 4); }},
        {"no data chunk", [](auto& w) { std::memcpy(w.data() + 36, "junk", 4); }},
        {"half a sample",
         [](auto& w) {
             // Turns the header into a consistent 16-bit mono one: alignment 2 and 11025 * 2 =
             // 22050 bytes a second. What stays wrong is the data size of 5, which fits in the
             // block but is no multiple of 2.
             Put16(w, 34, 16);
             Put16(w, 32, 2);
             Put32(w, 28, 22050);
             Put32(w, 40, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> w = MakeWave();
        c.damage(w);
        EXPECT_FALSE(platform::CheckWaveBlock(w.data(), w.size()));
    }
    EXPECT_FALSE(platform::CheckWaveBlock(nullptr, 0));
}

TEST(PlaySound, HandsACheckedBlockToTheHostAndBeepsForOthers)
{
    platform::CTestDriver driver;
    const std::vector<BYTE> good = MakeWave();
    // SND_MEMORY makes the first argument the address of the block instead of a name, hence the
    // cast. No length goes with it, so the size has to come from the RIFF header.
    EXPECT_TRUE(PlaySound(reinterpret_cast<LPCTSTR>(good.data()), nullptr, SND_MEMORY | SND_ASYNC));
    ASSERT_EQ(driver.Host().GetPlayedWaves().size(), 1u);
    EXPECT_EQ(driver.Host().GetPlayedWaves()[0], good);

    std::vector<BYTE> bad = good;
    // Five channels fail the check while the RIFF size stays true to the block.
    Put16(bad, 22, 5);
    // Beeps are compared with this count, so the test does not depend on how many came before.
    const size_t nBeeps = driver.Host().GetBeeps().size();
    EXPECT_FALSE(
        PlaySound(reinterpret_cast<LPCTSTR>(bad.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT));
    EXPECT_EQ(driver.Host().GetBeeps().size(), nBeeps) << "SND_NODEFAULT: silent";
    EXPECT_FALSE(PlaySound(reinterpret_cast<LPCTSTR>(bad.data()), nullptr, SND_MEMORY | SND_ASYNC));
    ASSERT_EQ(driver.Host().GetBeeps().size(), nBeeps + 1) << "the plain beep instead";
    EXPECT_EQ(driver.Host().GetBeeps().back(), MB_OK);
    EXPECT_FALSE(PlaySound(MAKEINTRESOURCE(64999), nullptr, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT))
        << "no such resource";
    EXPECT_FALSE(PlaySound("#x", nullptr, SND_RESOURCE | SND_NODEFAULT));
    EXPECT_FALSE(PlaySound("alarm.wav", nullptr, SND_ASYNC | SND_NODEFAULT)) << "files are not played";
    // Still the one good block: none of the refused calls above handed anything to the host.
    EXPECT_EQ(driver.Host().GetPlayedWaves().size(), 1u);
    // A null name plays nothing and still counts as success.
    EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
}

}  // namespace
