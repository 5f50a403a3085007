// CGigaBuffer: the payload buffer, bytes in chunks of 64 KiB added as the
// text arrives, so a payload of many megabytes is never copied to grow; with
// a limit on its length. DecodePayloadBase64 turns its text into bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CGigaBuffer {
public:
    static constexpr std::size_t kChunk = 65536;

    explicit CGigaBuffer(std::size_t nLimit);

    // Starts a new text (length 0); the chunks stay for the next text.
    void Begin() { m_nLength = 0; }
    // Appends bytes; throws ErrBufTooLarge (naming the limit) when the text
    // would pass the limit.
    void Append(const char* pBytes, std::size_t nBytes);
    std::size_t GetLength() const { return m_nLength; }
    char At(std::size_t nIndex) const { return m_chunks[nIndex / kChunk][nIndex % kChunk]; }
    std::size_t GetChunkCount() const { return m_chunks.size(); }

private:
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::size_t m_nLength = 0;
    std::size_t m_nLimit;
};

// The bytes of the buffer's base64 text: blanks (space, tab, CR, LF) are
// skipped anywhere; a last group of 2 or 3 digits without padding gives 1 or
// 2 bytes. Absent for an empty text, a character outside the alphabet or a
// last group of a single digit.
std::optional<std::vector<std::uint8_t>> DecodePayloadBase64(const CGigaBuffer& buffer);
