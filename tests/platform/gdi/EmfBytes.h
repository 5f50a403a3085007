// Helpers of the metafile tests: an EMF's bytes as a string, and the bytes
// split into their records by the size field of each.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/GdiMetafile.h"

namespace emftest {

// The EMF's bytes ("" for a bad handle).
std::string Bits(HENHMETAFILE emf);
// The records, each with its type and size words; stops at a size that does
// not fit.
std::vector<std::string> Records(const std::string& bytes);
// An EMF from bytes given as a string.
HENHMETAFILE FromBytes(const std::string& bytes);

}  // namespace emftest
