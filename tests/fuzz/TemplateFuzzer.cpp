// Fuzz target: a template file, read as the application reads one (the map's
// content, the trailer naming the template's folder and library files,
// then the chunks) into a document without a view and a fresh application
// state. A file may be refused; what the reader must never do is crash,
// leak or read past the bytes. A template it takes stores again, and what
// it stores reads back with the same folder and library paths.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/AppFileState.h"
#include "document/TemplateRecord.h"
#include "tests/fuzz/DocumentFuzz.h"

namespace {

// Reads a template into the document and the state; true when it was taken.
bool LoadTemplate(CVelmoraDoc& doc, CAppFileState& state, const uint8_t* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    bool bTaken = false;
    try {
        CArchiveEx ar(&file, CArchiveEx::load);
        ar.m_pDocument = &doc;
        if (SerializeTemplate(ar, doc, state) != 0) {
            bTaken = true;
            doc.SerializeChunks(ar);
        }
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return bTaken;
}

std::string StoreTemplate(CVelmoraDoc& doc, CAppFileState& state)
{
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.m_pDocument = &doc;
        SerializeTemplate(ar, doc, state);
        doc.SerializeChunks(ar);
        ar.Close();
    }
    return fuzz_document::FileBytes(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_document;
    PrepareProcess();
    CAppFileState state;
    std::string stored;
    {
        CViewContext context;
        CVelmoraDoc doc;
        if (!LoadTemplate(doc, state, data, size))
            return 0;
        // A template opens with the same preparation, not as a file opened.
        PrepareAsOpened(doc, context, 0);
        stored = StoreTemplate(doc, state);
        ReleaseContext(doc);
    }
    CVelmoraDoc again;
    CAppFileState stateAgain;
    if (!LoadTemplate(again, stateAgain, AsInput(stored), stored.size())) {
        std::fprintf(stderr, "template: a stored template of %zu bytes does not read back\n", stored.size());
        std::abort();
    }
    if (stateAgain.m_SavedFolder != state.m_SavedFolder
        || stateAgain.m_LibraryPathList.size() != state.m_LibraryPathList.size()) {
        std::fprintf(stderr, "template: the folder or the library list did not read back\n");
        std::abort();
    }
    for (size_t i = 0; i < state.m_LibraryPathList.size(); ++i) {
        if (stateAgain.m_LibraryPathList[i] != state.m_LibraryPathList[i]) {
            std::fprintf(stderr, "template: library path %zu did not read back\n", i);
            std::abort();
        }
    }
    return 0;
}
