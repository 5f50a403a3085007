// EmfBuilder: the bytes of an enhanced metafile written record by record for
// the tests of its readers (the walker, EnumEnhMetaFile, the converter): a
// header with the frame, reference device and table size a test gives, the
// records with their sizes filled in, and the EOF record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/GdiMetafile.h"
#include "tests/support/ByteRecord.h"

namespace bytetest {

class EmfBuilder {
public:
    // frame in 0.01 mm; the reference device's pixels and millimetres. The
    // defaults make one device pixel 0.1 mm.
    explicit EmfBuilder(RECT frame = RECT{0, 0, 1000, 1000}, SIZE device = SIZE{1000, 1000},
                        SIZE millimeters = SIZE{100, 100}, uint16_t nHandles = 8);

    // Appends a record of the type whose fields (after type and size) are
    // given; the size is the fields' length plus 8, padded to 4.
    EmfBuilder& Record(uint32_t type, const ByteRecord& fields);
    // The record's bytes as Record writes them.
    static std::string RecordBytes(uint32_t type, const ByteRecord& fields);
    // Appends bytes as they are (a damaged record).
    EmfBuilder& Raw(const std::string& bytes);

    // Header, records and EOF.
    std::string Bytes() const;
    // The metafile object of Bytes (null when the platform refuses them).
    HENHMETAFILE Make() const;

private:
    RECT m_frame;
    SIZE m_device;
    SIZE m_mm;
    uint16_t m_nHandles;
    uint32_t m_nRecords = 0;
    std::string m_records;
};

}  // namespace bytetest
