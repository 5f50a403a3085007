// CLineEnd: the arrowhead or similar mark (bar, dot, crow's foot, ticks) at
// one end of an open geometry section. It places a figure of the line-end
// style table (LineEndTable.h) at its tip, turned to the line's direction
// and scaled by its size class and the drawing scale, draws it through the
// drawing device, hit-tests it and widens bounding boxes by it.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"

class CDrawDevice;
class CLineEndOwner;
class CViewContext;
struct PsPoint;

// A geometry section owns two (engine/shapes/geometry/Geometry.h), made by
// its owner shape.
class CLineEnd {
public:
    // Style 0 (nothing), size class 2, tip (0, 0).
    explicit CLineEnd(CLineEndOwner* pOwner = nullptr);
    CLineEnd(const CLineEnd&) = delete;
    CLineEnd& operator=(const CLineEnd&) = delete;

    // The shape whose view context gives the device, the mapping and the
    // drawing scale, and whose segment test the outlines use; a section
    // copied to another shape re-targets its line ends.
    void SetShape(CLineEndOwner* pOwner) { m_pOwner = pOwner; }
    CLineEndOwner* GetShape() const { return m_pOwner; }
    // The shape sets these before each use.
    void SetWeight(unsigned int nWeight) { m_nWeight = nWeight; }
    void SetStyle(int nStyle) { m_nStyle = nStyle; }
    void SetSizeClass(int nSizeClass) { m_nSizeClass = nSizeClass; }
    void SetColour(COLORREF color) { m_Color = color; }
    // The tip and the direction of the figure's +x axis, from the tip back
    // into the line (radians).
    void SetTip(const CDPoint& tip, double dAngle)
    {
        m_Tip = tip;
        m_dAngle = dAngle;
    }
    unsigned int GetWeight() const { return m_nWeight; }
    int GetStyle() const { return m_nStyle; }
    int GetSizeClass() const { return m_nSizeClass; }
    COLORREF GetColour() const { return m_Color; }
    const CDPoint& GetTip() const { return m_Tip; }
    double GetAngle() const { return m_dAngle; }

    // Draws the mark with a solid pen and a brush of the colour; the device's
    // line pattern is 1 while it draws and the previous pattern, pen and
    // brush are back afterwards. Style 0 (and a style outside the table)
    // touches nothing, as does an owner without a view context. Returns 1.
    int Draw(CDrawDevice* pDevice) const;
    // Whether the page point hits the mark: inside a filled figure, on an
    // outline or spoke within the owner's segment tolerance, inside a
    // circle, or near a circle's outline.
    BOOL HitTest(const CDPoint& point) const;
    // Widens the box given by its lower and upper corners (page coordinates,
    // in place) by every point of the mark.
    void UnionBounds(CDPoint& minPoint, CDPoint& maxPoint) const;
    // The mark's outline for the PostScript writer (PostScriptLineEnd.cpp):
    // replaces points with it, in page units, and sets kind to the figure
    // PsLineEnd draws (the kPsLineEnd* kinds of PostScriptLineEnd.h);
    // returns the number of points. Each table point (tx, ty) becomes
    // ((cos a tx - sin a ty) f + px, (sin a tx + cos a ty) f + py) with a
    // the angle, f the size factor and (px, py) the tip; the drawing scale
    // is the writer's. A fan lists the first point before each other point.
    // A circle figure lists its polygon (closed by repeating its first
    // point) and then the corners (cx - r, cy + r), (cx + r, cy - r) of its
    // circle. Style 0 and styles outside the table give no points (and
    // kind 0).
    int ComputeOutline(std::vector<PsPoint>& points, int& kind) const;

private:
    // The context of the owner, or null.
    CViewContext* GetContext() const;
    // Size factor times the drawing scale.
    double GetPlacementFactor() const;
    // Table point i placed at the tip (page coordinates) with factor f.
    CDPoint PlacePoint(int nIndex, double f) const;
    // The circle of kinds 4 and 5: centre and radius.
    void PlaceCircle(double f, CDPoint& centre, double& dRadius) const;
    // Whether the owner's segment test hits the closed outline of points
    // nFirst to the last, back to nFirst.
    bool HitOutline(const CDPoint& point, int nFirst, double f) const;

    unsigned int m_nWeight = 0;
    int m_nStyle = 0;
    int m_nSizeClass = 2;
    CLineEndOwner* m_pOwner = nullptr;  // not owned
    CDPoint m_Tip;
    double m_dAngle = 0.0;
    COLORREF m_Color = 0;
};
