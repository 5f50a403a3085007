// The document serving containers and tied to its frames: closing one of
// two child frames, the in-place frame never asking, the page taken from
// the opening item's extent, the embedded item, the item extent from the
// in-place rectangles, the in-place active item of a view's selection and
// the shape holding an item, the text edit committed before a frame closes,
// and the Edit menu left alone under an in-place frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/Page.h"
#include "document/VelmCntrItem.h"
#include "document/VelmSrvrItem.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/Shape.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Paint.h"
#include "tests/document/DocFixture.h"
#include "tests/document/DocPages.h"

namespace doctest {

namespace {

// A document outside any template whose load state the tests set.
class CEmbedProbeDoc : public CVelmoraDoc {
public:
    // Sets the flag directly, so a test gets the state of a loaded document without reading a
    // file.
    void SetLoadedFromFile(BOOL bLoaded) { m_bLoadedFromFile = bLoaded; }
    BOOL IsEmbeddedFlag() const { return m_bEmbeddedDoc; }
    // The tests compare this pointer by address only; the items they pass in are locals.
    COleServerItem* OpeningItem() const { return m_pOpeningItem; }
};

// Answers each message box with "No" and keeps its text, so a test tells from the size of m_Boxes
// whether the document asked, and no box waits for a user.
class VelmoraDocEmbed : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_Boxes.push_back(text.str());
            return IDNO;
        });
    }
    void TearDown() override
    {
        // The handler captured this fixture; an empty one takes it off before the base class tears
        // down.
        m_driver.AnswerEveryMessageBox({});
        DocFixture::TearDown();
    }
    static CFrameWnd* FrameOf(CMapTestView* pView) { return pView->GetParentFrame(); }
    // An embedded-object shape on the page's root holding a new container
    // item of the document.
    static COleObj* AddObjectWithItem(CVelmoraDoc& doc, CPage* pPage, CVelmCntrItem** ppItem)
    {
        auto* pItem = new CVelmCntrItem(&doc);
        auto pObject = std::make_unique<COleObj>();
        pObject->SetClientItem(pItem);
        // Taken before the move, since AddChild receives the unique_ptr and leaves pObject empty.
        COleObj* pRaw = pObject.get();
        pPage->GetRootGroup()->AddChild(std::move(pObject));
        *ppItem = pItem;
        return pRaw;
    }

    std::vector<std::string> m_Boxes;
};

TEST_F(VelmoraDocEmbed, OnlyTheLastChildFrameAsksToSave)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CMapTestView* pSecond = NewWindow(pDoc);
    // An unmodified document has nothing to save, and the missing question would then prove
    // nothing.
    pDoc->SetModifiedFlag(TRUE);

    EXPECT_TRUE(pDoc->CanCloseFrame(FrameOf(pSecond)));
    EXPECT_TRUE(m_Boxes.empty());

    pSecond->GetParentFrame()->DestroyWindow();
    // Lets the messages left by destroying the window run before the views are counted.
    Pump();
    ASSERT_EQ(pDoc->GetViewCount(), 1);
    // The last one asks; "No" lets it close.
    EXPECT_TRUE(pDoc->CanCloseFrame(FrameOf(View(pDoc, 0))));
    EXPECT_EQ(m_Boxes.size(), 1U);
}

