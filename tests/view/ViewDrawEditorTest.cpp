// The in-place editor's window over the map: a paint of the view leaves it
// alone while text is edited, and paints over it when the editor waits to
// be rebuilt after the paint (which then clears that flag) or when nothing
// is edited.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/shapes/Shape.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

constexpr COLORREF kEditorColor = RGB(30, 90, 210);

using ViewDrawEditor = ViewDrawFixture;

TEST_F(ViewDrawEditor, PaintLeavesTheEditorAlone)
{
    CShape* pBox = AddLaidOutBox(125.0, 100.0, 100.0, 50.0);
    ASSERT_NE(pBox, nullptr);
    CTextEditCtrl* pEditor = View()->GetTextEditor();
    ASSERT_NE(pEditor->GetSafeHwnd(), nullptr);
    const CRect rcEditor(60, 40, 160, 70);
    pEditor->SetWindowPos(nullptr, rcEditor.left, rcEditor.top, rcEditor.Width(), rcEditor.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Pump();

    struct Case {
        const char* id;
        bool bEditing;
        WORD nFlags;
        bool bKept;  // the editor's pixels survive the paint
    };
    const Case cases[] = {
        {"editing", true, 0, true},
        {"editor to be rebuilt", true, CTextEditCtrl::kRebuildAfterPaint, false},
        {"nothing edited", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->m_pTextEditShape = c.bEditing ? pBox : nullptr;
        pEditor->m_wEditFlags = c.nFlags;
        // Where the test put it (a rebuild places it over its text).
        // Without an edit the editor is hidden, as an ended edit leaves it
        // (shown, the real control would paint itself again over the map).
        pEditor->SetWindowPos(nullptr, rcEditor.left, rcEditor.top, rcEditor.Width(), rcEditor.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | (c.bEditing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // The keyboard with the view (with the editor while an edit runs):
        // an editor without an edit has no caret to draw.
        View()->SetFocus();
        Pump();
        // The real editor repaints itself: its own background is the colour
        // that must survive the view's paint.
        pEditor->SetBackgroundColor(FALSE, kEditorColor);
        CDC* pDC = pEditor->GetDC();
        pDC->FillSolidRect(0, 0, rcEditor.Width(), rcEditor.Height(), kEditorColor);
        pEditor->ReleaseDC(pDC);
        Repaint();
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        // Inside its one-pixel frame.
        CRect rcInner = rcEditor;
        rcInner.DeflateRect(1, 1);
        int nEditorPixels = 0;
        for (int y = rcInner.top; y < rcInner.bottom; ++y)
            for (int x = rcInner.left; x < rcInner.right; ++x)
                nEditorPixels += window.Pixel(x, y) == kEditorColor ? 1 : 0;
        EXPECT_EQ(nEditorPixels, c.bKept ? rcInner.Width() * rcInner.Height() : 0);
        // Around it the map is painted.
        EXPECT_EQ(window.Pixel(55, 50), RGB(255, 255, 255));
        EXPECT_EQ(window.Pixel(10, 10), kDesk);
        EXPECT_EQ(pEditor->m_wEditFlags & CTextEditCtrl::kRebuildAfterPaint, 0);
    }
    View()->m_pTextEditShape = nullptr;
}

}  // namespace
}  // namespace viewtest
