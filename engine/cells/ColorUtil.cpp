// Colour helpers of the HTML export and the palette (see ColorUtil.h).
#include "engine/cells/ColorUtil.h"

CString ColorToHtmlHex(COLORREF color)
{
    CString hex;
    // A COLORREF holds red in its low byte, so the channels are printed one by one: 0x00332211
    // gives "112233".
    hex.Format("%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return hex;
}

int FindNearestPaletteColor(COLORREF color, const COLORREF* palette, int count)
{
    // Index 0 here does not mean that an entry 0 exists.
    if (!palette || count <= 0)
        return 0;
    const int red = GetRValue(color);
    const int green = GetGValue(color);
    const int blue = GetBValue(color);
    int best = 0;
    int bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const int dr = GetRValue(palette[i]) - red;
        const int dg = GetGValue(palette[i]) - green;
        const int db = GetBValue(palette[i]) - blue;
        // Squared distance ranks like the true one and peaks at 195075.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance == 0)
            return i;
        // Entry 0 seeds the best; on a tie the lower index stays.
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
