// The FTP command and thread messages over a fake FTP service and a fake
// application: how a received file is opened by its extension and which
// document keeps its origin, the dialog a request runs (mode, file list,
// flag, connection strings, the pause before it), a successful receive
// handing its file back as a thread message, and bad message texts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FtpAppActions.h"
#include "app/FtpCommands.h"
#include "app/FtpMessageText.h"
#include "document/FtpLocation.h"
#include "document/VelmoraDoc.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/user/Messages.h"
#include "tests/app/MessageBlock.h"

using namespace std::string_literals;

namespace {

// Flattens a location into one comparable string, so a test checks all four connection strings at
// once. A null location gives "none", which stays distinct from a location with four empty
// strings, "|||".
std::string Strings(const CFtpLocation* pLocation)
{
    if (pLocation == nullptr)
        return "none";
    return std::string(pLocation->m_strConnection1) + "|" + std::string(pLocation->m_strConnection2) + "|"
        + std::string(pLocation->m_strConnection3) + "|" + std::string(pLocation->m_strConnection4);
}

// A block holding exactly these bytes, as another program might send it in a
// message's lParam.
LPARAM BlockParam(const std::string& bytes)
{
    // The handle travels as the lParam and belongs to whoever receives it. Callers here don't free
    // it; several tests check that the handler did.
    return reinterpret_cast<LPARAM>(apptest::BlockOf(bytes));
}

// Passes size() + 1 bytes so the block includes the terminating zero: "ab" becomes a block of
// three bytes. Use BlockParam directly for text without a terminator.
LPARAM TextBlock(const std::string& text)
{
    return BlockParam(std::string(text.c_str(), text.size() + 1));
}

// The application as the FTP code reaches it: logs each call; the documents
// it answers are its own.
class CFakeFtpApp : public CFtpAppActions {
public:
    CWnd* GetMainWindow() override { return &m_mainWnd; }
    CVelmoraDoc* OpenFileByType(LPCTSTR pszPath) override
    {
        // Logged before the throw and before m_open runs, so the log holds failed opens too and
        // lists an outer open ahead of one nested inside it.
        m_calls.push_back("open " + std::string(pszPath));
        if (m_bOpenThrows)
            AfxThrowUserException();
        // A callback in m_open takes precedence over m_pOpenAnswer, which lets a test run code in
        // the middle of an open.
        return m_open ? m_open(pszPath) : m_pOpenAnswer;
    }
    CVelmoraDoc* NewDocument() override
    {
        m_calls.push_back("new");
        return m_pNewAnswer;
    }
    void InsertPictureFile(CVelmoraDoc& doc, LPCTSTR pszPath, int nKind) override
    {
        // The suffix appears only when the picture goes into a document other than the one
        // NewDocument answered. It then breaks the comparison with the expected call, so the
        // target needs no separate check.
        m_calls.push_back("picture " + std::to_string(nKind) + " " + std::string(pszPath)
                          + (&doc == m_pNewAnswer ? "" : " into another document"));
    }
    void ImportOutlineFile(LPCTSTR pszPath) override
    {
        // An import returns no document that could be given the location, so the origin has to be
        // in place while the call runs. Logging it here captures its value at that moment.
        m_calls.push_back("import " + std::string(pszPath) + " origin " + Strings(m_pOrigin.get()));
    }
    // Hands out the owning pointer by reference, so the code under test can set, replace and clear
    // the origin while the tests look at m_pOrigin directly.
    std::unique_ptr<CFtpLocation>& FtpOrigin() override { return m_pOrigin; }

    CWnd m_mainWnd;
    CVelmoraDoc* m_pOpenAnswer = nullptr;  // not owned
    CVelmoraDoc* m_pNewAnswer = nullptr;   // not owned
    bool m_bOpenThrows = false;
    std::function<CVelmoraDoc*(LPCTSTR)> m_open;  // when set, answers the opens
    std::unique_ptr<CFtpLocation> m_pOrigin;
    std::vector<std::string> m_calls;
};

// The FTP dialog's service: records what each run was given and answers as
// told, after setting the connection strings it was told to set.
class CFakeFtpService : public IFtpService {
public:
    // Holds copies of the dialog's values, so a test can examine them after Transfer has returned.
    // The -1 defaults differ from the modes and flags the tests expect.
    struct Run {
        CWnd* pParent = nullptr;
        int nMode = -1;
        std::string local;
        std::string remote;
        int nFlag = -1;
        std::string strings;
        DWORD nTime = 0;
    };

