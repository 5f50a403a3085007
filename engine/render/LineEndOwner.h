// CLineEndOwner: the shape a line end belongs to, as the line end reaches
// it: the view the mark is drawn and measured in, and the shape's segment
// test, which the outlines and spokes of the marks are hit-tested with. The
// shape classes (engine/shapes) implement it.
#pragma once

#include "engine/cells/DRect.h"

class CViewContext;

class CLineEndOwner {
public:
    // The view whose device, mapping, drawing scale and zoom the mark uses;
    // null while the owner is in none (the mark then draws nothing and
    // measures at drawing scale 1 and zoom 1).
    virtual CViewContext* GetLineEndContext() const = 0;
    // 1 when the page point P lies on the segment A-B within the owner's
    // line tolerance (SegmentHit.h), else 0.
    virtual int HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const = 0;

protected:
    // Owners are destroyed as what they are, never through this interface.
    ~CLineEndOwner() = default;
};
