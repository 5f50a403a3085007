// Where text layout measures: CTextMetricsSource, the font metrics and text
// extents of a device, with the screen's GDI (CGdiTextMetrics) as the
// process's default and a source of fixed, font-independent metrics
// (CFixedTextMetrics) that tests install so that measured sizes do not depend
// on the fonts of the machine.
#pragma once

#include "platform/gdi/GdiText.h"
#include "platform/mfc/ScopedGdi.h"

class CTextMetricsSource {
public:
    CTextMetricsSource() = default;
    CTextMetricsSource(const CTextMetricsSource&) = delete;
    CTextMetricsSource& operator=(const CTextMetricsSource&) = delete;
    virtual ~CTextMetricsSource();

    // The device's dots per inch (LOGPIXELSX, LOGPIXELSY).
    virtual int GetDpiX() const = 0;
    virtual int GetDpiY() const = 0;
    // Makes the font current for the measurements that follow.
    virtual void SelectFont(const LOGFONT& font) = 0;
    // The current font's metrics, pixels.
    virtual void GetMetrics(TEXTMETRIC& metrics) = 0;
    // The extent of nCount characters in the current font, pixels.
    virtual SIZE GetExtent(LPCTSTR pszText, int nCount) = 0;
    // How many of the nCount characters fit into nMaxExtent pixels.
    virtual int GetFitCount(LPCTSTR pszText, int nCount, int nMaxExtent) = 0;
};

// The screen's device context with real fonts.
class CGdiTextMetrics : public CTextMetricsSource {
public:
    CGdiTextMetrics();
    ~CGdiTextMetrics() override;

    int GetDpiX() const override;
    int GetDpiY() const override;
    void SelectFont(const LOGFONT& font) override;
    void GetMetrics(TEXTMETRIC& metrics) override;
    SIZE GetExtent(LPCTSTR pszText, int nCount) override;
    int GetFitCount(LPCTSTR pszText, int nCount, int nMaxExtent) override;

private:
    HDC m_hDC = nullptr;      // owned: a screen DC
    HFONT m_hFont = nullptr;  // owned: the selected font
    // Keeps the DC's font from before the first selection; the destructor
    // restores it before deleting the font and the DC.
    CGdiSelectGuard m_FontSelection;
};

// Metrics of a font of em size P = |lfHeight| pixels (a positive or zero
// height counts as given): every character is round(P * widthRatio) pixels
// wide (one more when bold), the ascent is round(0.8 P), the descent
// round(0.2 P), no leading and no overhang.
class CFixedTextMetrics : public CTextMetricsSource {
public:
    explicit CFixedTextMetrics(int nDpi = 96, double dWidthRatio = 0.5);

    int GetDpiX() const override { return m_nDpi; }
    int GetDpiY() const override { return m_nDpi; }
    void SelectFont(const LOGFONT& font) override;
    void GetMetrics(TEXTMETRIC& metrics) override;
    SIZE GetExtent(LPCTSTR pszText, int nCount) override;
    int GetFitCount(LPCTSTR pszText, int nCount, int nMaxExtent) override;

    // The width of one character in the current font.
    int GetCharWidth() const { return m_nCharWidth; }

private:
    int m_nDpi = 96;
    double m_dWidthRatio = 0.5;
    int m_nEm = 16;
    int m_nCharWidth = 8;
};

// The source text layout measures with: the installed one, else the
// screen's GDI (made on first use).
CTextMetricsSource& GetTextMetricsSource();
// Installs a source (not owned; null goes back to the screen's); tests.
void SetTextMetricsSource(CTextMetricsSource* pSource);
