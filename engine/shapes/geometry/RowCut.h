// What path cutting needs of a single row beyond the row family's own
// operations: a copy of another shape's row (the knife's) taken into the
// frame of the shape being cut, so that its cells and the points computed
// from samples share one coordinate space.
#pragma once

class CGeometryRow;
class CPaint;

// The row's Reparent onto pNewOwner, and the cells Reparent keeps as plain
// values though the change of frame turns them as well: an ArcTo row's
// through point (C, D) follows through page units like its vertex, and an
// EllipseTo row's axis angle D turns (or mirrors) with the frame, brought
// into [0, pi). The cached arc is stale until the row's next UpdateGeometry.
void MoveRowIntoFrame(CGeometryRow& row, CPaint* pNewOwner);
