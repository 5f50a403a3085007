// A server document serving a container item in the process: a new object
// saved into its item, the object read from the item's data (damaged data
// named in a message, the item unchanged), changes reaching the container,
// the data, picture and extent saved on Update and close, extents of 0 and
// at the int range's end, and an item going while its server runs.
#include <gtest/gtest.h>

#include <climits>

#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/ole/ServerFixture.h"

using namespace servertest;

namespace {

// Runs a text server document against a container item in one process and checks what passes
// between them. NewObject makes the item, has it create an object of the test class and hands back
// the document serving it; other tests put saved bytes into an item first and open those. The item
// keeps the notification codes it receives in codes, so a test clears that list before the step it
// measures and counts afterwards. CTextServerDoc::s_nLive is the check for leftovers: it has to
// read 0 once the documents have closed.
class ServerDocEmbedTest : public ServerTest {
protected:
    // The server document running for a new object of the test class.
    CTextServerDoc* NewObject(CLogItem*& pItem)
    {
        // The out parameter is set before creation is tried, so the caller holds the item even
        // when null comes back.
        pItem = new CLogItem(&m_container);
        if (!pItem->CreateNewItem(kTextClassId))
            return nullptr;
        // Null here also means a serving document of another class, so one check in the caller
        // covers both failures.
        return dynamic_cast<CTextServerDoc*>(pItem->GetServerDoc());
    }
    // Counts over the whole list: unless the test has cleared codes, the notifications from
    // creation are counted too.
    static int Count(const CLogItem& item, OLE_NOTIFICATION nCode)
    {
        int n = 0;
        for (OLE_NOTIFICATION code : item.codes)
            n += code == nCode ? 1 : 0;
        return n;
    }
};

TEST_F(ServerDocEmbedTest, NewObjectIsSavedIntoItsItem)
{
    CLogItem* pItem = nullptr;
    CTextServerDoc* pDoc = NewObject(pItem);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->IsEmbedded());
    EXPECT_EQ(pDoc->GetContainerItem(), pItem);
    EXPECT_EQ(pItem->GetItemKind(), COleClientItem::kindEmbedded);
    EXPECT_STREQ(pItem->GetTypeName(), "Test Text");
    // Nothing has been edited yet: creation itself goes through one save, which leaves the item
    // with data, a picture and an extent, and the document unmodified.
    EXPECT_EQ(SavedText(*pItem), "new");
    EXPECT_NE(pItem->GetCachedPicture(), nullptr);
    SIZE size{};
    ASSERT_TRUE(pItem->GetExtent(&size));
    EXPECT_EQ(size.cx, 3000);
    EXPECT_EQ(size.cy, 2000);
    EXPECT_EQ(Count(*pItem, OLE_SAVED), 1);
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(ServerDocEmbedTest, ObjectIsReadFromItsItem)
{
    auto* pItem = new CLogItem(&m_container);
    // The object goes in as bytes before any document exists, so the text checked below can come
    // only from the item's data.
    ASSERT_TRUE(MakeEmbedded(*pItem, DataOf("hello"), "Test Text"));
    ASSERT_TRUE(pItem->IsServedHere());
    auto* pDoc = dynamic_cast<CTextServerDoc*>(m_server.OnCreateObject());
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->OpenEmbedding(pItem));
    EXPECT_STREQ(pDoc->m_strText, "hello");
    // Differs from the 3000 by 2000 a new object reports, so a size left at its starting value
    // would show here.
    EXPECT_EQ(pDoc->m_size, CSize(4000, 1000));
    EXPECT_EQ(pItem->GetServerDoc(), pDoc);
    EXPECT_TRUE(pDoc->IsEmbedded());
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_STREQ(pDoc->GetEmbeddedTitle(), "Test Text in Doc1");
    // Closing from the item's side ends the document too, so pDoc must not be used after this
    // line.
    pItem->Close();
    EXPECT_EQ(pItem->GetServerDoc(), nullptr);
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);
}

