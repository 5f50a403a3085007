// Fuzz target: a WAVE block as PlaySound is given it. The check reads
// nothing outside the block (the sanitizers watch), and a block it takes
// has a PCM format the hosts play and samples inside the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/os/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly that size, so a read past its end is caught.
    const std::vector<BYTE> block(data, data + size);
    platform::WaveFormat format;
    if (!platform::CheckWaveBlock(block.data(), block.size(), &format))
        return 0;
    if ((format.nChannels != 1 && format.nChannels != 2)
        || (format.nBitsPerSample != 8 && format.nBitsPerSample != 16) || format.nSamplesPerSec == 0
        || format.nDataBytes == 0 || format.nDataOffset > size
        || format.nDataBytes > size - format.nDataOffset
        || format.nDataBytes % (format.nChannels * format.nBitsPerSample / 8) != 0)
        std::abort();
    return 0;
}
