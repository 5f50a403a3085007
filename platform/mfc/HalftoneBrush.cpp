// The halftone brush, made once for the process.
#include "platform/mfc/HalftoneBrush.h"

#include "platform/mfc/GdiObject.h"

CBrush* AfxGetHalftoneBrush()
{
    // Monochrome rows, one word each (rows of a 1-bit bitmap are word aligned).
    static CBrush* const s_pBrush = [] {
        const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap pattern;
        auto* pBrush = new CBrush;
        if (pattern.CreateBitmap(8, 8, 1, 1, rows))
            pBrush->CreatePatternBrush(&pattern);
        return pBrush;
    }();
    return s_pBrush;
}
