// The one walker over EMF bytes: the header's checks, the chain of records
// up to EOF, each record type's fixed size, and the checks of DIBs carried
// inside records. The player, the converters and the EMF object read records
// only through it.
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// The smallest size of each record type: the fields a reader may take
// without further checks. 8 for types without fields or unknown ones.
uint32_t FixedSize(uint32_t type)
{
    using namespace emr;
    // Every size counts the 8 bytes of type and size that open a record. The polyline group shows
    // the sum: 8, a bounds rectangle of 16 and a point count of 4 make 28; the poly-poly group
    // adds a count of polygons and comes to 32. The points, text or bits behind the fixed part are
    // not covered, so a reader must still check them against its counts.
    switch (type) {
    case HEADER:
        return 88;
    case POLYBEZIER:
    case POLYGON:
    case POLYLINE:
    case POLYBEZIERTO:
    case POLYLINETO:
    case POLYBEZIER16:
    case POLYGON16:
    case POLYLINE16:
    case POLYBEZIERTO16:
    case POLYLINETO16:
    case POLYDRAW:
    case POLYDRAW16:
    case ANGLEARC:
        return 28;
    case POLYPOLYLINE:
    case POLYPOLYGON:
    case POLYPOLYLINE16:
    case POLYPOLYGON16:
        return 32;
    case SETWINDOWEXTEX:
    case SETWINDOWORGEX:
    case SETVIEWPORTEXTEX:
    case SETVIEWPORTORGEX:
    case SETBRUSHORGEX:
    case OFFSETCLIPRGN:
    case MOVETOEX:
    case LINETO:
    case RESIZEPALETTE:
    case CREATEPALETTE:
    case EXTSELECTCLIPRGN:
        return 16;
    case EOF_:
    case SETPIXELV:
    case SETPALETTEENTRIES:
        return 20;
    case SETMAPPERFLAGS:
    case SETMAPMODE:
    case SETBKMODE:
    case SETPOLYFILLMODE:
    case SETROP2:
    case SETSTRETCHBLTMODE:
    case SETTEXTALIGN:
    case SETTEXTCOLOR:
    case SETBKCOLOR:
    case RESTOREDC:
    case SELECTOBJECT:
    case DELETEOBJECT:
    case SELECTPALETTE:
    case SETARCDIRECTION:
    case SETMITERLIMIT:
    case SELECTCLIPPATH:
    case GDICOMMENT:
        return 12;
    case SETCOLORADJUSTMENT:
    case SETWORLDTRANSFORM:
    case ROUNDRECT:
    case FILLRGN:
    case CREATEMONOBRUSH:
    case CREATEDIBPATTERNBRUSHPT:
        return 32;
    case EXCLUDECLIPRECT:
    case INTERSECTCLIPRECT:
    case SCALEVIEWPORTEXTEX:
    case SCALEWINDOWEXTEX:
    case CREATEBRUSHINDIRECT:
    case ELLIPSE:
    case RECTANGLE:
    case EXTFLOODFILL:
    case FILLPATH:
    case STROKEANDFILLPATH:
    case STROKEPATH:
        return 24;
    case MODIFYWORLDTRANSFORM:
        return 36;
    case CREATEPEN:
    case INVERTRGN:
    case PAINTRGN:
        return 28;
    case ARC:
    case CHORD:
    case PIE:
    case ARCTO:
    case FRAMERGN:
        return 40;
    case BITBLT:
        return 100;
    case STRETCHBLT:
        return 108;
    case MASKBLT:
        return 128;
    case PLGBLT:
        return 140;
    case SETDIBITSTODEVICE:
    case EXTTEXTOUTA:
    case EXTTEXTOUTW:
        return 76;
    case STRETCHDIBITS:
        return 80;
    case EXTCREATEFONTINDIRECTW:
        return 104;
    case EXTCREATEPEN:
        return 52;
    // Next already refuses records under 8 bytes, so a type that lands here passes Check at
    // whatever size it has.
    default:
        return 8;
    }
}

}  // namespace

// Binds the walker to the caller's buffer, which is not copied and must outlive the walker and its
// records. The position stays at 0, so the first Next returns the header record itself. The size
// test comes first because the reads below reach up to offset 43.
bool EmfWalker::Open(const uint8_t* data, size_t size)
{
    m_data = data;
    m_size = size;
    m_pos = 0;
    m_bDone = false;
    m_header = ENHMETAHEADER{};
    if (!data || size < 88 || size > kMaxMetafileBytes)
        return false;
    const uint32_t type = Rd32(data), hsize = Rd32(data + 4);
    if (type != emr::HEADER || hsize < 88 || hsize % 4 || hsize > size
        || Rd32(data + 40) != ENHMETA_SIGNATURE)
        return false;
    // A header shorter than the struct fills only its front; the reset above leaves the rest zero.
    std::memcpy(&m_header, data, std::min<size_t>(hsize, sizeof m_header));
    // The fields past the original 88 bytes count only when the header
    // reaches them without running into its description.
    size_t extent = hsize;
    // Description text may start right after the original fields. With a header of 108 bytes and
    // 10 characters at offset 88, the copy above has put text into the later fields; extent
    // becomes 88 and both groups below are cleared. A header of 100 bytes without a description
    // keeps the pixel format fields and loses only szlMicrometers.
    if (m_header.nDescription && m_header.offDescription >= 88)
        extent = std::min<size_t>(extent, m_header.offDescription);
    if (extent < 100)
        m_header.cbPixelFormat = m_header.offPixelFormat = m_header.bOpenGL = 0;
    if (extent < 108)
        m_header.szlMicrometers = SIZE{0, 0};
    if (m_header.nDescription) {
        // The description is counted in 16-bit units and must end inside the header record. The
        // sum is taken in 64 bits so that a huge offset or count can't wrap to a small end.
        const uint64_t end = uint64_t(m_header.offDescription) + 2 * uint64_t(m_header.nDescription);
        if (m_header.offDescription < 88 || end > hsize)
            return false;
    }
    if (m_header.nHandles == 0)
        return false;
    return true;
}

