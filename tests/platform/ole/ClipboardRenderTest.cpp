// Delayed rendering and the clipboard's messages: owners that render, render
// nothing, render the wrong format or throw, read by other windows, by the
// owner itself, by an opener without a window and by a desktop host;
// WM_RENDERALLFORMATS to an owner being destroyed, also while another window
// holds the clipboard open; WM_DESTROYCLIPBOARD whoever empties it; the
// private and metafile formats and who frees them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/platform/ole/DataBlocks.h"
#include "tests/support/TestWindow.h"

using oletest::TextBlock;

namespace {

std::string TextOf(HANDLE h)
{
    if (h == nullptr)
        return "<none>";
    const auto* p = static_cast<const char*>(GlobalLock(h));
    std::string text(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
    return text;
}

// What an owner window does when asked to render.
enum class Renders {
    Asked,          // sets the format asked for, without opening the clipboard
    Nothing,        // ignores the request
    OtherFormat,    // sets CF_OEMTEXT instead
    Throws,         // its procedure throws a class-library exception
    ThrowsStd,      // ... or any other exception
    OpensAndSets,   // WM_RENDERALLFORMATS: opens the clipboard, checks it still owns it, sets, closes
    DestroysItself  // destroys its own window while asked
};

struct OwnerLog {
    Renders renders = Renders::Asked;
    std::vector<std::string> messages;  // "render 1", "render-all", "destroy-clipboard"
    UINT privateFormat = 0;             // the private format whose handle it frees on WM_DESTROYCLIPBOARD
    HGLOBAL privateData = nullptr;
};

// Entries are keyed by window handle and stay after the window is gone, which lets a test ask what
// an owner was told while it was being destroyed.
std::map<HWND, OwnerLog>& Logs()
{
    static std::map<HWND, OwnerLog> s_logs;
    return s_logs;
}

// WM_RENDERALLFORMATS names no format, so OwnerProc takes the list from here. ListDelayed fills
// it, and it holds the formats of the latest listing only.
std::vector<UINT>& Delayed()
{
    static std::vector<UINT> s_formats;
    return s_formats;
}

// Acts out one owner's answer to a request for one format. The text carries the format number, so
// CF_TEXT, which is 1, gives "rendered 1" and a reader can tell which request produced the data.
void RenderOne(HWND hwnd, UINT format, Renders renders)
{
    switch (renders) {
    case Renders::Asked:
    case Renders::OpensAndSets:
        SetClipboardData(format, TextBlock("rendered " + std::to_string(format)));
        break;
    case Renders::OtherFormat:
        SetClipboardData(CF_OEMTEXT, TextBlock("other"));
        break;
    case Renders::Throws:
        // This call throws and does not return, so control never runs on into the next case.
        AfxThrowMemoryException();
    case Renders::ThrowsStd:
        throw std::runtime_error("render failed");
    case Renders::DestroysItself:
        // The window goes away while its own WM_RENDERFORMAT is still being handled, so the
        // clipboard loses its owner in the middle of a request.
        DestroyWindow(hwnd);
        break;
    case Renders::Nothing:
        break;
    }
}

// Notes each clipboard message in the owner's log before acting on it, so the log shows the
// request even when rendering throws or destroys the window.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = Logs().find(hwnd);
    // Messages sent during CreateWindowEx arrive before MakeOwner has made the entry, so they take
    // the default path. Using find rather than operator[] keeps this procedure from adding
    // entries.
    if (found == Logs().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The reference survives insertions into the map, so it stays good if handling a message leads
    // to other windows being made.
    OwnerLog& log = found->second;
    switch (message) {
    case WM_RENDERFORMAT:
        log.messages.push_back("render " + std::to_string(wParam));
        RenderOne(hwnd, static_cast<UINT>(wParam), log.renders);
        return 0;
    case WM_RENDERALLFORMATS:
        log.messages.push_back("render-all");
        if (log.renders == Renders::OpensAndSets) {
            // When another window holds the clipboard open this fails, and the owner leaves with
            // "render-all" logged but nothing set.
            if (!OpenClipboard(hwnd))
                return 0;
            // The clipboard may have passed to someone else before this open succeeded, and
            // setting data then would add to another owner's contents.
            if (GetClipboardOwner() == hwnd) {
                for (UINT format : Delayed())
                    RenderOne(hwnd, format, log.renders);
            }
            CloseClipboard();
            return 0;
        }
        // Sets the data without opening the clipboard, which is why this kind of owner can still
        // render while another window holds it open.
        for (UINT format : Delayed())
            RenderOne(hwnd, format, log.renders);
        return 0;
    case WM_DESTROYCLIPBOARD:
        log.messages.push_back("destroy-clipboard");
        if (log.privateData != nullptr) {
            GlobalFree(log.privateData);
            // Clearing the pointer keeps a second WM_DESTROYCLIPBOARD from freeing the block
            // twice, and the tests read the null as proof that the owner freed it.
            log.privateData = nullptr;
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND MakeOwner(Renders renders, HWND parent = nullptr)
{
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "KestravClipboardOwner";
    RegisterClass(&wc);  // fails harmlessly while registered
    HWND hwnd = CreateWindowEx(0, "KestravClipboardOwner", "owner", parent ? WS_CHILD : WS_POPUP, 0, 0, 10,
                               10, parent, nullptr, nullptr, nullptr);
    // Makes the log entry, and from here on OwnerProc handles the window's clipboard messages
    // itself.
    Logs()[hwnd].renders = renders;
    return hwnd;
}

// The owner takes the clipboard and lists the formats for delayed rendering.
void ListDelayed(HWND owner, std::vector<UINT> formats)
{
    // Stored first so that OwnerProc knows the formats whenever a request comes. A failed ASSERT
    // below leaves only this helper; the calling test runs on.
    Delayed() = formats;
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    // A null handle promises the data for later, and the call returns that same null, so null is
    // the expected result here and not a failure.
    for (UINT format : formats)
        EXPECT_EQ(SetClipboardData(format, nullptr), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

// Joins the log in order, as in "render 1, render-all". An owner that heard nothing gives an empty
// string.
std::string Messages(HWND owner)
{
    std::string all;
    for (const std::string& m : Logs()[owner].messages)
        all += (all.empty() ? "" : ", ") + m;
    return all;
}

class ClipboardRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetClipboard();
        Logs().clear();
        Delayed().clear();
    }
    void TearDown() override
    {
        platform::ResetClipboard();
        // DestroyWindow sends messages to OwnerProc, which looks the window up in this map. The
        // map is therefore cleared only after the loop. IsWindow passes over owners that a test,
        // or a parent's destruction, has already removed.
        for (auto& [hwnd, log] : Logs()) {
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
        }
        Logs().clear();
        testenv::DestroyTestWindows();
    }
};

// How a reader gets a format: the data it read (still the clipboard's).
enum class Reader { OtherWindow, Owner, NoWindow, Host };

// The host reads by peeking, without opening the clipboard; the other readers open it, read and
// close. The handle stays the clipboard's after the close, so callers may look at it but must not
// free it. Null means either that the open failed or that there was no data.
HANDLE Read(Reader reader, HWND owner, UINT format)
{
    if (reader == Reader::Host)
        return platform::PeekClipboardData(format);
    HWND opener = reader == Reader::OtherWindow ? testenv::TestWindow("reader")
        : reader == Reader::Owner               ? owner
                                                : nullptr;
    if (!OpenClipboard(opener))
        return nullptr;
    HANDLE h = GetClipboardData(format);
    CloseClipboard();
    return h;
}

}  // namespace

TEST_F(ClipboardRender, OwnersAndReaders)
{
    const UINT format = RegisterClipboardFormat("Kestrav Test Delayed");
    // The one message expected of each owner, whatever it then does. For the owner that destroys
    // itself this also means no "render-all" follows.
    const std::string asked = "render " + std::to_string(format);
    const struct {
        const char* id;
        Renders renders;
        const char* text;      // what the read gives
        bool bStaysAvailable;  // the format is still listed afterwards
    } owners[] = {
        {"renders", Renders::Asked, "rendered", true},
        {"renders-nothing", Renders::Nothing, "<none>", false},
        {"renders-another-format", Renders::OtherFormat, "<none>", false},
        {"throws-class-library-exception", Renders::Throws, "<none>", false},
        {"throws-other-exception", Renders::ThrowsStd, "<none>", false},
        {"destroys-itself", Renders::DestroysItself, "<none>", false},
    };
    const struct {
        const char* id;
        Reader reader;
    } readers[] = {
        {"other-window", Reader::OtherWindow},
        {"owner", Reader::Owner},
        {"no-window", Reader::NoWindow},
        {"host", Reader::Host},
    };
    // Six owners by four readers give 24 rounds. Each has its own owner window, and the reset at
    // the end keeps one round's data out of the next.
    for (const auto& o : owners) {
        for (const auto& r : readers) {
            SCOPED_TRACE(std::string(o.id) + " read by " + r.id);
            HWND owner = MakeOwner(o.renders);
            ListDelayed(owner, {format});
            EXPECT_TRUE(IsClipboardFormatAvailable(format));
            EXPECT_EQ(CountClipboardFormats(), 1);

            HANDLE h = Read(r.reader, owner, format);
            const std::string text = TextOf(h);
            EXPECT_EQ(text.substr(0, text.find(' ')), o.text);
            EXPECT_EQ(Messages(owner), asked);
            EXPECT_EQ(IsClipboardFormatAvailable(format), o.bStaysAvailable);
            EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the reader's open ends with its close";

            // A second read gives the same data without asking again.
            EXPECT_EQ(Read(r.reader, owner, format), h);
            // Still one message after two reads. This holds for the failing owners too: their
            // format was dropped at the first read, so the second gives null without another
            // request.
            EXPECT_EQ(Messages(owner), asked);
            if (IsWindow(owner))
                DestroyWindow(owner);
            platform::ResetClipboard();
        }
    }
}

TEST_F(ClipboardRender, EnumeratingListsDelayedFormatsInOrder)
{
    HWND owner = MakeOwner(Renders::Asked);
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, TextBlock("now")), nullptr);
    SetClipboardData(CF_DIB, nullptr);
    SetClipboardData(CF_LOCALE, nullptr);
    SetClipboardData(CF_TEXT, TextBlock("again"));  // keeps its place
    std::vector<UINT> seen;
    // Zero starts the walk, each format found leads to the next, and zero comes back at the end.
    // CF_TEXT was set twice but must be seen once, in first place.
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f))
        seen.push_back(f);
    EXPECT_EQ(seen, (std::vector<UINT>{CF_TEXT, CF_DIB, CF_LOCALE}));
    EXPECT_EQ(platform::ClipboardFormatList(), seen);
    EXPECT_TRUE(Logs()[owner].messages.empty()) << "listing renders nothing";
    ASSERT_TRUE(CloseClipboard());
    // Enumerating needs the clipboard open, so after the close even the first step gives zero
    // although the formats are still there.
    EXPECT_EQ(EnumClipboardFormats(0), 0u) << "closed";
}

