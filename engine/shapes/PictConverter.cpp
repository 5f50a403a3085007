// CPictConverter: construction, reading the file, the picture header and
// resolution, and the opcode loop.
#include "engine/shapes/PictConverter.h"

#include <new>
#include <vector>

#include "engine/render/ImageFileIO.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/PictDataCursor.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/Gdi.h"

namespace {

// The Macintosh file header that precedes the picture.
constexpr size_t kFileHeaderBytes = 512;
// picSize, then picFrame.
constexpr size_t kFrameOffset = kFileHeaderBytes + 2;
constexpr size_t kVersionOffset = kFrameOffset + 8;
constexpr WORD kVersion2 = 0x02FF;
constexpr WORD kHeaderOp = 0x0C00;
constexpr WORD kExtendedHeader = 0xFFFE;
// The header opcode's data.
constexpr size_t kHeaderDataBytes = 24;
// Version 1 pictures start with the one-byte opcodes 0x11 0x01.
constexpr WORD kVersion1 = 0x1101;
// A picture unit is a 72nd of an inch unless the header says otherwise.
constexpr int kDefaultResolution = 72;

// One picture unit is one screen pixel.
double ScreenUnitScale()
{
    int nDpi = 96;
    if (HDC hScreen = ::GetScreenDC()) {
        nDpi = ::GetDeviceCaps(hScreen, LOGPIXELSX);
        ::DeleteDC(hScreen);
    }
    const double dPixelsPerUnit = CViewContext::ResolutionFromDpi(nDpi);
    return dPixelsPerUnit > 0.0 ? 1.0 / dPixelsPerUnit : 1.0;
}

}  // namespace

CPictConverter::CPictConverter(double dDrawingScale)
    : CPictureConverter(dDrawingScale)
{
}

CPictConverter::~CPictConverter() = default;

int CPictConverter::ReadFile(LPCTSTR pszPath)
{
    std::vector<BYTE> data;
    try {
        imagefile::ReadStream in(pszPath);
        FILE* pFile = in.Get();
        if (pFile == nullptr)
            return -1;
        // The size is known before anything is allocated for it.
        const long nSize = imagefile::RemainingBytes(pFile);
        if (nSize < 0 || size_t(nSize) > kMaxFileBytes)
            return -1;
        data.resize(size_t(nSize));
        if (std::fread(data.data(), 1, data.size(), pFile) != data.size())
            return -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return ReadData(data.data(), data.size());
}

void CPictConverter::ResetState()
{
    m_bLineFigureOpen = 0;
    m_nFillPattern = 1;
    m_nBackPattern = 1;
    m_nPenPattern = 1;
    m_bSkipLines = 0;
    m_nOvalWidth = 0;
    m_nOvalHeight = 0;
    m_PenLocation = CDPoint();
    m_TextLocation = CDPoint();
    m_FontNames.clear();
    m_Text = CTextPrimitive();
    m_Style = CStylePrimitive();
    m_Style.m_crFill = RGB(0, 0, 0);
    m_Style.m_crFillPattern = RGB(255, 255, 255);
    m_Style.m_crLine = RGB(0, 0, 0);
    m_Style.m_nFillPattern = 0;
    m_dPictScale = ScreenUnitScale();
}

int CPictConverter::ReadData(const BYTE* pData, size_t nSize)
{
    ClearPrimitives();
    ResetState();
    // Counts in the picture are checked against what remains, which must
    // itself stay far from the range of the int results.
    if (pData == nullptr || nSize < kVersionOffset + 2 || nSize > kMaxFileBytes)
        return -1;
    m_pDataEnd = pData + nSize;
    bool bEnded = false;
    try {
        CPictDataCursor in(pData + kFrameOffset, m_pDataEnd);
        const int nTop = in.S16();
        const int nLeft = in.S16();
        const int nBottom = in.S16();
        const int nRight = in.S16();
        // Version 1 pictures have one-byte opcodes, which this reader does
        // not take.
        if (in.U16() == kVersion1)
            return -1;
        if (in.Remaining() >= 4 && in.Position()[0] == (kVersion2 >> 8)
            && in.Position()[1] == (kVersion2 & 0xFF)) {
            in.Skip(2);
            CPictDataCursor header(in);
            if (header.U16() == kHeaderOp) {
                if (header.U16() == kExtendedHeader) {
                    header.Skip(2);
                    // The integer part of the horizontal resolution (Fixed).
                    const int nResolution = header.S16();
                    if (nResolution > 0 && nResolution != kDefaultResolution)
                        m_dPictScale = 254.0 / nResolution;
                }
                in.Skip(2 + kHeaderDataBytes);
            }
        }
        m_Bounds =
            CDRect(nLeft * m_dPictScale, nTop * m_dPictScale, nRight * m_dPictScale, nBottom * m_dPictScale);

        while (in.Remaining() > 0) {
            const BYTE* pOpcode = in.Position();
            const int nOpcode = in.U16();
            const int nAdvance = PlayOpcode(nOpcode, pOpcode);
            if (nAdvance == kPlayEnd) {
                bEnded = true;
                break;
            }
            if (nAdvance <= 0)
                break;
            in = CPictDataCursor(pOpcode, m_pDataEnd);
            in.Skip(size_t(nAdvance));
        }
    } catch (const CPictDataEnded&) {
    } catch (const std::bad_alloc&) {
    } catch (CMemoryException&) {
    }
    m_pDataEnd = nullptr;
    // A picture that did not reach its end keeps nothing: half a picture
    // would pass for the whole one.
    if (!bEnded) {
        ClearPrimitives();
        m_Bounds = CDRect();
        m_Offset = CDPoint();
        return -1;
    }
    return 0;
}