// Steps to the next record; rec points into the buffer and is left alone on failure. False means
// either that EOF was already returned or that the chain is broken, so a caller who needs to know
// must watch for the EOF record, as EnhMetaFileLength does. The subtraction can't wrap, since
// m_pos only grows by sizes that fit in what is left.
bool EmfWalker::Next(EmfRecord& rec)
{
    if (m_bDone || !m_data || m_size - m_pos < 8)
        return false;
    const uint8_t* p = m_data + m_pos;
    const uint32_t size = Rd32(p + 4);
    // The minimum of 8 also guarantees progress: a size of 0 would return the same record forever.
    if (size < 8 || size % 4 || size > m_size - m_pos)
        return false;
    rec.type = Rd32(p);
    rec.size = size;
    rec.p = p;
    m_pos += size;
    if (rec.type == emr::EOF_)
        m_bDone = true;
    return true;
}

// Next does not make this test, so it has to be called before a record's fixed fields are read.
bool EmfWalker::Check(const EmfRecord& rec)
{
    return rec.size >= FixedSize(rec.type);
}

// Takes the header with its colour table and the bits as two separate blocks, cbBmi and cbBits
// long. On success the header, the table and every row lie inside them.
bool CheckDibBlock(const uint8_t* h, size_t cbBmi, size_t cbBits, size_t* pHeaderBytes)
{
    if (cbBmi < 40)
        return false;
    const uint32_t biSize = Rd32(h);
    const int32_t width = RdI32(h + 4), height = RdI32(h + 8);
    const uint16_t planes = Rd16(h + 12), bpp = Rd16(h + 14);
    const uint32_t compression = Rd32(h + 16), clrUsed = Rd32(h + 32);
    // Negative heights are allowed. The limit of -32767 is tested before the sign is turned, and
    // width is known to be positive before it is cast to unsigned.
    if (biSize < 40 || biSize > cbBmi || planes != 1 || width <= 0 || width > 32767 || height == 0
        || height < -32767 || height > 32767)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (compression != 0 && !(compression == 3 && (bpp == 16 || bpp == 32)))
        return false;
    const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
    if (uint64_t(width) * rows > (uint64_t(1) << 26))
        return false;
    // At up to 8 bits per pixel a clrUsed of 0 means a full table: 4 bits give 16 entries, 64
    // bytes.
    uint64_t table = 0;
    if (bpp <= 8) {
        if (clrUsed > (1u << bpp))
            return false;
        table = 4 * uint64_t(clrUsed ? clrUsed : (1u << bpp));
    }
    // With a 40-byte header the three colour masks follow it as 12 extra bytes; a longer header
    // holds them itself.
    if (compression == 3 && biSize == 40)
        table = 12;
    if (uint64_t(biSize) + table > cbBmi)
        return false;
    // Set before the bits are measured, so it can be filled in even when the result is false.
    if (pHeaderBytes)
        *pHeaderBytes = size_t(biSize + table);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, and 103 / 32 * 4 gives 12
    // bytes.
    const uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
    return stride * rows <= cbBits;
}

// Both ranges must lie inside the record before CheckDibBlock gets a pointer made from offBmi.
bool EmfWalker::CheckDib(const EmfRecord& rec, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits,
                         uint32_t cbBits)
{
    if (!rec.Has(offBmi, cbBmi, 1) || !rec.Has(offBits, cbBits, 1))
        return false;
    return CheckDibBlock(rec.p + offBmi, cbBmi, cbBits, nullptr);
}

std::u16string EmfWalker::Description() const
{
    std::u16string out;
    if (!m_data || !m_header.nDescription)
        return out;
    // Needs no bounds check because Open refuses a description that leaves the header. NULs inside
    // the text are kept.
    const uint8_t* p = m_data + m_header.offDescription;
    for (uint32_t i = 0; i < m_header.nDescription; ++i)
        out.push_back(char16_t(Rd16(p + 2 * i)));
    return out;
}

// Returns the length up to and including EOF, or 0 if the chain breaks first. A header of 88 bytes
// and an EOF of 20 in a buffer of 120 give 108; the other 12 bytes are not looked at.
size_t EnhMetaFileLength(const uint8_t* data, size_t size)
{
    EmfWalker walker;
    if (!walker.Open(data, size))
        return 0;
    EmfRecord rec;
    bool first = true;
    while (walker.Next(rec)) {
        // The header must come first and only once: a second one fails here just as a missing
        // first one would.
        if (first != (rec.type == emr::HEADER))
            return 0;
        first = false;
        if (rec.type == emr::EOF_)
            return size_t(rec.p + rec.size - data);
    }
    return 0;
}

}  // namespace platform::gdi
