// What the fuzz targets of the native files' records share: an input is one
// byte, the file version the record is read at, then the record's bytes on
// the engine's stream (CArchiveEx). A reader may refuse a record by throwing
// one of the class library's exceptions; what it must never do is crash,
// leak or read past the bytes. A record that reads must also store in a form
// that reads back, and storing it again and again must settle (see
// RequireSettledStore).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

// Stored bytes as an input of ReadBytes.
inline const uint8_t* AsInput(const std::string& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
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

// The law every record keeps: what was stored reads back, and the stores
// settle. A store may differ from the one before it only by being shorter,
// as the readers normalise what they take (a run list's last end is raised
// to the text's length, which can make that run a duplicate that the next
// store drops, and so on down a list of such runs); once two stores agree
// the record is settled. reStore reads bytes into a new object and stores it;
// it answers false when the read fails. A failure is a fault of the reader or
// the writer, reported as a crash so that the fuzzer keeps the input.
template <typename ReStore>
void RequireSettledStore(const std::string& first, ReStore reStore, const char* pszRecord)
{
    std::string current = first;
    for (;;) {
        std::string next;
        if (!reStore(current, next)) {
            std::fprintf(stderr, "%s: a stored record does not read back\n", pszRecord);
            std::abort();
        }
        if (next == current)
            return;
        if (next.size() >= current.size()) {
            size_t at = 0;
            while (at < current.size() && at < next.size() && current[at] == next[at])
                ++at;
            std::fprintf(
                stderr,
                "%s: stored %zu bytes, which read back and stored as %zu bytes (first difference at %zu)\n",
                pszRecord, current.size(), next.size(), at);
            std::abort();
        }
        current = std::move(next);
    }
}

}  // namespace fuzz_archive
