// Fuzz target: a document in the class library's form, as the "Contents"
// stream of a compound file and the clipboard carry it, read by the
// document's Serialize into a new document. A refusal is an exception of the
// class library; what was taken stores again, and what it stores reads back.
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
        if (!LoadLibraryForm(doc, data, size))
            return 0;
        PrepareAsOpened(doc, context);
        stored = StoreLibraryForm(doc);
        ReleaseContext(doc);
    }
    CVelmoraDoc again;
    if (!LoadLibraryForm(again, AsInput(stored), stored.size())) {
        std::fprintf(stderr,
                     "document (class library form): a stored document of %zu bytes does not read back\n",
                     stored.size());
        std::abort();
    }
    return 0;
}
