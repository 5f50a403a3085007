// CEmfConverter: the object table, stock objects, the colours, and the
// current pen, brush and font as the style and text record. The style is
// appended lazily, before the next figure that draws with it.
#include "engine/shapes/EmfConverter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/FillPatterns.h"
#include "engine/shapes/EmfRecordReader.h"
#include "platform/base/CodePage.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"

namespace {

constexpr uint32_t kEmrSetTextColor = 24;
constexpr uint32_t kEmrSetBkColor = 25;
constexpr uint32_t kEmrSelectObject = 37;
constexpr uint32_t kEmrCreatePen = 38;
constexpr uint32_t kEmrCreateBrushIndirect = 39;
constexpr uint32_t kEmrDeleteObject = 40;
constexpr uint32_t kEmrExtCreateFontIndirectW = 82;
constexpr uint32_t kEmrCreateMonoBrush = 93;
constexpr uint32_t kEmrExtCreatePen = 95;
constexpr uint32_t kStockFlag = 0x80000000u;

// The line-pattern code of a pen style.
int MapPenStyle(uint32_t nStyle)
{
    switch (nStyle & 0xF) {
    case PS_DASH:
        return 2;
    case PS_DOT:
        return 5;
    case PS_DASHDOT:
        return 3;
    case PS_DASHDOTDOT:
        return 4;
    case PS_NULL:
        return 0;
    default:
        return 1;
    }
}

// The first fill code of the hatched patterns: HS_HORIZONTAL is code 2.
constexpr int kFirstHatchCode = 2;

}  // namespace

void CEmfConverter::SendStyle()
{
    if (m_bStyleSent)
        return;
    Appended(AddStyle(m_Style));
    m_bStyleSent = 1;
}

bool CEmfConverter::PlayObjectRecord(const CEmfRecordReader& rec)
{
    switch (rec.Type()) {
    case kEmrCreatePen:
    case kEmrCreateBrushIndirect:
    case kEmrExtCreateFontIndirectW:
    case kEmrCreateMonoBrush:
    case kEmrExtCreatePen: {
        const uint32_t nIndex = rec.U32(8);
        if (nIndex < m_Objects.size())
            m_Objects[nIndex].assign(rec.At(0), rec.At(0) + rec.Size());
        return true;
    }
    case kEmrDeleteObject: {
        const uint32_t nIndex = rec.U32(8);
        if (nIndex < m_Objects.size())
            std::vector<BYTE>().swap(m_Objects[nIndex]);
        return true;
    }
    case kEmrSetTextColor:
        m_Text.m_crColor = rec.U32(8) & 0xFFFFFF;
        // A hatched brush keeps its own line colour.
        if ((m_Style.m_nFillPattern != 1 || m_bMonoBrush) && !m_bHatchBrush) {
            m_Style.m_crFill = m_Text.m_crColor;
            m_bStyleSent = 0;
        }
        return true;
    case kEmrSetBkColor:
        m_crBackground = rec.U32(8) & 0xFFFFFF;
        m_Style.m_crFillPattern = m_crBackground;
        m_bStyleSent = 0;
        return true;
    case kEmrSelectObject: {
        const int32_t bSentBefore = m_bStyleSent;
        const uint32_t nIndex = rec.U32(8);
        if (nIndex & kStockFlag)
            SelectStockObject(nIndex & ~kStockFlag);
        else
            SelectTableObject(nIndex);
        // A new pen or brush ends a figure begun only by a path's start, so
        // that it gets the style it was begun with.
        if (!m_bStyleSent && bSentBefore && m_nFigureState == 1 && !m_bInPath) {
            EndFigure(0);
            m_nFigureState = 0;
            Appended(AddStyle(m_Style));
            m_bStyleSent = 1;
        }
        return true;
    }
    default:
        return false;
    }
}

void CEmfConverter::SelectStockObject(uint32_t nStock)
{
    const int32_t bSent = m_bStyleSent;
    m_bStyleSent = 0;
    auto brush = [&](COLORREF crFill, int nPattern) {
        m_Style.m_crFill = crFill;
        m_Style.m_nFillPattern = nPattern;
        m_bMonoBrush = 0;
        m_bHatchBrush = false;
    };
    auto pen = [&](int nPattern, COLORREF crLine) {
        m_Style.m_nLineWeight = 1;
        m_Style.m_nLinePattern = nPattern;
        m_Style.m_crLine = crLine;
    };
    auto font = [&](const char* pszFace) {
        m_Text.m_dAngle = 0;
        m_Text.m_nStyle = 0;
        m_Text.m_nSize = 10;
        m_Text.m_strFaceName = pszFace;
        m_bStyleSent = bSent;
    };
    switch (nStock) {
    case WHITE_BRUSH:
        brush(RGB(255, 255, 255), 1);
        break;
    case LTGRAY_BRUSH:
        brush(RGB(0xC0, 0xC0, 0xC0), 1);
        break;
    case GRAY_BRUSH:
        brush(RGB(0x80, 0x80, 0x80), 1);
        break;
    case DKGRAY_BRUSH:
        brush(RGB(0x40, 0x40, 0x40), 1);
        break;
    case BLACK_BRUSH:
        brush(RGB(0, 0, 0), 1);
        break;
    case NULL_BRUSH:
        brush(RGB(255, 255, 255), 0);
        break;
    case WHITE_PEN:
        pen(1, RGB(255, 255, 255));
        break;
    case BLACK_PEN:
        pen(1, RGB(0, 0, 0));
        break;
    case NULL_PEN:
        pen(0, RGB(0, 0, 0));
        break;
    case OEM_FIXED_FONT:
        font("Terminal");
        break;
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
        font("System");
        break;
    default:
        m_bStyleSent = bSent;
        break;
    }
}

