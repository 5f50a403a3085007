// The paint records the EPS export gives the PostScript writer for a shape:
// its own line and fill, and those of its shadow (the shadow colour for line
// and fill, the shadow pattern and pattern colour, the shape's line pattern
// and weight).
#pragma once

#include "engine/render/PostScriptRecords.h"

class CPaint;

PsPaintRecord EpsShapePaint(CPaint& shape);
PsPaintRecord EpsShadowPaint(CPaint& shape);
