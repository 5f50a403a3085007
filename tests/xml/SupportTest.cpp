// The exchange's support code: base64, escaping and conversion, cell value
// forms, number forms, exception texts, the get-or-create lists and the
// parse log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cells/TypedCells.h"
#include "platform/base/CodePage.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/TestEnv.h"
#include "xml/Base64.h"
#include "xml/PtrVector.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlLog.h"
#include "xml/XmlNumbers.h"
#include "xml/XmlText.h"

namespace {

// Checks each support class on its own through tables of input and expected output; a failed
// EXPECT does not stop the rows after it. Encode and DecodedBase64 hide the coder's raw buffers,
// so the base64 tests compare plain strings. The code page and XDG_STATE_HOME belong to the whole
// process, so the tests that change them put them back at the end. The log tests work on real
// files, in a temporary folder that the fixture makes for each test.
std::string Encode(const std::string& bytes)
{
    CBase64 coder;
    std::string out(CBase64::EncodedSize(bytes.size()), '\0');
    out.resize(coder.Encode(reinterpret_cast<const uint8_t*>(bytes.data()), out.data(), bytes.size()));
    return out;
}

// The decoded bytes, or "<0>" when the decoder answers 0.
std::string DecodedBase64(const std::string& text)
{
    CBase64 coder;
    std::vector<uint8_t> out(CBase64::DecodedCapacity(text.size()));
    // Decode gets no length, so the text ends at its zero byte. The count it returns is the only
    // signal: empty input and refused input both answer 0, which is why the table expects "<0>"
    // for "" as well.
    const std::size_t n = coder.Decode(text.c_str(), out.data());
    if (n == 0)
        return "<0>";
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(Base64, EncodesGroupsAndPadding)
{
    // The last row gives its length because a string made from the bare literal would end at the
    // zero byte. Its bits ff 00 80 split into the six-bit values 63, 48, 2 and 0, which are
    // "/wCA".
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""}, {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {std::string("\xff\x00\x80", 3), "/wCA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.bytes), c.text) << c.bytes;
    // A full payload line: 80 bytes, 108 characters, one "=" at the end.
    const std::string line = Encode(std::string(80, 'x'));
    // 80 bytes are 26 groups of three and two bytes over: 27 groups of four characters make 108,
    // and the two spare bytes fill three characters and leave one "=".
    EXPECT_EQ(line.size(), 108u);
    EXPECT_EQ(line.back(), '=');
    EXPECT_NE(line[106], '=');
}

TEST(Base64, DecodesPiecesAndRefusesWhatIsNotBase64)
{
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"QUJD", "ABC"},
        {"QQ==", "A"},
        {"QQ==QkM=", "ABC"},  // pieces padded on their own
        {"QUJD\r\nQUJD", "ABCABC"},
        {"QU JD\tQUJD", "ABCABC"},
        {"QU*D", "<0>"},
        {"", "<0>"},
        {"QUJD\r\n", "<0>"},  // blanks after the last group
        {"QUJ", "<0>"},       // a last group cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodedBase64(c.text), c.bytes) << c.text;
}

TEST(Base64, RoundTripsEveryByte)
{
    // 256 bytes are 85 groups of three and one byte over, so the round trip also passes through a
    // "==" ending, and byte 0 must survive inside the data.
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(DecodedBase64(Encode(bytes)), bytes);
}

TEST(XmlText, EscapeTable)
{
    // A carriage return has to become a character reference, because an XML parser turns a literal
    // "\r\n" into "\n". Tab and line feed are legal and stay as they are; the other control
    // characters below 0x20 are dropped, since XML 1.0 does not allow them.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"R&D <1>", "R&amp;D &lt;1&gt;"},
        {"\"a\" 'b'", "&quot;a&quot; &apos;b&apos;"},
        {"tab\there", "tab\there"},
        {"line\nfeed", "line\nfeed"},
        {"cr\r\nlf", "cr&#13;\nlf"},
        {"form\ffeed", "formfeed"},
        {std::string("nul\0x\x01\x08\x0b\x0e\x1f|", 12), "nulx|"},
        {"\xc3\xbc", "\xc3\xbc"},
        {"\x7f", "\x7f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlEscape(c.in), c.out) << c.in;
}

TEST(XmlText, ProgramTextBecomesUtf8InTheCodePage)
{
    platform::SetProcessCodePage(1252);
    EXPECT_EQ(ToXmlText("Gr\xfc\xdf <x>"), "Gr\xc3\xbc\xc3\x9f &lt;x&gt;");
    EXPECT_EQ(ToXmlText(""), "");
    EXPECT_EQ(FromXmlText("Gr\xc3\xbc\xc3\x9f"), CString("Gr\xfc\xdf"));
    EXPECT_EQ(FromXmlText(""), CString());
    // Under 1251 the bytes c4 and e0 are the Cyrillic letters U+0414 and U+0430, so the conversion
    // has to follow the code page set at the time of the call, not the first one it saw.
    platform::SetProcessCodePage(1251);
    EXPECT_EQ(ToXmlText("\xc4\xe0"), "\xd0\x94\xd0\xb0");
    platform::SetProcessCodePage(0);
}

TEST(XmlText, CellValueForms)
{
    // The forms are plain values, not XML: "Menu <1>" comes back unescaped. A double carries ten
    // decimals, byte 200 must not turn negative, and the flag that was never set reads as FALSE.
    CDoubleCell dbl;
    dbl.SetValue(2.5);
    CIntCell integer;
    integer.SetValue(-7);
    CByteCell byte;
    byte.SetValue(200);
    CBoolCell flag;
    flag.SetValue(1);
    CBoolCell off;
    CStringCell text;
    text.SetString("Menu <1>");
    CStringCell empty;
    const struct {
        const CCell* cell;
        const char* text;
    } cases[] = {
        {&dbl, "2.5000000000"}, {&integer, "-7"},    {&byte, "200"}, {&flag, "TRUE"},
        {&off, "FALSE"},        {&text, "Menu <1>"}, {&empty, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCellValue(*c.cell), c.text);
}

TEST(XmlNumbers, FormsIgnoreTheLocale)
{
    // Declared ahead of the conversions so that it covers them all. The C library's number output
    // follows the locale's decimal point, so a conversion that relied on it would show a comma
    // here.
    CNumericLocale comma(kCommaLocale);
    const struct {
        double value;
        const char* general;
        const char* fixed;
    } cases[] = {
        {2100.0, "2100", "2100.0000000000"},
        {0.25, "0.25", "0.2500000000"},
        {-1.5, "-1.5", "-1.5000000000"},
        {1234567.0, "1.23457e+006", "1234567.0000000000"},
    };
    // The general form keeps six significant digits, so 1234567 rounds to 1.23457, and its
    // exponent has three digits where the C library here writes two ("e+06").
    for (const auto& c : cases) {
        std::string general;
        xmlform::AppendGeneral(general, c.value);
        EXPECT_EQ(general, c.general);
        std::string fixed;
        xmlform::AppendFixed10(fixed, c.value);
        EXPECT_EQ(fixed, c.fixed);
    }
    std::string rgb;
    // The lowest byte is red: 0x11 is 17, 0x22 is 34 and 0x33 is 51.
    xmlform::AppendRgb(rgb, 0x00332211);
    EXPECT_EQ(rgb, "RGB(17,34,51)");
}

TEST(XmlExceptions, TextIsCutAtACharacterBoundary)
{
    // The limit is 255 bytes. In the second row a cut there would leave the lone lead byte c3 at
    // the end, so the cut moves back to 254. The byte fc cannot start a UTF-8 letter, so the 8-bit
    // row keeps the full 255.
    const struct {
        std::string text;
        std::size_t kept;
    } cases[] = {
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + "\xc3\xbc", 254},      // a two-byte letter across the limit
        {std::string(253, 'a') + "\xc3\xbc", 255},      // one that just fits
        {std::string(253, 'a') + "\xe2\x82\xac", 253},  // a three-byte sign across it
        {std::string(254, 'a') + "\xfc\xfc", 255},      // 8-bit text: every byte a letter
        {"short", 5},
    };
    for (const auto& c : cases) {
        const ErrOpenFile e(c.text.c_str(), 7);
        EXPECT_EQ(std::string(e.GetText()), c.text.substr(0, c.kept));
        EXPECT_EQ(e.GetCode(), 7);
    }
    try {
        throw ErrMemAlloc();
    } catch (const base_excp& e) {
        EXPECT_STREQ(e.GetText(), "");
        EXPECT_EQ(e.GetCode(), 0);
    }
}

TEST(PtrVector, GetOrCreate)
{
    CStringVector strings;
    // Asking for index 5 grows the list to six slots but creates just that one string; slots 0 to
    // 4 stay null, and Find reports them without filling them.
    strings.GetStringAt(5) = "five";
    EXPECT_EQ(strings.GetSize(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(strings.Find(i), nullptr);
    EXPECT_EQ(*strings.Find(5), CString("five"));
    EXPECT_EQ(strings.GetStringAt(5), CString("five"));
    // Reading an empty slot through GetStringAt creates an empty string in it, with the size
    // unchanged.
    EXPECT_EQ(strings.GetStringAt(2), CString());
    EXPECT_EQ(strings.GetSize(), 6u);
    EXPECT_THROW(strings.GetStringAt(-1), ErrMemAlloc);

    CHyperlinkVector links;
    links.GetHyperlinkAt(1).m_strAddress = "a.tvd";
    EXPECT_EQ(links.GetSize(), 2u);
    EXPECT_EQ(links.Find(0), nullptr);
    EXPECT_EQ(links.GetHyperlinkAt(1).m_strAddress, CString("a.tvd"));
}

// Points XDG_STATE_HOME at a "state" subfolder that does not exist yet, so the log has to make its
// own folder and the user's real logs stay untouched.
class XmlLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strState = testenv::MakeTempDir("xml-log-state");
        // The old value is copied before setenv runs, as the pointer from getenv may not outlive
        // the change. The flag tells a variable that was empty from one that was not set.
        const char* pszOld = std::getenv("XDG_STATE_HOME");
        m_bHadOld = pszOld != nullptr;
        if (m_bHadOld)
            m_strOld = pszOld;
        ::setenv("XDG_STATE_HOME", (m_strState + "/state").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_bHadOld)
            ::setenv("XDG_STATE_HOME", m_strOld.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    std::string m_strState;
    std::string m_strOld;
    bool m_bHadOld = false;
};

TEST_F(XmlLogTest, WritesInTheStateFolderMadeWhenMissing)
{
    CXMLLog log;
    ASSERT_TRUE(log.Start(CXMLLog::kLogName));
    const std::string path = m_strState + "/state/kestrav/_xmlparse.log";
    EXPECT_EQ(log.GetPath(), path);
    log << "WARNING: x.Line: " << 3 << "\r\n";
    // A null name leaves an open log as it is.
    EXPECT_FALSE(log.Start(nullptr));
    EXPECT_TRUE(log.IsOpen());
    log.Finish();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(testenv::ReadFile(path),
              "------------------------- Start logging -------------------------\r\n"
              "WARNING: x.Line: 3\r\n"
              "------------------------- Finish logging ------------------------\r\n");
    log << "after";  // a closed log takes nothing
}

TEST_F(XmlLogTest, FallsBackToNumberedNames)
{
    // Folder also makes the directory: the mkdir calls below add one level each and would fail
    // without it.
    const std::string folder = CXMLLog::Folder();
    ASSERT_FALSE(folder.empty());
    // Folders in the way of the first names.
    for (const char* pszName : {"_xmlparse.log", "0xmlparse.log", "1xmlparse.log"})
        ASSERT_EQ(::mkdir((folder + "/" + pszName).c_str(), 0700), 0);
    const char szName[] = "_xmlparse.log";
    CXMLLog log;
    // The fallback replaces the first character of the name with a digit, counting up from 0. With
    // "_", "0" and "1" blocked by folders, which cannot be opened for writing, "2" is the first to
    // work.
    ASSERT_TRUE(log.Open(szName));
    EXPECT_EQ(log.GetPath(), folder + "/2xmlparse.log");
    EXPECT_STREQ(szName, "_xmlparse.log");  // the caller's name is its own
    log.Close();
    // Every name taken: the log stays closed and takes nothing.
    for (char c = '2'; c <= '9'; ++c) {
        // The file "2xmlparse.log" from the first half has to go before a folder can take its
        // name; for the other digits there is nothing to remove.
        const std::string name = folder + "/" + c + "xmlparse.log";
        ::unlink(name.c_str());
        ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
    }
    EXPECT_FALSE(log.Open(szName));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.Open(nullptr));
}

}  // namespace