TEST_F(ServerDocEmbedTest, ObjectMadeFromTheServersClipboardDataIsServedHere)
{
    auto* pSource = dynamic_cast<CTextServerDoc*>(m_server.OnCreateObject());
    ASSERT_NE(pSource, nullptr);
    pSource->m_strText = "copied";
    pSource->m_size = CSize(1500, 700);
    COleDataSource* pData = pSource->GetEmbeddedItem()->OnGetClipboardData(FALSE, nullptr, nullptr);
    COleDataObject dataObject;
    // FALSE leaves the reference with pData, which is why the data object is let go first and the
    // source is released separately after it.
    dataObject.Attach(pData->GetDataObject(), FALSE);
    auto* pItem = new CLogItem(&m_container);
    ASSERT_TRUE(pItem->CreateFromData(&dataObject));
    dataObject.Release();
    pData->InternalRelease();
    // The source document is gone before the item is activated, so what opens below can come only
    // from the data the item took over.
    pSource->OnCloseDocument();

    EXPECT_TRUE(pItem->IsServedHere());
    ASSERT_TRUE(pItem->Activate(OLEIVERB_OPEN, nullptr));
    auto* pDoc = dynamic_cast<CTextServerDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->m_strText, "copied");
    EXPECT_EQ(pDoc->m_size, CSize(1500, 700));
}

TEST_F(ServerDocEmbedTest, DamagedContentsAreNamedAndTheItemStaysAsItWas)
{
    struct Case {
        const char* name;
        std::vector<BYTE> data;
    };
    // Three bytes off the end: reading starts on good data and runs out before the object is
    // complete.
    std::vector<BYTE> cut = DataOf("hello");
    cut.resize(cut.size() - 3);
    // The first row can be read and is turned down by the document itself; the other two fail
    // during the reading. All of them must end the same way for the item.
    const Case cases[] = {
        {"the server refuses what it read", DataOf("BAD")},
        {"the data ends early", cut},
        {"a string longer than the data", {0xff, 0xff, 0xff, 0x7f, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pItem = new CLogItem(&m_container);
        ASSERT_TRUE(MakeEmbedded(*pItem, c.data, "Test Text"));
        // Kept to compare handles afterwards: the very same picture has to remain, not just some
        // picture.
        const HENHMETAFILE hPicture = pItem->GetCachedPicture();
        CString strBox;
        // The answer is queued before Activate because the message box comes up inside that call.
        // PendingAnswers at 0 afterwards proves that a box was really shown and used it.
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strBox = text;
            return IDOK;
        });
        EXPECT_FALSE(pItem->Activate(OLEIVERB_OPEN, nullptr));
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_NE(strBox.Find("Test Text"), -1) << static_cast<LPCTSTR>(strBox);
        EXPECT_EQ(pItem->GetNativeData(), c.data);
        EXPECT_EQ(pItem->GetCachedPicture(), hPicture);
        EXPECT_EQ(pItem->GetServerDoc(), nullptr);
        EXPECT_EQ(pItem->GetItemState(), COleClientItem::loadedState);
        // The container hears nothing of the failed attempt, and the document that was started for
        // it is gone again.
        EXPECT_TRUE(pItem->codes.empty());
        EXPECT_EQ(CTextServerDoc::s_nLive, 0);
        pItem->Delete();
    }
}

TEST_F(ServerDocEmbedTest, ChangesReachTheContainerWithANewPicture)
{
    CLogItem* pItem = nullptr;
    CTextServerDoc* pDoc = NewObject(pItem);
    ASSERT_NE(pDoc, nullptr);
    // A copy and not a reference, so a change to the item's data would show in the comparison
    // below.
    const std::vector<BYTE> saved = pItem->GetNativeData();
    // Creation has already recorded OLE_SAVED; with the list emptied, a size of 1 below means
    // exactly one new notification.
    pItem->codes.clear();

    pDoc->m_strText = "edited";
    pDoc->m_size = CSize(5000, 2500);
    pDoc->SetModifiedFlag();
    // A null sender leaves no item out, so the embedded item passes the change on. The extent
    // moves from 3000 by 2000 to 5000 by 2500 at once, although nothing has been saved.
    pDoc->UpdateAllItems(nullptr);
    ASSERT_EQ(pItem->codes.size(), 1u);
    EXPECT_EQ(pItem->codes[0], OLE_CHANGED);
    SIZE size{};
    ASSERT_TRUE(pItem->GetExtent(&size));
    EXPECT_EQ(size.cx, 5000);
    EXPECT_EQ(size.cy, 2500);
    // The data itself waits for Update or close.
    EXPECT_EQ(pItem->GetNativeData(), saved);

    // The item sending the change is not told of it again.
    pItem->codes.clear();
    pDoc->UpdateAllItems(pDoc->GetEmbeddedItem());
    EXPECT_TRUE(pItem->codes.empty());
    // This call names no sender to skip, so the container is told again where the update just
    // before stayed silent.
    pDoc->NotifyChanged();
    EXPECT_EQ(Count(*pItem, OLE_CHANGED), 1);
}

