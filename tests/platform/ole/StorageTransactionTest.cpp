// Transactions of compound files: a root's changes reach the file only at
// Commit, Revert drops them, opening never writes, a failed commit leaves the
// old file, sub-storages commit into their parent, and a converted flat file
// stays untouched until a commit.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ole/Storage.h"
#include "tests/platform/ole/StorageFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

using namespace storagetest;

namespace {

// A compound file holding "Contents" = contents.
void MakeFile(const std::string& path, const std::string& contents)
{
    CComPtr<IStorage> root;
    // A failed ASSERT leaves only this helper. The calling test goes on and fails at its next step
    // on the file.
    ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(), STGM_CREATE | kTransacted, 0, root.Receive()), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", contents), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

// Opens the path anew, so it sees what is in the file and not what an open root holds in memory.
// It is also called while a transacted root on the same path is still open. A failed open is
// recorded and gives an empty string.
std::string ContentsOf(const std::string& path)
{
    CComPtr<IStorage> root;
    EXPECT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, STGM_READ, nullptr, 0, root.Receive()), S_OK);
    return root ? ReadStream(root.Get(), u"Contents") : "";
}

}  // namespace

TEST(StorageTransactionTest, ChangesReachTheFileOnlyAtCommit)
{
    const std::string path = testenv::MakeTempDir("storage-commit") + "/doc.doc";
    MakeFile(path, "first");
    // The raw bytes are compared, so even a rewritten header or directory would be seen, not just
    // changed stream contents.
    const std::string before = testenv::ReadFile(path);

    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, kTransacted, nullptr, 0, root.Receive()), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "second"), S_OK);
    EXPECT_EQ(testenv::ReadFile(path), before);  // not yet
    // The root reads its own pending change, while the file still holds "first".
    EXPECT_EQ(ReadStream(root.Get(), u"Contents"), "second");

    ASSERT_EQ(root->Revert(), S_OK);
    // The same root stays usable after Revert and shows the committed state again.
    EXPECT_EQ(ReadStream(root.Get(), u"Contents"), "first");

    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "third"), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(ContentsOf(path), "third");
    // After a commit, Revert goes back to what was committed.
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "fourth"), S_OK);
    ASSERT_EQ(root->Revert(), S_OK);
    EXPECT_EQ(ReadStream(root.Get(), u"Contents"), "third");
    root.Reset();  // released without a commit: nothing more is written
    EXPECT_EQ(ContentsOf(path), "third");
}

TEST(StorageTransactionTest, OpeningAndReleasingNeverWrites)
{
    const std::string path = testenv::MakeTempDir("storage-nowrite") + "/doc.doc";
    MakeFile(path, "kept");
    // The word struct is needed, because the function stat hides the type of the same name.
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string bytes = testenv::ReadFile(path);
    const struct {
        const char* id;
        DWORD mode;
    } modes[] = {{"transacted", kTransacted},
                 {"direct-read", STGM_READ | STGM_SHARE_DENY_WRITE},
                 {"direct-readwrite", STGM_READWRITE | STGM_SHARE_EXCLUSIVE}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.id);
        CComPtr<IStorage> root;
        ASSERT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, m.mode, nullptr, 0, root.Receive()), S_OK);
        EXPECT_EQ(ReadStream(root.Get(), u"Contents"), "kept");
        // Released before the checks, since a direct root writes its changes at release. Looking
        // earlier would miss a write made there.
        root.Reset();
        struct stat after;
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // Two checks for two ways of writing: a new file renamed over the old one changes the
        // inode even with equal bytes, and a write in place changes the bytes.
        EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced
        EXPECT_EQ(testenv::ReadFile(path), bytes);
    }
}

TEST(StorageTransactionTest, ADirectRootWritesItsChangesWhenReleased)
{
    const std::string path = testenv::MakeTempDir("storage-direct") + "/doc.doc";
    MakeFile(path, "before");
    {
        // The mode lacks STGM_TRANSACTED, so no Commit is called. The end of the block releases
        // the root, and only then may the file be read.
        CComPtr<IStorage> root;
        ASSERT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                 0, root.Receive()),
                  S_OK);
        ASSERT_EQ(WriteStream(root.Get(), u"Contents", "after"), S_OK);
    }
    EXPECT_EQ(ContentsOf(path), "after");
}

