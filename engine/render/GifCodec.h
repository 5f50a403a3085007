// The GIF format's LZW coding, private to the image layer: a buffered byte
// input, the decoder with the line writer that places decoded lines
// (interlaced or not) into an 8-bit bottom-up image, and the encoder that
// writes a GIF87a image's data sub-blocks. Each load or save makes its own
// objects: nothing is shared between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/base/WinTypes.h"

namespace gif {

// Results of DecodeImage.
constexpr int kDecodeOk = 0;
constexpr int kDecodeNoMemory = -10;
constexpr int kDecodeBadCodeSize = -20;
constexpr int kDecodeBadData = -30;  // a code chain longer than the table
constexpr int kLineOutside = -1;     // the line writer has no row left

// Bytes of a stream, read in chunks of 16384.
class Input {
public:
    explicit Input(FILE* file)
        : m_pFile(file)
    {
    }
    // The next byte, or -1 at the end of the data.
    int Byte()
    {
        if (m_nPos == m_nLen && !Fill())
            return -1;
        return m_buf[m_nPos++];
    }
    // Reads up to n bytes; returns the count read.
    size_t Read(BYTE* dst, size_t n);
    // Skips n bytes; false when the data ends first.
    bool Skip(size_t n);
    // Skips data sub-blocks up to and including the empty one.
    void SkipSubBlocks();
    // The bytes from here to the end of the data; -1 when the stream cannot
    // tell (it is not seekable).
    int64_t Remaining() const;

private:
    bool Fill();

    FILE* m_pFile;  // not owned
    BYTE m_buf[16384];
    size_t m_nPos = 0;
    size_t m_nLen = 0;
};

// Places decoded lines into the rows of an 8-bit bottom-up image: the first
// line is the top row of the picture (the last row of the pixel array). An
// interlaced image takes its lines in the four GIF passes (every 8th line
// from 0, every 8th from 4, every 4th from 2, every 2nd from 1); passes that
// start below the picture are skipped, so short pictures keep every row.
class LineWriter {
public:
    LineWriter(BYTE* bits, int rowBytes, int width, int height, bool interlaced);
    // Copies a line (length < 0: the image width) to its row; kLineOutside
    // when all rows are written.
    int Put(const BYTE* pixels, int length);

private:
    BYTE* m_pBits;  // not owned
    int m_nRowBytes;
    int m_nWidth;
    int m_nHeight;
    bool m_bInterlaced;
    int m_nLine = 0;  // picture line (0 = top) of the next line
    int m_nPass = 0;
};

// Decodes one image's data: the minimum code size byte and the sub-blocks.
// Damaged data stops the decoding and leaves what was decoded. lineWidth is
// the image width; badCodes counts codes beyond the table. terminatorRead
// tells whether the empty sub-block that ends the data was consumed.
int DecodeImage(Input& in, LineWriter& out, int lineWidth, int& badCodes, bool& terminatorRead);

// The LZW encoder of GIF data (codes of 9 up to 12 bits over 8-bit pixels,
// a clear code whenever the 4096-entry table is full), writing 254-byte
// sub-blocks to a stream. Feed it the pixels in file order with Add and
// close with End; Ok reports whether every write succeeded.
class Encoder {
public:
    Encoder(FILE* file, int initialBits = 9);
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Add(const BYTE* pixels, size_t count);
    // Writes the last code, the end code and the last packet.
    void End();
    bool Ok() const { return m_bOk; }

private:
    void Output(int code);
    void ClearBlock();
    void ClearHash();
    void PutByte(BYTE b)
    {
        m_packet[m_nPacket++] = b;
        if (m_nPacket >= kPacketBytes)
            FlushPacket();
    }
    void FlushPacket();

    static constexpr int kHashSize = 5003;
    static constexpr int kMaxBits = 12;
    static constexpr int kMaxMaxCode = 1 << kMaxBits;
    static constexpr int kPacketBytes = 254;

    FILE* m_pFile;  // not owned
    int m_nInitBits;
    int m_nBits;
    int m_nMaxCode;
    int m_nClearCode;
    int m_nEndCode;
    int m_nFreeCode;
    bool m_bClearFlag = false;
    uint32_t m_nAccum = 0;
    int m_nAccumBits = 0;
    int m_nCurrent = -1;  // code of the string so far; -1 before the first pixel
    int m_nHashShift = 0;
    bool m_bOk = true;
    std::unique_ptr<int32_t[]> m_keys;
    std::unique_ptr<uint16_t[]> m_codes;
    BYTE m_packet[256];
    int m_nPacket = 0;
};

}  // namespace gif
