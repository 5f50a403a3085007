// What the fuzz targets of the native files' records share: an input is one
// byte, the file version the record is read at, then the record's bytes on
// the engine's stream (CArchiveEx). A reader may refuse a record by throwing
// one of the class library's exceptions; what it must never do is crash,
// leak or read past the bytes. A record that reads must also store again in
// a form that reads back to the same bytes (store, read, store).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"

namespace fuzz_archive {

// The version the writers store at (the present layout); the seeds carry it
// as their first byte.
constexpr int kStoreVersion = 40;

// Runs read(ar) over the bytes. False when the reader refused them with an
// exception of the class library.
template <typename Read>
bool ReadBytes(const uint8_t* data, size_t size, Read read)
{
    // The stream works on a copy it may not grow: nothing past the input
    // exists for it.
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchiveEx ar(&file, CArchiveEx::load);
        read(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

// The bytes that write(ar) stores.
template <typename Write>
std::string StoreBytes(Write write)
{
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        write(ar);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The input's version byte and the record after it; false for an empty
// input.
inline bool SplitInput(const uint8_t*& data, size_t& size, int& nVersion)
{
    if (size == 0)
        return false;
    nVersion = data[0];
    ++data;
    --size;
    return true;
}

// The law every record keeps: what was stored reads back and stores as the
// same bytes. A difference is a fault of the reader or the writer, reported
// as a crash so the fuzzer keeps the input.
inline void RequireSameBytes(const std::string& first, const std::string& second, const char* pszRecord)
{
    if (first == second)
        return;
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    std::fprintf(stderr,
                 "%s: stored %zu bytes, which read back and stored as %zu bytes (first difference at %zu)\n",
                 pszRecord, first.size(), second.size(), at);
    std::abort();
}

}  // namespace fuzz_archive