TEST_F(ServerDocEmbedTest, UpdateAndCloseSaveTheObject)
{
    CLogItem* pItem = nullptr;
    CTextServerDoc* pDoc = NewObject(pItem);
    ASSERT_NE(pDoc, nullptr);
    pItem->codes.clear();

    pDoc->m_strText = "first";
    pDoc->m_size = CSize(1200, 800);
    pDoc->SetModifiedFlag();
    // Update saves while the document goes on running: the item gets the text and extent, and the
    // modified flag is cleared, so only the edit made after this makes the close save again.
    pDoc->OnFileUpdate();
    EXPECT_EQ(SavedText(*pItem), "first");
    SIZE size{};
    ASSERT_TRUE(pItem->GetExtent(&size));
    EXPECT_EQ(size.cx, 1200);
    EXPECT_EQ(Count(*pItem, OLE_SAVED), 1);
    EXPECT_FALSE(pDoc->IsModified());

    // Closing a changed object saves it; an unchanged one is not saved again.
    pDoc->m_strText = "second";
    pDoc->SetModifiedFlag();
    // Emptied right before the close, so the counts below cover the close alone.
    pItem->codes.clear();
    pItem->Close();
    EXPECT_EQ(SavedText(*pItem), "second");
    EXPECT_EQ(Count(*pItem, OLE_SAVED), 1);
    EXPECT_EQ(Count(*pItem, OLE_CLOSED), 1);
    EXPECT_EQ(pItem->GetServerDoc(), nullptr);
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);

    // A fresh document opened on the same item shows that "second" outlived the document that
    // wrote it. It is not edited, so its close reports OLE_CLOSED without a save.
    auto* pDoc2 = dynamic_cast<CTextServerDoc*>(m_server.OnCreateObject());
    ASSERT_TRUE(pDoc2->OpenEmbedding(pItem));
    EXPECT_STREQ(pDoc2->m_strText, "second");
    pItem->codes.clear();
    pItem->Close();
    EXPECT_EQ(Count(*pItem, OLE_SAVED), 0);
    EXPECT_EQ(Count(*pItem, OLE_CLOSED), 1);
}

