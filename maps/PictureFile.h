// Picture files made into picture shapes for the central-theme chooser: a
// bitmap, a Windows or enhanced metafile, a JPEG or GIF, or a PNG, each read
// by the program's own reader. Nothing is shown here: the caller reports a
// file that gives no shape.
#pragma once

#include <functional>
#include <memory>

#include "engine/cells/DRect.h"
#include "platform/base/String.h"

class CPaint;

// Raster pictures larger than this on a side, or than kMaxPicturePixels in
// all, and metafile files larger than kMaxMetafileBytes are refused.
constexpr long long kMaxPictureFileSide = 32767;
constexpr long long kMaxMetafileBytes = 256LL * 1024 * 1024;

// Whether the path names a regular file (links followed): a folder, a
// device or a FIFO is no picture, and opening a FIFO would wait for a
// writer.
bool IsRegularPictureFile(const CString& strPath);

// The picture shape of the file (kinds: 1 BMP, 2 WMF, 3 EMF, 4 JPG or GIF,
// 9 PNG), sized on a drawing of scale 1 at the screen's resolution with its
// pin at (0, 0), no view context kept. Null when the reader cannot take the
// file or the picture is beyond the limits. A WMF file the class library
// cannot open is reported by its file error box first.
std::unique_ptr<CPaint> ReadPictureFile(const CString& strPath, int nKind);

// Where a picture is read for: prepare gives the new shape its view context
// (which sizes it), parent and transform before the picture comes in; the
// picture's centre lands on pin (the parent's units).
struct CPictureTarget {
    std::function<void(CPaint& shape)> prepare;
    CDPoint pin;
};
// The picture shape of the file as above, prepared and placed for the
// target; null under the same conditions, and for a path that is not a
// regular file. The shape keeps what prepare gave.
std::unique_ptr<CPaint> ReadPictureFile(const CString& strPath, int nKind, const CPictureTarget& target);