TEST_F(ClipboardRender, RenderAllFormatsWhenTheOwnerIsDestroyed)
{
    const struct {
        const char* id;
        Renders renders;
        bool bHeldElsewhere;  // another window holds the clipboard open meanwhile
        bool bChild;          // the owner is a child destroyed with its parent
        const char* text;     // CF_TEXT afterwards
    } cases[] = {
        {"sets-without-opening", Renders::Asked, false, false, "rendered 1"},
        {"opens-and-sets", Renders::OpensAndSets, false, false, "rendered 1"},
        {"sets-without-opening-held-elsewhere", Renders::Asked, true, false, "rendered 1"},
        // It cannot open the clipboard, so it renders nothing.
        {"opens-and-sets-held-elsewhere", Renders::OpensAndSets, true, false, "<none>"},
        {"renders-nothing", Renders::Nothing, false, false, "<none>"},
        {"throws", Renders::Throws, false, false, "<none>"},
        {"child-with-its-parent", Renders::Asked, false, true, "rendered 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        HWND parent = c.bChild ? testenv::TestWindow("parent") : nullptr;
        HWND owner = MakeOwner(c.renders, parent);
        // Two formats are promised, so the single "render-all" expected below shows that the owner
        // is asked once for the whole list and not once for each format.
        ListDelayed(owner, {CF_TEXT, CF_UNICODETEXT});
        HWND reader = testenv::TestWindow("reader");
        // The reader opens before the owner is destroyed, so an owner that insists on opening for
        // itself fails, while one that just sets its data succeeds.
        if (c.bHeldElsewhere) {
            ASSERT_TRUE(OpenClipboard(reader));
        }
        ASSERT_TRUE(DestroyWindow(c.bChild ? parent : owner));
        // The window no longer exists; its log entry does, since only TearDown clears the map.
        EXPECT_EQ(Messages(owner), "render-all");
        EXPECT_EQ(GetClipboardOwner(), nullptr);
        // In the held-elsewhere cases the reader still has the clipboard open from before, and the
        // owner's end must not have closed it.
        if (!c.bHeldElsewhere) {
            ASSERT_TRUE(OpenClipboard(reader));
        }
        EXPECT_EQ(GetOpenClipboardWindow(), reader);
        EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), c.text);
        const bool bRendered = std::string(c.text) != "<none>";
        EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT), bRendered) << "unrendered formats are dropped";
        // All or nothing: an owner that renders leaves both formats, and one that does not leaves
        // none, because a promise cannot be kept once its owner is gone.
        EXPECT_EQ(CountClipboardFormats(), bRendered ? 2 : 0);
        ASSERT_TRUE(CloseClipboard());
    }
}

