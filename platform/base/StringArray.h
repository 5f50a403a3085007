// CStringArray: the class library's array of CString values. New elements
// are empty strings; Add, SetAt and InsertAt also take plain C strings (a
// null pointer gives an empty string).
#pragma once

#include "platform/base/String.h"
#include "platform/base/TypedArray.h"

class CStringArray : public CArray<CString, const CString&> {};

extern template class CArray<CString, const CString&>;
