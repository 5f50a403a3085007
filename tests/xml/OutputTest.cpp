// The writer's output: the file appears whole or not at all. Failing
// targets (a missing folder, a read-only file, a folder that refuses files,
// a name too long, a disk that fills) leave the old file as it was and no
// temporary file, and name the file and the cause.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlOutput.h"

namespace {

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* pDir = ::opendir(folder.c_str())) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string name = pEntry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(pDir);
    }
    return names;
}

TEST(XmlOutput, WritesAndCommits)
{
    const std::string dir = testenv::MakeTempDir("xml-output");
    const std::string path = dir + "/a.tvx";
    testenv::WriteFile(path, "old");
    {
        CXMLOutput out(path.c_str());
        ASSERT_TRUE(out.IsOpen());
        out << "<x>" << 42 << ' ' << 7u << ' ' << 0.25 << ' ' << 2100.0 << "</x>\r\n";
        // Nothing reaches the target before the commit.
        EXPECT_EQ(testenv::ReadFile(path), "old");
        out.Close();
    }
    EXPECT_EQ(testenv::ReadFile(path), "<x>42 7 0.25 2100</x>\r\n");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.tvx"});
    // A save dropped before its commit leaves the old file.
    {
        CXMLOutput out(path.c_str());
        out << std::string(200000, 'x');
    }
    EXPECT_EQ(testenv::ReadFile(path), "<x>42 7 0.25 2100</x>\r\n");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.tvx"});
}

TEST(XmlOutput, TargetsThatCannotBeOpened)
{
    const std::string dir = testenv::MakeTempDir("xml-output-open");
    const struct {
        std::string path;
        std::string named;  // what the failure's text must name
    } cases[] = {
        {dir + "/missing/a.tvx", "missing/a.tvx"},
        {dir + "/" + std::string(300, 'n') + ".tvx", "nnnnnnnnnn"},
        {dir, "xml-output-open"},
    };
    for (const auto& c : cases) {
        CXMLOutput out(c.path.c_str());
        EXPECT_FALSE(out.IsOpen()) << c.path;
        EXPECT_NE(out.GetOpenError().Find(c.named.c_str()), -1) << out.GetOpenError().str();
        out << "ignored";
    }
    EXPECT_EQ(Names(dir), std::vector<std::string>{});
    CXMLOutput none("");
    EXPECT_FALSE(none.IsOpen());
}

// As a user without privileges: a read-only file and a folder that refuses
// new files.
TEST(XmlOutput, ReadOnlyFileAndFolder)
{
    const std::string dir = testenv::MakeTempDir("xml-output-rights");
    testenv::LetOthersSearch(dir);
    const std::string locked = dir + "/locked.tvx";
    testenv::WriteFile(locked, "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string closed = dir + "/closed";
    ASSERT_EQ(::mkdir(closed.c_str(), 0555), 0);
    const int nStatus = testenv::RunUnprivileged([&] {
        CXMLOutput file(locked.c_str());
        if (file.IsOpen() || file.GetOpenError().Find("locked.tvx") < 0)
            return 1;
        CXMLOutput folder((closed + "/new.tvx").c_str());
        if (folder.IsOpen() || folder.GetOpenError().Find("new.tvx") < 0)
            return 2;
        return 0;
    });
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(testenv::ReadFile(locked), "old");
    EXPECT_EQ(Names(closed), std::vector<std::string>{});
}

// A file-size limit stands in for a full disk: the write fails with the
// file's name and the cause, and the old file stays.
TEST(XmlOutput, DiskThatFills)
{
    const std::string dir = testenv::MakeTempDir("xml-output-full");
    const std::string path = dir + "/big.tvx";
    testenv::WriteFile(path, "old");
    const int nStatus = testenv::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CXMLOutput out(path.c_str());
        if (!out.IsOpen())
            return 1;
        try {
            for (int i = 0; i < 100; ++i)
                out << std::string(10000, 'x');
            out.Close();
        } catch (const ErrWriteFile& e) {
            return std::string(e.GetText()).find("big.tvx") != std::string::npos ? 0 : 3;
        }
        return 2;
    });
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(testenv::ReadFile(path), "old");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"big.tvx"});
}

}  // namespace
