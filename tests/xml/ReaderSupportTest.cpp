// The reader's own containers and text rules: the element dictionary, the
// payload buffer and its base64 decoding, the boolean and number rules.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xml/XmlExceptions.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlPayload.h"
#include "xml/XmlTagDictionary.h"

namespace {

// Both handlers are empty because the tests need just their addresses, to tell which of two
// registrations was kept.
void StartA(CXMLReader&, XmlTag, const XmlAttributes&)
{
}
void StartB(CXMLReader&, XmlTag, const XmlAttributes&)
{
}

TEST(ReaderDictionary, KeepsTheFirstRecordOfAName)
{
    CTagDictionary tags(512);
    EXPECT_TRUE(tags.Register(XmlTag::Title, StartA, nullptr));
    // A second registration is refused, not taken as a replacement. Whoever wants another handler
    // for a tag has to register it first.
    EXPECT_FALSE(tags.Register(XmlTag::Title, StartB, nullptr));
    ASSERT_NE(tags.Lookup("Title"), nullptr);
    // The refusal alone would not show that the record was left untouched, so the handler and the
    // count are looked at as well.
    EXPECT_EQ(tags.Lookup("Title")->pStart, StartA);
    EXPECT_EQ(tags.GetCount(), 1u);
}

// Names differing only in case, names sharing a bucket, and a lookup after
// the cached record: each finds its own.
TEST(ReaderDictionary, FindsEveryNameExactly)
{
    CTagDictionary tags(1);  // one bucket: every name in one chain
    RegisterTags(tags);
    EXPECT_GT(tags.GetCount(), 20u);
    // Tag ids run from 1 to kXmlTagCount without gaps, which is what makes the cast valid.
    for (int n = 1; n <= kXmlTagCount; ++n) {
        const XmlTag tag = static_cast<XmlTag>(n);
        const CTagRecord* pRecord = tags.Lookup(XmlTagName(tag));
        // A tag without a handler of its own may be missing from the dictionary. One that is found
        // must carry its own id, or the chain has answered with a neighbour.
        if (pRecord) {
            EXPECT_EQ(pRecord->tag, tag) << XmlTagName(tag);
        }
    }
    // The whole name has to match, with its case and its length: a trailing blank or an empty name
    // finds nothing.
    EXPECT_NE(tags.Lookup("Shape"), nullptr);
    EXPECT_EQ(tags.Lookup("shape"), nullptr);
    EXPECT_EQ(tags.Lookup("SHAPE"), nullptr);
    EXPECT_EQ(tags.Lookup("Shape "), nullptr);
    EXPECT_EQ(tags.Lookup(""), nullptr);
    // One name is the beginning of the other, and they are asked for back to back, so neither a
    // shared prefix nor the previous hit may answer.
    EXPECT_EQ(tags.Lookup("Shapes")->tag, XmlTag::Shapes);
    EXPECT_EQ(tags.Lookup("Shape")->tag, XmlTag::Shape);
}

// Each step shifts the hash and mixes in the next byte, by one bit in Hash and by three in Hash2.
// "AB" gives 0x82 ^ 0x42 = 0xC0 in the first and 0x208 ^ 0x42 = 0x24A in the second. Byte 0xFF
// counts as -1 and fills all the bits of the result, where an unsigned byte would give 0xFF.
// Whether plain char is signed depends on the platform, so the hash cannot lean on it.
TEST(ReaderDictionary, HashesTakeBytesAsSigned)
{
    EXPECT_EQ(CTagDictionary::Hash("A"), 0x41);
    EXPECT_EQ(CTagDictionary::Hash("AB"), (0x41 << 1) ^ 0x42);
    EXPECT_EQ(CTagDictionary::Hash("\xFF"), 0xFFFF);
    EXPECT_EQ(CTagDictionary::Hash2("AB"), (0x41u << 3) ^ 0x42u);
    EXPECT_EQ(CTagDictionary::Hash2("\xFF"), 0xFFFFFFFFu);
}

TEST(ReaderTags, NamesAndIdsMatch)
{
    EXPECT_EQ(XmlTagFromName("TavolenDocument"), XmlTag::TavolenDocument);
    EXPECT_EQ(XmlTagFromName("VectorObj"), XmlTag::VectorObj);
    // Ties the count to the last tag. A tag added behind VectorObj without raising the count would
    // be left out of the loops here.
    EXPECT_EQ(static_cast<int>(XmlTag::VectorObj), kXmlTagCount);
    EXPECT_EQ(XmlTagFromName("vectorobj"), XmlTag::None);
    for (int n = 1; n <= kXmlTagCount; ++n)
        EXPECT_EQ(XmlTagFromName(XmlTagName(static_cast<XmlTag>(n))), static_cast<XmlTag>(n));
}

// Every element is some container's child but the four that none accepts,
// the document element and the tables' wrapper, which stand by their own
// rules.
TEST(ReaderTags, TheTableAllowsEveryOtherElementSomewhere)
{
    // One place more than there are tags, so that an id can be used as the index directly. Place 0
    // stays unused.
    std::vector<bool> allowed(kXmlTagCount + 1);
    for (int n = 1; n <= kXmlTagCount; ++n) {
        for (const XmlTag child : AllowedChildren(static_cast<XmlTag>(n)))
            allowed[static_cast<int>(child)] = true;
    }
    // Collected in the order of the ids, so the expected list has to follow that order too.
    std::vector<std::string> nowhere;
    for (int n = 1; n <= kXmlTagCount; ++n) {
        if (!allowed[n])
            nowhere.push_back(XmlTagName(static_cast<XmlTag>(n)));
    }
    // The comparison is exact in both directions: a new tag that no container accepts fails here,
    // and so does one of these six once a container begins to accept it.
    EXPECT_EQ(nowhere,
              (std::vector<std::string>{"TavolenDocument", "RasterPicture", "VectorPicture", "Remarks",
                                        "DataShortcut", "IndexDecoder"}));
}

// The marker keeps a failed decoding apart from one that succeeds with no bytes, which would give
// an empty string.
std::string Bytes(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

std::string Decode(const std::string& text)
{
    // The bound is 1048576 bytes. The longest text passed in here has 240000, so the bound plays
    // no part in these results.
    CGigaBuffer buffer(1 << 20);
    buffer.Append(text.data(), text.size());
    return Bytes(DecodePayloadBase64(buffer));
}

TEST(ReaderPayload, DecodesBase64AsWritten)
{
    struct Case {
        const char* text;
        // Compared as a C string, so an expected value cannot hold a zero byte.
        const char* bytes;
    } cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TW\r\nFu\tT W E =", "ManMa"},
        {"QQ==QkM=", "ABC"},
        // Unpadded: only what was written is read.
        {"TWE", "Ma"},
        {"TQ", "M"},
        {"TWFuTQ", "ManM"},
        // Blanks after the padding add nothing.
        {"TQ==  \r\n", "M"},
        {"TWFu\n\n", "Man"},
        // Missing or invalid.
        {"", "<none>"},
        {" \r\n", "<none>"},
        {"T", "<none>"},
        {"TWFuT", "<none>"},
        {"TW*u", "<none>"},
        {"TWFu\xC3\xA9", "<none>"},
        {"====", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decode(c.text), c.bytes);
    }
}

TEST(ReaderPayload, ChunksFillExactlyAndGrowWithoutLimitBelowTheBound)
{
    // Room for exactly three chunks, so the end of the test can reach the bound and then step over
    // it.
    CGigaBuffer buffer(3 * CGigaBuffer::kChunk);
    const std::string chunk(CGigaBuffer::kChunk, 'x');
    buffer.Append(chunk.data(), chunk.size());
    // A text that fills its chunk to the last byte does not claim the next one. That happens with
    // the byte after it.
    EXPECT_EQ(buffer.GetChunkCount(), 1u);
    buffer.Append("y", 1);
    EXPECT_EQ(buffer.GetChunkCount(), 2u);
    EXPECT_EQ(buffer.At(CGigaBuffer::kChunk - 1), 'x');
    EXPECT_EQ(buffer.At(CGigaBuffer::kChunk), 'y');
    // A new text reuses the chunks.
    buffer.Begin();
    buffer.Append(chunk.data(), chunk.size());
    buffer.Append(chunk.data(), chunk.size());
    // After Begin the length counts from zero again while the two chunks are still there, so two
    // chunks of text need no third.
    EXPECT_EQ(buffer.GetChunkCount(), 2u);
    EXPECT_EQ(buffer.GetLength(), 2 * CGigaBuffer::kChunk);
    // Reaching the bound exactly is allowed. The next byte throws, and the length afterwards shows
    // that the refused text added nothing.
    buffer.Append(chunk.data(), chunk.size());
    EXPECT_THROW(buffer.Append("z", 1), ErrBufTooLarge);
    EXPECT_EQ(buffer.GetLength(), 3 * CGigaBuffer::kChunk);
}

TEST(ReaderPayload, ALargePayloadDecodesAcrossChunks)
{
    std::string text;
    std::string expected;
    // Six characters a round make 240000 characters that decode to 120000 bytes. The test crosses
    // chunks only as long as kChunk stays below the length of the text.
    for (int i = 0; i < 40000; ++i) {
        text += "QUJD\r\n";
        expected += "ABC";
    }
    EXPECT_EQ(Decode(text), expected);
}

// Blanks, tabs and line feeds in front are skipped, a carriage return is not. The digits must then
// stand alone, so "1 " and "01" have no value. The words are told by their first four letters in
// either case: "fals" is already 0 and "TrUeish" is 1, but "tru" is too short.
TEST(ReaderRules, BooleanText)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"1", 1},     {"  \t\n1", 1}, {"TRUE", 1},      {"true", 1}, {"TrUeish", 1}, {"0", 0},
        {"FALSE", 0}, {"false", 0},   {"falsehood", 0}, {"fals", 0}, {"1 ", {}},     {"01", {}},
        {"yes", {}},  {"", {}},       {"tru", {}},      {"\r1", {}}, {" x", {}},     {"2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseBoolText(c.text), c.value);
    }
}

