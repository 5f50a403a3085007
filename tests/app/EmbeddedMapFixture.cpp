// The embedded-map tests' fixture: maps, objects and the shapes holding them.
#include "tests/app/EmbeddedMapFixture.h"

#include <memory>

#include "app/SplashWnd.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraTemplateServer.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmSrvrItem.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleTemplateServer.h"

namespace apptest {

void EmbeddedMapTest::SetUp()
{
    // The settings and the start both rest on the base set-up, and the template setting is written
    // before Start so that it is in place when the program comes up.
    AppTest::SetUp();
    SetSetting("StartUsingTemplate", "0");
    ASSERT_TRUE(Start());
    // The start's splash would take the first key.
    if (CSplashWindow* pSplash = CSplashWindow::GetCurrent())
        pSplash->HideSplash();
    // The map's class under names of the test's own.
    App().GetTemplateServer().UpdateRegistry("Kestrav.Map", "Map", "Kestrav Map");
}

void EmbeddedMapTest::TearDown()
{
    // The class table is shared by the whole process, so a class left in it would still be
    // registered for the next test.
    COleServerClassTable::Get().Clear();
    AppTest::TearDown();
}

CVelmoraDoc* EmbeddedMapTest::NewMap()
{
    // A null path asks the template for a new, untitled document; the cast gives null when none
    // was made or it is of another class.
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
    m_driver.RunUntilIdle();
    return pDoc;
}

// The shape takes its size from the item's extent, a tenth of it in page units: an extent 5000
// wide gives a width of 500.
COleObj* EmbeddedMapTest::PlaceObject(CVelmoraDoc* pDoc, CVelmCntrItem* pItem)
{
    CMapViewBase* pView = pDoc->GetMapView(0);
    if (pView == nullptr)
        return nullptr;
    auto pObject = std::make_unique<COleObj>();
    // The raw pointer outlives the move into the root group, which owns the shape from then on.
    COleObj* pRaw = pObject.get();
    pObject->SetClientItem(pItem);
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    pRaw->SetParent(pRoot);
    pRaw->SetViewContext(pView->GetViewContext());
    pRaw->AllocateID();
    pRoot->AddChild(std::move(pObject));
    pRaw->ResetTransformFormulas();
    pRaw->UpdateObjectView();
    return pRaw;
}

CVelmCntrItem* EmbeddedMapTest::NewMapItem(CVelmoraDoc* pContainer)
{
    auto* pItem = new CVelmCntrItem(pContainer);
    if (!pItem->CreateNewItem(kMapClassId)) {
        // The item joined the container's list when it was constructed, so it goes through Delete,
        // which also takes it off that list.
        pItem->Delete();
        return nullptr;
    }
    return pItem;
}

CVelmCntrItem* EmbeddedMapTest::ItemFromClipboard(CVelmoraDoc* pContainer)
{
    CVelmoraDoc* pSource = NewMap();
    if (pSource == nullptr || pSource->CreateBox(400.0, 250.0) <= 0)
        return nullptr;
    CGroup* pRoot = pSource->GetDrawing()->GetPage(0)->GetRootGroup();
    pRoot->UpdateBounds();
    {
        // The inner block ends the server item, which refers to the source map, well before that
        // map is closed.
        CVelmSrvrItem copied(pSource, pRoot);
        copied.CopyToClipboard();
    }
    COleDataObject data;
    if (!data.AttachClipboard())
        return nullptr;
    auto* pItem = new CVelmCntrItem(pContainer);
    if (!pItem->CreateFromData(&data)) {
        pItem->Delete();
        return nullptr;
    }
    pSource->SetModifiedFlag(FALSE);
    pSource->OnCloseDocument();
    return pItem;
}

SIZE EmbeddedMapTest::Extent(CVelmCntrItem* pItem)
{
    // GetExtent's result is not looked at; an item without an extent reads as 0 by 0.
    SIZE size{0, 0};
    pItem->GetExtent(size, CEmbeddedItem::kAspectContent);
    return size;
}

CView* EmbeddedMapTest::ViewOf(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
}

CFrameWnd* EmbeddedMapTest::FrameOf(CDocument* pDoc)
{
    CView* pView = ViewOf(pDoc);
    return pView != nullptr ? pView->GetParentFrame() : nullptr;
}

}  // namespace apptest
