// The clipboard's protocol: who may open it, who owns it after emptying, what
// may be set when, that it frees what it holds exactly when it lets go of it,
// and the registered format names.
#include "platform/ole/Clipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Window.h"
#include "tests/platform/ole/DataBlocks.h"
#include "tests/support/TestWindow.h"

using oletest::TextBlock;

namespace {

// Asked for by name at each use. The tests compare its result with the window the clipboard
// reports, so the same name has to give the same window for as long as that window lives.
HWND Editor()
{
    return testenv::TestWindow("editor");
}

HWND Other()
{
    return testenv::TestWindow("other");
}

// Answers for freed handles too, which is how the tests see that the clipboard let go of a block.
bool IsLiveBlock(HGLOBAL h)
{
    return GlobalFlags(h) != GMEM_INVALID_HANDLE;
}

// The clipboard is one state for the whole process, so it is reset on both sides of a test:
// before, against what other tests left, and after, so that no block or window of this test stays
// in it.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetClipboard(); }
    void TearDown() override
    {
        // Reset comes first, while the windows still exist. The other way round, destroying a
        // window that holds or owns the clipboard would go through the handling that
        // DestroyingTheOpenerClosesItAndTheOwnerLetsGo tests.
        platform::ResetClipboard();
        testenv::DestroyTestWindows();
    }
};

}  // namespace

TEST_F(ClipboardTest, ClosedClipboardRefusesEverythingButQueries)
{
    HGLOBAL block = TextBlock("x");
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_TRUE(IsLiveBlock(block));  // refused: still the caller's
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    // Closing needs an open clipboard as well; the two queries after it answer without one.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    GlobalFree(block);
}

// Follows the two separate roles of a window. Opening makes it the holder, emptying makes the
// holder the owner, and setting data needs an open clipboard that has an owner. Closing ends the
// hold but leaves owner and data, until the next holder empties.
TEST_F(ClipboardTest, OpenEmptySetCloseAndTheOwner)
{
    ASSERT_TRUE(OpenClipboard(Editor()));
    EXPECT_EQ(GetOpenClipboardWindow(), Editor());
    EXPECT_FALSE(OpenClipboard(Other()));  // held by another window
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(OpenClipboard(Editor()));  // the holder again: still open, not nested

    EXPECT_EQ(GetClipboardOwner(), nullptr);
    HGLOBAL early = TextBlock("never");
    EXPECT_EQ(SetClipboardData(CF_TEXT, early), nullptr) << "no owner before emptying";
    // The refused block never changed hands, so the test frees it. The accepted one below belongs
    // to the clipboard and must not be freed here.
    GlobalFree(early);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), Editor());
    HGLOBAL block = TextBlock("first");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_LOCALE));
    // The very handle that was set comes back, not a copy, and it stays the clipboard's.
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    EXPECT_EQ(GetClipboardData(CF_LOCALE), nullptr);
    // One close is enough after two successful opens, because the second open added no count.
    ASSERT_TRUE(CloseClipboard());

    // Closed: the data and the owner stay; reading needs the clipboard open.
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardOwner(), Editor());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(IsLiveBlock(block));

    // Another window empties it: the first window's data is freed, the owner changes.
    ASSERT_TRUE(OpenClipboard(Other()));
    // Reading needs an open clipboard but not ownership: the second window gets the block the
    // first one set.
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsLiveBlock(block));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardOwner(), Other());
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, OpenerWithoutWindowLeavesNoOwnerAfterEmptying)
{
    ASSERT_TRUE(OpenClipboard(Editor()));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    // An opener without a window is a holder like any other: it may open again, and a window is
    // kept out meanwhile.
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(Editor()));
    HGLOBAL block = TextBlock("x");
    // Setting asks whether the clipboard has an owner, not whether the holder is that owner. The
    // editor emptied it last, so this holder may add to the editor's data.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block) << "the earlier owner still owns it";
    // The owner becomes the holder's window, which here is none, and from then on data is refused
    // until a window empties the clipboard.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    HGLOBAL refused = TextBlock("y");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr);
    EXPECT_TRUE(IsLiveBlock(refused));
    GlobalFree(refused);
    EXPECT_TRUE(CloseClipboard());
}