TEST_F(ServerDocEmbedTest, ExtentsOfZeroKeepTheItemsAndLargeOnesAreTaken)
{
    // In these rows a side of 0 or below makes the item keep the extent it got at creation:
    // CSize(0, 500) leaves 3000 by 2000 and does not set the height alone. INT_MAX has to come
    // through unchanged and still give a picture, so arithmetic on extents along the way must not
    // overflow an int.
    const struct {
        const char* name;
        CSize size;
        SIZE expected;
    } cases[] = {
        {"zero keeps the item's", CSize(0, 0), {3000, 2000}},
        {"one side zero keeps the item's", CSize(0, 500), {3000, 2000}},
        {"negative keeps the item's", CSize(-10, -10), {3000, 2000}},
        {"the int range's end", CSize(INT_MAX, INT_MAX), {INT_MAX, INT_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so the extent kept is the one from creation and not one left
        // by the row before.
        CLogItem* pItem = nullptr;
        CTextServerDoc* pDoc = NewObject(pItem);
        ASSERT_NE(pDoc, nullptr);
        pDoc->m_size = c.size;
        pDoc->m_strText = "sized";
        ASSERT_TRUE(pDoc->SaveEmbedding());
        // The data goes in whatever the extent.
        EXPECT_EQ(SavedText(*pItem), "sized");
        SIZE size{};
        ASSERT_TRUE(pItem->GetExtent(&size));
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
        EXPECT_NE(pItem->GetCachedPicture(), nullptr);
        pItem->Delete();
        EXPECT_EQ(CTextServerDoc::s_nLive, 0);
    }
}

TEST_F(ServerDocEmbedTest, ItemGoingClosesItsServer)
{
    CLogItem* pItem = nullptr;
    CTextServerDoc* pDoc = NewObject(pItem);
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_strText = "lost";
    pDoc->SetModifiedFlag();
    // There is no Close first: deleting the item must itself end the running document, unsaved
    // edit included, and take the item off the container's list. Neither pointer may be used
    // afterwards.
    pItem->Delete();
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);
    EXPECT_EQ(m_container.GetItemCount(), 0);
}

TEST_F(ServerDocEmbedTest, InPlaceEscMoveAndDeactivationSaveTheObject)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(
        pFrame->Create(nullptr, "Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    auto* pView = new CTextServerView;
    // The pane id is what RecalcLayout looks for: the view with AFX_IDW_PANE_FIRST is stretched
    // over the frame's free client area, so the 10 by 10 given here does not last.
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame,
                              AFX_IDW_PANE_FIRST));
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();

    auto* pItem = new CLogItem(&m_container);
    ASSERT_TRUE(MakeEmbedded(*pItem, DataOf("placed"), "Test Text"));
    // In-place verbs need a container view to place the object's frame in; the same verb with a
    // null view is refused near the end of this test.
    ASSERT_TRUE(pItem->Activate(OLEIVERB_UIACTIVATE, pView));
    CTextServerDoc* pDoc = dynamic_cast<CTextServerDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->IsInPlaceActive());
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeUIState);

    // The container's frame coming to the front gives the object's view the
    // keyboard; its borders changing lays the frames out without harm.
    pView->SetFocus();
    // The container's view was given the focus just before, so finding it on the server's view
    // shows that this call moved it.
    pDoc->OnFrameWindowActivate(TRUE);
    CView* pServerView = pDoc->GetInPlaceFrame()->GetActiveView();
    ASSERT_NE(pServerView, nullptr);
    EXPECT_EQ(::GetFocus(), pServerView->m_hWnd);
    // Border and window are null in both calls, once for the frame (TRUE) and once for the
    // document window (FALSE); the object has to stay active through them.
    pDoc->OnResizeBorder(nullptr, nullptr, TRUE);
    pDoc->OnResizeBorder(nullptr, nullptr, FALSE);
    pDoc->OnShowControlBars(pFrame, TRUE);
    EXPECT_TRUE(pDoc->IsInPlaceActive());

    // The container moves the object: the frame follows.
    const CRect pos(30, 40, 130, 90);
    // Position and clip are the same rectangle, so no part of the object is cut off.
    pDoc->OnSetItemRects(&pos, &pos);
    EXPECT_EQ(pDoc->GetInPlaceFrame()->GetPositionRect(), pos);

    // Esc takes the tools away; the object stays active.
    pDoc->OnDeactivateUI(FALSE);
    // Leaving goes in two steps: activeUIState to activeState here, then activeState to
    // loadedState in OnDeactivate.
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeState);
    EXPECT_TRUE(pDoc->IsInPlaceActive());

    // Deactivation puts the changed object into the container.
    pDoc->m_strText = "edited in place";
    pDoc->SetModifiedFlag();
    pDoc->OnDeactivate();
    EXPECT_FALSE(pDoc->IsInPlaceActive());
    // The item is back to loaded but the document still runs: the next activation uses the same
    // pDoc.
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(SavedText(*pItem), "edited in place");

    // Hiding an object active in place ends it too.
    ASSERT_TRUE(pItem->Activate(OLEIVERB_INPLACEACTIVATE, pView));
    ASSERT_TRUE(pDoc->IsInPlaceActive());
    ASSERT_TRUE(pItem->Activate(OLEIVERB_HIDE, pView));
    EXPECT_FALSE(pDoc->IsInPlaceActive());
    // No view, no in-place verb.
    EXPECT_FALSE(pItem->Activate(OLEIVERB_UIACTIVATE, nullptr));
    // The document ends here, while the view it was placed in still exists; the frame is taken
    // down after that.
    pItem->Close();
    pFrame->DestroyWindow();
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);
}

TEST_F(ServerDocEmbedTest, NotEmbeddedDocumentSavesNothing)
{
    auto* pDoc = dynamic_cast<CTextServerDoc*>(m_server.OnCreateObject());
    ASSERT_NE(pDoc, nullptr);
    // With no container item there is nowhere to save, so these calls report FALSE and
    // NotifyChanged has to return quietly.
    EXPECT_FALSE(pDoc->SaveEmbedding());
    EXPECT_FALSE(pDoc->OnUpdateDocument());
    EXPECT_FALSE(pDoc->OpenEmbedding(nullptr));
    pDoc->NotifyChanged();
    // No item will close this document, so the test does it itself.
    pDoc->OnCloseDocument();
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);
}

}  // namespace
