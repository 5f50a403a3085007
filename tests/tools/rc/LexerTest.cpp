// The tokenizer of the resource compiler: string escapes and literals,
// numbers, and the UTF-8 check of texts.
#include "tools/rc/Lexer.h"

#include <gtest/gtest.h>

#include "tools/rc/Emitter.h"

namespace {

const krc::SourceLocation kWhere{"t.rc", 7};

std::string Decode(const std::string& literal)
{
    std::vector<krc::Token> tokens = krc::TokenizeLine(literal, kWhere);
    EXPECT_EQ(tokens.size(), 1u);
    if (tokens.size() != 1 || tokens[0].kind != krc::TokenKind::String)
        return "<not one string>";
    return tokens[0].text;
}

std::string ErrorOf(const std::string& line)
{
    try {
        krc::TokenizeLine(line, kWhere);
    } catch (const krc::CompileError& e) {
        return e.what();
    }
    return "";
}

TEST(KrcLexer, StringEscapes)
{
    struct Case {
        const char* id;
        const char* literal;
        std::string expected;
    };
    const Case cases[] = {
        {"doubled-quote", R"("say ""hi""")", "say \"hi\""},
        {"backslash-quote", R"("a\"b")", "a\"b"},
        {"newline", R"("a\nb")", "a\nb"},
        {"tab", R"("a\tb")", "a\tb"},
        {"return", R"("a\rb")", "a\rb"},
        {"bell", R"("\a")", "\a"},
        {"backslash", R"("C:\\dir")", "C:\\dir"},
        {"octal-three", R"("\101B")", "AB"},
        {"octal-stops-after-three", R"("\1012")", "A2"},
        {"octal-short", R"("\7x")", std::string("\7x")},
        {"octal-zero", R"("a\0b")", std::string("a\0b", 3)},
        {"hex-two", R"("\x41")", "A"},
        {"hex-stops-after-two", R"("\x414")", "A4"},
        {"hex-byte", R"("\xe9")", "\xe9"},
        {"unknown-kept", R"("\q\d")", "\\q\\d"},
        {"utf8-passes", "\"caf\xc3\xa9\"", "caf\xc3\xa9"},
        {"empty", R"("")", ""},
        {"only-quote", R"("""")", "\""},
        {"wide-plain", R"(L"abc")", "abc"},
        {"wide-hex-is-character", R"(L"\x00e9")", "\xc3\xa9"},
        {"wide-hex-four", R"(L"\x263A!")", "\xe2\x98\xba!"},
        {"wide-octal-is-character", R"(L"\351")", "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Decode(c.literal), c.expected);
    }
}

TEST(KrcLexer, TokensOfALine)
{
    std::vector<krc::Token> tokens = krc::TokenizeLine("IDS_A, (0x10|2L) \"t\" <<>=&&", kWhere);
    std::vector<std::string> texts;
    for (const krc::Token& t : tokens)
        texts.push_back(t.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"IDS_A", ",", "(", "0x10", "|", "2L", ")", "t", "<<", ">=", "&&"}));
    EXPECT_EQ(tokens[3].number, 16u);
    EXPECT_EQ(tokens[5].number, 2u);
    EXPECT_EQ(tokens[7].kind, krc::TokenKind::String);
    EXPECT_EQ(tokens[0].location.line, 7);
}

TEST(KrcLexer, Numbers)
{
    struct Case {
        const char* id;
        const char* text;
        uint32_t value;
    };
    const Case cases[] = {
        {"decimal", "33254", 33254},         {"hex-lower", "0x1f", 31},
        {"hex-upper", "0XFF", 255},          {"long-suffix", "10L", 10},
        {"unsigned-long", "7ul", 7},         {"largest", "0xFFFFFFFF", 0xFFFFFFFFu},
        {"leading-zero-decimal", "010", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<krc::Token> tokens = krc::TokenizeLine(c.text, kWhere);
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0].kind, krc::TokenKind::Number);
        EXPECT_EQ(tokens[0].number, c.value);
    }
}

TEST(KrcLexer, FaultsNameTheLine)
{
    struct Case {
        const char* id;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"unterminated", "IDS_A \"open", "unterminated string literal"},
        {"unterminated-after-backslash", "\"open\\", "unterminated string literal"},
        {"hex-without-digits", "\"\\xg\"", "\\x used with no following hex digits"},
        {"too-large", "0x100000000", "does not fit in 32 bits"},
        {"bad-digits", "12ab", "malformed number '12ab'"},
        {"bad-hex", "0x", "malformed number '0x'"},
        {"stray-character", "IDS_A @", "unexpected character '@'"},
        {"stray-byte", "\xc3\xa9", "unexpected character 'byte 195'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string error = ErrorOf(c.line);
        EXPECT_EQ(error.rfind("t.rc:7: error: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(KrcLexer, Utf8Check)
{
    struct Case {
        const char* id;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"ascii", "abc", true},
        {"two-byte", "\xc3\xa9", true},
        {"three-byte", "\xe2\x82\xac", true},
        {"four-byte", "\xf0\x9f\x98\x80", true},
        {"nul", std::string("a\0b", 3), true},
        {"lone-continuation", "\x80", false},
        {"latin1-byte", "caf\xe9", false},
        {"truncated", "\xe2\x82", false},
        {"overlong", "\xc0\x80", false},
        {"surrogate", "\xed\xa0\x80", false},
        {"past-max", "\xf4\x90\x80\x80", false},
        {"bad-lead", "\xf8\x88\x80\x80\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(krc::IsValidUtf8(c.bytes), c.valid);
    }
}

// The emitter's literals are also valid script literals: decoding one gives
// back exactly the bytes it was made from, for every byte value.
TEST(KrcLexer, EmittedLiteralsRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    all += "?\?=\"\\";  // "??=" would be a trigraph
    std::string literal = krc::CppStringLiteral(all);
    for (char c : literal)
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "non-printable character in the emitted literal";
    EXPECT_EQ(literal.find("??"), std::string::npos) << "a trigraph in the emitted literal";
    EXPECT_EQ(Decode(literal), all);
}

}  // namespace
