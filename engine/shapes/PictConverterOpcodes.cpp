// CPictConverter::PlayOpcode: the opcode table (what each opcode does and
// how long its data is) and the opcodes of the drawing state: patterns,
// pen, colours, origin and comments.
#include "engine/shapes/PictConverter.h"

#include <cmath>

#include "engine/render/FillPatterns.h"
#include "engine/shapes/PictDataCursor.h"
#include "engine/shapes/PictOpcodes.h"

namespace {

// Plays one opcode per call: PlayOpcode puts a cursor on the data, hands it to the handler for
// that opcode's range, and turns the distance the cursor moved into the step to the next opcode.
// The state opcodes draw nothing; they leave colours, pen weight, pattern numbers, oval size and
// the line-skipping flag in members that later figure and bitmap opcodes read. So opcodes have to
// be played in picture order. CPictDataEnded is not caught here and passes to the caller.
constexpr int kOpNop = 0x00;
constexpr int kOpClip = 0x01;
constexpr int kOpBkPat = 0x02;
constexpr int kOpTxMode = 0x05;
constexpr int kOpSpExtra = 0x06;
constexpr int kOpPnSize = 0x07;
constexpr int kOpPnMode = 0x08;
constexpr int kOpPnPat = 0x09;
constexpr int kOpFillPat = 0x0A;
constexpr int kOpOvSize = 0x0B;
constexpr int kOpOrigin = 0x0C;
constexpr int kOpFgColor = 0x0E;
constexpr int kOpBkColor = 0x0F;
constexpr int kOpTxRatio = 0x10;
constexpr int kOpVersion = 0x11;
constexpr int kOpBkPixPat = 0x12;
constexpr int kOpPnPixPat = 0x13;
constexpr int kOpFillPixPat = 0x14;
constexpr int kOpPnLocHFrac = 0x15;
constexpr int kOpChExtra = 0x16;
constexpr int kOpRGBFgCol = 0x1A;
constexpr int kOpRGBBkCol = 0x1B;
constexpr int kOpHiliteMode = 0x1C;
constexpr int kOpHiliteColor = 0x1D;
constexpr int kOpDefHilite = 0x1E;
constexpr int kOpOpColor = 0x1F;
constexpr int kOpShortLineFrom = 0x23;
constexpr int kOpShortComment = 0xA0;
constexpr int kOpLongComment = 0xA1;
constexpr int kOpEndPic = 0xFF;
constexpr int kOpVersion2 = 0x02FF;
// Comments that bracket text which the picture also draws as lines.
constexpr int kCommentTextBegin = 150;
constexpr int kCommentTextEnd = 151;
// A dither pixel pattern holds an old pattern and an RGB colour only.
constexpr int kDitherPattern = 2;

// The classic QuickDraw colour numbers.
COLORREF ClassicColor(uint32_t nColor, COLORREF fallback)
{
    // Both callers pass the current colour as fallback, so an unknown number leaves that colour as
    // it was.
    switch (nColor) {
    case 33:
        return RGB(0, 0, 0);
    case 30:
        return RGB(255, 255, 255);
    case 205:
        return RGB(255, 0, 0);
    case 341:
        return RGB(0, 255, 0);
    case 409:
        return RGB(0, 0, 255);
    case 273:
        return RGB(0, 255, 255);
    case 137:
        return RGB(255, 0, 255);
    case 69:
        return RGB(255, 255, 0);
    default:
        return fallback;
    }
}

// The high bytes of a 16-bit RGB colour.
COLORREF ReadRgbColor(CPictDataCursor& in)
{
    // Three statements fix the reading order; within one expression C++ could evaluate the reads
    // in any order. 0xFFFF becomes 255.
    const int r = in.U16() >> 8;
    const int g = in.U16() >> 8;
    const int b = in.U16() >> 8;
    return RGB(r, g, b);
}

int ReadPatternCode(CPictDataCursor& in)
{
    return FindNearestStockPattern(in.Take(8));
}

}  // namespace

