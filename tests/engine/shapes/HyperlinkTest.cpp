// The hyperlink record: its defaults, Copy keeping the target's own file
// alias, and its part of a shape's stored record byte for byte at the file
// versions that added its fields, read back into the same record; the
// shapes' entries of the document's hyperlink chunk.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Hyperlink.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using bytetest::ByteRecord;

// The block holds exactly the given bytes, with no terminator, so its size is the length of the
// alias.
HGLOBAL MakeBlock(const std::string& bytes)
{
    HGLOBAL hBlock = GlobalAlloc(GMEM_FIXED, bytes.size());
    std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
    GlobalUnlock(hBlock);
    return hBlock;
}

// A missing block gives a marker text instead of an empty string, so that no alias and an alias of
// no bytes compare as different.
std::string BlockBytes(HGLOBAL hBlock)
{
    if (hBlock == nullptr)
        return "<none>";
    std::string bytes(GlobalSize(hBlock), '\0');
    std::memcpy(bytes.data(), GlobalLock(hBlock), bytes.size());
    GlobalUnlock(hBlock);
    return bytes;
}

// Writing leaves the position at the end of the file, so it has to go back to the start before
// reading.
std::string Contents(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The page index is an argument of its own and is not taken from the link. The archive is closed
// before the file is read, so that whatever it still holds arrives there. A null link is allowed.
std::string Written(CHyperlink* pLink, int nVersion, int32_t nPageIndex)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    CHyperlink::Write(ar, pLink, nVersion, nPageIndex);
    ar.Close();
    return Contents(file);
}

// Gives null when the bytes say there is no link. Bytes left over after the record are not noticed
// here.
std::unique_ptr<CHyperlink> ReadBack(const std::string& bytes, int nVersion)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchiveEx ar(&file, CArchiveEx::load);
    return CHyperlink::Read(ar, nVersion);
}

// A stored string is a 32-bit length and then the characters without a terminator: "map.tvd" is 7
// and seven bytes, an empty string just 0. Returning the record lets calls nest, the innermost
// being written first.
ByteRecord& Str(ByteRecord& r, const char* psz)
{
    return r.I32(static_cast<int32_t>(std::strlen(psz))).Text(psz);
}

TEST(Hyperlink, DefaultsAndCopyKeepingTheOwnAlias)
{
    CHyperlink link;
    EXPECT_EQ(link.m_nLinkType, 1);
    EXPECT_TRUE(link.m_strAddress.IsEmpty());
    EXPECT_EQ(link.m_nPage, -1);
    EXPECT_EQ(link.m_bUrlAutoParse, 1);
    EXPECT_EQ(link.m_bHasTargetPage, 0);
    EXPECT_EQ(link.m_FileAlias.GetFileAlias(), nullptr);

    CHyperlink source;
    // Each value set here differs from the default checked above, so a field that Copy passed over
    // would show.
    source.m_nLinkType = LINK_FILE;
    source.m_strAddress = "\"C:\\tools\\run.exe\" -x";
    source.m_nPage = 4;
    source.m_bUrlAutoParse = 0;
    source.m_bHasTargetPage = 1;
    source.m_strTargetPage = "Summary";
    source.m_FileAlias.SetFileAlias(MakeBlock("SOURCE"));
    // Both records have an alias before the copy, so the last check can tell keeping the own one
    // from taking the source's or dropping it.
    link.m_FileAlias.SetFileAlias(MakeBlock("OWN"));
    EXPECT_EQ(link.Copy(source), 1);
    EXPECT_EQ(link.m_nLinkType, LINK_FILE);
    EXPECT_EQ(link.m_strAddress, source.m_strAddress);
    EXPECT_EQ(link.m_nPage, 4);
    EXPECT_EQ(link.m_bUrlAutoParse, 0);
    EXPECT_EQ(link.m_bHasTargetPage, 1);
    EXPECT_EQ(link.m_strTargetPage, "Summary");
    EXPECT_EQ(BlockBytes(link.m_FileAlias.GetFileAlias()), "OWN");
}

