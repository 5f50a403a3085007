// The class library's arrays of integers: CDWordArray, CWordArray,
// CUIntArray and CByteArray. New elements are zero.
#pragma once

#include "platform/base/TypedArray.h"
#include "platform/base/WinTypes.h"

// DWORD and UINT are the same type here, so CDWordArray and CUIntArray
// share one base; they stay distinct classes.
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};

extern template class CArray<DWORD, DWORD>;
extern template class CArray<WORD, WORD>;
extern template class CArray<BYTE, BYTE>;
