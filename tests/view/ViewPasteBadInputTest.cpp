// Clipboard data a paste or drop must not take as it is: Paste in Place of
// a position that is no number or lies far off the page pastes at the
// window's middle; a metafile whose frame no page holds is refused with a
// message on paste and with the no-drop answer on a drag, while a large
// bitmap within the limits pastes whole and its drag shows outlines, not a
// picture; a damaged or oversized bitmap is refused likewise; a file list
// longer than the platform takes is refused, a shorter one embeds its
// first file in one step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "document/DrawingClipRecord.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ClipRecords.h"
#include "tests/view/ViewPasteFixture.h"

namespace viewtest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A metafile whose frame is 20 km wide.
HENHMETAFILE AbsurdMetafile()
{
    const RECT frame{0, 0, 2000000000, 1000};
    HDC dc = ::CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    ::Rectangle(dc, 0, 0, 10, 10);
    return ::CloseEnhMetaFile(dc);
}

class ViewPasteBadInput : public ViewPasteFormats {
protected:
    // The clipboard holds the picture (a metafile or a bitmap) alone.
    void OfferPicture(HGDIOBJ hPicture, bool bMetafile)
    {
        platform::ResetClipboard();
        auto* pSource = new COleDataSource;
        STGMEDIUM medium{};
        if (bMetafile) {
            medium.tymed = TYMED_ENHMF;
            medium.hEnhMetaFile = static_cast<HENHMETAFILE>(hPicture);
            pSource->CacheData(CF_ENHMETAFILE, &medium);
        } else {
            medium.tymed = TYMED_GDI;
            medium.hBitmap = static_cast<HBITMAP>(hPicture);
            pSource->CacheData(CF_BITMAP, &medium);
        }
        pSource->SetClipboard();
    }
    // A file list of n copies of the file's name, made as another program
    // makes it.
    void OfferFiles(int n)
    {
        std::string block(20, '\0');
        block[0] = 20;
        for (int i = 0; i < n; ++i) {
            block += m_file.string();
            block += '\0';
        }
        block += '\0';
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, block.size());
        std::memcpy(::GlobalLock(h), block.data(), block.size());
        ::GlobalUnlock(h);
        platform::ResetClipboard();
        auto* pSource = new COleDataSource;
        pSource->CacheGlobalData(CF_HDROP, h);
        pSource->SetClipboard();
    }
};

// The copy's position patched to values that are no place on the page:
// the objects go to the middle of the window instead, as one step.
TEST_F(ViewPasteBadInput, PasteInPlaceOfAPositionOffThePage)
{
    CShape* pA = AddBox(150, 120, 100, 40);
    CShape* pB = AddBox(350, 220, 60, 60);
    Select({pA, pB});
    Command(ID_EDIT_COPY);
    const std::string record = ClipboardBlock(ViewHwnd(), DrawingFormat());
    CDrawingClipRecord read;
    ASSERT_TRUE(read.Read(reinterpret_cast<const BYTE*>(record.data()), record.size(), TRUE));
    ASSERT_TRUE(read.m_bHasPosition);
    // The position is the last pair of doubles of that value.
    std::string stored(16, '\0');
    std::memcpy(stored.data(), &read.m_position.x, 8);
    std::memcpy(stored.data() + 8, &read.m_position.y, 8);
    const size_t nAt = record.rfind(stored);
    ASSERT_NE(nAt, std::string::npos);

    const double w = View()->GetPageWidth();
    const double h = View()->GetPageHeight();
    const struct {
        const char* id;
        double x, y;
    } cases[] = {
        {"not a number", kNaN, 100.0},
        {"infinite", 100.0, kInf},
        {"far off to the left", -3.0 * w, 100.0},
        {"far below", 100.0, 5.0 * h},
        {"beyond any page", 1e300, -1e300},
    };
    const CDPoint centre = View()->GetMapViewCentre();
    const CDPoint middle((Pin(pA).x + Pin(pB).x) / 2.0, (Pin(pA).y + Pin(pB).y) / 2.0);
    // The middle of the two boxes' box (100 .. 380 by 100 .. 250).
    const CDPoint boxMiddle(240.0, 175.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string patched = record;
        std::memcpy(patched.data() + nAt, &c.x, 8);
        std::memcpy(patched.data() + nAt + 8, &c.y, 8);
        PutOnClipboard(DrawingFormat(), patched);
        const std::set<CPaint*> before = MemberSet();
        Command(ID_EDIT_PASTE_IN_PLACE);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        const std::vector<CPaint*> added = Added(before);
        ASSERT_EQ(added.size(), 2u);
        // Laid out as copied, their box's middle on the window's middle.
        const CDPoint now((Pin(added[0]).x + Pin(added[1]).x) / 2.0,
                          (Pin(added[0]).y + Pin(added[1]).y) / 2.0);
        EXPECT_NEAR(now.x - middle.x, centre.x - boxMiddle.x, 1e-6);
        EXPECT_NEAR(now.y - middle.y, centre.y - boxMiddle.y, 1e-6);
        EXPECT_NEAR(Pin(added[1]).x - Pin(added[0]).x, 200.0, 1e-6);
        Command(kIdEditUndo);
        EXPECT_EQ(MemberSet(), before);
    }
}

