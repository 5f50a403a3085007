// CFont's members that create fonts and read them back: from a LOGFONT, from
// the fourteen CreateFont values, and from a size in tenths of a point on a
// DC (or the screen).
#include "platform/mfc/GdiObject.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"

namespace {

// a * b / c rounded to the nearest integer, halves away from zero, in 64 bits.
int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return -1;
    long long p = (long long)a * b;
    long long q = (std::llabs(p) + std::llabs((long long)c) / 2) / std::llabs((long long)c);
    return int(((p < 0) != (c < 0)) ? -q : q);
}

}  // namespace

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    return Attach(::CreateFontIndirect(lf));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                               charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = pointSize;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC* dc)
{
    if (!lf)
        return FALSE;
    // lfHeight is in tenths of a point: the em height in the DC's pixels.
    int dpi = 96;
    if (dc && dc->m_hDC) {
        dpi = ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY);
    } else if (HDC screen = ::GetScreenDC()) {
        dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::DeleteDC(screen);
    }
    LOGFONT copy = *lf;
    copy.lfHeight = -std::abs(MulDivRound(lf->lfHeight, dpi, 720));
    return CreateFontIndirect(&copy);
}

int CFont::GetLogFont(LOGFONT* lf)
{
    return ::GetObject(m_hObject, sizeof(LOGFONT), lf);
}