// The document is modified and has a single child frame, which would ask if it were passed; the
// silence here comes from the kind of frame alone.
TEST_F(VelmoraDocEmbed, AFrameOtherThanAChildFrameNeverAsks)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(pDoc->CanCloseFrame(m_pMain));
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VelmoraDocEmbed, PageTakesTheOpeningItemsExtent)
{
    struct Case {
        const char* pszName;
        BOOL bLoadedFromFile;
        CRect extent;
        double dWidth;
        double dHeight;
    };
    // The extent is in hundredths of a millimetre and the page in tenths, so 21000 x 29700 gives
    // 2100 x 2970. In the third row 9 / 10 is under one unit and the width stays 1000, while 5000
    // / 10 is the 500 the page has already.
    const Case cases[] = {
        {"new embedded map", FALSE, CRect(0, 0, 21000, 29700), 2100.0, 2970.0},
        {"read from a file keeps its size", TRUE, CRect(0, 0, 21000, 29700), 1000.0, 500.0},
        {"a side under one unit stays", FALSE, CRect(0, 0, 9, 5000), 1000.0, 500.0},
        {"an empty extent changes nothing", FALSE, CRect(0, 0, 0, 0), 1000.0, 500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CEmbedProbeDoc doc;
        // The item below needs page 0's root group, so the page has to exist first.
        doc.CreateFirstPage();
        doc.GetDrawing()->SetPageWidth(1000.0);
        doc.GetDrawing()->SetPageHeight(500.0);
        doc.SetLoadedFromFile(c.bLoadedFromFile);
        CVelmSrvrItem item(&doc, doc.GetDrawing()->GetPage(0)->GetRootGroup());
        item.SetExtentRect(c.extent);
        doc.SetPageFromOpeningItem(&item);
        EXPECT_EQ(doc.GetDrawing()->GetPageWidth(), c.dWidth);
        EXPECT_EQ(doc.GetDrawing()->GetPageHeight(), c.dHeight);
        // The document remembers the item in each row but the loaded one, even when an empty
        // extent leaves the page size alone.
        EXPECT_EQ(doc.OpeningItem() == &item, !c.bLoadedFromFile);
    }
}

TEST_F(VelmoraDocEmbed, OpeningItemShowsPageZeroAgainInTheFirstView)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CVelmSrvrItem item(pDoc, pDoc->GetDrawing()->GetPage(0)->GetRootGroup());
    item.SetExtentRect(CRect(0, 0, 21000, 29700));
    // Opening the window may have attached the page already; after clearing, an "AttachPage 0" can
    // only come from the call below.
    View(pDoc, 0)->m_Log.clear();
    pDoc->SetPageFromOpeningItem(&item);
    EXPECT_EQ(pDoc->GetDrawing()->GetPageWidth(), 2100.0);
    EXPECT_EQ(pDoc->GetDrawing()->GetPageHeight(), 2970.0);
    const std::vector<std::string>& log = View(pDoc, 0)->m_Log;
    EXPECT_NE(std::find(log.begin(), log.end(), "AttachPage 0"), log.end());
}

TEST_F(VelmoraDocEmbed, EmbeddedItemShowsPageZerosRoot)
{
    // With no page there is no root group to show, and the answer is null.
    CEmbedProbeDoc empty;
    EXPECT_EQ(empty.GetEmbeddedItem(), nullptr);

    CEmbedProbeDoc doc;
    doc.CreateFirstPage();
    auto* pItem = dynamic_cast<CVelmSrvrItem*>(doc.GetEmbeddedItem());
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetGroup(), doc.GetDrawing()->GetPage(0)->GetRootGroup());
    EXPECT_EQ(pItem->GetDocument(), &doc);
    EXPECT_TRUE(doc.IsEmbeddedFlag());
    // Made once.
    EXPECT_EQ(doc.GetEmbeddedItem(), pItem);

    CEmbedProbeDoc fromFile;
    fromFile.CreateFirstPage();
    // Must be set before the item is asked for: GetEmbeddedItem marks the document embedded only
    // when it was not loaded from a file.
    fromFile.SetLoadedFromFile(TRUE);
    EXPECT_NE(fromFile.GetEmbeddedItem(), nullptr);
    EXPECT_FALSE(fromFile.IsEmbeddedFlag());
}

TEST_F(VelmoraDocEmbed, ItemRectsGiveTheExtentInHimetric)
{
    CEmbedProbeDoc doc;
    doc.CreateFirstPage();
    auto* pItem = dynamic_cast<CVelmSrvrItem*>(doc.GetEmbeddedItem());
    ASSERT_NE(pItem, nullptr);
    // An extent that neither rectangle below would produce, so a change or its absence can be
    // seen.
    pItem->SetExtentRect(CRect(0, 0, 111, 222));

    // An empty position leaves the extent.
    const RECT empty = {10, 10, 10, 50};
    doc.OnSetItemRects(&empty, &empty);
    EXPECT_EQ(pItem->GetExtentRect(), CRect(0, 0, 111, 222));

    // The expected extent depends on the screen's resolution, so the rectangle is built from it
    // rather than from fixed pixels.
    HDC hScreen = ::GetDC(nullptr);
    const int nDpiX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    const int nDpiY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    ASSERT_GT(nDpiX, 0);
    // One inch wide and two high: at 96 dpi 96 x 192 pixels, giving 2540 x 5080 at 2540 units an
    // inch. The offset of (20, 30) drops out and the extent starts at 0, 0.
    const RECT pos = {20, 30, 20 + nDpiX, 30 + 2 * nDpiY};
    doc.OnSetItemRects(&pos, &pos);
    EXPECT_EQ(pItem->GetExtentRect(), CRect(0, 0, 2540, 5080));
}