// One block may stand under two formats. It has to live until the last of them is replaced: freed
// too early, the other format would hand out a dead handle; never freed, it would leak.
TEST_F(ClipboardTest, ReplacingAFormatFreesOnlyWhatNoFormatHolds)
{
    ASSERT_TRUE(OpenClipboard(Editor()));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL shared = TextBlock("shared");
    ASSERT_EQ(SetClipboardData(CF_TEXT, shared), shared);
    ASSERT_EQ(SetClipboardData(CF_OEMTEXT, shared), shared);
    // The old and the new data are the same handle. Freeing the old one first would leave the
    // format with a dead block.
    EXPECT_EQ(SetClipboardData(CF_TEXT, shared), shared);  // the same data again
    EXPECT_TRUE(IsLiveBlock(shared));

    HGLOBAL second = TextBlock("second");
    ASSERT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_TRUE(IsLiveBlock(shared)) << "CF_OEMTEXT still holds it";
    EXPECT_EQ(GetClipboardData(CF_TEXT), second);

    HGLOBAL third = TextBlock("third");
    ASSERT_EQ(SetClipboardData(CF_OEMTEXT, third), third);
    // The second replacement took away the last format that held it.
    EXPECT_FALSE(IsLiveBlock(shared));

    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsLiveBlock(second));
    EXPECT_FALSE(IsLiveBlock(third));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, DataOfTheWrongKindIsRefusedAndStaysTheCallers)
{
    ASSERT_TRUE(OpenClipboard(Editor()));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("block");
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    ASSERT_NE(bitmap, nullptr);
    // The address of an int serves as a handle that is not null and yet is neither a block nor a
    // GDI object.
    int notABlock = 0;
    const UINT registered = RegisterClipboardFormat("Kestrav clipboard test kind");

    // Each row pairs a format with data of a kind it cannot hold. The text block under
    // CF_METAFILEPICT is a real block, so there it is the contents that do not fit. Format zero is
    // no format, whether data comes with it or not.
    const struct {
        const char* id;
        UINT format;
        HANDLE data;
    } refused[] = {
        {"not-a-block", CF_TEXT, &notABlock},
        {"bitmap-as-text", CF_TEXT, bitmap},
        {"block-as-bitmap", CF_BITMAP, block},
        {"block-as-palette", CF_PALETTE, block},
        {"format-zero", 0, block},
        {"format-zero-delayed", 0, nullptr},
        {"text-as-metafile-picture", CF_METAFILEPICT, block},
        {"block-as-enhanced-metafile", CF_ENHMETAFILE, block},
        {"bitmap-as-enhanced-metafile", CF_ENHMETAFILE, bitmap},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SetClipboardData(c.format, c.data), nullptr);
        // The return value says little for the row with null data, since a successful set returns
        // the handle it was given. That the format is missing afterwards shows the refusal.
        EXPECT_FALSE(IsClipboardFormatAvailable(c.format));
    }
    // After nine refusals both objects are still alive, so they can be handed over for real below.
    EXPECT_TRUE(IsLiveBlock(block));
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);

    // Accepted: the clipboard deletes a bitmap as a GDI object and frees a block.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    EXPECT_EQ(SetClipboardData(registered, block), block);
    ASSERT_TRUE(EmptyClipboard());
    // GetObjectType answers 0 for a handle that is no longer a GDI object.
    EXPECT_EQ(GetObjectType(bitmap), 0);
    EXPECT_FALSE(IsLiveBlock(block));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ResetFreesTheDataAndForgetsTheHolder)
{
    ASSERT_TRUE(OpenClipboard(Editor()));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("x");
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    // Called while the clipboard is open, owned and full, so that all three have to be undone
    // without a close.
    platform::ResetClipboard();
    EXPECT_FALSE(IsLiveBlock(block));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    // Would fail if the editor were still taken for the holder.
    EXPECT_TRUE(OpenClipboard(Other()));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, OnlyLiveWindowsOpenIt)
{
    // Destroyed at once, so that the handle is one that did name a window. The second row has a
    // number that no window was given.
    HWND dead = testenv::TestWindow("dead");
    ASSERT_TRUE(DestroyWindow(dead));
    const struct {
        const char* id;
        HWND hwnd;
    } refused[] = {
        {"destroyed", dead},
        {"never-made", reinterpret_cast<HWND>(uintptr_t(0x7fff0001))},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(OpenClipboard(c.hwnd));
        // A refused open must not record the bad handle as the holder.
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
        EXPECT_TRUE(OpenClipboard(Editor())) << "a refused open leaves it free";
        EXPECT_TRUE(CloseClipboard());
    }
}