    INT_PTR Transfer(CFarlinkDlg& dlg) override
    {
        // Taken before the strings are overwritten below, so the record shows what the caller put
        // in the dialog. The values must follow the order of Run's members, because this is
        // aggregate initialisation.
        m_runs.push_back({dlg.GetParentWnd(), dlg.GetMode(), std::string(dlg.GetLocalPath()),
                          std::string(dlg.GetRemotePath()), dlg.GetFlag(),
                          std::string(dlg.m_strConnection1) + "|" + std::string(dlg.m_strConnection2) + "|"
                              + std::string(dlg.m_strConnection3) + "|" + std::string(dlg.m_strConnection4),
                          GetTickCount()});
        // Plays the part of a user editing the connection in the dialog: the caller finds these
        // strings in it after the run, in place of those it passed.
        if (m_pSetStrings != nullptr) {
            dlg.m_strConnection1 = m_pSetStrings->m_strConnection1;
            dlg.m_strConnection2 = m_pSetStrings->m_strConnection2;
            dlg.m_strConnection3 = m_pSetStrings->m_strConnection3;
            dlg.m_strConnection4 = m_pSetStrings->m_strConnection4;
        }
        return m_nAnswer;
    }

    // Cancel is the default, so a test that doesn't set an answer gets no received-file message
    // from a run.
    INT_PTR m_nAnswer = IDCANCEL;
    const CFtpLocation* m_pSetStrings = nullptr;
    std::vector<Run> m_runs;
};

class FtpCommandsTest : public testing::Test {
protected:
    // The service is global to the platform layer, so the previous one is kept and put back in
    // TearDown.
    void SetUp() override { m_pPreviousService = platform::SetFtpService(&m_service); }
    void TearDown() override
    {
        // Must happen while m_service still exists; the members are destroyed after TearDown, and
        // the platform would otherwise keep a pointer to a dead object.
        platform::SetFtpService(m_pPreviousService);
        // Nothing a test posted may reach the next one.
        MSG msg;
        // A window handle of -1 limits PeekMessage to messages posted to the thread rather than to
        // a window. Only the two FTP messages carry a memory block in lParam, so only theirs is
        // freed.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
            if (msg.message == WM_FTP_FILE_RECEIVED || msg.message == WM_FTP_DIALOG_REQUEST)
                GlobalFree(reinterpret_cast<HGLOBAL>(msg.lParam));
    }

    // The thread messages waiting, taken from the queue.
    std::vector<MSG> TakeThreadMessages()
    {
        std::vector<MSG> out;
        MSG msg;
        // The blocks in lParam are not freed here: whoever takes a received-file message from the
        // result must also take over its block.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
            out.push_back(msg);
        return out;
    }

    // Members are built in this order and destroyed in reverse. The driver therefore exists before
    // the fake application's CWnd and outlives it, and m_commands, which is given m_app, is built
    // after it and goes before it.
    platform::CTestDriver m_driver;
    CFakeFtpService m_service;
    IFtpService* m_pPreviousService = nullptr;
    CFakeFtpApp m_app;
    CFtpCommands m_commands{m_app};
};

}  // namespace

