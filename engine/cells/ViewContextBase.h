// CViewContextBase: the view context as the cell engine reaches it. The view
// context (CViewContext, engine/render) derives from it; formulas reach the
// page, the drawing and the id-pair table of a paste or load through it.
#pragma once

class CDrawingBase;
class CIdMap;
class CPageBase;

class CViewContextBase {
public:
    virtual ~CViewContextBase();

    // The page drawn, or null.
    virtual CPageBase* GetPage() const = 0;
    // The document's drawing data, or null.
    virtual CDrawingBase* GetDrawing() const = 0;
    // The (old id, new id) table that is active while shapes are pasted or
    // loaded, so that "ObjID" references can be renumbered afterwards; null
    // at any other time.
    virtual CIdMap* GetIdMap() const = 0;

    // --- Added for the shapes' segment hit test and the line ends ---
    // Page coordinates per page unit at the current zoom: drawing scale /
    // zoom. Hit tolerances of ten device pixels are ten times this. A
    // context that does not zoom (the base answer) is at zoom 1: the
    // drawing's scale, or 1 without a drawing.
    virtual double GetScaleOverZoom() const;
    // The drawing's scale, 1 without a drawing.
    double GetDrawingScale() const;
    // --- end of the hit test block ---
};
