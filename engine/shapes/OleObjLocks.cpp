// The embedded-object shape's locks.
#include "engine/shapes/OleObj.h"

void COleObj::SetLockRotate(BOOL bOn)
{
    CPaint::SetLockRotate(bOn);
}