TEST(Hyperlink, StoredPartByteForByteAndReadBack)
{
    struct Case {
        const char* id;
        int32_t nType;
        const char* pszAddress;
        int32_t bAutoParse;
        const char* pszAlias;  // null: none
        int nVersion;
        int32_t nPageIndex;
        std::string expected;
        // What reading gives back.
        int32_t nTypeRead;
        const char* pszAddressRead;
        int32_t nPageRead;
        int32_t bAutoParseRead;
        const char* pszAliasRead;  // "<none>": null
    };
    // The records share one layout: a flag word, the type, three address slots (document, file,
    // internet), the page index and two alias slots (document, file), where -1 stands for no
    // alias. In the flag word bit 0 says a link follows, bit 1 that none is chosen and bit 2 that
    // autoparsing is on, so 0x5 is a link with autoparsing and 0x1 one without.
    ByteRecord document, file, internet, none, page, old24, old15;
    // A document link: its address and alias in the first slots.
    document.I32(0x5).I32(1);
    Str(Str(Str(document, "map.tvd"), ""), "").I32(2).I32(5).Text("ALIAS").I32(-1);
    // Another file: the second slots.
    file.I32(0x1).I32(2);
    // The alias follows its address into the second slot, which leaves -1 in the first.
    Str(Str(Str(file, ""), "run.exe"), "").I32(0).I32(-1).I32(3).Text("BIN");
    internet.I32(0x5).I32(3);
    Str(Str(Str(internet, ""), ""), "http://example.org").I32(0).I32(-1).I32(-1);
    // No link chosen: bit 1, and the address in every slot.
    none.I32(0x7).I32(-1);
    Str(Str(Str(none, "x"), "x"), "x").I32(0).I32(-1).I32(-1);
    page.I32(0x5).I32(4);
    Str(Str(Str(page, ""), ""), "").I32(7).I32(-1).I32(-1);
    // Version 24 has no page, version 15 no aliases either.
    old24.I32(0x5).I32(1);
    // The case passes page index 9, but it is not stored; reading then gives page 0, not the -1 of
    // a new record.
    Str(Str(Str(old24, "a.tvd"), ""), "").I32(-1).I32(-1);
    old15.I32(0x1).I32(3);
    Str(Str(Str(old15, ""), ""), "www.example.org");
    const Case cases[] = {
        {"document", LINK_DOCUMENT, "map.tvd", 1, "ALIAS", 37, 2, document.Str(), LINK_DOCUMENT, "map.tvd", 2,
         1, "ALIAS"},
        {"file-without-autoparse", LINK_FILE, "run.exe", 0, "BIN", 37, 0, file.Str(), LINK_FILE, "run.exe", 0,
         0, "BIN"},
        {"internet", LINK_INTERNET, "http://example.org", 1, nullptr, 37, 0, internet.Str(), LINK_INTERNET,
         "http://example.org", 0, 1, "<none>"},
        {"no-link", LINK_NONE, "x", 1, nullptr, 37, 0, none.Str(), LINK_NONE, "", 0, 1, "<none>"},
        {"page", LINK_PAGE, "", 1, nullptr, 37, 7, page.Str(), LINK_PAGE, "", 7, 1, "<none>"},
        {"version-24", LINK_DOCUMENT, "a.tvd", 1, nullptr, 24, 9, old24.Str(), LINK_DOCUMENT, "a.tvd", 0, 1,
         "<none>"},
        // Before version 37 the autoparsing flag reads as set.
        {"version-15", LINK_INTERNET, "www.example.org", 0, nullptr, 15, 9, old15.Str(), LINK_INTERNET,
         "www.example.org", 0, 1, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHyperlink link;
        // The link's own page stays at -1 here. The document case still expects 2, which comes
        // from the page index given to Written.
        link.m_nLinkType = c.nType;
        link.m_strAddress = c.pszAddress;
        link.m_bUrlAutoParse = c.bAutoParse;
        if (c.pszAlias != nullptr)
            link.m_FileAlias.SetFileAlias(MakeBlock(c.pszAlias));
        const std::string bytes = Written(&link, c.nVersion, c.nPageIndex);
        // Compared as whole strings with their lengths, so the zero bytes inside the integers
        // count too.
        EXPECT_EQ(bytes, c.expected);
        std::unique_ptr<CHyperlink> pRead = ReadBack(bytes, c.nVersion);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_nLinkType, c.nTypeRead);
        EXPECT_EQ(pRead->m_strAddress, c.pszAddressRead);
        EXPECT_EQ(pRead->m_nPage, c.nPageRead);
        EXPECT_EQ(pRead->m_bUrlAutoParse, c.bAutoParseRead);
        EXPECT_EQ(BlockBytes(pRead->m_FileAlias.GetFileAlias()), c.pszAliasRead);
        // Written again, a record read whole gives the same bytes.
        if (std::string(c.pszAddress) == c.pszAddressRead && c.bAutoParse == c.bAutoParseRead) {
            // Two cases do not get here: no-link, whose address "x" reads back empty, and
            // version-15, whose flag 0 reads back as 1.
            EXPECT_EQ(Written(pRead.get(), c.nVersion, c.nPageIndex), bytes);
        }
    }
}

