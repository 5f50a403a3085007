// A whole map through the native file and the class library's form: two
// named pages of boxes with texts and a group whose page link carries a
// description, which travels in the hyperlink chunk rather than in the
// shape's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "tests/document/NativeFileFixture.h"
#include "tests/support/shapes/PathSections.h"

namespace doctest {
namespace {

// Builds whole documents of real shapes, stores them, reads them into a fresh document and
// compares the shapes and, for the native file, the bytes of a second save. AddPage makes a page,
// LivePage lends its root a view context while Add and AddBox place shapes in it, and Detach takes
// the context away again before the save. StoreAndLoad picks the native archive or the class
// library's archive, so one test body can cover both forms. Unlike the stub pages of the content
// tests, the plain CVelmoraDoc used here reads and writes real shape records.
class NativeDocumentRoundTrip : public NativeFileFixture {
protected:
    // Number and ID are both taken from the page count before the page is added, so they equal the
    // page's index: 0 for the first page, 1 for the second. The link in Build relies on this,
    // since ExpectShapes looks for target page 1. The raw pointer is taken before ownership moves
    // to the drawing.
    static CPage* AddPage(CDrawing& drawing, const char* pszName)
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        pPage->SetPageNumber(drawing.GetPageCount());
        pPage->SetID(drawing.GetPageCount());
        pPage->SetName(pszName);
        CPage* pRaw = pPage.get();
        drawing.AddPage(std::move(pPage));
        return pRaw;
    }

    // A page's shapes tied to a view context while a test builds them; let
    // go (Detach) before the page is stored.
    struct LivePage {
        LivePage(CDrawing& drawing, CPage* pPage)
            : pRoot(pPage->GetRootGroup())
        {
            context.SetDocument(&drawing);
            context.SetPage(pPage);
            pRoot->SetViewContext(&context);
        }
        // The context is a member and dies with this object, while the root belongs to the page.
        // Skipping this call would leave the root with a pointer to a destroyed context.
        void Detach() { pRoot->SetViewContext(nullptr); }
        CViewContext context;
        CGroup* pRoot;
    };

    // Gives each shape the same frame, 100 by 50 with its local pin in the middle at (50, 25), so
    // the pin at (200, 200) puts it, unturned, from 150 to 250 in X and from 175 to 225 in Y
    // within its parent. A group must be placed before its children are added, because their
    // parent transform is taken from it here. The shape is handed over last, and the returned
    // pointer is good only while the group keeps the shape.
    template <class T>
    static T* Add(CGroup* pGroup, std::unique_ptr<T> pShape, CViewContext* pContext)
    {
        T* pRaw = pShape.get();
        CTransformCells* t = pRaw->GetTransformCells();
        t->Width.SetValue(100.0);
        t->Height.SetValue(50.0);
        t->PinX.SetValue(200.0);
        t->PinY.SetValue(200.0);
        t->LocPinX.SetValue(50.0);
        t->LocPinY.SetValue(25.0);
        pRaw->UpdateLocPinCache();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(pContext);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pRaw->AllocateID();
        pGroup->AddChild(std::move(pShape));
        return pRaw;
    }

    // Stores the document in the native file or in the class library's
    // form and reads that into back; the bytes stored.
    std::string StoreAndLoad(CVelmoraDoc& doc, CVelmoraDoc& back, bool bClassForm)
    {
        // A failed ASSERT inside a lambda leaves just that lambda, so this function still returns.
        // The page count that the callers assert first then stops a test whose document was not
        // read.
        std::string bytes;
        if (bClassForm) {
            bytes = StoreClassForm([&](CArchive& ar) { doc.Serialize(ar); });
            LoadClassForm(bytes, [&](CArchive& ar) { ASSERT_NO_THROW(back.Serialize(ar)); });
        } else {
            bytes = StoreNative([&](CArchiveEx& ar) { ASSERT_EQ(doc.SerializeContent(ar), 1); });
            LoadNative(bytes, [&](CArchiveEx& ar) { ASSERT_EQ(back.SerializeContent(ar), 1); });
        }
        return bytes;
    }

