// The shape a record's type code stands for: one place that makes a new,
// empty shape of each of the seven stored classes, for the group records,
// the library items and the document's pages.
#pragma once

#include <memory>

class CPaint;

// A new shape of the class of type code nType (engine/shapes/ShapeCodes.h,
// 1 to 7) at its constructor's defaults; null for any other code.
std::unique_ptr<CPaint> NewShapeOfType(int nType);
