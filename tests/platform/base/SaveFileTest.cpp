// The save helper on real folders: what the replaced file looks like (bytes,
// permissions, symbolic links), and what every failure leaves behind (the
// old file as it was, no temporary file, the cause for the caller), with
// the unprivileged, disk-full and crash cases run in forked children.
#include "platform/base/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Archive.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

const std::string kOldBytes = "old content\r\n";
const std::string kNewBytes = "the new content, longer than the old\r\n";

// A child's report of a failed save: the errno it carried, or one of these.
constexpr int kSaved = 0;
constexpr int kWrongCause = 249;

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void WriteWithMode(const std::string& path, const std::string& bytes, mode_t mode)
{
    testenv::WriteFile(path, bytes);
    ::chmod(path.c_str(), mode);
}

// The errno a failed save reports, when its cause is the one that errno
// maps to and it names the file; kSaved when the save succeeded.
int Reported(const CFileException& e, const std::string& path)
{
    if (e.m_cause != CFileException::OsErrorToException(e.m_lOsError) || e.m_strFileName != path.c_str())
        return kWrongCause;
    return int(e.m_lOsError);
}

// Saves bytes through the stream, as the picture writers do.
int SaveThroughStream(const std::string& path, const std::string& bytes)
{
    CSaveFile file;
    CFileException error;
    if (!file.Open(path.c_str(), &error))
        return Reported(error, path);
    std::fwrite(bytes.data(), 1, bytes.size(), file.GetStream());
    return file.Commit(&error) ? kSaved : Reported(error, path);
}

}  // namespace

TEST(SaveFile, PermissionsOfTheNewFile)
{
    struct Row {
        const char* id;
        int oldMode;  // -1: no old file
        mode_t umask;
        mode_t expected;
    };
    const Row rows[] = {
        {"new-umask-022", -1, 022, 0644},           {"new-umask-027", -1, 027, 0640},
        {"new-umask-077", -1, 077, 0600},           {"new-umask-000", -1, 000, 0666},
        {"old-0640-kept", 0640, 022, 0640},         {"old-0600-not-widened", 0600, 000, 0600},
        {"old-0755-not-narrowed", 0755, 077, 0755}, {"old-set-id-dropped", 06755, 022, 0755},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string dir = testenv::MakeTempDir("save-mode");
        const std::string path = dir + "/picture.png";
        if (row.oldMode >= 0)
            WriteWithMode(path, kOldBytes, mode_t(row.oldMode));
        // The umask is the process's: set it in a child, never here.
        EXPECT_EQ(testenv::RunInChild([&] {
                      ::umask(row.umask);
                      return SaveThroughStream(path, kNewBytes);
                  }),
                  kSaved);
        EXPECT_EQ(testenv::ReadFile(path), kNewBytes);
        EXPECT_EQ(ModeOf(path), row.expected);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"picture.png"});
    }
}

TEST(SaveFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced)
{
    struct Row {
        const char* id;
        // Links made in order: the name (below the test folder) and what it
        // holds; the save goes to the first.
        std::vector<std::pair<std::string, std::string>> links;
        std::string target;  // below the test folder
        bool targetExists;
    };
    const Row rows[] = {
        {"absolute", {{"links/doc.tvd", "@/data/doc.tvd"}}, "data/doc.tvd", true},
        // Relative to the link's folder, not to the current directory.
        {"relative", {{"links/doc.tvd", "../data/doc.tvd"}}, "data/doc.tvd", true},
        {"same-folder", {{"data/alias.tvd", "doc.tvd"}}, "data/doc.tvd", true},
        {"chain",
         {{"links/doc.tvd", "../more/doc.tvd"}, {"more/doc.tvd", "@/data/doc.tvd"}},
         "data/doc.tvd",
         true},
        {"dangling", {{"links/doc.tvd", "../data/new.tvd"}}, "data/new.tvd", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string dir = testenv::MakeTempDir("save-link");
        for (const char* sub : {"links", "data", "more"})
            fs::create_directories(dir + "/" + sub);
        if (row.targetExists)
            WriteWithMode(dir + "/" + row.target, kOldBytes, 0640);
        for (const auto& [name, contents] : row.links) {
            const std::string linkText = contents[0] == '@' ? dir + contents.substr(1) : contents;
            fs::create_symlink(linkText, dir + "/" + name);
        }

        const std::string saved = dir + "/" + row.links[0].first;
        EXPECT_EQ(SaveThroughStream(saved, kNewBytes), kSaved);

        for (const auto& [name, contents] : row.links) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(fs::is_symlink(dir + "/" + name));
            EXPECT_EQ(fs::read_symlink(dir + "/" + name).string(),
                      contents[0] == '@' ? dir + contents.substr(1) : contents);
        }
        EXPECT_FALSE(fs::is_symlink(dir + "/" + row.target));
        EXPECT_EQ(testenv::ReadFile(dir + "/" + row.target), kNewBytes);
        if (row.targetExists) {
            EXPECT_EQ(ModeOf(dir + "/" + row.target), 0640u);
        }
        // Nothing else appeared anywhere.
        size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            files += entry.is_directory() ? 0 : 1;
        EXPECT_EQ(files, row.links.size() + 1);
    }
}

