// LZW decoding and encoding of GIF image data.
#include "engine/render/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/render/ImageFileIO.h"

namespace gif {

namespace {

// Turns GIF code streams into rows of pixel indices and pixels back into code streams. DecodeImage
// pulls variable-width codes through NextCode and NextDataByte, which unwrap the length-prefixed
// sub-blocks that Input supplies, and hands finished lines to LineWriter. Encoder runs the other
// way: Add matches pixel strings in a hash table, Output packs their codes into bits, and
// FlushPacket writes sub-blocks. Both sides must widen codes and reset tables at matching points,
// or the rest of the stream is misread.
constexpr int kMaxCodeBits = 12;
constexpr int kCodeCount = 1 << kMaxCodeBits;
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

// The decoder's tables and its position in the data sub-blocks.
struct DecoderState {
    uint16_t prefix[kCodeCount]{};
    BYTE suffix[kCodeCount]{};
    // One more than the table size: the prefix walk may push kCodeCount bytes before the chain's
    // first pixel goes on top.
    BYTE stack[kCodeCount + 1]{};
    BYTE block[256]{};
    int blockLeft = 0;  // bytes of block not yet used
    int blockPos = 0;
    int bitsLeft = 0;  // bits of current not yet used
    int current = 0;
    int codeSize = 0;
    bool terminator = false;
    bool ended = false;
};

// The next byte of the data sub-blocks; -1 when the data ends (an empty
// sub-block or the end of the stream).
int NextDataByte(Input& in, DecoderState& s)
{
    if (s.blockLeft == 0) {
        // Once the data has ended, nothing more is read, so the input stays just past the
        // terminator for the caller.
        if (s.ended)
            return -1;
        int size = in.Byte();
        if (size <= 0) {
            s.terminator = size == 0;
            s.ended = true;
            return -1;
        }
        // A short read still delivers the bytes it got; the end is noticed when the next size byte
        // is requested.
        size_t got = in.Read(s.block, size_t(size));
        if (got == 0) {
            s.ended = true;
            return -1;
        }
        s.blockLeft = int(got);
        s.blockPos = 0;
    }
    --s.blockLeft;
    return s.block[s.blockPos++];
}

// The next code of codeSize bits, least significant bit first; -1 when the
// data ends.
int NextCode(Input& in, DecoderState& s)
{
    if (s.bitsLeft == 0) {
        int b = NextDataByte(in, s);
        if (b < 0)
            return -1;
        s.current = b;
        s.bitsLeft = 8;
    }
    // The unused bits of current are its high ones. With 9-bit codes, the first takes 8 bits of
    // byte one and 1 bit of byte two, leaving 7, so the next starts at current >> 1.
    int code = s.current >> (8 - s.bitsLeft);
    while (s.codeSize > s.bitsLeft) {
        int b = NextDataByte(in, s);
        if (b < 0)
            return -1;
        s.current = b;
        code |= b << s.bitsLeft;
        s.bitsLeft += 8;
    }
    s.bitsLeft -= s.codeSize;
    return code & ((1 << s.codeSize) - 1);
}

}  // namespace

size_t Input::Read(BYTE* dst, size_t n)
{
    size_t done = 0;
    while (done < n) {
        if (m_nPos == m_nLen && !Fill())
            break;
        size_t k = std::min(n - done, m_nLen - m_nPos);
        std::memcpy(dst + done, m_buf + m_nPos, k);
        m_nPos += k;
        done += k;
    }
    return done;
}

bool Input::Skip(size_t n)
{
    // Reads and discards through the buffer instead of seeking, so it also works on streams that
    // cannot seek.
    while (n > 0) {
        if (m_nPos == m_nLen && !Fill())
            return false;
        size_t k = std::min(n, m_nLen - m_nPos);
        m_nPos += k;
        n -= k;
    }
    return true;
}

void Input::SkipSubBlocks()
{
    for (;;) {
        int size = Byte();
        if (size <= 0 || !Skip(size_t(size)))
            return;
    }
}

int64_t Input::Remaining() const
{
    long rest = m_pFile ? imagefile::RemainingBytes(m_pFile) : 0;
    if (rest < 0)
        return -1;
    // The file position is already past the buffered bytes, so the unread part of the buffer is
    // added.
    return int64_t(m_nLen - m_nPos) + rest;
}

// Discards the buffer, so call it only when m_nPos equals m_nLen. At the end both become 0, and
// later reads try again and fail the same way.
bool Input::Fill()
{
    m_nPos = 0;
    m_nLen = m_pFile ? std::fread(m_buf, 1, sizeof m_buf, m_pFile) : 0;
    return m_nLen > 0;
}

LineWriter::LineWriter(BYTE* bits, int rowBytes, int width, int height, bool interlaced)
    : m_pBits(bits)
    , m_nRowBytes(rowBytes)
    , m_nWidth(width)
    , m_nHeight(height)
    , m_bInterlaced(interlaced)
{
}

int LineWriter::Put(const BYTE* pixels, int length)
{
    if (m_nLine >= m_nHeight)
        return kLineOutside;
    if (length < 0 || length > m_nWidth)
        length = m_nWidth;
    std::memcpy(m_pBits + size_t(m_nHeight - 1 - m_nLine) * m_nRowBytes, pixels, size_t(length));
    if (!m_bInterlaced) {
        ++m_nLine;
        return 0;
    }
    m_nLine += kPassStep[m_nPass];
    while (m_nLine >= m_nHeight && m_nPass < 3) {
        ++m_nPass;
        m_nLine = kPassStart[m_nPass];
    }
    return 0;
}

int DecodeImage(Input& in, LineWriter& out, int lineWidth, int& badCodes, bool& terminatorRead)
{
    terminatorRead = false;
    int size = in.Byte();
    if (size < 2 || size > 9)
        return kDecodeBadCodeSize;
    std::unique_ptr<DecoderState> sp(new (std::nothrow) DecoderState);
    std::vector<BYTE> line;
    try {
        line.resize(size_t(lineWidth) + 1);
    } catch (const std::bad_alloc&) {
        return kDecodeNoMemory;
    }
    if (!sp)
        return kDecodeNoMemory;
    DecoderState& s = *sp;

    // For size 8: clear is 256, ending 257, the first table entry 258, and codes start 9 bits wide
    // with topSlot 512.
    const int clear = 1 << size;
    const int ending = clear + 1;
    const int newCodes = clear + 2;
    s.codeSize = size + 1;
    int topSlot = 1 << s.codeSize;
    int slot = newCodes;
    int oldCode = 0;
    int first = 0;
    BYTE* bufp = line.data();
    // lineWidth must be at least 1, since emit detects a full line by counting down to exactly 0.
    int bufLeft = lineWidth;
    int result = kDecodeOk;

    // Appends a pixel and passes on a full line. A negative result from Put ends the decoding,
    // which is how data beyond the last row is cut off.
    auto emit = [&](BYTE b) {
        *bufp++ = b;
        if (--bufLeft == 0) {
            int r = out.Put(line.data(), lineWidth);
            bufp = line.data();
            bufLeft = lineWidth;
            return r;
        }
        return 0;
    };

    for (;;) {
        int c = NextCode(in, s);
        if (c < 0 || c == ending)
            break;
        if (c == clear) {
            s.codeSize = size + 1;
            slot = newCodes;
            topSlot = 1 << s.codeSize;
            // Repeated clear codes count as one. The code after them stands for a single pixel and
            // adds no table entry, as there is no previous string to extend.
            do
                c = NextCode(in, s);
            while (c == clear);
            if (c < 0 || c == ending)
                break;
            if (c >= slot)
                c = 0;
            oldCode = first = c;
            if ((result = emit(BYTE(c))) < 0)
                break;
            continue;
        }
        int code = c;
        BYTE* top = s.stack;
        // A code equal to slot names the entry about to be made: the previous string plus its own
        // first pixel. Pixels 5 5 5 arrive as 5, 258; at 258 the stack gets first (5), then
        // oldCode (5), giving the two missing pixels.
        if (code >= slot) {
            if (code > slot)
                ++badCodes;
            code = oldCode;
            *top++ = BYTE(first);
        }
        // Walk the chain of prefixes; data that loops is not a picture.
        while (code >= newCodes) {
            if (top - s.stack >= kCodeCount) {
                result = kDecodeBadData;
                break;
            }
            *top++ = s.suffix[code];
            code = s.prefix[code];
        }
        if (result < 0)
            break;
        *top++ = BYTE(code);
        // The new entry is the previous string plus the first pixel of this one. A full table of
        // 4096 entries stays as it is until a clear code.
        if (slot < topSlot) {
            s.suffix[slot] = BYTE(first = code);
            s.prefix[slot++] = uint16_t(oldCode);
            oldCode = c;
        }
        // Widens as soon as the slots run out, for example to 10 bits when slot reaches 512; at 12
        // bits the width stays.
        if (slot >= topSlot && s.codeSize < kMaxCodeBits) {
            topSlot <<= 1;
            ++s.codeSize;
        }
        // The walk found the string's last pixel first, so popping the stack restores picture
        // order.
        while (top > s.stack) {
            if ((result = emit(*--top)) < 0)
                break;
        }
        if (result < 0)
            break;
    }
    // Data that stopped within a line still delivers the pixels it had; after an error the partial
    // line is dropped.
    if (result >= 0 && bufLeft != lineWidth)
        result = out.Put(line.data(), lineWidth - bufLeft);
    terminatorRead = s.terminator;
    return result;
}

// The code members build on m_nClearCode, so their declaration order in the class matters. With 9
// bits: clear 256, end 257, first free code 258, largest code 511.
Encoder::Encoder(FILE* file, int initialBits)
    : m_pFile(file)
    , m_nInitBits(initialBits)
    , m_nBits(initialBits)
    , m_nMaxCode((1 << initialBits) - 1)
    , m_nClearCode(1 << (initialBits - 1))
    , m_nEndCode(m_nClearCode + 1)
    , m_nFreeCode(m_nClearCode + 2)
    , m_keys(new int32_t[kHashSize])
    , m_codes(new uint16_t[kHashSize]())
{
    // The number of doublings that take the table size to 65536, from 8.
    int shift = 0;
    for (long fcode = kHashSize; fcode < 65536L; fcode *= 2)
        ++shift;
    // 5003 doubles four times to pass 65536, giving a shift of 4. The hash (c << 4) ^ ent then
    // stays below 4096, inside the table.
    m_nHashShift = 8 - shift;
    ClearHash();
}

Encoder::~Encoder() = default;

void Encoder::ClearHash()
{
    // Keys are never negative, so -1 marks a free slot. m_codes can keep old values because a code
    // is read only after its key matches.
    std::fill_n(m_keys.get(), kHashSize, -1);
}

void Encoder::ClearBlock()
{
    ClearHash();
    m_nFreeCode = m_nClearCode + 2;
    // Set before Output, which writes the clear code at the current width and only then returns to
    // the initial one.
    m_bClearFlag = true;
    Output(m_nClearCode);
}

void Encoder::Add(const BYTE* pixels, size_t count)
{
    size_t i0 = 0;
    // The first pixel only starts a string, after the opening clear code. m_nCurrent carries the
    // string across calls, so matches run on over row ends.
    if (m_nCurrent < 0) {
        if (count == 0)
            return;
        m_nCurrent = pixels[0];
        i0 = 1;
        Output(m_nClearCode);
    }
    int32_t* keys = m_keys.get();
    uint16_t* codes = m_codes.get();
    int ent = m_nCurrent;
    for (size_t n = i0; n < count; ++n) {
        int c = pixels[n];
        // ent is below 4096, so the pixel sits above its 12 bits and each pair has its own key.
        // Pixel 5 after string 5 gives key 20485 and slot 85.
        int32_t key = (int32_t(c) << kMaxBits) + ent;
        int i = (c << m_nHashShift) ^ ent;
        if (keys[i] == key) {
            ent = codes[i];
            continue;
        }
        if (keys[i] >= 0) {
            // A collision steps by a distance taken from the first slot: from 85, disp is 4918,
            // and 85 - 4918 + 5003 leads to 170.
            int disp = i == 0 ? 1 : kHashSize - i;
            bool found = false;
            for (;;) {
                i -= disp;
                if (i < 0)
                    i += kHashSize;
                if (keys[i] == key) {
                    found = true;
                    break;
                }
                if (keys[i] <= 0)
                    break;
            }
            if (found) {
                ent = codes[i];
                continue;
            }
        }
        // The longest known string is written before its extension is stored, because the decoder
        // can build that entry only after receiving this code.
        Output(ent);
        ent = c;
        if (m_nFreeCode < kMaxMaxCode) {
            codes[i] = uint16_t(m_nFreeCode++);
            keys[i] = key;
        } else {
            ClearBlock();
        }
    }
    m_nCurrent = ent;
}

// Call it once, after the last Add. The empty sub-block that closes the data is left to the
// caller.
void Encoder::End()
{
    if (m_nCurrent >= 0)
        Output(m_nCurrent);
    else
        Output(m_nClearCode);  // no pixels: an empty but well-formed stream
    Output(m_nEndCode);
}

void Encoder::Output(int code)
{
    m_nAccum &= (1u << m_nAccumBits) - 1;
    m_nAccum = m_nAccumBits > 0 ? m_nAccum | (uint32_t(code) << m_nAccumBits) : uint32_t(code);
    // Fewer than 8 bits remain between calls, so adding a code of up to 12 bits fits easily in the
    // 32-bit accumulator.
    m_nAccumBits += m_nBits;
    while (m_nAccumBits >= 8) {
        PutByte(BYTE(m_nAccum & 0xFF));
        m_nAccum >>= 8;
        m_nAccumBits -= 8;
    }
    // The next code is wider when the table outgrew this width, and back at
    // the initial width after a clear.
    if (m_nFreeCode > m_nMaxCode || m_bClearFlag) {
        if (m_bClearFlag) {
            m_nBits = m_nInitBits;
            m_nMaxCode = (1 << m_nBits) - 1;
            m_bClearFlag = false;
        } else {
            ++m_nBits;
            // At 12 bits the limit is 4096 instead of 4095, so a full table does not push the
            // width to 13.
            m_nMaxCode = m_nBits == kMaxBits ? kMaxMaxCode : (1 << m_nBits) - 1;
        }
    }
    if (code == m_nEndCode) {
        // The last partial byte is padded with zero bits.
        while (m_nAccumBits > 0) {
            PutByte(BYTE(m_nAccum & 0xFF));
            m_nAccum >>= 8;
            m_nAccumBits -= 8;
        }
        FlushPacket();
        if (std::fflush(m_pFile) != 0 || std::ferror(m_pFile))
            m_bOk = false;
    }
}

void Encoder::FlushPacket()
{
    // An empty packet must not be written: its zero length byte would read as the end of the image
    // data.
    if (m_nPacket == 0)
        return;
    BYTE count = BYTE(m_nPacket);
    if (std::fwrite(&count, 1, 1, m_pFile) != 1
        || std::fwrite(m_packet, 1, size_t(m_nPacket), m_pFile) != size_t(m_nPacket))
        m_bOk = false;
    m_nPacket = 0;
}

}  // namespace gif