void CEmfConverter::SelectTableObject(uint32_t nIndex)
{
    // An empty entry selects nothing.
    if (nIndex >= m_Objects.size() || m_Objects[nIndex].empty())
        return;
    const std::vector<BYTE>& bytes = m_Objects[nIndex];
    const CEmfRecordReader obj(bytes.data(), bytes.size());
    switch (obj.Type()) {
    case kEmrCreatePen:
        SelectPen(obj.U32(12), obj.I32(16), obj.U32(24) & 0xFFFFFF);
        break;
    case kEmrExtCreatePen:
        SelectPen(obj.U32(28), obj.U32(32), obj.U32(40) & 0xFFFFFF);
        break;
    case kEmrCreateBrushIndirect:
        SelectBrush(obj);
        break;
    case kEmrCreateMonoBrush:
        SelectMonoBrush(obj);
        break;
    case kEmrExtCreateFontIndirectW:
        SelectFont(obj);
        break;
    default:
        break;
    }
}

void CEmfConverter::SelectPen(int64_t nStyle, double dWidth, COLORREF crColor)
{
    const int nWeight = platform::DoubleToInt(dWidth * m_dUnitScale);
    m_Style.m_nLineWeight = nWeight == 0 ? 1 : nWeight;
    m_Style.m_nLinePattern = MapPenStyle(uint32_t(nStyle));
    m_Style.m_crLine = crColor;
    m_bStyleSent = 0;
}

void CEmfConverter::SelectBrush(const CEmfRecordReader& brush)
{
    const uint32_t nStyle = brush.U32(12), nHatch = brush.U32(20);
    const COLORREF crColor = brush.U32(16) & 0xFFFFFF;
    switch (nStyle) {
    case BS_SOLID:
        m_Style.m_crFill = crColor;
        m_Style.m_nFillPattern = 1;
        break;
    case BS_NULL:
        m_Style.m_nFillPattern = 0;
        break;
    case BS_HATCHED:
        if (nHatch <= HS_DIAGCROSS) {
            // The hatch lines in the brush's colour over the background:
            // the fill patterns 2 to 7 are the six hatches in their order.
            m_Style.m_crFill = crColor;
            m_Style.m_nFillPattern = int(nHatch) + kFirstHatchCode;
            m_bMonoBrush = 0;
            m_bHatchBrush = true;
            m_bStyleSent = 0;
        }
        // Other hatch values act as the brush styles not taken here.
        return;
    default:
        // Styles that need bits this record has not leave the style alone.
        return;
    }
    m_bMonoBrush = 0;
    m_bHatchBrush = false;
    m_bStyleSent = 0;
}

void CEmfConverter::SelectMonoBrush(const CEmfRecordReader& brush)
{
    // The bits were checked with their header by the platform's walk.
    const uint32_t nOffBmi = brush.U32(16), nOffBits = brush.U32(24), nBits = brush.U32(28);
    const int32_t nWidth = brush.I32(nOffBmi + 4), nHeight = brush.I32(nOffBmi + 8);
    const uint16_t nBitCount = brush.U16(nOffBmi + 14);
    if (nBitCount != 1 || nWidth <= 0 || nHeight == 0)
        return;
    const size_t nRows = size_t(std::abs(int64_t(nHeight)));
    const size_t nStride = (size_t(nWidth) + 31) / 32 * 4;
    if (!brush.Has(nOffBits, nRows, nStride) || uint64_t(nRows) * nStride > nBits)
        return;
    // The pattern's rows top-down (a bottom-up DIB stores its last row
    // first), inked where the bits are clear.
    BYTE pattern[8];
    for (size_t y = 0; y < 8; ++y) {
        const size_t nRow = y % nRows;
        const size_t nStored = nHeight > 0 ? nRows - 1 - nRow : nRow;
        pattern[y] = BYTE(~brush.U8(nOffBits + nStored * nStride));
    }
    m_Style.m_nFillPattern = FindNearestStockPattern(pattern);
    m_bMonoBrush = m_Style.m_nFillPattern != 0;
    m_bHatchBrush = false;
    m_Style.m_crFill = m_Text.m_crColor;
    m_bStyleSent = 0;
}

void CEmfConverter::SelectFont(const CEmfRecordReader& font)
{
    const int32_t nHeight = font.I32(12);
    m_Text.m_dAngle = font.I32(20) * -0.1;
    if (nHeight == 0) {
        m_Text.m_nSize = 10;
    } else {
        // A mirroring mapping has a negative scale; the size is a length.
        const double dPoints = std::fabs(double(nHeight)) * std::fabs(m_dScaleY) / 254 * 72;
        m_Text.m_nSize = platform::DoubleToInt(std::floor(dPoints + 0.5));
    }
    // The face name ends within its 32 units (the platform's walk saw it).
    std::u16string face;
    for (size_t i = 0; i < 32; ++i) {
        const uint16_t c = font.U16(40 + 2 * i);
        if (c == 0)
            break;
        face.push_back(char16_t(c));
    }
    // Characters the code page lacks come out as '?'.
    std::string strFace;
    platform::Utf8ToAnsi(platform::Utf16ToUtf8(face), strFace);
    m_Text.m_strFaceName = strFace;
    m_bStyleSent = 0;
}

void CEmfConverter::FreeObjects()
{
    for (std::vector<BYTE>& entry : m_Objects)
        std::vector<BYTE>().swap(entry);
}