// Feeds each block straight to the handler, then checks four results: the calls made, the document
// that got the location, the emptied origin and the freed block.
TEST_F(FtpCommandsTest, ReceivedFileOpensByTypeAndKeepsItsOrigin)
{
    struct Row {
        const char* id;
        std::string bytes;  // the block, exactly
        bool bOldLocation;  // the opened document came from elsewhere before
        bool bNewFails;     // no new document can be made
        std::vector<std::string> calls;
        const char* opened;   // the opened document's FTP location
        const char* created;  // the new document's FTP location
    };
    // Adds the terminating zero to the row's bytes. The rows that don't use it control the end of
    // the block exactly.
    auto z = [](const char* text) { return std::string(text, std::strlen(text) + 1); };
    // The text is the path, three connection strings and a rest that becomes the fourth, separated
    // by line ends. Only a part closed by its line end counts as a field: in "/d/map.tvd\nh\nu"
    // the path and "h" do, while "u" is dropped, giving "h|||". The rest is read only after four
    // line ends and stops at a zero or at the block's end, so "fo\0ld" gives "fo"; the s suffix
    // keeps that zero in the literal. In "/d/my.tvd/file" the dot belongs to a folder, so there is
    // no extension.
    const Row rows[] = {
        {"native document",
         z("/d/map.tvd\nftp.example\nann\npw\nmaps/map.tvd"),
         false,
         false,
         {"open /d/map.tvd"},
         "ftp.example|ann|pw|maps/map.tvd",
         "none"},
        {"each native extension, any case",
         z("/d/a.TvT\nh\nu\np\nf"),
         false,
         false,
         {"open /d/a.TvT"},
         "h|u|p|f",
         "none"},
        {"workspace", z("/d/a.tvw\nh\nu\np\nf"), false, false, {"open /d/a.tvw"}, "h|u|p|f", "none"},
        {"library", z("/d/a.TVL\nh\nu\np\nf"), false, false, {"open /d/a.TVL"}, "h|u|p|f", "none"},
        {"exchange file", z("/d/a.tvx\nh\nu\np\nf"), false, false, {"open /d/a.tvx"}, "h|u|p|f", "none"},
        {"already open: the document takes the new origin",
         z("/d/map.tvd\nnew\nu2\np2\nf2"),
         true,
         false,
         {"open /d/map.tvd"},
         "new|u2|p2|f2",
         "none"},
        {"bitmap", z("/d/p.bmp\nh\nu\np\nf"), false, false, {"new", "picture 1 /d/p.bmp"}, "none", "h|u|p|f"},
        {"metafile",
         z("/d/p.WMF\nh\nu\np\nf"),
         false,
         false,
         {"new", "picture 2 /d/p.WMF"},
         "none",
         "h|u|p|f"},
        {"enhanced metafile",
         z("/d/p.emf\nh\nu\np\nf"),
         false,
         false,
         {"new", "picture 3 /d/p.emf"},
         "none",
         "h|u|p|f"},
        {"jpeg", z("/d/p.jpg\nh\nu\np\nf"), false, false, {"new", "picture 4 /d/p.jpg"}, "none", "h|u|p|f"},
        {"gif", z("/d/p.gif\nh\nu\np\nf"), false, false, {"new", "picture 4 /d/p.gif"}, "none", "h|u|p|f"},
        {"pict", z("/d/p.pct\nh\nu\np\nf"), false, false, {"new", "picture 5 /d/p.pct"}, "none", "h|u|p|f"},
        {"png", z("/d/p.png\nh\nu\np\nf"), false, false, {"new", "picture 9 /d/p.png"}, "none", "h|u|p|f"},
        {"picture without a new document", z("/d/p.png\nh\nu\np\nf"), false, true, {"new"}, "none", "none"},
        {"outline text: the import takes the origin",
         z("/d/o.TXT\nh\nu\np\nf"),
         false,
         false,
         {"import /d/o.TXT origin h|u|p|f"},
         "none",
         "none"},
        {"empty first connection string: no origin",
         z("/d/map.tvd\n\nu\np\nf"),
         false,
         false,
         {"open /d/map.tvd"},
         "none",
         "none"},
        {"outline text without origin",
         z("/d/o.txt\n\nu\np\nf"),
         false,
         false,
         {"import /d/o.txt origin none"},
         "none",
         "none"},
        {"unknown extension: nothing", z("/d/notes.doc\nh\nu\np\nf"), false, false, {}, "none", "none"},
        {"no extension: nothing", z("/d/my.tvd/file\nh\nu\np\nf"), false, false, {}, "none", "none"},
        {"empty path: nothing", z("\nh\nu\np\nf"), false, false, {}, "none", "none"},
        {"a path without its line end: nothing", z("/d/map.tvd"), false, false, {}, "none", "none"},
        {"fewer than four line ends",
         z("/d/map.tvd\nh\nu"),
         false,
         false,
         {"open /d/map.tvd"},
         "h|||",
         "none"},
        {"no terminator: the rest ends with the block",
         "/d/map.tvd\nh\nu\np\nfolder",
         false,
         false,
         {"open /d/map.tvd"},
         "h|u|p|folder",
         "none"},
        {"zero inside the rest",
         "/d/map.tvd\nh\nu\np\nfo\0ld"s,
         false,
         false,
         {"open /d/map.tvd"},
         "h|u|p|fo",
         "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The fake application is shared by all rows, so its log is emptied; the two documents are
        // new for each row.
        m_app.m_calls.clear();
        CVelmoraDoc opened;
        CVelmoraDoc created;
        // The old location differs from the new one in its first and fourth strings, so a partial
        // replacement would show in the expected "new|u2|p2|f2".
        if (row.bOldLocation) {
            CFtpLocation old;
            old.m_strConnection1 = "old";
            old.m_strConnection4 = "old/map.tvd";
            opened.SetFtpLocation(old);
        }
        m_app.m_pOpenAnswer = &opened;
        // With no new document the expected log stops at "new": no picture may be inserted through
        // a null document.
        m_app.m_pNewAnswer = row.bNewFails ? nullptr : &created;
        const LPARAM lParam = BlockParam(row.bytes);

        m_commands.OnFtpFileReceived(0, lParam);

        EXPECT_EQ(m_app.m_calls, row.calls);
        EXPECT_EQ(Strings(opened.GetFtpLocation()), row.opened);
        EXPECT_EQ(Strings(created.GetFtpLocation()), row.created);
        // Holds for every row, including those that open nothing: an origin left behind would
        // still be there when the next file is opened.
        EXPECT_EQ(m_app.m_pOrigin, nullptr);
        // GlobalFlags answers GMEM_INVALID_HANDLE for a handle that has been freed. The handler
        // must free the block even when it ignores the file.
        EXPECT_EQ(GlobalFlags(reinterpret_cast<HGLOBAL>(lParam)), static_cast<UINT>(GMEM_INVALID_HANDLE));
    }
}

TEST_F(FtpCommandsTest, NoOriginIsLeftWhenTheOpenThrows)
{
    m_app.m_bOpenThrows = true;
    // The exception has to reach the caller, and the origin must still be cleared on the way out.
    EXPECT_THROW(m_commands.OnFtpFileReceived(0, TextBlock("/d/map.tvd\nh\nu\np\nf")), CUserException);
    EXPECT_EQ(m_app.m_pOrigin, nullptr);
}

TEST_F(FtpCommandsTest, FileHandledInsideAnotherKeepsBothOrigins)
{
    // The outer open runs a modal loop (a question) that dispatches another
    // received file.
    CVelmoraDoc outer;
    CVelmoraDoc inner;
    std::string innerOriginDuringOuter;
    // Opening the outer path re-enters the handler before answering; the inner path answers at
    // once, which ends the recursion after one level.
    m_app.m_open = [&](LPCTSTR pszPath) -> CVelmoraDoc* {
        if (std::string(pszPath) != "/d/outer.tvd")
            return &inner;
        m_commands.OnFtpFileReceived(0, TextBlock("/d/inner.tvd\ninner\nu2\np2\nf2"));
        // Read after the nested call has finished. The inner file must put the outer origin back
        // rather than merely clear it, or this would be "none".
        innerOriginDuringOuter = Strings(m_app.m_pOrigin.get());
        return &outer;
    };
    m_commands.OnFtpFileReceived(0, TextBlock("/d/outer.tvd\nouter\nu1\np1\nf1"));
    EXPECT_EQ(m_app.m_calls, (std::vector<std::string>{"open /d/outer.tvd", "open /d/inner.tvd"}));
    // Checked apart from the final locations, because code running later in the outer open still
    // needs to find the outer origin.
    EXPECT_EQ(innerOriginDuringOuter, "outer|u1|p1|f1");
    EXPECT_EQ(Strings(outer.GetFtpLocation()), "outer|u1|p1|f1");
    EXPECT_EQ(Strings(inner.GetFtpLocation()), "inner|u2|p2|f2");
    EXPECT_EQ(m_app.m_pOrigin, nullptr);
}

TEST_F(FtpCommandsTest, DialogRequestRunsTheDialogAsAsked)
{
    struct Row {
        const char* id;
        WPARAM wParam;
        std::string bytes;
        int nMode;
        const char* local;
        int nFlag;
        const char* strings;
    };
    auto z = [](const char* text) { return std::string(text, std::strlen(text) + 1); };
    // Here the four connection strings come first and the file list last, the reverse of a
    // received-file message. One path gives flag 0; three paths joined by "\r\n" give flag 1 and
    // pass through unchanged. Receiving drops the path in the text. "host\nann" has one closed
    // field and gives "host|||", and even an empty text runs the dialog, with "|||".
    const Row rows[] = {
        {"send one file", 0, z("host\nann\npw\nmaps\n/d/a.tvd"), 0, "/d/a.tvd", 0, "host|ann|pw|maps"},
        {"send three files: flag 1", 0, z("host\nann\npw\nmaps\n/d/a.tvd\r\n/d/b.tvd\r\n/d/c.tvd"), 0,
         "/d/a.tvd\r\n/d/b.tvd\r\n/d/c.tvd", 1, "host|ann|pw|maps"},
        {"receive: no local path", 1, z("host\nann\npw\nmaps\n/d/a.tvd"), 1, "", 0, "host|ann|pw|maps"},
        {"another mode is passed on", 2, z("h\nu\np\nf\n"), 2, "", 0, "h|u|p|f"},
        {"fewer than four line ends", 0, z("host\nann"), 0, "", 0, "host|||"},
        {"no terminator", 0, "h\nu\np\nf\n/d/a.tvd", 0, "/d/a.tvd", 0, "h|u|p|f"},
        {"empty text", 0, z(""), 0, "", 0, "|||"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_service.m_runs.clear();
        const LPARAM lParam = BlockParam(row.bytes);
        // Both tick counts are unsigned, so their difference stays right even if the counter wraps
        // between them.
        const DWORD nBefore = GetTickCount();

        m_commands.OnFtpDialogRequest(row.wParam, lParam);

        // Asserted rather than expected, because the next line takes a reference to the first run.
        ASSERT_EQ(m_service.m_runs.size(), 1u);
        const CFakeFtpService::Run& run = m_service.m_runs[0];
        EXPECT_EQ(run.pParent, &m_app.m_mainWnd);
        EXPECT_EQ(run.nMode, row.nMode);
        EXPECT_EQ(run.local, row.local);
        EXPECT_EQ(run.remote, "");
        EXPECT_EQ(run.nFlag, row.nFlag);
        EXPECT_EQ(run.strings, row.strings);
        // The dialog runs 60 ms after the request (on the virtual clock).
        EXPECT_EQ(run.nTime - nBefore, 60u);
        EXPECT_EQ(GlobalFlags(reinterpret_cast<HGLOBAL>(lParam)), static_cast<UINT>(GMEM_INVALID_HANDLE));
        // The service answers Cancel throughout this test, so the receiving row posts nothing
        // either.
        EXPECT_TRUE(TakeThreadMessages().empty());
    }
}

TEST_F(FtpCommandsTest, OpenFromFtpRunsTheDialogReceiving)
{
    // The command has no message text to fill the dialog from, so the paths and all four
    // connection strings start empty.
    m_commands.OnOpenFromFtp();
    ASSERT_EQ(m_service.m_runs.size(), 1u);
    const CFakeFtpService::Run& run = m_service.m_runs[0];
    EXPECT_EQ(run.pParent, &m_app.m_mainWnd);
    EXPECT_EQ(run.nMode, CFarlinkDlg::modeReceive);
    EXPECT_EQ(run.local, "");
    EXPECT_EQ(run.remote, "");
    EXPECT_EQ(run.nFlag, 0);
    EXPECT_EQ(run.strings, "|||");
}

TEST_F(FtpCommandsTest, SuccessfulReceiveHandsTheFileBack)
{
    CFtpLocation server;
    server.m_strConnection1 = "ftp.example";
    server.m_strConnection2 = "ann";
    server.m_strConnection3 = "pw";
    server.m_strConnection4 = "maps/map.tvd";
    // These strings differ from the "a", "b", "c" and "d" of the request below, so the posted text
    // shows whether they were read from the dialog after the run or from the request.
    m_service.m_pSetStrings = &server;
    struct Row {
        const char* id;
        WPARAM wParam;  // -1: the Open from FTP command
        INT_PTR nAnswer;
        bool bPosted;
    };
    // A message is posted only when a receive ends with OK. Sending with OK must not post one,
    // since no file has arrived.
    const Row rows[] = {
        {"command, OK", WPARAM(-1), IDOK, true},   {"command, Cancel", WPARAM(-1), IDCANCEL, false},
        {"request to receive, OK", 1, IDOK, true}, {"request to receive, Cancel", 1, IDCANCEL, false},
        {"request to send, OK", 0, IDOK, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_service.m_nAnswer = row.nAnswer;
        // WPARAM is unsigned, so the marker is compared through the same cast; -1 is not passed on
        // as a mode.
        if (row.wParam == WPARAM(-1))
            m_commands.OnOpenFromFtp();
        else
            m_commands.OnFtpDialogRequest(row.wParam, TextBlock("a\nb\nc\nd\n/d/x.tvd"));
        const std::vector<MSG> posted = TakeThreadMessages();
        if (!row.bPosted) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].message, WM_FTP_FILE_RECEIVED);
        // The dialog's local path (empty while the dialog keeps none) and
        // the connection strings the service left in it.
        const CFtpMessageText text =
            SplitFtpMessageText(TakeFtpMessageText(reinterpret_cast<HGLOBAL>(posted[0].lParam)));
        // Field 0 is the path, so the connection strings start at field 1 and the fourth is the
        // rest of the text.
        EXPECT_EQ(std::string(text.m_strFields[1]), "ftp.example");
        EXPECT_EQ(std::string(text.m_strFields[2]), "ann");
        EXPECT_EQ(std::string(text.m_strFields[3]), "pw");
        EXPECT_EQ(std::string(text.m_strRest), "maps/map.tvd");
    }
}

TEST_F(FtpCommandsTest, PostedFileReachesTheHandlerThroughTheQueue)
{
    CVelmoraDoc opened;
    m_app.m_pOpenAnswer = &opened;
    CFtpLocation origin;
    origin.m_strConnection1 = "ftp.example";
    origin.m_strConnection2 = "ann";
    origin.m_strConnection3 = "pw";
    origin.m_strConnection4 = "maps/map.tvd";
    // The origin is written into the message text, and the handler must rebuild the same four
    // strings from it on the other side of the queue.
    ASSERT_TRUE(PostFtpFileReceived("/d/map.tvd", origin));

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_TRUE(m_commands.HandleThreadMessage(msg));
    EXPECT_EQ(m_app.m_calls, std::vector<std::string>{"open /d/map.tvd"});
    EXPECT_EQ(Strings(opened.GetFtpLocation()), "ftp.example|ann|pw|maps/map.tvd");

    // A line end in the path would shift every field: nothing is posted.
    EXPECT_FALSE(PostFtpFileReceived("/d/a\nb.tvd", origin));
    EXPECT_TRUE(TakeThreadMessages().empty());

    // Other messages, and the same codes sent to a window, are not these.
    MSG other{};
    // A code that is neither of the two FTP messages must be refused, which leaves it to the
    // caller to handle.
    other.message = WM_USER + 5;
    EXPECT_FALSE(m_commands.HandleThreadMessage(other));
    MSG windowed{};
    // Any non-null value will do as the window handle; the address of a local is used only as such
    // a value.
    windowed.hwnd = reinterpret_cast<HWND>(&other);
    windowed.message = WM_FTP_FILE_RECEIVED;
    EXPECT_FALSE(m_commands.HandleThreadMessage(windowed));
    // Still the single open from the first message: neither the refused post nor the two refused
    // messages reached the application.
    EXPECT_EQ(m_app.m_calls.size(), 1u);
}

TEST(FtpPictureKinds, ByUpperCasedExtension)
{
    struct Row {
        const char* ext;
        int nKind;
    };
    // The lookup is case-sensitive, so callers must upper-case the extension first: "BMP" gives 1
    // but "bmp" gives 0. Zero means the extension is not a picture kind, and it also covers
    // "JPEG", as only the three-letter "JPG" is known. JPG and GIF share kind 4.
    const Row rows[] = {{"BMP", 1}, {"WMF", 2},  {"EMF", 3}, {"JPG", 4}, {"GIF", 4}, {"PCT", 5},
                        {"PNG", 9}, {"JPEG", 0}, {"bmp", 0}, {"TXT", 0}, {"", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ext);
        EXPECT_EQ(PictureKindOfExtension(row.ext), row.nKind);
    }
}
