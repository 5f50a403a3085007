// The start dialog's pictures as the resource chain gives them: the
// background fills the dialog's client area, and each button's three
// pictures (normal, pressed, focused) have the button's size and differ, so
// that every state shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/ResourcePictures.h"
#include "resources/PellomarIds.h"
#include "tests/support/PixelCanvas.h"

namespace {

// Loads the start dialog's bitmaps by resource number and checks their sizes and pixels. Load
// turns each one into plain values and frees the handle, so the tests compare pictures without
// owning any GDI object.
struct Picture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<COLORREF> pixels;
};

Picture Load(int nID)
{
    Picture picture;
    HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(nID));
    // A bitmap that fails to load comes back as 0 × 0 with no pixels, so the callers' size checks
    // report it.
    if (hbm == nullptr)
        return picture;
    BITMAP bm{};
    GetObject(hbm, sizeof(bm), &bm);
    picture.nWidth = bm.bmWidth;
    picture.nHeight = bm.bmHeight;
    // The pixels must be copied out before DeleteObject makes the handle invalid.
    picture.pixels = pixeltest::BitmapPixels(hbm);
    DeleteObject(hbm);
    return picture;
}

TEST(StartPictures, BackgroundFillsTheClientArea)
{
    const Picture background = Load(IDB_START_BACKGROUND);
    EXPECT_EQ(background.nWidth, 500);
    EXPECT_EQ(background.nHeight, 400);
}

TEST(StartPictures, EachButtonHasThreeDistinctPicturesOfItsSize)
{
    struct Case {
        const char* id;
        int nNormal;
        int nPressed;
        int nFocused;
        int nWidth;
        int nHeight;
    };
    // Sizes match the button rectangles in StartDlgTest.cpp, such as 396 × 39 for the first;
    // change both together.
    const Case cases[] = {
        {"Blank Document", IDB_START_BLANK, IDB_START_BLANK_DOWN, IDB_START_BLANK_FOCUS, 396, 39},
        {"BrainStorm", IDB_START_BRAINSTORM, IDB_START_BRAINSTORM_DOWN, IDB_START_BRAINSTORM_FOCUS, 418, 36},
        {"Assistant", IDB_START_ASSISTANT, IDB_START_ASSISTANT_DOWN, IDB_START_ASSISTANT_FOCUS, 438, 35},
        {"Templates", IDB_START_TEMPLATES, IDB_START_TEMPLATES_DOWN, IDB_START_TEMPLATES_FOCUS, 451, 36},
        {"Open File", IDB_START_OPEN_FILE, IDB_START_OPEN_FILE_DOWN, IDB_START_OPEN_FILE_FOCUS, 459, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The comparisons below index this array by its order: normal, pressed, focused.
        const Picture pictures[] = {Load(c.nNormal), Load(c.nPressed), Load(c.nFocused)};
        for (const Picture& picture : pictures) {
            EXPECT_EQ(picture.nWidth, c.nWidth);
            EXPECT_EQ(picture.nHeight, c.nHeight);
        }
        // All three pairs are needed, since two pictures that each differ from the normal one
        // could still equal each other. Two failed loads also fail here, as their empty pixel
        // lists are equal.
        EXPECT_NE(pictures[0].pixels, pictures[1].pixels) << "normal and pressed";
        EXPECT_NE(pictures[0].pixels, pictures[2].pixels) << "normal and focused";
        EXPECT_NE(pictures[1].pixels, pictures[2].pixels) << "pressed and focused";
    }
}

}  // namespace