TEST(SaveFile, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    enum class Runner { Here, Child, Unprivileged };
    struct Row {
        const char* id;
        Runner runner;
        std::function<void(const std::string& dir, const std::string& path)> setup;
        std::function<int(const std::string& path)> save;
        int expectedErrno;
    };
    const auto noSetup = [](const std::string&, const std::string&) {};
    const auto streamSave = [](const std::string& path) { return SaveThroughStream(path, kNewBytes); };
    // 64 KiB against a 4 KiB file size limit, with the signal that would end
    // the process ignored: writes fail with EFBIG as on a full disk.
    const std::string big(1 << 16, 'x');
    const auto limitFileSize = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            4096, 4096
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const Row rows[] = {
        {"folder-not-writable", Runner::Unprivileged,
         [](const std::string& dir, const std::string& path) {
             ::chmod(path.c_str(), 0666);  // only the folder stands in the way
             ::chmod(dir.c_str(), 0555);
         },
         streamSave, EACCES},
        // Saving over a read-only file fails, as it would in place, even
        // where the folder would let the file be replaced.
        {"read-only-file", Runner::Unprivileged,
         [](const std::string& dir, const std::string& path) {
             ::chmod(dir.c_str(), 0777);
             ::chmod(path.c_str(), 0444);
         },
         streamSave, EACCES},
        {"disk-full-stream", Runner::Child, noSetup,
         [&](const std::string& path) {
             limitFileSize();
             return SaveThroughStream(path, big);
         },
         EFBIG},
        {"disk-full-cfile-write", Runner::Child, noSetup,
         [&](const std::string& path) {
             limitFileSize();
             CSaveFile file;
             if (!file.Open(path.c_str()))
                 return kWrongCause;
             try {
                 file.Write(big.data(), UINT(big.size()));
                 file.Close();
             } catch (CFileException& e) {
                 return Reported(e, path);
             }
             return kSaved;
         },
         EFBIG},
        {"disk-full-archive", Runner::Child, noSetup,
         [&](const std::string& path) {
             limitFileSize();
             CSaveFile file;
             if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
                 return kWrongCause;
             try {
                 CArchive ar(&file, CArchive::store);
                 for (int i = 0; i < 16384; ++i)
                     ar << DWORD(i);
                 ar.Close();
                 file.Close();
             } catch (CFileException& e) {
                 return Reported(e, path);
             }
             return kSaved;
         },
         EFBIG},
        {"target-is-a-folder", Runner::Here,
         [](const std::string&, const std::string& path) {
             fs::remove(path);
             fs::create_directory(path);
         },
         streamSave, EISDIR},
        {"link-loop", Runner::Here,
         [](const std::string& dir, const std::string& path) {
             fs::remove(path);
             fs::create_symlink("loop2", path);
             fs::create_symlink("doc.tvd", dir + "/loop2");
         },
         streamSave, ELOOP},
        {"folder-missing", Runner::Here, noSetup,
         [](const std::string& path) { return SaveThroughStream(path + "-dir/doc.tvd", kNewBytes); }, ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string dir = testenv::MakeTempDir("save-fail");
        const std::string path = dir + "/doc.tvd";
        WriteWithMode(path, kOldBytes, 0640);
        testenv::LetOthersSearch(dir);
        row.setup(dir, path);
        const auto before = Entries(dir);
        const mode_t modeBefore = ModeOf(path);

        int result = -1;
        switch (row.runner) {
        case Runner::Here:
            result = row.save(path);
            break;
        case Runner::Child:
            result = testenv::RunInChild([&] { return row.save(path); });
            break;
        case Runner::Unprivileged:
            result = testenv::RunUnprivileged([&] { return row.save(path); });
            break;
        }
        EXPECT_EQ(result, row.expectedErrno) << std::strerror(result);
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(Entries(dir), before);
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            EXPECT_EQ(testenv::ReadFile(path), kOldBytes);
            EXPECT_EQ(ModeOf(path), modeBefore);
        }
    }
}

