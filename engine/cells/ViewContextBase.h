// CViewContextBase: the view context as the cell engine reaches it. A pure
// interface: the view context (CViewContext, engine/render) implements it;
// formulas reach the page, the drawing and the id-pair table of a paste or
// load through it.
#pragma once

#include "engine/cells/DRect.h"
#include "engine/cells/FormulaContext.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/Geometry.h"

class CCell;
class CCellOwner;
class CDrawingBase;
class CDependencySink;
class CIdMap;
class CPageBase;
class CCellOwner;

class CViewContextBase : public CFormulaContext {
public:
    ~CViewContextBase() override = default;

    // The page drawn, or null.
    virtual CPageBase* GetPage() const = 0;
    // The document's drawing data, or null.
    virtual CDrawingBase* GetDrawing() const = 0;
    // The (old id, new id) table that is active while shapes are pasted or
    // loaded, so that "ObjID" references can be renumbered afterwards; null
    // at any other time.
    CIdMap* GetIdMap() const override = 0;
    // The page's dependency sink, or null without a page.
    CDependencySink* GetDependencySink() const override = 0;

    // --- Added for the shapes' segment hit test and the line ends ---
    // Page coordinates per page unit at the current zoom: drawing scale /
    // zoom. Hit tolerances of ten device pixels are ten times this.
    virtual double GetScaleOverZoom() const = 0;
    // The drawing's scale, 1 without a drawing.
    virtual double GetDrawingScale() const = 0;
    // --- end of the hit test block ---

    // --- Added for the geometry rows: mapping, tool, marquee, queueing and
    // the device's pen, as the rows reach them. ---
    // Rounded (RoundToInt), with the drawing offset.
    virtual CPoint PageToDevicePoint(const CDPoint& pt) const = 0;
    // Lengths along x and y, page to device and back.
    virtual double PageToDeviceX(double dValue) const = 0;
    virtual double PageToDeviceY(double dValue) const = 0;
    virtual double DeviceToPageX(double dValue) const = 0;
    virtual double DeviceToPageY(double dValue) const = 0;
    // The view's current tool (0 select, 5 sector, 7 arc).
    virtual int GetMode() const = 0;
    // The rubber band in progress (page coordinates); null or empty when
    // there is none.
    virtual CDRect* GetMarqueeRect() = 0;
    // Queues the changed cell of the shape for recalculation: 0 when
    // refused (or without a page).
    virtual int QueueRecalc(CCell* pCell, CCellOwner* pShape) = 0;
    // The pen of the current drawing device.
    virtual void DeviceMoveTo(int x, int y) = 0;
    virtual void DeviceLineTo(int x, int y) = 0;
    // A solid line of the width and colour between two device points with
    // a pen of its own (guide lines of the arc handles); the previous pen
    // is selected again and the pen position is left at the second point.
    virtual void DeviceLineWithPen(int x1, int y1, int x2, int y2, int nWidth, COLORREF color) = 0;
    // The view's interaction mode (6 while the view places vertices
    // interactively).
    virtual int GetInteractionMode() const = 0;
    // --- end of the geometry rows block ---

    // --- Added for the shape-bound formula functions ---
    // TRUE while the drawing's undo history records a transaction; FALSE
    // without a drawing.
    virtual BOOL IsUndoTransactionOpen() const = 0;
    // Takes a cell off the running recalculation's list of the page's
    // registry (QueueRecalc can queue it again); nothing without one.
    virtual void EndCellRecalc(const CCell* pCell) = 0;
    // --- end of the formula functions' block ---
};
