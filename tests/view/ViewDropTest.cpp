// The map view as a drop target: each kind of data dropped becomes one
// object at the drop point, selected, in one undo step; the effects and
// cursors by kind and keys; drags that leave, come in out of order or
// outlive their view; file lists and the text beside them; other pages and
// documents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/Page.h"
#include "document/ShapeDragState.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/MultimediaTimer.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewDropFixture.h"

namespace viewtest {
namespace {

using ViewDrop = ViewDropFixture;

// The view holds nothing of a drag: no temporary objects, no timers, no
// feedback, no hover.
void ExpectIdle(CVelmoraView* pView)
{
    EXPECT_TRUE(pView->m_dropShapes.empty());
    EXPECT_EQ(pView->m_bDropHover, 0);
    EXPECT_EQ(pView->m_nHoverTimer, 0u);
    EXPECT_EQ(pView->m_nAutoScrollTimer, 0u);
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    EXPECT_EQ(pView->m_bOutlinesDrawn, 0);
    EXPECT_EQ(pView->m_bFeedbackShown, 0);
    EXPECT_FALSE(pView->m_pDragPicture);
    EXPECT_EQ(pView->m_bDragBusy, 0);
}

struct KindCase {
    const char* name;
    Carried what;
    int nKind;
    int nType;
};

class ViewDropKinds : public ViewDrop, public testing::WithParamInterface<KindCase> {};

TEST_P(ViewDropKinds, DropMakesOneSelectedObjectInOneUndoStep)
{
    const KindCase& c = GetParam();
    CVelmoraView* pView = View();
    const int nBefore = Members();
    const std::string undoBefore = UndoText();
    auto drag = MakeDrag(c.what);

    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    EXPECT_EQ(pView->m_nDropKind, c.nKind);
    ASSERT_EQ(pView->m_dropShapes.size(), 1u);
    EXPECT_EQ(pView->m_dropShapes[0]->GetType(), c.nType);
    EXPECT_EQ(Members(), nBefore) << "the temporary object is no member of the page yet";
    EXPECT_NE(pView->OnDragOver(&drag->data, 0, CPoint(140, 100)), DROPEFFECT_NONE);
    EXPECT_TRUE(pView->OnDrop(&drag->data, DROPEFFECT_COPY, CPoint(140, 100)));

    ExpectIdle(pView);
    ASSERT_EQ(Members(), nBefore + 1);
    CPaint* pDropped = Member(nBefore);
    EXPECT_EQ(pDropped->GetType(), c.nType);
    EXPECT_EQ(pView->GetSelectionCount(), 1);
    EXPECT_EQ(pView->GetSelectedObject(0), pDropped);
    EXPECT_GT(pDropped->ObjID(), 0);
    // The object's middle is where the pointer let go, snapped as the
    // drag's last step was.
    const CDPoint want = pView->m_ptCur;
    const CDPoint centre((pDropped->GetBoundsMin()->x + pDropped->GetBoundsMax()->x) / 2.0,
                         (pDropped->GetBoundsMin()->y + pDropped->GetBoundsMax()->y) / 2.0);
    EXPECT_NEAR(centre.x, want.x, 1.5);
    EXPECT_NEAR(centre.y, want.y, 1.5);

    EXPECT_NE(UndoText(), undoBefore);
    Undo();
    EXPECT_EQ(Members(), nBefore);
    EXPECT_EQ(UndoText(), undoBefore) << "one step took the drop back";
    Redo();
    EXPECT_EQ(Members(), nBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ViewDropKinds,
                         testing::Values(KindCase{"Text", Carried::Text, 2, SHAPE_PATH},
                                         KindCase{"Bitmap", Carried::Bitmap, 3, SHAPE_RASTER},
                                         KindCase{"Metafile", Carried::Metafile, 6, SHAPE_METAFILE},
                                         KindCase{"FileList", Carried::FileList, 4, SHAPE_OLE}),
                         [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(ViewDrop, DroppedTextKeepsItsWords)
{
    CVelmoraView* pView = View();
    const int nBefore = Members();
    auto drag = TextDrag("Two words");
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    pView->OnDrop(&drag->data, DROPEFFECT_COPY, CPoint(100, 80));
    ASSERT_EQ(Members(), nBefore + 1);
    CTextBlock* pText = Member(nBefore)->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    EXPECT_STREQ(pText->GetText(), "Two words");
}

// The effect and cursor of each kind for the keys held.
TEST_F(ViewDrop, EffectsAndCursorsByKindAndKeys)
{
    struct Case {
        int nKind;
        DWORD keys;
        DWORD effect;
        int nCursor;  // 0: the cursor stays as it was
    };
    const Case cases[] = {
        {1, 0, 0x20, IDC_CUR_MOVE},
        {1, MK_CONTROL, 0x10, IDC_CUR_COPY},
        {1, MK_SHIFT, 0x20, IDC_CUR_MOVE},
        {5, 0, 0x40, IDC_CUR_MOVE},
        {5, MK_CONTROL, 0x40, IDC_CUR_MOVE},
        {2, 0, DROPEFFECT_COPY, 0},
        {3, MK_CONTROL, DROPEFFECT_COPY, 0},
        {4, MK_SHIFT, DROPEFFECT_MOVE, 0},
        {6, MK_SHIFT | MK_CONTROL, DROPEFFECT_LINK, 0},
        {0, MK_CONTROL, DROPEFFECT_NONE, 0},
    };
    CVelmoraView* pView = View();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " keys " << c.keys);
        pView->m_nDropKind = c.nKind;
        pView->m_dwDropEffect = 0x77;
        pView->m_nCursorId = 0;
        EXPECT_EQ(pView->ComputeDropEffect(c.keys), c.effect);
        EXPECT_EQ(pView->m_nCursorId, c.nCursor);
        EXPECT_EQ(pView->m_dwDropEffect, c.nKind == 0 ? 0x77u : c.effect) << "kind 0 leaves the last effect";
    }
    pView->m_nDropKind = 0;
}

// Ctrl and Shift while a bitmap hovers: the effect follows the keys at each
// move, and the dropped object is a picture whatever the effect.
TEST_F(ViewDrop, KeysDuringTheHover)
{
    CVelmoraView* pView = View();
    auto drag = MakeDrag(Carried::Bitmap);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    EXPECT_EQ(pView->OnDragOver(&drag->data, MK_CONTROL | MK_SHIFT, CPoint(110, 80)), DROPEFFECT_LINK);
    EXPECT_EQ(pView->OnDragOver(&drag->data, MK_SHIFT, CPoint(110, 80)), DROPEFFECT_MOVE)
        << "a move to the same point still answers for the keys";
    EXPECT_EQ(pView->OnDragOver(&drag->data, 0, CPoint(120, 80)), DROPEFFECT_COPY);
    const int nBefore = Members();
    pView->OnDrop(&drag->data, DROPEFFECT_LINK, CPoint(120, 80));
    ASSERT_EQ(Members(), nBefore + 1);
    EXPECT_EQ(Member(nBefore)->GetType(), SHAPE_RASTER);
}

// A leave discards what the enter made: the page, the history and the
// view are as before.
TEST_F(ViewDrop, LeaveDiscardsEverything)
{
    CVelmoraView* pView = View();
    AddBox(120.0, 100.0);
    const int nBefore = Members();
    const std::string undoBefore = UndoText();
    for (Carried what : {Carried::Text, Carried::Bitmap, Carried::Metafile, Carried::FileList}) {
        SCOPED_TRACE(static_cast<int>(what));
        auto drag = MakeDrag(what);
        pView->OnDragEnter(&drag->data, 0, CPoint(60, 50));
        ASSERT_FALSE(pView->m_dropShapes.empty());
        pView->OnDragOver(&drag->data, 0, CPoint(80, 60));
        pView->OnDragOver(&drag->data, 0, CPoint(90, 70));
        pView->OnDragLeave();
        ExpectIdle(pView);
        EXPECT_EQ(Members(), nBefore);
        EXPECT_EQ(UndoText(), undoBefore);
        EXPECT_EQ(pView->m_pAttachTarget, nullptr);
        EXPECT_TRUE(pView->m_rcGlueFeedbackPrev.IsRectEmpty());
    }
    // The embedded items the file lists made are gone with their objects.
    EXPECT_EQ(Doc()->GetStartPosition(), nullptr);
}

// Drags in an order no real drag makes leave nothing behind.
TEST_F(ViewDrop, EventsOutOfOrder)
{
    CVelmoraView* pView = View();
    const int nBefore = Members();

    // A leave and a drop without an enter.
    pView->OnDragLeave();
    auto lone = MakeDrag(Carried::Text);
    EXPECT_FALSE(pView->OnDrop(&lone->data, DROPEFFECT_COPY, CPoint(50, 50)));
    ExpectIdle(pView);
    EXPECT_EQ(Members(), nBefore);

    // A drop right after the enter lands at the drop point.
    auto drag = MakeDrag(Carried::Bitmap);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    EXPECT_TRUE(pView->OnDrop(&drag->data, DROPEFFECT_COPY, CPoint(150, 120)));
    ExpectIdle(pView);
    ASSERT_EQ(Members(), nBefore + 1);

    // Two enters without a leave: the first hover's objects go.
    auto first = MakeDrag(Carried::Text);
    auto second = MakeDrag(Carried::Bitmap);
    pView->OnDragEnter(&first->data, 0, CPoint(100, 80));
    pView->OnDragOver(&first->data, 0, CPoint(120, 90));
    pView->OnDragEnter(&second->data, 0, CPoint(100, 80));
    ASSERT_EQ(pView->m_dropShapes.size(), 1u);
    EXPECT_EQ(pView->m_nDropKind, 3);
    pView->OnDragLeave();
    ExpectIdle(pView);
    EXPECT_EQ(Members(), nBefore + 1);
}

// The view's window goes while a drag hovers over it: its timers stop, its
// objects go, and the bookkeeping no longer names it.
TEST_F(ViewDrop, ViewClosedWhileHovering)
{
    CVelmoraView* pView = View();
    auto drag = MakeDrag(Carried::Text);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    pView->OnDragOver(&drag->data, 0, CPoint(120, 90));
    ASSERT_NE(platform::CountMultimediaTimers(), 0u);
    CShapeDragState* pState = CShapeDragState::Get();
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pState->m_pDropView, pView);

    Frame()->DestroyWindow();
    Pump();
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    EXPECT_EQ(pState->m_pDropView, nullptr);
    m_driver.Advance(1000);
}

// The program's own drag back over the view and page it started from is
// refused and reads nothing: its source resumes the move in the view.
TEST_F(ViewDrop, OwnDragBackAtItsStart)
{
    CVelmoraView* pView = View();
    CShapeDragState* pState = CShapeDragState::Get();
    ASSERT_NE(pState, nullptr);
    pState->m_pDragView = pView;
    pState->m_pDragPage = pView->GetRootShape();
    auto drag = MakeDrag(Carried::Text);
    EXPECT_EQ(pView->OnDragEnter(&drag->data, 0, CPoint(100, 80)), DROPEFFECT_NONE);
    EXPECT_TRUE(pView->m_dropShapes.empty());
    EXPECT_TRUE(pState->IsOverStart());
    EXPECT_EQ(pView->OnDragOver(&drag->data, 0, CPoint(110, 80)), DROPEFFECT_NONE);
    pView->OnDragLeave();
    ExpectIdle(pView);
    pState->ClearDrag();
}

// A file list embeds its first file as a package; the paths beside it as
// text never make a text box, also when the platform refuses the list.
TEST_F(ViewDrop, FileListsAndTheirText)
{
    CVelmoraView* pView = View();
    const int nBefore = Members();
    {
        auto drag = FileDrag({DataFile(), DataFile()}, "/some/path/notes.txt");
        pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
        EXPECT_EQ(pView->m_nDropKind, 4);
        pView->OnDragOver(&drag->data, 0, CPoint(110, 80));
        pView->OnDrop(&drag->data, DROPEFFECT_COPY, CPoint(110, 80));
        ASSERT_EQ(Members(), nBefore + 1);
        EXPECT_EQ(Member(nBefore)->GetType(), SHAPE_OLE);
        Undo();
        EXPECT_EQ(Members(), nBefore);
    }
    {
        // Over 1,000 names, as a file manager offers them: the platform
        // reads no list of them.
        auto drag = HugeFileDrag(1001, "/some/path/notes.txt");
        EXPECT_EQ(pView->OnDragEnter(&drag->data, 0, CPoint(100, 80)), DROPEFFECT_NONE);
        EXPECT_EQ(pView->OnDragOver(&drag->data, 0, CPoint(110, 80)), DROPEFFECT_NONE);
        EXPECT_EQ(pView->m_nDropKind, 0);
        pView->OnDragLeave();
        ExpectIdle(pView);
        EXPECT_EQ(Members(), nBefore);
    }
}

// Drops into a view of another page and into another document change only
// the page shown there.
TEST_F(ViewDrop, OtherPageAndOtherDocument)
{
    CVelmoraDoc* pFirst = Doc();
    CVelmoraView* pFirstView = View();
    const int nFirstBefore = Members();

    ASSERT_NE(NewDoc(), nullptr);
    CVelmoraView* pSecondView = View();
    ASSERT_NE(pSecondView, pFirstView);
    const int nSecondBefore = Members();
    auto drag = MakeDrag(Carried::Text);
    pSecondView->OnDragEnter(&drag->data, 0, CPoint(60, 50));
    pSecondView->OnDragOver(&drag->data, 0, CPoint(70, 50));
    pSecondView->OnDrop(&drag->data, DROPEFFECT_COPY, CPoint(70, 50));
    EXPECT_EQ(Members(), nSecondBefore + 1);
    EXPECT_EQ(pFirst->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), nFirstBefore);
}

}  // namespace
}  // namespace viewtest