TEST_F(VelmoraDocEmbed, InPlaceActiveItemIsTheFirstSelectedObjectsItem)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CMapTestView* pView = View(pDoc, 0);
    CPage* pPage = pDoc->GetDrawing()->GetPage(0);
    CVelmCntrItem* pItem = nullptr;
    COleObj* pObject = AddObjectWithItem(*pDoc, pPage, &pItem);
    auto pBox = std::make_unique<CShape>();
    CPaint* pPlain = pBox.get();
    pPage->GetRootGroup()->AddChild(std::move(pBox));

    EXPECT_EQ(pDoc->GetInPlaceActiveItem(pView), nullptr);
    // Only the first selected shape counts: with the plain box in front the object behind it is
    // not looked at, and the reversed order finds its item.
    pView->m_Selection = {pPlain, pObject};
    EXPECT_EQ(pDoc->GetInPlaceActiveItem(pView), nullptr);
    pView->m_Selection = {pObject, pPlain};
    EXPECT_EQ(pDoc->GetInPlaceActiveItem(pView), pItem);
    // A window that is not a map view has no selection to look in, so the answer is null.
    EXPECT_EQ(pDoc->GetInPlaceActiveItem(m_pMain), nullptr);
    pView->m_Selection.clear();
}

TEST_F(VelmoraDocEmbed, FindsTheShapeOfAnItemOnAnyPage)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    // Placing the object on the second page makes the search go past page 0.
    CPage* pSecond = AddPage(*pDoc);
    CVelmCntrItem* pItem = nullptr;
    COleObj* pObject = AddObjectWithItem(*pDoc, pSecond, &pItem);
    // Belongs to the document but is held by no shape, so the search has to end with null.
    auto* pStray = new CVelmCntrItem(pDoc);

    EXPECT_EQ(pDoc->FindObjectOfItem(pItem), pObject);
    EXPECT_EQ(pDoc->FindObjectOfItem(pStray), nullptr);
    EXPECT_EQ(pDoc->FindObjectOfItem(nullptr), nullptr);
}

// Calls FinishTextEditInFrame directly and closes no frame. The log is not cleared between the two
// calls, so the count of 1 at the end means that the first call, with no edit open, committed
// nothing.
TEST_F(VelmoraDocEmbed, ClosingAFrameCommitsItsTextEdit)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CMapTestView* pView = View(pDoc, 0);
    CFrameWnd* pFrame = FrameOf(pView);
    pFrame->SetActiveView(pView);
    auto commits = [pView] {
        return std::count(pView->m_Log.begin(), pView->m_Log.end(), std::string("CommitTextEdit"));
    };
    pView->m_Log.clear();
    pDoc->FinishTextEditInFrame(pFrame);
    EXPECT_EQ(commits(), 0);
    pView->m_bEditingText = true;
    pDoc->FinishTextEditInFrame(pFrame);
    EXPECT_EQ(commits(), 1);
    pView->m_bEditingText = false;
}

// Gives the fixture a main frame that is not a CMainFrame, standing in for a container's in-place
// frame.
class VelmoraDocEmbedInPlace : public VelmoraDocEmbed {
protected:
    bool MainIsCMainFrame() const override { return false; }
};

TEST_F(VelmoraDocEmbedInPlace, EditMenuIsLeftAloneUnderAnInPlaceFrame)
{
    // Read before the document is created, so the comparison covers menu changes made while it
    // opens as well as those of the explicit UpdateFrameCounts call.
    const std::string before = MenuText(57643);
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->UpdateFrameCounts();
    EXPECT_EQ(MenuText(57643), before);
}

}  // namespace

}  // namespace doctest