    // A box with its outline, so that it is no empty path.
    static CShape* AddBox(CGroup* pGroup, CViewContext* pContext, const char* pszText)
    {
        CShape* pBox = Add(pGroup, std::make_unique<CShape>(), pContext);
        // The fifth point repeats the first, so the outline covers the 100 by 50 frame set by Add
        // and ends where it began. Tests that need a shape without sections call Add alone.
        CloseSection(*AddPolyline(*pBox, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
        pBox->GetTextBlock(0)->SetText(pszText, nullptr);
        return pBox;
    }

    // Page "Overview": a box "Left" and a group holding a box "Inner" and
    // linking to page "Details" with a description; page "Details": a box.
    static void Build(CVelmoraDoc& doc)
    {
        CDrawing& drawing = *doc.GetDrawing();
        CPage* pFirst = AddPage(drawing, "Overview");
        // Both pages exist before a shape is built, because the link on the first page needs the
        // ID of the second.
        CPage* pSecond = AddPage(drawing, "Details");
        for (CPage* pPage : {pFirst, pSecond}) {
            LivePage live(drawing, pPage);
            CViewContext& context = live.context;
            CGroup* pRoot = live.pRoot;
            if (pPage == pFirst) {
                AddBox(pRoot, &context, "Left");
                CGroup* pGroup = Add(pRoot, std::make_unique<CGroup>(), &context);
                AddBox(pGroup, &context, "Inner");
                auto pLink = std::make_unique<CHyperlink>();
                pLink->m_nLinkType = LINK_PAGE;
                pLink->m_nPage = pSecond->GetID();
                // The flag and the text below are what the content alone does not bring back; the
                // link type and the page number are part of the content itself.
                pLink->m_bHasTargetPage = 1;
                pLink->m_strTargetPage = "Go on";
                pGroup->ReplaceHyperlink(std::move(pLink));
            } else {
                AddBox(pRoot, &context, "Second");
            }
            pRoot->Recalculate(&context, nullptr);
            live.Detach();
        }
    }

    static CString TextOf(CPaint* pShape)
    {
        // A missing shape or text block yields "(none)", so that a comparison fails with a
        // readable value instead of reading through a null pointer.
        CTextBlock* pText = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
        return pText != nullptr ? pText->GetText() : CString("(none)");
    }

    static void ExpectShapes(const CVelmoraDoc& doc)
    {
        CDrawing& drawing = *doc.GetDrawing();
        ASSERT_EQ(drawing.GetPageCount(), 2);
        EXPECT_EQ(drawing.GetPage(0)->GetName(), "Overview");
        EXPECT_EQ(drawing.GetPage(1)->GetName(), "Details");
        CGroup* pRoot = drawing.GetPage(0)->GetRootGroup();
        ASSERT_EQ(pRoot->GetMemberCount(), 2);
        EXPECT_EQ(TextOf(pRoot->GetMember(0)), "Left");
        CPaint* pGroup = pRoot->GetMember(1);
        ASSERT_EQ(pGroup->GetMemberCount(), 1);
        EXPECT_EQ(TextOf(pGroup->GetMember(0)), "Inner");
        // The description is not checked here, because this function also serves a load of the
        // content alone, where the flag stays 0.
        ASSERT_NE(pGroup->GetHyperlink(), nullptr);
        EXPECT_EQ(pGroup->GetHyperlink()->m_nLinkType, LINK_PAGE);
        EXPECT_EQ(pGroup->GetHyperlink()->m_nPage, 1);
        ASSERT_EQ(drawing.GetPage(1)->GetRootGroup()->GetMemberCount(), 1);
        EXPECT_EQ(TextOf(drawing.GetPage(1)->GetRootGroup()->GetMember(0)), "Second");
    }
};

TEST_F(NativeDocumentRoundTrip, NativeFileWithItsChunks)
{
    CVelmoraDoc doc;
    Build(doc);
    // Stored once without chunks to learn where the content ends; the prefix check below then
    // shows that the chunks are appended and leave the content bytes unchanged.
    const std::string content = StoreNative([&](CArchiveEx& ar) { EXPECT_EQ(doc.SerializeContent(ar), 1); });
    const std::string bytes = StoreNative([&](CArchiveEx& ar) {
        doc.SerializeContent(ar);
        doc.SerializeChunks(ar);
    });
    ASSERT_GT(bytes.size(), content.size());
    EXPECT_EQ(bytes.substr(0, content.size()), content);

    // The content alone: the shapes, without the link's description.
    {
        SCOPED_TRACE("content only");
        CVelmoraDoc back;
        LoadNative(content, [&](CArchiveEx& ar) { ASSERT_EQ(back.SerializeContent(ar), 1); });
        ExpectShapes(back);
        CPaint* pGroup = back.GetDrawing()->GetPage(0)->GetRootGroup()->GetMember(1);
        ASSERT_NE(pGroup, nullptr);
        ASSERT_NE(pGroup->GetHyperlink(), nullptr);
        EXPECT_EQ(pGroup->GetHyperlink()->m_bHasTargetPage, 0);
    }
    // With the chunks the description arrives.
    CVelmoraDoc back;
    // The content goes first, since it creates the link that the chunks then complete. The writer
    // uses the same order.
    LoadNative(bytes, [&](CArchiveEx& ar) {
        ASSERT_EQ(back.SerializeContent(ar), 1);
        back.SerializeChunks(ar);
    });
    ExpectShapes(back);
    CPaint* pGroup = back.GetDrawing()->GetPage(0)->GetRootGroup()->GetMember(1);
    ASSERT_NE(pGroup, nullptr);
    ASSERT_NE(pGroup->GetHyperlink(), nullptr);
    EXPECT_EQ(pGroup->GetHyperlink()->m_bHasTargetPage, 1);
    EXPECT_EQ(pGroup->GetHyperlink()->m_strTargetPage, "Go on");
    // What was read is written again byte for byte.
    EXPECT_EQ(StoreNative([&](CArchiveEx& ar) {
                  back.SerializeContent(ar);
                  back.SerializeChunks(ar);
              }),
              bytes);
}

TEST_F(NativeDocumentRoundTrip, ClassLibraryForm)
{
    CVelmoraDoc doc;
    Build(doc);
    const std::string bytes = StoreClassForm([&](CArchive& ar) { doc.Serialize(ar); });
    CVelmoraDoc back;
    LoadClassForm(bytes, [&](CArchive& ar) { ASSERT_NO_THROW(back.Serialize(ar)); });
    ExpectShapes(back);
}

// A box of text alone (no section: nothing is drawn but its text) is kept by
// both readers with its text, transform and format cells, on the page and
// inside a group; the native file read back is written again byte for byte.
TEST_F(NativeDocumentRoundTrip, TextBoxWithoutSectionsIsKept)
{
    struct Case {
        const char* pszName;
        bool bInGroup;
        bool bClassForm;
    };
    const Case cases[] = {
        {"on the page, native file", false, false},
        {"in a group, native file", true, false},
        {"on the page, class library form", false, true},
        {"in a group, class library form", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CVelmoraDoc doc;
        CDrawing& drawing = *doc.GetDrawing();
        CPage* pPage = AddPage(drawing, "Notes");
        LivePage live(drawing, pPage);
        CViewContext& context = live.context;
        CGroup* pRoot = live.pRoot;
        CGroup* pParent = pRoot;
        // The outlined sibling goes in first, so the text box is the last child; a group that lost
        // the box would come back with one child instead of two.
        if (c.bInGroup) {
            pParent = Add(pRoot, std::make_unique<CGroup>(), &context);
            AddBox(pParent, &context, "Outlined");
        }
        CShape* pText = Add(pParent, std::make_unique<CShape>(), &context);
        // 321 replaces the 200 that Add gives each shape, so a pin taken from elsewhere would not
        // match.
        pText->GetTransformCells()->PinX.SetValue(321.0);
        pText->GetTransformCells()->Angle.SetValue(0.5);
        pText->GetLineFormat()->LineWeight = 7;
        pText->GetFillForegroundCell()->SetValue(4);
        pText->GetTextBlock(0)->SetText("Only text", nullptr);
        pText->GetTextBlock(0)->GetLeftMarginCell()->SetValue(9.0);
        ASSERT_EQ(pText->GetSectionCount(), 0);
        pRoot->Recalculate(&context, nullptr);
        live.Detach();

        CVelmoraDoc back;
        const std::string bytes = StoreAndLoad(doc, back, c.bClassForm);
        ASSERT_EQ(back.GetDrawing()->GetPageCount(), 1);
        CGroup* pBackRoot = back.GetDrawing()->GetPage(0)->GetRootGroup();
        // One member is right for both layouts: the text box itself, or the group around it.
        ASSERT_EQ(pBackRoot->GetMemberCount(), 1);
        CPaint* pBackParent = pBackRoot;
        if (c.bInGroup) {
            pBackParent = pBackRoot->GetMember(0);
            ASSERT_EQ(pBackParent->GetType(), SHAPE_GROUP);
            ASSERT_EQ(pBackParent->GetMemberCount(), 2);
            EXPECT_EQ(TextOf(pBackParent->GetMember(0)), "Outlined");
        }
        // The last child is index 0 on the page and index 1 in the group, behind "Outlined".
        CPaint* pBack = pBackParent->GetMember(pBackParent->GetMemberCount() - 1);
        ASSERT_NE(pBack, nullptr);
        ASSERT_EQ(pBack->GetType(), SHAPE_PATH);
        EXPECT_EQ(pBack->GetSectionCount(), 0);
        EXPECT_EQ(TextOf(pBack), "Only text");
        EXPECT_EQ(pBack->GetTransformCells()->PinX.GetValue(), 321.0);
        EXPECT_EQ(pBack->GetTransformCells()->Angle.GetValue(), 0.5);
        EXPECT_EQ(pBack->GetLineFormat()->LineWeight, 7);
        EXPECT_EQ(pBack->GetFillForegroundCell()->GetValue(), 4);
        EXPECT_EQ(pBack->GetTextBlock(0)->GetLeftMarginCell()->GetValue(), 9.0);
        if (!c.bClassForm)
            EXPECT_EQ(StoreNative([&](CArchiveEx& ar) { back.SerializeContent(ar); }), bytes);
    }
}

// A connector whose route is not laid out has no section, only its label:
// the file keeps it with its text and end points, and the file read back is
// written again byte for byte.
TEST_F(NativeDocumentRoundTrip, ConnectorWithTextButNoRouteIsKept)
{
    for (const bool bClassForm : {false, true}) {
        SCOPED_TRACE(bClassForm ? "class library form" : "native file");
        CVelmoraDoc doc;
        CDrawing& drawing = *doc.GetDrawing();
        CPage* pPage = AddPage(drawing, "Links");
        LivePage live(drawing, pPage);
        CViewContext& context = live.context;
        CGroup* pRoot = live.pRoot;
        AddBox(pRoot, &context, "Box");
        CSmartConnector* pLink = Add(pRoot, std::make_unique<CSmartConnector>(), &context);
        // The four end coordinates all differ, so mixing up begin and end, or X and Y, would show
        // in the two that are checked after the load.
        pLink->BeginX.SetValue(10.0);
        pLink->BeginY.SetValue(20.0);
        pLink->EndX.SetValue(310.0);
        pLink->EndY.SetValue(120.0);
        pLink->GetTextBlock(0)->SetText("label", nullptr);
        // Nothing has recalculated this page, unlike those in the other builds, and the connector
        // must still be without a section when it is stored.
        ASSERT_EQ(pLink->GetSectionCount(), 0);
        live.Detach();

        CVelmoraDoc back;
        const std::string bytes = StoreAndLoad(doc, back, bClassForm);
        ASSERT_EQ(back.GetDrawing()->GetPageCount(), 1);
        CGroup* pBackRoot = back.GetDrawing()->GetPage(0)->GetRootGroup();
        ASSERT_EQ(pBackRoot->GetMemberCount(), 2);
        CPaint* pBack = pBackRoot->GetMember(1);
        ASSERT_EQ(pBack->GetType(), SHAPE_CONNECTOR);
        EXPECT_EQ(TextOf(pBack), "label");
        EXPECT_EQ(pBack->GetSectionCount(), 0);
        // The type check above makes this cast valid, as it stops the test for another kind of
        // shape.
        auto* pBackLink = static_cast<CSmartConnector*>(pBack);
        EXPECT_EQ(pBackLink->BeginX.GetValue(), 10.0);
        EXPECT_EQ(pBackLink->EndY.GetValue(), 120.0);
        if (!bClassForm)
            EXPECT_EQ(StoreNative([&](CArchiveEx& ar) { back.SerializeContent(ar); }), bytes);
    }
}

}  // namespace
}  // namespace doctest
