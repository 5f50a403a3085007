// The map view's clipboard commands through the real view: their states
// over a table of clipboard contents; copied shapes (boxes, a glued
// connector) pasted back as new objects glued to each other, Paste in Place
// putting them where they were copied from, each one undo step that Undo
// and Redo take back and give again; damaged clipboard data told once with
// nothing changed; Cut while another window holds the clipboard deletes
// nothing; Duplicate's copies offset and selected in the sources' order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/CmdUI.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewClipboardFixture.h"

namespace viewtest {
namespace {

TEST_F(ViewClipboard, StatesFollowTheSelectionAndTheClipboard)
{
    CShape* pBox = AddBox(300, 300);
    struct Case {
        const char* id;
        UINT nFormat;  // 0: nothing on the clipboard
        int nPaste;
    } cases[] = {
        {"empty", 0, 0},
        {"text", CF_TEXT, 1},
        {"Unicode text", CF_UNICODETEXT, 1},
        {"drawing", DrawingFormat(), 1},
        {"library item", ::RegisterClipboardFormat("Tavolen Library Object"), 1},
        {"a format of no use", ::RegisterClipboardFormat("Something Else"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        if (c.nFormat != 0)
            PutOnClipboard(c.nFormat, std::string("x\0\0\0", 4));
        for (UINT nID : {UINT(ID_EDIT_PASTE), UINT(ID_CONTEXT_PASTE), UINT(ID_EDIT_PASTE_IN_PLACE)})
            EXPECT_EQ(State(nID), c.nPaste) << nID;
    }
    View()->DeselectAll();
    EXPECT_EQ(State(ID_EDIT_COPY), 0);
    EXPECT_EQ(State(ID_EDIT_CUT), 0);
    EXPECT_EQ(State(ID_EDIT_DUPLICATE), 0);
    Select({pBox});
    EXPECT_EQ(State(ID_EDIT_COPY), 1);
    EXPECT_EQ(State(ID_EDIT_CUT), 1);
    EXPECT_EQ(State(ID_EDIT_DUPLICATE), 1);
}

TEST_F(ViewClipboard, CopyAndPasteMakeNewGluedObjectsInOneStep)
{
    const Shapes s = AddJoinedBoxes();
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(::IsClipboardFormatAvailable(DrawingFormat()));
    ASSERT_EQ(Members(), 3);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Members(), 6);
    const std::vector<CPaint*> pasted = Selected();
    ASSERT_EQ(pasted.size(), 3u);
    for (CPaint* p : pasted) {
        EXPECT_NE(p, s.pA);
        EXPECT_NE(p, s.pB);
        EXPECT_NE(p, s.pLine);
        for (CPaint* q :
             {static_cast<CPaint*>(s.pA), static_cast<CPaint*>(s.pB), static_cast<CPaint*>(s.pLine)})
            EXPECT_NE(p->ObjID(), q->ObjID());
    }
    // The pasted line joins the pasted boxes, not the originals.
    CPaint* pLine = nullptr;
    for (CPaint* p : pasted)
        if (!p->Is2D())
            pLine = p;
    ASSERT_NE(pLine, nullptr);
    ASSERT_NE(pLine->GetConnectBegin(), nullptr);
    ASSERT_NE(pLine->GetConnectEnd(), nullptr);
    for (CPaint* pEnd : {pLine->GetConnectBegin(), pLine->GetConnectEnd()}) {
        EXPECT_NE(pEnd, s.pA);
        EXPECT_NE(pEnd, s.pB);
        EXPECT_NE(Root()->IndexOfMember(pEnd), -1);
    }
    // The middle of the pasted objects is the middle of the window.
    const CDPoint centre = View()->GetMapViewCentre();
    const CDPoint a = Pin(pasted[0]);
    const CDPoint b = Pin(pasted[1]);
    EXPECT_NEAR((a.x + b.x) / 2.0, centre.x, 1.0);
    EXPECT_NEAR((a.y + b.y) / 2.0, centre.y, 1.0);

    Command(kIdEditUndo);
    EXPECT_EQ(Members(), 3);
    Command(kIdEditRedo);
    EXPECT_EQ(Members(), 6);
    // A second paste gives a second set.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Members(), 9);
}

TEST_F(ViewClipboard, PasteInPlacePutsTheCopyWhereItWas)
{
    CShape* pA = AddBox(150, 120, 100, 40);
    CShape* pB = AddBox(350, 220, 60, 60);
    Select({pA, pB});
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE_IN_PLACE);
    ASSERT_EQ(Members(), 4);
    const std::vector<CPaint*> pasted = Selected();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_NEAR(Pin(pasted[0]).x, 150.0, 1e-6);
    EXPECT_NEAR(Pin(pasted[0]).y, 120.0, 1e-6);
    EXPECT_NEAR(Pin(pasted[1]).x, 350.0, 1e-6);
    EXPECT_NEAR(Pin(pasted[1]).y, 220.0, 1e-6);
    Command(kIdEditUndo);
    EXPECT_EQ(Members(), 2);
    Command(kIdEditRedo);
    EXPECT_EQ(Members(), 4);
}

TEST_F(ViewClipboard, DamagedDataIsToldOnceAndChangesNothing)
{
    CShape* pBox = AddBox(300, 300);
    Select({pBox});
    Command(ID_EDIT_COPY);
    // The copy cut short, then a newer program's flag bit.
    std::string bytes;
    {
        ASSERT_TRUE(::OpenClipboard(ViewHwnd()));
        HANDLE hBlock = ::GetClipboardData(DrawingFormat());
        ASSERT_NE(hBlock, nullptr);
        bytes.assign(static_cast<const char*>(::GlobalLock(hBlock)), ::GlobalSize(hBlock));
        ::GlobalUnlock(hBlock);
        ::CloseClipboard();
    }
    std::string newer = bytes;
    newer[0] = static_cast<char>(newer[0] | 8);
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), newer}) {
        PutOnClipboard(DrawingFormat(), damaged);
        for (UINT nID : {UINT(ID_EDIT_PASTE), UINT(ID_EDIT_PASTE_IN_PLACE)}) {
            int nBoxes = 0;
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
                ++nBoxes;
                EXPECT_EQ(std::string(text), "The clipboard data cannot be read.");
                return IDOK;
            });
            Command(nID);
            EXPECT_EQ(nBoxes, 1);
            EXPECT_EQ(Members(), 1);
            ASSERT_EQ(Selected().size(), 1u);
            EXPECT_EQ(Selected()[0], pBox);
        }
    }
}

