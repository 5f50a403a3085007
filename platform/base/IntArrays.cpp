// The integer arrays: their element code is instantiated once, here, in the
// platform library.
#include "platform/base/IntArrays.h"

#include <type_traits>

static_assert(std::is_same_v<DWORD, UINT>, "CUIntArray shares CDWordArray's instantiation");

template class CArray<DWORD, DWORD>;
template class CArray<WORD, WORD>;
template class CArray<BYTE, BYTE>;
