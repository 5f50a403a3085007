// Compound files exchanged with another implementation: gsf (libgsf's
// command-line tool, run as a child process) makes a file that we read, and
// lists and prints the streams of a file we write. A missing gsf fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ole/Storage.h"
#include "tests/platform/ole/StorageFixture.h"
#include "tests/support/TestEnv.h"

using namespace storagetest;

// Each test works in a fresh temporary folder and stops when a gsf run ends with a status other
// than 0. The first lets gsf pack a folder tree and walks down it through the storage calls. The
// second builds a file with those calls, releases it and hands its path to gsf. Both use one
// stream of a few bytes and one well over 4096, so small and big blocks are tried in either
// direction.
TEST(StorageGsfToolTest, AFileMadeByGsfReadsBack)
{
    const std::string dir = testenv::MakeTempDir("storage-gsf-in");
    const std::string big(20000, 'g');
    std::filesystem::create_directories(dir + "/src/Item");
    testenv::WriteFile(dir + "/src/Contents", "made by gsf");
    testenv::WriteFile(dir + "/src/Item/Data", big);
    const ToolResult made = RunTool({"gsf", "createole", dir + "/made.ole", dir + "/src"});
    ASSERT_EQ(made.status, 0) << "gsf createole (package libgsf-bin) failed or is missing";

    EXPECT_EQ(StgIsStorageFile(Ole(dir + "/made.ole").c_str()), S_OK);
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(Ole(dir + "/made.ole").c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                             nullptr, 0, root.Receive()),
              S_OK);
    CComPtr<IStorage> src;
    // gsf stores the folder it is given as a storage of its own, so the files lie below "src" and
    // not in the root.
    ASSERT_EQ(root->OpenStorage(u"src", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, src.Receive()),
              S_OK);
    // The order is by length, not by kind: "Item" has 4 letters, "Contents" 8. The slash marks a
    // storage.
    EXPECT_EQ(ElementNames(src.Get()), (std::vector<std::string>{"Item/", "Contents"}));
    EXPECT_EQ(ReadStream(src.Get(), u"Contents"), "made by gsf");
    CComPtr<IStorage> item;
    ASSERT_EQ(
        src->OpenStorage(u"Item", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, item.Receive()),
        S_OK);
    EXPECT_EQ(ReadStream(item.Get(), u"Data"), big);
}

TEST(StorageGsfToolTest, GsfListsAndPrintsAFileWeWrite)
{
    const std::string path = testenv::MakeTempDir("storage-gsf-out") + "/ours.doc";
    std::string big(70000, '\0');
    // The letters repeat every 26 bytes, which does not divide 512, so sectors that lie side by
    // side differ and a swapped one shows.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    {
        // The block releases the root before gsf opens the file.
        CComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(),
                                   STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, 0,
                                   root.Receive()),
                  S_OK);
        ASSERT_EQ(WriteStream(root.Get(), u"Contents", "our contents"), S_OK);
        CComPtr<IStorage> sub;
        ASSERT_EQ(root->CreateStorage(u"Sub", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, sub.Receive()),
                  S_OK);
        ASSERT_EQ(WriteStream(sub.Get(), u"Big", big), S_OK);
        // The root is transacted, so without this commit gsf would find none of the streams.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    const ToolResult list = RunTool({"gsf", "list", path});
    ASSERT_EQ(list.status, 0) << "gsf list (package libgsf-bin) failed or is missing";
    EXPECT_NE(list.output.find("Contents"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("Sub/Big"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("70000"), std::string::npos) << list.output;

    const struct {
        const char* member;
        std::string bytes;
    } cases[] = {{"Contents", "our contents"}, {"Sub/Big", big}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const ToolResult cat = RunTool({"gsf", "cat", path, c.member});
        ASSERT_EQ(cat.status, 0);
        EXPECT_EQ(cat.output, c.bytes);
    }
}
