// The chooser's preview: a shape drawn on white into a bitmap of the
// screen's kind at zoom 1, one pixel more each way than its box rounded.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Geometry.h"

class CPaint;

// Previews of this many pixels or more are not made.
constexpr long long kMaxPreviewPixels = 2000000;

// The preview's size for a box of (dx, dy) device pixels: each side
// rounded, plus one; sides beyond the int range are clamped.
CSize PreviewSize(double dx, double dy);
// Whether a preview of that size is made: no empty side, fewer than
// kMaxPreviewPixels pixels.
bool PreviewAllowed(const CSize& size);

// The shape drawn into a new bitmap (the caller's), null when it has no box
// or its preview would be too large. The shape is left without a view
// context.
HBITMAP RenderPicturePreview(CPaint& shape);
