// CStringList: its element code is instantiated once, here, in the platform
// library.
#include "platform/base/StringList.h"

template class CList<CString, const CString&>;