// A process that dies between writing and committing leaves the old file
// as it was, and its temporary file behind: nothing remains to remove it.
TEST(SaveFile, ACrashBeforeTheCommitLeavesTheOldFile)
{
    const std::string dir = testenv::MakeTempDir("save-crash");
    const std::string path = dir + "/doc.tvd";
    WriteWithMode(path, kOldBytes, 0640);
    EXPECT_EQ(testenv::RunInChild([&] {
                  CSaveFile file;
                  if (!file.Open(path.c_str()))
                      return 1;
                  std::fwrite(kNewBytes.data(), 1, kNewBytes.size(), file.GetStream());
                  std::fflush(file.GetStream());
                  ::_exit(0);
                  return 0;
              }),
              0);
    EXPECT_EQ(testenv::ReadFile(path), kOldBytes);
    EXPECT_EQ(ModeOf(path), 0640u);
    const auto entries = Entries(dir);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], "doc.tvd");
    EXPECT_EQ(entries[0].rfind(".~doc.tvd.", 0), 0u) << entries[0];
    EXPECT_EQ(testenv::ReadFile(dir + "/" + entries[0]), kNewBytes);
}

TEST(SaveFile, AnAbortedOrUncommittedSaveChangesNothing)
{
    struct Row {
        const char* id;
        void (*finish)(CSaveFile& file);
    };
    const Row rows[] = {
        {"abort", [](CSaveFile& file) { file.Abort(); }},
        {"destroyed", [](CSaveFile&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string dir = testenv::MakeTempDir("save-abort");
        const std::string path = dir + "/doc.tvd";
        WriteWithMode(path, kOldBytes, 0640);
        {
            CSaveFile file;
            ASSERT_TRUE(file.Open(path.c_str()));
            std::fwrite(kNewBytes.data(), 1, kNewBytes.size(), file.GetStream());
            file.Write("more", 4);
            row.finish(file);
        }
        EXPECT_EQ(testenv::ReadFile(path), kOldBytes);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"doc.tvd"});
    }
}

TEST(SaveFile, AnArchiveStoresThroughItAndCloseCommits)
{
    const std::string dir = testenv::MakeTempDir("save-archive");
    const std::string path = dir + "/doc.tvd";
    WriteWithMode(path, kOldBytes, 0600);
    struct stat before {};
    ::stat(path.c_str(), &before);
    {
        CSaveFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << DWORD(0x01020304) << CString("map");
        ar.Close();
        // Until the commit the old file is what everyone sees.
        EXPECT_EQ(testenv::ReadFile(path), kOldBytes);
        file.Close();
    }
    EXPECT_EQ(testenv::ReadFile(path), std::string("\x04\x03\x02\x01\x03map", 8));
    EXPECT_EQ(ModeOf(path), 0600u);
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file, not the old one rewritten
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"doc.tvd"});
}

TEST(SaveFile, TheFileFormOfOpenRefusesWhatASaveCannotGive)
{
    const std::string dir = testenv::MakeTempDir("save-flags");
    const std::string path = dir + "/doc.tvd";
    struct Row {
        const char* id;
        UINT flags;
        bool opens;
    };
    const Row rows[] = {
        {"read", CFile::modeRead, false},
        {"no-truncate", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, false},
        {"write", CFile::modeWrite, true},
        {"create-read-write", CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CSaveFile file;
        CFileException error;
        EXPECT_EQ(file.Open(path.c_str(), row.flags, &error), row.opens ? TRUE : FALSE);
        if (!row.opens) {
            EXPECT_EQ(error.m_lOsError, EINVAL);
        }
        file.Abort();
        EXPECT_TRUE(Entries(dir).empty());
    }
}

// Only a privileged process can give a file to another user: as root (as in
// CI) the replaced file keeps its owner, so the user can still change it.
TEST(SaveFile, TheReplacedFileKeepsItsOwnerWherePermitted)
{
    REQUIRE_OR_SKIP(::geteuid() == 0, "root, to make a file owned by another user");
    const std::string dir = testenv::MakeTempDir("save-owner");
    const std::string path = dir + "/doc.tvd";
    WriteWithMode(path, kOldBytes, 0640);
    ASSERT_EQ(::chown(path.c_str(), testenv::kUnprivilegedId, testenv::kUnprivilegedId), 0);
    EXPECT_EQ(SaveThroughStream(path, kNewBytes), kSaved);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, testenv::kUnprivilegedId);
    EXPECT_EQ(info.st_gid, testenv::kUnprivilegedId);
    EXPECT_EQ(info.st_mode & 07777, 0640u);  // set after the owner, which clears set-id bits
    EXPECT_EQ(testenv::ReadFile(path), kNewBytes);
}
