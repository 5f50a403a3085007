// The process's drawing defaults record.
#include "document/DrawingDefaults.h"

namespace {

CDrawingDefaults g_Defaults;

}  // namespace

CDrawingDefaults& GetDrawingDefaults()
{
    return g_Defaults;
}

void ResetDrawingDefaults()
{
    g_Defaults = CDrawingDefaults();
}
