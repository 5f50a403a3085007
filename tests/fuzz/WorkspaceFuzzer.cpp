// Fuzz target: a workspace file (.tvw), read into the workspace records and
// the application's file state. A workspace that reads is stored and read
// back, and its stores must settle (see ArchiveFuzz.h): compact placements
// are stored in full, so the first store may differ from the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/AppFileState.h"
#include "document/WorkspaceFile.h"
#include "tests/fuzz/ArchiveFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_archive;
    CWorkspaceFile workspace;
    CAppFileState state;
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { workspace.Serialize(ar, state); }))
        return 0;
    RequireSettledStore(
        StoreBytes([&](CArchiveEx& ar) { workspace.Serialize(ar, state); }),
        [](const std::string& bytes, std::string& stored) {
            CWorkspaceFile again;
            CAppFileState againState;
            if (!ReadBytes(AsInput(bytes), bytes.size(),
                           [&](CArchiveEx& ar) { again.Serialize(ar, againState); }))
                return false;
            stored = StoreBytes([&](CArchiveEx& ar) { again.Serialize(ar, againState); });
            return true;
        },
        "workspace");
    return 0;
}
