// CPictConverter: the text opcodes (font by number and by name, face, size)
// and the texts themselves, each appended as a text primitive that owns its
// own copy of the string.
#include "engine/shapes/PictConverter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/shapes/PictDataCursor.h"
#include "engine/shapes/PictOpcodes.h"

namespace {

constexpr int kOpLongText = 0x28;
constexpr int kOpDHText = 0x29;
constexpr int kOpDVText = 0x2A;
constexpr int kOpDHDVText = 0x2B;
constexpr int kOpFontName = 0x2C;
// Page units (0.1 mm) per point.
constexpr double kUnitsPerPoint = 3.5277777777777777;
// Text primitives carry the alignment of a text placed by its baseline.
constexpr int kBaselineAlignment = -1;
constexpr int kSystemFontSize = 12;

// The classic font numbers of the Macintosh system fonts.
const char* StockFontName(int nFont)
{
    static const char* const names[] = {"NewYork", "Geneva",    "Monaco",  "Venice", "London",
                                        "Athens",  "SanFran",   "Toronto", "Cairo",  "LosAngeles",
                                        "Times",   "Helvetica", "Courier", "Symbol", "Taliesin"};
    if (nFont >= 2 && nFont <= 16)
        return names[nFont - 2];
    return "UndefinedFont";
}

}  // namespace

void CPictConverter::SetFaceName(const char* pszFace)
{
    m_Text.m_strFaceName = pszFace;
}

void CPictConverter::TextAt(const CDPoint& position, CPictDataCursor& in)
{
    const size_t nCount = in.U8();
    const BYTE* pChars = in.Take(nCount);
    m_Text.m_Position = position;
    m_Text.m_crColor = m_Style.m_crFill;
    m_Text.m_nAlign = kBaselineAlignment;
    m_Text.SetTextA(reinterpret_cast<const char*>(pChars), nCount);
    // The appended copy holds a string of its own.
    Check(AddText(m_Text));
}

int CPictConverter::PlayTextOpcode(int nOpcode, CPictDataCursor& in)
{
    switch (nOpcode) {
    case kOpTxFont: {
        const int nFont = in.S16();
        const auto it = m_FontNames.find(nFont);
        SetFaceName(it != m_FontNames.end() ? it->second.c_str() : StockFontName(nFont));
        break;
    }
    case kOpTxFace: {
        // Bold, italic and underline keep their bits; outline, shadow,
        // condense and extend move up past the strike-out bit.
        const int nFace = in.U8();
        m_Text.m_nStyle = BYTE((nFace & 0x07) | ((nFace & 0xF8) << 1));
        break;
    }
    case kOpTxSize: {
        // Size 0 is the system font's size; the others are picture units.
        const int nSize = in.S16();
        m_Text.m_nSize = nSize > 0 ? std::max(1, int(nSize * m_dPictScale / kUnitsPerPoint))
                                   : kSystemFontSize;
        break;
    }
    case kOpLongText: {
        const int v = in.S16();
        const int h = in.S16();
        m_TextLocation = ToPage(h, v);
        TextAt(m_TextLocation, in);
        break;
    }
    case kOpDHText:
    case kOpDVText:
    case kOpDHDVText: {
        const int dh = nOpcode == kOpDVText ? 0 : in.U8();
        const int dv = nOpcode == kOpDHText ? 0 : in.U8();
        m_TextLocation.x += dh * m_dPictScale;
        m_TextLocation.y += dv * m_dPictScale;
        TextAt(m_TextLocation, in);
        break;
    }
    case kOpFontName: {
        const size_t nLength = in.U16();
        const BYTE* pData = in.Take(nLength);
        CPictDataCursor data(pData, pData + nLength);
        const int nFont = data.S16();
        const size_t nName = data.U8();
        const BYTE* pName = data.Take(nName);
        std::string name(reinterpret_cast<const char*>(pName), nName);
        // A name stops at a zero byte, as the face name will.
        name.resize(std::strlen(name.c_str()));
        m_FontNames[nFont] = name;
        SetFaceName(name.c_str());
        m_TextLocation = CDPoint();
        break;
    }
    default:
        break;
    }
    return 1;
}
