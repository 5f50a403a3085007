// The WAVE check and PlaySound. Every length read from the block is checked
// against what is left of it before it is used, in 64 bits, so a damaged
// or hostile block is refused rather than read past.
#include "platform/os/Sound.h"

#include <cstdint>
#include <cstdlib>

#include "platform/base/Resource.h"
#include "platform/base/ResourceRecords.h"
#include "platform/host/Host.h"
#include "platform/user/MessageBox.h"

namespace platform {
namespace {

constexpr WORD kPcm = 1;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatBytes = 16;  // the PCM format record

uint32_t ReadU32(const BYTE* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
        | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool IsTag(const BYTE* p, const char* tag)
{
    return p[0] == static_cast<BYTE>(tag[0]) && p[1] == static_cast<BYTE>(tag[1])
        && p[2] == static_cast<BYTE>(tag[2]) && p[3] == static_cast<BYTE>(tag[3]);
}

bool CheckFormat(const BYTE* p, WaveFormat& format)
{
    const uint16_t tag = ReadU16(p);
    const uint16_t channels = ReadU16(p + 2);
    const uint32_t rate = ReadU32(p + 4);
    const uint32_t bytesPerSec = ReadU32(p + 8);
    const uint16_t blockAlign = ReadU16(p + 12);
    const uint16_t bits = ReadU16(p + 14);
    if (tag != kPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return false;
    if (rate == 0 || rate > 384000 || blockAlign != channels * bits / 8
        || bytesPerSec != static_cast<uint64_t>(rate) * blockAlign)
        return false;
    format.nChannels = channels;
    format.nBitsPerSample = bits;
    format.nSamplesPerSec = rate;
    return true;
}

}  // namespace

bool CheckWaveBlock(const BYTE* pData, size_t nSize, WaveFormat* pFormat)
{
    if (pData == nullptr || nSize < 12 || !IsTag(pData, "RIFF") || !IsTag(pData + 8, "WAVE"))
        return false;
    // The RIFF size counts from "WAVE" on; it may not claim more than the
    // block holds (a little less is allowed: trailing bytes are ignored).
    const uint64_t riffEnd = static_cast<uint64_t>(ReadU32(pData + 4)) + 8;
    if (riffEnd > nSize || riffEnd < 12)
        return false;
    WaveFormat format;
    bool bFormat = false;
    uint64_t at = 12;
    while (at + kChunkHeader <= riffEnd) {
        const BYTE* pChunk = pData + at;
        const uint64_t size = ReadU32(pChunk + 4);
        const uint64_t body = at + kChunkHeader;
        if (size > riffEnd - body)
            return false;
        if (IsTag(pChunk, "fmt ")) {
            if (bFormat || size < kFormatBytes || !CheckFormat(pData + body, format))
                return false;
            bFormat = true;
        } else if (IsTag(pChunk, "data")) {
            if (!bFormat || size == 0 || size % (format.nChannels * format.nBitsPerSample / 8) != 0)
                return false;
            format.nDataOffset = static_cast<size_t>(body);
            format.nDataBytes = static_cast<size_t>(size);
            if (pFormat != nullptr)
                *pFormat = format;
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to even lengths
    }
    return false;
}

}  // namespace platform

namespace {

// The block of a WAVE resource, null when no module has it.
const platform::CustomResource* FindWave(LPCTSTR pszSound, HINSTANCE hmod)
{
    UINT nID = 0;
    if (IS_INTRESOURCE(pszSound)) {
        nID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(pszSound));
    } else if (pszSound[0] == '#') {
        char* pEnd = nullptr;
        const unsigned long n = std::strtoul(pszSound + 1, &pEnd, 10);
        if (pEnd == pszSound + 1 || *pEnd != '\0' || n == 0 || n > 0xFFFF)
            return nullptr;
        nID = static_cast<UINT>(n);
    } else {
        return nullptr;  // resources are numbered only
    }
    return platform::FindCustomResource(hmod, "WAVE", nID);
}

// A block in memory carries its length in its RIFF header (the caller vouches
// for that much); 0 when it does not start as one.
uint64_t ReadWaveLength(const BYTE* p)
{
    if (!(p[0] == 'R' && p[1] == 'I' && p[2] == 'F' && p[3] == 'F'))
        return 0;
    return 8
        + (static_cast<uint64_t>(p[4]) | static_cast<uint64_t>(p[5]) << 8 | static_cast<uint64_t>(p[6]) << 16
           | static_cast<uint64_t>(p[7]) << 24);
}

BOOL Play(const BYTE* pData, size_t nSize, DWORD fdwSound)
{
    if (!platform::CheckWaveBlock(pData, nSize)) {
        if (!(fdwSound & SND_NODEFAULT))
            MessageBeep(MB_OK);
        return FALSE;
    }
    platform::GetHost().PlayWave(pData, nSize);
    return TRUE;
}

}  // namespace

BOOL PlaySound(LPCTSTR pszSound, HINSTANCE hmod, DWORD fdwSound)
{
    if (pszSound == nullptr)
        return TRUE;
    if ((fdwSound & SND_RESOURCE) == SND_RESOURCE) {
        const platform::CustomResource* pWave = FindWave(pszSound, hmod);
        if (pWave == nullptr) {
            if (!(fdwSound & SND_NODEFAULT))
                MessageBeep(MB_OK);
            return FALSE;
        }
        return Play(reinterpret_cast<const BYTE*>(pWave->bytes.data), pWave->bytes.size, fdwSound);
    }
    if (fdwSound & SND_MEMORY) {
        // The block's length is in its RIFF header: read only as far as the
        // header itself before trusting it.
        const auto* p = reinterpret_cast<const BYTE*>(pszSound);
        const size_t nSize = static_cast<size_t>(ReadWaveLength(p));
        return Play(nSize != 0 ? p : nullptr, nSize, fdwSound);
    }
    if (!(fdwSound & SND_NODEFAULT))
        MessageBeep(MB_OK);
    return FALSE;
}

BOOL sndPlaySound(LPCTSTR lpszSound, UINT fuSound)
{
    return PlaySound(lpszSound, nullptr,
                     fuSound & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP));
}
