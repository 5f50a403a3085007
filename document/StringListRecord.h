// The list of strings stored after a map in the class library's form (the
// libraries of an embedded map): a 32-bit count, then each string in the
// class library's string form.
#pragma once

#include <vector>

#include "platform/base/String.h"

class CArchive;

// Storing writes the list. Loading appends the strings read to the list; a
// file that ends before the count reads as an empty list, and a count that
// is negative or larger than the bytes left throws CArchiveException before
// anything is allocated.
void SerializeStringList(CArchive& ar, std::vector<CString>& list);
