// What Paste and the context menu's Paste make of each kind of clipboard
// data: a bitmap, a metafile, a file (embedded as a package), text and a
// library item each become one selected object in one undo step; the two
// commands try the formats in their own orders; in a connect mode the
// selected shape is joined to what was pasted; shapes copied from a page
// at 1:10 arrive at 1:1 at a tenth of their size; text runs keep their
// faces in a map with another font list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataSource.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ClipRecords.h"
#include "tests/view/ViewPasteFixture.h"

namespace viewtest {
namespace {

// Each kind pasted alone: one object of its type, selected, at the
// window's middle for Paste and where the pointer was for the context
// menu's Paste, in one undo step. Paste embeds a lone picture as a static
// object; the context menu's Paste makes it a picture of the map.
TEST_F(ViewPasteFormats, EachKindIsOneObjectInOneStep)
{
    const struct {
        const char* id;
        unsigned offer;
        UINT nID;
        int nType;
        COleClientItem::ItemKind kind;  // of an embedded object
    } cases[] = {
        {"a bitmap", kBitmap, ID_CONTEXT_PASTE, SHAPE_RASTER, COleClientItem::kindEmbedded},
        {"a metafile", kMetafile, ID_CONTEXT_PASTE, SHAPE_METAFILE, COleClientItem::kindEmbedded},
        {"a bitmap embedded", kBitmap, ID_EDIT_PASTE, SHAPE_OLE, COleClientItem::kindStatic},
        {"a metafile embedded", kMetafile, ID_EDIT_PASTE, SHAPE_OLE, COleClientItem::kindStatic},
        {"a file, as a package", kFile, ID_EDIT_PASTE, SHAPE_OLE, COleClientItem::kindPackage},
        {"text", kText, ID_EDIT_PASTE, SHAPE_PATH, COleClientItem::kindEmbedded},
    };
    const CPoint pointer(150, 120);
    m_driver.MoveMouse(ViewHwnd(), pointer);
    m_driver.RunUntilIdle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OfferOnClipboard(c.offer);
        const std::set<CPaint*> before = MemberSet();
        const int nItems = ItemCount();
        Command(c.nID);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        const std::vector<CPaint*> added = Added(before);
        ASSERT_EQ(added.size(), 1u);
        CPaint* pNew = added.front();
        EXPECT_EQ(pNew->GetType(), c.nType);
        ASSERT_EQ(Selected(), added);
        EXPECT_GT(pNew->ObjID(), 0);
        EXPECT_EQ(ItemCount(), nItems + (c.nType == SHAPE_OLE ? 1 : 0));
        if (c.nType == SHAPE_OLE) {
            auto* pItem = dynamic_cast<COleClientItem*>(dynamic_cast<COleObj*>(pNew)->GetClientItem());
            ASSERT_NE(pItem, nullptr);
            EXPECT_EQ(pItem->GetItemKind(), c.kind);
        }
        if (c.nType == SHAPE_PATH) {
            ASSERT_NE(pNew->GetTextBlock(0), nullptr);
            EXPECT_STREQ(pNew->GetTextBlock(0)->GetText(), "Pasted words");
        } else {
            const CDPoint want = PageAt(c.nID == ID_EDIT_PASTE ? CPoint(400, 300) : pointer);
            const CDPoint at = pNew->LocalToPage(CDPoint(pNew->GetLocPinX(), pNew->GetLocPinY()));
            EXPECT_NEAR(at.x, want.x, 1e-6);
            EXPECT_NEAR(at.y, want.y, 1e-6);
        }
        Command(kIdEditUndo);
        EXPECT_EQ(MemberSet(), before);
        Command(kIdEditRedo);
        EXPECT_EQ(Added(before), added);
        Command(kIdEditUndo);
    }
}

// Paste tries an embedded object first; the context menu's Paste tries a
// picture first, and puts it where the pointer was.
TEST_F(ViewPasteFormats, ContextPasteTriesPicturesBeforeObjects)
{
    const struct {
        const char* id;
        unsigned offer;
        int nPasteType;
        int nContextType;
    } cases[] = {
        {"a bitmap and a file", kBitmap | kFile, SHAPE_OLE, SHAPE_RASTER},
        {"a metafile and a file", kMetafile | kFile, SHAPE_OLE, SHAPE_METAFILE},
        {"a file and text", kFile | kText, SHAPE_OLE, SHAPE_OLE},
        {"text", kText, SHAPE_PATH, SHAPE_PATH},
    };
    const CPoint pointer(150, 120);
    m_driver.MoveMouse(ViewHwnd(), pointer);
    m_driver.RunUntilIdle();
    ASSERT_EQ(View()->m_ptMouseDev, pointer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        for (const UINT nID : {UINT(ID_EDIT_PASTE), UINT(ID_CONTEXT_PASTE)}) {
            SCOPED_TRACE(nID);
            OfferOnClipboard(c.offer);
            const std::set<CPaint*> before = MemberSet();
            Command(nID);
            const std::vector<CPaint*> added = Added(before);
            ASSERT_EQ(added.size(), 1u);
            const int nType = added.front()->GetType();
            EXPECT_EQ(nType, nID == ID_EDIT_PASTE ? c.nPasteType : c.nContextType);
            if (nID == ID_CONTEXT_PASTE && nType != SHAPE_PATH) {
                CPaint* pNew = added.front();
                const CDPoint at = pNew->LocalToPage(CDPoint(pNew->GetLocPinX(), pNew->GetLocPinY()));
                EXPECT_NEAR(at.x, PageAt(pointer).x, 1e-6);
                EXPECT_NEAR(at.y, PageAt(pointer).y, 1e-6);
            }
            Command(kIdEditUndo);
            EXPECT_EQ(MemberSet(), before);
        }
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
}

// A library item, its icon record in the data: one object at the window's
// middle; Paste in Place, which has no position for it, does the same.
TEST_F(ViewPasteFormats, LibraryItemsPasteAtTheMiddle)
{
    CShape* pBox = AddBox(100, 100, 120, 60, "Topic");
    const std::string record = LibraryItemRecord(View(), pBox);
    ASSERT_FALSE(record.empty());
    const CDPoint centre = View()->GetMapViewCentre();
    for (const UINT nID : {UINT(ID_EDIT_PASTE), UINT(ID_EDIT_PASTE_IN_PLACE)}) {
        SCOPED_TRACE(nID);
        PutOnClipboard(::RegisterClipboardFormat("Tavolen Library Object"), record);
        const std::set<CPaint*> before = MemberSet();
        Command(nID);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        const std::vector<CPaint*> added = Added(before);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(Selected(), added);
        EXPECT_NE(added.front()->ObjID(), pBox->ObjID());
        ASSERT_NE(added.front()->GetTextBlock(0), nullptr);
        EXPECT_STREQ(added.front()->GetTextBlock(0)->GetText(), "Topic");
        EXPECT_NEAR(Pin(added.front()).x, centre.x, 1e-6);
        EXPECT_NEAR(Pin(added.front()).y, centre.y, 1e-6);
        Command(kIdEditUndo);
        EXPECT_EQ(MemberSet(), before);
        Command(kIdEditRedo);
        EXPECT_EQ(Added(before), added);
    }
}

// In a connect mode the selected plain shape is joined to every pasted
// object, in the paste's undo step; a mind-map topic or no connect mode
// joins nothing.
TEST_F(ViewPasteFormats, ConnectModeJoinsTheSelectedShapeToThePaste)
{
    CShape* pAnchor = AddBox(100, 100, 60, 40);
    CShape* pTopic = AddBox(100, 400, 60, 40, "Topic");
    CShape* pB = AddBox(300, 200, 60, 40);
    CShape* pC = AddBox(500, 200, 60, 40);
    pTopic->SetRole(3);
    ASSERT_TRUE(pTopic->IsMapObject());
    Select({pB, pC});
    Command(ID_EDIT_COPY);
    const struct {
        const char* id;
        int nMode;
        CShape* pSelected;
        bool bJoined;
    } cases[] = {
        {"no connect mode", CViewContext::kConnectNone, pAnchor, false},
        {"smart connectors", CViewContext::kConnectSmart, pAnchor, true},
        {"direct connectors", CViewContext::kConnectDirect, pAnchor, true},
        {"a topic selected", CViewContext::kConnectSmart, pTopic, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        View()->GetContext()->SetConnectMode(c.nMode);
        Select({c.pSelected});
        const std::set<CPaint*> before = MemberSet();
        Command(ID_EDIT_PASTE);
        const std::vector<CPaint*> added = Added(before);
        std::vector<CPaint*> boxes;
        std::vector<CPaint*> lines;
        for (CPaint* p : added)
            (p->Is2D() ? boxes : lines).push_back(p);
        ASSERT_EQ(boxes.size(), 2u);
        ASSERT_EQ(lines.size(), c.bJoined ? 2u : 0u);
        std::set<CPaint*> ends;
        for (CPaint* pLine : lines) {
            EXPECT_EQ(pLine->GetConnectBegin(), c.pSelected);
            ends.insert(pLine->GetConnectEnd());
        }
        if (c.bJoined) {
            EXPECT_EQ(ends, std::set<CPaint*>(boxes.begin(), boxes.end()));
            // Direct connectors are straight lines, the others smart.
            for (CPaint* pLine : lines)
                EXPECT_EQ(pLine->GetType(),
                          c.nMode == CViewContext::kConnectDirect ? SHAPE_PATH : SHAPE_CONNECTOR);
        }
        Command(kIdEditUndo);
        EXPECT_EQ(MemberSet(), before) << "one step took the paste and its lines";
        Command(kIdEditRedo);
        EXPECT_EQ(Added(before).size(), added.size());
        Command(kIdEditUndo);
    }
    View()->GetContext()->SetConnectMode(CViewContext::kConnectNone);
}

// Shapes copied from a map drawn at 1:10 are pasted into one at 1:1 at a
// tenth of their size and spacing.
TEST_F(ViewPasteFormats, ScaleOneToTenIntoOneToOne)
{
    Doc()->GetDrawing()->SetScaleValue(10.0);
    View()->GetContext()->UpdateScale();
    ASSERT_DOUBLE_EQ(View()->GetContext()->GetDrawingScale(), 10.0);
    CShape* pA = AddBox(1000, 1000, 600, 400);
    CShape* pB = AddBox(3000, 2000, 200, 200);
    const struct {
        const char* id;
        std::vector<CPaint*> copied;
    } cases[] = {
        {"one box", {pA}},
        {"two boxes", {pA, pB}},
    };
    std::vector<std::string> records;
    for (const auto& c : cases) {
        Select(c.copied);
        Command(ID_EDIT_COPY);
        records.push_back(ClipboardBlock(ViewHwnd(), DrawingFormat()));
    }
    CVelmoraDoc* pFirst = Doc();
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    ASSERT_DOUBLE_EQ(View()->GetContext()->GetDrawingScale(), 1.0);
    for (size_t n = 0; n < records.size(); ++n) {
        SCOPED_TRACE(cases[n].id);
        PutOnClipboard(DrawingFormat(), records[n]);
        const std::set<CPaint*> before = MemberSet();
        Command(ID_EDIT_PASTE);
        const std::vector<CPaint*> added = Added(before);
        ASSERT_EQ(added.size(), cases[n].copied.size());
        for (size_t i = 0; i < added.size(); ++i) {
            const CTransformCells& was = *cases[n].copied[i]->GetTransformCells();
            const CTransformCells& now = *added[i]->GetTransformCells();
            EXPECT_NEAR(now.Width.GetValue(), was.Width.GetValue() / 10.0, 1e-6);
            EXPECT_NEAR(now.Height.GetValue(), was.Height.GetValue() / 10.0, 1e-6);
        }
        if (added.size() == 2) {
            const CDPoint was = Pin(pB) - Pin(pA);
            const CDPoint now = Pin(added[1]) - Pin(added[0]);
            EXPECT_NEAR(now.x, was.x / 10.0, 1e-6);
            EXPECT_NEAR(now.y, was.y / 10.0, 1e-6);
        }
        Command(kIdEditUndo);
        EXPECT_EQ(MemberSet(), before);
        Command(kIdEditRedo);
        ASSERT_EQ(Added(before), added);
        EXPECT_NEAR(added[0]->GetTransformCells()->Width.GetValue(), 60.0, 1e-6);
    }
    EXPECT_EQ(pFirst->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 2);
}

// Text runs pasted into a map whose font list differs keep their faces:
// a face the list has elsewhere is found there, one it lacks joins it.
TEST_F(ViewPasteFormats, RunsKeepTheirFacesInAnotherFontList)
{
    const auto addFace = [this](const char* pszName) {
        CFontFace face;
        face.Set(pszName, ANSI_CHARSET, 0);
        return Doc()->GetDrawing()->AppendFont(face);
    };
    const auto faceOf = [this](const CPaint* pShape) {
        const int nFont = const_cast<CPaint*>(pShape)->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue();
        const auto& fonts = *Doc()->GetDrawing()->GetFontList();
        return nFont >= 0 && nFont < static_cast<int>(fonts.size()) ? std::string(fonts[nFont].GetName())
                                                                    : std::string("no face");
    };
    const int nCourier = addFace("Courier");
    const int nVerdana = addFace("Verdana");
    CShape* pA = AddBox(200, 200, 120, 60, "In Verdana");
    CShape* pB = AddBox(400, 200, 120, 60, "In Courier");
    pA->GetTextBlock(0)->GetCharacterRun(0)->Font.SetValue(nVerdana);
    pB->GetTextBlock(0)->GetCharacterRun(0)->Font.SetValue(nCourier);
    ASSERT_EQ(faceOf(pA), "Verdana");
    Select({pA, pB});
    Command(ID_EDIT_COPY);

    // Another map: Georgia and Arial where the copy had its faces, Courier
    // further on, no Verdana.
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    addFace("Georgia");
    addFace("Arial");
    const int nHere = addFace("Courier");
    const size_t nFaces = Doc()->GetDrawing()->GetFontList()->size();
    Command(ID_EDIT_PASTE);
    const std::vector<CPaint*> pasted = Selected();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(faceOf(pasted[0]), "Verdana");
    EXPECT_EQ(faceOf(pasted[1]), "Courier");
    EXPECT_EQ(pasted[1]->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue(), nHere);
    EXPECT_EQ(Doc()->GetDrawing()->GetFontList()->size(), nFaces + 1) << "Verdana joined the list";
    Command(kIdEditUndo);
    EXPECT_EQ(Members(), 0);
    Command(kIdEditRedo);
    ASSERT_EQ(Members(), 2);
    EXPECT_EQ(faceOf(Member(0)), "Verdana");
    EXPECT_EQ(faceOf(Member(1)), "Courier");
}

}  // namespace
}  // namespace viewtest
