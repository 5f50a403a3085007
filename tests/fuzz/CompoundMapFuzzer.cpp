// Fuzz target: a map file opened whole, as File/Open opens it, into a
// document without a view: a compound file (the storage opened, its
// "Contents" stream read in the class library's form, the objects' storage
// kept), a flat "Contents" stream, or a native file, each road ending in the
// open's preparation; then every page is laid out as a view shows it. A
// file may be refused; what the open must never do is crash, leak or read
// past the bytes. A file it takes saves in the native form, and that reads
// back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/fuzz/DocumentFuzz.h"

namespace {

// A file of this process for the input: the open takes a path.
const std::string& InputPath()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrav-compoundmap-fuzz-"
            + std::to_string(::getpid()) + ".tvd";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_document;
    PrepareProcess();
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string stored;
    {
        CViewContext context;
        CVelmoraDoc doc;
        if (!doc.OnOpenDocument(InputPath().c_str())) {
            ReleaseContext(doc);
            return 0;
        }
        LayOutPages(doc, context);
        stored = StoreNative(doc);
        ReleaseContext(doc);
    }
    CVelmoraDoc again;
    if (!LoadNative(again, AsInput(stored), stored.size())) {
        std::fprintf(stderr, "compound map: an opened map saved in %zu bytes does not read back\n",
                     stored.size());
        std::abort();
    }
    return 0;
}