TEST(Hyperlink, AbsentLinkIsOneZeroAndReadsAsNone)
{
    EXPECT_EQ(Written(nullptr, 37, 0), ByteRecord().I32(0).Str());
    // The 99 stands where a type would follow; the leading 0 alone has to settle that there is no
    // link.
    EXPECT_EQ(ReadBack(ByteRecord().I32(0).I32(99).Str(), 37), nullptr);
}

TEST(Hyperlink, FromVersion37BitOneMakesTheTypeNone)
{
    ByteRecord r;
    // 0x3 sets bit 0, a link follows, and bit 1, none chosen, beside the internet type 3. The same
    // bytes are read at both versions, so only the version decides whether bit 1 overrides the
    // type.
    r.I32(0x3).I32(3);
    Str(Str(Str(r, ""), ""), "http://a").I32(0).I32(-1).I32(-1);
    EXPECT_EQ(ReadBack(r.Str(), 37)->m_nLinkType, LINK_NONE);
    EXPECT_EQ(ReadBack(r.Str(), 36)->m_nLinkType, LINK_INTERNET);
}

TEST(Hyperlink, GroupsWriteTheirChunkEntryBeforeTheirMembers)
{
    CShapePage page;
    auto link = [](int32_t bHasPage, const char* pszPage) {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_bHasTargetPage = bHasPage;
        pLink->m_strTargetPage = pszPage;
        return pLink;
    };
    page.m_pGroup->ReplaceHyperlink(link(1, "Intro"));
    // A page name without the switch is not written.
    page.m_pMemberB->ReplaceHyperlink(link(0, "unused"));
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    page.m_pRoot->SerializeHyperlink(ar);
    ar.Close();
    ByteRecord expected;
    // An entry is the shape's id, a one-byte switch and, only if that is 1, the page name. The
    // group has id 1 and member B id 3; the shapes without a link write nothing.
    Str(expected.I32(1).U8(1), "Intro").I32(3).U8(0);
    EXPECT_EQ(Contents(file), expected.Str());

    // A loading archive is left alone.
    CMemFile source;
    // The length is given by hand because the text holds zero bytes. The four bytes are the
    // integer 5, lowest byte first, and reading 5 afterwards shows that the call took nothing from
    // the archive.
    source.Write("\x05\0\0\0", 4);
    source.SeekToBegin();
    CArchiveEx in(&source, CArchiveEx::load);
    page.m_pRoot->SerializeHyperlink(in);
    EXPECT_EQ(in.ReadInt(), 5);
}

}  // namespace