TEST(StorageTransactionTest, SubStoragesCommitIntoTheirParent)
{
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | kTransacted | STGM_DELETEONRELEASE, 0, root.Receive()),
              S_OK);
    CComPtr<IStorage> item;
    // STGM_TRANSACTED gives the item a transaction of its own, apart from that of the root.
    ASSERT_EQ(root->CreateStorage(u"Item", kChild | STGM_TRANSACTED, 0, 0, item.Receive()), S_OK);
    ASSERT_EQ(WriteStream(item.Get(), u"Data", "one"), S_OK);
    // Not in the parent before the item commits.
    CComPtr<IStorage> peek;
    // A second handle to the element that item still holds open. The storage itself is in the
    // parent from its creation on, but without the pending stream.
    ASSERT_EQ(
        root->OpenStorage(u"Item", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, peek.Receive()),
        S_OK);
    EXPECT_EQ(ElementNames(peek.Get()), std::vector<std::string>{});
    ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
    // Opened again after the commit, so that the read starts from what the parent holds now.
    peek.Reset();
    ASSERT_EQ(
        root->OpenStorage(u"Item", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, peek.Receive()),
        S_OK);
    EXPECT_EQ(ReadStream(peek.Get(), u"Data"), "one");

    ASSERT_EQ(WriteStream(item.Get(), u"Data", "two"), S_OK);
    ASSERT_EQ(item->Revert(), S_OK);
    // Revert returns to the item's last commit, not to the empty storage it was created as. The
    // root has committed nothing up to here.
    EXPECT_EQ(ReadStream(item.Get(), u"Data"), "one");
}

TEST(StorageTransactionTest, AFailedCommitLeavesTheOldFile)
{
    const std::string dir = testenv::MakeTempDir("storage-failed-commit");
    const std::string path = dir + "/doc.doc";
    MakeFile(path, "old");
    const std::string bytes = testenv::ReadFile(path);
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, kTransacted, nullptr, 0, root.Receive()), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "new"), S_OK);
    // The folder goes away: the new file cannot be made.
    const std::string moved = dir + "-gone";
    // Renaming the folder takes the old file along unharmed, but the path the root was opened with
    // no longer leads anywhere.
    ASSERT_EQ(::rename(dir.c_str(), moved.c_str()), 0);
    // Any failure code will do, as the test does not depend on which step of the commit fails.
    EXPECT_TRUE(FAILED(root->Commit(STGC_DEFAULT)));
    // The folder must be back before the path can be read, and before the second commit can
    // succeed.
    ASSERT_EQ(::rename(moved.c_str(), dir.c_str()), 0);
    EXPECT_EQ(testenv::ReadFile(path), bytes);
    // The changes are still there to commit again.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(ContentsOf(path), "new");
}

TEST(StorageTransactionTest, AConvertedFlatFileStaysUntouchedUntilCommit)
{
    const std::string path = testenv::MakeTempDir("storage-convert") + "/flat.vmm";
    const std::string flat = "native document bytes\r\n";
    testenv::WriteFile(path, flat);

    CComPtr<IStorage> root;
    // STG_S_CONVERTED is a success code but not S_OK, so a caller that compares with S_OK would
    // take the conversion for a failure.
    ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(), STGM_CONVERT | kTransacted, 0, root.Receive()),
              STG_S_CONVERTED);
    // The whole flat file becomes one stream named CONTENTS, line end included, and nothing else
    // is in the root.
    EXPECT_EQ(ReadStream(root.Get(), u"CONTENTS"), flat);
    EXPECT_EQ(ElementNames(root.Get()), std::vector<std::string>{"CONTENTS"});
    EXPECT_EQ(testenv::ReadFile(path), flat);
    ASSERT_EQ(WriteStream(root.Get(), u"Extra", "x"), S_OK);
    root.Reset();
    EXPECT_EQ(testenv::ReadFile(path), flat);  // released uncommitted

    // The first conversion left no trace, so the file is still flat and is converted a second time
    // from the same bytes.
    ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(), STGM_CONVERT | kTransacted, 0, root.Receive()),
              STG_S_CONVERTED);
    // No change is made before this commit: the conversion alone is enough to have the compound
    // file written in place of the flat one.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root.Reset();
    EXPECT_EQ(StgIsStorageFile(Ole(path).c_str()), S_OK);
    ASSERT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, STGM_READ, nullptr, 0, root.Receive()), S_OK);
    // Found in another spelling than the CONTENTS it was created with, as names ignore case.
    EXPECT_EQ(ReadStream(root.Get(), u"Contents"), flat);
}

TEST(StorageTransactionTest, ANamedTemporaryFileGoesAtRelease)
{
    const std::string path = testenv::MakeTempDir("storage-temp") + "/temp.doc";
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(), STGM_CREATE | kTransacted | STGM_DELETEONRELEASE, 0,
                               root.Receive()),
              S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "t"), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // The commit makes a real file at the path, and it lasts as long as the root does. Only the
    // release below removes it.
    EXPECT_EQ(::access(path.c_str(), F_OK), 0);
    root.Reset();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
}