int CPictConverter::PlayOpcode(int nOpcode, const BYTE* pOpcode)
{
    if (pOpcode == nullptr || m_pDataEnd == nullptr || pOpcode >= m_pDataEnd)
        return kPlayFailed;
    // A shape appends its style before its figure, so an open line path must be closed first. A
    // long comment appends nothing, so a path runs on across it.
    if (nOpcode != kOpLineFrom && nOpcode != kOpShortLineFrom && nOpcode != kOpLongComment)
        EndLineFigure();
    CPictDataCursor in(pOpcode, m_pDataEnd);
    in.Skip(2);

    // The families answer 1 when the cursor stands after the opcode's data.
    int nResult = 0;
    // Gaps between the ranges, such as 0x24 to 0x27 or 0x92 to 0x97, fall through to
    // PlayStateOpcode, which steps over their data.
    if (nOpcode >= 0x20 && nOpcode <= 0x23)
        nResult = PlayLineOpcode(nOpcode, in);
    else if (nOpcode >= 0x28 && nOpcode <= 0x2C)
        nResult = PlayTextOpcode(nOpcode, in);
    else if (nOpcode >= 0x30 && nOpcode <= 0x8F)
        nResult = PlayShapeOpcode(nOpcode, in);
    else if (nOpcode == 0x90 || nOpcode == 0x91 || (nOpcode >= 0x98 && nOpcode <= 0x9B))
        nResult = PlayPixelMapOpcode(nOpcode, in);
    else
        nResult = PlayStateOpcode(nOpcode, in);
    if (nResult <= 0)
        return nResult;
    // The count includes the two opcode bytes. A long comment with 5 bytes of data takes 2 + 2 + 2
    // + 5 = 11 bytes and answers 12.
    const size_t nBytes = size_t(in.Position() - pOpcode);
    // The next opcode starts on a word.
    return int(nBytes + (nBytes & 1));
}

void CPictConverter::SkipRegion(CPictDataCursor& in)
{
    // The size counts its own two bytes: 10 leaves 8 to skip. Below 2 the unsigned subtraction
    // would wrap round.
    const size_t nSize = in.U16();
    if (nSize < 2)
        throw CPictDataEnded{};
    in.Skip(nSize - 2);
}

// Each case must consume its opcode's data even when the value goes unused, because PlayOpcode
// takes the opcode's length from the cursor.
int CPictConverter::PlayStateOpcode(int nOpcode, CPictDataCursor& in)
{
    switch (nOpcode) {
    case kOpNop:
    case kOpHiliteMode:
    case kOpDefHilite:
        break;
    case kOpClip:
        SkipRegion(in);
        break;
    case kOpBkPat:
        m_nBackPattern = ReadPatternCode(in);
        break;
    case kOpPnPat:
        m_nPenPattern = ReadPatternCode(in);
        break;
    case kOpFillPat:
        m_nFillPattern = ReadPatternCode(in);
        break;
    case kOpTxFont:
    case kOpTxFace:
    case kOpTxSize:
        return PlayTextOpcode(nOpcode, in);
    case kOpTxMode:
    case kOpPnMode:
    case kOpPnLocHFrac:
    case kOpChExtra:
        in.Skip(2);
        break;
    case kOpSpExtra:
        in.Skip(4);
        break;
    case kOpOvSize:
        // A point (v, h): the height and width of the corner ovals.
        m_nOvalHeight = in.S16();
        // Kept unscaled in picture units; RoundRectFigure drops the signs, cuts them to the
        // rectangle and scales them.
        m_nOvalWidth = in.S16();
        break;
    // Only the pen's height sets the weight. At scale 0.25 a pen of 1 gives 0.25, which rounds to
    // 0 and is raised to 1, since AppendVerbStyle uses weight 0 for no outline. A pen of 0 stays
    // 0.
    case kOpPnSize: {
        const int v = in.S16();
        in.Skip(2);
        const double dWeight = v * m_dPictScale;
        const double dRounded = std::round(dWeight);
        m_Style.m_nLineWeight = dRounded == 0.0 && dWeight != 0.0 ? 1 : int(dRounded);
        break;
    }
    // Unlike a point, this data has h before v. Shifts add up, in page units: dh 10 at scale 0.5
    // lowers x by 5.
    case kOpOrigin: {
        const int dh = in.S16();
        const int dv = in.S16();
        m_Offset.x -= dh * m_dPictScale;
        m_Offset.y -= dv * m_dPictScale;
        break;
    }
    case kOpFgColor: {
        const COLORREF color = ClassicColor(in.U32(), m_Style.m_crFill);
        m_Style.m_crFill = color;
        m_Style.m_crLine = color;
        break;
    }
    // The background colour lives in m_crFillPattern: erase swaps it with the fill colour, and bit
    // maps use it for their clear bits.
    case kOpBkColor:
        m_Style.m_crFillPattern = ClassicColor(in.U32(), m_Style.m_crFillPattern);
        break;
    case kOpTxRatio:
        in.Skip(8);
        break;
    case kOpVersion:
        in.Skip(2);
        break;
    // These are only stepped over, so the pattern numbers from the plain pattern opcodes stay in
    // force.
    case kOpBkPixPat:
    case kOpPnPixPat:
    case kOpFillPixPat:
        SkipPixPat(in);
        break;
    case kOpRGBFgCol: {
        const COLORREF color = ReadRgbColor(in);
        m_Style.m_crFill = color;
        m_Style.m_crLine = color;
        break;
    }
    case kOpRGBBkCol:
        m_Style.m_crFillPattern = ReadRgbColor(in);
        break;
    case kOpHiliteColor:
    case kOpOpColor:
        in.Skip(6);
        break;
    case kOpShortComment:
        if (in.U16() == kCommentTextEnd)
            m_bSkipLines = 0;
        break;
    // Only the long form opens the text bracket and only the short form closes it. In between,
    // PlayLineOpcode still moves the pen but appends no lines.
    case kOpLongComment: {
        const int nKind = in.U16();
        in.Skip(in.U16());
        if (nKind == kCommentTextBegin)
            m_bSkipLines = 1;
        break;
    }
    case kOpEndPic:
        return kPlayEnd;
    // Needs its own case: the 0x0200 to 0x0BFF range below would skip 4 bytes instead of 2.
    case kOpVersion2:
        in.Skip(2);
        break;
    default:
        // Reserved opcodes, with the data lengths QuickDraw gives them so
        // that a reader can step over them.
        if ((nOpcode >= 0x24 && nOpcode <= 0x2F) || (nOpcode >= 0x92 && nOpcode <= 0x97)
            || (nOpcode >= 0x9C && nOpcode <= 0x9F) || (nOpcode >= 0xA2 && nOpcode <= 0xAF))
            in.Skip(in.U16());
        else if (nOpcode >= 0xD0 && nOpcode <= 0xFE)
            in.Skip(in.U32());
        else if (nOpcode >= 0x0100 && nOpcode <= 0x01FF)
            in.Skip(2);
        else if (nOpcode >= 0x0200 && nOpcode <= 0x0BFF)
            in.Skip(4);
        else if (nOpcode >= 0x0C00 && nOpcode <= 0x7EFF)
            in.Skip(24);
        else if (nOpcode >= 0x7F00 && nOpcode <= 0x7FFF)
            in.Skip(254);
        else if (nOpcode >= 0x8100)
            in.Skip(in.U32());
        // 0x17 to 0x19, 0xB0 to 0xCF and 0x8000 to 0x80FF have no data.
        break;
    }
    return 1;
}

