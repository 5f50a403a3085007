// ByteRecord: the field writers and readers.
#include "tests/support/ByteRecord.h"

#include <bit>

namespace bytetest {

// Appends each field to one byte string and returns the record, so that calls chain. The wider
// writers are built from the narrower ones down to U8, which keeps the low eight bits, so the byte
// order comes from the shifts and not from the host's memory. Text and Raw copy their bytes as
// they stand.
ByteRecord::ByteRecord(std::initializer_list<int> bytes)
{
    for (int b : bytes)
        m_bytes += char(b & 0xFF);
}

ByteRecord& ByteRecord::U8(unsigned v)
{
    m_bytes += char(v & 0xFF);
    return *this;
}

ByteRecord& ByteRecord::U16(unsigned v)
{
    return U8(v).U8(v >> 8);
}

ByteRecord& ByteRecord::U32(uint32_t v)
{
    return U16(v & 0xFFFF).U16(v >> 16);
}

ByteRecord& ByteRecord::I32(int32_t v)
{
    return U32(uint32_t(v));
}

ByteRecord& ByteRecord::Double(double v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    return U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
}

ByteRecord& ByteRecord::U16Be(unsigned v)
{
    return U8(v >> 8).U8(v);
}

ByteRecord& ByteRecord::U32Be(uint32_t v)
{
    return U16Be(v >> 16).U16Be(v & 0xFFFF);
}

ByteRecord& ByteRecord::Text(std::string_view bytes)
{
    m_bytes += bytes;
    return *this;
}

ByteRecord& ByteRecord::Raw(const void* bytes, size_t count)
{
    m_bytes.append(static_cast<const char*>(bytes), count);
    return *this;
}

ByteRecord& ByteRecord::Fill(size_t count, BYTE value)
{
    m_bytes.append(count, char(value));
    return *this;
}

std::vector<BYTE> ByteRecord::Vector() const
{
    return std::vector<BYTE>(m_bytes.begin(), m_bytes.end());
}

std::string Bytes(std::initializer_list<int> bytes)
{
    return ByteRecord(bytes).Str();
}

uint16_t Le16At(std::string_view bytes, size_t at)
{
    // The cast to BYTE comes before the widening, since a signed char of 0x80 or more would turn
    // negative and set the upper bits. Bytes 34 12 (hex) give 0x1234.
    return uint16_t(BYTE(bytes[at]) | BYTE(bytes[at + 1]) << 8);
}

uint32_t Le32At(std::string_view bytes, size_t at)
{
    return Le16At(bytes, at) | uint32_t(Le16At(bytes, at + 2)) << 16;
}

}  // namespace bytetest
