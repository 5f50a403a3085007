// The payload buffer and the base64 decoding of its text.
#include "xml/XmlPayload.h"

#include <cstdio>
#include <cstring>

#include "xml/Base64.h"
#include "xml/XmlExceptions.h"

CGigaBuffer::CGigaBuffer(std::size_t nLimit)
    : m_nLimit(nLimit)
{
}

void CGigaBuffer::Append(const char* pBytes, std::size_t nBytes)
{
    // The test subtracts instead of adding, so a huge nBytes cannot overflow it; m_nLength never
    // passes m_nLimit, so the difference cannot wrap either. It runs before the copy, so a throw
    // leaves the buffer as it was.
    if (nBytes > m_nLimit - m_nLength) {
        char szText[128];
        std::snprintf(szText, sizeof szText, "Binary data longer than %zu bytes", m_nLimit);
        throw ErrBufTooLarge(szText);
    }
    while (nBytes > 0) {
        const std::size_t nChunk = m_nLength / kChunk;
        const std::size_t nOffset = m_nLength % kChunk;
        // Chunks kept by Begin are filled again before a new one is allocated, so nChunk is at
        // most one past the last.
        if (nChunk == m_chunks.size())
            m_chunks.push_back(std::make_unique<char[]>(kChunk));
        // A piece ends at the chunk's border: at length 65530, 10 bytes go as 6 into chunk 0 and 4
        // into chunk 1.
        const std::size_t nFit = std::min(nBytes, kChunk - nOffset);
        std::memcpy(m_chunks[nChunk].get() + nOffset, pBytes, nFit);
        m_nLength += nFit;
        pBytes += nFit;
        nBytes -= nFit;
    }
}

std::optional<std::vector<std::uint8_t>> DecodePayloadBase64(const CGigaBuffer& buffer)
{
    const std::size_t nLength = buffer.GetLength();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(nLength / 4 * 3 + 3);
    CBase64 coder;
    // The fifth character stays zero, so the group is always a terminated string.
    char group[5] = {};
    std::size_t nGroup = 0;
    std::uint8_t out[3];
    for (std::size_t i = 0; i < nLength; ++i) {
        const char c = buffer.At(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        group[nGroup++] = c;
        if (nGroup < 4)
            continue;
        const std::size_t nOut = coder.Decode(group, out);
        if (nOut == 0)
            return std::nullopt;
        bytes.insert(bytes.end(), out, out + nOut);
        nGroup = 0;
    }
    // One digit carries 6 bits, too few for a byte.
    if (nGroup == 1)
        return std::nullopt;
    if (nGroup > 1) {
        // An unpadded last group: pad it as the writer would have.
        while (nGroup < 4)
            group[nGroup++] = '=';
        const std::size_t nOut = coder.Decode(group, out);
        if (nOut == 0)
            return std::nullopt;
        bytes.insert(bytes.end(), out, out + nOut);
    }
    // A text of blanks alone counts as empty.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}
