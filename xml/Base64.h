// Base64 (RFC 4648, "=" padding) for the exchange file's binary payloads,
// behind the coder interface the exchange's codecs share.
#pragma once

#include <cstddef>
#include <cstdint>

class CCoder {
public:
    virtual ~CCoder() = default;
    // Both answer how much they wrote; the base writes nothing.
    virtual std::size_t Encode(const uint8_t* pBytes, char* pOut, std::size_t nBytes);
    virtual std::size_t Decode(const char* pszText, uint8_t* pOut);
};

class CBase64 : public CCoder {
public:
    // 4 characters per started group of 3 bytes, no terminator, no line
    // breaks; pOut holds EncodedSize(nBytes).
    std::size_t Encode(const uint8_t* pBytes, char* pOut, std::size_t nBytes) override;
    // The bytes of the text, which may hold padded pieces one after another
    // ("QQ==QkM=") and blanks between groups; pOut holds DecodedCapacity of
    // the text's length. 0 for an empty text, a character outside the
    // alphabet, blanks after the last group or a last group cut short.
    std::size_t Decode(const char* pszText, uint8_t* pOut) override;

    static std::size_t EncodedSize(std::size_t nBytes) { return (nBytes + 2) / 3 * 4; }
    static std::size_t DecodedCapacity(std::size_t nChars) { return nChars / 4 * 3 + 3; }

    // The length of the text last decoded.
    std::size_t GetTextLength() const { return m_nTextLength; }

private:
    std::size_t m_nTextLength = 0;
};
