// What ends a parse early: malformed text, files that cannot be read, limits,
// and every failure a handler or the builder throws; the record each leaves,
// the message the user reads and the parse log.
#include <new>
#include <string>

#include "platform/host/TestDriver.h"
#include "resources/XmlIds.h"
#include "tests/support/TestEnv.h"
#include "tests/xml/XmlReadFixture.h"
#include "xml/XmlArch.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlLog.h"

namespace xmltest {
namespace {

using ReaderErrors = XmlReadFixture;

const std::string kTitle = "<DocumentProperties><Title>T</Title></DocumentProperties>";

struct MalformedCase {
    const char* name;
    std::string text;
    const char* message;  // a part of the parser's message
    int nLine;
};

TEST_F(ReaderErrors, MalformedTextStopsAtTheFirstError)
{
    const MalformedCase cases[] = {
        {"MismatchedEnd", Doc("<Pages>\n<Page>\n</Pages>"), "mismatch", 5},
        {"TwoRoots", Doc("") + "<TavolenDocument/>", "Extra content", 5},
        {"BadAttribute", Doc("<Pages><Page ID=1/></Pages>"), "AttValue", 3},
        {"UnknownEncoding", "<?xml version='1.0' encoding='X-NONE'?><TavolenDocument/>", "encoding", 1},
        {"UndeclaredEntity", Doc("<DocumentProperties><Title>&nope;</Title></DocumentProperties>"), "nope",
         3},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        builder.calls.clear();
        Parse(c.text);
        EXPECT_FALSE(result.bOk);
        EXPECT_EQ(result.error.kind, XmlErrorKind::Fatal);
        EXPECT_NE(result.error.text.find(c.message), std::string::npos) << result.error.text;
        EXPECT_EQ(result.error.nLine, c.nLine) << result.error.text;
        CString message = ParseErrorMessage(result.error, strPath);
        const std::string expected = "XML parsing was terminated.\nCause: " + result.error.text + " Line "
            + std::to_string(c.nLine) + "  (\"/tmp/in.tvx\").";
        EXPECT_EQ(std::string(message), expected);
    }
}

// A file that stops inside its document, wherever it was cut, is told as a
// file that ends early, at the line where it stops, not by what the parser
// makes of the last bytes; text after a closed document is still an error of
// its own.
TEST_F(ReaderErrors, AFileCutShortEndsEarly)
{
    const std::string whole = Doc(kTitle);
    const std::size_t cuts[] = {80, whole.find("<Title>") + 3, whole.find("</TavolenDocument>"),
                                whole.find("</TavolenDocument>") + 5, whole.size() - 2};
    for (std::size_t nCut : cuts) {
        SCOPED_TRACE(nCut);
        Parse(whole.substr(0, nCut));
        EXPECT_FALSE(result.bOk);
        EXPECT_EQ(result.error.kind, XmlErrorKind::EndsEarly) << result.error.text;
        const std::string message = static_cast<LPCTSTR>(ParseErrorMessage(result.error, strPath));
        EXPECT_EQ(message.find("/tmp/in.tvx\nends early (after line "), 0u) << message;
        EXPECT_EQ(message.find("Extra content"), std::string::npos) << message;
    }
}

// Bytes the declared encoding cannot convert: the parser refuses the piece
// without calling back, and the parse ends all the same.
TEST_F(ReaderErrors, AnInputTheEncodingCannotConvertEndsTheParse)
{
    // The fuzz target's find: its first byte sets the pieces (256 bytes).
    const std::string text = testenv::ReadFile(
        testenv::DataPath("malformed/XmlReader/crash-a4ecbc44ae621c0307ff7940333144470c8fd42f"));
    ASSERT_GT(text.size(), 1u);
    Parse(text.substr(1), 256);
    EXPECT_FALSE(result.bOk);
    EXPECT_EQ(result.error.kind, XmlErrorKind::Fatal);
    EXPECT_NE(result.error.text.find("conversion failed"), std::string::npos) << result.error.text;
}

// No handler runs after the error.
TEST_F(ReaderErrors, NothingRunsAfterTheError)
{
    Parse(Doc("<Pages>\n<Page Name='a'/><Page Name='b'></Pages><Pages><Page Name='c'/></Pages>"));
    EXPECT_FALSE(result.bOk);
    EXPECT_EQ(builder.Calls({"BeginPage"}), std::vector<std::string>({"BeginPage(a, -)", "BeginPage(b, -)"}));
}

TEST_F(ReaderErrors, AFileThatCannotBeReadIsNamedWithItsCause)
{
    const std::string dir = testenv::MakeTempDir("unreadable");
    testenv::WriteFile(dir + "/empty.tvx", "");
    struct Case {
        std::string path;
        const char* cause;
    } cases[] = {
        {dir + "/empty.tvx", "the file is empty"},
        {dir + "/missing.tvx", "No such file or directory"},
        {dir, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        result = ParseXmlFile(c.path.c_str(), builder, CXMLLog::Get());
        EXPECT_FALSE(result.bOk);
        EXPECT_EQ(result.error.kind, XmlErrorKind::File);
        EXPECT_EQ(result.error.nLine, 0);
        EXPECT_EQ(std::string(ParseErrorMessage(result.error, c.path.c_str())),
                  "XML parsing was terminated.\nCause: " + std::string(c.cause) + " Line 0  (\"" + c.path
                      + "\").");
        EXPECT_EQ(LogText(),
                  "------------------------- Start logging -------------------------\r\n"
                  "Break on error at line 0\r\n"
                  "------------------------- Finish logging ------------------------\r\n");
    }
}

TEST_F(ReaderErrors, AFileReadsAsItsText)
{
    const std::string dir = testenv::MakeTempDir("file");
    const std::string text = Doc(kTitle + "<Pages><Page ID='3' Name='P'/></Pages>");
    testenv::WriteFile(dir + "/in.tvx", text);
    for (const std::size_t nPiece : {3u, 65536u}) {
        CRecordingXmlBuilder fromFile;
        XmlParseOptions parse;
        parse.nPiece = nPiece;
        result = ParseXmlFile((dir + "/in.tvx").c_str(), fromFile, CXMLLog::Get(), parse);
        ASSERT_TRUE(result.bOk) << result.error.text;
        builder.calls.clear();
        Parse(text);
        EXPECT_EQ(fromFile.calls, builder.calls);
    }
}

// Texts and payloads are bounded; past the bound the parse ends naming it.
TEST_F(ReaderErrors, LongTextsEndTheParseNamingTheLimit)
{
    options.nTextLimit = 1000;
    const std::string longText(1001, 'A');
    struct Case {
        const char* name;
        std::string body;
        const char* text;
    } cases[] = {
        {"ElementText", "<DocumentProperties><Title>" + longText + "</Title></DocumentProperties>",
         "Text longer than 1000 bytes"},
        {"Payload", "<Pages><Page><Shapes><Shape Type='OleObj'><OleData>" + longText + "</OleData></Shape>",
         "Binary data longer than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parse(Doc(c.body), 100);
        EXPECT_FALSE(result.bOk);
        EXPECT_EQ(result.error.kind, XmlErrorKind::Family);
        EXPECT_EQ(result.error.text, c.text);
        EXPECT_EQ(std::string(ParseErrorMessage(result.error, strPath)), std::string(c.text) + ".");
    }
    // Within the bound both are read.
    Parse(Doc("<DocumentProperties><Title>" + std::string(1000, 'B') + "</Title></DocumentProperties>"));
    EXPECT_TRUE(result.bOk);
}

// The parser's own bound on an attribute's length ends the parse cleanly.
TEST_F(ReaderErrors, ATenMegabyteAttributeEndsTheParse)
{
    Parse(Doc("<Pages><Page Name='" + std::string(10 << 20, 'n') + "'/></Pages>"));
    EXPECT_FALSE(result.bOk);
    EXPECT_EQ(result.error.kind, XmlErrorKind::Fatal);
    EXPECT_TRUE(builder.Calls({"BeginPage"}).empty());
}

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    XmlErrorKind kind;
    const char* message;
    UINT nIcon;
};

// Whatever a builder throws inside a callback is kept and answered after
// the parser has returned, as the message of its family.
TEST_F(ReaderErrors, AFailureInsideACallbackEndsTheParseWithItsMessage)
{
    const ThrowCase cases[] = {
        {"Corrupt", [] { throw ErrCorrupt("broken"); }, XmlErrorKind::Corrupt, "Occure an error.\n broken.",
         MB_ICONHAND},
        {"MemAlloc", [] { throw ErrMemAlloc(); }, XmlErrorKind::MemAlloc,
         "Memory allocation error! Parser will terminate.", MB_ICONWARNING},
        {"BadAlloc", [] { throw std::bad_alloc(); }, XmlErrorKind::MemAlloc,
         "Memory allocation error! Parser will terminate.", MB_ICONWARNING},
        {"Internal", [] { throw ErrInternalError("no page"); }, XmlErrorKind::Internal,
         "Occur to an internal error.\nDescription:no page.", MB_ICONHAND},
        {"Family", [] { throw ErrWriteFile("bad section"); }, XmlErrorKind::Family, "bad section.",
         MB_ICONHAND},
        {"Fatal", [] { throw ErrFatalError("stop", 7); }, XmlErrorKind::Fatal,
         "XML parsing was terminated.\nCause: stop Line 7  (\"/tmp/in.tvx\").", MB_ICONHAND},
        {"Other", [] { throw 1; }, XmlErrorKind::Other,
         "Occur to a critical error when \nparsing in a process.", MB_ICONHAND},
    };
    platform::CTestDriver driver;
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        builder.calls.clear();
        builder.hook = [&](const std::string& op) {
            if (op == "SetTitle")
                c.raise();
        };
        Parse(Doc(kTitle + "\n<Pages><Page/></Pages>"), 5);
        EXPECT_FALSE(result.bOk);
        EXPECT_EQ(result.error.kind, c.kind);
        EXPECT_TRUE(builder.Calls({"BeginPage"}).empty()) << "the parse stopped";
        EXPECT_EQ(LogText().substr(LogText().find("Break")),
                  "Break on error at line " + std::to_string(result.error.nLine)
                      + "\r\n------------------------- Finish logging ------------------------\r\n");
        int nBoxes = 0;
        driver.AnswerMessageBox([&](const CString& text, const CString& caption, UINT type) {
            ++nBoxes;
            EXPECT_EQ(std::string(text), c.message);
            EXPECT_EQ(std::string(caption), "XML parser");
            EXPECT_EQ(type & MB_ICONMASK, c.nIcon);
            return IDOK;
        });
        ReportParseError(result.error, strPath);
        EXPECT_EQ(nBoxes, 1);
    }
}

// A failure in the document element's start, before any other element.
TEST_F(ReaderErrors, AFailureCreatingTheDocumentEndsTheParse)
{
    builder.hook = [](const std::string& op) {
        if (op == "CreateNewDocument")
            throw ErrMemAlloc();
    };
    Parse(Doc(kTitle));
    EXPECT_EQ(result.error.kind, XmlErrorKind::MemAlloc);
    EXPECT_EQ(result.error.nLine, 2);
    EXPECT_TRUE(builder.Calls({"SetTitle", "EndDocument"}).empty());
}

// The exchange object's entry shows the failure and keeps the counters.
TEST_F(ReaderErrors, TheImportEntryShowsTheFailure)
{
    const std::string dir = testenv::MakeTempDir("entry");
    testenv::WriteFile(dir + "/bad.tvx", Doc("<Bogus/><Pages>"));
    platform::CTestDriver driver;
    int nBoxes = 0;
    driver.AnswerMessageBox([&](const CString& text, const CString& caption, UINT) {
        ++nBoxes;
        EXPECT_EQ(std::string(caption), "XML parser");
        EXPECT_NE(std::string(text).find(dir + "/bad.tvx"), std::string::npos) << std::string(text);
        return IDOK;
    });
    CXMLArch arch;
    EXPECT_FALSE(arch.ParseFile((dir + "/bad.tvx").c_str(), builder));
    EXPECT_EQ(nBoxes, 1);
    EXPECT_EQ(arch.GetParseResult().error.kind, XmlErrorKind::Fatal);
    EXPECT_EQ(arch.GetParseResult().nInvalidObjects, 1);

    testenv::WriteFile(dir + "/good.tvx", Doc(kTitle));
    EXPECT_TRUE(arch.ParseFile((dir + "/good.tvx").c_str(), builder));
    EXPECT_EQ(arch.GetParseResult().nInvalidObjects, 0);
}

}  // namespace
}  // namespace xmltest
