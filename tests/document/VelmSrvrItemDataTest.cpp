// The server item's data: the native record read back field by field
// through the file format's records (an object nested in groups flags bit
// 0, the copy's offset bit 1), the one-page stream read into a new map,
// the drawing's scale and the group's context put back after a write that
// throws, the enhanced-metafile rendering and what it refuses, and the drop
// source's decisions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "document/NativeFile.h"
#include "document/ShapeDropSource.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/OleObj.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DataObject.h"
#include "tests/document/SrvrItemFixture.h"

namespace doctest {
namespace {

// Calls the server item and its drop source the way the platform would and checks what they hand
// out. NativeBytes fetches the native block through a data source, and the record test reads it in
// the order it was written; the page test does the same with the stream from Serialize. The
// throwing test takes both write paths, since each has to put back the state it changed. The
// remaining tests go through renderings, drag answers and clipboard formats case by case.
class VelmSrvrItemData : public SrvrItemFixture {
protected:
    // The native block the item puts on a data source.
    static std::string NativeBytes(CVelmSrvrItem& item)
    {
        auto* pSource = new COleDataSource;
        item.AddNativeData(pSource);
        FORMATETC fmt{static_cast<CLIPFORMAT>(item.GetNativeFormat()), nullptr, DVASPECT_CONTENT, -1,
                      TYMED_HGLOBAL};
        STGMEDIUM medium{};
        std::string bytes;
        if (pSource->GetDataObject()->GetData(&fmt, &medium) == S_OK) {
            const auto* p = static_cast<const char*>(GlobalLock(medium.hGlobal));
            // The bytes are copied out before the medium is released. The size is that of the
            // memory block, which can be larger than the record, so bytes may follow the last
            // field.
            bytes.assign(p, GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        // The source is counted by reference, so the creator's reference is dropped here in place
        // of a delete. A failed GetData leaves the result empty, which the caller asserts against.
        pSource->InternalRelease();
        return bytes;
    }
};

TEST_F(VelmSrvrItemData, NativeRecordReadBackFieldByField)
{
    struct Case {
        const char* id;
        bool bNested;  // an object two groups down
        bool bOffset;
        int nFlags;
    } cases[] = {
        {"plain shapes", false, false, 0},
        {"an object inside nested groups", true, false, 1},
        {"with the copy's offset", false, true, 2},
        {"both", true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pGroup = std::make_unique<CGroup>();
        pGroup->SetBounds(CDPoint(0, 0), CDPoint(30, 20));
        auto pInner = std::make_unique<CGroup>();
        auto pInnermost = std::make_unique<CGroup>();
        // The nested groups are there in every case, so a change in bit 0 comes from the object
        // alone and not from the depth.
        if (c.bNested)
            pInnermost->AddChild(std::make_unique<COleObj>());
        pInner->AddChild(std::move(pInnermost));
        pGroup->AddChild(std::move(pInner));
        // The group is released to the item together with TRUE; the other tests pass a group that
        // something else keeps and leave this argument out.
        CVelmSrvrItem item(&m_doc, pGroup.release(), TRUE);
        if (c.bOffset) {
            const CDPoint offset(12.5, -4.25);
            item.SetOffset(&offset);
        }
        const std::string bytes = NativeBytes(item);
        ASSERT_FALSE(bytes.empty());

        LoadClassForm(bytes, [&](CArchive& ar) {
            // Starts at -1, a value no case expects, so a read that stores nothing cannot pass for
            // 0.
            int nFlags = -1;
            ar >> nFlags;
            EXPECT_EQ(nFlags, c.nFlags);
            // An object's record reads back only into a map that hosts
            // items; the flags word is what this case is about.
            if (c.bNested)
                return;
            CGroup back;
            ASSERT_TRUE(back.SerializeCells(ar, kNativeFileVersion));
            // The count is known from the cells, before any member has been read; it is 1 because
            // just pInner sits directly in the group.
            EXPECT_EQ(back.GetMemberCount(), 1);
            EXPECT_EQ(back.GetStoredBoundsMax().x, 30.0);
            CFontTable fonts;
            fonts.SerializeNative(ar);
            int nLibrary = -1;
            ar >> nLibrary;
            EXPECT_EQ(nLibrary, 0) << "no library item";
            // The offset lies between the library number and the members and is there just when
            // bit 1 is set. Reading it without that bit would eat the first 16 bytes of the
            // members.
            if (c.bOffset) {
                double x = 0.0;
                double y = 0.0;
                ar >> x >> y;
                // Both offsets are exact in binary, so they are compared without a tolerance.
                EXPECT_EQ(x, 12.5);
                EXPECT_EQ(y, -4.25);
            }
            EXPECT_TRUE(back.SerializeMembers(ar));
        });
    }
}

TEST_F(VelmSrvrItemData, OnePageStreamReadsIntoANewMap)
{
    AddProbe(10.0, 10.0, 50.0, 30.0);
    Root()->SetBounds(CDPoint(10.0, 10.0), CDPoint(50.0, 30.0));
    CDrawing* pDrawing = m_doc.GetDrawing();
    pDrawing->SetScaleLeft(CString("2"));
    pDrawing->SetScaleRight(CString("5"));
    // The scale is 2 to 5, which is 0.4, so text and value agree and both differ from the 1 that
    // the stream carries.
    pDrawing->SetScaleValue(0.4);
    CVelmSrvrItem item(&m_doc, Root());
    const std::string bytes = StoreClassForm([&](CArchive& ar) { item.Serialize(ar); });
    // Five numbers of 4 bytes each fill the first 20 bytes, so the page count starts at offset 20.
    EXPECT_EQ(bytes.substr(0, 20), ByteWriter().Int(99).Int(0).Int(1).Int(999).Int(666).Bytes());
    EXPECT_EQ(IntAt(bytes, 20), 1) << "one page";
    EXPECT_EQ(pDrawing->GetScaleLeft(), "2");
    EXPECT_EQ(pDrawing->GetScaleRight(), "5");
    EXPECT_EQ(pDrawing->GetScaleCell()->GetValue(), 0.4);

    CVelmoraDoc back;
    ASSERT_NO_THROW(LoadClassForm(bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    ASSERT_EQ(back.GetDrawing()->GetPageCount(), 1);
    EXPECT_EQ(back.GetDrawing()->GetPage(0)->GetName(), "Tavolen Obejct");
    ASSERT_NE(back.GetDrawing()->GetPage(0)->GetRootGroup(), nullptr);
    EXPECT_EQ(back.GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 1);
    // The written map has scale 1 although the source drawing still shows 2 to 5 above: the scale
    // is changed for the write and then put back.
    EXPECT_EQ(back.GetDrawing()->GetScaleLeft(), "1");
    EXPECT_EQ(back.GetDrawing()->GetScaleCell()->GetValue(), 1.0);
}

TEST_F(VelmSrvrItemData, ScaleAndContextComeBackAfterAThrowingWrite)
{
    auto pProbe = std::make_unique<CProbeGroup>();
    CProbeGroup* pGroup = pProbe.get();
    pGroup->SetBounds(CDPoint(0, 0), CDPoint(10, 10));
    CViewContext own;
    pGroup->SetViewContext(&own);
    pGroup->m_bThrow = true;
    CDrawing* pDrawing = m_doc.GetDrawing();
    pDrawing->SetScaleLeft(CString("3"));
    // Any scale other than 1 will do here; with 1, a scale that was not put back would go
    // unnoticed.
    pDrawing->SetScaleValue(3.0);
    CVelmSrvrItem item(&m_doc, pGroup);

    EXPECT_THROW(StoreClassForm([&](CArchive& ar) { item.Serialize(ar); }), std::runtime_error);
    EXPECT_EQ(pGroup->m_pContextWhileWriting, nullptr) << "written without a view";
    EXPECT_EQ(pGroup->GetViewContext(), &own);
    EXPECT_EQ(pDrawing->GetScaleLeft(), "3");
    EXPECT_EQ(pDrawing->GetScaleCell()->GetValue(), 3.0);

    // The first write left this null, so it is set to another value; otherwise the check after the
    // second write would pass even if nothing had been recorded.
    pGroup->m_pContextWhileWriting = &own;
    auto* pSource = new COleDataSource;
    EXPECT_THROW(item.AddNativeData(pSource), std::runtime_error);
    // The exception came out of AddNativeData, so the source is still the test's to release.
    pSource->InternalRelease();
    EXPECT_EQ(pGroup->m_pContextWhileWriting, nullptr);
    EXPECT_EQ(pGroup->GetViewContext(), &own);
    // The context is declared after the group and so is destroyed before it; the group must not
    // keep a pointer to it.
    pGroup->SetViewContext(nullptr);
}

TEST_F(VelmSrvrItemData, EnhancedMetafileRendering)
{
    AddProbe(0.0, 0.0, 40.0, 20.0);
    Root()->SetBounds(CDPoint(0.0, 0.0), CDPoint(40.0, 20.0));
    CVelmSrvrItem item(&m_doc, Root());
    // The requested media are a set of bits, so the enhanced metafile's bit is enough even beside
    // others. An index of -1 asks for the whole picture and 0 for a part, which is refused.
    struct Case {
        const char* id;
        CLIPFORMAT cf;
        LONG lindex;
        DWORD tymed;
        bool bFilled;  // the medium already holds data
        BOOL bExpected;
    } cases[] = {
        {"enhanced metafile", CF_ENHMETAFILE, -1, TYMED_ENHMF, false, TRUE},
        {"among other media", CF_ENHMETAFILE, -1, TYMED_ENHMF | TYMED_HGLOBAL, false, TRUE},
        {"a part of it", CF_ENHMETAFILE, 0, TYMED_ENHMF, false, FALSE},
        {"not in its medium", CF_ENHMETAFILE, -1, TYMED_HGLOBAL, false, FALSE},
        {"medium already filled", CF_ENHMETAFILE, -1, TYMED_ENHMF, true, FALSE},
        {"another format", CF_TEXT, -1, TYMED_HGLOBAL, false, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FORMATETC fmt{c.cf, nullptr, DVASPECT_CONTENT, c.lindex, c.tymed};
        STGMEDIUM medium{};
        // Not a real metafile, just a value to recognise. The medium's type stays 0 in that case,
        // so the handle alone tells that it is filled, and a refusal must leave it as it was.
        HANDLE hMarker = reinterpret_cast<HANDLE>(0x1234);
        if (c.bFilled)
            medium.hEnhMetaFile = hMarker;
        EXPECT_EQ(item.OnRenderData(&fmt, &medium), c.bExpected);
        if (c.bExpected) {
            // The answer names the one medium used, even when the request allowed several.
            EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_ENHMF));
            ASSERT_NE(medium.hEnhMetaFile, nullptr);
            ENHMETAHEADER header{};
            ASSERT_NE(
                GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(medium.hEnhMetaFile), sizeof header, &header),
                0u);
            EXPECT_GT(header.nDescription, 0u) << "described";
            // A filled medium belongs to the caller, so the test deletes the metafile.
            DeleteEnhMetaFile(static_cast<HENHMETAFILE>(medium.hEnhMetaFile));
        } else if (c.bFilled) {
            EXPECT_EQ(medium.hEnhMetaFile, hMarker);
        }
    }
}

TEST_F(VelmSrvrItemData, DropSourceCancelsOverItsStartAndKeepsTheTargetsCursor)
{
    CShapeDropSource source(nullptr);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    // One of these bits is enough to keep the default cursors away, even together with an ordinary
    // effect, as in 16 with move (2), which makes 18.
    for (DROPEFFECT mark : {16u, 32u, 64u, 128u, 16u | DROPEFFECT_MOVE}) {
        SCOPED_TRACE(mark);
        EXPECT_EQ(source.GiveFeedback(mark), S_OK);
    }
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK)
        << "no bookkeeping: the class library's answer";

    CWinApp* pApp = AfxGetApp();
    CWnd* pOldMain = pApp->m_pMainWnd;
    CDragMain main;
    // The drag's start and drop places are kept in the main window, so the test puts its own
    // there. It is a local, so the old window has to be back before the test ends.
    pApp->m_pMainWnd = &main;
    CGroup page1;
    CGroup page2;
    auto* pView1 = reinterpret_cast<CMapViewBase*>(&page1);  // only compared
    auto* pView2 = reinterpret_cast<CMapViewBase*>(&page2);
    // View and page must both match the start for a cancel; the second and third cases each match
    // in one of them and the drag goes on.
    struct Case {
        const char* id;
        CMapViewBase* pDropView;
        CPaint* pDropPage;
        SCODE expected;
    } cases[] = {
        {"over the start view and page", pView1, &page1, DRAGDROP_S_CANCEL},
        {"the start view on another page", pView1, &page2, S_OK},
        {"another view", pView2, &page1, S_OK},
        {"outside every view", nullptr, nullptr, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        main.m_pDragView = pView1;
        main.m_pDragPage = &page1;
        main.m_pDropView = c.pDropView;
        main.m_pDropPage = c.pDropPage;
        EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), c.expected);
    }
    // The last case left no drop view, and that state let the drag continue, so the cancel here
    // comes from the Escape argument alone.
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL) << "Escape";
    pApp->m_pMainWnd = pOldMain;
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST_F(VelmSrvrItemData, ClipboardDataOffersTheNativeRecordAndTheObject)
{
    Root()->SetBounds(CDPoint(0.0, 0.0), CDPoint(40.0, 20.0));
    CVelmSrvrItem item(&m_doc, Root());
    COleDataSource* pSource = item.OnGetClipboardData(FALSE, nullptr, nullptr);
    ASSERT_NE(pSource, nullptr);
    struct Case {
        const char* id;
        // Registering a name that is already known returns the same number, so these match the
        // formats the item registered itself.
        CLIPFORMAT cf;
    } cases[] = {
        {"the map's native record", static_cast<CLIPFORMAT>(CVelmoraDoc::GetDrawingClipboardFormat())},
        {"the object", static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_EMBEDSOURCE_NAME))},
        {"the object's descriptor",
         static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_OBJECTDESCRIPTOR_NAME))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FORMATETC fmt{c.cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Asks whether the format is on offer without having the data rendered.
        EXPECT_EQ(pSource->GetDataObject()->QueryGetData(&fmt), S_OK);
    }
    pSource->InternalRelease();
}

}  // namespace
}  // namespace doctest
