// CDrawingBase: the document's drawing data as the cell engine reaches it:
// the scale cell that formulas name "scale", the drawing scale, the
// measurement unit, the page size and the page list. CDrawing (document)
// derives from it.
#pragma once

class CDoubleCell;
class CFillRecord;
class CLineFormat;
class CPageBase;

class CDrawingBase {
public:
    virtual ~CDrawingBase();

    // The scale cell; its address is fixed for the drawing's life.
    virtual CDoubleCell* GetScaleCell() = 0;
    // The drawing scale (the scale cell's value), at least 1e-12.
    virtual double GetDrawingScale() const = 0;
    // The measurement unit, a row of the unit table (UnitTable.h).
    virtual int GetMeasureIndex() const = 0;
    // The page size, page units.
    virtual double GetPageWidth() const = 0;
    virtual double GetPageHeight() const = 0;
    // The line format and fill that new shapes of the drawing take.
    virtual const CLineFormat* GetDefaultLineFormat() const = 0;
    virtual const CFillRecord* GetDefaultFill() const = 0;

    // --- Added for the view context (all-pages mode, shadows) ---
    // The drawing's pages in page order: the count, and page n or null
    // outside the list. The base answers a drawing without pages.
    virtual int GetPageCount() const;
    virtual CPageBase* GetPageAt(int n) const;
    // The offset of shape shadows, page units; the base answers (0, 0).
    virtual double GetShadowOffsetX() const;
    virtual double GetShadowOffsetY() const;
    // --- end of the view context's block ---
};