// A metafile no page holds: Paste and the context menu's Paste say the data
// cannot be read and add nothing; a drag of it is refused.
TEST_F(ViewPasteBadInput, AMetafileNoPageHoldsIsRefused)
{
    for (const UINT nID : {UINT(ID_EDIT_PASTE), UINT(ID_CONTEXT_PASTE)}) {
        SCOPED_TRACE(nID);
        OfferPicture(AbsurdMetafile(), true);
        m_boxes.clear();
        const std::set<CPaint*> before = MemberSet();
        const int nItems = ItemCount();
        Command(nID);
        EXPECT_EQ(m_boxes, std::vector<std::string>{"The clipboard data cannot be read."});
        EXPECT_EQ(MemberSet(), before);
        EXPECT_EQ(ItemCount(), nItems);
    }
    COleDataSource* pSource = new COleDataSource;
    STGMEDIUM medium{};
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = AbsurdMetafile();
    pSource->CacheData(CF_ENHMETAFILE, &medium);
    {
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        EXPECT_EQ(View()->OnDragEnter(&data, 0, CPoint(100, 80)), DROPEFFECT_NONE);
        EXPECT_TRUE(View()->m_dropShapes.empty());
        EXPECT_EQ(View()->OnDragOver(&data, 0, CPoint(120, 90)), DROPEFFECT_NONE);
        EXPECT_FALSE(View()->OnDrop(&data, DROPEFFECT_COPY, CPoint(120, 90)));
    }
    pSource->InternalRelease();
    EXPECT_EQ(Members(), 0);
}

