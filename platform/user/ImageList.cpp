// Image lists as a vector of bitmap pairs, with a registry of live handles.
// Every image's colour bitmap holds black where its mask is white, so that
// drawing through the mask is an AND of the mask and an OR of the image.
#include "platform/user/ImageList.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"

namespace {

// Dest AND NOT source: clears the destination where the source is white.
constexpr DWORD kDestAndNotSource = 0x00220326;

// Stores lists of equally sized images as 32-bit colour bitmaps with optional monochrome masks.
// Bitmaps enter through CutImage and icons through ImageList_ReplaceIcon; both start with NewImage
// and, in a masked list, end with BlackenTransparent, which sets up the black pixels that
// ImageList_DrawEx needs for its OR step. The pair of handles has no destructor: copying the
// struct passes ownership on, and whoever drops an image must call Free. Public calls resolve
// their handle through the registry first.
struct Image {
    HBITMAP hbmImage = nullptr;  // owned
    HBITMAP hbmMask = nullptr;   // owned; null in a list without masks
};

// The size is fixed at creation and positive, which AddImages needs for its division. bMasked
// decides for the whole list whether images carry a mask, and a clrBk of CLR_NONE means
// transparent pixels keep what the destination shows.
struct ImageListObject {
    int cx = 0;
    int cy = 0;
    bool bMasked = false;
    COLORREF clrBk = CLR_NONE;
    std::vector<Image> images;

    ~ImageListObject()
    {
        for (Image& image : images)
            Free(image);
    }

