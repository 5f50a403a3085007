// Picture files made into picture shapes for the central-theme chooser: a
// bitmap, a Windows or enhanced metafile, a JPEG or GIF, or a PNG, each read
// by the program's own reader. Nothing is shown here: the caller reports a
// file that gives no shape.
#pragma once

#include <memory>

#include "platform/base/String.h"

class CPaint;

// Raster pictures larger than this on a side, or than kMaxPicturePixels in
// all, and metafile files larger than kMaxMetafileBytes are refused.
constexpr long long kMaxPictureFileSide = 32767;
constexpr long long kMaxMetafileBytes = 256LL * 1024 * 1024;

// The picture shape of the file (kinds: 1 BMP, 2 WMF, 3 EMF, 4 JPG or GIF,
// 9 PNG), sized on a drawing of scale 1 at the screen's resolution with its
// pin at (0, 0), no view context kept. Null when the reader cannot take the
// file or the picture is beyond the limits. A WMF file the class library
// cannot open is reported by its file error box first.
std::unique_ptr<CPaint> ReadPictureFile(const CString& strPath, int nKind);
