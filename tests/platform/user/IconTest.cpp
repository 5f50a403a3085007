// Icons: made from copies of two bitmaps, handing out fresh copies, and
// failing on handles they do not know.
#include <gtest/gtest.h>

#include "platform/user/Icon.h"

namespace {

// Makes an icon from a colour bitmap and a mask, deletes both sources, and checks that the icon
// still hands out the same pixels, which it can do only from copies of its own. PixelOf reads a
// pixel through a temporary memory DC and puts the old object back first, so the bitmap is free to
// be deleted afterwards. The second test expects null when the mask or the whole ICONINFO is
// absent.
COLORREF PixelOf(HBITMAP hbm, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hbm);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST(Icon, KeepsItsOwnCopiesOfTheBitmaps)
{
    HBITMAP color = CreateBitmap(2, 2, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(2, 2, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, color);
    SetPixel(dc, 1, 0, RGB(10, 20, 30));
    // Takes the bitmap out of the DC, since a selected bitmap can't be deleted or selected
    // elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);

    ICONINFO in{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&in);
    ASSERT_NE(icon, nullptr);
    // The caller's bitmaps stay the caller's.
    EXPECT_TRUE(DeleteObject(color));
    EXPECT_TRUE(DeleteObject(mask));

    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(icon, &out));
    EXPECT_TRUE(out.fIcon);
    EXPECT_EQ(PixelOf(out.hbmColor, 1, 0), RGB(10, 20, 30));
    BITMAP bm{};
    GetObject(out.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // The bitmaps from GetIconInfo belong to the caller.
    EXPECT_TRUE(DeleteObject(out.hbmColor));
    EXPECT_TRUE(DeleteObject(out.hbmMask));

    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(GetIconInfo(icon, &out));
}

TEST(Icon, NeedsAMask)
{
    HBITMAP color = CreateBitmap(2, 2, 1, 32, nullptr);
    ICONINFO in{TRUE, 0, 0, nullptr, color};
    EXPECT_EQ(CreateIconIndirect(&in), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    DeleteObject(color);
}

}  // namespace
