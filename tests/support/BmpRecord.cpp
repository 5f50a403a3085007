// BMP and DIB records built by hand.
#include "tests/support/BmpRecord.h"

namespace bytetest {

// Writes an info header field by field, and a whole .bmp file around one, with ByteRecord's
// chained calls. BmpFile fills in a missing image size, has DibInfoHeader build the header and
// works out its offsets from the bytes it gets back, so a 12-byte or a longer header moves the
// pixel offset with it.
ByteRecord DibInfoHeader(const DibFields& f)
{
    ByteRecord r;
    r.U32(f.headerBytes);
    if (f.headerBytes == 12)
        return r.U16(unsigned(f.width)).U16(unsigned(f.height)).U16(f.planes).U16(unsigned(f.bits));
    r.I32(f.width).I32(f.height).U16(f.planes).U16(unsigned(f.bits)).U32(f.compression);
    r.U32(f.sizeImage.value_or(0)).U32(0).U32(0).U32(f.clrUsed).U32(f.clrImportant);
    // A mask goes in only where it fits whole: a 40-byte header takes none, and one of 52 takes
    // all three.
    for (uint32_t mask : f.masks)
        if (r.Size() + 4 <= f.headerBytes)
            r.U32(mask);
    if (r.Size() < f.headerBytes)
        r.Fill(f.headerBytes - r.Size(), 0);
    return r;
}

std::string BmpFile(const DibFields& fields, const std::string& table, const std::string& pixels,
                    int offsetDelta)
{
    DibFields f = fields;
    if (!f.sizeImage)
        f.sizeImage = uint32_t(pixels.size());
    const ByteRecord info = DibInfoHeader(f);
    const size_t tableEnd = 14 + info.Size() + table.size();
    ByteRecord file;
    file.Text("BM")
        .U32(uint32_t(tableEnd + pixels.size()))
        .U32(0)
        .U32(uint32_t(int64_t(tableEnd) + offsetDelta));
    return file.Text(info.Str()).Text(table).Text(pixels).Str();
}

std::string GreyTable(int n)
{
    ByteRecord t;
    for (int i = 0; i < n; ++i)
        t.U8(unsigned(i)).U8(unsigned(i)).U8(unsigned(i)).U8(0);
    return t.Str();
}

}  // namespace bytetest
