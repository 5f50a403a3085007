// Where text layout measures: CTextMetricsSource, the font metrics and text
// extents of a device, with the screen's GDI (CGdiTextMetrics) as the
// process's default and a source of fixed, font-independent metrics
// (CFixedTextMetrics) that tests install so that measured sizes do not depend
// on the fonts of the machine.
#pragma once

#include <vector>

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

// A device context with real fonts: the screen's own (made and deleted
// here) or a device's (borrowed). Fonts are kept by LOGFONT while the source
// lives, so that selecting a run's font again makes no new font.
class CGdiTextMetrics : public CTextMetricsSource {
public:
    CGdiTextMetrics();
    // Measures on hDC (not owned), whose font is put back at destruction.
    explicit CGdiTextMetrics(HDC hDC);
    ~CGdiTextMetrics() override;

    int GetDpiX() const override;
    int GetDpiY() const override;
    void SelectFont(const LOGFONT& font) override;
    void GetMetrics(TEXTMETRIC& metrics) override;
    SIZE GetExtent(LPCTSTR pszText, int nCount) override;
    int GetFitCount(LPCTSTR pszText, int nCount, int nMaxExtent) override;

private:
    struct CachedFont {
        LOGFONT font;
        HFONT hFont = nullptr;  // owned
    };
    // Puts the DC's own font back and deletes the kept fonts.
    void ReleaseFonts();

    HDC m_hDC = nullptr;  // owned when m_bOwnsDC
    bool m_bOwnsDC = true;
    std::vector<CachedFont> m_Fonts;
    // Keeps the DC's font from before the first selection.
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
// Whether a source is installed (tests measure with it everywhere).
bool IsTextMetricsSourceInstalled();