TEST_F(ClipboardRender, AnOwnerWithEverythingRenderedHearsNothingAtDestruction)
{
    HWND owner = MakeOwner(Renders::Asked);
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_TEXT, TextBlock("now"));
    ASSERT_TRUE(CloseClipboard());
    // CF_TEXT was set with real data, so no promise is outstanding. The owner is not asked to
    // render, and the text outlives its window.
    DestroyWindow(owner);
    EXPECT_EQ(Messages(owner), "");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardRender, DestroyClipboardGoesToTheOwnerWhoeverEmptiesIt)
{
    const struct {
        const char* id;
        // What happens to the clipboard after the owner has filled it. The messages column holds
        // what the owner should hear from this step alone.
        void (*take)(HWND owner);
        const char* messages;
    } cases[] = {
        {"another-window-empties",
         [](HWND) {
             OpenClipboard(testenv::TestWindow("other"));
             EmptyClipboard();
             CloseClipboard();
         },
         "destroy-clipboard"},
        {"the-owner-empties-again",
         [](HWND owner) {
             OpenClipboard(owner);
             EmptyClipboard();
             CloseClipboard();
         },
         "destroy-clipboard"},
        {"an-opener-without-window-empties",
         [](HWND) {
             OpenClipboard(nullptr);
             EmptyClipboard();
             CloseClipboard();
         },
         "destroy-clipboard"},
        {"another-program-takes-it",
         [](HWND) {
             platform::SetClipboardFromDesktop({{CF_TEXT, TextBlock("theirs")}});
         },
         "destroy-clipboard"},
        {"opened-and-closed-only",
         [](HWND) {
             OpenClipboard(testenv::TestWindow("other"));
             GetClipboardData(CF_TEXT);
             CloseClipboard();
         },
         ""},
        {"owner-destroyed", [](HWND owner) { DestroyWindow(owner); }, ""},
    };
    const UINT privateFormat = CF_PRIVATEFIRST + 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        HWND owner = MakeOwner(Renders::Asked);
        ASSERT_TRUE(OpenClipboard(owner));
        ASSERT_TRUE(EmptyClipboard());
        // A private format's handle is the owner's to free: the clipboard
        // neither checks it nor frees it.
        HGLOBAL mine = TextBlock("private");
        // Recorded in the log so that OwnerProc can free the block when WM_DESTROYCLIPBOARD comes.
        Logs()[owner].privateData = mine;
        EXPECT_EQ(SetClipboardData(privateFormat, mine), mine);
        SetClipboardData(CF_TEXT, TextBlock("ours"));
        ASSERT_TRUE(CloseClipboard());
        // Drops whatever the owner heard while it was taking and filling the clipboard, so that
        // only the step under test is judged.
        Logs()[owner].messages.clear();

        c.take(owner);
        EXPECT_EQ(Messages(owner), c.messages);
        if (std::string(c.messages).empty()) {
            EXPECT_NE(GlobalFlags(mine), GMEM_INVALID_HANDLE) << "nobody freed the private block";
            // No message came, so the block is still allocated and the test frees it. The pointer
            // is cleared first, or a later WM_DESTROYCLIPBOARD would make the owner free it again.
            Logs()[owner].privateData = nullptr;
            GlobalFree(mine);
        } else {
            EXPECT_EQ(Logs()[owner].privateData, nullptr) << "the owner freed it";
            EXPECT_FALSE(IsClipboardFormatAvailable(privateFormat));
        }
    }
}

