// File lists from the desktop: the HDROP block's byte layout, reading it back
// with DragQueryFile and DragQueryPoint (buffer sizes, damaged blocks), the
// bounds on a list, and where a drop at a point goes: the nearest drop target
// with the list as CF_HDROP, else the nearest window that accepts files.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "tests/platform/ole/DragFixture.h"

using namespace ddtest;

namespace {

// Copies the block out whole, GlobalSize bytes of it, so a comparison also catches stray bytes
// after the list.
std::vector<BYTE> ByteVectorOf(HGLOBAL h)
{
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
    std::vector<BYTE> out(p, p + GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

// Builds a block from raw bytes, so tests can make ones that MakeDropFiles would not. An empty
// vector skips the copy, as there is nothing to lock or write. The caller frees the block.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// The same handle under another type: no copy is made, and freeing either one frees the block.
HDROP AsDrop(HGLOBAL h)
{
    return reinterpret_cast<HDROP>(h);
}

}  // namespace

// Compares the block byte by byte: a header of 20 bytes, then 9 for the first name with its zero,
// 2 for the second and 1 to end the list, 32 in all. Numbers are little-endian, so the -3 in the
// point reads FD FF FF FF.
TEST(DroppedFiles, TheBlockHoldsTheHeaderThenEachNameAndAFinalZero)
{
    HGLOBAL h = platform::MakeDropFiles({"/a/b.txt", "c"}, POINT{7, -3}, TRUE);
    ASSERT_NE(h, nullptr);
    const std::vector<BYTE> expected = {
        20,  0,   0,   0,                               // pFiles
        7,   0,   0,   0,   0xFD, 0xFF, 0xFF, 0xFF,     // pt
        1,   0,   0,   0,                               // fNC
        0,   0,   0,   0,                               // fWide
        '/', 'a', '/', 'b', '.',  't',  'x',  't',  0,  // first name
        'c', 0,                                         // second name
        0,                                              // end of the list
    };
    EXPECT_EQ(ByteVectorOf(h), expected);
    // The reader must undo the writer, with the names in their order.
    EXPECT_EQ(platform::ReadDropFiles(h), (std::vector<CString>{"/a/b.txt", "c"}));
    GlobalFree(h);
}

TEST(DroppedFiles, DragQueryFileCountsMeasuresAndCopiesWithinTheBuffer)
{
    HGLOBAL h = platform::MakeDropFiles({"/one.txt", "/two/three"}, POINT{}, FALSE);
    HDROP hDrop = AsDrop(h);
    // The index 0xFFFFFFFF asks for the number of names instead of a name.
    EXPECT_EQ(DragQueryFile(hDrop, 0xFFFFFFFFu, nullptr, 0), 2u);
    struct Row {
        const char* id;
        UINT iFile;
        bool bBuffer;
        UINT cch;
        UINT result;
        const char* text;
    };
    // The size passed in counts the ending zero but the result does not. "/one.txt" has 8
    // characters, so 9 is just enough and returns 8, while 8 leaves room for 7 characters and the
    // zero and returns 7.
    const Row rows[] = {
        {"length of the first", 0, false, 0, 8, nullptr},
        {"length of the second", 1, false, 0, 10, nullptr},
        {"copied whole", 0, true, 64, 8, "/one.txt"},
        {"exactly room for the zero", 0, true, 9, 8, "/one.txt"},
        {"one short: cut", 0, true, 8, 7, "/one.tx"},
        {"room for the zero only", 1, true, 1, 0, ""},
        {"no room at all", 1, true, 0, 0, "unchanged"},
        {"past the end", 2, true, 64, 0, "unchanged"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Filled afresh for each row. "unchanged" then shows that nothing was written, which
        // differs from the empty string left when only the zero fits.
        char buffer[64] = "unchanged";
        EXPECT_EQ(DragQueryFile(hDrop, row.iFile, row.bBuffer ? buffer : nullptr, row.cch), row.result);
        if (row.text != nullptr) {
            EXPECT_STREQ(buffer, row.text);
        }
    }
    // Starts away from 0,0 so that the zero read back must have come from the block.
    POINT pt{1, 1};
    EXPECT_TRUE(DragQueryPoint(hDrop, &pt));
    EXPECT_EQ(pt.x, 0);
    // Frees the block as well, so no GlobalFree follows.
    DragFinish(hDrop);
}

// Takes one sound block and damages it in two ways, by cutting it short and by overwriting header
// fields. Each result must follow from the bytes really present.
TEST(DroppedFiles, DamagedBlocksReadOnlyWhatLiesWithinThem)
{
    HGLOBAL good = platform::MakeDropFiles({"/x", "/yy"}, POINT{1, 2}, FALSE);
    // 28 bytes: the header to 20, "/x" and its zero to 23, "/yy" and its zero to 27, then the
    // final zero.
    const std::vector<BYTE> bytes = ByteVectorOf(good);
    GlobalFree(good);
    // Truncated at every length: never more names than fit, never a crash.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        SCOPED_TRACE(n);
        // The cut block is allocated at exactly n bytes, so its own size is what bounds the
        // reader. The loop runs from an empty block to the complete one.
        HGLOBAL h = BlockOf(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        const UINT count = DragQueryFile(AsDrop(h), 0xFFFFFFFFu, nullptr, 0);
        // A name counts once its own zero is inside the block. At 22 bytes "/x" has lost its zero
        // and counts as nothing; at 27 both names count, although the zero that ends the list is
        // missing.
        const UINT expected = n < 20 ? 0 : n < 23 ? 0 : n < 27 ? 1 : 2;
        EXPECT_EQ(count, expected);
        char buffer[8] = {};
        for (UINT i = 0; i < count; ++i)
            EXPECT_GT(DragQueryFile(AsDrop(h), i, buffer, sizeof buffer), 0u);
        GlobalFree(h);
    }
    struct Row {
        const char* id;
        DWORD pFiles;
        BOOL fWide;
        UINT count;
    };
    // Each of the first four rows changes one header field and leaves the names intact. The last
    // row writes the original values back, which shows that the patching itself does no harm.
    const Row rows[] = {
        {"offset inside the header", 4, FALSE, 0},
        {"offset past the block", 1000, FALSE, 0},
        {"offset at the end", static_cast<DWORD>(bytes.size()), FALSE, 0},
        {"wide names are not read", 20, TRUE, 0},
        {"a sound block", 20, FALSE, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<BYTE> damaged = bytes;
        // pFiles lies at offset 0 of the header and fWide at offset 16, each 4 bytes long.
        std::memcpy(damaged.data(), &row.pFiles, 4);
        std::memcpy(damaged.data() + 16, &row.fWide, 4);
        HGLOBAL h = BlockOf(damaged);
        EXPECT_EQ(DragQueryFile(AsDrop(h), 0xFFFFFFFFu, nullptr, 0), row.count);
        GlobalFree(h);
    }
    // A null handle reads as an empty list, and has no point either.
    EXPECT_EQ(DragQueryFile(nullptr, 0xFFFFFFFFu, nullptr, 0), 0u);
    POINT pt;
    EXPECT_FALSE(DragQueryPoint(nullptr, &pt));
}

// A list over a bound gives no block at all, never a shortened one. The raw block and the data
// object must agree on each row.
TEST(DroppedFiles, ListsBeyondTheBoundsAreRefusedWhole)
{
    struct Row {
        const char* id;
        std::vector<CString> names;
        bool bMade;
    };
    // The bounds are tried at their edge: kMaxDroppedFiles names pass and one more fails. In the
    // last row the name alone is as long as the byte bound, before its ending zero is counted.
    const Row rows[] = {
        {"empty list", {}, false},
        {"an empty name", {"/a", ""}, false},
        {"the most names", std::vector<CString>(kMaxDroppedFiles, "/f"), true},
        {"one name too many", std::vector<CString>(kMaxDroppedFiles + 1, "/f"), false},
        {"too many bytes", {CString('x', static_cast<int>(kMaxDroppedFileBytes))}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL h = platform::MakeDropFiles(row.names, POINT{}, FALSE);
        EXPECT_EQ(h != nullptr, row.bMade);
        GlobalFree(h);
        IDataObject* p = platform::CreateFileListDataObject(row.names);
        EXPECT_EQ(p != nullptr, row.bMade);
        if (p != nullptr)
            p->Release();
    }
}

// Asks the object in three ways: by fetching the list, by querying what it should refuse, and by
// enumerating its formats.
TEST(DroppedFiles, TheDataObjectOffersTheListAsHdropOnly)
{
    IDataObject* p = platform::CreateFileListDataObject({"/a.txt", "/b c.txt"});
    ASSERT_NE(p, nullptr);
    FORMATETC fe{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(p->QueryGetData(&fe), S_OK);
    STGMEDIUM medium{};
    ASSERT_EQ(p->GetData(&fe, &medium), S_OK);
    EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
    // With no releasing object named, the medium belongs to the receiver, which is why the test
    // frees the handle itself below.
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    EXPECT_EQ(platform::ReadDropFiles(medium.hGlobal), (std::vector<CString>{"/a.txt", "/b c.txt"}));
    GlobalFree(medium.hGlobal);
    // The two refusals have different codes: a format that is not offered at all, then the right
    // format in the wrong medium.
    FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(p->QueryGetData(&text), DV_E_FORMATETC);
    FORMATETC stream{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    EXPECT_EQ(p->QueryGetData(&stream), DV_E_TYMED);
    IEnumFORMATETC* pEnum = nullptr;
    ASSERT_EQ(p->EnumFormatEtc(DATADIR_GET, &pEnum), S_OK);
    FORMATETC got[2];
    ULONG n = 0;
    // Asks for two formats on purpose: S_FALSE with a count of one shows that there is no second.
    EXPECT_EQ(pEnum->Next(2, got, &n), S_FALSE);
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(got[0].cfFormat, CF_HDROP);
    pEnum->Release();
    p->Release();
}

namespace {

class DropFromDesktop : public DragTest {};

}  // namespace

// Drops the same list on different windows and checks who gets it. The search goes from the window
// under the point up through its parents. A registered target gets enter and drop calls, while an
// accepting window gets a posted WM_DROPFILES; one drop never reaches both.
TEST_F(DropFromDesktop, TheNearestTargetOrFileWindowTakesTheList)
{
    // The target window: a child that accepts files, a child with a target
    // of its own inside it, and a plain child. The source window accepts
    // files with a plain child.
    HWND hwndAccepting = MakeChild(m_hwndTarget, 1, {0, 0, 150, 150});
    // This window's parent has a drop target, yet the accepting child is nearer to the point and
    // takes the list.
    DragAcceptFiles(hwndAccepting, TRUE);
    HWND hwndInner = MakeChild(hwndAccepting, 2, {10, 10, 60, 60});
    CLogTarget inner;
    // Nested in the accepting child, so a drop here has both kinds of receiver above it and the
    // inner one must win.
    ASSERT_EQ(RegisterDragDrop(hwndInner, &inner), S_OK);
    HWND hwndPlain = MakeChild(m_hwndTarget, 3, {200, 0, 300, 100});
    DragAcceptFiles(m_hwndSource, TRUE);
    HWND hwndSourceChild = MakeChild(m_hwndSource, 4, {0, 0, 100, 100});
    HWND hwndNothing = MakeTop("nothing", WS_POPUP | WS_VISIBLE, {20, 500, 300, 700});
    m_driver.RunUntilIdle();
    const std::vector<CString> names{"/home/u/map one.vsd", "/tmp/b.png"};
    // At most one of hwndMessage and pDrop is set in a row; both are null when nothing takes the
    // list.
    struct Row {
        const char* id;
        HWND hwnd;
        POINT pt;
        DWORD effect;
        HWND hwndMessage;   // gets WM_DROPFILES, or null
        POINT ptMessage;    // its DragQueryPoint
        CLogTarget* pDrop;  // gets DragEnter and Drop, or null
    };
    const Row rows[] = {
        {"a child that accepts files",
         hwndAccepting,
         {100, 100},
         DROPEFFECT_COPY,
         hwndAccepting,
         {100, 100},
         nullptr},
        {"a target inside it wins", hwndInner, {5, 5}, DROPEFFECT_COPY, nullptr, {}, &inner},
        {"a plain child: its parent's target", hwndPlain, {5, 5}, DROPEFFECT_COPY, nullptr, {}, &m_target},
        {"a plain child of a window that accepts",
         hwndSourceChild,
         {20, 30},
         DROPEFFECT_COPY,
         m_hwndSource,
         {20, 30},
         nullptr},
        {"nothing takes it", hwndNothing, {10, 10}, DROPEFFECT_NONE, nullptr, {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Messages and calls are cleared for each row, since the windows and targets are shared by
        // all of them.
        ClearLog();
        inner.calls.clear();
        m_target.calls.clear();
        EXPECT_EQ(m_driver.DropFiles(row.hwnd, row.pt, names), row.effect);
        m_driver.RunUntilIdle();
        const auto messages = Log(nullptr, WM_DROPFILES);
        if (row.hwndMessage == nullptr) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].hwnd, row.hwndMessage);
            HDROP hDrop = reinterpret_cast<HDROP>(messages[0].wParam);
            // The block is still whole here: the receiver of WM_DROPFILES owns it, and the test
            // plays that part until DragFinish.
            EXPECT_EQ(platform::ReadDropFiles(reinterpret_cast<HGLOBAL>(hDrop)), names);
            // The point is in the receiving window's client coordinates.
            POINT pt{};
            EXPECT_TRUE(DragQueryPoint(hDrop, &pt));
            POINT expected = row.pt;
            // The drop was given in the client coordinates of the window under the point, which
            // may be a child of the one that gets the message.
            MapWindowPoints(row.hwnd, row.hwndMessage, &expected, 1);
            EXPECT_EQ(pt.x, expected.x);
            EXPECT_EQ(pt.y, expected.y);
            DragFinish(hDrop);
        }
        // Both targets are checked on every row, so a call to the wrong one fails as surely as a
        // missing call. A desktop drop logs no over between enter and drop.
        for (CLogTarget* p : {&inner, &m_target}) {
            if (p == row.pDrop) {
                EXPECT_EQ(p->Whats(), (std::vector<std::string>{"enter", "drop"}));
            } else {
                EXPECT_TRUE(p->calls.empty());
            }
        }
    }
    // No longer accepting: the list goes nowhere.
    DragAcceptFiles(m_hwndSource, FALSE);
    // The same child and point that worked above; with its parent no longer accepting, no receiver
    // is left on the way up.
    EXPECT_EQ(m_driver.DropFiles(hwndSourceChild, {20, 30}, names), DROPEFFECT_NONE);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(nullptr, WM_DROPFILES).empty());
    // inner is a local and dies at the end of this test, before the fixture tears the windows
    // down, so its registration must end here.
    RevokeDragDrop(hwndInner);
}

// A drop on the window's frame still delivers the list, but DragQueryPoint must report that the
// point is not in the client area.
TEST_F(DropFromDesktop, AListOnTheCaptionIsOutsideTheClientArea)
{
    DragAcceptFiles(m_hwndSource, TRUE);
    RECT rcWindow;
    GetWindowRect(m_hwndSource, &rcWindow);
    // 8 pixels below the window's top edge, which is in the caption and so above the client area.
    const POINT ptCaption{rcWindow.left + 60, rcWindow.top + 8};
    ASSERT_TRUE(platform::PostDropFiles(m_hwndSource, ptCaption, {"/c.txt"}));
    m_driver.RunUntilIdle();
    const auto messages = Log(m_hwndSource, WM_DROPFILES);
    ASSERT_EQ(messages.size(), 1u);
    HDROP hDrop = reinterpret_cast<HDROP>(messages[0].wParam);
    POINT pt{};
    EXPECT_FALSE(DragQueryPoint(hDrop, &pt));
    // The point is filled in even when the answer is FALSE. Client coordinates start below the
    // caption, so y is negative.
    EXPECT_LT(pt.y, 0);
    DragFinish(hDrop);
}

// The posted message carries the only handle to the block, so if the window dies first nobody is
// left to call DragFinish. The test watches the handle itself to see the block freed.
TEST_F(DropFromDesktop, AListPostedToAWindowDestroyedUnreadIsFreed)
{
    HWND hwnd = MakeTop("gone", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {520, 450, 920, 700});
    DragAcceptFiles(hwnd, TRUE);
    ASSERT_TRUE(platform::PostDropFiles(hwnd, Middle(hwnd), {"/never/read.txt"}));
    MSG msg;
    // PM_NOREMOVE shows the handle but leaves the message queued, so it is still unread when the
    // window is destroyed.
    ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
    const HGLOBAL hBlock = reinterpret_cast<HGLOBAL>(msg.wParam);
    // Proves that the block is alive first; otherwise the same query after DestroyWindow would
    // show nothing.
    EXPECT_NE(GlobalFlags(hBlock), UINT(GMEM_INVALID_HANDLE));
    // Destroyed before the message is dispatched: the block goes with it.
    DestroyWindow(hwnd);
    EXPECT_EQ(GlobalFlags(hBlock), UINT(GMEM_INVALID_HANDLE));
    m_driver.RunUntilIdle();
    // Running the queue dry must not deliver the message late, with a handle that is already
    // freed.
    EXPECT_TRUE(Log(hwnd, WM_DROPFILES).empty());
}
