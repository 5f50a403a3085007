// The run-time library's pseudo-random generator that the program assumes:
// 15-bit results (0..32767) from one linear congruential state per process,
// seeded with 1 at start. Independent of the host's rand().
#pragma once

// The next value, 0..32767.
int CrtRand();
// Restarts the sequence (tests; the program itself never reseeds).
void CrtSRand(unsigned seed);

#define CRT_RAND_MAX 0x7FFF
