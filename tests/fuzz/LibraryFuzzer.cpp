// Fuzz target: a shape library file. The input's first byte picks the form,
// even for the engine's stream (a .tvl file), odd for the class library's
// archive; the rest is the library record. A library that reads is stored
// and read back, and its stores must settle (see ArchiveFuzz.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "library/Library.h"
#include "platform/base/Archive.h"
#include "tests/fuzz/ArchiveFuzz.h"

namespace {

using namespace fuzz_archive;

bool ReadNative(const uint8_t* data, size_t size, CLibrary& library)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        library.SerializeNative(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

std::string StoreNative(CLibrary& library)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        library.SerializeNative(ar);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int nForm = 0;
    if (!SplitInput(data, size, nForm))
        return 0;
    ResetFormulaEngine();
    const bool bNative = (nForm & 1) != 0;
    CLibrary library;
    if (bNative) {
        if (!ReadNative(data, size, library))
            return 0;
        RequireSettledStore(
            StoreNative(library),
            [](const std::string& bytes, std::string& stored) {
                CLibrary again;
                if (!ReadNative(AsInput(bytes), bytes.size(), again))
                    return false;
                stored = StoreNative(again);
                return true;
            },
            "library (class-library form)");
        return 0;
    }
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { library.Serialize(ar); }))
        return 0;
    RequireSettledStore(
        StoreBytes([&](CArchiveEx& ar) { library.Serialize(ar); }),
        [](const std::string& bytes, std::string& stored) {
            CLibrary again;
            if (!ReadBytes(AsInput(bytes), bytes.size(), [&](CArchiveEx& ar) { again.Serialize(ar); }))
                return false;
            stored = StoreBytes([&](CArchiveEx& ar) { again.Serialize(ar); });
            return true;
        },
        "library");
    return 0;
}
