// Helpers of the compound-file tests.
#include "tests/platform/ole/StorageFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Gives the compound-file tests two ways to a file: through IStorage calls, and by reading and
// patching its raw bytes. FindDirEntry tries entry indexes through DirEntryOffset, which follows
// sector numbers fetched with Get32, so a wrong header field misleads all three. ReadStream and
// ElementNames report trouble as failed expectations, while WriteStream leaves its result to the
// caller. RunTool stands apart: it runs a child process and gathers its output and exit status.
extern char** environ;

namespace storagetest {

std::u16string Ole(const std::string& text)
{
    std::u16string out;
    // Going through unsigned char avoids sign extension, which could turn 0xE9 into 0xFFE9.
    for (unsigned char ch : text)
        out.push_back(ch);  // the tests' names and paths are ASCII
    return out;
}

std::string ReadStream(IStorage* pStorage, const char16_t* name)
{
    CComPtr<IStream> stream;
    const HRESULT hr =
        pStorage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Receive());
    EXPECT_EQ(hr, S_OK);
    if (FAILED(hr))
        return "";
    std::string bytes;
    char buffer[4096];
    for (;;) {
        // Reset on each pass, so a failing read that sets no count ends the loop.
        ULONG n = 0;
        EXPECT_EQ(stream->Read(buffer, sizeof buffer, &n), S_OK);
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

HRESULT WriteStream(IStorage* pStorage, const char16_t* name, const std::string& bytes)
{
    CComPtr<IStream> stream;
    HRESULT hr = pStorage->CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                        stream.Receive());
    // An empty stream is complete once created.
    if (SUCCEEDED(hr) && !bytes.empty())
        hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    return hr;
}

std::vector<std::string> ElementNames(IStorage* pStorage)
{
    std::vector<std::string> names;
    CComPtr<IEnumSTATSTG> elements;
    EXPECT_EQ(pStorage->EnumElements(0, nullptr, 0, elements.Receive()), S_OK);
    STATSTG stat;
    ULONG fetched = 0;
    while (elements && elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        std::string name;
        for (const OLECHAR* p = stat.pwcsName; *p; ++p)
            name.push_back(static_cast<char>(*p));
        if (stat.type == STGTY_STORAGE)
            name += '/';
        names.push_back(name);
        // The enumerator allocates the name and the caller frees it, here after the copy is made.
        CoTaskMemFree(stat.pwcsName);
    }
    return names;
}

uint32_t Get32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    // The highest byte goes in first: 78 56 34 12 reads as 0x12345678. A position past the end
    // makes at() throw.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}

void Put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>(value >> (8 * i));
}

void Put16(std::string& bytes, size_t at, uint16_t value)
{
    bytes.at(at) = static_cast<char>(value);
    bytes.at(at + 1) = static_cast<char>(value >> 8);
}

size_t DirEntryOffset(const std::string& bytes, int i)
{
    // The directory's chain through the first sector of the allocation
    // table (enough for the tests' small files).
    const size_t fat = (Get32(bytes, 76) + 1) * 512;
    uint32_t sector = Get32(bytes, 48);
    // A sector holds four entries, so entry 5 is one step along the chain, 128 bytes into that
    // sector.
    for (int k = 0; k < i / 4; ++k)
        sector = Get32(bytes, fat + 4 * sector);
    return (sector + 1) * 512 + 128 * static_cast<size_t>(i % 4);
}

int FindDirEntry(const std::string& bytes, const std::string& name)
{
    // Only the first eight entries, two sectors, are searched.
    for (int i = 0; i < 8; ++i) {
        const size_t at = DirEntryOffset(bytes, i);
        if (at + 128 > bytes.size())
            break;
        std::string entry;
        for (size_t k = 0; k < name.size(); ++k)
            entry.push_back(bytes.at(at + 2 * k));
        // The character after the name must be zero, or "Big" would also match "Bigger".
        if (entry == name && bytes.at(at + 2 * name.size()) == 0)
            return i;
    }
    return -1;
}

ToolResult RunTool(const std::vector<std::string>& argv)
{
    ToolResult result;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child, apart from the copy made as its
    // standard output.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        result.status = 127;
        return result;
    }
    char buffer[4096];
    ssize_t n;
    // Reading ends when no write end is open, hence the parent closed its own first. Draining
    // before waitpid keeps a child with much output from blocking on a full pipe.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 128 stands for a child that did not exit by itself, such as one ended by a signal.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return result;
}

}  // namespace storagetest