    // Resets the handles to null, so freeing the same image again does nothing.
    static void Free(Image& image)
    {
        if (image.hbmImage)
            DeleteObject(image.hbmImage);
        if (image.hbmMask)
            DeleteObject(image.hbmMask);
        image = Image();
    }
};

// Lists live on the heap behind unique_ptr, so a rehash of the map does not change the addresses
// that serve as handles.
std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListObject>>& ImageListRegistry()
{
    static std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListObject>> s_lists;
    return s_lists;
}

ImageListObject* Lookup(HIMAGELIST himl)
{
    auto it = ImageListRegistry().find(himl);
    return it == ImageListRegistry().end() ? nullptr : it->second.get();
}

// Returns the list rather than the image, since callers need its size as well. A result that is
// not null also proves the index valid, so they index without another check.
ImageListObject* LookupImage(HIMAGELIST himl, int i)
{
    ImageListObject* list = Lookup(himl);
    return list && i >= 0 && i < int(list->images.size()) ? list : nullptr;
}

// A memory DC with a bitmap selected for its lifetime (none: the DC's own).
class MemoryDC {
public:
    // Without a bitmap m_hOld stays null and nothing needs restoring. BlendedCopy uses this for
    // images that have no mask.
    explicit MemoryDC(HBITMAP hbm = nullptr)
        : m_hdc(CreateCompatibleDC(nullptr))
    {
        if (m_hdc && hbm)
            m_hOld = SelectObject(m_hdc, hbm);
    }
    // Deselects the bitmap before the DC goes, so it can then be selected elsewhere or deleted.
    // GDI lets a bitmap be selected into only one DC at a time, which is why many callers close a
    // block before using a bitmap again.
    ~MemoryDC()
    {
        if (!m_hdc)
            return;
        if (m_hOld)
            SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
    }
    // A copy would delete the same DC twice.
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Monochrome sources reach a colour DC as its text colour (black bits) and
// background colour (white bits): black and white for the time of a blit.
class MonoColours {
public:
    // Each setter returns the colour it replaces, and the destructor puts both back on whichever
    // path the caller leaves.
    explicit MonoColours(HDC hdc)
        : m_hdc(hdc)
        , m_text(SetTextColor(hdc, RGB(0, 0, 0)))
        , m_back(SetBkColor(hdc, RGB(255, 255, 255)))
    {
    }
    ~MonoColours()
    {
        SetTextColor(m_hdc, m_text);
        SetBkColor(m_hdc, m_back);
    }
    MonoColours(const MonoColours&) = delete;
    MonoColours& operator=(const MonoColours&) = delete;

private:
    HDC m_hdc = nullptr;
    COLORREF m_text = 0;
    COLORREF m_back = 0;
};

// A new empty image (black colour, an all-opaque mask when masked).
bool NewImage(const ImageListObject& list, Image& image)
{
    // The depth is 32 bits whatever the source bitmap or the creation flags say.
    image.hbmImage = CreateBitmap(list.cx, list.cy, 1, 32, nullptr);
    if (list.bMasked)
        image.hbmMask = CreateBitmap(list.cx, list.cy, 1, 1, nullptr);
    // A half-made pair is released here, so after a false result the caller has nothing to free.
    if (!image.hbmImage || (list.bMasked && !image.hbmMask)) {
        ImageListObject::Free(image);
        return false;
    }
    return true;
}

// Clears the colour where the mask is white.
void BlackenTransparent(const Image& image, int cx, int cy)
{
    if (!image.hbmMask)
        return;
    MemoryDC dcImage(image.hbmImage);
    MemoryDC dcMask(image.hbmMask);
    // The blit depends on these two colours. A white mask bit arrives as all ones, and dest AND
    // NOT ones is 0; a black bit arrives as 0, and dest AND NOT 0 leaves the pixel as it was.
    MonoColours mono(dcImage);
    BitBlt(dcImage, 0, 0, cx, cy, dcMask, 0, 0, kDestAndNotSource);
}

// The image cx wide at xSrc of the bitmap, with its mask: the mask bitmap's
// at the same place, else the pixels of crMask (CLR_NONE: none, opaque).
bool CutImage(const ImageListObject& list, HBITMAP hbmImage, HBITMAP hbmMask, COLORREF crMask, int xSrc,
              Image& image)
{
    if (!NewImage(list, image))
        return false;
    // Stays selected for the whole function, because the crMask branch reads the source a second
    // time.
    MemoryDC dcSource(hbmImage);
    {
        // The block ends before BlackenTransparent selects the same bitmap into a DC of its own.
        MemoryDC dcImage(image.hbmImage);
        MonoColours mono(dcImage);
        BitBlt(dcImage, 0, 0, list.cx, list.cy, dcSource, xSrc, 0, SRCCOPY);
    }
    if (!image.hbmMask)
        return true;
    {
        // With neither a mask bitmap nor a mask colour, the mask stays as NewImage made it: opaque
        // throughout.
        MemoryDC dcMask(image.hbmMask);
        if (hbmMask) {
            MemoryDC dcMaskSource(hbmMask);
            BitBlt(dcMask, 0, 0, list.cx, list.cy, dcMaskSource, xSrc, 0, SRCCOPY);
        } else if (crMask != CLR_NONE) {
            // A colour source onto a monochrome bitmap: its background colour
            // becomes white, everything else black.
            const COLORREF old = SetBkColor(dcSource, crMask);
            BitBlt(dcMask, 0, 0, list.cx, list.cy, dcSource, xSrc, 0, SRCCOPY);
            SetBkColor(dcSource, old);
        }
    }
    BlackenTransparent(image, list.cx, list.cy);
    return true;
}

int AddImages(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask, COLORREF crMask)
{
    ImageListObject* list = Lookup(himl);
    BITMAP bm{};
    if (!list || !hbmImage || GetObject(hbmImage, sizeof bm, &bm) != int(sizeof bm))
        return -1;
    // Whole images only: a bitmap 100 pixels wide in a list of 16 gives 6 images and leaves 4
    // columns unused. One narrower than an image gives 0 and fails.
    const int nCount = bm.bmWidth / list->cx;
    if (nCount <= 0)
        return -1;
    // Serves both as the result and as the mark to roll back to.
    const int nFirst = int(list->images.size());
    for (int k = 0; k < nCount; ++k) {
        Image image;
        // CutImage fails only when NewImage does, which has then freed its own bitmaps, so only
        // the images already pushed need undoing.
        if (!CutImage(*list, hbmImage, hbmMask, crMask, k * list->cx, image)) {
            // What this call added goes again: the list is as it was.
            while (int(list->images.size()) > nFirst) {
                ImageListObject::Free(list->images.back());
                list->images.pop_back();
            }
            return -1;
        }
        // The list takes over the bitmaps; the local struct merely goes out of scope.
        list->images.push_back(image);
    }
    return nFirst;
}

// A new image of list "to" holding the image of list "from" as
// ImageList_Copy describes.
bool ConvertedCopy(const ImageListObject& to, const ImageListObject& from, const Image& image, Image& out)
{
    if (!NewImage(to, out))
        return false;
    // The images are cropped or padded at the top-left corner, not stretched: 32 by 32 into a 16
    // by 24 list keeps the top-left 16 by 24 pixels.
    const int cx = std::min(to.cx, from.cx);
    const int cy = std::min(to.cy, from.cy);
    {
        MemoryDC dcOut(out.hbmImage);
        MemoryDC dcIn(image.hbmImage);
        BitBlt(dcOut, 0, 0, cx, cy, dcIn, 0, 0, SRCCOPY);
    }
    if (out.hbmMask) {
        MemoryDC dcOutMask(out.hbmMask);
        // White first makes the area outside the overlap transparent: a 16 by 16 image in a 32 by
        // 32 list is surrounded by see-through pixels.
        PatBlt(dcOutMask, 0, 0, to.cx, to.cy, WHITENESS);
        if (image.hbmMask) {
            MemoryDC dcInMask(image.hbmMask);
            BitBlt(dcOutMask, 0, 0, cx, cy, dcInMask, 0, 0, SRCCOPY);
        } else {
            // A source without a mask is opaque, so the whole overlap is marked black.
            PatBlt(dcOutMask, 0, 0, cx, cy, BLACKNESS);
        }
    }
    return true;
}

// A copy of the image's colour with the blend colour on the opaque pixels
// of the dither pattern; the caller deletes it.
HBITMAP BlendedCopy(const ImageListObject& list, const Image& image, COLORREF rgbBlend, bool bHalf)
{
    HBITMAP hbm = CreateBitmap(list.cx, list.cy, 1, 32, nullptr);
    if (!hbm)
        return nullptr;
    MemoryDC dcCopy(hbm);
    MemoryDC dcImage(image.hbmImage);
    BitBlt(dcCopy, 0, 0, list.cx, list.cy, dcImage, 0, 0, SRCCOPY);
    MemoryDC dcMask(image.hbmMask);
    for (int y = 0; y < list.cy; ++y) {
        for (int x = 0; x < list.cx; ++x) {
            // Half blending takes a checkerboard, two pixels of each 2 by 2 block; otherwise only
            // the one with both coordinates even. Pixel (1, 1) is blended in the first pattern
            // (sum 2) but not in the second.
            const bool bPattern = bHalf ? (x + y) % 2 == 0 : x % 2 == 0 && y % 2 == 0;
            // Transparent pixels must stay black, or the OR in ImageList_DrawEx would add the
            // blend colour to the destination. Without a mask the test stops before reading
            // dcMask, which then holds no mask.
            const bool bOpaque = !image.hbmMask || GetPixel(dcMask, x, y) == RGB(0, 0, 0);
            if (bPattern && bOpaque)
                SetPixel(dcCopy, x, y, rgbBlend);
        }
    }
    return hbm;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int /*cInitial*/, int /*cGrow*/)
{
    // Rejecting sizes of zero or less here keeps the division in AddImages valid.
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto list = std::make_unique<ImageListObject>();
    list->cx = cx;
    list->cy = cy;
    list->bMasked = (flags & ILC_MASK) != 0;
    auto handle = reinterpret_cast<HIMAGELIST>(list.get());
    ImageListRegistry()[handle] = std::move(list);
    return handle;
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    // Erasing runs the list's destructor, which frees its images. An unknown or already destroyed
    // handle erases nothing and gives FALSE.
    return ImageListRegistry().erase(himl) != 0;
}

HIMAGELIST ImageList_LoadBitmap(HINSTANCE hi, LPCTSTR lpbmp, int cx, int cGrow, COLORREF crMask)
{
    HBITMAP hbm = LoadBitmap(hi, lpbmp);
    BITMAP bm{};
    if (!hbm || GetObject(hbm, sizeof bm, &bm) != int(sizeof bm)) {
        if (hbm)
            DeleteObject(hbm);
        return nullptr;
    }
    const UINT flags = ILC_COLORDDB | (crMask != CLR_NONE ? ILC_MASK : 0u);
    // The bitmap's height becomes the image height. The max avoids a division by zero, since the
    // count is worked out before ImageList_Create can refuse a cx of 0.
    HIMAGELIST himl = ImageList_Create(cx, bm.bmHeight, flags, bm.bmWidth / std::max(cx, 1), cGrow);
    // A bitmap narrower than cx yields no image; the new list is then destroyed instead of being
    // returned empty.
    if (himl && AddImages(himl, hbm, nullptr, crMask) < 0) {
        ImageList_Destroy(himl);
        himl = nullptr;
    }
    // The images are copies, so the loaded bitmap is no longer needed on either path.
    DeleteObject(hbm);
    return himl;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    const ImageListObject* list = Lookup(himl);
    // An unknown handle gives the same answer as an empty list.
    return list ? int(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    const ImageListObject* list = Lookup(himl);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo)
{
    const ImageListObject* list = LookupImage(himl, i);
    if (!list || !pImageInfo)
        return FALSE;
    // The caller receives the list's own bitmap handles, not copies. They stay the list's to
    // delete, and end when the image is replaced or removed or the list destroyed.
    const Image& image = list->images[size_t(i)];
    *pImageInfo = IMAGEINFO{image.hbmImage, image.hbmMask, 0, 0, RECT{0, 0, list->cx, list->cy}};
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    return AddImages(himl, hbmImage, hbmMask, CLR_NONE);
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    return AddImages(himl, hbmImage, nullptr, crMask);
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask)
{
    ImageListObject* list = LookupImage(himl, i);
    Image image;
    // The new image is complete before the old one is freed, so a failure leaves the list as it
    // was. Only the part at the left edge of the bitmap is used, even if it is wide enough for
    // several images.
    if (!list || !hbmImage || !CutImage(*list, hbmImage, hbmMask, CLR_NONE, 0, image))
        return FALSE;
    ImageListObject::Free(list->images[size_t(i)]);
    list->images[size_t(i)] = image;
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon)
{
    ImageListObject* list = Lookup(himl);
    SIZE size{};
    ICONINFO info{};
    // GetIconInfo comes last because it creates bitmaps: when an earlier test fails, there is
    // nothing to delete. An index of -1 passes, as it asks to append.
    if (!list || i < -1 || i >= int(list->images.size()) || !GetIconSize(hicon, &size)
        || !GetIconInfo(hicon, &info))
        return -1;
    Image image;
    const bool bMade = NewImage(*list, image);
    if (bMade) {
        // Lives inside this block so that the icon's bitmap is deselected before it is deleted
        // below.
        MemoryDC dcIcon(info.hbmColor ? info.hbmColor : info.hbmMask);
        // A monochrome icon holds its image under its AND mask.
        const int ySource = info.hbmColor ? 0 : size.cy;
        {
            MemoryDC dcImage(image.hbmImage);
            MonoColours mono(dcImage);
            // Scales the icon to the list's size. A monochrome 32 by 32 icon is read from row 32
            // of its 64-row mask bitmap.
            StretchBlt(dcImage, 0, 0, list->cx, list->cy, dcIcon, 0, ySource, size.cx, size.cy, SRCCOPY);
        }
        if (image.hbmMask) {
            {
                MemoryDC dcMask(image.hbmMask);
                // The AND mask: for a monochrome icon, the mask bitmap's top half.
                if (info.hbmColor) {
                    MemoryDC dcMaskSource(info.hbmMask);
                    StretchBlt(dcMask, 0, 0, list->cx, list->cy, dcMaskSource, 0, 0, size.cx, size.cy,
                               SRCCOPY);
                } else {
                    // The mask bitmap is already selected in dcIcon and cannot go into a second
                    // DC, so its top half is read from there.
                    StretchBlt(dcMask, 0, 0, list->cx, list->cy, dcIcon, 0, 0, size.cx, size.cy, SRCCOPY);
                }
            }
            BlackenTransparent(image, list->cx, list->cy);
        }
    }
    // These copies belong to this call and go whether or not the image was made, hence the bMade
    // test only afterwards.
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (!bMade)
        return -1;
    if (i == -1) {
        list->images.push_back(image);
        return int(list->images.size()) - 1;
    }
    ImageListObject::Free(list->images[size_t(i)]);
    list->images[size_t(i)] = image;
    return i;
}

BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags)
{
    ImageListObject* dst = LookupImage(himlDst, iDst);
    ImageListObject* src = LookupImage(himlSrc, iSrc);
    // ILCF_SWAP is the only flag accepted; any other bit refuses the call.
    if (!dst || !src || (uFlags & ~ILCF_SWAP) != 0)
        return FALSE;
    if (dst == src && iDst == iSrc)
        return TRUE;
    // References into the vectors stay valid because neither vector changes length here, even when
    // both images are in one list.
    Image& imageDst = dst->images[size_t(iDst)];
    Image& imageSrc = src->images[size_t(iSrc)];
    // Both copies are made before either list changes: a failure changes
    // nothing.
    Image toDst;
    Image toSrc;
    if (!ConvertedCopy(*dst, *src, imageSrc, toDst))
        return FALSE;
    // The second conversion swaps the roles, so each copy gets the size and masking of the list
    // that receives it.
    if ((uFlags & ILCF_SWAP) && !ConvertedCopy(*src, *dst, imageDst, toSrc)) {
        ImageListObject::Free(toDst);
        return FALSE;
    }
    ImageListObject::Free(imageDst);
    imageDst = toDst;
    if (uFlags & ILCF_SWAP) {
        ImageListObject::Free(imageSrc);
        imageSrc = toSrc;
    }
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    ImageListObject* list = Lookup(himl);
    if (!list || i < -1 || i >= int(list->images.size()))
        return FALSE;
    // Emptying the list keeps the handle, image size and background colour, so it can be filled
    // again.
    if (i == -1) {
        for (Image& image : list->images)
            ImageListObject::Free(image);
        list->images.clear();
        return TRUE;
    }
    ImageListObject::Free(list->images[size_t(i)]);
    // Later images move down by one: after removing 1 from a list of four, old images 2 and 3
    // answer to 1 and 2.
    list->images.erase(list->images.begin() + i);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    ImageListObject* list = Lookup(himl);
    if (!list)
        return CLR_NONE;
    // Returns the previous colour. CLR_NONE can therefore mean an unknown list or one that had no
    // background.
    return std::exchange(list->clrBk, clrBk);
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl)
{
    const ImageListObject* list = Lookup(himl);
    return list ? list->clrBk : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    // Zero sizes ask for the whole image; CLR_DEFAULT stands for the list's background and the
    // system highlight colour.
    return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle)
{
    const ImageListObject* list = LookupImage(himl, i);
    if (!list || !hdcDst)
        return FALSE;
    const Image& image = list->images[size_t(i)];
    // The size can only crop: with 16-pixel images a dx of 40 still draws 16, and 0 or less means
    // the full width.
    const int cx = dx > 0 ? std::min(dx, list->cx) : list->cx;
    const int cy = dy > 0 ? std::min(dy, list->cy) : list->cy;
    // Changes the caller's DC, for the monochrome mask blits below, and restores its colours on
    // return.
    MonoColours mono(hdcDst);

    // Drawing the mask takes precedence: blend and background styles have no effect with it. An
    // image without a mask is opaque, so it is drawn as a solid black rectangle.
    if (fStyle & ILD_MASK) {
        if (!image.hbmMask)
            return PatBlt(hdcDst, x, y, cx, cy, BLACKNESS);
        MemoryDC dcMask(image.hbmMask);
        return BitBlt(hdcDst, x, y, cx, cy, dcMask, 0, 0, SRCCOPY);
    }

    HBITMAP hbmBlend = nullptr;
    if (fStyle & (ILD_BLEND25 | ILD_BLEND50)) {
        const COLORREF blend = rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : rgbFg;
        // ILD_BLEND50 wins if both blend bits are set. Should the copy fail, the unblended image
        // is drawn instead.
        hbmBlend = BlendedCopy(*list, image, blend, (fStyle & ILD_BLEND50) != 0);
    }
    BOOL bDone = FALSE;
    {
        // The surrounding block deselects hbmBlend before it is deleted further down.
        MemoryDC dcImage(hbmBlend ? hbmBlend : image.hbmImage);
        if (!image.hbmMask) {
            bDone = BitBlt(hdcDst, x, y, cx, cy, dcImage, 0, 0, SRCCOPY);
        } else {
            const COLORREF bk = rgbBk == CLR_DEFAULT ? list->clrBk : rgbBk;
            // The background goes in first, so the mask step below keeps it under the transparent
            // pixels.
            if (!(fStyle & ILD_TRANSPARENT) && bk != CLR_NONE) {
                HBRUSH hbr = CreateSolidBrush(bk);
                const RECT rc{x, y, x + cx, y + cy};
                FillRect(hdcDst, &rc, hbr);
                DeleteObject(hbr);
            }
            MemoryDC dcMask(image.hbmMask);
            // An opaque pixel has a black mask: AND clears the destination to 0, then OR puts the
            // image colour in. A transparent one has a white mask that leaves the destination
            // alone, and its stored black adds nothing.
            bDone = BitBlt(hdcDst, x, y, cx, cy, dcMask, 0, 0, SRCAND)
                && BitBlt(hdcDst, x, y, cx, cy, dcImage, 0, 0, SRCPAINT);
        }
    }
    if (hbmBlend)
        DeleteObject(hbmBlend);
    return bDone;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT /*flags*/)
{
    const ImageListObject* list = LookupImage(himl, i);
    if (!list)
        return nullptr;
    const Image& image = list->images[size_t(i)];
    // An icon must have a mask, so an image without one gets a temporary all-black, opaque mask.
    // CreateIconIndirect copies both bitmaps, which lets the temporary go and leaves the list's
    // own untouched.
    HBITMAP hbmOpaque = image.hbmMask ? nullptr : CreateBitmap(list->cx, list->cy, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, image.hbmMask ? image.hbmMask : hbmOpaque, image.hbmImage};
    HICON hicon = CreateIconIndirect(&info);
    if (hbmOpaque)
        DeleteObject(hbmOpaque);
    return hicon;
}
