// The glyph drawers copy cells of the handle bitmap that the view selected
// into the view context's glyph device.
#include "engine/shapes/HandleGlyphs.h"

#include "engine/render/ViewContext.h"

// Copies one cell of a glyph bitmap, centred on a device point, through a mask taken from the same
// row. The row drawers below differ only in the row constant they pass on, and their colour number
// becomes the cell's column. The result is 1 even when nothing could be drawn, so callers cannot
// tell the two apart.
int DrawGlyphCell(int x, int y, CViewContext* pContext, int nRow, int nColumn)
{
    if (pContext == nullptr)
        return 1;
    CDrawDevice* pDevice = pContext->GetDevice();
    CDrawDevice* pGlyphs = pContext->GetGlyphDevice();
    if (pDevice == nullptr || pDevice->GetDC() == nullptr || pGlyphs->GetDC() == nullptr)
        return 1;
    const CSize& size = pContext->GetGlyphSize();
    // nRow is already a pixel offset, while nColumn is multiplied by the cell width. With 16 x 16
    // cells, colour 2 at (100, 50) lands with its corner at (92, 42), read from x 32 and masked by
    // the cell at x 0.
    pDevice->MaskBlt(x - size.cx / 2, y - size.cy / 2, size.cx, size.cy, pGlyphs, nColumn * size.cx, nRow,
                     pGlyphs, 0, nRow);
    return 1;
}

int DrawGlyphRow0(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_SQUARE, nColor);
}

int DrawGlyphRow16(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_BEGIN, nColor);
}

int DrawGlyphRow32(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_END, nColor);
}

int DrawGlyphRow48(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_VERTEX, nColor);
}

int DrawGlyphRow64(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_ROTATE, nColor);
}

int DrawGlyphRow80(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_ARC, nColor);
}

int DrawGlyphRow96(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_HANDLE, nColor);
}

int DrawGlyphRow112(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_PIN, nColor);
}

int DrawGlyphRow144(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_CONTROL, nColor);
}

int DrawGlyphRow176(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_SHAPE_GLUE, nColor);
}

int DrawGlyphRow224(int x, int y, CViewContext* pContext, int nColor)
{
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_CONNECTION, nColor);
}

int DrawLockGlyph(int x, int y, CViewContext* pContext)
{
    // The column is fixed at 1 because the padlock has a single coloured cell, which is why this
    // drawer takes no colour.
    return DrawGlyphCell(x, y, pContext, GLYPH_ROW_LOCK, 1);
}