TEST_F(ViewClipboard, CutDeletesOnlyOnceTheClipboardHoldsTheCopy)
{
    CShape* pBox = AddBox(300, 300);
    Select({pBox});
    // Another window holds the clipboard open.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(::OpenClipboard(other.GetSafeHwnd()));
    int nBoxes = 0;
    m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
        ++nBoxes;
        return IDOK;
    });
    Command(ID_EDIT_CUT);
    ::CloseClipboard();
    EXPECT_EQ(nBoxes, 1);
    EXPECT_EQ(Members(), 1) << "nothing deleted";
    other.DestroyWindow();

    Command(ID_EDIT_CUT);
    EXPECT_EQ(Members(), 0);
    EXPECT_TRUE(::IsClipboardFormatAvailable(DrawingFormat()));
    Command(kIdEditUndo);
    EXPECT_EQ(Members(), 1);
}

TEST_F(ViewClipboard, DuplicateOffsetsCopiesAndKeepsTheSelectionOrder)
{
    CShape* pA = AddBox(100, 100);
    CShape* pB = AddBox(300, 100);
    CShape* pC = AddBox(500, 100);
    Select({pC, pA, pB});
    Command(ID_EDIT_DUPLICATE);
    ASSERT_EQ(Members(), 6);
    const std::vector<CPaint*> copies = Selected();
    ASSERT_EQ(copies.size(), 3u);
    const double dOffset = 33.0 * View()->GetContext()->GetDrawingScale();
    const CShape* sources[] = {pC, pA, pB};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Pin(copies[i]).x, Pin(sources[i]).x + dOffset, 1e-6);
        EXPECT_NEAR(Pin(copies[i]).y, Pin(sources[i]).y + dOffset, 1e-6);
    }
    // Stacked above the sources, in the sources' drawing order.
    EXPECT_EQ(Member(3), copies[1]);
    EXPECT_EQ(Member(4), copies[2]);
    EXPECT_EQ(Member(5), copies[0]);
    Command(kIdEditUndo);
    EXPECT_EQ(Members(), 3);
    Command(kIdEditRedo);
    EXPECT_EQ(Members(), 6);
}

}  // namespace
}  // namespace viewtest
