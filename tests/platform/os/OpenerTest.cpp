// The desktop opener: the argument vector it hands to xdg-open (one argument
// per target, no shell), the targets it refuses, the question before a
// program or an address of an unknown scheme, "file:" URLs taken as paths,
// and a real launch through a stand-in xdg-open that records its arguments.
#include "platform/os/Opener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "tests/platform/os/ScopedPath.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using ostest::ScopedPath;
using testenv::RecordingOpener;

// Rewrites a '/' path in the '\' form, so "/tmp/d/f.txt" becomes "\tmp\d\f.txt". Other bytes pass
// through untouched, which lets a test put a code page byte such as 0xE9 in the path. A '\'
// already in a name could no longer be told from a separator, so the names used here hold none.
CString ProgramPath(const std::string& fsPath)
{
    std::string text = fsPath;
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    return CString(text.c_str());
}

// A name that a shell would split, expand or run parts of.
const char* const kHostileName = "a b;$(touch pwned)`touch pwned2`&|*'\"x.txt";

}  // namespace

// Runs each target through OpenWithDesktop while a RecordingOpener collects the argument vectors,
// then compares the whole vector. An exact compare catches a split argument as well as an added
// one.
TEST(Opener, PathsAndUrlsAreOneArgumentEach)
{
    const std::string dir = testenv::MakeTempDir("opener-argv");
    const std::string hostile = dir + "/" + kHostileName;
    testenv::WriteFile(hostile, "x");
    // On disk the name is UTF-8 (C3 A9 for the accented letter), while the code-page-name row asks
    // for it with the single byte E9. The row passes only if the opener converts the name before
    // it looks for the file and before it builds the argument.
    testenv::WriteFile(dir + "/caf\xc3\xa9.txt", "x");

    struct Row {
        const char* id;
        CString target;
        std::string argument;
    };
    // The first two rows name the same file, once with '\' and once with '/', and expect the same
    // argument. The url row keeps its blank and its "$(z)" as they are, and the mailto row shows
    // that an address is converted from the code page to UTF-8 too.
    const Row rows[] = {
        {"hostile-name", ProgramPath(hostile), hostile},
        {"slashes", CString(hostile.c_str()), hostile},
        {"code-page-name", ProgramPath(dir + "/caf\xe9.txt"), dir + "/caf\xc3\xa9.txt"},
        {"url", "http://example.org/a b?x=1&y=$(z)", "http://example.org/a b?x=1&y=$(z)"},
        {"mailto", "mailto:caf\xe9@example.org", "mailto:caf\xc3\xa9@example.org"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new recorder for each row, so that calls starts empty and the count of one below
        // belongs to this row alone.
        RecordingOpener opener;
        // The second parameter must leave no trace for these targets: the expected vector has two
        // elements, so a passed-on "--ignored" would fail the compare.
        EXPECT_EQ(platform::OpenWithDesktop(row.target, "--ignored"), platform::kOpenLaunched);
        ASSERT_EQ(opener.calls.size(), 1u);
        const std::vector<std::string> expected{"xdg-open", row.argument};
        EXPECT_EQ(opener.calls[0], expected);
    }
}

// Drive and share paths, relative names and missing files end in SE_ERR_FNF before a launch is
// tried. The option-like row matters because xdg-open would read "--help" as an option and not as
// a file.
TEST(Opener, TargetsThatNameNothingHereAreNotLaunched)
{
    const std::string dir = testenv::MakeTempDir("opener-refused");
    struct Row {
        const char* id;
        CString target;
    };
    const Row rows[] = {
        {"empty", ""},
        {"drive", "C:\\Windows\\notepad.exe"},
        {"share", "\\\\server\\share\\f.txt"},
        {"relative", "f.txt"},
        {"option-like", "--help"},
        {"missing", ProgramPath(dir + "/missing.txt")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        EXPECT_EQ(platform::OpenWithDesktop(row.target, ""), SE_ERR_FNF);
        // Checked besides the result, since the code alone would not show that nothing had been
        // handed over before the refusal.
        EXPECT_TRUE(opener.calls.empty());
    }
}

// No RecordingOpener exists in this test, so OpenWithDesktop starts a real process: the xdg-open
// script written into bin below.
TEST(Opener, LaunchesWithoutAShellAndLeavesNoChild)
{
    const std::string dir = testenv::MakeTempDir("opener-launch");
    const std::string bin = dir + "/bin";
    fs::create_directories(bin);
    const std::string out = dir + "/argv.txt";
    // The stand-in writes its arguments, one per line, then renames the file
    // into place so that the test never reads a half-written one.
    testenv::WriteFile(bin + "/xdg-open",
                       "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out + ".tmp' && mv '" + out + ".tmp' '"
                           + out + "'\n");
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string target = dir + "/" + kHostileName;
    testenv::WriteFile(target, "x");

    {
        // bin comes first, so the script is found ahead of an installed xdg-open. /usr/bin and
        // /bin stay in the list because the script itself runs mv.
        ScopedPath path(bin + ":/usr/bin:/bin");
        EXPECT_EQ(platform::OpenWithDesktop(ProgramPath(target), "ignored"), platform::kOpenLaunched);
    }
    // The launcher has been reaped and the stand-in is not our child.
    errno = 0;
    // With WNOHANG, waitpid returns 0 for a child still running and its pid for one that ended but
    // was not reaped. Only a process without children gets -1 and ECHILD, so the check also relies
    // on no other test leaving a child behind.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // The stand-in runs on its own; wait until it has written (bounded).
    for (int i = 0; i < 3000 && !fs::exists(out); ++i)
        ::usleep(10000);
    // The script prints its argument count first, then each argument on a line. A path split at
    // its blank would give a count above 1.
    EXPECT_EQ(testenv::ReadFile(out), "1\n" + target + "\n");
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
    EXPECT_FALSE(fs::exists(dir + "/pwned2"));
}

TEST(Opener, MissingXdgOpenMeansNoAssociation)
{
    const std::string dir = testenv::MakeTempDir("opener-none");
    const std::string target = dir + "/f.txt";
    // The file has to exist: a missing target is refused with SE_ERR_FNF, and the test would not
    // get as far as the search for xdg-open.
    testenv::WriteFile(target, "x");
    // The only folder in the list is one that the test does not create, so no xdg-open can be
    // found, whatever the machine has installed.
    ScopedPath path(dir + "/empty-bin");
    EXPECT_EQ(platform::OpenWithDesktop(ProgramPath(target), ""), SE_ERR_NOASSOC);
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

namespace {

// Answers every message box with one answer and records the prompts.
class AnsweringUser {
public:
    // The callback keeps a pointer to this object, which therefore has to stay in place while the
    // driver may call it. Each box adds one entry to both vectors, so prompts[i] and types[i]
    // describe the same box.
    explicit AnsweringUser(int answer)
    {
        m_driver.AnswerEveryMessageBox([this, answer](const CString& text, const CString&, UINT type) {
            prompts.push_back(text);
            types.push_back(type);
            return answer;
        });
    }
    std::vector<CString> prompts;
    std::vector<UINT> types;

private:
    // Declared after the vectors so that it is destroyed before them: the callback it was given
    // writes to both.
    platform::CTestDriver m_driver;
};

// The answer a row's user gives; kNotAsked rows fail when a box appears.
constexpr int kNotAsked = 0;

}  // namespace

// Checks three things for each address: whether a question came up, what it showed, and whether a
// launch followed. Rows that share an address but differ in the answer show that the answer alone
// decides.
TEST(Opener, WebAddressesOpenAtOnceOtherSchemesAfterAYes)
{
    struct Row {
        const char* id;
        CString address;
        int answer;
        int result;
        const char* shown;  // what the prompt shows of the address
    };
    // Schemes are compared without regard to case, as "HTTPS:" and "MailTo:" show. In a mailto
    // address the field name counts, not its value: "subject=attach" opens at once. Names are
    // unescaped first and ';' separates fields like '&', so in "subject=x;%61ttach=f" the %61 is
    // an 'a' and the second field reads "attach". A field without '=' counts as well. The scheme
    // runs up to the colon, which makes "http.evil:x" an unlisted one.
    const Row rows[] = {
        {"http", "http://example.org/a?b=1", kNotAsked, platform::kOpenLaunched, nullptr},
        {"https-upper-case", "HTTPS://example.org/", kNotAsked, platform::kOpenLaunched, nullptr},
        {"ftp", "ftp://files.example.org/f.zip", kNotAsked, platform::kOpenLaunched, nullptr},
        {"mailto-mixed-case", "MailTo:someone@example.org", kNotAsked, platform::kOpenLaunched, nullptr},
        {"mailto-subject", "mailto:a@example.org?subject=attach&body=attachment", kNotAsked,
         platform::kOpenLaunched, nullptr},
        // A mail program that honours these fields would send a file of the
        // user's: asked about like an unlisted scheme.
        {"mailto-attach-no", "mailto:a@example.org?attach=/home/u/.ssh/id_rsa", IDNO, platform::kOpenDeclined,
         "attach=/home/u/.ssh/id_rsa"},
        {"mailto-attachment-yes", "mailto:a@example.org?subject=x&Attachment=%2Fetc%2Fpasswd", IDYES,
         platform::kOpenLaunched, "Attachment="},
        {"mailto-escaped-name", "mailto:a@example.org?subject=x;%61ttach=f", IDNO, platform::kOpenDeclined,
         "ttach=f"},
        {"mailto-bare-field", "mailto:a@example.org?ATTACH", IDNO, platform::kOpenDeclined, "ATTACH"},
        {"javascript-no", "javascript:alert(1)", IDNO, platform::kOpenDeclined, "javascript:alert(1)"},
        {"javascript-yes", "javascript:alert(1)", IDYES, platform::kOpenLaunched, "javascript:alert(1)"},
        {"smb-no", "smb://server/share/run.exe", IDNO, platform::kOpenDeclined, "smb://server/share/run.exe"},
        {"smb-yes", "SMB://server/share/doc.txt", IDYES, platform::kOpenLaunched,
         "SMB://server/share/doc.txt"},
        {"ssh-no", "ssh://user@host", IDNO, platform::kOpenDeclined, "ssh://user@host"},
        {"custom-yes", "custom-app.v2:do?x=1", IDYES, platform::kOpenLaunched, "custom-app.v2:do?x=1"},
        // Looks like http, but the scheme is what counts.
        {"http-lookalike", "http.evil:x", IDNO, platform::kOpenDeclined, "http.evil:x"},
        // Line breaks cannot lay out a text of their own below the prompt.
        {"control-characters", "x-cmd:run\n\nThis link is safe.", IDNO, platform::kOpenDeclined,
         "x-cmd:run??This link is safe."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        // A row that expects no question still gets a user who says No. An unexpected box then
        // fails the row twice, by its prompt and by a declined result where a launch was expected.
        AnsweringUser user(row.answer == kNotAsked ? IDNO : row.answer);
        EXPECT_EQ(platform::OpenWithDesktop(row.address, ""), row.result);
        if (row.answer == kNotAsked) {
            EXPECT_TRUE(user.prompts.empty());
        } else {
            // An ASSERT, because the lines below index the first prompt and type and would read
            // past the end of empty vectors.
            ASSERT_EQ(user.prompts.size(), 1u);
            // The type word also carries the default button and possibly an icon, so the button
            // set is masked out before the compare.
            EXPECT_EQ(user.types[0] & MB_TYPEMASK, MB_YESNO);
            EXPECT_EQ(user.types[0] & MB_DEFMASK, MB_DEFBUTTON2);  // No is the default
            // The question is a resource text around the address.
            EXPECT_GE(user.prompts[0].Find(row.shown), 1) << user.prompts[0];
        }
        if (row.result == platform::kOpenLaunched) {
            ASSERT_EQ(opener.calls.size(), 1u);
            const std::vector<std::string> expected{"xdg-open", std::string(row.address)};
            EXPECT_EQ(opener.calls[0], expected);
        } else {
            EXPECT_TRUE(opener.calls.empty());
        }
    }
}

// A box can vanish without a button being pressed. Both ways tried here must count as a No, or a
// closing application could start a program by accident.
TEST(Opener, AQuestionEndedWithoutAnAnswerOpensNothing)
{
    struct Row {
        const char* id;
        void (*end)(HWND hwndBox);
    };
    const Row rows[] = {
        {"box destroyed", [](HWND hwndBox) { DestroyWindow(hwndBox); }},
        {"application quits", [](HWND) { PostQuitMessage(0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        platform::CTestDriver driver;
        // Queues one answer for one message box. Instead of pressing a button, the callback
        // receives the box's window and ends it in the row's own way.
        driver.AnswerModal(platform::ModalKind::MessageBox, row.end);
        EXPECT_EQ(platform::OpenWithDesktop("javascript:alert(1)", ""), platform::kOpenDeclined);
        EXPECT_TRUE(opener.calls.empty());
        // Shows that the queued answer was used, so a box really came up. Without this check a
        // refusal that asked nothing would pass as well.
        EXPECT_EQ(driver.PendingAnswers(), 0u);
    }
}

// Runs "file:" URLs through the same checks as paths: a document opens at once, a program or
// desktop entry after a Yes, and a missing file gives SE_ERR_FNF without a question.
TEST(Opener, FileUrlsFollowThePathRules)
{
    const std::string dir = testenv::MakeTempDir("opener-file-url");
    testenv::WriteFile(dir + "/doc.txt", "x");
    testenv::WriteFile(dir + "/a b\xc3\xa9.txt", "x");
    testenv::WriteFile(dir + "/run.sh", "#!/bin/sh\n");
    ::chmod((dir + "/run.sh").c_str(), 0755);
    // Unlike run.sh this file gets no chmod, yet opening it must bring up the question. The
    // capitals check that the extension is matched without regard to case.
    testenv::WriteFile(dir + "/app.DESKTOP", "[Desktop Entry]\n");
    // dir starts with '/', so the URL has three slashes in a row: the host part is empty and the
    // rest is the path.
    const CString url = CString("file://") + dir.c_str();
    struct Row {
        const char* id;
        CString target;
        int answer;
        int result;
        std::string argument;  // what xdg-open gets when launched
    };
    // The path is unescaped before it is judged: "%20" is a blank, "%C3%A9" the two UTF-8 bytes of
    // the accented letter, and "r%75n.sh" is run.sh, so escaping a letter does not avoid the
    // question. A raw E9 byte finds the same file as the escaped form. A fragment such as
    // "#page=2" is dropped. An empty host and "localhost" in any case both mean this machine.
    const Row rows[] = {
        {"plain-file", url + "/doc.txt", kNotAsked, platform::kOpenLaunched, dir + "/doc.txt"},
        {"upper-case-scheme", CString("FILE://") + dir.c_str() + "/doc.txt", kNotAsked,
         platform::kOpenLaunched, dir + "/doc.txt"},
        {"localhost", CString("file://LocalHost") + dir.c_str() + "/doc.txt", kNotAsked,
         platform::kOpenLaunched, dir + "/doc.txt"},
        {"one-slash", CString("file:") + dir.c_str() + "/doc.txt", kNotAsked, platform::kOpenLaunched,
         dir + "/doc.txt"},
        {"escaped-utf8", url + "/a%20b%C3%A9.txt", kNotAsked, platform::kOpenLaunched,
         dir + "/a b\xc3\xa9.txt"},
        {"code-page-text", url + "/a b\xe9.txt", kNotAsked, platform::kOpenLaunched,
         dir + "/a b\xc3\xa9.txt"},
        {"fragment", url + "/doc.txt#page=2", kNotAsked, platform::kOpenLaunched, dir + "/doc.txt"},
        {"missing", url + "/none.txt", kNotAsked, SE_ERR_FNF, ""},
        {"program-no", url + "/run.sh", IDNO, platform::kOpenDeclined, ""},
        {"program-yes", url + "/run.sh", IDYES, platform::kOpenLaunched, dir + "/run.sh"},
        {"escaped-program-no", url + "/r%75n.sh", IDNO, platform::kOpenDeclined, ""},
        {"desktop-entry-no", url + "/app.DESKTOP", IDNO, platform::kOpenDeclined, ""},
        // The same rules as for a path.
        {"path-program-no", ProgramPath(dir + "/run.sh"), IDNO, platform::kOpenDeclined, ""},
        {"path-program-yes", ProgramPath(dir + "/run.sh"), IDYES, platform::kOpenLaunched, dir + "/run.sh"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        AnsweringUser user(row.answer == kNotAsked ? IDNO : row.answer);
        EXPECT_EQ(platform::OpenWithDesktop(row.target, ""), row.result);
        if (row.answer == kNotAsked) {
            EXPECT_TRUE(user.prompts.empty());
        } else {
            ASSERT_EQ(user.prompts.size(), 1u);
            // Names the file (as a path, also for an escaped URL).
            const char* name = row.id[0] == 'd' ? "/app.DESKTOP" : "run.sh";
            // Of the rows that ask, only desktop-entry-no has an id starting with 'd', and that
            // letter picks the expected name. A new asking row has to fit this choice. For
            // escaped-program-no, finding "run.sh" proves that the prompt shows the unescaped
            // name.
            EXPECT_GE(user.prompts[0].Find(name), 1) << user.prompts[0];
        }
        if (row.result == platform::kOpenLaunched) {
            ASSERT_EQ(opener.calls.size(), 1u);
            // xdg-open gets the plain path and not the URL, so it does not have to interpret
            // escapes, host or fragment again.
            const std::vector<std::string> expected{"xdg-open", row.argument};
            EXPECT_EQ(opener.calls[0], expected);
        } else {
            EXPECT_TRUE(opener.calls.empty());
        }
    }
}

TEST(Opener, MalformedFileUrlsOpenNothing)
{
    const std::string dir = testenv::MakeTempDir("opener-bad-url");
    testenv::WriteFile(dir + "/doc.txt", "x");
    // Exists for the nul-escape row: "nul%00.txt" unescapes to a name with a zero byte, and code
    // that stopped at that byte would find this file and open it.
    testenv::WriteFile(dir + "/nul", "x");
    const CString url = CString("file://") + dir.c_str();
    struct Row {
        const char* id;
        CString target;
    };
    // The other-host row names a path that exists here, so ignoring the host would open it. An
    // escape needs two hex digits: "%7" is cut short and "%G8" is no number. A lone "%E9" is a
    // letter in the code page but not valid UTF-8, and escapes are held to UTF-8.
    const Row rows[] = {
        {"scheme-only", "file:"},
        {"relative", "file:doc.txt"},
        {"empty-authority", "file://"},
        {"host-without-path", "file://localhost"},
        {"other-host", CString("file://server") + dir.c_str() + "/doc.txt"},
        {"drive", "file:///C:/Windows/notepad.exe"},
        {"cut-escape", url + "/doc.tx%7"},
        {"bad-escape", url + "/doc.t%G8t"},
        {"nul-escape", url + "/nul%00.txt"},
        {"not-utf8-escape", url + "/doc%E9.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        // The user would say Yes, so a question asked by mistake would lead to a launch and not be
        // hidden by a No.
        AnsweringUser user(IDYES);
        EXPECT_EQ(platform::OpenWithDesktop(row.target, ""), SE_ERR_FNF);
        EXPECT_TRUE(opener.calls.empty());
        EXPECT_TRUE(user.prompts.empty());
    }
}

// A program the user chose starts with the address as its one argument,
// through no shell; what is no executable file is refused.
TEST(Opener, ChosenProgramGetsTheAddressAsOneArgument)
{
    const std::string dir = testenv::MakeTempDir("opener-program");
    const std::string out = dir + "/argv.txt";
    const std::string program = dir + "/browser";
    testenv::WriteFile(program,
                       "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out + ".tmp' && mv '" + out + ".tmp' '"
                           + out + "'\n");
    ::chmod(program.c_str(), 0755);
    testenv::WriteFile(dir + "/plain", "x");
    fs::create_directories(dir + "/folder");

    const CString address = CString("https://example.com/?q=") + kHostileName;
    // Runs the real script, so it has to come before the RecordingOpener below, which would record
    // the call and leave argv.txt unwritten.
    EXPECT_EQ(platform::LaunchProgram(program.c_str(), address), platform::kOpenLaunched);
    // The test cannot count on the program having finished when LaunchProgram returns, so it polls
    // for the renamed file: 3000 turns of 10 ms, about 30 seconds at most.
    for (int i = 0; i < 3000 && !fs::exists(out); ++i)
        ::usleep(10000);
    EXPECT_EQ(testenv::ReadFile(out), "1\n" + std::string(address) + "\n");
    EXPECT_FALSE(fs::exists(dir + "/pwned"));

    struct Case {
        const char* id;
        std::string program;
    };
    // A bare name is refused and not searched for. The folder row is there because directories
    // usually carry execute permission, so testing that bit alone would accept one.
    const Case refused[] = {
        {"relative", "browser"},
        {"missing", dir + "/none"},
        {"not executable", dir + "/plain"},
        {"folder", dir + "/folder"},
        {"empty", ""},
    };
    RecordingOpener opener;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(platform::LaunchProgram(c.program.c_str(), "https://example.com/"), SE_ERR_FNF);
    }
    // The recorder lives across the whole loop, so this one check covers all the refusals.
    EXPECT_TRUE(opener.calls.empty());
}

// A program a link names starts with its arguments as a vector after one
// question that shows them; anything else is refused without a question.
TEST(Opener, ProgramStartsWithItsArgumentsAfterOneYes)
{
    const std::string dir = testenv::MakeTempDir("opener-start");
    const std::string program = dir + "/tool";
    testenv::WriteFile(program, "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    testenv::WriteFile(dir + "/app.desktop", "[Desktop Entry]\n");
    testenv::WriteFile(dir + "/notes.txt", "x");

    // Text a shell would run or expand, a "~" that must stay a "~", and a line break inside an
    // argument. All three have to arrive byte for byte.
    const std::vector<CString> hostile{"$(touch pwned); `id` | cat *", "~/a b", "x\ny"};
    struct Row {
        const char* id;
        CString program;
        std::vector<CString> arguments;
        int answer;
        int result;
        std::vector<std::string> argv;  // recorded when launched
    };
    // An empty last column means no launch. A desktop entry goes to xdg-open and its "-x" is
    // dropped, though the question still shows it. notes.txt exists but is no program and gives
    // SE_ERR_NOASSOC, whereas a missing, relative, drive or share name gives SE_ERR_FNF.
    const Row rows[] = {
        {"yes",
         program.c_str(),
         hostile,
         IDYES,
         platform::kOpenLaunched,
         {program, "$(touch pwned); `id` | cat *", "~/a b", "x\ny"}},
        {"no", program.c_str(), hostile, IDNO, platform::kOpenDeclined, {}},
        {"backslashes", ProgramPath(program), {"-v"}, IDYES, platform::kOpenLaunched, {program, "-v"}},
        {"file url", CString(("file://" + program).c_str()), {}, IDYES, platform::kOpenLaunched, {program}},
        {"desktop entry takes no arguments",
         (dir + "/app.desktop").c_str(),
         {"-x"},
         IDYES,
         platform::kOpenLaunched,
         {"xdg-open", dir + "/app.desktop"}},
        {"not a program", (dir + "/notes.txt").c_str(), {"-x"}, kNotAsked, SE_ERR_NOASSOC, {}},
        {"missing", (dir + "/none").c_str(), {}, kNotAsked, SE_ERR_FNF, {}},
        {"relative", "tool", {}, kNotAsked, SE_ERR_FNF, {}},
        {"drive", "C:\\tool.exe", {}, kNotAsked, SE_ERR_FNF, {}},
        {"share", "\\\\host\\tool.exe", {}, kNotAsked, SE_ERR_FNF, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        AnsweringUser user(row.answer == kNotAsked ? IDNO : row.answer);
        EXPECT_EQ(platform::StartProgram(row.program, row.arguments), row.result);
        if (row.answer == kNotAsked) {
            EXPECT_TRUE(user.prompts.empty());
        } else {
            ASSERT_EQ(user.prompts.size(), 1u);
            EXPECT_EQ(user.types[0] & MB_DEFMASK, MB_DEFBUTTON2);
            // Each argument on a line of its own, control characters shown
            // as '?'.
            for (const CString& argument : row.arguments) {
                // For "x\ny" the prompt has to hold "x?y" on one line. Shown raw, the break would
                // make one argument look like two lines of the question.
                CString shown = argument;
                shown.Replace("\n", "?");
                EXPECT_GE(user.prompts[0].Find("\n    " + shown), 0) << user.prompts[0];
            }
        }
        if (row.argv.empty()) {
            EXPECT_TRUE(opener.calls.empty());
        } else {
            ASSERT_EQ(opener.calls.size(), 1u);
            // Here the program itself is the first element, without xdg-open. The argument with
            // the line break is compared in its original form: the '?' belongs to the prompt only.
            EXPECT_EQ(opener.calls[0], row.argv);
        }
    }
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
}

// The browser the user chose gets an address by the opener's rules: web
// addresses at once as one argument, other schemes after a Yes.
TEST(Opener, ChosenProgramFollowsTheSchemeRules)
{
    const std::string dir = testenv::MakeTempDir("opener-browser");
    const std::string browser = dir + "/browser";
    testenv::WriteFile(browser, "#!/bin/sh\n");
    ::chmod(browser.c_str(), 0755);
    struct Row {
        const char* id;
        CString address;
        int answer;
        int result;
    };
    // A blank does not stop a web address from opening at once. A mailto address with an attach
    // field is asked about here too, and "page.html", which has no scheme, is refused as a
    // relative path.
    const Row rows[] = {
        {"web with blanks", "http://example.org/a b?q=x y", kNotAsked, platform::kOpenLaunched},
        {"script no", "javascript:alert(1)", IDNO, platform::kOpenDeclined},
        {"other scheme yes", "smb://host/share", IDYES, platform::kOpenLaunched},
        {"mail attachment no", "mailto:a@b.org?attach=/etc/passwd", IDNO, platform::kOpenDeclined},
        {"relative path", "page.html", kNotAsked, SE_ERR_FNF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        AnsweringUser user(row.answer == kNotAsked ? IDNO : row.answer);
        EXPECT_EQ(platform::OpenWithProgram(browser.c_str(), row.address), row.result);
        // Exact on both sides: no box for web addresses and refusals, and one box, not two, where
        // a question is due.
        EXPECT_EQ(user.prompts.size(), row.answer == kNotAsked ? 0u : 1u);
        if (row.result == platform::kOpenLaunched) {
            ASSERT_EQ(opener.calls.size(), 1u);
            // The chosen browser takes the place of xdg-open as the first element, and the address
            // with its blanks stays a single argument.
            const std::vector<std::string> expected{browser, std::string(row.address)};
            EXPECT_EQ(opener.calls[0], expected);
        } else {
            EXPECT_TRUE(opener.calls.empty());
        }
    }
}
