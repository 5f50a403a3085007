// CPtrArray: its element code is instantiated once, here, in the platform
// library.
#include "platform/base/PtrArray.h"

template class CArray<void*, void*>;
