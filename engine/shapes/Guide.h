// CGuide (type 4): a construction line across the whole view, vertical at
// its PinX or horizontal at its PinY, in its parent's coordinates. Only a
// direct member of a page's root group (id 0) is active; it takes no glue
// and has no connection points. It is drawn only while idle; the view draws
// a moving guide through DrawTracking.
#pragma once

#include <memory>

#include "engine/shapes/Paint.h"

class CGuide : public CPaint {
public:
    // A vertical guide at 0.
    CGuide();
    // A guide dropped at a page point into pParent: the base placement,
    // then the orientation, and the pin on the guide's one axis (the other
    // coordinate 0).
    CGuide(CPaint* pParent, CDPoint pagePoint, int nHorizontal);

    std::unique_ptr<CPaint> Clone() const override;
    using CPaint::CopyFrom;
    void CopyFrom(const CGuide& source);
    // The line across the view context's device rectangle, in a solid
    // one-pixel teal pen: only for an active, displayed, idle guide on a
    // visible layer, never on a printer. 1 when it drew.
    int Draw() override;
    // The selection marks: dashes one pixel to either side of the line,
    // 7 pixels on and 3 off, anchored to the page origin's device position
    // so that they stay put while the view scrolls; in the colour of the
    // pen the view selected. None on a hidden or locked layer.
    void DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind) override;
    void DrawOutline(int) override {}
    void DrawOutlineIfIdle(int nMode) override;
    // The line alone, with whatever pen the device holds (the view's move
    // feedback).
    void DrawTracking(const std::vector<CVertexRef>* pMarks) override;
    // Joins a band of 5 page units on either side of the line, as long as
    // 32000 device pixels each way, into the update rectangle.
    void Invalidate() override;
    void InvalidateRect(CDRect&, int) override {}
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;
    int GetType() const override;

    // Any non-zero value makes the guide horizontal; the value is kept as
    // it came (a ruler's docking bits) and only tested against zero.
    int GetHorizontal() const { return m_Horizontal; }
    void SetHorizontal(int nHorizontal) { m_Horizontal = nHorizontal; }
    BOOL IsHorizontal() const { return m_Horizontal != 0 ? TRUE : FALSE; }
    // A direct member of a page's root group.
    BOOL IsActive() const;

    // A guide takes no glue and holds no points.
    void AddConnectionPoint(const CDPoint&) override {}
    void GlueToGuide() override {}
    int FindConnectionPointAt(const CDPoint&) override { return -1; }
    int FindControlAt(const CDPoint&) override { return -1; }
    int FindConnectionPointNear(const CDPoint&) override { return -1; }
    int FindGlueSide(CDPoint&) override { return -1; }
    int FindGlueForShape(const CDPoint&, CPaint*&, int) override { return -1; }
    int FindGlueForShapeIdle(const CDPoint&, CPaint*&, int) override { return -1; }
    int FindGlueTarget(CDPoint&, int) override { return -1; }
    int FindGluePoint(CDPoint&, CPaint*&, int) override { return -1; }
    int FindGlueConnection(CDPoint&, CPaint*&, int, int) override { return -1; }
    // No branch attaches to a guide.
    int AddChildConnection() override { return -1; }

    // Shown while the drawing reached through the view context shows guides
    // (never without a context).
    int IsDisplayed() const override;
    // Moves along the guide's one free axis only (PinX of a vertical guide
    // unless LockMoveX, PinY of a horizontal one unless LockMoveY); the page
    // offset is taken into the parent's axes as for any shape.
    void MoveBy(const CDPoint& offset) override;
    // Kind 42: the pin cells become undoable plain values, the guide moves
    // along its axis by the offset in parent units, and the pin is queued
    // for recalculation. The other moved shapes do not matter.
    int MoveWithGlue(const CDPoint& offset, const std::vector<CPaint*>& moved) override;
    // A guide's drag is a move: the pin is frozen for undo at the begin
    // and follows each step along the guide's axis.
    void BeginHandleDrag(const CShapeSet* pMoving) override;
    void TrackHandleDrag(CDPoint& point, int nFlags) override;
    int EndHandleDrag(int nArgument) override;
    // A guide is endless: it adds nothing to bounds or extents, takes no
    // snap and has no align box or handles to hit.
    int UnionBounds(CDPoint&, CDPoint&, BOOL&) override { return 0; }
    int GetExtents(CDPoint&, CDPoint&) override { return 0; }
    int SnapToFrame(const CDPoint&, CDPoint&) override { return 0; }
    int HitAlignBox(const CDPoint&) override { return 0; }
    int HitHandle(const CDPoint&, HandleHit&, const std::vector<CVertexRef>*, int) override { return 0; }
    // An active, displayed guide on a layer that nKind does not rule out is
    // hit strictly within 10 x scale over zoom across its line, however far
    // along it.
    CPaint* HitTest(const CDPoint& point, int nKind) override;
    // Hyperlinks: a guide is never printed or exported, so it writes no
    // image-map area and takes no part in the jumps to a page.
    int WriteImageMapArea(CString&, const CString&, const CString&, const CHtmlExportContext&, const CDPoint&,
                          const CDPoint&) override
    {
        return 0;
    }
    void CollectLinksTo(int, std::vector<CPaint*>&) override {}

private:
    // Moves along the free axis by an offset in parent units, unless that
    // axis is locked.
    void MoveAlongAxis(const CDPoint& d);
    // The pin as a device point through the parent.
    POINT PinToDevice() const;

    int32_t m_Horizontal = 0;
};
