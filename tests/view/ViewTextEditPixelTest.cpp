// The in-place editor over a laid-out page: a press or double click on a
// shape's text starts its edit, and the editor shows the text where and as
// large as the shape draws it (the ink of the text in the box, drawn by the
// shape and then by the editor laid over it, covers the same place).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "resources/KestravIds.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

class ViewTextEditPixels : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(400, 300); }
    void TearDown() override
    {
        if (View() != nullptr) {
            View()->EndTextEdit(TRUE);
            View()->m_selection.clear();
        }
        ViewDrawFixture::TearDown();
    }
    CShape* AddTextBox(const char* pszText)
    {
        CShape* pBox = AddLaidOutBox(100.0, 60.0, 150.0, 50.0, pszText);
        if (pBox != nullptr) {
            pBox->GetTextBlock(0)->TextWidth.SetValue(150.0);
            pBox->GetTextBlock(0)->TextHeight.SetValue(50.0);
        }
        return pBox;
    }
};

TEST_F(ViewTextEditPixels, ThePointerStartsAnEditOnTheTextItPresses)
{
    struct Case {
        const char* id;
        UINT nTool;
        bool bDouble;
    };
    const Case cases[] = {
        {"a click with the Edit Text tool", ID_TOOL_EDIT_TEXT, false},
        {"a double click with the selection tool", ID_TOOL_SELECT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddTextBox("Kestrav map");
        ASSERT_NE(pBox, nullptr);
        // The double click's action: editing the text; a filled box is hit
        // inside.
        pBox->SetDblClickAction(2);
        pBox->GetSection(0)->Filled.SetValue(1);
        View()->SendMessage(WM_COMMAND, c.nTool, 0);
        View()->m_selection.push_back(std::make_unique<CSelItem>(pBox, pBox));
        const CPoint pt = DeviceRect(CDRect(25.0, 35.0, 175.0, 85.0)).CenterPoint();
        if (c.bDouble)
            m_driver.DoubleClick(ViewHwnd(), pt);
        else
            m_driver.Click(ViewHwnd(), pt);
        Pump();
        EXPECT_EQ(View()->IsEditingTextShape(), pBox);
        EXPECT_TRUE(View()->GetTextEditor()->IsWindowVisible());
        View()->EndTextEdit(TRUE);
        View()->m_selection.clear();
        dynamic_cast<CByteCell*>(pBox->GetShowTextCell())->SetValue(static_cast<BYTE>(0));
    }
}

// The dark pixels inside a rectangle: their count and bounding box.
struct Ink {
    int nCount = 0;
    CRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

Ink ReadInk(const PixelCanvas& canvas, const CRect& rc)
{
    Ink ink;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128)
                continue;
            ++ink.nCount;
            ink.box.left = std::min<int>(ink.box.left, x);
            ink.box.top = std::min<int>(ink.box.top, y);
            ink.box.right = std::max<int>(ink.box.right, x + 1);
            ink.box.bottom = std::max<int>(ink.box.bottom, y + 1);
        }
    }
    return ink;
}

TEST_F(ViewTextEditPixels, TheEditorShowsTheTextWhereTheShapeDrawsIt)
{
    struct Case {
        const char* id;
        double dZoom;
        int nSize;
        BYTE nAlign;
    };
    const Case cases[] = {
        {"12 points at 100 %, left", 1.0, 12, 0},
        {"12 points at 100 %, centred", 1.0, 12, 1},
        {"10 points at 200 %, right", 2.0, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShowPage(250.0, 200.0, c.dZoom, CPoint(20, 20));
        CShape* pBox = AddTextBox("Kestrav map");
        ASSERT_NE(pBox, nullptr);
        CTextBlock* pText = pBox->GetTextBlock(0);
        pText->GetCharacterRun(0)->Size.SetValue(c.nSize);
        pText->GetParagraphRun(0)->HAlign.SetValue(c.nAlign);
        Repaint();
        // Inside the outline, clear of it.
        CRect rcInside = DeviceRect(CDRect(25.0, 35.0, 175.0, 85.0));
        rcInside.NormalizeRect();
        rcInside.DeflateRect(4, 4);
        PixelCanvas shape(Client().cx, Client().cy);
        ReadWindow(shape);
        const Ink drawn = ReadInk(shape, rcInside);
        ASSERT_GT(drawn.nCount, 0) << shape.Picture();

        // The caret at the start, so no highlight covers the text.
        const CHARRANGE caret{0, 0};
        ASSERT_TRUE(View()->BeginTextEdit(pBox, &caret, FALSE));
        Pump();
        View()->GetTextEditor()->UpdateWindow();
        PixelCanvas edited(Client().cx, Client().cy);
        ReadWindow(edited);
        const Ink typed = ReadInk(edited, rcInside);
        // The two renderers measure and set lines each their own way (the
        // editor's lines are a few pixels narrower and, at 200 %, lower);
        // the caret is a line the height of the text at its start.
        EXPECT_NEAR(typed.box.left, drawn.box.left, 6);
        EXPECT_NEAR(typed.box.right, drawn.box.right, 6);
        EXPECT_NEAR(typed.box.top, drawn.box.top, 6);
        EXPECT_NEAR(typed.box.bottom, drawn.box.bottom, 8);
        EXPECT_NEAR(typed.nCount, drawn.nCount, drawn.nCount / 3 + 20) << "shape:\n"
                                                                       << shape.Picture() << "editor:\n"
                                                                       << edited.Picture();
        ASSERT_TRUE(View()->EndTextEdit(TRUE));
        // The next case's box lies on this one: its text goes.
        dynamic_cast<CByteCell*>(pBox->GetShowTextCell())->SetValue(static_cast<BYTE>(0));
    }
}

}  // namespace
}  // namespace viewtest
