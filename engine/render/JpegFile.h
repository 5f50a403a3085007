// WriteJpegFile: the export commands' JPEG writer, which compresses a
// top-down red-green-blue buffer into a JPEG file.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Writes rgb (width × height pixels, rows top-down without padding, each
// pixel red, green, blue) as a JPEG of the given quality (0..100): in colour,
// or in grey (0.299 R + 0.587 G + 0.114 B, truncated) when color is 0.
// 1 written. 0 for no buffer or an empty size, and after a message box for
// a failed allocation ("Memory error"), a file that cannot be created
// ("JpegFile :\nCan't open <path>\n"), a library error (the path and its
// message, in a box titled "JPEG Fatal Error") or a file that could not be
// finished ("JpegFile :\nCan't write <path>\n<cause>"); the target file is
// then left as it was.
int WriteJpegFile(CString path, const BYTE* rgb, int width, int height, int color, int quality);
