// CFileAlias: its stored form through the archive stream (round trips, the
// single -1 of a record without a block) and the shared ownership of its
// block (copies share it, the last holder frees it; the sanitizer build
// reports a block freed twice or never).
#include "dialogs/FileAlias.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/cells/ArchiveEx.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"

namespace {

using bytetest::ByteRecord;

// Writes the alias through a storing archive into a memory file and returns exactly the bytes
// produced, so the tests can compare the whole stored form, length included.
std::string Stored(CFileAlias& alias)
{
    CMemFile file;
    {
        // The inner scope ends the archive before the file is measured. The archive buffers its
        // output, so GetLength could fall short if it ran before Close.
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.WriteFileAlias(alias);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    // Writing left the file position at the end, so without the rewind the read would return
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The reverse of Stored. The bytes go in unchecked, so a test can hand over a count that doesn't
// match the data behind it.
void Load(CFileAlias& alias, const std::string& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchiveEx ar(&file, CArchiveEx::load);
    ar.ReadFileAlias(alias);
    ar.Close();
}

// Returns a block that belongs to nobody yet. The tests pass it to SetFileAlias, and the record
// then takes over freeing it.
HGLOBAL MakeBlock(const std::string& bytes)
{
    HGLOBAL hBlock = GlobalAlloc(GMEM_FIXED, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
    GlobalUnlock(hBlock);
    return hBlock;
}

// Copies the block out at its full GlobalSize, so comparing the result checks the block's length
// as well as its content.
std::string BlockBytes(HGLOBAL hBlock)
{
    std::string bytes(GlobalSize(hBlock), '\0');
    if (!bytes.empty())
        std::memcpy(bytes.data(), GlobalLock(hBlock), bytes.size());
    GlobalUnlock(hBlock);
    return bytes;
}

TEST(FileAliasStoredForm, ARecordWithoutABlockIsTheSingleValueMinusOne)
{
    const std::string none = ByteRecord().I32(-1).Str();
    CFileAlias fresh;
    EXPECT_EQ(fresh.GetFileAlias(), nullptr);
    EXPECT_EQ(Stored(fresh), none);

    CFileAlias remade;
    // The stored form is a 32-bit count followed by that many bytes, here 3 and then "abc".
    Load(remade, ByteRecord().I32(3).Text("abc").Str());
    ASSERT_NE(remade.GetFileAlias(), nullptr);
    // The record holds a block at this point. MakeAlias drops it and makes none from the path, so
    // the record stores as -1 again.
    remade.MakeAlias("/home/someone/map.kmp");
    EXPECT_EQ(remade.GetFileAlias(), nullptr);
    EXPECT_EQ(Stored(remade), none);

    CFileAlias readNone;
    Load(readNone, none);
    EXPECT_EQ(readNone.GetFileAlias(), nullptr);
}

TEST(FileAliasStoredForm, AReadBlockIsWrittenBackAsItWasRead)
{
    struct Case {
        const char* id;
        std::string bytes;
    };
    // An empty block is not the same as no block: it stores a count of 0 and reads back as a
    // non-null handle of size 0. The explicit length 5 keeps the nuls in the binary case.
    const Case cases[] = {
        {"empty-block", ""},
        {"one-byte", std::string(1, '\xFF')},
        {"text", "alias data"},
        {"binary-with-nuls", std::string("\0\x01\x80\xFF\0", 5)},
        {"larger-than-a-buffer", std::string(5000, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string stored = ByteRecord().I32(static_cast<int32_t>(c.bytes.size())).Text(c.bytes).Str();
        CFileAlias alias;
        Load(alias, stored);
        ASSERT_NE(alias.GetFileAlias(), nullptr);
        EXPECT_EQ(GlobalSize(alias.GetFileAlias()), c.bytes.size());
        EXPECT_EQ(BlockBytes(alias.GetFileAlias()), c.bytes);
        EXPECT_EQ(Stored(alias), stored);
        EXPECT_EQ(Stored(alias), stored) << "writing must not use the block up";
    }
}

// The count promises 10 bytes but only 5 follow. The record must keep its earlier handle as well
// as the earlier content, so the old block may be released only after a complete read.
TEST(FileAliasStoredForm, AShortReadLeavesTheRecordAsItWas)
{
    CFileAlias alias;
    Load(alias, ByteRecord().I32(2).Text("ok").Str());
    HGLOBAL before = alias.GetFileAlias();
    Load(alias, ByteRecord().I32(10).Text("short").Str());
    EXPECT_EQ(alias.GetFileAlias(), before);
    EXPECT_EQ(BlockBytes(alias.GetFileAlias()), "ok");
}

TEST(FileAliasSharing, CopiesShareTheBlockUntilTheLastLetsGo)
{
    // Allocated on the heap so that it can be destroyed while the other two records are still in
    // use.
    auto* first = new CFileAlias;
    first->SetFileAlias(MakeBlock("shared"));
    CFileAlias assigned;
    assigned = *first;
    CFileAlias copied(*first);
    EXPECT_EQ(assigned.GetFileAlias(), first->GetFileAlias());
    EXPECT_EQ(copied.GetFileAlias(), first->GetFileAlias());

    // Disposing one record's share leaves the others' block alive.
    first->DisposeAliasHandle();
    EXPECT_EQ(first->GetFileAlias(), nullptr);
    ASSERT_NE(assigned.GetFileAlias(), nullptr);
    EXPECT_EQ(BlockBytes(assigned.GetFileAlias()), "shared");

    // So do MakeAlias and the destructor.
    assigned.MakeAlias("elsewhere.kmp");
    EXPECT_EQ(assigned.GetFileAlias(), nullptr);
    // This record gave up its share above, so its destructor must not release a second one: copied
    // is now the only holder left.
    delete first;
    EXPECT_EQ(BlockBytes(copied.GetFileAlias()), "shared");
    EXPECT_EQ(Stored(copied), ByteRecord().I32(6).Text("shared").Str());
    // copied is the last holder: its destructor frees the block, which the
    // sanitizer build checks at exit.
}

// SetFileAlias receives only a raw handle here, yet it must recognise that another record already
// holds the block and add a share. Two independent owners would free it twice.
TEST(FileAliasSharing, HandingAHeldBlockToAnotherRecordSharesIt)
{
    CFileAlias owner;
    owner.SetFileAlias(MakeBlock("held"));
    CFileAlias other;
    other.SetFileAlias(owner.GetFileAlias());
    owner.SetFileAlias(owner.GetFileAlias());  // the same block again: nothing changes
    EXPECT_EQ(other.GetFileAlias(), owner.GetFileAlias());
    owner.DisposeAliasHandle();
    EXPECT_EQ(BlockBytes(other.GetFileAlias()), "held");
}

TEST(FileAliasSharing, ReadingIntoASharingRecordReplacesOnlyItsOwnShare)
{
    CFileAlias reader;
    Load(reader, ByteRecord().I32(3).Text("old").Str());
    CFileAlias keeper;
    keeper = reader;
    // The new block goes to reader alone. Overwriting the shared block in place would change
    // keeper's content too.
    Load(reader, ByteRecord().I32(3).Text("new").Str());
    EXPECT_NE(reader.GetFileAlias(), keeper.GetFileAlias());
    EXPECT_EQ(BlockBytes(reader.GetFileAlias()), "new");
    EXPECT_EQ(BlockBytes(keeper.GetFileAlias()), "old");

    // Assigning a record to itself keeps its block.
    CFileAlias& same = keeper;
    // keeper is by now the only holder of "old", so an assignment that released its share before
    // taking the new one would free the block it is about to keep.
    keeper = same;
    EXPECT_EQ(BlockBytes(keeper.GetFileAlias()), "old");
}

}  // namespace
