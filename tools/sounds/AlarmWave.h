// The brainstorm count-down's alarm: a short two-tone call, three times,
// as an 11,025 Hz mono 8-bit PCM WAVE file.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

std::vector<uint8_t> MakeAlarmWave();

}  // namespace sounds
