// String resources and the chain of resource modules (stub until krc lands).
#pragma once

#include "platform/base/String.h"

BOOL AfxLoadString(UINT nID, CString& rString);
