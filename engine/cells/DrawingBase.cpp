// The drawing base's out-of-line destructor.
#include "engine/cells/DrawingBase.h"

CDrawingBase::~CDrawingBase() = default;
