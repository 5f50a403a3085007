// CSharedFile: data written through an archive into a global block, handed
// over with Detach and read back from the block with SetHandle; a fixed
// block that cannot grow; the block freed with the file.
#include "platform/base/SharedFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/Archive.h"

namespace {

std::string BlockText(HGLOBAL hMem)
{
    const auto* p = static_cast<const char*>(GlobalLock(hMem));
    std::string text(p, GlobalSize(hMem));
    GlobalUnlock(hMem);
    return text;
}

}  // namespace

TEST(CSharedFile, ArchiveRoundTripThroughADetachedBlock)
{
    // Far more than one grow step, so the block moves as it grows.
    CSharedFile file(GMEM_MOVEABLE, 64);
    {
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < 1000; ++i)
            ar << i;
        ar << CString("end");
    }
    const DWORD nLength = file.GetLength();
    HGLOBAL hMem = file.Detach();
    ASSERT_NE(hMem, nullptr);
    EXPECT_EQ(GlobalSize(hMem), nLength);
    EXPECT_EQ(GlobalFlags(hMem), 0u) << "handed over without a lock";
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.Detach(), nullptr);

    CSharedFile reader;
    reader.SetHandle(hMem, FALSE);
    {
        CArchive ar(&reader, CArchive::load);
        for (int i = 0; i < 1000; ++i) {
            int n = -1;
            ar >> n;
            ASSERT_EQ(n, i);
        }
        CString text;
        ar >> text;
        EXPECT_EQ(text, "end");
    }
    // Handed back, the block is the caller's again.
    EXPECT_EQ(reader.Detach(), hMem);
    EXPECT_EQ(GlobalFree(hMem), nullptr);
}

TEST(CSharedFile, FixedBlockDoesNotGrowAndBlocksAreFreedWithTheFile)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(hMem), "abcd", 4);
    GlobalUnlock(hMem);
    {
        CSharedFile file;
        file.SetHandle(hMem, FALSE);
        EXPECT_EQ(file.GetLength(), 4u);
        file.SeekToEnd();
        try {
            file.Write("e", 1);
            ADD_FAILURE() << "a fixed block grew";
        } catch (CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
        EXPECT_EQ(BlockText(hMem), "abcd");
    }
    // The file owned the block: it is gone with the file.
    EXPECT_EQ(GlobalSize(hMem), 0u);

    // A growable one moves to a larger block and keeps its data.
    HGLOBAL hSmall = GlobalAlloc(GMEM_MOVEABLE, 2);
    std::memcpy(GlobalLock(hSmall), "xy", 2);
    GlobalUnlock(hSmall);
    CSharedFile file(GMEM_MOVEABLE, 8);
    file.SetHandle(hSmall);
    file.SeekToEnd();
    file.Write("z", 1);
    HGLOBAL hGrown = file.Detach();
    EXPECT_EQ(BlockText(hGrown), "xyz");
    GlobalFree(hGrown);
}
