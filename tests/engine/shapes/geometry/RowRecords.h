// The record bytes the row tests write and expect: little-endian integers
// and doubles, a plain cell's record, and everything an archive wrote into
// a memory file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"

namespace row_test {

inline std::string Int32(int32_t v)
{
    return bytetest::ByteRecord().I32(v).Str();
}

inline std::string Double(double d)
{
    return bytetest::ByteRecord().Double(d).Str();
}

// A plain double cell's record: the value, then the kind byte 0x04.
inline std::string PlainCell(double d)
{
    return bytetest::ByteRecord().Double(d).U8(0x04).Str();
}

inline std::string ReadAll(CMemFile& file)
{
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace row_test
