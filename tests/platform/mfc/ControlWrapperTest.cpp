// CStatic, CButton and CBitmapButton over the real controls: the members
// reach the control's state, owner drawing reaches DrawItem through
// reflection, and a bitmap button shows the picture its state picks, from
// the test resources, as the mouse and focus change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/mfc/BitmapButton.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/Static.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/mfc/WndFixture.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/support/PixelCanvas.h"

using namespace mfctest;

namespace {

// Gives each test a visible top-level window to hold its child controls. The controls are locals
// of the test bodies, so they are gone before the fixture and its parent window are.
class ControlWrappers : public WndTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. A fatal failure in the assertion after it keeps the test
        // body from running without a parent.
        WndTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400,
                                      300, nullptr, nullptr));
    }

    CWnd m_parent;
};

// An owner-drawn button that keeps the records it was asked to draw.
class CRecordingButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> m_records;
    // The record is copied because the pointer is good only during the call. The DC handle inside
    // a copy is stale later, so the tests read only the action and state fields.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { m_records.push_back(*lpDrawItemStruct); }
};

// The picture of a bitmap resource, as a canvas of its size.
void DrawResource(UINT nID, pixeltest::PixelCanvas& canvas)
{
    HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(nID));
    // A fatal assertion needs a function that returns void, so the picture goes back through the
    // canvas parameter.
    ASSERT_NE(hbm, nullptr);
    HDC hdcMem = CreateCompatibleDC(canvas.m_hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    // The canvas decides how much is copied, not the bitmap, so a caller must leave pixels beyond
    // a smaller picture out of its comparison.
    BitBlt(canvas.m_hdc, 0, 0, canvas.m_nWidth, canvas.m_nHeight, hdcMem, 0, 0, SRCCOPY);
    // The bitmap is taken out of the DC before it is deleted, as GDI does not delete a bitmap that
    // is still selected.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    DeleteObject(hbm);
}

}  // namespace

TEST_F(ControlWrappers, AButtonsMembersReachTheControl)
{
    CButton button;
    ASSERT_TRUE(button.Create("&Three", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE | BS_LEFTTEXT | BS_MULTILINE,
                              CRect(10, 10, 110, 34), &m_parent, 300));
    // BS_MULTILINE (0x2000) lies above the low byte and is not reported here: 0x06 for the type
    // and 0x20 for the text side give 0x26.
    EXPECT_EQ(button.GetButtonStyle(), UINT(BS_AUTO3STATE | BS_LEFTTEXT));
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(button.GetCheck(), BST_INDETERMINATE);
    button.SetState(TRUE);
    // The check state and the pushed highlight share one value: 2 | 4 = 6.
    EXPECT_EQ(button.GetState(), UINT(BST_INDETERMINATE | BST_PUSHED));
    button.SetState(FALSE);
    button.SetButtonStyle(BS_AUTOCHECKBOX);
    // Only the type changes and the other button styles stay, so 0x2026 becomes 0x2023. The mask
    // drops the WS_ bits of the upper word.
    EXPECT_EQ(button.GetStyle() & 0xFFFF, DWORD(BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_MULTILINE));

    HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_TEST_8));
    // Setting a picture returns the one it replaces, which is null the first time.
    EXPECT_EQ(button.SetBitmap(hbm), nullptr);
    EXPECT_EQ(button.GetBitmap(), hbm);
    EXPECT_EQ(button.GetIcon(), nullptr) << "it holds a bitmap";
    // The window goes first, so the successful delete after it proves that destroying the button
    // left the handle alive. Whoever loaded the bitmap has to delete it.
    button.DestroyWindow();
    EXPECT_TRUE(DeleteObject(hbm)) << "the button never owned it";
}

TEST_F(ControlWrappers, AStaticsMembersSetAndGiveBackItsPicture)
{
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(10, 10, 100, 100), &m_parent));
    HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_TEST_24));
    EXPECT_EQ(picture.SetBitmap(hbm), nullptr);
    EXPECT_EQ(picture.GetBitmap(), hbm);
    EXPECT_EQ(picture.GetIcon(), nullptr);
    // The handle is made up. A static created with SS_BITMAP takes no metafile, and its size,
    // checked next, still comes from the bitmap.
    EXPECT_EQ(picture.SetEnhMetaFile(reinterpret_cast<HENHMETAFILE>(1)), nullptr) << "not a metafile static";
    CRect rc;
    picture.GetWindowRect(&rc);
    // The control was created 90 by 90, so setting the bitmap is what shrank it to 10 by 6.
    EXPECT_EQ(rc.Size(), CSize(10, 6)) << "sized to the picture";
    picture.DestroyWindow();
    DeleteObject(hbm);

    CStatic meta;
    ASSERT_TRUE(meta.Create("", WS_CHILD | WS_VISIBLE | SS_ENHMETAFILE, CRect(10, 10, 50, 50), &m_parent));
    // This is no real metafile; the number only has to come back unchanged from the control.
    const auto hMeta = reinterpret_cast<HENHMETAFILE>(0x1234);
    EXPECT_EQ(meta.SetEnhMetaFile(hMeta), nullptr);
    EXPECT_EQ(meta.GetEnhMetaFile(), hMeta) << "kept by handle";
}