// The window is holder and owner at once, and its destruction has to end both roles while the data
// stays. The second half splits the roles between two windows and destroys the owner alone.
TEST_F(ClipboardTest, DestroyingTheOpenerClosesItAndTheOwnerLetsGo)
{
    HWND opener = testenv::TestWindow("opener");
    ASSERT_TRUE(OpenClipboard(opener));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("kept");
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(DestroyWindow(opener));

    // Closed: nothing more can be set, another window may open it.
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "the data outlives its owner";
    EXPECT_TRUE(IsLiveBlock(block));
    ASSERT_TRUE(OpenClipboard(Other()));
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    // The clipboard is open here, but its owner is gone. The window has to empty it first, which
    // would free the data that was kept.
    HGLOBAL refused = TextBlock("refused");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr) << "nobody owns it until emptied";
    GlobalFree(refused);
    ASSERT_TRUE(CloseClipboard());

    // An owner destroyed while another window holds the clipboard open.
    ASSERT_TRUE(OpenClipboard(Other()));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(Editor()));
    ASSERT_TRUE(DestroyWindow(Other()));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    // Losing the owner does not disturb the other window's hold.
    EXPECT_EQ(GetOpenClipboardWindow(), Editor());
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, RegisteredFormatNames)
{
    const UINT rtf = RegisterClipboardFormat("Kestrav Test Rich Text");
    const UINT map = RegisterClipboardFormat("Kestrav Test Map");
    ASSERT_GE(rtf, 0xC000u);
    // Holds as long as both names are new when this test first runs. Registering one of them
    // earlier in the process, or another name in between, would break it.
    EXPECT_EQ(map, rtf + 1);  // new names take the next id

    // Names are found without regard to case. Null and empty names get 0, which is no format.
    const struct {
        const char* id;
        const char* name;
        UINT expected;
    } cases[] = {
        {"same-name", "Kestrav Test Rich Text", rtf},
        {"upper-case", "KESTRAV TEST RICH TEXT", rtf},
        {"lower-case", "kestrav test map", map},
        {"null", nullptr, 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RegisterClipboardFormat(c.name), c.expected);
    }
    // Only A-Z fold: an accented capital is another name.
    EXPECT_NE(RegisterClipboardFormat("Kestrav Test \xC9"), RegisterClipboardFormat("Kestrav Test \xE9"));

    char name[64] = {};
    // The result counts characters without the terminating NUL: 22 for the whole name. A buffer of
    // 8 takes 7 and the NUL.
    EXPECT_EQ(GetClipboardFormatName(rtf, name, sizeof name), 22);
    EXPECT_STREQ(name, "Kestrav Test Rich Text");  // the first spelling
    EXPECT_EQ(GetClipboardFormatName(rtf, name, 8), 7);
    EXPECT_STREQ(name, "Kestrav");
    // Predefined formats have no registered name, and neither has an id not given out; both answer
    // 0, as does a buffer of no size.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
    EXPECT_EQ(GetClipboardFormatName(0xFFFF, name, sizeof name), 0);
    EXPECT_EQ(GetClipboardFormatName(rtf, name, 0), 0);

    // Ids outlive a reset of the clipboard: the program keeps them in statics.
    platform::ResetClipboard();
    EXPECT_EQ(RegisterClipboardFormat("Kestrav Test Map"), map);
}
