// The alarm's samples and the WAVE file around them. Every sample is
// computed in doubles and rounded the same way on every machine, so the
// committed file is what the tool writes.
#include "tools/sounds/AlarmWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace sounds {
namespace {

constexpr uint32_t kRate = 11025;
constexpr double kToneSeconds = 0.11;
constexpr double kGapSeconds = 0.04;
constexpr double kPauseSeconds = 0.12;
constexpr double kFadeSeconds = 0.006;  // no click at either end of a tone
constexpr double kLevel = 0.55;
constexpr double kTones[] = {988.0, 1319.0};  // B5 and E6
constexpr int kCalls = 3;

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag)
{
    out.insert(out.end(), tag.begin(), tag.end());
}

void AddSilence(std::vector<uint8_t>& samples, double seconds)
{
    samples.insert(samples.end(), static_cast<size_t>(seconds * kRate), 128);
}

// A tone with a little of its third harmonic, which makes it ring.
void AddTone(std::vector<uint8_t>& samples, double frequency)
{
    const int n = static_cast<int>(kToneSeconds * kRate);
    const int nFade = static_cast<int>(kFadeSeconds * kRate);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = 2.0 * std::numbers::pi * frequency * t;
        const double envelope =
            std::min({1.0, static_cast<double>(i) / nFade, static_cast<double>(n - 1 - i) / nFade});
        const double v = kLevel * envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(3.0 * phase));
        samples.push_back(static_cast<uint8_t>(std::lround(128.0 + 127.0 * v)));
    }
}

}  // namespace

std::vector<uint8_t> MakeAlarmWave()
{
    std::vector<uint8_t> samples;
    for (int nCall = 0; nCall < kCalls; ++nCall) {
        AddTone(samples, kTones[0]);
        AddSilence(samples, kGapSeconds);
        AddTone(samples, kTones[1]);
        if (nCall + 1 < kCalls)
            AddSilence(samples, kPauseSeconds);
    }
    if (samples.size() % 2 != 0)
        samples.push_back(128);  // the data chunk stays even
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + samples.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate);  // bytes a second: one byte a sample
    Put16(out, 1);      // block alignment
    Put16(out, 8);      // bits a sample
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

}  // namespace sounds