// A bitmap of 2,000 x 1,500 pixels, within the platform's limits: pasted
// whole; dragged, it shows its outline after the rest, not a picture.
TEST_F(ViewPasteBadInput, ALargeBitmapPastesWholeAndDragsAsAnOutline)
{
    CPoint pointer(150, 120);
    m_driver.MoveMouse(ViewHwnd(), pointer);
    m_driver.RunUntilIdle();
    std::vector<double> widths;
    for (const int cx : {40, 2000}) {
        OfferPicture(::CreateBitmap(cx, cx * 3 / 4, 1, 32, nullptr), false);
        const std::set<CPaint*> before = MemberSet();
        Command(ID_CONTEXT_PASTE);
        const std::vector<CPaint*> added = Added(before);
        ASSERT_EQ(added.size(), 1u);
        ASSERT_EQ(added.front()->GetType(), SHAPE_RASTER);
        const CTransformCells& t = *added.front()->GetTransformCells();
        widths.push_back(t.Width.GetValue());
        EXPECT_NEAR(t.Height.GetValue(), t.Width.GetValue() * 0.75, 1e-6);
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_NEAR(widths[1], widths[0] * 50.0, 1e-6);

    View()->GetContext()->SetZoom(1.0);
    View()->GetContext()->UpdateScale();
    COleDataSource* pSource = new COleDataSource;
    STGMEDIUM medium{};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = ::CreateBitmap(2000, 1500, 1, 32, nullptr);
    pSource->CacheData(CF_BITMAP, &medium);
    {
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        CVelmoraView* pView = View();
        pView->OnDragEnter(&data, 0, CPoint(100, 80));
        ASSERT_EQ(pView->m_nDropKind, 3);
        pView->OnDragOver(&data, 0, CPoint(130, 100));
        EXPECT_EQ(pView->m_bOutlinesDrawn, 1);
        // What the rest's timer does.
        pView->ShowDragPicture(TRUE);
        EXPECT_FALSE(pView->m_pDragPicture) << "no picture of so many pixels";
        EXPECT_EQ(pView->m_bFeedbackShown, 0);
        EXPECT_EQ(pView->m_bOutlinesDrawn, 1) << "the outline stays";
        pView->OnDragLeave();
    }
    pSource->InternalRelease();
}

// A device-independent bitmap that is damaged, or that announces more
// pixels than the platform decodes: Paste, if offered at all, says the
// data cannot be read and adds nothing; a drag of it is refused.
TEST_F(ViewPasteBadInput, DamagedAndOversizedBitmapsAreRefused)
{
    const auto dib = [](int32_t cx, int32_t cy, size_t nPixelBytes) {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = cx;
        header.biHeight = cy;
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        bytes.append(nPixelBytes, '\x7f');
        return bytes;
    };
    const struct {
        const char* id;
        std::string block;
    } cases[] = {
        {"rows missing", dib(40, 30, 100)},
        {"no header", std::string(6, '\x01')},
        {"beyond the pixel limit", dib(30000, 30000, 4096)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PutOnClipboard(CF_DIB, c.block);
        m_boxes.clear();
        const std::set<CPaint*> before = MemberSet();
        const int nItems = ItemCount();
        if (State(ID_EDIT_PASTE) != 0) {
            Command(ID_EDIT_PASTE);
            EXPECT_EQ(m_boxes, std::vector<std::string>{"The clipboard data cannot be read."});
        }
        EXPECT_EQ(MemberSet(), before);
        EXPECT_EQ(ItemCount(), nItems);

        COleDataSource* pSource = new COleDataSource;
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, c.block.size());
        std::memcpy(::GlobalLock(h), c.block.data(), c.block.size());
        ::GlobalUnlock(h);
        pSource->CacheGlobalData(CF_DIB, h);
        {
            COleDataObject data;
            data.Attach(pSource->GetDataObject(), FALSE);
            EXPECT_EQ(View()->OnDragEnter(&data, 0, CPoint(100, 80)), DROPEFFECT_NONE);
            EXPECT_EQ(View()->OnDragOver(&data, 0, CPoint(120, 90)), DROPEFFECT_NONE);
            EXPECT_FALSE(View()->OnDrop(&data, DROPEFFECT_COPY, CPoint(120, 90)));
        }
        pSource->InternalRelease();
        EXPECT_EQ(MemberSet(), before);
        EXPECT_EQ(ItemCount(), nItems);
    }
}

// Over 1,000 files: nothing is embedded and the paste says so; two files:
// the first one as a package, one undo step.
TEST_F(ViewPasteBadInput, FileListsOverTheLimitAreRefused)
{
    const struct {
        const char* id;
        int nFiles;
        size_t nAdded;
    } cases[] = {
        {"two files", 2, 1},
        {"a thousand", 1000, 1},
        {"a thousand and one", 1001, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OfferFiles(c.nFiles);
        m_boxes.clear();
        const std::set<CPaint*> before = MemberSet();
        const int nItems = ItemCount();
        const int nIndex = Doc()->GetUndoHistory()->GetCurrentIndex();
        Command(ID_EDIT_PASTE);
        const std::vector<CPaint*> added = Added(before);
        ASSERT_EQ(added.size(), c.nAdded);
        EXPECT_EQ(ItemCount(), nItems + static_cast<int>(c.nAdded));
        if (c.nAdded == 0) {
            EXPECT_EQ(m_boxes, std::vector<std::string>{"The clipboard data cannot be read."});
            EXPECT_EQ(Doc()->GetUndoHistory()->GetCurrentIndex(), nIndex);
            continue;
        }
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        auto* pItem = dynamic_cast<COleClientItem*>(dynamic_cast<COleObj*>(added.front())->GetClientItem());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetItemKind(), COleClientItem::kindPackage);
        EXPECT_EQ(Doc()->GetUndoHistory()->GetCurrentIndex(), nIndex + 1);
        Command(kIdEditUndo);
        EXPECT_EQ(MemberSet(), before);
    }
}

}  // namespace
}  // namespace viewtest
