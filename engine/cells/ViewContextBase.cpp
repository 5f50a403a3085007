// The view context base's out-of-line destructor.
#include "engine/cells/ViewContextBase.h"

CViewContextBase::~CViewContextBase() = default;
