// What the shape records share on both archives: the checks on stored list
// counts, the bound on group nesting, the page references as the files keep
// them and the fix-ups every base record ends with on reading.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class CArchiveEx;
class CPaint;

namespace shaperecord {

// No list of a shape (connection points, controls, variables, actions,
// members of a group) holds more entries than this; a larger stored count
// is refused before anything is built.
constexpr int32_t kMaxListCount = 1 << 22;
// Groups nest at most this deep in a record, so that a crafted record
// cannot exhaust the stack; deeper nesting is refused.
constexpr int kMaxGroupDepth = 256;
// The file version from which the base record ends with two reserved ints,
// on both archives.
constexpr int kVersionReserved = 36;

// A stored count on the engine's stream: a negative count reads as no
// entries (older writers left them so); a count that the rest of the data
// cannot hold at nMinBytes per entry throws CArchiveException(endOfFile),
// one above kMaxListCount CArchiveException(badIndex). Nothing is read.
int32_t CheckedCount(CArchiveEx& ar, int32_t nCount, DWORD nMinBytes);
// The same on the class library's archive, which cannot tell what remains:
// entries are built one by one as their bytes arrive, so only the maximum
// is checked here.
int32_t CheckedCount(int32_t nCount);

// A page reference (a page id in memory) as written: the index of that page
// in the drawing of the shape's view context (-1 when no page has the id),
// or the value unchanged when the shape has no context or drawing.
int32_t PageReferenceForFile(const CPaint& shape, int32_t nPageId);

}  // namespace shaperecord
