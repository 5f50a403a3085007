// Sound: PlaySound of a WAVE resource (or a block in memory) and the check
// every block passes first. The block is checked here, once, whatever the
// host: RIFF "WAVE", a "fmt " chunk of PCM with 8 or 16 bits and one or two
// channels before a "data" chunk, every size inside the block. The host
// plays it (CHost::PlayWave): the desktop host through the sound server,
// the headless host records it. Playing never waits for the sound's end.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_LOOP 0x0008u
#define SND_NOSTOP 0x0010u
#define SND_RESOURCE 0x00040004u

namespace platform {

// What a checked block holds.
struct WaveFormat {
    UINT nChannels = 0;
    UINT nBitsPerSample = 0;
    DWORD nSamplesPerSec = 0;
    size_t nDataOffset = 0;  // the samples, within the block
    size_t nDataBytes = 0;
};

// Whether the block is a WAVE file this platform plays; its format then.
bool CheckWaveBlock(const BYTE* pData, size_t nSize, WaveFormat* pFormat = nullptr);

}  // namespace platform

// pszSound: a resource's id (MAKEINTRESOURCE, or "#n") with SND_RESOURCE,
// whose type is "WAVE"; the block itself with SND_MEMORY; null stops
// nothing and answers TRUE. Played asynchronously whatever fdwSound says
// (SND_SYNC does not wait) and once (SND_LOOP is not honoured). FALSE when
// the sound is missing or its block fails the check; unless SND_NODEFAULT,
// the plain beep sounds instead. Other sources (file names, event aliases)
// are not played: FALSE.
BOOL PlaySound(LPCTSTR pszSound, HINSTANCE hmod, DWORD fdwSound);
// PlaySound of a block in memory (SND_MEMORY) or nothing else.
BOOL sndPlaySound(LPCTSTR lpszSound, UINT fuSound);