// Reading stops at the first character that does not fit, and a text without a number is 0. The
// two readers differ on "1e3", which is 1 as an integer and 1000 as a real. Hexadecimal is not
// read, so "0x10" stops after its 0, and an integer that is too large ends at 2147483647.
TEST(ReaderRules, NumbersReadAsCsAtoiAndAtof)
{
    struct Case {
        const char* text;
        int nInt;
        double dReal;
    } cases[] = {
        {"12", 12, 12},
        {"  12abc", 12, 12},
        {"-7", -7, -7},
        {"210.5", 210, 210.5},
        {"", 0, 0},
        {"abc", 0, 0},
        {"1e3", 1, 1000},
        {"+4", 4, 4},
        {"0x10", 0, 0},
        {"\t-0.25", 0, -0.25},
        {"99999999999", 2147483647, 99999999999.0},
        {"-5", -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInt(c.text), c.nInt);
        EXPECT_DOUBLE_EQ(ReadReal(c.text), c.dReal);
    }
}

// The results are in a one-byte code page, where the two UTF-8 bytes C3 A9 become the single E9. A
// missing formula gives an empty text. Every comma of the formula turns into a semicolon, and
// trimming takes the blanks at both ends but leaves those inside.
TEST(ReaderRules, FormulasAndTexts)
{
    EXPECT_EQ(std::string(DecodeFormulaText(std::nullopt)), "");
    EXPECT_EQ(std::string(DecodeFormulaText(std::string("SUM(A1,B1,\xC3\xA9)"))), "SUM(A1;B1;\xE9)");
    EXPECT_EQ(std::string(DecodeElementText(" \r\n Caf\xC3\xA9 \t")), "Caf\xE9");
    EXPECT_EQ(std::string(TrimmedView("  a b \n")), "a b");
}

}  // namespace
