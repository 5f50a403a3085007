// The view context's operations that change the document with undo: a
// branch connected to its parent moves just below it in drawing order (kind
// 118), and the map's arrangement style changes (kind 130, the former style);
// each records only while a transaction is open.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

using ViewContextUndo = UndoEngineFixture;

TEST_F(ViewContextUndo, AddConnectionReordersOnlyAChildBehindItsParent)
{
    const struct {
        const char* id;
        bool bParentFirst;  // A (index 0) is the parent of R (index 2)
        int bReorder;
        bool bTransaction;
        bool bMoved;
        int nRecords;
    } cases[] = {
        {"reorder-recorded", true, 1, true, true, 1},
        {"reorder-unrecorded", true, 1, false, true, 0},
        {"no-reorder", true, 0, true, false, 0},
        {"child-before-parent", false, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        History().RemoveAll();
        m_pA->MoveToZIndex(0);
        m_pR->MoveToZIndex(2);
        if (c.bTransaction)
            History().BeginTransaction();
        if (c.bParentFirst)
            m_Context.AddConnection(m_pA, m_pR, c.bReorder);
        else
            m_Context.AddConnection(m_pR, m_pA, c.bReorder);
        const int nRecords = c.bTransaction ? History().GetOpenTransaction()->GetCount() : 0;
        EXPECT_EQ(nRecords, c.nRecords);
        if (c.nRecords > 0) {
            const CUndoRecord* pRecord = History().GetOpenTransaction()->GetAt(0);
            EXPECT_EQ(pRecord->GetKind(), UNDO_KIND_CHILD_INDEX);
            EXPECT_EQ(pRecord->GetObject(), m_pR);
            EXPECT_EQ(pRecord->GetValue(), 2);
        }
        if (c.bTransaction)
            History().CancelTransaction();
        EXPECT_EQ(Root1()->IndexOfMember(m_pR), c.bMoved ? 0 : 2);
        EXPECT_EQ(Root1()->IndexOfMember(m_pA), c.bMoved ? 1 : 0);
        m_Context.RemoveConnection(m_pA, m_pR);
        m_Context.RemoveConnection(m_pR, m_pA);
    }
}

TEST_F(ViewContextUndo, SetCurrentPageChangesThePageWithoutARecord)
{
    Transaction([&] { m_Context.SetCurrentPage(m_pPage2); });
    EXPECT_EQ(m_Drawing.GetCurrentPage(), m_pPage2);
    EXPECT_EQ(History().GetCount(), 0);

    // A page that is not the drawing's is refused.
    CPage stray;
    m_Context.SetCurrentPage(&stray);
    EXPECT_EQ(m_Drawing.GetCurrentPage(), m_pPage2);
}

TEST_F(ViewContextUndo, SetArrangeStyleRecordsTheFormerStyleWhileRecording)
{
    EXPECT_EQ(m_Context.GetArrangeStyle(), MAP_LAYOUT_RADIAL);
    m_Context.SetArrangeStyle(MAP_LAYOUT_TOP);
    EXPECT_EQ(m_Drawing.GetMapLayout(), MAP_LAYOUT_TOP);
    EXPECT_EQ(History().GetCount(), 0);

    Transaction([&] { m_Context.SetArrangeStyle(MAP_LAYOUT_LEFT); });
    ASSERT_EQ(History().GetCount(), 1);
    CString strUndo;
    History().GetUndoText(strUndo);
    EXPECT_EQ(strUndo, "&Undo Arrange Map\tCtrl+Z");
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_Context.GetArrangeStyle(), MAP_LAYOUT_TOP);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(m_Context.GetArrangeStyle(), MAP_LAYOUT_LEFT);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_Context.GetArrangeStyle(), MAP_LAYOUT_TOP);
}

}  // namespace
