// PictBuilder: writes PICT version 2 files byte by byte for the converter's
// tests and the fuzzer's seeds: the 512-byte file header, picSize and frame,
// the version and header opcodes (with a resolution), the opcodes a test
// gives, and OpEndPic.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ByteRecord.h"

namespace picttest {

class PictBuilder {
public:
    // A frame of top, left, bottom, right and the horizontal and vertical
    // resolution of the extended header.
    explicit PictBuilder(int nTop = 0, int nLeft = 0, int nBottom = 100, int nRight = 100, int nDpi = 72)
    {
        m_bytes.Fill(512, 0).U16Be(0);
        Rect(nTop, nLeft, nBottom, nRight);
        m_bytes.U16Be(0x0011).U16Be(0x02FF).U16Be(0x0C00).U16Be(0xFFFE).U16Be(0);
        m_bytes.U16Be(unsigned(nDpi)).U16Be(0).U16Be(unsigned(nDpi)).U16Be(0);
        Rect(nTop, nLeft, nBottom, nRight);
        m_bytes.U32Be(0);
    }

    PictBuilder& Op(unsigned nOpcode) { return W(nOpcode); }
    PictBuilder& W(int v)
    {
        m_bytes.U16Be(unsigned(v) & 0xFFFF);
        return *this;
    }
    PictBuilder& L(uint32_t v)
    {
        m_bytes.U32Be(v);
        return *this;
    }
    PictBuilder& B(int v)
    {
        m_bytes.U8(unsigned(v) & 0xFF);
        return *this;
    }
    PictBuilder& Words(std::initializer_list<int> words)
    {
        for (int w : words)
            W(w);
        return *this;
    }
    PictBuilder& Bytes(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            B(b);
        return *this;
    }
    PictBuilder& Raw(const std::vector<unsigned char>& bytes)
    {
        m_bytes.Raw(bytes.data(), bytes.size());
        return *this;
    }
    // A point is stored v, h.
    PictBuilder& Pt(int h, int v) { return W(v).W(h); }
    PictBuilder& Rect(int nTop, int nLeft, int nBottom, int nRight)
    {
        return W(nTop).W(nLeft).W(nBottom).W(nRight);
    }
    // A count byte and the characters (PadToWord ends the opcode's data on
    // a word).
    PictBuilder& Pascal(std::string_view text)
    {
        B(int(text.size()));
        m_bytes.Text(text);
        return *this;
    }
    PictBuilder& PadToWord()
    {
        if (m_bytes.Size() % 2 != 0)
            B(0);
        return *this;
    }
    PictBuilder& End() { return Op(0x00FF); }

    const std::string& Str() const { return m_bytes.Str(); }
    std::vector<unsigned char> Vector() const { return m_bytes.Vector(); }
    size_t Size() const { return m_bytes.Size(); }

private:
    bytetest::ByteRecord m_bytes;
};

}  // namespace picttest
