// Helpers of the metafile tests: EMF bytes as strings, split into records.
#include "tests/platform/gdi/EmfBytes.h"

#include "tests/support/ByteRecord.h"

namespace emftest {

std::string Bits(HENHMETAFILE emf)
{
    // The first call, without a buffer, asks only for the byte count; the second fills a string of
    // exactly that length.
    UINT n = GetEnhMetaFileBits(emf, 0, nullptr);
    std::string out(n, '\0');
    if (n)
        GetEnhMetaFileBits(emf, n, reinterpret_cast<BYTE*>(out.data()));
    return out;
}

std::vector<std::string> Records(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t pos = 0;
    // Sizes are checked before pos moves, so pos never passes the end and this unsigned
    // subtraction cannot wrap.
    while (bytes.size() - pos >= 8) {
        uint32_t size = bytetest::Le32At(bytes, pos + 4);
        // A size of 0 would keep pos in place forever.
        if (size < 8 || size > bytes.size() - pos)
            break;
        out.push_back(bytes.substr(pos, size));
        pos += size;
    }
    return out;
}

HENHMETAFILE FromBytes(const std::string& bytes)
{
    return SetEnhMetaFileBits(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

}  // namespace emftest
