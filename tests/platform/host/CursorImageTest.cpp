// The GTK host's cursor shapes without X: every system cursor has a theme
// name of its own, and a program cursor's mask and image become
// ARGB pixels with its hot spot (inverting pixels shown black).
#include "platform/host/gtk/CursorImage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/user/Cursor.h"

using platform::gtkhost::CursorImage;
using platform::gtkhost::CursorImageOf;

namespace {

constexpr uint32_t kTransparent = 0;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// A cursor of cx by cy pixels: a monochrome one when color is empty (the
// mask then holds the AND rows above the XOR rows), else a colour one.
HCURSOR MakeCursor(int cx, int cy, const std::vector<BYTE>& mask, const std::vector<uint32_t>& color,
                   DWORD xHotspot, DWORD yHotspot)
{
    const bool bMonochrome = color.empty();
    HBITMAP hbmMask = CreateBitmap(cx, bMonochrome ? 2 * cy : cy, 1, 1, mask.data());
    HBITMAP hbmColor = bMonochrome ? nullptr : CreateBitmap(cx, cy, 1, 32, color.data());
    ICONINFO info{FALSE, xHotspot, yHotspot, hbmMask, hbmColor};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(hbmMask);
    if (hbmColor != nullptr)
        DeleteObject(hbmColor);
    return cursor;
}

}  // namespace

TEST(GtkCursorImage, MaskAndImageBecomeArgbPixels)
{
    struct Row {
        const char* id;
        int cx;
        int cy;
        std::vector<BYTE> mask;  // rows padded to 16 bits, first pixel in the high bit
        std::vector<uint32_t> color;
        DWORD xHotspot;
        DWORD yHotspot;
        std::vector<uint32_t> expected;
    };
    const Row rows[] = {
        // AND 0 0 1 1 over XOR 0 1 0 1: black, white, transparent, inverting.
        {"monochrome: each mask and image pair",
         4,
         1,
         {0x30, 0x00, 0x50, 0x00},
         {},
         2,
         0,
         {kBlack, kWhite, kTransparent, kBlack}},
        {"monochrome: second row keeps its place",
         2,
         2,
         {0x00, 0x00, 0xC0, 0x00, 0x40, 0x00, 0x00, 0x00},
         {},
         1,
         1,
         {kBlack, kWhite, kTransparent, kTransparent}},
        {"colour: shown, transparent, inverting",
         3,
         1,
         {0x60, 0x00},
         {0x00FF0000u, 0x00000000u, 0x000000FFu},
         0,
         0,
         {kRed, kTransparent, kBlack}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HCURSOR cursor = MakeCursor(row.cx, row.cy, row.mask, row.color, row.xHotspot, row.yHotspot);
        ASSERT_NE(cursor, nullptr);
        CursorImage image;
        ASSERT_TRUE(CursorImageOf(cursor, image));
        EXPECT_EQ(image.cx, row.cx);
        EXPECT_EQ(image.cy, row.cy);
        EXPECT_EQ(image.xHotspot, static_cast<int>(row.xHotspot));
        EXPECT_EQ(image.yHotspot, static_cast<int>(row.yHotspot));
        EXPECT_EQ(image.pixels, row.expected);
        DestroyIcon(cursor);
    }
}

TEST(GtkCursorImage, OnlyLiveProgramCursorsConvert)
{
    HCURSOR cursor = MakeCursor(2, 1, {0x00, 0x00, 0x00, 0x00}, {}, 0, 0);
    DestroyIcon(cursor);
    CursorImage image;
    EXPECT_FALSE(CursorImageOf(cursor, image));
    EXPECT_FALSE(CursorImageOf(LoadCursor(nullptr, IDC_ARROW), image));
}

TEST(GtkCursorImage, EverySystemCursorHasItsOwnShape)
{
    const LPCTSTR ids[] = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,        IDC_CROSS,  IDC_UPARROW,
                           IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,      IDC_SIZENS, IDC_SIZEALL,
                           IDC_NO,       IDC_HAND,     IDC_APPSTARTING, IDC_HELP};
    std::set<std::string> names;
    for (LPCTSTR id : ids) {
        const int nId = platform::SystemCursorId(LoadCursor(nullptr, id));
        SCOPED_TRACE(nId);
        const auto* shape = platform::gtkhost::FindSystemCursorShape(nId);
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(names.insert(shape->name).second) << shape->name << " serves two cursors";
    }
    EXPECT_EQ(platform::gtkhost::FindSystemCursorShape(0), nullptr);
}
