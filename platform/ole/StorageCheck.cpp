// The structural check of a compound file before libgsf reads it. Every
// count and index comes from the file, so each is checked against what the
// file holds before it is used; tables are sized by the file's own length.
#include "platform/ole/StorageCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::storage {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMaxRegular = 0xFFFFFFFA;
constexpr size_t kHeaderSize = 512;
constexpr size_t kDirEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;
// libgsf walks the directory's links recursively, and its writer links all
// the elements of a storage in one list: a storage of n elements needs n
// levels of libgsf's stack (a few hundred bytes each). Beyond this depth a
// directory could exhaust the stack.
constexpr size_t kMaxLinkDepth = 16384;
// libgsf keeps each storage's elements in a sorted list, which takes time
// in the square of their number: more elements than any document holds are
// refused rather than read for minutes.
constexpr size_t kMaxEntries = 32768;

uint32_t Get32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

class CChecker {
public:
    CChecker(int fd, size_t nSize)
        : m_fd(fd)
        , m_nSize(nSize)
    {
    }

    bool Run()
    {
        BYTE h[kHeaderSize];
        if (m_nSize < kHeaderSize || !ReadAt(0, h, kHeaderSize))
            return false;
        if (Get16(h + 28) != 0xFFFE)
            return false;
        const uint16_t shift = Get16(h + 30);
        if (shift != 9 && shift != 12)
            return false;
        if (Get16(h + 32) != 6)
            return false;
        m_nSectorSize = size_t(1) << shift;
        // Sector n starts at (n + 1) * size; a partial last sector counts.
        m_nSectors = (m_nSize - kHeaderSize + m_nSectorSize - 1) / m_nSectorSize;
        m_nCutoff = Get32(h + 56);
        return ReadFat(h) && ReadDirectory(Get32(h + 48)) && ReadMiniFat(Get32(h + 60)) && CheckEntries();
    }

private:
    bool ReadAt(size_t offset, BYTE* out, size_t len) const
    {
        for (size_t done = 0; done < len;) {
            const ssize_t n = ::pread(m_fd, out + done, len - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // The bytes of sector n; false when it lies beyond the file. A last
    // sector cut short is read as far as it goes (zeros beyond).
    bool SectorBytes(uint32_t n, std::vector<BYTE>& out) const
    {
        if (n >= m_nSectors)
            return false;
        const size_t start = kHeaderSize + size_t(n) * m_nSectorSize;
        const size_t len = std::min(m_nSectorSize, m_nSize - start);
        out.assign(m_nSectorSize, 0);
        return ReadAt(start, out.data(), len);
    }

    bool ReadFat(const BYTE* h)
    {
        const uint32_t nFat = Get32(h + 44);
        uint32_t nDifat = Get32(h + 72);
        if (nFat > m_nSectors || nDifat > m_nSectors)
            return false;
        std::vector<uint32_t> fatSectors;
        for (int i = 0; i < 109 && fatSectors.size() < nFat; ++i)
            fatSectors.push_back(Get32(h + 76 + 4 * i));
        uint32_t next = Get32(h + 68);
        std::vector<BYTE> sector;
        const size_t perDifat = m_nSectorSize / 4 - 1;
        while (fatSectors.size() < nFat) {
            if (nDifat-- == 0 || !SectorBytes(next, sector))
                return false;
            for (size_t i = 0; i < perDifat && fatSectors.size() < nFat; ++i)
                fatSectors.push_back(Get32(sector.data() + 4 * i));
            next = Get32(sector.data() + 4 * perDifat);
        }
        m_fat.reserve(size_t(nFat) * (m_nSectorSize / 4));
        for (uint32_t s : fatSectors) {
            if (!SectorBytes(s, sector))
                return false;
            for (size_t i = 0; i < m_nSectorSize / 4; ++i)
                m_fat.push_back(Get32(sector.data() + 4 * i));
        }
        return true;
    }

    // Follows a chain from start through table, which indexes units (sectors
    // or mini sectors) below nUnits. Fails on an index out of range, a unit
    // that another chain (or this one: a loop) holds already, or a chain that
    // does not end; gives the chain's units. Every unit belongs to one chain
    // at most, so all chains together take time in proportion to the file.
    static bool Chain(const std::vector<uint32_t>& table, std::vector<bool>& used, uint32_t start,
                      std::vector<uint32_t>& units)
    {
        units.clear();
        for (uint32_t n = start; n != kEndOfChain;) {
            if (n >= used.size() || n >= table.size() || used[n])
                return false;
            used[n] = true;
            units.push_back(n);
            n = table[n];
            if (n > kMaxRegular && n != kEndOfChain)
                return false;
        }
        return true;
    }
    bool SectorChain(uint32_t start, std::vector<uint32_t>& units)
    {
        if (m_used.empty())
            m_used.assign(m_nSectors, false);
        return Chain(m_fat, m_used, start, units);
    }

    bool ReadDirectory(uint32_t first)
    {
        std::vector<uint32_t> sectors;
        if (!SectorChain(first, sectors) || sectors.empty())
            return false;
        std::vector<BYTE> sector;
        m_dir.reserve(sectors.size() * m_nSectorSize);
        for (uint32_t s : sectors) {
            if (!SectorBytes(s, sector))
                return false;
            m_dir.insert(m_dir.end(), sector.begin(), sector.end());
        }
        m_nEntries = m_dir.size() / kDirEntrySize;
        return m_nEntries > 0 && Entry(0)[66] == 5;  // the root entry
    }

    bool ReadMiniFat(uint32_t first)
    {
        if (first == kEndOfChain || first == kFree)
            return true;
        std::vector<uint32_t> sectors;
        if (!SectorChain(first, sectors))
            return false;
        std::vector<BYTE> sector;
        m_miniFat.reserve(sectors.size() * (m_nSectorSize / 4));
        for (uint32_t s : sectors) {
            if (!SectorBytes(s, sector))
                return false;
            for (size_t i = 0; i < m_nSectorSize / 4; ++i)
                m_miniFat.push_back(Get32(sector.data() + 4 * i));
        }
        return true;
    }

    const BYTE* Entry(size_t i) const { return m_dir.data() + i * kDirEntrySize; }

    // The links of the directory stay in range and form a tree (no entry
    // reached twice, the root without siblings) that is not too deep to
    // walk; every stream's chain holds its length.
    bool CheckEntries()
    {
        // The mini stream is the root entry's chain.
        const BYTE* root = Entry(0);
        std::vector<uint32_t> miniStream;
        const uint64_t rootSize = Get32(root + 120);
        if (rootSize > 0) {
            if (!SectorChain(Get32(root + 116), miniStream) || miniStream.size() * m_nSectorSize < rootSize)
                return false;
        }
        std::vector<bool> usedMini((rootSize + kMiniSectorSize - 1) / kMiniSectorSize, false);

        std::vector<bool> seen(m_nEntries, false);
        std::vector<std::pair<uint32_t, size_t>> stack = {{0, 1}};  // entry, depth
        seen[0] = true;
        size_t nReached = 0;
        std::vector<uint32_t> units;
        while (!stack.empty()) {
            const auto [index, depth] = stack.back();
            stack.pop_back();
            if (depth > kMaxLinkDepth || ++nReached > kMaxEntries)
                return false;
            const BYTE* e = Entry(index);
            const BYTE type = e[66];
            if (type != 1 && type != 2 && type != 5)
                return false;
            const uint16_t nameBytes = Get16(e + 64);
            if (nameBytes > 64 || nameBytes % 2 != 0)
                return false;
            // The root has no siblings: libgsf reads a root's siblings into
            // entries that no storage holds, and never frees them.
            if (index == 0 && (Get32(e + 68) != kNoStream || Get32(e + 72) != kNoStream))
                return false;
            if (type == 2) {
                // Only the low 32 bits count in 512-byte-sector files.
                const uint64_t size =
                    m_nSectorSize == 512 ? Get32(e + 120) : (uint64_t(Get32(e + 124)) << 32 | Get32(e + 120));
                if (size > m_nSize)
                    return false;
                const uint32_t start = Get32(e + 116);
                if (size >= m_nCutoff) {
                    if (!SectorChain(start, units) || units.size() * m_nSectorSize < size)
                        return false;
                } else if (size > 0) {
                    if (!Chain(m_miniFat, usedMini, start, units) || units.size() * kMiniSectorSize < size)
                        return false;
                }
            }
            const uint32_t links[3] = {Get32(e + 68), Get32(e + 72), type == 2 ? kNoStream : Get32(e + 76)};
            for (uint32_t link : links) {
                if (link == kNoStream)
                    continue;
                if (link >= m_nEntries || seen[link])
                    return false;
                seen[link] = true;
                stack.emplace_back(link, depth + 1);
            }
        }
        return true;
    }

    int m_fd;
    size_t m_nSize;
    size_t m_nSectorSize = 512;
    size_t m_nSectors = 0;
    uint32_t m_nCutoff = 4096;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<BYTE> m_dir;
    std::vector<bool> m_used;  // sectors that a chain holds
    size_t m_nEntries = 0;
};

}  // namespace

bool CheckCompoundStructure(int fd, size_t nSize)
{
    return CChecker(fd, nSize).Run();
}

}  // namespace platform::storage