TEST_F(ClipboardRender, MetafileFormatsAreHeldAndFreed)
{
    HWND owner = testenv::TestWindow("owner");
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());

    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    Rectangle(dc, 0, 0, 10, 10);
    // Closing ends the recording device context and gives the metafile handle. Once
    // SetClipboardData accepts that handle it belongs to the clipboard, so the test does not
    // delete it.
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    ASSERT_NE(emf, nullptr);
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, emf), emf);

    // A Windows metafile picture: the block and the metafile it names.
    std::vector<BYTE> wmf(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
    ASSERT_FALSE(wmf.empty());
    // The first call, with no buffer, returned the size needed; this one fills the vector with the
    // converted records.
    GetWinMetaFileBits(emf, static_cast<UINT>(wmf.size()), wmf.data(), MM_ANISOTROPIC, nullptr);
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data());
    ASSERT_NE(hmf, nullptr);
    HGLOBAL pict = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(pict)) = {MM_ANISOTROPIC, 1000, 1000, hmf};
    GlobalUnlock(pict);

    // Refused: a block of another size, a picture naming no live metafile.
    HGLOBAL longer = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT) + 4);
    *static_cast<METAFILEPICT*>(GlobalLock(longer)) = {MM_ANISOTROPIC, 1000, 1000, hmf};
    GlobalUnlock(longer);
    HGLOBAL dead = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(dead)) = {MM_ANISOTROPIC, 1000, 1000, nullptr};
    GlobalUnlock(dead);
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, longer), nullptr);
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, dead), nullptr);
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, emf), nullptr) << "an EMF is no picture block";
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, pict), pict);
    // A refused block stays the caller's, so the test frees both. Freeing the longer one releases
    // only the block and leaves the metafile it names alive for the accepted picture.
    GlobalFree(longer);
    GlobalFree(dead);

    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), emf);
    EXPECT_EQ(GetClipboardData(CF_METAFILEPICT), pict);
    // Emptying has to free three things: the enhanced metafile, the picture block and the metafile
    // named inside that block. GetObjectType gives 0 for a handle that is no longer live.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetObjectType(emf), 0);
    EXPECT_EQ(GetObjectType(hmf), 0);
    EXPECT_EQ(GlobalFlags(pict), GMEM_INVALID_HANDLE);
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardRender, HeldOpenElsewhere)
{
    // Another window holds the clipboard open: nobody else opens it, and the
    // owner still renders for that reader.
    const UINT format = RegisterClipboardFormat("Kestrav Test Delayed");
    HWND owner = MakeOwner(Renders::Asked);
    ListDelayed(owner, {format});
    HWND holder = testenv::TestWindow("holder");
    ASSERT_TRUE(OpenClipboard(holder));
    // Owning the clipboard gives no right to open it: the owner is turned away like anyone else
    // while the holder has it.
    EXPECT_FALSE(OpenClipboard(owner));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(TextOf(platform::PeekClipboardData(format)).substr(0, 8), "rendered");
    EXPECT_EQ(GetOpenClipboardWindow(), holder) << "a host's read leaves the holder's open";
    EXPECT_EQ(GetClipboardOwner(), owner);
    ASSERT_TRUE(CloseClipboard());

    // The program without a window holds it: windows cannot open it, and the
    // opener's own second open does not nest.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(holder));
    // This second open succeeds without adding a level, so the first close below ends it and the
    // next close finds nothing open.
    EXPECT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(ClipboardRender, DesktopDataIsCheckedBeforeItIsKept)
{
    // Makes a movable block of exactly the given bytes. Nothing is added at the end, so a missing
    // zero really is missing.
    auto block = [](const std::string& bytes) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!bytes.empty())
            std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    };
    // A 2x2 DIB of 24 bits: 40 header bytes and two rows of 8 bytes.
    std::string dib(40 + 16, '\0');
    // Two pixels of 24 bits take 6 bytes, padded to 8 for each row, so header and pixels come to
    // 56 bytes. The image size field is 0, which BI_RGB allows, so the length has to be worked out
    // from the dimensions.
    const BITMAPINFOHEADER header = {40, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    const struct {
        const char* id;
        UINT format;
        std::string bytes;
        // The DIB rows turn on those 56 bytes: 58 are kept, 55, 40 and 20 are refused. The odd
        // Unicode row has a zero byte but no zero 16-bit unit, since its three bytes make one
        // letter and a stray byte.
        bool bKept;
    } cases[] = {
        {"text", CF_TEXT, std::string("abc\0", 4), true},
        {"text-without-zero", CF_TEXT, "abc", false},
        {"text-empty-block", CF_TEXT, "", false},
        {"oem-text-without-zero", CF_OEMTEXT, "abc", false},
        {"unicode-text", CF_UNICODETEXT, std::string("a\0\0\0", 4), true},
        {"unicode-text-odd-zero", CF_UNICODETEXT, std::string("a\0b", 3), false},
        {"locale", CF_LOCALE, std::string("\x09\x04\0\0", 4), true},
        {"locale-short", CF_LOCALE, std::string("\x09\x04", 2), false},
        {"locale-long", CF_LOCALE, std::string("\x09\x04\0\0\0", 5), false},
        {"dib", CF_DIB, dib, true},
        {"dib-longer", CF_DIB, dib + "xx", true},
        {"dib-short", CF_DIB, dib.substr(0, dib.size() - 1), false},
        {"dib-header-only", CF_DIB, dib.substr(0, 40), false},
        {"dib-truncated-header", CF_DIB, dib.substr(0, 20), false},
        {"private", CF_PRIVATEFIRST, "x", false},
        {"registered", RegisterClipboardFormat("Kestrav Test Desktop"), "anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HGLOBAL h = block(c.bytes);
        // Passes the block over to the clipboard, which keeps or frees it, and replaces what the
        // previous row left there.
        platform::SetClipboardFromDesktop({{c.format, h}});
        EXPECT_EQ(IsClipboardFormatAvailable(c.format), c.bKept);
        if (!c.bKept && c.format != CF_PRIVATEFIRST) {
            EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE) << "a refused block is freed";
        }
        // The private format is refused, but its handle is not the clipboard's to free, so the
        // block is still the test's to release.
        if (c.format == CF_PRIVATEFIRST)
            GlobalFree(h);
    }
}
