// CLayer's construction.
#include "document/Layer.h"

#include "platform/user/SystemValues.h"

// This initialiser takes the place of Color's default of 0.
CLayer::CLayer()
    : Color(GetSysColor(COLOR_INACTIVEBORDER))
{
}