// The record gives no total length, so it is walked field by field, and the pixels are unpacked
// into a scratch buffer just to bring the cursor past them.
void CPictConverter::SkipPixPat(CPictDataCursor& in)
{
    const int nType = in.U16();
    in.Skip(8);
    if (nType == kDitherPattern) {
        in.Skip(6);
        return;
    }
    // A full pixel pattern: its pixel map, colour table and packed pixels.
    const int nRowBytes = in.U16() & 0x7FFF;
    const int nTop = in.S16();
    const int nLeft = in.S16();
    const int nBottom = in.S16();
    const int nRight = in.S16();
    in.Skip(2);  // pmVersion
    CPixelLayout layout;
    layout.nPackType = in.U16();
    in.Skip(4 + 8 + 2);  // packSize, resolutions, pixelType
    layout.nBitsPerPixel = in.U16();
    layout.nComponents = in.U16();
    in.Skip(2 + 12);  // cmpSize, planeBytes, pmTable, pmReserved
    in.Skip(4 + 2);   // ctSeed, ctFlags
    // Holds the entry count less one: 1 means two entries, 16 bytes, and 0xFFFF reads as -1, an
    // empty table.
    const int nLastEntry = int16_t(in.U16());
    if (nLastEntry > 255)
        throw CPictDataEnded{};
    in.Skip(size_t(nLastEntry + 1) * 8);
    layout.nRowBytes = nRowBytes;
    layout.nWidth = nRight - nLeft;
    layout.nHeight = nBottom - nTop;
    std::vector<BYTE> pixels;
    // With no result to return, a failed unpack is reported by throwing, where PlayPixelMapOpcode
    // returns kPlayFailed.
    if (!UnpackPixels(in, layout, pixels))
        throw CPictDataEnded{};
}
