// CPtrList: its element code is instantiated once, here, in the platform
// library.
#include "platform/base/PtrList.h"

template class CList<void*, void*>;
