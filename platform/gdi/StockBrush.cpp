// CreateStockSolidBrush: a solid brush marked as stock.
#include "platform/gdi/StockBrush.h"

#include "platform/gdi/GdiInternal.h"

HBRUSH platform::gdi::CreateStockSolidBrush(COLORREF color)
{
    auto brush = std::make_unique<BrushObject>();
    brush->m_color = color;
    brush->m_bStock = true;
    return static_cast<HBRUSH>(RegisterObject(std::move(brush)));
}
