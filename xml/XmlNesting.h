// How deep an exchange file nests. One bound on groups serves the writer and
// the reader: the writer refuses a drawing whose groups nest deeper, and the
// reader takes every element depth a file within the bound holds, so that
// whatever is written reads back.
#pragma once

#include "engine/shapes/ShapeRecordSupport.h"

namespace xmlnesting {

// Groups within groups, the page's own root not counted; the bound the
// drawing files keep on group records.
constexpr int kMaxGroups = shaperecord::kMaxGroupDepth;

// Element levels: a shape of the page stands at TavolenDocument, Pages,
// Page, Shapes, Shape; every group adds Shapes and Shape; below a shape the
// deepest chain the format allows (Text, TextBlock, Tabs, Tab, TabPos) adds
// five.
constexpr int kPageShapeDepth = 5;
constexpr int kShapeSectionDepth = 5;
constexpr int ShapeDepth(int nGroups)
{
    return kPageShapeDepth + 2 * nGroups;
}
// The deepest element the reader takes. Past it the parse ends, so that a
// hostile file cannot nest without end.
constexpr int kMaxElements = ShapeDepth(kMaxGroups) + kShapeSectionDepth;

}  // namespace xmlnesting
