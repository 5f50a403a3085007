// The text metrics sources: the screen's GDI, fixed metrics for tests, and
// the process's current source.
#include "engine/shapes/TextMetrics.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/base/NumberText.h"
#include "platform/gdi/Gdi.h"

CTextMetricsSource::~CTextMetricsSource() = default;

CGdiTextMetrics::CGdiTextMetrics()
    : m_hDC(GetScreenDC())
{
}

// The device context stays the caller's: it is not deleted here and must remain valid as long as
// this object, whose destructor still puts the earlier font back into it.
CGdiTextMetrics::CGdiTextMetrics(HDC hDC)
    : m_hDC(hDC)
    , m_bOwnsDC(false)
{
}

CGdiTextMetrics::~CGdiTextMetrics()
{
    // The fonts go first, since restoring the selection needs a device context that still exists.
    ReleaseFonts();
    if (m_hDC != nullptr && m_bOwnsDC)
        DeleteDC(m_hDC);
}

void CGdiTextMetrics::ReleaseFonts()
{
    // GDI does not delete a font that is selected into a device context, so the earlier font goes
    // back before the cached ones are deleted.
    m_FontSelection.Restore();
    for (const CachedFont& cached : m_Fonts)
        DeleteObject(cached.hFont);
    m_Fonts.clear();
}

int CGdiTextMetrics::GetDpiX() const
{
    return m_hDC != nullptr ? GetDeviceCaps(m_hDC, LOGPIXELSX) : 96;
}

int CGdiTextMetrics::GetDpiY() const
{
    return m_hDC != nullptr ? GetDeviceCaps(m_hDC, LOGPIXELSY) : 96;
}

void CGdiTextMetrics::SelectFont(const LOGFONT& font)
{
    if (m_hDC == nullptr)
        return;
    // A text uses a handful of fonts; a long-lived source that has met many
    // starts its list again.
    constexpr size_t kMaxFonts = 64;
    HFONT hFont = nullptr;
    for (const CachedFont& cached : m_Fonts) {
        // The whole structure is compared byte by byte, so callers must clear a LOGFONT before
        // filling it. Stray bytes after the face name would make an equal font look new.
        if (std::memcmp(&cached.font, &font, sizeof(LOGFONT)) == 0) {
            hFont = cached.hFont;
            break;
        }
    }
    if (hFont == nullptr) {
        if (m_Fonts.size() >= kMaxFonts)
            ReleaseFonts();
        hFont = CreateFontIndirect(&font);
        // The font selected before stays in place, and later measurements use it.
        if (hFont == nullptr)
            return;
        m_Fonts.push_back(CachedFont{font, hFont});
    }
    m_FontSelection.Select(m_hDC, hFont);
}

void CGdiTextMetrics::GetMetrics(TEXTMETRIC& metrics)
{
    // Cleared first, so that without a device context the caller gets zeros.
    metrics = TEXTMETRIC{};
    if (m_hDC != nullptr)
        GetTextMetrics(m_hDC, &metrics);
}

SIZE CGdiTextMetrics::GetExtent(LPCTSTR pszText, int nCount)
{
    SIZE size{};
    if (m_hDC != nullptr && nCount > 0)
        GetTextExtentPoint32(m_hDC, pszText, nCount, &size);
    return size;
}

int CGdiTextMetrics::GetFitCount(LPCTSTR pszText, int nCount, int nMaxExtent)
{
    int nFit = 0;
    SIZE size{};
    if (m_hDC != nullptr && nCount > 0)
        GetTextExtentExPoint(m_hDC, pszText, nCount, nMaxExtent, &nFit, nullptr, &size);
    return nFit;
}

CFixedTextMetrics::CFixedTextMetrics(int nDpi, double dWidthRatio)
    : m_nDpi(nDpi)
    , m_dWidthRatio(dWidthRatio)
{
}

// Height 0 counts as 16 pixels, and the sign is ignored. At a ratio of 0.5 a height of -14 gives
// characters 7 pixels wide, 8 in bold.
void CFixedTextMetrics::SelectFont(const LOGFONT& font)
{
    const long long nHeight = font.lfHeight;
    m_nEm = nHeight == 0 ? 16 : platform::DoubleToInt(static_cast<double>(nHeight < 0 ? -nHeight : nHeight));
    m_nCharWidth = platform::DoubleToInt(std::floor(m_nEm * m_dWidthRatio + 0.5));
    if (font.lfWeight >= FW_BOLD)
        ++m_nCharWidth;
}

void CFixedTextMetrics::GetMetrics(TEXTMETRIC& metrics)
{
    metrics = TEXTMETRIC{};
    // An em of 14 gives an ascent of 11, a descent of 3 and a height of 14. Overhang and external
    // leading stay 0.
    metrics.tmAscent = platform::DoubleToInt(std::floor(m_nEm * 0.8 + 0.5));
    metrics.tmDescent = platform::DoubleToInt(std::floor(m_nEm * 0.2 + 0.5));
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmAveCharWidth = m_nCharWidth;
    metrics.tmMaxCharWidth = m_nCharWidth;
}

SIZE CFixedTextMetrics::GetExtent(LPCTSTR, int nCount)
{
    SIZE size{};
    if (nCount > 0) {
        TEXTMETRIC metrics;
        GetMetrics(metrics);
        size.cx = nCount * m_nCharWidth;
        size.cy = metrics.tmHeight;
    }
    return size;
}

int CFixedTextMetrics::GetFitCount(LPCTSTR, int nCount, int nMaxExtent)
{
    // Also guards the division below, since a small ratio can round the character width to 0. At 7
    // pixels a character, 100 pixels hold 14.
    if (nCount <= 0 || m_nCharWidth <= 0 || nMaxExtent <= 0)
        return 0;
    const int nFit = nMaxExtent / m_nCharWidth;
    return nFit < nCount ? nFit : nCount;
}

namespace {

CTextMetricsSource* g_pInstalled = nullptr;  // not owned

}  // namespace

// An installed source takes precedence over the screen. A layout keeps the source it was built
// with, so a later change does not reach it.
CTextMetricsSource& GetTextMetricsSource()
{
    if (g_pInstalled != nullptr)
        return *g_pInstalled;
    // Made on first use and kept for the process: the screen DC is cheap to
    // hold and costly to make per measurement.
    static CGdiTextMetrics* pScreen = new CGdiTextMetrics;
    return *pScreen;
}

// Null brings back the screen source. The caller keeps ownership and must install another source
// or null before destroying this one.
void SetTextMetricsSource(CTextMetricsSource* pSource)
{
    g_pInstalled = pSource;
}

bool IsTextMetricsSourceInstalled()
{
    return g_pInstalled != nullptr;
}
