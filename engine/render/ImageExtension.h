// Image types and the extension table of the raster image files: which
// format object a file name asks for. Only "JPG" names JPEG; "JPEG" and
// "JPE" are unknown, as the program has always treated them.
#pragma once

#include "platform/base/WinTypes.h"

// Image types (the type argument of CImageFile's Load and SaveAs).
#define IMAGETYPE_UNKNOWN (-1)
#define IMAGETYPE_BMP 0
#define IMAGETYPE_JPEG 1
#define IMAGETYPE_GIF 2
#define IMAGETYPE_XPM 3
#define IMAGETYPE_PNG 4

// The text after the last dot of path; null when path ends with a dot or has
// no dot at all (or is null).
LPCTSTR FindExtension(LPCTSTR path);

// The image type of an extension (case-insensitive), or IMAGETYPE_UNKNOWN
// for an unknown or missing (null) extension.
int ImageTypeFromExtension(LPCTSTR ext);
