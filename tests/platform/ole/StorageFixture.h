// Helpers of the compound-file tests: paths and names as UTF-16, streams
// written and read whole, a file's header fields patched in place, and the
// gsf tool run as a child process.
#pragma once

#include <string>
#include <vector>

#include "platform/ole/Storage.h"

namespace storagetest {

// Open modes: a transacted file for writing that others may still read, and
// an element inside a storage opened for writing.
inline constexpr DWORD kTransacted = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_DENY_WRITE;
inline constexpr DWORD kChild = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::u16string Ole(const std::string& text);
// A stream's whole content ("" and a failed expectation when it cannot be
// read).
std::string ReadStream(IStorage* pStorage, const char16_t* name);
// Creates (replacing) a stream holding bytes.
HRESULT WriteStream(IStorage* pStorage, const char16_t* name, const std::string& bytes);
// The names of a storage's elements in enumeration order, storages with a
// trailing '/'.
std::vector<std::string> ElementNames(IStorage* pStorage);

// Little-endian fields of a file's bytes.
uint32_t Get32(const std::string& bytes, size_t at);
void Put32(std::string& bytes, size_t at, uint32_t value);
void Put16(std::string& bytes, size_t at, uint16_t value);
// The offset of directory entry i of a small file with 512-byte sectors.
size_t DirEntryOffset(const std::string& bytes, int i);
// The index of the directory entry named name (ASCII), or -1.
int FindDirEntry(const std::string& bytes, const std::string& name);

struct ToolResult {
    int status = -1;  // exit status; 127 when the tool could not be started
    std::string output;
};
// Runs a program with arguments (no shell), collecting its standard output.
ToolResult RunTool(const std::vector<std::string>& argv);

}  // namespace storagetest