TEST_F(ControlWrappers, OwnerDrawingIsReflectedToDrawItem)
{
    CRecordingButton button;
    ASSERT_TRUE(
        button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &m_parent, 301));
    // Drawing is asked for when the pending paint is handled, so the messages must run before any
    // record exists.
    m_driver.RunUntilIdle();
    ASSERT_FALSE(button.m_records.empty());
    EXPECT_EQ(button.m_records.back().itemAction, ODA_DRAWENTIRE);
    // Emptied so that the records checked next can come only from the press.
    button.m_records.clear();
    m_driver.ButtonDown(button.m_hWnd, {5, 5});
    m_driver.RunUntilIdle();
    ASSERT_FALSE(button.m_records.empty());
    // Only the last record is checked, so earlier ones, such as one for the focus arriving, do not
    // matter.
    EXPECT_EQ(button.m_records.back().itemAction, ODA_SELECT);
    EXPECT_NE(button.m_records.back().itemState & ODS_SELECTED, 0u);
    // Ends the press, so the button does not keep the mouse captured when the test finishes.
    m_driver.ButtonUp(button.m_hWnd, {5, 5});
    m_driver.RunUntilIdle();
}

TEST_F(ControlWrappers, ABitmapButtonPicksThePictureOfItsState)
{
    CBitmapButton button;
    ASSERT_TRUE(
        button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 30, 30), &m_parent, 302));
    // The order is normal, selected, focused, disabled. The fourth is left out, which the last
    // step of this test relies on.
    ASSERT_TRUE(button.LoadBitmaps(IDB_TEST_24, IDB_TEST_8, IDB_TEST_4));
    // Must follow the loading, since the size comes from the normal picture: the 20 by 20 button
    // becomes 10 by 6.
    button.SizeToContent();
    CRect rc;
    button.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(10, 6)) << "the normal picture's size";

    // Each state's picture where it covers the button (the focused one is
    // a pixel smaller each way).
    auto expect = [&](UINT nID) {
        // The resource's own size is needed only to bound the comparison; the handle is released
        // before the pixels are compared.
        BITMAP bm{};
        HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(nID));
        GetObject(hbm, sizeof bm, &bm);
        DeleteObject(hbm);
        pixeltest::PixelCanvas expected(10, 6);
        DrawResource(nID, expected);
        pixeltest::PixelCanvas shown(10, 6);
        wmtest::ReadImage(button.m_hWnd, shown);
        // Compares only what the picture covers: for one of 9 by 5, x stops at 8 and y at 4. The
        // assertion leaves just this lambda, so one wrong state gives one failure and the later
        // states are still tried.
        for (int y = 0; y < std::min<int>(bm.bmHeight, 6); ++y) {
            for (int x = 0; x < std::min<int>(bm.bmWidth, 10); ++x)
                ASSERT_EQ(shown.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
        }
    };
    // The window's pixels are read back below, so the pending paint has to be done first.
    m_driver.RunUntilIdle();
    {
        SCOPED_TRACE("normal");
        expect(IDB_TEST_24);
    }
    // The press also gives the button the focus, so two pictures apply and the selected one must
    // win.
    m_driver.ButtonDown(button.m_hWnd, {2, 2});
    m_driver.RunUntilIdle();
    {
        SCOPED_TRACE("pushed, over the focused one");
        expect(IDB_TEST_8);
    }
    // Releasing ends the selected state but leaves the focus, so the focused picture is next.
    m_driver.ButtonUp(button.m_hWnd, {2, 2});
    m_driver.RunUntilIdle();
    {
        SCOPED_TRACE("focused");
        expect(IDB_TEST_4);
    }
    // The focus is moved away first; otherwise the focused picture could be chosen and the
    // disabled state would not be tested alone.
    m_parent.SetFocus();
    button.EnableWindow(FALSE);
    m_driver.RunUntilIdle();
    {
        SCOPED_TRACE("disabled without a picture of its own: the normal one");
        expect(IDB_TEST_24);
    }
}

TEST_F(ControlWrappers, ABitmapButtonNeedsItsNormalPicture)
{
    CBitmapButton button;
    // Without the normal picture loading stops: the selected one exists in the resources, yet its
    // member stays empty.
    EXPECT_FALSE(button.LoadBitmaps(IDB_TEST_MISSING, IDB_TEST_8));
    EXPECT_EQ(button.m_bitmap.m_hObject, nullptr);
    EXPECT_EQ(button.m_bitmapSel.m_hObject, nullptr);
    // The normal picture was loaded before the failure and is kept, so FALSE does not mean that
    // the button is empty.
    EXPECT_FALSE(button.LoadBitmaps(IDB_TEST_8, IDB_TEST_MISSING)) << "a named picture is missing";
    EXPECT_NE(button.m_bitmap.m_hObject, nullptr);
    // An id of 0 asks for no picture and is no failure, unlike an id that cannot be found.
    EXPECT_TRUE(button.LoadBitmaps(IDB_TEST_24, 0, 0, IDB_TEST_4)) << "loading again replaces them";
    EXPECT_EQ(button.m_bitmapSel.m_hObject, nullptr);
    EXPECT_NE(button.m_bitmapDisabled.m_hObject, nullptr);
}
