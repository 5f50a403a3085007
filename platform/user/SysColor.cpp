// The system colour table: the classic standard scheme, and one stock brush
// per colour made when first asked for.
#include <array>

#include "platform/gdi/StockBrush.h"
#include "platform/user/SystemValues.h"

namespace {

constexpr int kColorCount = COLOR_GRADIENTINACTIVECAPTION + 1;

std::array<COLORREF, kColorCount> ClassicColors()
{
    return {
        RGB(212, 208, 200),  // COLOR_SCROLLBAR
        RGB(58, 110, 165),   // COLOR_BACKGROUND
        RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(212, 208, 200),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
        RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(10, 36, 106),    // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(212, 208, 200),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(64, 64, 64),     // COLOR_3DDKSHADOW
        RGB(212, 208, 200),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
        RGB(181, 181, 181),  // 25, unnamed
        RGB(0, 0, 128),      // COLOR_HOTLIGHT
        RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    };
}

struct ColorTable {
    std::array<COLORREF, kColorCount> colors = ClassicColors();
    // Made on demand; replaced (never freed) when the colour changes, so a
    // handle a program kept stays valid.
    std::array<HBRUSH, kColorCount> brushes{};
};

ColorTable& Table()
{
    static ColorTable s_table;
    return s_table;
}

bool InRange(int nIndex)
{
    return nIndex >= 0 && nIndex < kColorCount;
}

}  // namespace

DWORD GetSysColor(int nIndex)
{
    return InRange(nIndex) ? Table().colors[size_t(nIndex)] : 0;
}

BOOL SetSysColors(int cElements, const int* lpaElements, const COLORREF* lpaRgbValues)
{
    if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues)))
        return FALSE;
    ColorTable& table = Table();
    for (int i = 0; i < cElements; ++i) {
        const int nIndex = lpaElements[i];
        if (!InRange(nIndex))
            continue;
        const COLORREF color = lpaRgbValues[i] & 0x00FFFFFFu;
        if (table.colors[size_t(nIndex)] != color) {
            table.colors[size_t(nIndex)] = color;
            table.brushes[size_t(nIndex)] = nullptr;
        }
    }
    return TRUE;
}

HBRUSH GetSysColorBrush(int nIndex)
{
    if (!InRange(nIndex))
        return nullptr;
    ColorTable& table = Table();
    HBRUSH& brush = table.brushes[size_t(nIndex)];
    if (!brush)
        brush = platform::gdi::CreateStockSolidBrush(table.colors[size_t(nIndex)]);
    return brush;
}

void platform::ResetSystemColors()
{
    ColorTable& table = Table();
    const auto classic = ClassicColors();
    for (size_t i = 0; i < classic.size(); ++i) {
        if (table.colors[i] != classic[i]) {
            table.colors[i] = classic[i];
            table.brushes[i] = nullptr;  // the old brush stays valid, as after SetSysColors
        }
    }
}
