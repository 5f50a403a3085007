// EmfBuilder: EMF bytes record by record (see EmfBuilder.h).
#include "tests/support/EmfBuilder.h"

namespace bytetest {

namespace {

// Collects finished records as bytes and, when Bytes is called, puts a header before them and an
// end record after them, with sizes and counts taken from what was added. Record pads and measures
// its fields, while Raw takes bytes unchecked.
constexpr uint32_t kHeaderBytes = 88;
constexpr uint32_t kEofBytes = 20;

}  // namespace

EmfBuilder::EmfBuilder(RECT frame, SIZE device, SIZE millimeters, uint16_t nHandles)
    : m_frame(frame)
    , m_device(device)
    , m_mm(millimeters)
    , m_nHandles(nHandles)
{
}

std::string EmfBuilder::RecordBytes(uint32_t type, const ByteRecord& fields)
{
    // Adds the 8 bytes of type and size and rounds up to a multiple of 4: 5 bytes of fields give
    // 16, so 3 zeros follow.
    const size_t size = (fields.Size() + 8 + 3) / 4 * 4;
    ByteRecord r;
    r.U32(type).U32(uint32_t(size)).Text(fields.Str()).Fill(size - 8 - fields.Size(), 0);
    return r.Str();
}

EmfBuilder& EmfBuilder::Record(uint32_t type, const ByteRecord& fields)
{
    return Raw(RecordBytes(type, fields));
}

EmfBuilder& EmfBuilder::Raw(const std::string& bytes)
{
    m_records += bytes;
    // Counts one record per call, whatever the bytes hold.
    ++m_nRecords;
    return *this;
}

std::string EmfBuilder::Bytes() const
{
    const uint32_t total = uint32_t(kHeaderBytes + m_records.size() + kEofBytes);
    ByteRecord h;
    h.U32(1).U32(kHeaderBytes);
    h.I32(0).I32(0).I32(m_device.cx - 1).I32(m_device.cy - 1);
    h.I32(m_frame.left).I32(m_frame.top).I32(m_frame.right).I32(m_frame.bottom);
    // The 2 are the header and the end record, which m_nRecords leaves out.
    h.U32(ENHMETA_SIGNATURE).U32(0x10000).U32(total).U32(m_nRecords + 2);
    h.U16(m_nHandles).U16(0).U32(0).U32(0).U32(0);
    h.I32(m_device.cx).I32(m_device.cy).I32(m_mm.cx).I32(m_mm.cy);
    ByteRecord eof;
    eof.U32(0).U32(16).U32(kEofBytes);
    return h.Str() + m_records + RecordBytes(14, eof);
}

HENHMETAFILE EmfBuilder::Make() const
{
    const std::string b = Bytes();
    return SetEnhMetaFileBits(UINT(b.size()), reinterpret_cast<const BYTE*>(b.data()));
}

}  // namespace bytetest
