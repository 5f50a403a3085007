// CPtrArray: the class library's array of untyped pointers, the base of
// CTypedPtrArray. New elements are null.
#pragma once

#include "platform/base/TypedArray.h"
#include "platform/base/WinTypes.h"

class CPtrArray : public CArray<void*, void*> {};

extern template class CArray<void*, void*>;
