// Fuzz target: a whole native document file, read as opening reads it (the
// content, then the tagged chunks) into a document without a view and
// prepared as the open prepares it, every page laid out. A file may be
// refused; what the reader must never do is crash, leak or read past the
// bytes. A file it takes stores again, and what it stores reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/DocumentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_document;
    PrepareProcess();
    std::string stored;
    {
        CViewContext context;
        CVelmoraDoc doc;
        if (!LoadNative(doc, data, size))
            return 0;
        PrepareAsOpened(doc, context);
        stored = StoreNative(doc);
        ReleaseContext(doc);
    }
    CVelmoraDoc again;
    if (!LoadNative(again, AsInput(stored), stored.size())) {
        std::fprintf(stderr, "document: a stored document of %zu bytes does not read back\n", stored.size());
        std::abort();
    }
    return 0;
}
