// Image lists: a row of same-sized pictures, each with an optional mask,
// drawn by index. Toolbars, icon grids and the library's item icons keep
// their pictures in one; an image also comes out as an icon. The handle is
// the caller's until ImageList_Destroy; a stale or made-up handle fails the
// call.
#pragma once

#include "platform/base/Resource.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Icon.h"

KESTRAV_DECLARE_HANDLE(HIMAGELIST);

// Creation flags: ILC_MASK gives every image a mask; the colour depth
// flags are accepted. Unlike Windows, a list keeps its images' colours as
// the bitmaps added hold them whatever its ILC_COLORn depth: our screens are
// true colour, and the program's pictures hold no more colours than their
// lists' depth anyway.
#define ILC_MASK 0x0001u
#define ILC_COLOR 0x0000u
#define ILC_COLORDDB 0x00FEu
#define ILC_COLOR4 0x0004u
#define ILC_COLOR8 0x0008u
#define ILC_COLOR16 0x0010u
#define ILC_COLOR24 0x0018u
#define ILC_COLOR32 0x0020u

// Drawing styles. ILD_NORMAL draws over the list's background colour, or
// through the mask while that is CLR_NONE (the default); ILD_TRANSPARENT
// always draws through the mask; ILD_MASK draws the mask alone (black where
// the image shows, white where it is transparent). ILD_BLEND50 (ILD_SELECTED)
// and ILD_BLEND25 (ILD_FOCUS) dither the image with the blend colour (the
// highlight colour unless given): every other pixel, or one in four
// (even column and even row), counted from the image's top-left corner.
#define ILD_NORMAL 0x0000u
#define ILD_TRANSPARENT 0x0001u
#define ILD_BLEND25 0x0002u
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x0004u
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x0010u

#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

// What ImageList_GetImageInfo reports. Unlike Windows, each image has its
// own bitmaps, so rcImage is always (0, 0, cx, cy); the bitmaps stay the
// list's.
struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;  // null in a list without masks
    int Unused1;
    int Unused2;
    RECT rcImage;
};

// A new empty list of cx by cy images; the initial size and growth are
// accepted (a list grows as images are added). Null when a side is not
// positive.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
// The list of a BITMAP resource cut into images cx wide (as high as the
// bitmap), masked by crMask unless that is CLR_NONE. Null when the resource
// is missing.
HIMAGELIST ImageList_LoadBitmap(HINSTANCE hi, LPCTSTR lpbmp, int cx, int cGrow, COLORREF crMask);

int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);

// Appends the bitmap's images, cut cx wide from its left edge (a part
// narrower than cx at the right is dropped), copying the pixels (the
// caller keeps its bitmaps). The mask bitmap's white pixels are
// transparent; without one the images are opaque. Returns the index of the
// first new image, -1 on failure.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// The same with the mask made from the pixels of crMask, which the list's
// copies hold as black so that they can be drawn through the mask. Unlike
// Windows, the caller's bitmap is not changed.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// Replaces image i by the first image of the bitmaps. FALSE when i is out
// of range.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// Replaces image i by the icon, stretched to the list's size, or appends it
// when i is -1. The index of the image, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
inline int ImageList_AddIcon(HIMAGELIST himl, HICON hicon)
{
    return ImageList_ReplaceIcon(himl, -1, hicon);
}
// ImageList_Copy: copy the source image over the destination's, or swap
// the two.
#define ILCF_MOVE 0x00000000u
#define ILCF_SWAP 0x00000001u

// Copies image iSrc of himlSrc over image iDst of himlDst, mask included
// (the source stays as it is), or with ILCF_SWAP exchanges the two. Unlike
// Windows the lists may differ: the image is copied from its top-left
// corner, a part the destination lacks is cut off and one it has beyond the
// source is transparent (black in a list without masks); a source without a
// mask is opaque. TRUE for copying an image onto itself; FALSE for a bad
// handle, index or flag.
BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags);
// Removes image i, or every image when i is -1; later images move down.
BOOL ImageList_Remove(HIMAGELIST himl, int i);

// The colour ILD_NORMAL draws under the transparent pixels, CLR_NONE for
// none. Both return the colour before the call (CLR_NONE for a bad handle).
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);

// Draws image i with its top-left corner at (x, y) in the style given.
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// The same in a cx by cy part of the image (0: the whole side), over rgbBk
// (CLR_DEFAULT: the list's background colour, CLR_NONE: none) and blended
// with rgbFg (CLR_DEFAULT: the highlight colour).
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle);

// A new icon of image i (the caller destroys it): its colour bitmap holds
// the image with transparent pixels black, its mask the list's mask (all
// opaque in a list without masks). The flags are accepted. Null when i is
// out of range.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
