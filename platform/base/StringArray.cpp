// CStringArray: its element code is instantiated once, here, in the platform
// library.
#include "platform/base/StringArray.h"

template class CArray<CString, const CString&>;
