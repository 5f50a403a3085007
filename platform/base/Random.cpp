// The run-time library's 15-bit linear congruential generator (see Random.h).
#include "platform/base/Random.h"

#include <cstdint>

namespace {

uint32_t g_state = 1;  // one per process, as the run-time library keeps it

}  // namespace

int CrtRand()
{
    g_state = g_state * 214013u + 2531011u;  // wraps modulo 2^32
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

void CrtSRand(unsigned seed)
{
    g_state = seed;
}
