// CViewContextBase: the view context as the cell engine reaches it. The view
// context (CViewContext, engine/render) derives from it; formulas reach the
// page, the drawing and the id-pair table of a paste or load through it.
#pragma once

#include "engine/cells/DRect.h"
#include "engine/cells/FormulaContext.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/Geometry.h"

class CCell;
class CDrawingBase;
class CDependencySink;
class CIdMap;
class CPageBase;
class CPaintBase;

class CViewContextBase : public CFormulaContext {
public:
    ~CViewContextBase() override;

    // The page drawn, or null.
    virtual CPageBase* GetPage() const = 0;
    // The document's drawing data, or null.
    virtual CDrawingBase* GetDrawing() const = 0;
    // The (old id, new id) table that is active while shapes are pasted or
    // loaded, so that "ObjID" references can be renumbered afterwards; null
    // at any other time.
    CIdMap* GetIdMap() const override = 0;
    // The page's dependency registry, or null without a page.
    CDependencySink* GetDependencySink() const override;

    // --- Added for the shapes' segment hit test and the line ends ---
    // Page coordinates per page unit at the current zoom: drawing scale /
    // zoom. Hit tolerances of ten device pixels are ten times this. A
    // context that does not zoom (the base answer) is at zoom 1: the
    // drawing's scale, or 1 without a drawing.
    virtual double GetScaleOverZoom() const;
    // The drawing's scale, 1 without a drawing.
    double GetDrawingScale() const;
    // --- end of the hit test block ---

    // --- Added for the geometry rows: mapping, tool, marquee, queueing and
    // the device's pen, as the rows reach them. The answers here are those
    // of a context that does not map (device = page, rounded), has the
    // select tool and no marquee, queues on its page, and draws nothing. ---
    // Rounded (RoundToInt), with the drawing offset.
    virtual CPoint PageToDevicePoint(const CDPoint& pt) const;
    // Lengths along x and y, page to device and back.
    virtual double PageToDeviceX(double dValue) const;
    virtual double PageToDeviceY(double dValue) const;
    virtual double DeviceToPageX(double dValue) const;
    virtual double DeviceToPageY(double dValue) const;
    // The view's current tool (0 select, 5 sector, 7 arc).
    virtual int GetMode() const;
    // The rubber band in progress (page coordinates); null or empty when
    // there is none.
    virtual CDRect* GetMarqueeRect();
    // Queues the changed cell of the shape for recalculation: 0 when
    // refused (or without a page).
    virtual int QueueRecalc(CCell* pCell, CPaintBase* pShape);
    // The pen of the current drawing device.
    virtual void DeviceMoveTo(int x, int y);
    virtual void DeviceLineTo(int x, int y);
    // A solid line of the width and colour between two device points with
    // a pen of its own (guide lines of the arc handles); the previous pen
    // is selected again and the pen position is left at the second point.
    virtual void DeviceLineWithPen(int x1, int y1, int x2, int y2, int nWidth, COLORREF color);
    // The view's interaction mode (6 while the view places vertices
    // interactively); 0 here.
    virtual int GetInteractionMode() const;
    // --- end of the geometry rows block ---

    // --- Added for the shape-bound formula functions ---
    // TRUE while the drawing's undo history records a transaction; FALSE
    // without a drawing.
    BOOL IsUndoTransactionOpen() const;
    // Takes a cell off the running recalculation's list (QueueRecalc can
    // queue it again). The base forwards to its page's registry; without
    // one it does nothing.
    virtual void EndCellRecalc(const CCell* pCell);
    // --- end of the formula functions' block ---
};
