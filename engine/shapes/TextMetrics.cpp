// The text metrics sources: the screen's GDI, fixed metrics for tests, and
// the process's current source.
#include "engine/shapes/TextMetrics.h"

#include <cmath>
#include <memory>

#include "platform/base/NumberText.h"
#include "platform/gdi/Gdi.h"

CTextMetricsSource::~CTextMetricsSource() = default;

CGdiTextMetrics::CGdiTextMetrics()
    : m_hDC(GetScreenDC())
{
}

CGdiTextMetrics::~CGdiTextMetrics()
{
    m_FontSelection.Restore();
    if (m_hFont != nullptr)
        DeleteObject(m_hFont);
    if (m_hDC != nullptr)
        DeleteDC(m_hDC);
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
    HFONT hFont = CreateFontIndirect(&font);
    if (hFont == nullptr)
        return;
    m_FontSelection.Select(m_hDC, hFont);
    if (m_hFont != nullptr)
        DeleteObject(m_hFont);
    m_hFont = hFont;
}

void CGdiTextMetrics::GetMetrics(TEXTMETRIC& metrics)
{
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
    if (nCount <= 0 || m_nCharWidth <= 0 || nMaxExtent <= 0)
        return 0;
    const int nFit = nMaxExtent / m_nCharWidth;
    return nFit < nCount ? nFit : nCount;
}

namespace {

CTextMetricsSource* g_pInstalled = nullptr;  // not owned

}  // namespace

CTextMetricsSource& GetTextMetricsSource()
{
    if (g_pInstalled != nullptr)
        return *g_pInstalled;
    // Made on first use and kept for the process: the screen DC is cheap to
    // hold and costly to make per measurement.
    static CGdiTextMetrics* pScreen = new CGdiTextMetrics;
    return *pScreen;
}

void SetTextMetricsSource(CTextMetricsSource* pSource)
{
    g_pInstalled = pSource;
}
