// The program started with a map as its own container: maps made through
// the template, objects of the map's class placed on a map's first page by
// a shape, and the map's server class registered under the test's names
// (taken away at the end).
#pragma once

#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "tests/app/AppTestFixture.h"

class CFrameWnd;
class COleObj;
class CView;

namespace apptest {

class EmbeddedMapTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new map in a child frame of its own, or null.
    CVelmoraDoc* NewMap();
    // A shape on the map's first page holding the item, sized to it, as a
    // map read from a file holds its objects (the page's); null without a
    // view.
    static COleObj* PlaceObject(CVelmoraDoc* pDoc, CVelmCntrItem* pItem);
    // A new object of the map's class in the container, or null.
    static CVelmCntrItem* NewMapItem(CVelmoraDoc* pContainer);
    // The map's object as another map copies it to the clipboard, read back
    // into a new item of the container; null when that failed.
    CVelmCntrItem* ItemFromClipboard(CVelmoraDoc* pContainer);
    // The item's content extent (0 when it has none).
    static SIZE Extent(CVelmCntrItem* pItem);
    // The frame and window of the document's first view, or null.
    static CFrameWnd* FrameOf(CDocument* pDoc);
    static CView* ViewOf(CDocument* pDoc);
};

}  // namespace apptest
