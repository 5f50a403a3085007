// ByteRecord: builds the bytes of a file or archive record for the tests,
// field by field (little-endian integers and doubles as this system's files
// hold them, big-endian ones for PNG and TrueType, raw bytes and text), and
// reads little-endian fields back out of written bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace bytetest {

class ByteRecord {
public:
    ByteRecord() = default;
    // Raw bytes, each taken modulo 256.
    ByteRecord(std::initializer_list<int> bytes);

    ByteRecord& U8(unsigned v);
    ByteRecord& U16(unsigned v);
    ByteRecord& U32(uint32_t v);
    ByteRecord& I32(int32_t v);
    // Eight bytes of IEEE 754, little-endian.
    ByteRecord& Double(double v);
    ByteRecord& U16Be(unsigned v);
    ByteRecord& U32Be(uint32_t v);
    // The bytes as they are, without a terminator.
    ByteRecord& Text(std::string_view bytes);
    ByteRecord& Raw(const void* bytes, size_t count);
    ByteRecord& Fill(size_t count, BYTE value);

    size_t Size() const { return m_bytes.size(); }
    const std::string& Str() const { return m_bytes; }
    std::vector<BYTE> Vector() const;

private:
    std::string m_bytes;
};

// Bytes given one by one, as a string: Bytes({0x42, 0x4D}).
std::string Bytes(std::initializer_list<int> bytes);

// The little-endian field at a byte offset (which must be inside).
uint16_t Le16At(std::string_view bytes, size_t at);
uint32_t Le32At(std::string_view bytes, size_t at);

}  // namespace bytetest
