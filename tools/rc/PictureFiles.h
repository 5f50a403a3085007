// Checks of the picture files that BITMAP, ICON and CURSOR statements read:
// .bmp files and the images of .ico and .cur files, bounded by the bytes
// the file holds. A fault comes back as a sentence for the compile error.
#pragma once

#include <string>
#include <vector>

#include "tools/rc/ResourceModel.h"

namespace krc {

// Empty when the bytes are a .bmp file the platform reads: BITMAPFILEHEADER,
// an info header of 40 bytes or more, 1/4/8/16/24/32 bits, uncompressed or
// with bit-field masks, and all the rows it announces.
std::string CheckBitmapFile(const std::string& bytes);

// The images of an .ico (cursor false) or .cur file, in file order, each a
// DIB with its colour and mask rows; for cursors the hot spot too. Returns a
// fault, or empty.
std::string ReadIconFile(const std::string& bytes, bool cursor, std::vector<IconImage>& images);

}  // namespace krc
