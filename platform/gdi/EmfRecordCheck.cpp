// The checks of one EMF record beyond its type's fixed size: counts times
// element sizes and offsets plus lengths inside the record, the DIBs, regions
// and pen style entries it carries, a font's face name ended within its 32
// units, and object indexes inside the header's table. Every reader (the
// player, EnumEnhMetaFile and through it the converters) takes a record only
// after these checks.
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {

namespace {

constexpr uint32_t kMaxTextChars = 1u << 20;
constexpr uint32_t kEtoPdy = 0x2000;  // the advances are x, y pairs
constexpr uint32_t kRegionHeaderBytes = 32;

// A RGNDATA block of cb bytes at off: its header and rectangles inside.
bool CheckRegion(const EmfRecord& rec, size_t off, uint32_t cb)
{
    if (cb < kRegionHeaderBytes || !rec.Has(off, cb, 1))
        return false;
    const uint8_t* p = rec.p + off;
    return Rd32(p) == kRegionHeaderBytes && Rd32(p + 8) <= (cb - kRegionHeaderBytes) / 16;
}

// Points of a poly record: count at 24, points from 28.
bool CheckPoints(const EmfRecord& rec, bool small)
{
    return rec.Has(28, rec.U(24), small ? 4 : 8);
}

// Poly-poly records: the polygon count, the total, the counts adding up to
// the total, then the points.
bool CheckPolyPoly(const EmfRecord& rec, bool small)
{
    const uint32_t nPolys = rec.U(24), total = rec.U(28);
    if (!rec.Has(32, nPolys, 4))
        return false;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < nPolys; ++i)
        sum += Rd32(rec.p + 32 + 4 * size_t(i));
    return sum == total && rec.Has(32 + 4 * size_t(nPolys), total, small ? 4 : 8);
}

bool CheckText(const EmfRecord& rec)
{
    const bool wide = rec.type == emr::EXTTEXTOUTW;
    const uint32_t nChars = rec.U(44), offString = rec.U(48), options = rec.U(52), offDx = rec.U(72);
    if (nChars > kMaxTextChars)
        return false;
    if (nChars && !rec.Has(offString, nChars, wide ? 2 : 1))
        return false;
    return offDx == 0 || nChars == 0 || rec.Has(offDx, nChars, (options & kEtoPdy) ? 8 : 4);
}

bool CheckFaceName(const EmfRecord& rec)
{
    for (size_t n = 0; n < 32; ++n)
        if (Rd16(rec.p + 40 + 2 * n) == 0)
            return true;
    return false;
}

}  // namespace

bool EmfWalker::DibBandHeader(const EmfRecord& rec, std::vector<uint8_t>& header)
{
    const uint32_t offBmi = rec.U(48), cbBmi = rec.U(52), offBits = rec.U(56), cbBits = rec.U(60);
    const uint32_t start = rec.U(68), scans = rec.U(72);
    if (cbBmi < 12 || !rec.Has(offBmi, cbBmi, 1) || !rec.Has(offBits, cbBits, 1) || scans == 0
        || scans > 32767 || start > 32767)
        return false;
    header.assign(rec.p + offBmi, rec.p + offBmi + cbBmi);
    const int32_t height = RdI32(header.data() + 8);
    if (int64_t(scans) < std::abs(int64_t(height))) {
        const int32_t band = height < 0 ? -int32_t(scans) : int32_t(scans);
        std::memcpy(header.data() + 8, &band, 4);
    }
    return CheckDibBlock(header.data(), cbBmi, cbBits, nullptr);
}

bool EmfWalker::CheckRecord(const EmfRecord& rec) const
{
    if (!Check(rec))
        return false;
    const uint32_t table = std::min<uint32_t>(m_header.nHandles, kMaxEmfHandles);
    auto slot = [&](uint32_t index) { return index > 0 && index < table; };
    auto slotOrStock = [&](uint32_t index) { return (index & kStockIndexFlag) != 0 || slot(index); };
    using namespace emr;
    switch (rec.type) {
    case POLYBEZIER:
    case POLYGON:
    case POLYLINE:
    case POLYBEZIERTO:
    case POLYLINETO:
        return CheckPoints(rec, false);
    case POLYBEZIER16:
    case POLYGON16:
    case POLYLINE16:
    case POLYBEZIERTO16:
    case POLYLINETO16:
        return CheckPoints(rec, true);
    case POLYDRAW:
    case POLYDRAW16: {
        const bool small = rec.type == POLYDRAW16;
        const uint32_t n = rec.U(24);
        return CheckPoints(rec, small) && rec.Has(28 + size_t(n) * (small ? 4 : 8), n, 1);
    }
    case POLYPOLYLINE:
    case POLYPOLYGON:
        return CheckPolyPoly(rec, false);
    case POLYPOLYLINE16:
    case POLYPOLYGON16:
        return CheckPolyPoly(rec, true);
    case SELECTOBJECT:
    case SELECTPALETTE:
        return slotOrStock(rec.U(8));
    case DELETEOBJECT:
    case CREATEPEN:
    case CREATEBRUSHINDIRECT:
    case RESIZEPALETTE:
        return slot(rec.U(8));
    case CREATEPALETTE:
        return slot(rec.U(8)) && rec.Has(16, Rd16(rec.p + 14), 4);
    case SETPALETTEENTRIES:
        return slot(rec.U(8)) && rec.Has(20, rec.U(16), 4);
    case EXTCREATEFONTINDIRECTW:
        return slot(rec.U(8)) && CheckFaceName(rec);
    case CREATEMONOBRUSH:
    case CREATEDIBPATTERNBRUSHPT:
        return slot(rec.U(8)) && CheckDib(rec, rec.U(16), rec.U(20), rec.U(24), rec.U(28));
    case EXTCREATEPEN:
        // The style entries, and the bits of a pattern pen when it has them.
        return slot(rec.U(8)) && rec.Has(52, rec.U(48), 4)
            && (rec.U(16) == 0 || (rec.Has(rec.U(12), rec.U(16), 1) && rec.Has(rec.U(20), rec.U(24), 1)));
    case FILLRGN:
        return slotOrStock(rec.U(28)) && CheckRegion(rec, 32, rec.U(24));
    case FRAMERGN:
        return slotOrStock(rec.U(28)) && CheckRegion(rec, 40, rec.U(24));
    case INVERTRGN:
    case PAINTRGN:
        return CheckRegion(rec, 28, rec.U(24));
    case EXTSELECTCLIPRGN:
        return rec.U(8) == 0 || CheckRegion(rec, 16, rec.U(8));
    case GDICOMMENT:
        return rec.Has(12, rec.U(8), 1);
    case BITBLT:
    case STRETCHBLT:
        // A blit without a source carries no DIB.
        return rec.U(84) == 0 || rec.U(88) == 0 || CheckDib(rec, rec.U(84), rec.U(88), rec.U(92), rec.U(96));
    case STRETCHDIBITS:
        return rec.U(48) == 0 || CheckDib(rec, rec.U(48), rec.U(52), rec.U(56), rec.U(60));
    case SETDIBITSTODEVICE: {
        std::vector<uint8_t> header;
        return DibBandHeader(rec, header);
    }
    case EXTTEXTOUTA:
    case EXTTEXTOUTW:
        return CheckText(rec);
    default:
        return true;
    }
}

}  // namespace platform::gdi
